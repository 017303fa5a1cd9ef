# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the build in BUILD_DIR into the empty prefix PREFIX and checks that the program, its
# modules, its desktop entry, AppStream entry and icon are where they are looked for, named
# after the application id APP_ID, and that the validators of both entries accept them.
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
                RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cmake --install failed: ${result}")
endif()

set(program ${PREFIX}/bin/orvalin)
set(entry ${PREFIX}/share/applications/${APP_ID}.desktop)
set(metainfo ${PREFIX}/share/metainfo/${APP_ID}.metainfo.xml)
set(icon ${PREFIX}/share/icons/hicolor/scalable/apps/${APP_ID}.svg)
# The modules, loaded from lib/orvalin beside the bin folder when they are first needed.
set(portaudio ${PREFIX}/lib/orvalin/liborvalin-portaudio.so)
set(speech ${PREFIX}/lib/orvalin/liborvalin-espeak.so)
# The word maker, run from there when the program counts aloud.
set(words ${PREFIX}/lib/orvalin/orvalin-words)
foreach(file IN ITEMS ${program} ${entry} ${metainfo} ${icon} ${portaudio} ${speech} ${words})
    if(NOT EXISTS ${file})
        message(FATAL_ERROR "not installed: ${file}")
    endif()
endforeach()
foreach(file IN ITEMS ${program} ${words})
    execute_process(COMMAND test -x ${file} RESULT_VARIABLE executable)
    if(NOT executable EQUAL 0)
        message(FATAL_ERROR "not executable: ${file}")
    endif()
endforeach()

# The entry starts the installed program by name, shows the installed icon and is found in the
# menus and searches where musicians look.
file(STRINGS ${entry} lines)
foreach(expected IN ITEMS "Type=Application" "Name=Orvalin" "Exec=orvalin" "Icon=${APP_ID}"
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

# The software centre's entry names the same id, launches the desktop entry, provides the
# command and lists this version, released on the day the manual page names, among its releases.
file(READ ${metainfo} xml)
foreach(expected IN ITEMS "<id>${APP_ID}</id>"
                          "<launchable type=\"desktop-id\">${APP_ID}.desktop</launchable>"
                          "<binary>orvalin</binary>"
                          "<release version=\"${VERSION}\" date=\"${RELEASE_DATE}\">")
    string(FIND "${xml}" "${expected}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "${metainfo} lacks ${expected}")
    endif()
endforeach()

# Both validators are required: a missing one fails the test instead of skipping the check.
find_program(DESKTOP_FILE_VALIDATE desktop-file-validate REQUIRED)
execute_process(COMMAND ${DESKTOP_FILE_VALIDATE} ${entry} RESULT_VARIABLE valid
                OUTPUT_VARIABLE report ERROR_VARIABLE report)
if(NOT valid EQUAL 0 OR report MATCHES "error")
    message(FATAL_ERROR "desktop-file-validate: ${report}")
endif()
# Without the network: the screenshots' addresses are not fetched. Any warning fails too.
find_program(APPSTREAMCLI appstreamcli REQUIRED)
execute_process(COMMAND ${APPSTREAMCLI} validate --no-net ${metainfo}
                RESULT_VARIABLE valid OUTPUT_VARIABLE report ERROR_VARIABLE report)
if(NOT valid EQUAL 0 OR report MATCHES "(^|\n)[EW]: ")
    message(FATAL_ERROR "appstreamcli validate: ${report}")
endif()

# The manual page: man finds nothing to warn about, and every option line --help prints is in it.
set(manpage ${PREFIX}/share/man/man1/orvalin.1)
if(NOT EXISTS ${manpage})
    message(FATAL_ERROR "not installed: ${manpage}")
endif()
find_program(MAN man REQUIRED)
execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C MANWIDTH=200
                        ${MAN} --warnings -l ${manpage}
                RESULT_VARIABLE shown OUTPUT_VARIABLE page ERROR_VARIABLE warnings)
if(NOT shown EQUAL 0 OR NOT warnings STREQUAL "")
    message(FATAL_ERROR "man --warnings -l ${manpage}: ${warnings}")
endif()
execute_process(COMMAND ${program} --help OUTPUT_VARIABLE help)
string(REGEX REPLACE "[ \t\n]+" " " page "${page}")
string(REGEX MATCHALL "\n  -[^\n]*" options "${help}")
list(LENGTH options count)
if(count LESS 2)
    message(FATAL_ERROR "--help lists no options: ${help}")
endif()
foreach(option IN LISTS options)
    string(REGEX REPLACE "[ \t\n]+" " " option "${option}")
    string(STRIP "${option}" option)
    string(FIND "${page}" "${option}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "the manual page lacks the option line '${option}' of --help")
    endif()
endforeach()
file(REMOVE_RECURSE ${PREFIX})
