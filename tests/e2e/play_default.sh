#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Space plays the default pattern (tempo 100, one beat per measure, sound set 1) gap-free at
# the default volume; a second Space stops it.
source "$E2E_DIR/session.sh"

start_session
start_recording
start_app
key space
sleep 6
key space
sleep 2
stop_recording

check_default_click_then_silence "the second Space"
