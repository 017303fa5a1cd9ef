#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A session timer of 7 minutes, each minute shortened to 30000 samples for the test: 210000
# samples of playing time, which run out in the third bar of 4/4 at 120 (88200 samples a bar).
# F4 and Space: exactly three bars of 22050-sample beats, then the click stops by itself at the
# end of the third bar and the voice says "Time". The stop adds the three bars' 6 s to today's
# line of practice-time.txt, every other line kept as it was, a damaged one among them.
source "$E2E_DIR/session.sh"

start_session
write_ini "$DATA_FOLDER/msettings.ini" "[Form1]" "vrcounter1.value=120"
write_ini "$DATA_FOLDER/practice.ini" "[practice]" "timer.minutes=7"
today=$(date +%F)
printf '# my practice\n2026-01-01 100\n%s 9x\n%s 60\n' "$today" "$today" \
    >"$DATA_FOLDER/practice-time.txt"
export ORVALIN_TEST_TIMER_MINUTE=30000
start_recording
start_app
key F4 space
sleep 10
stop_recording
# The sink's monitor records only while something plays, so the first click comes a few
# hundred samples into the recording; a second of silence before it lets the onset search see
# it as the start of a click.
{
    head -c $((2 * E2E_RATE)) /dev/zero
    cat "$RECORDING"
} >"$E2E_TMP/padded.raw"
RECORDING="$E2E_TMP/padded.raw"

click_starts
[ "${#starts[@]}" -ge 12 ] || fail "only ${#starts[@]} clicks recorded"
for ((i = 1; i < 12; i++)); do
    gap=$((starts[i] - starts[i - 1]))
    same_length "$gap" 22050 3 ||
        fail "click $i starts $gap samples after the one before, not $(on_grid 22050)"
done
if $E2E_EXACT; then
    "$E2E_ANALYSE" marks "$RECORDING" 120 4 1 1 16250 ANNNANNNANNN 1 ||
        fail "the recording is not three bars of 4/4 at 120"
fi
# After the twelfth beat nothing but the voice: the first sound after it begins later than a
# thirteenth beat would, and there is one (the word).
[ "${#starts[@]}" -ge 13 ] || fail "nothing was said after the last bar"
after=$((starts[12] - starts[11]))
[ "$after" -gt $(($(on_grid 22050) + 3 * E2E_SCALE)) ] ||
    fail "a sound $after samples after the twelfth beat: the click did not stop after three bars"

expected=$(printf '# my practice\n2026-01-01 100\n%s 9x\n%s 66' "$today" "$today")
[ "$(cat "$DATA_FOLDER/practice-time.txt")" = "$expected" ] ||
    fail "practice-time.txt is not 60 + 6 s today: $(cat "$DATA_FOLDER/practice-time.txt" 2>&1)"
press_off
echo "PASS ($E2E_SOUND_SERVER): 12 beats $(on_grid 22050) samples/$E2E_SCALE apart, then the" \
    "voice $after samples after the last; $today 66 in practice-time.txt"
