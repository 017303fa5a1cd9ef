# SPDX-License-Identifier: GPL-3.0-or-later
# Practice: which beats sound and how (silent bars, random mute, count-in, beat patterns, words
# counted aloud) and at which tempo (the bar trainer), the device wrapper that plays them so,
# practice.ini and the practice keys every file that keeps practice settings shares, and the
# file of each day's practice time. Plain C++, no Qt.
add_library(orvalin_practice STATIC
    ${CMAKE_CURRENT_LIST_DIR}/bar_steps.cpp
    ${CMAKE_CURRENT_LIST_DIR}/beat_pattern.cpp
    ${CMAKE_CURRENT_LIST_DIR}/practice_file.cpp
    ${CMAKE_CURRENT_LIST_DIR}/practice_keys.cpp
    ${CMAKE_CURRENT_LIST_DIR}/practice_out.cpp
    ${CMAKE_CURRENT_LIST_DIR}/practice_plan.cpp
    ${CMAKE_CURRENT_LIST_DIR}/practice_tally.cpp
    ${CMAKE_CURRENT_LIST_DIR}/practice_time_file.cpp
    ${CMAKE_CURRENT_LIST_DIR}/word_mix.cpp
)
add_library(orvalin::practice ALIAS orvalin_practice)
target_include_directories(orvalin_practice PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(orvalin_practice
    PUBLIC orvalin::engine orvalin::settings_core orvalin::sounds_core
    PRIVATE orvalin::base orvalin::warnings)
