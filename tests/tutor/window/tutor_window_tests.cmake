# SPDX-License-Identifier: GPL-3.0-or-later
# Tests of the tutor window through its real widgets, on the offscreen platform.
add_executable(orvalin_tutor_window_tests ${CMAKE_CURRENT_LIST_DIR}/tutor_window_test.cpp)
target_link_libraries(orvalin_tutor_window_tests PRIVATE orvalin::tutor_window orvalin::program_files
    orvalin::speech_fake orvalin::warnings Qt6::Test orvalin::qt_test_main)
# A font configuration that shows the tests DejaVu's fonts only (fonts-dejavu-core).
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/test_fonts.conf
    "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n"
    "<fontconfig>\n"
    "  <dir>/usr/share/fonts/truetype/dejavu</dir>\n"
    "  <cachedir>${CMAKE_CURRENT_BINARY_DIR}/test_fonts_cache</cachedir>\n"
    "  <include ignore_missing=\"yes\">/etc/fonts/conf.d</include>\n"
    "</fontconfig>\n")
target_compile_definitions(orvalin_tutor_window_tests PRIVATE
    ORVALIN_TEST_FONTS_CONF="${CMAKE_CURRENT_BINARY_DIR}/test_fonts.conf")
gtest_discover_tests(orvalin_tutor_window_tests
    PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen
    DISCOVERY_MODE PRE_TEST)

# Developer tool, not a test: pictures of the tutor window in a narrow and a wide font.
add_executable(orvalin_tutor_window_screenshots ${CMAKE_CURRENT_LIST_DIR}/tutor_window_screenshots.cpp)
target_link_libraries(orvalin_tutor_window_screenshots PRIVATE orvalin::tutor_window
    orvalin::program_files
    orvalin::speech_fake orvalin::warnings)
set_target_properties(orvalin_tutor_window_screenshots PROPERTIES EXCLUDE_FROM_ALL ON)
