# SPDX-License-Identifier: GPL-3.0-or-later
# The Qt property binding: component.property names looked up on live objects, font
# descriptions applied to widgets.
if(NOT ORVALIN_CORE_ONLY)
    add_library(orvalin_settings_qt STATIC
        ${CMAKE_CURRENT_LIST_DIR}/apply_font_description.cpp
        ${CMAKE_CURRENT_LIST_DIR}/nice_settings.cpp
        ${CMAKE_CURRENT_LIST_DIR}/nice_settings.h
        ${CMAKE_CURRENT_LIST_DIR}/qt_property_host.cpp)
    add_library(orvalin::settings_qt ALIAS orvalin_settings_qt)
    target_link_libraries(orvalin_settings_qt
        PUBLIC orvalin::settings_core Qt6::Core Qt6::Gui Qt6::Widgets
        PRIVATE orvalin::warnings)
endif()
