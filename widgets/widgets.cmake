# SPDX-License-Identifier: GPL-3.0-or-later
# The display controls the windows are made of.
add_library(orvalin_widgets STATIC
    ${CMAKE_CURRENT_LIST_DIR}/after_first_expose.cpp
    ${CMAKE_CURRENT_LIST_DIR}/after_first_expose.h
    ${CMAKE_CURRENT_LIST_DIR}/beside_placement.cpp
    ${CMAKE_CURRENT_LIST_DIR}/beside_placement.h
    ${CMAKE_CURRENT_LIST_DIR}/bitmap_image.cpp
    ${CMAKE_CURRENT_LIST_DIR}/bitmap_image.h
    ${CMAKE_CURRENT_LIST_DIR}/bitmap_list.cpp
    ${CMAKE_CURRENT_LIST_DIR}/bitmap_list.h
    ${CMAKE_CURRENT_LIST_DIR}/counter.cpp
    ${CMAKE_CURRENT_LIST_DIR}/counter.h
    ${CMAKE_CURRENT_LIST_DIR}/image_button.cpp
    ${CMAKE_CURRENT_LIST_DIR}/image_button.h
    ${CMAKE_CURRENT_LIST_DIR}/mode_switch.cpp
    ${CMAKE_CURRENT_LIST_DIR}/mode_switch.h
    ${CMAKE_CURRENT_LIST_DIR}/num_edit.cpp
    ${CMAKE_CURRENT_LIST_DIR}/num_edit.h
    ${CMAKE_CURRENT_LIST_DIR}/panel_look_window.cpp
    ${CMAKE_CURRENT_LIST_DIR}/panel_look_window.h
    ${CMAKE_CURRENT_LIST_DIR}/qt_timer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/qt_timer.h
    ${CMAKE_CURRENT_LIST_DIR}/segment_painter.cpp
    ${CMAKE_CURRENT_LIST_DIR}/segment_painter.h
    ${CMAKE_CURRENT_LIST_DIR}/seven_segment.h
    ${CMAKE_CURRENT_LIST_DIR}/seven_segment_digit.cpp
    ${CMAKE_CURRENT_LIST_DIR}/seven_segment_digit.h
    ${CMAKE_CURRENT_LIST_DIR}/render_svg.cpp
    ${CMAKE_CURRENT_LIST_DIR}/render_svg.h
    ${CMAKE_CURRENT_LIST_DIR}/window_drag.cpp
    ${CMAKE_CURRENT_LIST_DIR}/window_drag.h
    ${CMAKE_CURRENT_LIST_DIR}/window_system_move.cpp
    ${CMAKE_CURRENT_LIST_DIR}/window_system_move.h
)
add_library(orvalin::widgets ALIAS orvalin_widgets)
target_include_directories(orvalin_widgets PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(orvalin_widgets
    PUBLIC Qt6::Widgets
    PRIVATE Qt6::Svg orvalin::warnings)
