# SPDX-License-Identifier: GPL-3.0-or-later
# INI profile store, whole numbers, font descriptions. No Qt.
add_library(orvalin_settings_core STATIC
    ${CMAKE_CURRENT_LIST_DIR}/font_description.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ini_document.cpp
    ${CMAKE_CURRENT_LIST_DIR}/profile_settings.cpp
    ${CMAKE_CURRENT_LIST_DIR}/whole_number.cpp)
add_library(orvalin::settings_core ALIAS orvalin_settings_core)
target_include_directories(orvalin_settings_core PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(orvalin_settings_core PUBLIC orvalin::base PRIVATE orvalin::warnings)
