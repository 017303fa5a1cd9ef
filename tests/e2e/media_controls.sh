#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The desktop's player controls, as media keys and playerctl reach them: PlayPause over the
# session bus plays the default pattern gap-free at the default volume, exactly as Space does;
# a second PlayPause stops it.
source "$E2E_DIR/session.sh"

start_session
start_bus
start_recording
start_app
wait_for_player

player PlayPause
[ "$(status)" = "(<'Playing'>,)" ] || fail "status after PlayPause: $(status)"
sleep 6
player PlayPause
[ "$(status)" = "(<'Stopped'>,)" ] || fail "status after the second PlayPause: $(status)"
sleep 2
stop_recording

check_default_click_then_silence "the second PlayPause"
