# SPDX-License-Identifier: GPL-3.0-or-later
# The main panel window on the offscreen platform, over a fake output device, tone and clock.
add_executable(orvalin_main_panel_tests
    ${CMAKE_CURRENT_LIST_DIR}/panel_fixture.h
    ${CMAKE_CURRENT_LIST_DIR}/accessibility_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/entry_box_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/focus_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/interactions_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/keyboard_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/practice_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/scheduler_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/setlist_recall_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tempo_controls_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/trainer_test.cpp
)
target_link_libraries(orvalin_main_panel_tests PRIVATE
    orvalin::main_panel orvalin::engine_fakes Qt6::Test orvalin::qt_test_main orvalin::warnings)
gtest_discover_tests(orvalin_main_panel_tests
    PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen)

# Developer tool, not a test: screenshots of the panel in each mode.
add_executable(orvalin_main_panel_screenshots ${CMAKE_CURRENT_LIST_DIR}/screenshots.cpp)
target_link_libraries(orvalin_main_panel_screenshots PRIVATE
    orvalin::main_panel orvalin::engine_fakes Qt6::Test orvalin::warnings)
set_target_properties(orvalin_main_panel_screenshots PROPERTIES EXCLUDE_FROM_ALL ON)
