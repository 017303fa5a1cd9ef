#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# With a count-in of one bar and two clicks a beat, a tempo change while playing (Up, to 121)
# goes on at once with bar 1 and its half-way clicks: only the start from silence counts in.
source "$E2E_DIR/session.sh"

start_session
write_ini "$DATA_FOLDER/msettings.ini" "[Form1]" "vrcounter1.value=120"
write_ini "$DATA_FOLDER/practice.ini" "[practice]" "countin.bars=1"
start_recording
start_app
key F4 2 space
sleep 4
key Up
sleep 3
key space
stop_recording

# At 120 the count-in's whole beats are 22050 samples apart and the half beats after it 11025;
# at 121 the half beat is 10934. A count-in would show as whole beats (21868) after the change:
# there must be none. The restart itself cuts a beat short: that gap is not checked.
click_starts
[ "${#starts[@]}" -ge 20 ] || fail "only ${#starts[@]} clicks recorded"
changed=-1
# The stop may leave a trace of its own after the last click (PipeWire): the last onset is not
# checked.
for ((i = 1; i < ${#starts[@]} - 1; i++)); do
    gap=$((starts[i] - starts[i - 1]))
    if ((changed < 0)); then
        if same_length "$gap" 11025 3 || same_length "$gap" 22050 3; then
            continue
        fi
        changed=$i # the gap from the last click at 120 to the first at 121
        continue
    fi
    same_length "$gap" 10934 3 ||
        fail "click $i starts $gap samples after the one before, not $(on_grid 10934)"
done
((changed >= 0)) || fail "no tempo change recorded"
after=$((${#starts[@]} - 1 - changed))
((after >= 8)) || fail "only $after clicks recorded after the change"
echo "PASS ($E2E_SOUND_SERVER): $after half beats of $(on_grid 10934) samples/$E2E_SCALE right after the change, no count-in"
