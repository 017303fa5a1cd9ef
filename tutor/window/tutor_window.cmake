# SPDX-License-Identifier: GPL-3.0-or-later
# The tutor window Ttutorform: message tree view, reminder options, set dialogs.
if(NOT ORVALIN_CORE_ONLY)
    add_library(orvalin_tutor_window STATIC
        ${CMAKE_CURRENT_LIST_DIR}/message_tree_model.cpp
        ${CMAKE_CURRENT_LIST_DIR}/message_tree_model.h
        ${CMAKE_CURRENT_LIST_DIR}/message_tree_view.cpp
        ${CMAKE_CURRENT_LIST_DIR}/message_tree_view.h
        ${CMAKE_CURRENT_LIST_DIR}/node_icons.cpp
        ${CMAKE_CURRENT_LIST_DIR}/tutor_controls.cpp
        ${CMAKE_CURRENT_LIST_DIR}/tutor_controls.h
        ${CMAKE_CURRENT_LIST_DIR}/tutor_style.cpp
        ${CMAKE_CURRENT_LIST_DIR}/tutor_window.cpp
        ${CMAKE_CURRENT_LIST_DIR}/tutor_window.h
        ${CMAKE_CURRENT_LIST_DIR}/tutor_window_layout.cpp)
    add_library(orvalin::tutor_window ALIAS orvalin_tutor_window)
    target_include_directories(orvalin_tutor_window PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(orvalin_tutor_window
        PUBLIC orvalin::reminders orvalin::settings_qt orvalin::widgets Qt6::Widgets
        PRIVATE orvalin::warnings)
endif()
