#!/usr/bin/env bash
# Space plays the default pattern (tempo 100, one beat per measure, sound set 1) gap-free at
# the default volume; a second Space stops it.
source "$E2E_DIR/session.sh"

start_session
start_recording
start_app
key space
sleep 6
key space
sleep 2
stop_recording

mapfile -t starts < <("$E2E_ANALYSE" onsets "$RECORDING")
[ "${#starts[@]}" -ge 8 ] || fail "only ${#starts[@]} clicks recorded"
# The stop may cut the last click short; every beat before it is whole.
"$E2E_ANALYSE" beats "$RECORDING" 100 1 1 1 16250 $((${#starts[@]} - 1)) ||
    fail "the beats differ from the beat buffers"
for ((i = 1; i < ${#starts[@]}; i++)); do
    gap=$((starts[i] - starts[i - 1]))
    [ "$gap" -eq 26460 ] || fail "click $i starts $gap samples after the one before, not 26460"
done
# Nothing may start after the second Space: the last click is followed by silence to the end.
last=${starts[-1]}
total=$(($(stat -c %s "$RECORDING") / 2))
[ $((total - last)) -gt 44100 ] || fail "the click went on after the second Space"
echo "PASS: ${#starts[@]} clicks, every one 26460 samples after the one before"
