# SPDX-License-Identifier: GPL-3.0-or-later
# Tests of the Qt property binding and the font descriptions applied to widgets.
if(NOT ORVALIN_CORE_ONLY)
    # Stand-in windows with the real windows' object and property names; window tests elsewhere
    # may link orvalin::settings_test_support to reuse them and the golden files.
    add_library(orvalin_settings_test_support STATIC
        ${CMAKE_CURRENT_LIST_DIR}/stand_in_windows.cpp
        ${CMAKE_CURRENT_LIST_DIR}/stand_in_windows.h)
    add_library(orvalin::settings_test_support ALIAS orvalin_settings_test_support)
    target_include_directories(orvalin_settings_test_support PUBLIC ${CMAKE_CURRENT_LIST_DIR})
    target_compile_definitions(orvalin_settings_test_support
        PUBLIC ORVALIN_SETTINGS_GOLDEN_DIR="${CMAKE_CURRENT_LIST_DIR}/golden")
    target_link_libraries(orvalin_settings_test_support PUBLIC Qt6::Core PRIVATE orvalin::warnings)

    add_executable(settings_qt_tests
        ${CMAKE_CURRENT_LIST_DIR}/apply_font_description_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/nice_settings_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/qt_property_host_test.cpp)
    target_link_libraries(settings_qt_tests PRIVATE orvalin::settings_qt
        orvalin::settings_test_support orvalin_settings_test_fixtures orvalin::qt_test_main
        orvalin::warnings)
    gtest_discover_tests(settings_qt_tests PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen)
endif()
