# Tests of the reminders and the tutor switch over a fake speech engine and a fake timer.
add_executable(orvalin_reminders_tests
    ${CMAKE_CURRENT_LIST_DIR}/reminders_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tutor_switch_test.cpp)
target_link_libraries(orvalin_reminders_tests PRIVATE orvalin::reminders orvalin::speech_fake
    orvalin::warnings GTest::gtest_main)
gtest_discover_tests(orvalin_reminders_tests)
