#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Silent bars switched off in the practice window while the click plays (tempo 60, one beat a
# bar, one played and one silent bar): the click is back for good within a bar and 300 ms of
# the switch (the bar that sounds, and the next one if the output has begun it), and every
# click stays on the exact 44100-sample grid throughout.
source "$E2E_DIR/session.sh"

start_session
write_ini "$DATA_FOLDER/msettings.ini" "[Form1]" "vrcounter1.value=60"
write_ini "$DATA_FOLDER/practice.ini" "[practice]" "gap.enabled=1" "gap.play=1" "gap.mute=1" \
    "random.percent=0"
start_recording
start_app
key space
sleep 5
# The practice window, from the panel's menu; its focus is on the silent bars' switch.
click_at 250 25 3
sleep 0.5
xdotool key Down Return
practice=""
for _ in $(seq 50); do
    practice=$(xdotool search --onlyvisible --name '^Orvalin Practice$' 2>/dev/null | head -n 1 || true)
    [ -n "$practice" ] && break
    sleep 0.1
done
[ -n "$practice" ] || fail "the practice window did not open"
sleep 1
xdotool windowfocus --sync "$practice" 2>/dev/null || true
changed_at=$(date +%s.%N)
xdotool key space
sleep 8
# The recording's end stands for the moment parec is stopped.
sleep 1
ended_at=$(date +%s.%N)
kill -INT "$E2E_RECORDER"
wait "$E2E_RECORDER" 2>/dev/null || true

mapfile -t starts < <("$E2E_ANALYSE" onsets "$RECORDING")
[ "${#starts[@]}" -ge 8 ] || fail "only ${#starts[@]} clicks recorded"
back=-1
for ((i = 1; i < ${#starts[@]}; i++)); do
    gap=$((starts[i] - starts[i - 1]))
    [ $((gap % 44100)) -eq 0 ] || fail "click $i starts $gap samples after the one before, off the grid"
    [ "$gap" -eq 88200 ] && back=$i
    [ "$gap" -le 88200 ] || fail "click $i starts $gap samples after the one before"
done
[ "$back" -ge 0 ] || fail "no silent bar recorded before the switch"
[ $((${#starts[@]} - back)) -ge 7 ] || fail "the click did not play on without silent bars"
total=$(($(stat -c %s "$RECORDING") / 2))
change=$(awk -v total="$total" -v changed="$changed_at" -v ended="$ended_at" \
    'BEGIN { printf "%d", total - (ended - changed) * 44100 }')
late=$(((starts[back] - change) * 1000 / 44100))
# A bar and 300 ms, and 300 ms for placing the switch in the recording.
[ "$late" -le 1600 ] || fail "the click came back for good $late ms after the switch"
echo "PASS: the click was back for good $late ms after silent bars were switched off, on the grid"
