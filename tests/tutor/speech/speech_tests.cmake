# SPDX-License-Identifier: GPL-3.0-or-later
# Tests of the espeak-ng voice.

add_executable(orvalin_speech_tests
    ${CMAKE_CURRENT_LIST_DIR}/espeak_speech_engine_test.cpp)
target_link_libraries(orvalin_speech_tests PRIVATE orvalin::speech orvalin::warnings
    GTest::gtest_main)
gtest_discover_tests(orvalin_speech_tests)

if(NOT ORVALIN_CORE_ONLY)
    orvalin_add_module_test(orvalin_speech_module_tests
        SOURCES ${CMAKE_CURRENT_LIST_DIR}/module_speech_engine_test.cpp
        LINK orvalin::speech_loader
        MODULE orvalin_speech_module)
endif()
