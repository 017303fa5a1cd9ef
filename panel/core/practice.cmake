# SPDX-License-Identifier: GPL-3.0-or-later
# Practice with silent bars: which beats sound, the device wrapper that mutes the others, and
# practice.ini with the practice keys every file that keeps practice settings shares. Plain C++, no Qt.
add_library(orvalin_practice STATIC
    ${CMAKE_CURRENT_LIST_DIR}/practice_file.cpp
    ${CMAKE_CURRENT_LIST_DIR}/practice_keys.cpp
    ${CMAKE_CURRENT_LIST_DIR}/practice_out.cpp
    ${CMAKE_CURRENT_LIST_DIR}/practice_plan.cpp
)
add_library(orvalin::practice ALIAS orvalin_practice)
target_include_directories(orvalin_practice PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(orvalin_practice
    PUBLIC orvalin::engine orvalin::settings_core
    PRIVATE orvalin::base orvalin::warnings)
