# SPDX-License-Identifier: GPL-3.0-or-later
# Tests of the Qt adapter (fake stream) and of the real output streams (private sound server,
# skipped when none can be started).
if(NOT TARGET orvalin::audio_qt)
    return()
endif()

add_executable(orvalin_audio_qt_tests ${CMAKE_CURRENT_LIST_DIR}/qt_audio_output_test.cpp)
target_link_libraries(orvalin_audio_qt_tests PRIVATE
    orvalin::audio_qt Qt6::Test GTest::gtest orvalin::warnings)
gtest_discover_tests(orvalin_audio_qt_tests)

# It replaces the global operator new to count the audio thread's allocations.
add_executable(orvalin_audio_device_tests ${CMAKE_CURRENT_LIST_DIR}/audio_device_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/base/allocation_count.cpp)
target_link_libraries(orvalin_audio_device_tests PRIVATE
    orvalin::pulse_stream orvalin::audio_device GTest::gtest_main orvalin::warnings)
target_compile_options(orvalin_audio_device_tests PRIVATE
    $<$<CXX_COMPILER_ID:GNU>:-Wno-mismatched-new-delete>)
# It starts its own sound server in a private runtime folder; keep it apart from the
# end-to-end tests, which do the same.
gtest_discover_tests(orvalin_audio_device_tests PROPERTIES RESOURCE_LOCK e2e)

orvalin_add_module_test(orvalin_portaudio_loader_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/portaudio_module_test.cpp
    LINK orvalin::portaudio_loader
    MODULE orvalin_portaudio_module)
