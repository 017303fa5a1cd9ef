# SPDX-License-Identifier: GPL-3.0-or-later
# The application shell on the offscreen platform: the whole program over fake devices, the
# about card, the manual window, the help viewer, the error guard and the exit saves.
add_executable(orvalin_app_shell_tests
    ${CMAKE_CURRENT_LIST_DIR}/about_card_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/app_fixture.h
    ${CMAKE_CURRENT_LIST_DIR}/count_voice_controller_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/error_guard_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/folder_watch.cpp
    ${CMAKE_CURRENT_LIST_DIR}/folder_watch.h
    ${CMAKE_CURRENT_LIST_DIR}/help/help_viewer_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/manual_window_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/own_sounds_window_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/base/temp_folder.cpp
    ${PROJECT_SOURCE_DIR}/tests/sounds/core/sound_file_writer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/practice_window_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/qt_platform_choice_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/setlist_window_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/shutdown_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/start_up_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/test_main.cpp
    ${CMAKE_CURRENT_LIST_DIR}/timing_window_open_test.cpp
)
target_link_libraries(orvalin_app_shell_tests PRIVATE
    orvalin::app_shell orvalin::main_panel orvalin::big_display orvalin::tutor_window
    orvalin::timing_window orvalin::engine_fakes orvalin::speech_fake orvalin::chm_writer Qt6::Test
    PkgConfig::SNDFILE
    GTest::gtest orvalin::warnings)
gtest_discover_tests(orvalin_app_shell_tests
    PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen
    DISCOVERY_MODE PRE_TEST)

# --help, --version and wrong arguments, answered by the real program.
add_test(NAME orvalin_command_line
    COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/command_line.sh)
set_tests_properties(orvalin_command_line PROPERTIES
    ENVIRONMENT "ORVALIN_BIN=$<TARGET_FILE:orvalin>" TIMEOUT 120)

# `cmake --install` puts the program, its desktop entry, AppStream entry and icon where a desktop
# and a software centre find them.
add_test(NAME orvalin_desktop_install
    COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${CMAKE_BINARY_DIR}
            -DPREFIX=${CMAKE_CURRENT_BINARY_DIR}/install-check
            -DAPP_ID=${ORVALIN_APP_ID} -DVERSION=${PROJECT_VERSION}
            -DRELEASE_DATE=${ORVALIN_RELEASE_DATE}
            -P ${CMAKE_CURRENT_LIST_DIR}/install_check.cmake)

# Developer tool, not a test: pictures of the about card, the manual and the help window.
add_executable(orvalin_app_shell_screenshots ${CMAKE_CURRENT_LIST_DIR}/screenshots.cpp)
target_link_libraries(orvalin_app_shell_screenshots PRIVATE
    orvalin::app_shell orvalin::tutor_core orvalin::warnings)
set_target_properties(orvalin_app_shell_screenshots PROPERTIES EXCLUDE_FROM_ALL ON)
