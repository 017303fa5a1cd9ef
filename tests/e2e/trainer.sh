#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Trainer from T1 100 to T2 130 (T3 130) in Time 1: the first leg, half a minute over a
# span of 30, steps the tempo up by one every 1000 ms, and every buffer is cut for the tempo
# of its moment, so the beats have the lengths of the tempos 100, 101, 102, ... in order.
source "$E2E_DIR/session.sh"

# Samples of one beat at tempo $1: 120 / tempo x 44100 bytes, the nearest whole number with an
# exact half going to the even one, made even, halved.
beat_samples() {
    local t=$1 q r
    q=$((5292000 / t))
    r=$((5292000 % t))
    if ((2 * r > t || (2 * r == t && q % 2 == 1))); then
        q=$((q + 1))
    fi
    echo $(((q - q % 2) / 2))
}

start_session
write_ini "$DATA_FOLDER/msettings.ini" "[Form1]" "vrcounter2.value=100" "vrcounter3.value=130" \
    "vrcounter4.value=130" "vrcounter5.value=1"
start_recording
start_app
# The slider is 26 x 54 at 320, 161: y 14..26 of it is Trainer, y 41..53 Off. The Sound
# button (21 x 21 at 192, 108) is the trainer's Start there.
click_at 333 181
sleep 0.5
click_at 202 118
sleep 9
click_at 333 208
stop_recording

click_starts
[ "${#starts[@]}" -ge 12 ] || fail "only ${#starts[@]} clicks recorded"

# The tempo whose beat is $1 samples of the recording long, or nothing. Neighbouring tempos'
# beats differ by over 150 samples, far more than a resampler's rounding.
tempo_of() {
    local t
    for t in $(seq 100 130); do
        if same_length "$1" "$(beat_samples "$t")"; then
            echo "$t"
            return
        fi
    done
}

tempos=()
for ((i = 1; i < ${#starts[@]}; i++)); do
    gap=$((starts[i] - starts[i - 1]))
    t=$(tempo_of "$gap")
    [ -n "$t" ] || fail "beat $i is $gap samples long, the length of no tempo from 100 to 130"
    tempos+=("$t")
done
echo "tempos of the beats: ${tempos[*]}"
[ "${tempos[0]}" -eq 100 ] || fail "the first whole beat has the tempo ${tempos[0]}, not 100"
for ((i = 1; i < ${#tempos[@]}; i++)); do
    step=$((tempos[i] - tempos[i - 1]))
    [ "$step" -eq 0 ] || [ "$step" -eq 1 ] ||
        fail "beat $((i + 1)) jumps from tempo ${tempos[i - 1]} to ${tempos[i]}"
done
# Nine seconds of a ramp of one step a second, less the beats queued ahead.
[ "${tempos[-1]}" -ge 105 ] || fail "the ramp only reached ${tempos[-1]}"
echo "PASS: ${#tempos[@]} beats with the tempos 100 to ${tempos[-1]} in order"
