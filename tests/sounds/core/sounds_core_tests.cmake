# SPDX-License-Identifier: GPL-3.0-or-later
# Tests of reading the user's sound files: files of every rate, sample format and channel count
# written by libsndfile in the test, files that cannot be used, and the folder of kept copies;
# the counted words read from the word maker's stream.
add_executable(orvalin_sounds_core_tests
    ${CMAKE_CURRENT_LIST_DIR}/count_words_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/own_sound_store_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/own_sounds_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sound_file_decoder_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sound_file_writer.cpp
    ${PROJECT_SOURCE_DIR}/tests/base/temp_folder.cpp)
target_link_libraries(orvalin_sounds_core_tests PRIVATE
    orvalin::sounds_core orvalin::engine orvalin::base orvalin::warnings PkgConfig::SNDFILE GTest::gtest_main)
gtest_discover_tests(orvalin_sounds_core_tests)
