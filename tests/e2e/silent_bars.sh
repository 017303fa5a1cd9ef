#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# practice.ini asks for one played and one silent bar; F4 and Space at tempo 120 (22050 samples
# a beat): a bar of four clicks, accent first, then four beats of exact silence, and the next
# accent eight beats after the one before, sample for sample.
source "$E2E_DIR/session.sh"

start_session
write_ini "$DATA_FOLDER/msettings.ini" "[Form1]" "vrcounter1.value=120"
write_ini "$DATA_FOLDER/practice.ini" "[practice]" "gap.enabled=1" "gap.play=1" "gap.mute=1" \
    "random.percent=0"
start_recording
start_app
key F4 space
# The sound server may drop the start of a new stream, first accent included, so the check
# begins at the second played bar and needs three cycles and one bar after it (14 s): play
# 22 s so that the stop never cuts into that last bar.
sleep 22
key space
stop_recording

# Onsets: four clicks a beat apart, then the gap of one beat and one silent bar. The accent and
# the other beats are different sounds, whose rising edges may differ by up to 3 samples where
# the click is resampled; accent to accent is exact on the grid.
click_starts
[ "${#starts[@]}" -ge 16 ] || fail "only ${#starts[@]} clicks recorded"
# The recording may begin inside a bar: start at the first click after a silent bar.
first=-1
for ((i = 1; i < ${#starts[@]}; i++)); do
    if same_length $((starts[i] - starts[i - 1])) 110250 3; then
        first=$i
        break
    fi
done
[ "$first" -ge 0 ] || fail "no silent bar found between clicks"
cycles=0
for ((i = first + 1; i < ${#starts[@]}; i++)); do
    gap=$((starts[i] - starts[i - 1]))
    if (((i - first) % 4 == 0)); then
        same_length "$gap" 110250 3 ||
            fail "click $i starts $gap samples after the one before, not $(on_grid 110250)"
        cycles=$((cycles + 1))
        same_length $((starts[i] - starts[i - 4])) 176400 || fail "accents not 8 beats apart"
    else
        same_length "$gap" 22050 3 ||
            fail "click $i starts $gap samples after the one before, not $(on_grid 22050)"
    fi
done
[ "$cycles" -ge 3 ] || fail "only $cycles whole cycles recorded"
# The played bars are the program's beat buffers, accent first; the silent bars are zeros.
# Only where nothing resamples do samples compare.
if $E2E_EXACT; then
    "$E2E_ANALYSE" gaps "$RECORDING" 120 4 1 16250 1 1 3 ||
        fail "the recording differs from one played and one silent bar of 4/4 at 120"
fi
echo "PASS ($E2E_SOUND_SERVER): $cycles cycles of a bar of 4 clicks and a silent bar, accents $(on_grid 176400) samples/$E2E_SCALE apart"
