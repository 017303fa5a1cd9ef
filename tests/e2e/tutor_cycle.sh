#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The tutor in the Cycle order every minute, switched on at the panel's tutor switch: a minute
# later it speaks the first active message, a minute after that the second, and the message
# tree written at exit has the second one selected. Takes over two minutes.
source "$E2E_DIR/session.sh"

start_session
# Item 1 of the order list is Cycle; the interval is 1 minute.
write_ini "$DATA_FOLDER/tsettings.ini" "[tutorform]" "suicombobox3.itemindex=1" \
    "suispinedit2.value=1"
recordingStarted=$(date +%s.%N)
start_recording
start_app
# The switch is 28 x 20 at 288, 145; its middle third ("on") is x 10..18.
click_at 302 155
switchedOn=$(date +%s.%N)
sleep 128
press_off
stop_recording

# A message starts after at least five seconds of silence; words inside one are closer.
mapfile -t starts < <("$E2E_ANALYSE" onsets "$RECORDING" 220500)
[ "${#starts[@]}" -eq 2 ] || fail "${#starts[@]} spoken messages recorded, not 2"
awk -v a="${starts[0]}" -v b="${starts[1]}" -v rec="$recordingStarted" -v on="$switchedOn" '
    BEGIN {
        first = a / 44100 - (on - rec); apart = (b - a) / 44100
        printf "first message %.1f s after the switch, the second %.1f s later\n", first, apart
        exit !(first > 55 && first < 66 && apart > 57 && apart < 63)
    }' || fail "the messages are not spoken a minute after the switch and a minute apart"

"$E2E_ANALYSE" tree "$DATA_FOLDER/data.dat" >"$E2E_TMP/tree.txt" || fail "data.dat does not read"
cat "$E2E_TMP/tree.txt"
grep -q $'^2\t.*\tselected$' "$E2E_TMP/tree.txt" ||
    fail "the second active message is not the selected one in data.dat"
grep -qx "selected nodes: 1" "$E2E_TMP/tree.txt" || fail "data.dat has not exactly one selected node"
echo "PASS: two messages a minute apart; data.dat selects the second active message"
