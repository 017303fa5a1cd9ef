#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The program plays through the sound server it finds, without touching the sound cards
# itself; where its connection finds no server, it plays the default click sample-exact
# through PortAudio instead (here ALSA's PulseAudio plug-in, told the private server's address
# in the ALSA configuration).
source "$E2E_DIR/session.sh"

start_session

# With the server answering: its own stream, and no ALSA plug-in loaded by a device probe.
start_app
key space
sleep 2
[ "$(playing_client)" = "Orvalin" ] || fail "not playing through its own stream: '$(playing_client)'"
grep -q libasound_module "/proc/$E2E_APP/maps" &&
    fail "ALSA's plug-ins were loaded although the sound server answered"
grep -q libportaudio "/proc/$E2E_APP/maps" &&
    fail "PortAudio was loaded although the sound server answered"
kill "$E2E_APP"
wait_until_gone "$E2E_APP"

# With its connection pointed at a dead socket.
new_data_home
printf 'pcm.!default { type pulse; server "unix:%s" }\nctl.!default { type pulse; server "unix:%s" }\n' \
    "$XDG_RUNTIME_DIR/pulse/native" "$XDG_RUNTIME_DIR/pulse/native" >"$HOME/.asoundrc"
start_recording
PULSE_SERVER="unix:$E2E_TMP/no-server" start_app
key space
sleep 2
case $(playing_client) in
ALSA*) ;;
*) fail "not playing through PortAudio: '$(playing_client)'" ;;
esac
sleep 4
key space
sleep 2
stop_recording

check_default_click_then_silence "the second Space"
