#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# practice.ini asks for a count-in of one bar and counting aloud in the count-in and the bars;
# F4 and Space at tempo 120 (22050 samples a beat): every beat, the count-in's plain clicks
# included, is the program's beat buffer with its number said over it from its first sample,
# the words the word maker makes for the tutor's voice (none chosen: espeak-ng's default), so
# each word begins exactly on its beat and the beats stay 22050 samples apart.
source "$E2E_DIR/session.sh"

maker="$(dirname "$ORVALIN_BIN")/orvalin-words"
[ -x "$maker" ] || fail "the word maker $maker is missing"
"$maker" -1 1 2 3 4 5 6 7 >"$E2E_TMP/words.bin" || fail "the word maker failed on its own"

start_session
write_ini "$DATA_FOLDER/msettings.ini" "[Form1]" "vrcounter1.value=120"
write_ini "$DATA_FOLDER/practice.ini" "[practice]" "countin.bars=1" "count.voice=1" \
    "countin.voice=1"
start_recording
start_app
# The words are made once the windows are up; a fraction of a second, but the machine may be
# busy.
sleep 3
grep -q "counting aloud plays the click alone" "$E2E_TMP/app.log" &&
    fail "the program made no words: $(grep "counting aloud" "$E2E_TMP/app.log")"
key F4 space
sleep 8
key space
stop_recording
# The sink's monitor records only while something plays, so the first beat comes a few hundred
# samples into the recording; a second of silence before it lets the onset search see it.
{
    head -c $((2 * E2E_RATE)) /dev/zero
    cat "$RECORDING"
} >"$E2E_TMP/padded.raw"

# The count-in and three bars: every word and every beat compared sample by sample.
"$E2E_ANALYSE" voice "$E2E_TMP/padded.raw" 120 4 1 16250 "$E2E_TMP/words.bin" 1 12 ||
    fail "the recording is not a count-in and bars of 4/4 at 120 counted aloud from each" \
        "beat's first sample"
echo "PASS ($E2E_SOUND_SERVER): 4 count-in beats and 12 beats 22050 samples apart, each word" \
    "from its beat's first sample"
