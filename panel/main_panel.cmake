# The main panel window TForm1 and its handlers.
if(NOT ORVALIN_CORE_ONLY)
    add_library(orvalin_main_panel STATIC
        ${CMAKE_CURRENT_LIST_DIR}/main_panel/context_menu.cpp
        ${CMAKE_CURRENT_LIST_DIR}/main_panel/entry_box.cpp
        ${CMAKE_CURRENT_LIST_DIR}/main_panel/interactions.cpp
        ${CMAKE_CURRENT_LIST_DIR}/main_panel/keyboard.cpp
        ${CMAKE_CURRENT_LIST_DIR}/main_panel/layout.cpp
        ${CMAKE_CURRENT_LIST_DIR}/main_panel/main_panel.cpp
        ${CMAKE_CURRENT_LIST_DIR}/main_panel/main_panel.h
        ${CMAKE_CURRENT_LIST_DIR}/main_panel/qt_timer.cpp
        ${CMAKE_CURRENT_LIST_DIR}/main_panel/qt_timer.h
        ${CMAKE_CURRENT_LIST_DIR}/main_panel/scheduler.cpp
        ${CMAKE_CURRENT_LIST_DIR}/main_panel/tap_button.cpp
        ${CMAKE_CURRENT_LIST_DIR}/main_panel/tempo_buttons.cpp
        ${CMAKE_CURRENT_LIST_DIR}/main_panel/trainer.cpp
        ${CMAKE_CURRENT_LIST_DIR}/main_panel/window_timer.h
    )
    add_library(orvalin::main_panel ALIAS orvalin_main_panel)
    target_include_directories(orvalin_main_panel PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(orvalin_main_panel
        PUBLIC orvalin::engine orvalin::panel_core orvalin::practice orvalin::big_display orvalin::widgets
               orvalin::assets Qt6::Widgets
        PRIVATE orvalin::warnings)
endif()
