#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The program's frame: close requests from outside are refused; Help opens the help window on
# its main page; the About button of the Trainer mode shows the card over the panel until
# Escape; the Off button and SIGTERM both end the program with exit code 0 after writing the
# same three files.
source "$E2E_DIR/session.sh"
CLOSE_REQUEST="$(dirname "$E2E_ANALYSE")/e2e_close_request"

# Prints the visible windows of the program other than the main panel, one id a line. (The
# about card has no title of its own, so X shows it under the program's name, like the panel.)
other_windows() {
    xdotool search --onlyvisible --pid "$E2E_APP" 2>/dev/null | grep -vx "$panel" || true
}

# Waits up to $2 seconds for a visible window named exactly $1; prints its id.
wait_for_window() {
    local id=""
    for _ in $(seq $(($2 * 10))); do
        id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1 || true)
        [ -n "$id" ] && break
        sleep 0.1
    done
    echo "$id"
}

still_running() {
    sleep 1
    kill -0 "$E2E_APP" 2>/dev/null || fail "$1 ended the program"
    [ -n "$(xdotool search --onlyvisible --name '^Orvalin$' 2>/dev/null)" ] ||
        fail "$1 hid the main panel"
}

# The files written at exit, removed first so that only the exit can have written them.
forget_files() {
    rm -f "$DATA_FOLDER/data.dat" "$DATA_FOLDER/tsettings.ini" "$DATA_FOLDER/msettings.ini"
}

start_session
start_app
panel=$(app_window)

key alt+F4
still_running "Alt+F4"
if [ -x "$CLOSE_REQUEST" ]; then
    "$CLOSE_REQUEST" "$panel" || fail "the close request could not be sent"
    still_running "a window manager's close request"
fi

# Help (21 x 21 at 192, 37) opens the main page, whose title the window shows as its own.
click_at 202 47
help=$(wait_for_window "Orvalin Help" 10)
[ -n "$help" ] || fail "no help window on the main page; visible: $(other_windows | xargs -r -n1 xdotool getwindowname)"

# Trainer mode (slider y 14..26), where the same button is About. The help window may cover
# the panel, and the clicks go to the window on top.
xdotool windowraise "$panel"
click_at 333 181
sleep 0.5
click_at 202 47
sleep 1
read -r panelX panelY _ < <(window_geometry "$panel")
card=""
for id in $(other_windows); do
    [ "$id" = "$help" ] && continue
    card=$id
done
[ -n "$card" ] || fail "About showed no window"
read -r x y w h < <(window_geometry "$card")
[ "$w x $h at $x, $y" = "360 x 237 at $panelX, $panelY" ] ||
    fail "the about card is $w x $h at $x, $y, not 360 x 237 over the panel at $panelX, $panelY"
xdotool windowfocus --sync "$card" 2>/dev/null || xdotool windowfocus "$card"
xdotool key Left
sleep 0.5
other_windows | grep -qx "$card" || fail "an arrow key closed the about card"
xdotool key Escape
sleep 0.5
! other_windows | grep -qx "$card" || fail "Escape did not close the about card"

# Off button (13 x 13 at 332, 17), after one tempo step out of the Trainer mode (slider y
# 41..53 is Off) so that the files differ from a first start's.
click_at 333 208
key Up
sleep 0.5
forget_files
press_off
for file in data.dat tsettings.ini msettings.ini; do
    [ -f "$DATA_FOLDER/$file" ] || fail "$file was not written at exit"
    cp "$DATA_FOLDER/$file" "$E2E_TMP/off.$file"
done
grep -q $'^vrcounter1.value=101\r$' "$DATA_FOLDER/msettings.ini" ||
    fail "msettings.ini does not hold the tempo 101"

# SIGTERM after the same tempo step from a first start writes the same files.
forget_files
start_app
key Up
sleep 0.5
forget_files
kill -TERM "$E2E_APP"
wait_for_exit 10
[ "$EXIT_CODE" = 0 ] || fail "SIGTERM ended the program with '$EXIT_CODE', not 0"
for file in data.dat tsettings.ini msettings.ini; do
    cmp "$E2E_TMP/off.$file" "$DATA_FOLDER/$file" ||
        fail "$file written at SIGTERM differs from the one the Off button wrote"
done
echo "PASS: close requests refused, help on its main page, about card over the panel, Off and SIGTERM save the same files"
