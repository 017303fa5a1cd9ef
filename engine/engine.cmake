# SPDX-License-Identifier: GPL-3.0-or-later
# Click engine: plain C++ core (no Qt), the sound server and PortAudio streams and the Qt
# adapter.

set(_orvalin_bank_source ${CMAKE_CURRENT_BINARY_DIR}/sound_bank_data.cpp)
add_custom_command(
    OUTPUT ${_orvalin_bank_source}
    COMMAND orvalin_soundbank_generator ${_orvalin_bank_source}
    DEPENDS orvalin_soundbank_generator
    COMMENT "Synthesising the sound bank"
    VERBATIM)

add_library(orvalin_engine STATIC
    ${CMAKE_CURRENT_LIST_DIR}/beat_length.cpp
    ${CMAKE_CURRENT_LIST_DIR}/beat_queue.cpp
    ${CMAKE_CURRENT_LIST_DIR}/beat_report_out.cpp
    ${CMAKE_CURRENT_LIST_DIR}/own_click_sounds.cpp
    ${CMAKE_CURRENT_LIST_DIR}/wav_header.cpp
    ${CMAKE_CURRENT_LIST_DIR}/wave.cpp
    ${CMAKE_CURRENT_LIST_DIR}/working_waves.cpp
    ${_orvalin_bank_source})
add_library(orvalin::engine ALIAS orvalin_engine)
target_include_directories(orvalin_engine PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(orvalin_engine PRIVATE orvalin::warnings)
# The sample loops of the rebuild and the audio callback must be vectorised, which GCC does
# at -O2 only for loops of known length.
set_source_files_properties(
    ${CMAKE_CURRENT_LIST_DIR}/working_waves.cpp ${CMAKE_CURRENT_LIST_DIR}/stream_renderer.cpp
    PROPERTIES COMPILE_OPTIONS "$<$<NOT:$<CONFIG:Debug>>:-O3>")

# Test doubles of the audio output and the tone player, for the tests of every folder.
add_library(orvalin_engine_fakes STATIC ${CMAKE_CURRENT_LIST_DIR}/fake_audio_out.cpp)
add_library(orvalin::engine_fakes ALIAS orvalin_engine_fakes)
target_link_libraries(orvalin_engine_fakes PUBLIC orvalin::engine PRIVATE orvalin::warnings)

# The real-time output path without a device: renderer, logical device over a stream.
target_sources(orvalin_engine PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/fallback_audio_stream.cpp
    ${CMAKE_CURRENT_LIST_DIR}/reconnect_backoff.cpp
    ${CMAKE_CURRENT_LIST_DIR}/stream_audio_out.cpp
    ${CMAKE_CURRENT_LIST_DIR}/stream_renderer.cpp)

if(NOT ORVALIN_CORE_ONLY)
    add_library(orvalin_audio_device STATIC
        ${CMAKE_CURRENT_LIST_DIR}/portaudio/portaudio_stream.cpp
        ${CMAKE_CURRENT_LIST_DIR}/portaudio/stderr_silencer.cpp)
    add_library(orvalin::audio_device ALIAS orvalin_audio_device)
    target_link_libraries(orvalin_audio_device
        PUBLIC orvalin::engine
        PRIVATE PkgConfig::PORTAUDIO orvalin::warnings)

    # PortAudio as a module, loaded only where no sound server answers, so that PortAudio,
    # ALSA and JACK are not loaded at every start.
    set_target_properties(orvalin_engine orvalin_audio_device PROPERTIES
        POSITION_INDEPENDENT_CODE ON)
    orvalin_add_module(orvalin_portaudio_module orvalin-portaudio
        SOURCES ${CMAKE_CURRENT_LIST_DIR}/portaudio/portaudio_module_entry.cpp
        LINK orvalin::audio_device)

    # What the program links to load the module.
    add_library(orvalin_portaudio_loader STATIC
        ${CMAKE_CURRENT_LIST_DIR}/portaudio/portaudio_module.cpp)
    add_library(orvalin::portaudio_loader ALIAS orvalin_portaudio_loader)
    target_link_libraries(orvalin_portaudio_loader
        PUBLIC orvalin::engine orvalin::modules
        PRIVATE orvalin::warnings)
    add_dependencies(orvalin_portaudio_loader orvalin_portaudio_module)

    add_library(orvalin_pulse_stream STATIC ${CMAKE_CURRENT_LIST_DIR}/pulse/pulse_stream.cpp
        ${CMAKE_CURRENT_LIST_DIR}/pulse/pulse_capture.cpp)
    add_library(orvalin::pulse_stream ALIAS orvalin_pulse_stream)
    target_link_libraries(orvalin_pulse_stream
        PUBLIC orvalin::engine
        PRIVATE PkgConfig::PULSE orvalin::warnings)
endif()

include(${CMAKE_CURRENT_LIST_DIR}/qt/audio_qt.cmake)
