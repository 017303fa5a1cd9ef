#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# practice.ini asks for a count-in of one bar; F4, 2 and Space at tempo 120 (22050 samples a
# beat): four plain clicks 22050 samples apart with no subdivision click between them, the
# accent 22050 after the last, then the bars with their half-way clicks. A tempo change while
# playing starts again with the accent, without a count-in.
source "$E2E_DIR/session.sh"

start_session
write_ini "$DATA_FOLDER/msettings.ini" "[Form1]" "vrcounter1.value=120"
write_ini "$DATA_FOLDER/practice.ini" "[practice]" "countin.bars=1"
start_recording
start_app
key F4 2 space
sleep 7
key space
stop_recording
# The sink's monitor records only while something plays, so the first count-in click comes a
# few hundred samples into the recording; a second of silence before it lets the onset search
# see it as the start of a click.
{
    head -c $((2 * E2E_RATE)) /dev/zero
    cat "$RECORDING"
} >"$E2E_TMP/padded.raw"
RECORDING="$E2E_TMP/padded.raw"

# Onsets: the count-in's four beats, then every half beat. The plain click, the accent and the
# ordinary beat are different sounds, whose rising edges may differ by up to 3 samples where the
# click is resampled.
click_starts
[ "${#starts[@]}" -ge 12 ] || fail "only ${#starts[@]} clicks recorded"
# The stop may leave a trace of its own after the last click (PipeWire): the last onset is not
# checked.
for ((i = 1; i < ${#starts[@]} - 1; i++)); do
    gap=$((starts[i] - starts[i - 1]))
    length=$((i <= 4 ? 22050 : 11025))
    same_length "$gap" "$length" 3 ||
        fail "click $i starts $gap samples after the one before, not $(on_grid "$length")"
done
# The count-in is the plain click of the sound set, the bars are the program's beat buffers
# with the accent first. Only where nothing resamples do samples compare.
if $E2E_EXACT; then
    "$E2E_ANALYSE" marks "$RECORDING" 120 4 2 1 16250 PPPPANNNANNN 1 ||
        fail "the recording is not a bar of plain clicks and then bars of 4/4 at 120"
fi
echo "PASS ($E2E_SOUND_SERVER): 4 count-in clicks $(on_grid 22050) samples/$E2E_SCALE apart," \
    "then the accent and $((${#starts[@]} - 6)) half beats"
