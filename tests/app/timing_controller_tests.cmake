# SPDX-License-Identifier: GPL-3.0-or-later
# The listening controller with a fake input and a fake output device, and its latency line.
add_executable(orvalin_timing_controller_tests
    ${CMAKE_CURRENT_LIST_DIR}/timing/latency_line_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/timing/timing_controller_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/timing/core/synthetic_recording.cpp
    ${PROJECT_SOURCE_DIR}/tests/base/temp_folder.cpp)
target_link_libraries(orvalin_timing_controller_tests PRIVATE
    orvalin::timing_controller orvalin::engine_fakes orvalin::base Qt6::Test GTest::gtest
    orvalin::qt_test_main orvalin::warnings)
gtest_discover_tests(orvalin_timing_controller_tests)
