#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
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
# Neighbours are two different sounds (the beat's and the half-way click), whose rising edges
# may differ by up to 3 samples where the click is resampled; a measure (8 clicks) later the same
# sound comes again, exactly on the grid.
click_starts
[ "${#starts[@]}" -ge 16 ] || fail "only ${#starts[@]} clicks recorded"
half=$(on_grid 13099)
for ((i = 1; i < ${#starts[@]}; i++)); do
    gap=$((starts[i] - starts[i - 1]))
    same_length "$gap" 13099 3 || fail "click $i starts $gap after the one before, not $half"
    if ((i >= 8)); then
        same_length $((starts[i] - starts[i - 8])) $((8 * 13099)) ||
            fail "click $i starts $((starts[i] - starts[i - 8])) after the one a measure before"
    fi
done
# Whole beats hold their own click (the accent on every fourth) and the half-way click; the
# stop may cut the last one short. Only where nothing resamples do samples compare.
if $E2E_EXACT; then
    "$E2E_ANALYSE" beats "$RECORDING" 101 4 2 1 16250 $((${#starts[@]} / 2 - 1)) ||
        fail "the beats differ from the beat buffers of 4 beats a measure with 2 clicks a beat"
fi
echo "PASS ($E2E_SOUND_SERVER): ${#starts[@]} clicks $half samples/$E2E_SCALE apart at $E2E_RATE Hz"
