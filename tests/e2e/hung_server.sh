#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A sound server that accepts the connection and never says a word: the program neither
# freezes nor reaches it through ALSA's PulseAudio plug-in. The panel answers every key within
# 100 ms while Play waits for the server, nothing claims to be playing, one line on stderr says
# why, and Off ends the program at once.
source "$E2E_DIR/session.sh"

status() {
    gdbus call --session --dest org.mpris.MediaPlayer2.orvalin \
        --object-path /org/mpris/MediaPlayer2 --method org.freedesktop.DBus.Properties.Get \
        org.mpris.MediaPlayer2.Player PlaybackStatus
}

start_session
start_bus
silent_socket="$E2E_TMP/silent"
# Accepts every connection and reads nothing, for as long as the test runs.
python3 -c '
import socket, sys
server = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
server.bind(sys.argv[1])
server.listen(16)
held = []
while True:
    connection, _ = server.accept()
    held.append(connection)
' "$silent_socket" &
E2E_PIDS+=($!)
for _ in $(seq 50); do
    [ -S "$silent_socket" ] && break
    sleep 0.1
done
# ALSA's own default leads to the same silent server, as on a desktop whose server hangs.
printf 'pcm.!default { type pulse; server "unix:%s" }\nctl.!default { type pulse; server "unix:%s" }\n' \
    "$silent_socket" "$silent_socket" >"$HOME/.asoundrc"
PULSE_SERVER="unix:$silent_socket" start_app
for _ in $(seq 50); do
    status >/dev/null 2>&1 && break
    sleep 0.1
done

# Space turns Play on and off every 0.4 s while a request to the panel goes out every 10 ms,
# each answered by its UI thread: the slowest answer bounds the longest time a key, or
# anything else, held that thread.
(
    for _ in $(seq 12); do
        key space
        sleep 0.4
    done
) &
keys=$!
E2E_PIDS+=($keys)
"$(dirname "$E2E_ANALYSE")/e2e_bus_ping" 6 >"$E2E_TMP/ping" || fail "the panel did not answer"
wait "$keys"
mapfile -t pinged <"$E2E_TMP/ping"
slowest=${pinged[0]}
echo "slowest answer ${slowest} ms; statuses seen: ${pinged[*]:1}"
[ "$slowest" -le 100 ] || fail "the panel took $slowest ms to answer"
printf '%s\n' "${pinged[@]:1}" | grep -qx Paused || fail "Play was never shown as waiting"
grep -q '^orvalin: .*does not answer' "$E2E_TMP/app.log" ||
    fail "no line says why nothing plays: $(cat "$E2E_TMP/app.log")"
grep -q libasound_module "/proc/$E2E_APP/maps" &&
    fail "ALSA's plug-ins were loaded, which would reach the silent server"

# Play, once its start has found no answer (within moments): nothing is heard, so it must not
# say "Playing".
key space
sleep 0.5
[ "$(status)" = "(<'Paused'>,)" ] || fail "Play without a server shows as $(status)"
before=$(date +%s%N)
press_off
took=$((($(date +%s%N) - before) / 1000000))
# Off waits for nothing: the window's click and the program's end, on a busy machine.
[ "$took" -le 3000 ] || fail "Off took $took ms to end the program"
echo "PASS: slowest answer ${slowest} ms, Off ended the program after ${took} ms"
