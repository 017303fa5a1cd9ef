# SPDX-License-Identifier: GPL-3.0-or-later
# Tests of practice: the plan and the bar trainer, the muting device wrapper with the beat queue,
# how soon a change is heard through the click scheduler's queue, the session timer's end,
# practice.ini and the file of each day's practice time.
add_executable(orvalin_practice_tests
    ${CMAKE_CURRENT_LIST_DIR}/bar_steps_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/count_in_pattern_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/count_voice_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/practice_file_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/practice_out_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/practice_plan_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/practice_time_file_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/practice_timing_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/session_timer_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/base/temp_folder.cpp
    ${PROJECT_SOURCE_DIR}/tests/base/two_processes.cpp
)
target_link_libraries(orvalin_practice_tests PRIVATE
    orvalin::practice orvalin::panel_core orvalin::engine_fakes orvalin::warnings GTest::gtest_main)
gtest_discover_tests(orvalin_practice_tests)
