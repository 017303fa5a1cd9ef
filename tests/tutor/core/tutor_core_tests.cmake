# SPDX-License-Identifier: GPL-3.0-or-later
# Tests of the tutor's plain C++ core (model, file format, seed files).
add_executable(tutor_core_tests
    ${CMAKE_CURRENT_LIST_DIR}/message_tree_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/seed_files_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tree_file_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tree_stream_test.cpp)
target_link_libraries(tutor_core_tests PRIVATE orvalin::tutor_core GTest::gtest_main orvalin::warnings)
gtest_discover_tests(tutor_core_tests)
