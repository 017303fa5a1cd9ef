# SPDX-License-Identifier: GPL-3.0-or-later
# The timing window: the listening controls, the live needle, the run's plots and figures, and
# the history of runs. Qt Widgets over the plain C++ timing core.
add_library(orvalin_timing_window STATIC
    ${CMAKE_CURRENT_LIST_DIR}/bias_table.cpp
    ${CMAKE_CURRENT_LIST_DIR}/bias_table.h
    ${CMAKE_CURRENT_LIST_DIR}/figures_table.cpp
    ${CMAKE_CURRENT_LIST_DIR}/figures_table.h
    ${CMAKE_CURRENT_LIST_DIR}/history_plot.cpp
    ${CMAKE_CURRENT_LIST_DIR}/history_plot.h
    ${CMAKE_CURRENT_LIST_DIR}/live_needle.cpp
    ${CMAKE_CURRENT_LIST_DIR}/live_needle.h
    ${CMAKE_CURRENT_LIST_DIR}/offset_histogram.cpp
    ${CMAKE_CURRENT_LIST_DIR}/offset_histogram.h
    ${CMAKE_CURRENT_LIST_DIR}/offset_scatter.cpp
    ${CMAKE_CURRENT_LIST_DIR}/offset_scatter.h
    ${CMAKE_CURRENT_LIST_DIR}/plot_paint.cpp
    ${CMAKE_CURRENT_LIST_DIR}/plot_paint.h
    ${CMAKE_CURRENT_LIST_DIR}/plot_scale.cpp
    ${CMAKE_CURRENT_LIST_DIR}/plot_scale.h
    ${CMAKE_CURRENT_LIST_DIR}/timing_input.h
    ${CMAKE_CURRENT_LIST_DIR}/timing_text.cpp
    ${CMAKE_CURRENT_LIST_DIR}/timing_text.h
    ${CMAKE_CURRENT_LIST_DIR}/timing_window.cpp
    ${CMAKE_CURRENT_LIST_DIR}/timing_window.h)
add_library(orvalin::timing_window ALIAS orvalin_timing_window)
target_include_directories(orvalin_timing_window PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(orvalin_timing_window
    PUBLIC orvalin::timing_core orvalin::widgets Qt6::Widgets
    PRIVATE orvalin::warnings)
