# SPDX-License-Identifier: GPL-3.0-or-later
# The timing window on the offscreen platform: its controls and signals, the figures it writes,
# and plots that stay whole with values no run should have.
add_executable(orvalin_timing_window_tests
    ${CMAKE_CURRENT_LIST_DIR}/plot_scale_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/timing_window_test.cpp)
target_link_libraries(orvalin_timing_window_tests PRIVATE
    orvalin::timing_window Qt6::Test orvalin::qt_test_main orvalin::warnings)
gtest_discover_tests(orvalin_timing_window_tests
    PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen)

# Developer tool, not a test: the window with a realistic run and history, at 1:1 and at 2x.
add_executable(orvalin_timing_window_screenshots
    ${CMAKE_CURRENT_LIST_DIR}/sample_run.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sample_run.h
    ${CMAKE_CURRENT_LIST_DIR}/screenshots.cpp)
target_link_libraries(orvalin_timing_window_screenshots PRIVATE
    orvalin::timing_window orvalin::warnings)
set_target_properties(orvalin_timing_window_screenshots PROPERTIES EXCLUDE_FROM_ALL ON)
