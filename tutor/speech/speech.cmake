# The espeak-ng voice behind the tutor core's speech interface (tutor/core/speech_engine.h).
pkg_check_modules(ESPEAK_NG REQUIRED IMPORTED_TARGET espeak-ng)
pkg_check_modules(ALSA REQUIRED IMPORTED_TARGET alsa)

add_library(orvalin_speech STATIC
    ${CMAKE_CURRENT_LIST_DIR}/espeak_speech_engine.cpp)
add_library(orvalin::speech ALIAS orvalin_speech)
target_include_directories(orvalin_speech PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(orvalin_speech
    PRIVATE orvalin::warnings PkgConfig::ESPEAK_NG PkgConfig::ALSA)
