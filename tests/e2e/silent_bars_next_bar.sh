#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Silent bars switched off at tempo 40 (a beat of 1.5 s, one played and one silent bar), at
# one beat a bar (E2E_METER, 1 unless set), where one beat buffer is a whole bar: the change is
# heard from the first bar that begins once the output's buffering (300 ms) has played, so the
# click is back for good within a bar and 300 ms of the switch. Switched off twice, timed from
# the recording itself: early in a played bar's last beat, when the next (silent) bar has not
# begun and is planned again to sound, and late in it, when it has begun and stays silent.
# Every click stays on the grid.
source "$E2E_DIR/session.sh"

meter=${E2E_METER:-1}
beat=66150 # samples at 40 BPM
bar=$((meter * beat))
silence=$(((meter + 1) * beat)) # from a played bar's last click over a silent bar
start_session
write_ini "$DATA_FOLDER/msettings.ini" "[Form1]" "vrcounter1.value=40"
write_ini "$DATA_FOLDER/practice.ini" "[practice]" "gap.enabled=1" "gap.play=1" "gap.mute=1" \
    "random.percent=0"
start_recording
start_app
sleep 1
# The practice window, from the panel's menu; its focus is on the silent bars' switch.
click_at 250 25 3
sleep 0.5
xdotool key Down Return
practice=""
for _ in $(seq 50); do
    practice=$(xdotool search --onlyvisible --name '^Orvalin Practice$' 2>/dev/null | head -n 1 || true)
    [ -n "$practice" ] && break
    sleep 0.1
done
[ -n "$practice" ] || fail "the practice window did not open"
[ "$meter" -eq 1 ] || key "F$meter"
key space
xdotool windowfocus --sync "$practice" 2>/dev/null || true

# Samples recorded so far: the recorder keeps 10 ms, so this is the sound of about now.
recorded() { echo $(($(stat -c %s "$RECORDING") / 2)); }

# The last click recorded after a silent bar: played bars start an even number of bars after it.
last_return() {
    "$E2E_ANALYSE" onsets "$RECORDING" |
        awk -v silence="$silence" 'NR > 1 && $1 - prev == silence { back = $1 } { prev = $1 } END { print back }'
}

# Toggles the switch `$1` seconds into the last beat of the next played bar heard and prints
# where in the recording that was; the played bars are told by a silent bar recorded after
# sample `$2`.
toggle_into_played_bar() {
    local now back="" wait
    for _ in $(seq 100); do
        back=$(last_return)
        [ -n "$back" ] && [ "$back" -gt "$2" ] && break
        sleep 0.1
    done
    [ -n "$back" ] && [ "$back" -gt "$2" ] || fail "no silent bar recorded after sample $2"
    now=$(recorded)
    wait=$(awk -v now="$now" -v back="$back" -v bar="$bar" -v beat="$beat" -v into="$1" \
        'BEGIN { w = (back + bar - beat - now) / 44100 + into
                 while (w < 0.2) w += 2 * bar / 44100
                 print w }')
    sleep "$wait"
    recorded
    xdotool key space
}

first=$(toggle_into_played_bar 0.4 0)
# Long enough for a silent bar that had begun, and the bar after it, to be heard.
sleep $((3 * meter + 1))
xdotool key space # on again: a played bar, then silent and played bars again
on_again=$(recorded)
second=$(toggle_into_played_bar 1.3 "$on_again")
sleep $((2 * meter + 4))
stop_recording

mapfile -t starts < <("$E2E_ANALYSE" onsets "$RECORDING")
[ "${#starts[@]}" -ge 10 ] || fail "only ${#starts[@]} clicks recorded"
for ((i = 1; i < ${#starts[@]}; i++)); do
    gap=$((starts[i] - starts[i - 1]))
    [ $((gap % beat)) -eq 0 ] || fail "click $i starts $gap samples after the one before, off the grid"
    [ "$gap" -le "$silence" ] || fail "click $i starts $gap samples after the one before"
done

# How long after switch $1 the click was back for good: the last click after a silent bar
# before `$2` (switched on again, or the end), or the switch itself when none came after it.
back_after() {
    local back=$1
    for ((i = 1; i < ${#starts[@]}; i++)); do
        if [ $((starts[i] - starts[i - 1])) -eq "$silence" ] && [ "${starts[i]}" -gt "$1" ] &&
            [ "${starts[i]}" -lt "$2" ]; then
            back=${starts[i]}
        fi
    done
    echo $(((back - $1) * 1000 / 44100))
}
early=$(back_after "$first" "$on_again")
late=$(back_after "$second" "${starts[-1]}")
echo "meter $meter: the click was back for good $early ms and $late ms after silent bars were switched off"
# A bar and the output's 300 ms, and 50 ms for the key: the switch is placed in the recording
# (to within the recorder's 10 ms) just before the key is sent, which only makes `late` larger.
limit=$((meter * 1500 + 350))
[ "$early" -le "$limit" ] || fail "the click came back for good $early ms after the first switch"
[ "$late" -le "$limit" ] || fail "the click came back for good $late ms after the second switch"
# Early in a played bar's last beat, the next bar had not begun and was planned again: no
# silent bar came.
[ "$early" -le 0 ] || fail "a silent bar that had not begun to play came after the first switch"
echo "PASS: the click was back within a bar and the output's buffering of each switch, on the grid"
