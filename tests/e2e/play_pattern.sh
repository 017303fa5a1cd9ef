#!/usr/bin/env bash
# Up, F4, 2 and Space: tempo 101 (26198 samples a beat), four beats a measure with the accent
# on the first, and a subdivision click exactly half-way through every beat.
source "$E2E_DIR/session.sh"

start_session
start_recording
start_app
key Up F4 2 space
sleep 7
key space
stop_recording

# Every click, the beat's own and the subdivision's, starts half a beat after the one before.
mapfile -t starts < <("$E2E_ANALYSE" onsets "$RECORDING")
[ "${#starts[@]}" -ge 16 ] || fail "only ${#starts[@]} clicks recorded"
for ((i = 1; i < ${#starts[@]}; i++)); do
    gap=$((starts[i] - starts[i - 1]))
    [ "$gap" -eq 13099 ] || fail "click $i starts $gap samples after the one before, not 13099"
done
# Whole beats hold their own click (the accent on every fourth) and the half-way click; the
# stop may cut the last one short.
"$E2E_ANALYSE" beats "$RECORDING" 101 4 2 1 16250 $((${#starts[@]} / 2 - 1)) ||
    fail "the beats differ from the beat buffers of 4 beats a measure with 2 clicks a beat"
echo "PASS: ${#starts[@]} clicks 13099 samples apart, beats of 4/4 with 2 clicks a beat"
