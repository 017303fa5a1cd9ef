#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# What playing costs: starts the program under Xvfb with a private PulseAudio null sink (the
# end-to-end tests' session), presses Space, plays tempo 100 and prints, per run, CPU seconds
# per minute of steady playing (the whole process, each thread, and the sound server), how often
# the program's threads wake up (context switches per second, all threads), the
# time from the key press to the first click in the recording of the sink's monitor (and to
# where the second click shows the first one began: the monitor may lose the first
# milliseconds of a stream's start, never a later click), the time from a restart (F2, two beats per measure, while playing) to its first click, the time from
# launch to the first window and the peak resident memory.
#
# With --peer, gtick (Debian package gtick; install it by hand, it is not a dependency) is
# measured the same way in the same session, started by Ctrl+S at tempo 100, runs alternating,
# and the medians are printed side by side with their ratios. The machine may be busy with
# other work: compare only figures from one run of this script.
#
# --baseline PATH measures another build of the program (an older one, say) in the same runs.
#
# --listen adds runs with listening on (timing.ini: listen=1), named "listening": what listening
# costs is its difference from the plain runs. Their input is the sink's own monitor, which the
# recorder above also records with a latency of 5 ms: the server then hands every client of
# that monitor a block every few ms, listening included, whatever it asks for. So --listen also
# runs "listen-own", whose input is the monitor of a second, silent null sink that only the
# program records, as a microphone of its own would be.
#
# --server pipewire plays through a private PipeWire (with WirePlumber and its PulseAudio
# service) instead of PulseAudio; the sound server's CPU is then that of all three.
#
# Run by hand, never as a test:
#   bench/measure_playback.sh [--bin PATH] [--baseline PATH] [--peer] [--listen] [--runs N]
#                             [--seconds S] [--server pulseaudio|pipewire]
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
bin="$here/../build/orvalin"
baseline=""
peer=false
listen=false
runs=3
seconds=20
server=pulseaudio
while [ $# -gt 0 ]; do
    case $1 in
    --bin) bin=$2; shift 2 ;;
    --baseline) baseline=$(realpath "$2"); shift 2 ;;
    --peer) peer=true; shift ;;
    --listen) listen=true; shift ;;
    --runs) runs=$2; shift 2 ;;
    --seconds) seconds=$2; shift 2 ;;
    --server) server=$2; shift 2 ;;
    *) echo "usage: $0 [--bin PATH] [--baseline PATH] [--peer] [--listen] [--runs N] [--seconds S]" \
            "[--server pulseaudio|pipewire]" >&2
       exit 2 ;;
    esac
done
bin=$(realpath "$bin")
[ -x "$bin" ] || { echo "no program at $bin" >&2; exit 1; }
if $peer && ! command -v gtick >/dev/null; then
    echo "--peer needs gtick (apt-get install gtick)" >&2
    exit 1
fi

ORVALIN_BIN=$bin
E2E_SOUND_SERVER=$server
source "$here/../tests/e2e/session.sh"
start_session
if [ "$server" = pipewire ]; then
    server_pid=$(pgrep -d, -x -P $$ 'pipewire|wireplumber|pipewire-pulse')
else
    server_pid=$(cat "$XDG_RUNTIME_DIR/pulse/pid")
fi

if $listen; then
    pactl load-module module-null-sink sink_name=own rate=44100 channels=1 format=s16le \
        >/dev/null
    pactl set-default-sink out # the click still plays into the sink the recorder hears
fi

# gtick reads its settings from ~/.gtickrc: start it at tempo 100 like the program.
printf '%s\n' 'SampleFilename = <default>' 'Speed = 100' 'Volume = 100' 'Meter = 1' \
    'Accents = 1' >"$HOME/.gtickrc"

results="$E2E_TMP/results"
: >"$results"
measure() {
    local name=$1 key=$2 restart=$3
    shift 3
    python3 "$here/playback_probe.py" --name "$name" --key "$key" --restart-key "$restart" \
        --play "$seconds" --server-pid "$server_pid" -- "$@" | tee -a "$results"
    # A fresh data folder each time, so every run starts as a new user's first one.
    new_data_home
    rm -rf "$HOME/.config/orvalin" 2>/dev/null || true
}

for ((run = 1; run <= runs; run++)); do
    # F2 (two beats per measure) restarts the program's playing; gtick has no such key.
    measure orvalin space F2 "$bin"
    if $listen; then
        mkdir -p "$DATA_FOLDER"
        printf 'listen=1\ninput=out.monitor\n' >"$DATA_FOLDER/timing.ini"
        measure listening space F2 "$bin"
        mkdir -p "$DATA_FOLDER"
        printf 'listen=1\ninput=own.monitor\n' >"$DATA_FOLDER/timing.ini"
        measure listen-own space F2 "$bin"
    fi
    if [ -n "$baseline" ]; then
        measure baseline space F2 "$baseline"
    fi
    if $peer; then
        measure gtick ctrl+s "" gtick
    fi
done

python3 - "$results" <<'EOF'
import re, statistics, sys
figures = {}
for line in open(sys.argv[1]):
    if line.startswith(" "):
        continue
    name, *pairs = line.split()
    for key, value in (pair.split("=") for pair in pairs):
        if value != "none":
            figures.setdefault(name, {}).setdefault(key, []).append(float(value))
keys = ["cpu_s_per_min", "server_cpu_s_per_min", "wakeups_per_s", "first_click_ms", "first_beat_ms", "restart_ms",
        "window_ms", "peak_rss_mb"]
print("\nmedians over the runs")
names = list(figures)
others = [n for n in names if n != "gtick"] if "gtick" in figures else []
print("%-22s" % "" + "".join("%12s" % n for n in names) +
      "".join("%14s" % (n + "/gtick") for n in others))
for key in keys:
    median = {n: statistics.median(figures[n][key]) if key in figures[n] else float("nan")
              for n in names}
    row = "%-22s" % key + "".join("%12.3f" % median[n] for n in names)
    for n in others:
        row += "%14.2f" % (median[n] / median["gtick"]) if median["gtick"] else "%14s" % "-"
    print(row)
EOF
