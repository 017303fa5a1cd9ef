# SPDX-License-Identifier: GPL-3.0-or-later
# Tests of the setlist: its list rules (next, previous, the current entry through edits) and
# setlist.ini, hand-edited, hostile and damaged files among them.
add_executable(orvalin_setlist_tests
    ${CMAKE_CURRENT_LIST_DIR}/setlist_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/setlist_file_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/base/temp_folder.cpp
)
target_link_libraries(orvalin_setlist_tests PRIVATE
    orvalin::setlist orvalin::warnings GTest::gtest_main)
gtest_discover_tests(orvalin_setlist_tests)
