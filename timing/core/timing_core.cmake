# SPDX-License-Identifier: GPL-3.0-or-later
# Onset detection with the click's bleed removed, matching hits to the click grid, the run's
# figures, the run file and the history of runs. Plain C++, no Qt, no sound server.
add_library(orvalin_timing_core STATIC
    ${CMAKE_CURRENT_LIST_DIR}/bleed_canceller.cpp
    ${CMAKE_CURRENT_LIST_DIR}/change_point.cpp
    ${CMAKE_CURRENT_LIST_DIR}/click_grid.cpp
    ${CMAKE_CURRENT_LIST_DIR}/decimal_text.cpp
    ${CMAKE_CURRENT_LIST_DIR}/history_file.cpp
    ${CMAKE_CURRENT_LIST_DIR}/hit_listener.cpp
    ${CMAKE_CURRENT_LIST_DIR}/hit_matcher.cpp
    ${CMAKE_CURRENT_LIST_DIR}/listening_run.cpp
    ${CMAKE_CURRENT_LIST_DIR}/onset_detector.cpp
    ${CMAKE_CURRENT_LIST_DIR}/origin_estimate.cpp
    ${CMAKE_CURRENT_LIST_DIR}/prediction_filter.cpp
    ${CMAKE_CURRENT_LIST_DIR}/run_file.cpp
    ${CMAKE_CURRENT_LIST_DIR}/run_interruption.cpp
    ${CMAKE_CURRENT_LIST_DIR}/run_start.cpp
    ${CMAKE_CURRENT_LIST_DIR}/timing_figures.cpp
    ${CMAKE_CURRENT_LIST_DIR}/timing_settings_file.cpp)
add_library(orvalin::timing_core ALIAS orvalin_timing_core)
target_include_directories(orvalin_timing_core PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(orvalin_timing_core PRIVATE orvalin::base orvalin::warnings)
