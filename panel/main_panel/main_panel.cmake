# SPDX-License-Identifier: GPL-3.0-or-later
# The main panel window TForm1 and its handlers.
if(NOT ORVALIN_CORE_ONLY)
    add_library(orvalin_main_panel STATIC
        ${CMAKE_CURRENT_LIST_DIR}/accessible_notices.cpp
        ${CMAKE_CURRENT_LIST_DIR}/accessible_notices.h
        ${CMAKE_CURRENT_LIST_DIR}/context_menu.cpp
        ${CMAKE_CURRENT_LIST_DIR}/entry_box.cpp
        ${CMAKE_CURRENT_LIST_DIR}/interactions.cpp
        ${CMAKE_CURRENT_LIST_DIR}/keyboard.cpp
        ${CMAKE_CURRENT_LIST_DIR}/layout.cpp
        ${CMAKE_CURRENT_LIST_DIR}/main_panel.cpp
        ${CMAKE_CURRENT_LIST_DIR}/main_panel.h
        ${CMAKE_CURRENT_LIST_DIR}/panel_accessible.cpp
        ${CMAKE_CURRENT_LIST_DIR}/panel_accessible.h
        ${CMAKE_CURRENT_LIST_DIR}/panel_focus.cpp
        ${CMAKE_CURRENT_LIST_DIR}/panel_items.cpp
        ${CMAKE_CURRENT_LIST_DIR}/panel_items.h
        ${CMAKE_CURRENT_LIST_DIR}/scheduler.cpp
        ${CMAKE_CURRENT_LIST_DIR}/setlist_recall.cpp
        ${CMAKE_CURRENT_LIST_DIR}/tap_button.cpp
        ${CMAKE_CURRENT_LIST_DIR}/tempo_buttons.cpp
        ${CMAKE_CURRENT_LIST_DIR}/trainer.cpp
        ${CMAKE_CURRENT_LIST_DIR}/window_timer.h
    )
    add_library(orvalin::main_panel ALIAS orvalin_main_panel)
    target_include_directories(orvalin_main_panel PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(orvalin_main_panel
        PUBLIC orvalin::engine orvalin::panel_core orvalin::practice orvalin::setlist orvalin::widgets Qt6::Widgets
        PRIVATE orvalin::big_display orvalin::assets orvalin::warnings)
endif()
