#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The program as a screen reader drives it, through the desktop's accessibility stack: the
# accessibility bus (at-spi2-core) of a private session bus switched on as Orca switches it on,
# and python3-pyatspi as the client. The panel's controls are named with their roles; the tempo
# reads 100 and is set to 120 through the value interface; the Start position's action starts
# the click, which plays exactly 22050 samples a beat; the Menu key opens the panel's menu and
# Enter its first entry, the practice window, and the timing and setlist windows after it; with
# the tutor window too, every control of every shown window has a name.
source "$E2E_DIR/session.sh"

reader() {
    # Debian's own Python, which python3-pyatspi installs into.
    timeout 60 /usr/bin/python3 "$E2E_DIR/screen_reader.py" "$@" || fail "the screen reader: $*"
}

start_session
start_bus
# As a screen reader does: the session bus's accessibility bus service is told it is wanted
# (no Qt variable); the bus and its registry start on demand.
gdbus call --session --dest org.a11y.Bus --object-path /org/a11y/bus \
    --method org.freedesktop.DBus.Properties.Set org.a11y.Status IsEnabled '<true>' >/dev/null ||
    fail "the accessibility bus could not be switched on"
start_recording
start_app

reader panel
[ "$(reader tempo)" = 100 ] || fail "the tempo does not read 100"
reader set-tempo 120
[ "$(reader tempo)" = 120 ] || fail "the tempo set through the value interface is not 120"
reader press Start
sleep 5
reader press Stop
sleep 1
stop_recording

click_starts
[ "${#starts[@]}" -ge 6 ] || fail "only ${#starts[@]} clicks recorded"
if $E2E_EXACT; then
    "$E2E_ANALYSE" beats "$RECORDING" 120 1 1 1 16250 $((${#starts[@]} - 1)) ||
        fail "the beats differ from the beat buffers"
fi
for ((i = 1; i < ${#starts[@]}; i++)); do
    gap=$((starts[i] - starts[i - 1]))
    same_length "$gap" 22050 || fail "click $i starts $gap samples after the one before, not 22050"
done
echo "PASS: ${#starts[@]} clicks at 120 BPM set through the screen reader, 22050 samples apart"

# The keyboard's way to the other windows.
key Menu
sleep 0.5
key Return
reader window "Orvalin Practice"
for entry in "Down Return:Orvalin Timing" "Down Down Return:Orvalin Setlist"; do
    key Menu
    sleep 0.5
    # shellcheck disable=SC2086 # the keys, one word each
    key ${entry%%:*}
    reader window "${entry#*:}"
done
reader press "Tutor settings"
reader window Tutor
reader names
# Off through its action too: the program ends and saves.
reader press Off
wait_for_exit 10
[ "$EXIT_CODE" = 0 ] || fail "Off ended the program with '$EXIT_CODE', not 0"
[ -f "$DATA_FOLDER/msettings.ini" ] || fail "msettings.ini was not saved"
grep -q '^vrcounter1.value=120' "$DATA_FOLDER/msettings.ini" || fail "the tempo 120 was not saved"
