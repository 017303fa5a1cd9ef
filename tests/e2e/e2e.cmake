# SPDX-License-Identifier: GPL-3.0-or-later
# End-to-end tests: the real program under Xvfb with a private PulseAudio null sink, driven by
# xdotool and recorded with parec. They share one X display range and sound server set-up, so
# they run one at a time.
if(NOT TARGET orvalin::engine OR NOT TARGET orvalin)
    return()
endif()

add_executable(e2e_analyse ${CMAKE_CURRENT_LIST_DIR}/analyse.cpp)
target_link_libraries(e2e_analyse PRIVATE orvalin::engine orvalin::sounds_core orvalin::practice
                                          orvalin::warnings)

# Stands in for a window manager's close request; built beside e2e_analyse, where the scripts
# look for it. Without Xlib's headers the scripts skip that check.
find_package(X11 QUIET)
if(X11_FOUND)
    add_executable(e2e_close_request ${CMAKE_CURRENT_LIST_DIR}/close_request.cpp)
    target_link_libraries(e2e_close_request PRIVATE X11::X11 orvalin::warnings)
    add_dependencies(e2e_analyse e2e_close_request)
endif()

# Measures how long the program's UI thread keeps a bus request waiting; beside e2e_analyse.
add_executable(e2e_bus_ping ${CMAKE_CURRENT_LIST_DIR}/bus_ping.cpp)
target_link_libraries(e2e_bus_ping PRIVATE Qt6::Core Qt6::DBus orvalin::warnings)
add_dependencies(e2e_analyse e2e_bus_ping)

# orvalin_add_e2e_test(name [server]): the script name.sh as the test e2e.name on PulseAudio,
# or with a server (pipewire) as e2e.server.name on that one. The server "listening" is
# PulseAudio with the program listening to its own sink while it plays (e2e.listening_on.name).
function(orvalin_add_e2e_test name)
    # A listed script that is missing is a mistake in this list, not a test to skip.
    if(NOT EXISTS ${CMAKE_CURRENT_LIST_DIR}/${name}.sh)
        message(FATAL_ERROR "End-to-end test script ${name}.sh is missing from ${CMAKE_CURRENT_LIST_DIR}")
    endif()
    set(test e2e.${name})
    set(server pulseaudio)
    set(listening false)
    if(ARGC GREATER 1 AND ARGV1 STREQUAL "listening")
        set(listening true)
        set(test e2e.listening_on.${name})
    elseif(ARGC GREATER 1)
        set(server ${ARGV1})
        set(test e2e.${server}.${name})
    endif()
    add_test(NAME ${test}
             COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/${name}.sh)
    set_tests_properties(${test} PROPERTIES
        LABELS e2e
        RESOURCE_LOCK e2e
        TIMEOUT 300
        ENVIRONMENT "ORVALIN_BIN=$<TARGET_FILE:orvalin>;E2E_ANALYSE=$<TARGET_FILE:e2e_analyse>;E2E_DIR=${CMAKE_CURRENT_LIST_DIR};E2E_SOUND_SERVER=${server};E2E_LISTENING=${listening}")
endfunction()

foreach(test IN ITEMS play_default play_pattern audio_fallback settings_files silent_bars silent_bars_change
                    silent_bars_next_bar silent_bars_next_bar_meter2 tone trainer tutor_cycle shell wayland
                    hostile_files media_controls server_restart sink_change fallback_return hung_server
                    listening lost_input count_in count_in_restart beat_pattern bar_trainer
                    own_sounds setlist session_timer count_voice screen_reader)
    orvalin_add_e2e_test(${test})
endforeach()
# The sample-exact checks again on PipeWire, the sound server of Debian's and Ubuntu's desktops.
foreach(test IN ITEMS play_default play_pattern silent_bars trainer media_controls count_in beat_pattern
                    bar_trainer setlist listening lost_input session_timer)
    orvalin_add_e2e_test(${test} pipewire)
endforeach()
# The click stays sample-exact while the program listens.
foreach(test IN ITEMS play_default play_pattern silent_bars trainer)
    orvalin_add_e2e_test(${test} listening)
endforeach()
