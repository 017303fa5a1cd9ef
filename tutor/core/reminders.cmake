# SPDX-License-Identifier: GPL-3.0-or-later
# The tutor's reminders: active list, message choice, speaking, reminder timer, tutor switch.
add_library(orvalin_reminders STATIC
    ${CMAKE_CURRENT_LIST_DIR}/reminder_timer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/reminders.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tutor_switch.cpp)
add_library(orvalin::reminders ALIAS orvalin_reminders)
target_include_directories(orvalin_reminders PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(orvalin_reminders
    PUBLIC orvalin::tutor_core
    PRIVATE orvalin::warnings)
