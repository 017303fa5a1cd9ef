# SPDX-License-Identifier: GPL-3.0-or-later
# Tests of the INI profile store, whole numbers and font descriptions.
add_library(orvalin_settings_test_fixtures STATIC
    ${CMAKE_CURRENT_LIST_DIR}/fake_property_host.cpp
    ${PROJECT_SOURCE_DIR}/tests/base/temp_folder.cpp)
target_include_directories(orvalin_settings_test_fixtures PUBLIC ${CMAKE_CURRENT_LIST_DIR})
# The golden files sit one folder up, shared with the Qt binding's tests.
cmake_path(GET CMAKE_CURRENT_LIST_DIR PARENT_PATH _settings_tests_dir)
target_compile_definitions(orvalin_settings_test_fixtures
    PUBLIC ORVALIN_SETTINGS_GOLDEN_DIR="${_settings_tests_dir}/golden")
target_link_libraries(orvalin_settings_test_fixtures
    PUBLIC orvalin::settings_core PRIVATE orvalin::warnings)

add_executable(settings_core_tests
    ${CMAKE_CURRENT_LIST_DIR}/font_description_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ini_document_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/profile_settings_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/whole_number_test.cpp)
target_link_libraries(settings_core_tests
    PRIVATE orvalin_settings_test_fixtures GTest::gtest_main orvalin::warnings)
gtest_discover_tests(settings_core_tests)
