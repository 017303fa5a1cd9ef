#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The sink the click plays into is unloaded while a new default sink waits: the server moves
# the program's stream there, and the click goes on into the new sink on the exact grid, with
# no word from the program about its server. Then the new sink is suspended for two seconds:
# the click waits with it and goes on on the grid.
source "$E2E_DIR/session.sh"

start_session
pactl load-module module-null-sink sink_name=other rate=44100 channels=1 format=s16le >/dev/null
pactl set-default-sink other
# The recording is of the new sink, from before the move.
parec -d other.monitor --raw --format=s16le --rate=44100 --channels=1 --latency-msec=10 \
    "$RECORDING" &
E2E_RECORDER=$!
E2E_PIDS+=($E2E_RECORDER)
sleep 1
start_app
key space
sleep 3
out_module=$(pactl list short modules | awk '$2 == "module-null-sink" && $3 ~ /sink_name=out/ {print $1}')
[ -n "$out_module" ] || fail "the first sink's module was not found"
pactl unload-module "$out_module"
sleep 5
pactl suspend-sink other 1
sleep 2
pactl suspend-sink other 0
sleep 4
key space
sleep 2
stop_recording

mapfile -t starts < <("$E2E_ANALYSE" onsets "$RECORDING")
[ "${#starts[@]}" -ge 12 ] || fail "only ${#starts[@]} clicks recorded in the new sink"
# The first sound may be the rest of a click cut by the move; every click after it is whole.
# Across the suspension the recorder itself loses its own short buffer (10 ms, 441 samples,
# seen once as 442 where the server rounded it up), so one gap there may be short by that
# much; every other gap is exact.
off_grid=0
for ((i = 2; i < ${#starts[@]}; i++)); do
    gap=$((starts[i] - starts[i - 1]))
    [ "$gap" -eq 26460 ] && continue
    off_grid=$((off_grid + 1))
    [ "$gap" -ge $((26460 - 448)) ] && [ "$gap" -le 26460 ] && [ "$off_grid" -le 1 ] ||
        fail "click $i starts $gap samples after the one before, not 26460"
done
grep "^orvalin: the sound server" "$E2E_TMP/app.log" && fail "the move was taken for a lost server"
echo "PASS: ${#starts[@]} clicks in the new sink, $off_grid gap(s) off the 26460 grid across the suspension"
press_off
