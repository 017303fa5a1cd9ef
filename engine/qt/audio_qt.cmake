# SPDX-License-Identifier: GPL-3.0-or-later
# Qt adapter of the audio device: services it from the UI thread's event loop.
if(NOT ORVALIN_CORE_ONLY)
    add_library(orvalin_audio_qt STATIC
        ${CMAKE_CURRENT_LIST_DIR}/qt_audio_output.cpp
        ${CMAKE_CURRENT_LIST_DIR}/qt_audio_output.h)
    add_library(orvalin::audio_qt ALIAS orvalin_audio_qt)
    target_link_libraries(orvalin_audio_qt
        PUBLIC orvalin::engine Qt6::Core
        PRIVATE orvalin::warnings)
endif()
