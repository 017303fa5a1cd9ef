# SPDX-License-Identifier: GPL-3.0-or-later
# Tests of the click scheduler, tap tempo and the tempo trainer's logic, in simulated time.
add_executable(orvalin_panel_core_tests
    ${CMAKE_CURRENT_LIST_DIR}/click_scheduler_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/event_pacer_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/spoken_state_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/step_plan_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tap_tempo_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tempo_trainer_test.cpp
)
target_link_libraries(orvalin_panel_core_tests PRIVATE
    orvalin::panel_core orvalin::engine_fakes orvalin::warnings GTest::gtest_main)
gtest_discover_tests(orvalin_panel_core_tests)
