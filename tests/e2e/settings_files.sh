#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The settings files: a first start ended at once by the Off button writes both INI files with
# the design values; a hand-written msettings.ini with the tempo 150 makes Space play 17640
# samples a beat, and the files written at exit keep that tempo and nothing else.
source "$E2E_DIR/session.sh"
GOLDEN="$E2E_DIR/../settings/golden"

start_session

# First start: nothing in the data folder yet.
start_app
press_off
cmp "$GOLDEN/msettings.ini" "$DATA_FOLDER/msettings.ini" ||
    fail "msettings.ini of a first start differs from the golden file"
cmp "$GOLDEN/tsettings.ini" "$DATA_FOLDER/tsettings.ini" ||
    fail "tsettings.ini of a first start differs from the golden file"

# A stored tempo of 150: 120 / 150 x 44100 = 35280 bytes, 17640 samples a beat.
new_data_home
write_ini "$DATA_FOLDER/msettings.ini" "[Form1]" "vrcounter1.value=150"
start_recording
start_app
key space
sleep 5
key space
stop_recording

mapfile -t starts < <("$E2E_ANALYSE" onsets "$RECORDING")
[ "${#starts[@]}" -ge 8 ] || fail "only ${#starts[@]} clicks recorded"
for ((i = 1; i < ${#starts[@]}; i++)); do
    gap=$((starts[i] - starts[i - 1]))
    [ "$gap" -eq 17640 ] || fail "click $i starts $gap samples after the one before, not 17640"
done
"$E2E_ANALYSE" beats "$RECORDING" 150 1 1 1 16250 $((${#starts[@]} - 1)) ||
    fail "the beats differ from the beat buffers of tempo 150"

press_off
sed 's/^vrcounter1\.value=100\r$/vrcounter1.value=150\r/' "$GOLDEN/msettings.ini" >"$E2E_TMP/expected.ini"
cmp "$E2E_TMP/expected.ini" "$DATA_FOLDER/msettings.ini" ||
    fail "msettings.ini written at exit is not the golden file with the tempo 150"
cmp "$GOLDEN/tsettings.ini" "$DATA_FOLDER/tsettings.ini" ||
    fail "tsettings.ini written at exit differs from the golden file"
echo "PASS: golden settings files at a first start; tempo 150 read, played (${#starts[@]} clicks 17640 samples apart) and written back"
