# Tests of the tutor window through its real widgets, on the offscreen platform.
add_executable(orvalin_tutor_window_tests ${CMAKE_CURRENT_LIST_DIR}/tutor_window_test.cpp)
target_link_libraries(orvalin_tutor_window_tests PRIVATE orvalin::tutor_window orvalin::program_files
    orvalin::speech_fake orvalin::warnings Qt6::Test orvalin::qt_test_main)
gtest_discover_tests(orvalin_tutor_window_tests
    PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen
    DISCOVERY_MODE PRE_TEST)

# Developer tool, not a test: pictures of the tutor window in a narrow and a wide font.
add_executable(orvalin_tutor_window_screenshots ${CMAKE_CURRENT_LIST_DIR}/tutor_window_screenshots.cpp)
target_link_libraries(orvalin_tutor_window_screenshots PRIVATE orvalin::tutor_window
    orvalin::program_files
    orvalin::speech_fake orvalin::warnings)
set_target_properties(orvalin_tutor_window_screenshots PROPERTIES EXCLUDE_FROM_ALL ON)
