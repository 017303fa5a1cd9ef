# SPDX-License-Identifier: GPL-3.0-or-later
# Tests of the listening core: onsets in synthetic recordings with and without the click's
# bleed, matching to the click grid, the figures, the run file and the history.
add_executable(orvalin_timing_core_tests
    ${CMAKE_CURRENT_LIST_DIR}/change_point_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/history_file_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/hit_listener_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/hit_matcher_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/listening_run_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/origin_estimate_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/run_file_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/synthetic_recording.cpp
    ${CMAKE_CURRENT_LIST_DIR}/timing_figures_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/timing_settings_file_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/base/temp_folder.cpp
    ${PROJECT_SOURCE_DIR}/tests/base/two_processes.cpp)
target_link_libraries(orvalin_timing_core_tests PRIVATE
    orvalin::timing_core orvalin::engine orvalin::base orvalin::warnings
    GTest::gtest_main)
gtest_discover_tests(orvalin_timing_core_tests)

# Its own program: it replaces the global operator new to count allocations.
add_executable(orvalin_timing_realtime_tests
    ${CMAKE_CURRENT_LIST_DIR}/listener_allocation_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/base/allocation_count.cpp)
target_link_libraries(orvalin_timing_realtime_tests PRIVATE
    orvalin::timing_core GTest::gtest_main orvalin::warnings)
gtest_discover_tests(orvalin_timing_realtime_tests)
# GCC takes the replaced operator delete's free() for a mismatch with new.
target_compile_options(orvalin_timing_realtime_tests PRIVATE
    $<$<CXX_COMPILER_ID:GNU>:-Wno-mismatched-new-delete>)
