#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# PortAudio plays only while no sound server answers: a start while the program's server is
# not there plays through PortAudio (here ALSA's PulseAudio plug-in, told the private server's
# address in the ALSA configuration), and the next start once the server answers on the
# program's address plays through the server's own stream again, without restarting the
# program.
source "$E2E_DIR/session.sh"

start_session
printf 'pcm.!default { type pulse; server "unix:%s" }\nctl.!default { type pulse; server "unix:%s" }\n' \
    "$XDG_RUNTIME_DIR/pulse/native" "$XDG_RUNTIME_DIR/pulse/native" >"$HOME/.asoundrc"
later_socket="$E2E_TMP/later-socket"
PULSE_SERVER="unix:$later_socket" start_app
key space
sleep 2
case $(playing_client) in
ALSA*) ;;
*) fail "not playing through PortAudio while no server answers: '$(playing_client)'" ;;
esac
key space
sleep 1

# The server now answers on the program's address too.
pactl load-module module-native-protocol-unix "socket=$later_socket" auth-anonymous=1 >/dev/null
start_recording
key space
sleep 2
[ "$(playing_client)" = "Orvalin" ] ||
    fail "not back on the server's own stream: '$(playing_client)'"
sleep 4
key space
sleep 2
stop_recording
check_default_click_then_silence "the second Space"
press_off
