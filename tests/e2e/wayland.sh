#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A Wayland desktop without a screen: weston's headless compositor with XWayland. Left to
# itself in that session the program runs through XWayland, its panel an X window; with
# QT_QPA_PLATFORM=wayland, or when the X server named by DISPLAY cannot be reached, it runs
# natively and the compositor maps its panel. Every time it keeps running and ends as its Off
# button ends it, on SIGTERM, with its three files written. Keys and clicks cannot be sent:
# the headless compositor has no pointer or keyboard, XWayland crashes on a pointer motion
# without one, and a native window takes input only from the compositor. So through XWayland
# the click is played and stopped the way the desktop's media controls do it, on a private
# session bus: the default click, sample-exact, then Stop sets the panel to Off and silence
# follows. The Off button itself is pressed in the tests under Xvfb.
source "$E2E_DIR/session.sh"

start_weston() {
    # XWayland's socket folder, missing on a machine that never ran an X server.
    mkdir -p /tmp/.X11-unix 2>/dev/null && chmod 1777 /tmp/.X11-unix 2>/dev/null || true
    local socket="orvalin-e2e-$$"
    weston --backend=headless-backend.so --xwayland --socket="$socket" --idle-time=0 \
        --width=1280 --height=1024 --log="$E2E_TMP/weston.log" >"$E2E_TMP/weston.out" 2>&1 &
    E2E_PIDS+=($!)
    local display=""
    for _ in $(seq 100); do
        display=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' \
            "$E2E_TMP/weston.log" 2>/dev/null || true)
        [ -n "$display" ] && break
        sleep 0.1
    done
    [ -n "$display" ] || fail "weston did not start with XWayland: $(tail -n 3 "$E2E_TMP/weston.log")"
    export WAYLAND_DISPLAY="$socket" DISPLAY="$display"
    # XWayland starts at its first client.
    for _ in $(seq 100); do
        xdpyinfo >/dev/null 2>&1 && break
        sleep 0.1
    done
    xdpyinfo >/dev/null 2>&1 || fail "XWayland does not answer on $DISPLAY"
}

# Ends the program by SIGTERM, which runs the Off button's handler, and checks the files.
end_and_check_files() {
    sleep 1
    kill -0 "$E2E_APP" 2>/dev/null || fail "$1: the program ended by itself"
    rm -f "$DATA_FOLDER/data.dat" "$DATA_FOLDER/tsettings.ini" "$DATA_FOLDER/msettings.ini"
    kill -TERM "$E2E_APP"
    wait_for_exit 10
    [ "$EXIT_CODE" = 0 ] || fail "$1: SIGTERM ended the program with '$EXIT_CODE', not 0"
    for file in data.dat tsettings.ini msettings.ini; do
        [ -f "$DATA_FOLDER/$file" ] || fail "$1: $file was not written at exit"
    done
}

start_weston
start_sound_server
start_bus
# As a Wayland desktop session sets it; it leads Qt to its Wayland platform by default.
export XDG_SESSION_TYPE=wayland
unset QT_QPA_PLATFORM

# Through XWayland, the program's own choice: the panel is an X window of its picture's size.
start_recording
start_app
read -r _ _ width height < <(window_geometry "$(app_window)")
[ "$width x $height" = "360 x 237" ] || fail "XWayland: the panel is $width x $height"
wait_for_player
player PlayPause
[ "$(status)" = "(<'Playing'>,)" ] || fail "XWayland: status after PlayPause: $(status)"
sleep 6
player Stop
[ "$(status)" = "(<'Stopped'>,)" ] || fail "XWayland: status after Stop: $(status)"
sleep 2
stop_recording
check_default_click_then_silence "Stop through the media controls"
end_and_check_files "XWayland"

# Starts the program natively with the environment given as arguments; the protocol log shows
# the panel's window and its first 360 x 237 picture.
start_native_app() {
    new_data_home
    env "$@" WAYLAND_DEBUG=client "$ORVALIN_BIN" >"$E2E_TMP/native.log" 2>&1 &
    E2E_APP=$!
    E2E_PIDS+=($E2E_APP)
    for _ in $(seq 150); do
        grep -q 'set_title("Orvalin")' "$E2E_TMP/native.log" &&
            grep -q 'create_buffer(new id wl_buffer@[0-9]*, [0-9]*, 360, 237,' \
                "$E2E_TMP/native.log" && return
        sleep 0.1
    done
    fail "the panel did not appear on the native Wayland platform ($*)"
}

start_native_app QT_QPA_PLATFORM=wayland
end_and_check_files "native Wayland"

# An X server that cannot be reached leaves the program on Wayland instead of stopping it.
unreachable=90
while [ -e "/tmp/.X11-unix/X$unreachable" ]; do unreachable=$((unreachable + 1)); done
start_native_app DISPLAY=":$unreachable"
end_and_check_files "an unreachable X server"
echo "PASS: through XWayland and natively the panel appeared and the program ended with its files saved"
