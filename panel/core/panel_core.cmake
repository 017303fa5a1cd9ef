# SPDX-License-Identifier: GPL-3.0-or-later
# The click scheduler, tap tempo and the tempo trainer: plain C++, no Qt.
add_library(orvalin_panel_core STATIC
    ${CMAKE_CURRENT_LIST_DIR}/click_scheduler.cpp
    ${CMAKE_CURRENT_LIST_DIR}/event_pacer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/hold_repeater.cpp
    ${CMAKE_CURRENT_LIST_DIR}/rounding.cpp
    ${CMAKE_CURRENT_LIST_DIR}/spoken_state.cpp
    ${CMAKE_CURRENT_LIST_DIR}/step_plan.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tap_tempo.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tempo_trainer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/trainer_values.cpp
)
add_library(orvalin::panel_core ALIAS orvalin_panel_core)
target_include_directories(orvalin_panel_core PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(orvalin_panel_core PUBLIC orvalin::engine PRIVATE orvalin::practice orvalin::warnings)
