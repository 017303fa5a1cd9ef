# Tests of the espeak-ng voice.

add_executable(orvalin_speech_tests
    ${CMAKE_CURRENT_LIST_DIR}/espeak_speech_engine_test.cpp)
target_link_libraries(orvalin_speech_tests PRIVATE orvalin::speech orvalin::warnings
    GTest::gtest_main)
gtest_discover_tests(orvalin_speech_tests)

if(NOT ORVALIN_CORE_ONLY)
    add_executable(orvalin_speech_module_tests
        ${CMAKE_CURRENT_LIST_DIR}/module_speech_engine_test.cpp)
    target_link_libraries(orvalin_speech_module_tests PRIVATE
        orvalin::speech_loader orvalin::warnings GTest::gtest_main)
    target_compile_definitions(orvalin_speech_module_tests PRIVATE
        ORVALIN_MODULE_FOLDER="$<TARGET_FILE_DIR:orvalin_speech_module>")
    gtest_discover_tests(orvalin_speech_module_tests)
endif()
