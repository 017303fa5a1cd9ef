#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# practice.ini switches the bar trainer on: +10 BPM every bar up to 160. Space at tempo 100,
# one beat a bar: 26460 samples for the first beat, then each beat the length of the next
# tempo as the program rounds it (24054 at 110), exact at every bar line, then 160 held.
source "$E2E_DIR/session.sh"

start_session
write_ini "$DATA_FOLDER/practice.ini" "[practice]" "steps.enabled=1" "steps.add=10" \
    "steps.bars=1" "steps.target=160"
start_recording
start_app
key space
sleep 6
key space
stop_recording
# The sink's monitor records only while something plays, so the first click comes a few
# hundred samples into the recording; a second of silence before it lets the onset search see
# it as the start of a click.
{
    head -c $((2 * E2E_RATE)) /dev/zero
    cat "$RECORDING"
} >"$E2E_TMP/padded.raw"
RECORDING="$E2E_TMP/padded.raw"

# The samples of one beat at tempo $1: 120 / tempo * 44100 bytes rounded to nearest (ties to
# even), made even, halved.
beat_samples() {
    local quotient=$((5292000 / $1)) twice_remainder=$((2 * (5292000 % $1)))
    if ((twice_remainder > $1 || (twice_remainder == $1 && quotient % 2 != 0))); then
        quotient=$((quotient + 1))
    fi
    echo $(((quotient - quotient % 2) / 2))
}

click_starts
[ "${#starts[@]}" -ge 10 ] || fail "only ${#starts[@]} clicks recorded"
# The stop may leave a trace of its own after the last click (PipeWire): the last onset is not
# checked.
tempo=100
for ((i = 1; i < ${#starts[@]} - 1; i++)); do
    gap=$((starts[i] - starts[i - 1]))
    length=$(beat_samples "$tempo")
    same_length "$gap" "$length" ||
        fail "bar $i starts $gap samples after the one before, not $(on_grid "$length") ($tempo BPM)"
    tempo=$((tempo + 10 > 160 ? 160 : tempo + 10))
done
[ "$tempo" -eq 160 ] || fail "the target was not reached: $tempo BPM after ${#starts[@]} clicks"
echo "PASS ($E2E_SOUND_SERVER): ${#starts[@]} bars, 100 to 160 BPM by 10 a bar, lengths" \
    "$(on_grid 26460), $(on_grid 24054), ... exact at every bar line"
