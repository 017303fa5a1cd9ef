#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A setlist of two entries, at 100 and 150 BPM, the first one current, while the click plays:
# Next over the session bus (a foot pedal, a media key) goes on at 150 BPM, every click 17640
# samples after the one before, and Previous back at 100 BPM, 26460 samples. The media controls
# see where Next and Previous lead and the entry's name in the title.
source "$E2E_DIR/session.sh"

start_session
start_bus
write_ini "$DATA_FOLDER/setlist.ini" "[1]" "name=Slow one" "tempo=100" "meter=1" "tuplet=1" \
    "sound=1" "[2]" "name=Fast one" "tempo=150" "meter=1" "tuplet=1" "sound=1" "[setlist]" \
    "current=1"
start_recording
start_app
wait_for_player

property() {
    gdbus call --session --dest org.mpris.MediaPlayer2.orvalin \
        --object-path /org/mpris/MediaPlayer2 --method org.freedesktop.DBus.Properties.Get \
        org.mpris.MediaPlayer2.Player "$1"
}
title() {
    property Metadata | grep -o "'xesam:title': <'[^']*'>" || true
}

[ "$(property CanGoNext)" = "(<true>,)" ] || fail "CanGoNext on the first entry: $(property CanGoNext)"
[ "$(property CanGoPrevious)" = "(<false>,)" ] ||
    fail "CanGoPrevious on the first entry: $(property CanGoPrevious)"
[ "$(title)" = "'xesam:title': <'Slow one, 100 BPM, 1/4'>" ] || fail "title: $(title)"

player PlayPause
[ "$(status)" = "(<'Playing'>,)" ] || fail "status after PlayPause: $(status)"
sleep 6
player Next
[ "$(property CanGoNext)" = "(<false>,)" ] || fail "CanGoNext on the last entry"
[ "$(property CanGoPrevious)" = "(<true>,)" ] || fail "CanGoPrevious on the last entry"
[ "$(title)" = "'xesam:title': <'Fast one, 150 BPM, 1/4'>" ] || fail "title after Next: $(title)"
[ "$(status)" = "(<'Playing'>,)" ] || fail "status after Next: $(status)"
sleep 6
player Previous
[ "$(title)" = "'xesam:title': <'Slow one, 100 BPM, 1/4'>" ] ||
    fail "title after Previous: $(title)"
sleep 6
player PlayPause
sleep 2
stop_recording
# Every recall is saved at once: the file names the entry Previous went back to.
grep -q $'^current=1\r$' "$DATA_FOLDER/setlist.ini" || fail "setlist.ini does not keep the current entry"

# The gaps between clicks: runs at 26460, 17640 and 26460 samples, each change with at most one
# gap of another length where the click restarted.
click_starts
[ "${#starts[@]}" -ge 12 ] || fail "only ${#starts[@]} clicks recorded"
expected=(26460 17640 26460)
phase=0
count=(0 0 0)
odd=0
for ((i = 1; i < ${#starts[@]}; i++)); do
    gap=$((starts[i] - starts[i - 1]))
    if same_length "$gap" "${expected[phase]}"; then
        count[phase]=$((count[phase] + 1))
        odd=0
    elif ((phase < 2)) && same_length "$gap" "${expected[phase + 1]}"; then
        phase=$((phase + 1))
        count[phase]=1
        odd=0
    else
        # The restart: one gap of another length, never two in a row.
        odd=$((odd + 1))
        [ "$odd" -le 1 ] || fail "click $i starts $gap samples after the one before"
        ((phase < 2)) || fail "click $i starts $gap samples after the one before, not $(on_grid 26460)"
    fi
done
[ "$phase" -eq 2 ] || fail "the grid did not go from 26460 to 17640 and back (ended in step $phase)"
for p in 0 1 2; do
    [ "${count[p]}" -ge 4 ] || fail "only ${count[p]} clicks at ${expected[p]} samples"
done
echo "PASS ($E2E_SOUND_SERVER): ${count[0]} gaps of 26460, then ${count[1]} of 17640, then ${count[2]} of 26460 samples"
