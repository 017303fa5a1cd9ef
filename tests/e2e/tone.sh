#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A press in the slider's top quarter plays the looped 440 Hz tone at the default volume; a
# press in its bottom quarter stops it.
source "$E2E_DIR/session.sh"

start_session
start_recording
start_app
# The slider is 26 x 54 at 320, 161: y 1..13 of it is Tone, y 41..53 Off.
click_at 333 168
sleep 4
click_at 333 208
sleep 1
stop_recording

read -r _ peak _ hz _ gaps _ after < <("$E2E_ANALYSE" tone "$RECORDING")
echo "peak $peak, frequency $hz Hz, gaps $gaps, $after samples of silence at the end"
# The tone's peak is 8230; the default gain is 16250/65535, so 2040.7 is expected.
[ "$peak" -ge 2039 ] && [ "$peak" -le 2042 ] || fail "the tone's peak is $peak, not 2041 +- 2"
awk -v hz="$hz" 'BEGIN { exit !(hz > 439.9 && hz < 440.1) }' || fail "the tone is $hz Hz, not 440"
[ "$gaps" -eq 0 ] || fail "the looped tone has $gaps gaps"
[ "$after" -gt 44100 ] || fail "the tone went on after the slider was set to Off"
echo "PASS: 440 Hz tone with the peak $peak, no gaps, silent after Off"
