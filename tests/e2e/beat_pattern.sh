#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# practice.ini gives 4/4 the pattern ANMN; F4 and Space at tempo 120 (22050 samples a beat):
# in every bar the accent, an ordinary beat, a beat of exact silence and an ordinary beat.
source "$E2E_DIR/session.sh"

start_session
write_ini "$DATA_FOLDER/msettings.ini" "[Form1]" "vrcounter1.value=120"
write_ini "$DATA_FOLDER/practice.ini" "[practice]" "pattern.4=ANMN"
start_recording
start_app
key F4 space
sleep 11
key space
stop_recording

# Onsets: one beat, then two (the silent third beat), then one, over and over. Neighbours are
# different sounds, whose rising edges may differ by up to 3 samples where the click is
# resampled; a bar (three clicks) later the same sound comes again, exactly on the grid.
click_starts
[ "${#starts[@]}" -ge 12 ] || fail "only ${#starts[@]} clicks recorded"
# The start of the stream may be lost: find the accent as the click after the silent beat.
first=-1
for ((i = 1; i < ${#starts[@]}; i++)); do
    if same_length $((starts[i] - starts[i - 1])) 44100 3; then
        first=$((i + 1)) # the click after the gap is the fourth beat, the next one the accent
        break
    fi
done
[ "$first" -ge 0 ] || fail "no silent beat found between clicks"
bars=0
# The stop may leave a trace of its own after the last click (PipeWire): the last onset is not
# checked.
for ((i = first + 1; i < ${#starts[@]} - 1; i++)); do
    gap=$((starts[i] - starts[i - 1]))
    case $(((i - first) % 3)) in
        2) length=44100 ;;
        *) length=22050 ;;
    esac
    same_length "$gap" "$length" 3 ||
        fail "click $i starts $gap samples after the one before, not $(on_grid "$length")"
    if (((i - first) % 3 == 0)); then
        same_length $((starts[i] - starts[i - 3])) 88200 || fail "accents not a bar apart"
        bars=$((bars + 1))
    fi
done
[ "$bars" -ge 4 ] || fail "only $bars whole bars recorded"
# Every beat is the program's beat buffer or exact silence. Only where nothing resamples do
# samples compare.
if $E2E_EXACT; then
    "$E2E_ANALYSE" marks "$RECORDING" 120 4 1 1 16250 ANMNANMNANMNANMN 4 ||
        fail "the recording differs from bars of ANMN in 4/4 at 120"
fi
echo "PASS ($E2E_SOUND_SERVER): $bars bars of ANMN, accents $(on_grid 88200) samples/$E2E_SCALE apart"
