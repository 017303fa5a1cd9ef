# SPDX-License-Identifier: GPL-3.0-or-later
# Reading a sound file the user chose (WAV, FLAC, Ogg Vorbis) into the program's 44.1 kHz mono
# 16-bit samples, the folder that keeps a copy of each, and the choice of own sounds the click
# plays, and the counted words the word maker made. Plain C++ on libsndfile and libsamplerate,
# no Qt. The libraries are global: the tests and the fuzzer write sound files with libsndfile too.
pkg_check_modules(SNDFILE REQUIRED IMPORTED_TARGET GLOBAL sndfile)
pkg_check_modules(SAMPLERATE REQUIRED IMPORTED_TARGET GLOBAL samplerate)
add_library(orvalin_sounds_core STATIC
    ${CMAKE_CURRENT_LIST_DIR}/count_words.cpp
    ${CMAKE_CURRENT_LIST_DIR}/output_rate.cpp
    ${CMAKE_CURRENT_LIST_DIR}/own_sound_store.cpp
    ${CMAKE_CURRENT_LIST_DIR}/own_sounds.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sound_file_decoder.cpp)
add_library(orvalin::sounds_core ALIAS orvalin_sounds_core)
target_include_directories(orvalin_sounds_core PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(orvalin_sounds_core
    PUBLIC orvalin::engine
    PRIVATE orvalin::base orvalin::warnings PkgConfig::SNDFILE PkgConfig::SAMPLERATE)
