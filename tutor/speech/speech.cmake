# SPDX-License-Identifier: GPL-3.0-or-later
# The espeak-ng voice behind the tutor core's speech interface (tutor/core/speech_engine.h).
pkg_check_modules(ESPEAK_NG REQUIRED IMPORTED_TARGET espeak-ng)
pkg_check_modules(ALSA REQUIRED IMPORTED_TARGET alsa)

add_library(orvalin_speech STATIC
    ${CMAKE_CURRENT_LIST_DIR}/espeak_speech_engine.cpp)
add_library(orvalin::speech ALIAS orvalin_speech)
target_include_directories(orvalin_speech PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(orvalin_speech
    PRIVATE orvalin::warnings PkgConfig::ESPEAK_NG PkgConfig::ALSA)

if(NOT ORVALIN_CORE_ONLY)
    # espeak-ng as a module, loaded when the tutor first needs a voice, so that espeak-ng and
    # the libraries it pulls in are not loaded at every start.
    set_target_properties(orvalin_speech PROPERTIES POSITION_INDEPENDENT_CODE ON)
    orvalin_add_module(orvalin_speech_module orvalin-espeak
        SOURCES ${CMAKE_CURRENT_LIST_DIR}/espeak_module_entry.cpp
        LINK orvalin::speech)

    # What the program links to load the module.
    add_library(orvalin_speech_loader STATIC ${CMAKE_CURRENT_LIST_DIR}/module_speech_engine.cpp)
    add_library(orvalin::speech_loader ALIAS orvalin_speech_loader)
    target_link_libraries(orvalin_speech_loader
        PUBLIC orvalin::modules
        PRIVATE orvalin::warnings)
    add_dependencies(orvalin_speech_loader orvalin_speech_module)
endif()
