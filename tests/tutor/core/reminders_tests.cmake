# SPDX-License-Identifier: GPL-3.0-or-later
# The fake speech engine (fake_speech_engine.h) the tutor's tests speak through: it stands in
# for the voice interface of the tutor core, so it needs no real engine.
add_library(orvalin_speech_fake INTERFACE)
add_library(orvalin::speech_fake ALIAS orvalin_speech_fake)
target_include_directories(orvalin_speech_fake INTERFACE ${PROJECT_SOURCE_DIR})
target_link_libraries(orvalin_speech_fake INTERFACE orvalin::tutor_core)

# Tests of the reminders and the tutor switch over a fake speech engine and a fake timer.
add_executable(orvalin_reminders_tests
    ${CMAKE_CURRENT_LIST_DIR}/reminders_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tutor_switch_test.cpp)
target_link_libraries(orvalin_reminders_tests PRIVATE orvalin::reminders orvalin::speech_fake
    orvalin::warnings GTest::gtest_main)
gtest_discover_tests(orvalin_reminders_tests)
