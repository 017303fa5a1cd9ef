# SPDX-License-Identifier: GPL-3.0-or-later
# The espeak-ng voice behind the tutor core's speech interface (tutor/core/speech_engine.h).
pkg_check_modules(ESPEAK_NG REQUIRED IMPORTED_TARGET espeak-ng)
pkg_check_modules(ALSA REQUIRED IMPORTED_TARGET alsa)

add_library(orvalin_speech STATIC
    ${CMAKE_CURRENT_LIST_DIR}/espeak_speech_engine.cpp
    ${CMAKE_CURRENT_LIST_DIR}/espeak_voices.cpp)
add_library(orvalin::speech ALIAS orvalin_speech)
target_include_directories(orvalin_speech PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(orvalin_speech
    PRIVATE orvalin::warnings PkgConfig::ESPEAK_NG PkgConfig::ALSA)

# The word maker: the numbers counted aloud, said by espeak-ng into samples in a process of its
# own (espeak-ng is one engine per process, and the program's plays the tutor's speech). Built
# and installed beside the modules, where the program looks for it.
add_executable(orvalin_words
    ${CMAKE_CURRENT_LIST_DIR}/word_maker_main.cpp
    ${CMAKE_CURRENT_LIST_DIR}/espeak_voices.cpp)
target_include_directories(orvalin_words PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(orvalin_words PRIVATE orvalin::warnings PkgConfig::ESPEAK_NG)
set_target_properties(orvalin_words PROPERTIES
    OUTPUT_NAME orvalin-words
    RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
install(TARGETS orvalin_words RUNTIME DESTINATION lib/orvalin)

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
