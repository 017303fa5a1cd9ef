# SPDX-License-Identifier: GPL-3.0-or-later
# Tests of the click engine core (plain C++, run in the sanitizer build too).
add_executable(orvalin_engine_tests
    ${CMAKE_CURRENT_LIST_DIR}/beat_length_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/beat_queue_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/beat_report_out_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/capture_origin_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/fallback_audio_stream_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/reconnect_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sound_bank_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/stream_audio_out_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/stream_renderer_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/wav_header_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/working_waves_test.cpp)
target_link_libraries(orvalin_engine_tests PRIVATE
    orvalin::engine orvalin::engine_fakes GTest::gtest_main orvalin::warnings)
gtest_discover_tests(orvalin_engine_tests)

# Its own program: it replaces the global operator new to count allocations.
add_executable(orvalin_engine_realtime_tests ${CMAKE_CURRENT_LIST_DIR}/realtime_allocation_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/base/allocation_count.cpp)
target_link_libraries(orvalin_engine_realtime_tests PRIVATE
    orvalin::engine GTest::gtest_main orvalin::warnings)
gtest_discover_tests(orvalin_engine_realtime_tests)
# GCC takes the replaced operator delete's free() for a mismatch with new.
target_compile_options(orvalin_engine_realtime_tests PRIVATE
    $<$<CXX_COMPILER_ID:GNU>:-Wno-mismatched-new-delete>)
