# SPDX-License-Identifier: GPL-3.0-or-later
# The big beat display window.
if(NOT ORVALIN_CORE_ONLY)
    add_library(orvalin_big_display STATIC
        ${CMAKE_CURRENT_LIST_DIR}/big_display.cpp
        ${CMAKE_CURRENT_LIST_DIR}/big_display.h
        ${CMAKE_CURRENT_LIST_DIR}/big_display_snap.cpp
        ${CMAKE_CURRENT_LIST_DIR}/big_display_snap.h
    )
    add_library(orvalin::big_display ALIAS orvalin_big_display)
    target_include_directories(orvalin_big_display PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(orvalin_big_display
        PUBLIC orvalin::widgets Qt6::Widgets
        PRIVATE orvalin::warnings)
endif()
