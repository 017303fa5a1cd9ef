# Tests of the speech layer, and the fake engine the tutor's other tests speak through.
add_library(orvalin_speech_fake INTERFACE)
add_library(orvalin::speech_fake ALIAS orvalin_speech_fake)
target_include_directories(orvalin_speech_fake INTERFACE ${PROJECT_SOURCE_DIR})
target_link_libraries(orvalin_speech_fake INTERFACE orvalin::speech)

add_executable(orvalin_speech_tests
    ${CMAKE_CURRENT_LIST_DIR}/espeak_speech_engine_test.cpp)
target_link_libraries(orvalin_speech_tests PRIVATE orvalin::speech orvalin::warnings
    GTest::gtest_main)
gtest_discover_tests(orvalin_speech_tests)
