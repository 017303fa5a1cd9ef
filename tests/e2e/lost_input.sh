#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A lost input is said, never silently replaced: the program listens to a second sink's monitor
# while the click plays into the first; a player's hits go into the second. The second sink is
# unloaded mid-run, and the server moves the recording to another source, where the click
# itself would be heard. The program must stop timing, say so once on stderr, keep the hits
# before with the run marked as cut short (no click timed as a hit), and take the input up
# again when the sink is back.
source "$E2E_DIR/session.sh"

HITS=6
start_session
pactl load-module module-null-sink sink_name=second rate=44100 channels=1 format=s16le \
    >/dev/null || fail "the second sink was not made"
write_ini "$DATA_FOLDER/msettings.ini" "[Form1]" "vrcounter1.value=120"
printf 'listen=1\ninput=second.monitor\ncalibration_ms=none\nmanual_offset_ms=0\n' \
    >"$DATA_FOLDER/timing.ini"
"$E2E_ANALYSE" hittrack "$E2E_TMP/hits.raw" $HITS 22120 || fail "cannot write the hit track"
# The second sink stands for a microphone in a room: never quite silent.
"$E2E_ANALYSE" noise "$E2E_TMP/room.raw" 30 || fail "cannot write the room's noise"
pacat --playback -d second --raw --format=s16le --rate=44100 --channels=1 \
    --client-name=room "$E2E_TMP/room.raw" &
ROOM=$!
E2E_PIDS+=($ROOM)

# Prints the source the program records from, if any.
recorded_source() {
    local index
    index=$(pactl list source-outputs 2>/dev/null | awk '
        /^Source Output #/ { source = "" }
        /^[[:space:]]*Source: / { source = $2 }
        /application.name = "Orvalin"/ { print source; exit }')
    [ -n "$index" ] && pactl list short sources | awk -v i="$index" '$1 == i { print $2 }'
}
wait_for_source() {
    for _ in $(seq 100); do
        [ "$(recorded_source)" = "$1" ] && return 0
        sleep 0.1
    done
    return 1
}

start_app
key space
wait_for_source second.monitor || fail "the program does not record second.monitor: $(recorded_source)"
# The recording's first moments are not listened to (a server may begin it with made-up
# silence): the hits come after them.
sleep 1
pacat --playback -d second --raw --format=s16le --rate=44100 --channels=1 \
    --client-name=player "$E2E_TMP/hits.raw" || fail "the hits did not play"
sleep 1
second_module=$(pactl list short modules |
    awk '$2 == "module-null-sink" && $3 ~ /sink_name=second/ { print $1 }')
kill "$ROOM"
pactl unload-module "$second_module"
# The click plays on for a few beats into the first sink, whose monitor the server may now
# have handed the program.
sleep 3
[ -z "$(recorded_source)" ] || fail "the program records $(recorded_source) instead of its lost input"
runs=("$DATA_FOLDER"/timing/*.csv)
[ -f "${runs[0]}" ] || fail "no run file kept when the input was lost: $(cat "$E2E_TMP/app.log")"
[ "${#runs[@]}" -eq 1 ] || fail "${#runs[@]} run files, not one"

# The sink returns: the program listens to it again.
pactl load-module module-null-sink sink_name=second rate=44100 channels=1 format=s16le >/dev/null
wait_for_source second.monitor || fail "the returned input was not taken up again: $(recorded_source)"
key space
sleep 1

said=$(grep -c '^orvalin: listening stopped: the input ".*" is gone$' "$E2E_TMP/app.log")
[ "$said" -eq 1 ] || fail "the loss was said $said times on stderr: $(cat "$E2E_TMP/app.log")"
[ "$(head -n 1 "${runs[0]}")" = "time_s,beat,position,offset_ms,muted" ] ||
    fail "the run file's header is $(head -n 1 "${runs[0]}")"
[ "$(tail -n 1 "${runs[0]}")" = "# the input was lost: nothing after this was timed" ] ||
    fail "the run file does not say the input was lost: $(cat "${runs[0]}")"
lines=$(grep -c '^[0-9]' "${runs[0]}")
[ "$lines" -eq $HITS ] || fail "the run file has $lines hits, not the $HITS played: $(cat "${runs[0]}")"
grep -q "hits=$HITS .* interrupted=input_lost$" "$DATA_FOLDER/timing-history.txt" ||
    fail "the history does not mark the run: $(cat "$DATA_FOLDER/timing-history.txt")"
echo "PASS: $HITS hits kept, the run marked as cut short, the input taken up again on its return"
press_off
