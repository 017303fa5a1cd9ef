#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Own sounds: practice.ini turns them on with two 48 kHz stereo WAV files kept in the data
# folder's sounds/ folder. F4 (four beats a bar) and Space at tempo 100 (26460 samples a beat):
# every beat holds the accent's or the click's file, converted to 44.1 kHz mono as the program
# converts it, on the exact grid.
source "$E2E_DIR/session.sh"

start_session
mkdir -p "$DATA_FOLDER/sounds"
"$E2E_ANALYSE" stereowav "$DATA_FOLDER/sounds/high.wav" 1500 || fail "cannot write high.wav"
"$E2E_ANALYSE" stereowav "$DATA_FOLDER/sounds/low.wav" 600 || fail "cannot write low.wav"
write_ini "$DATA_FOLDER/practice.ini" "[practice]" "sound.own=1" "sound.accent=high.wav" \
    "sound.click=low.wav"
start_recording
start_app
key F4 space
sleep 6
key space
stop_recording

click_starts
[ "${#starts[@]}" -ge 8 ] || fail "only ${#starts[@]} clicks recorded"
for ((i = 1; i < ${#starts[@]}; i++)); do
    gap=$((starts[i] - starts[i - 1]))
    same_length "$gap" 26460 3 || fail "click $i starts $gap after the one before, not 26460"
done
if $E2E_EXACT; then
    "$E2E_ANALYSE" ownbeats "$RECORDING" 100 4 16250 $((${#starts[@]} - 2)) \
        "$DATA_FOLDER/sounds/high.wav" "$DATA_FOLDER/sounds/low.wav" ||
        fail "the beats differ from the own sounds as converted"
fi
echo "PASS ($E2E_SOUND_SERVER): ${#starts[@]} own clicks 26460 samples apart"
