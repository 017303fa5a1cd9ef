#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The sound server is killed while the default click plays and started again on the same
# socket: the program says so once, keeps playing as far as the user is concerned, finds the
# server again by itself and plays on from a fresh beat on the exact grid within two seconds
# of the server answering, and says so once more.
source "$E2E_DIR/session.sh"

count_lines() {
    grep -c -F "$1" "$E2E_TMP/app.log" || true
}

start_session
start_recording
start_app
key space
sleep 3

pulse_pid=$(cat "$XDG_RUNTIME_DIR/pulse/pid")
kill -KILL "$pulse_pid"
wait_until_gone "$pulse_pid"
# The recorder goes with the server.
kill -INT "$E2E_RECORDER" 2>/dev/null || true
wait "$E2E_RECORDER" 2>/dev/null || true
for _ in $(seq 20); do
    [ "$(count_lines 'went away')" -ge 1 ] && break
    sleep 0.1
done
[ "$(count_lines 'orvalin: the sound server went away; reconnecting')" = 1 ] ||
    fail "no single line saying the server went away: $(cat "$E2E_TMP/app.log")"
# Away long enough for the reconnect attempts to slow down to their floor.
sleep 3
[ "$(count_lines 'the sound server is back')" = 0 ] || fail "back before the server was"

start_sound_server
# Recorded from the server's first moments, so the first click of the new stream is in it.
RECORDING="$E2E_TMP/after.raw"
start_recording
for _ in $(seq 40); do
    [ "$(count_lines 'is back')" -ge 1 ] && break
    sleep 0.05
done
[ "$(count_lines 'orvalin: the sound server is back')" = 1 ] ||
    fail "no single line saying the server is back: $(cat "$E2E_TMP/app.log")"
sleep 6
key space
sleep 2
stop_recording

mapfile -t starts < <("$E2E_ANALYSE" onsets "$RECORDING")
[ "${#starts[@]}" -ge 4 ] || fail "only ${#starts[@]} clicks recorded after the server came back"
# The recorder began after the server answered, so this bounds the wait from the answer.
first_ms=$((starts[0] * 1000 / 44100))
[ "$first_ms" -le 2000 ] ||
    fail "the click came back ${first_ms} ms into the recording, not within 2 s"
check_default_click_then_silence "the second Space"
[ "$(count_lines 'went away')" = 1 ] || fail "the loss was reported more than once"
[ "$(count_lines 'is back')" = 1 ] || fail "the return was reported more than once"
echo "PASS: the click came back ${first_ms} ms after the recording began"
press_off
