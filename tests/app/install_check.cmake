# Installs the build in BUILD_DIR into the empty prefix PREFIX and checks that the program, its
# modules, its desktop entry and its icon are where they are looked for.
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
                RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cmake --install failed: ${result}")
endif()

set(program ${PREFIX}/bin/orvalin)
set(entry ${PREFIX}/share/applications/orvalin.desktop)
set(icon ${PREFIX}/share/icons/hicolor/scalable/apps/orvalin.svg)
# The modules, loaded from lib/orvalin beside the bin folder when they are first needed.
set(portaudio ${PREFIX}/lib/orvalin/liborvalin-portaudio.so)
set(speech ${PREFIX}/lib/orvalin/liborvalin-espeak.so)
foreach(file IN ITEMS ${program} ${entry} ${icon} ${portaudio} ${speech})
    if(NOT EXISTS ${file})
        message(FATAL_ERROR "not installed: ${file}")
    endif()
endforeach()
execute_process(COMMAND test -x ${program} RESULT_VARIABLE executable)
if(NOT executable EQUAL 0)
    message(FATAL_ERROR "not executable: ${program}")
endif()

# The entry starts the installed program by name, shows the installed icon and is found in the
# menus and searches where musicians look.
file(STRINGS ${entry} lines)
foreach(expected IN ITEMS "Type=Application" "Name=Orvalin" "Exec=orvalin" "Icon=orvalin"
                          "Categories=AudioVideo;Audio;Music;Education;"
                          "Keywords=metronome;tempo;click;practice;")
    if(NOT expected IN_LIST lines)
        message(FATAL_ERROR "${entry} lacks the line ${expected}")
    endif()
endforeach()
file(READ ${icon} svg LIMIT 4096)
if(NOT svg MATCHES "<svg")
    message(FATAL_ERROR "${icon} is not an SVG picture")
endif()

# desktop-file-utils is one of the test dependencies (scripts/install-deps.sh): a missing
# validator fails the test rather than passing an entry nobody checked.
find_program(DESKTOP_FILE_VALIDATE desktop-file-validate)
if(NOT DESKTOP_FILE_VALIDATE)
    message(FATAL_ERROR "desktop-file-validate is missing (Debian package desktop-file-utils)")
endif()
execute_process(COMMAND ${DESKTOP_FILE_VALIDATE} ${entry} RESULT_VARIABLE valid
                OUTPUT_VARIABLE report ERROR_VARIABLE report)
if(NOT valid EQUAL 0 OR report MATCHES "error")
    message(FATAL_ERROR "desktop-file-validate: ${report}")
endif()
file(REMOVE_RECURSE ${PREFIX})
