#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Shared set-up for the end-to-end tests: a private X server (Xvfb), a private sound server
# whose only sink is a 44.1 kHz mono null sink, a recorder on that sink's monitor, and the real
# program started in a fresh home and data folder. Sourced by each test script; everything
# started here is stopped by the EXIT trap, whatever way the test ends.
#
# The sound server is PulseAudio, or with E2E_SOUND_SERVER=pipewire a PipeWire with WirePlumber
# and its PulseAudio service, as Debian's and Ubuntu's desktops run it. PipeWire's graph runs at
# 48 kHz and resamples the program's 44.1 kHz: the monitor is then recorded at 48 kHz
# (E2E_RATE), click starts are placed to a tenth of a sample (E2E_SCALE), lengths compare on
# that grid (same_length) and samples not byte for byte (E2E_EXACT is false).
#
# Needs: ORVALIN_BIN (the program). Provides: start_session, start_sound_server, start_bus,
# start_recording, stop_recording, playing_client, start_app, app_window, key, click_at,
# wait_for_exit, press_off, write_ini, window_geometry, new_data_home, fail, wait_for_player,
# player, status, click_starts, on_grid, same_length, check_default_click_then_silence.

set -euo pipefail

E2E_TMP=$(mktemp -d /tmp/orvalin-e2e.XXXXXX)
E2E_PIDS=()
export HOME="$E2E_TMP/home"
export XDG_DATA_HOME="$E2E_TMP/data"
export XDG_CONFIG_HOME="$E2E_TMP/config"
export XDG_RUNTIME_DIR="$E2E_TMP/runtime"
mkdir -p "$HOME" "$XDG_DATA_HOME" "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
# The program would offer itself to the desktop's media controls on the user's own session bus:
# no bus at all unless a test starts a private one (start_bus).
unset DBUS_SESSION_BUS_ADDRESS
# Nor the user's own sound server: the private one is found in the private runtime folder.
unset PULSE_SERVER PIPEWIRE_REMOTE PIPEWIRE_RUNTIME_DIR
E2E_SOUND_SERVER=${E2E_SOUND_SERVER:-pulseaudio}
E2E_LISTENING=${E2E_LISTENING:-false}
case "$E2E_SOUND_SERVER" in
    pulseaudio) E2E_RATE=44100 E2E_EXACT=true E2E_SCALE=1 ;;
    pipewire) E2E_RATE=48000 E2E_EXACT=false E2E_SCALE=10 ;;
    *)
        echo "FAIL: unknown E2E_SOUND_SERVER '$E2E_SOUND_SERVER'" >&2
        exit 1
        ;;
esac
DATA_FOLDER="$XDG_DATA_HOME/Orvalin"
RECORDING="$E2E_TMP/recording.raw"

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# True while process $1 runs (a zombie waiting to be collected has ended).
process_running() {
    local state
    state=$(ps -o stat= -p "$1" 2>/dev/null || true)
    [ -n "$state" ] && [ "${state:0:1}" != Z ]
}

# Waits up to five seconds for process $1 to end, then kills it outright.
wait_until_gone() {
    for _ in $(seq 50); do
        process_running "$1" || return 0
        sleep 0.1
    done
    kill -KILL "$1" 2>/dev/null || true
}

# Stops everything the session started and waits until each has ended, so that nothing of
# this test (a server, a recorder, the program saving its files) outlives it or meets the next.
# It stops them in the reverse order of starting, so the program ends (and saves) while its X and
# sound servers still run.
cleanup() {
    local status=$?
    local i pid
    for ((i = ${#E2E_PIDS[@]} - 1; i >= 0; i--)); do
        pid=${E2E_PIDS[i]}
        kill "$pid" 2>/dev/null || true
        wait_until_gone "$pid"
        wait "$pid" 2>/dev/null || true
    done
    if [ -f "$XDG_RUNTIME_DIR/pulse/pid" ]; then
        pid=$(cat "$XDG_RUNTIME_DIR/pulse/pid")
        kill "$pid" 2>/dev/null || true
        wait_until_gone "$pid"
    fi
    if [ $status -eq 0 ] && [ "$E2E_LISTENING" = true ] && [ ! -f "$E2E_TMP/listened" ]; then
        echo "FAIL: the program never recorded its sink while it played" >&2
        status=1
    fi
    if [ $status -eq 0 ]; then
        rm -rf "$E2E_TMP"
    else
        echo "Kept the test's files in $E2E_TMP" >&2
    fi
    exit $status
}
trap cleanup EXIT

start_session() {
    # Xvfb picks a free display number itself and writes it once it accepts connections, so
    # sessions started side by side never share a display. -noreset: by default the server
    # resets when its last client leaves, and a program started in that moment cannot connect.
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$E2E_TMP/display" \
        >"$E2E_TMP/xvfb.log" 2>&1 &
    E2E_PIDS+=($!)
    for _ in $(seq 100); do
        [ -s "$E2E_TMP/display" ] && break
        sleep 0.1
    done
    [ -s "$E2E_TMP/display" ] || fail "Xvfb did not start"
    export DISPLAY=":$(tr -d '[:space:]' <"$E2E_TMP/display")"
    xdpyinfo >/dev/null 2>&1 || fail "Xvfb does not answer on $DISPLAY"
    start_sound_server
}

# The private sound server with its one null sink.
start_sound_server() {
    if [ "$E2E_SOUND_SERVER" = pipewire ]; then
        start_pipewire
    else
        start_pulseaudio
    fi
}

start_pulseaudio() {
    pulseaudio -D -n --exit-idle-time=-1 --use-pid-file=yes --disable-shm=yes \
        --load="module-native-protocol-unix auth-anonymous=1" \
        --load="module-null-sink sink_name=out rate=44100 channels=1 format=s16le" \
        --load=module-always-sink >"$E2E_TMP/pulse.log" 2>&1 || fail "pulseaudio did not start"
    for _ in $(seq 100); do
        pactl info >/dev/null 2>&1 && break
        sleep 0.1
    done
    pactl info >/dev/null 2>&1 || fail "pulseaudio does not answer"
}

# PipeWire, WirePlumber and PipeWire's PulseAudio service in the private runtime folder, with
# PipeWire's default configuration (its graph at 48 kHz) and the null sink made the default.
# WirePlumber needs a session bus: the three get one of their own, which the program never sees.
start_pipewire() {
    dbus-daemon --session --nofork --print-address=3 3>"$E2E_TMP/sound-bus" \
        >"$E2E_TMP/sound-bus.log" 2>&1 &
    E2E_PIDS+=($!)
    for _ in $(seq 100); do
        [ -s "$E2E_TMP/sound-bus" ] && break
        sleep 0.1
    done
    [ -s "$E2E_TMP/sound-bus" ] || fail "the sound server's dbus-daemon did not start"
    local bus
    bus=$(head -n 1 "$E2E_TMP/sound-bus")
    local program
    for program in pipewire wireplumber pipewire-pulse; do
        DBUS_SESSION_BUS_ADDRESS=$bus "$program" >"$E2E_TMP/$program.log" 2>&1 &
        E2E_PIDS+=($!)
        # The other two give up at once when PipeWire's socket is not there yet.
        if [ "$program" = pipewire ]; then
            for _ in $(seq 100); do
                [ -S "$XDG_RUNTIME_DIR/pipewire-0" ] && break
                sleep 0.1
            done
            [ -S "$XDG_RUNTIME_DIR/pipewire-0" ] || fail "pipewire did not start"
        fi
    done
    for _ in $(seq 100); do
        pactl info >/dev/null 2>&1 && break
        sleep 0.1
    done
    pactl info >/dev/null 2>&1 || fail "pipewire-pulse does not answer"
    pactl load-module module-null-sink sink_name=out rate=44100 channels=1 format=s16le \
        >/dev/null || fail "pipewire-pulse did not make the null sink"
    # WirePlumber chooses the default sink once it sees the new one; then it is set for sure.
    for _ in $(seq 100); do
        pactl set-default-sink out 2>/dev/null && [ "$(pactl get-default-sink)" = out ] && break
        sleep 0.1
    done
    [ "$(pactl get-default-sink)" = out ] || fail "the null sink is not PipeWire's default sink"
}

# Starts a private D-Bus session bus for the program and for gdbus in this script.
start_bus() {
    dbus-daemon --session --nofork --print-address=3 3>"$E2E_TMP/bus" >"$E2E_TMP/bus.log" 2>&1 &
    E2E_PIDS+=($!)
    for _ in $(seq 100); do
        [ -s "$E2E_TMP/bus" ] && break
        sleep 0.1
    done
    [ -s "$E2E_TMP/bus" ] || fail "dbus-daemon did not start"
    DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$E2E_TMP/bus")
    export DBUS_SESSION_BUS_ADDRESS
}

# Waits until the program owns its media-player name on the private bus, with nothing said
# against it on stderr.
wait_for_player() {
    local owned=""
    for _ in $(seq 50); do
        owned=$(gdbus call --session --dest org.freedesktop.DBus \
            --object-path /org/freedesktop/DBus \
            --method org.freedesktop.DBus.NameHasOwner org.mpris.MediaPlayer2.orvalin)
        [ "$owned" = "(true,)" ] && break
        sleep 0.1
    done
    [ "$owned" = "(true,)" ] || fail "nobody owns org.mpris.MediaPlayer2.orvalin"
    ! grep "^orvalin:" "$E2E_TMP/app.log" || fail "the program did not join the session bus"
}

# Calls a method of the media player (PlayPause, Play, Stop, ...) as the desktop's controls do.
player() {
    gdbus call --session --dest org.mpris.MediaPlayer2.orvalin \
        --object-path /org/mpris/MediaPlayer2 --method "org.mpris.MediaPlayer2.Player.$1" \
        >/dev/null || fail "$1 was not answered"
}

# Prints the media player's PlaybackStatus as gdbus shows it: (<'Playing'>,) or (<'Stopped'>,).
status() {
    gdbus call --session --dest org.mpris.MediaPlayer2.orvalin \
        --object-path /org/mpris/MediaPlayer2 --method org.freedesktop.DBus.Properties.Get \
        org.mpris.MediaPlayer2.Player PlaybackStatus
}

# Starts recording the sink's monitor. Start before playing: an idle null sink delays the
# first sound by up to two seconds.
start_recording() {
    # PipeWire's graph runs in cycles as short as the shortest latency any stream asks for, and
    # its PulseAudio service must serve each one in time: a busy machine (no real-time
    # scheduling here) then misses some and lets the click through a cycle late. The recorder
    # asks for the largest cycle instead; PulseAudio mixes in one process and keeps 10 ms.
    local latency=10
    [ "$E2E_SOUND_SERVER" = pipewire ] && latency=100
    parec -d out.monitor --raw --format=s16le --rate="$E2E_RATE" --channels=1 \
        --latency-msec=$latency "$RECORDING" &
    E2E_RECORDER=$!
    E2E_PIDS+=($E2E_RECORDER)
    sleep 1
}

# parec drops the end of a recording when stopped at once: give it time to flush.
stop_recording() {
    sleep 1
    kill -INT "$E2E_RECORDER" 2>/dev/null || true
    wait "$E2E_RECORDER" 2>/dev/null || true
}

# The application name of each stream playing into the sink; a corked one, kept ready for
# the next start, plays nothing.
playing_client() {
    pactl list sink-inputs | awk '
        /^Sink Input #/ { corked = 0 }
        /^[[:space:]]*Corked: yes/ { corked = 1 }
        /^[[:space:]]*application.name = / && !corked {
            sub(/^[^"]*"/, ""); sub(/"$/, ""); print
        }'
}

start_app() {
    [ "$E2E_LISTENING" = true ] && listen_to_the_sink
    "$ORVALIN_BIN" >"$E2E_TMP/app.log" 2>&1 &
    E2E_APP=$!
    E2E_PIDS+=($E2E_APP)
    app_window >/dev/null
}

# With E2E_LISTENING=true the program listens to its own sink's monitor while it plays, so
# that a test's sample-exact checks also hold with listening on. A watcher notes when the
# program's recording first appears; the test fails at its end if it never did.
listen_to_the_sink() {
    mkdir -p "$DATA_FOLDER"
    [ -f "$DATA_FOLDER/timing.ini" ] ||
        printf 'listen=1\ninput=out.monitor\ncalibration_ms=none\nmanual_offset_ms=0\n' \
            >"$DATA_FOLDER/timing.ini"
    (
        for _ in $(seq 300); do
            if pactl list source-outputs 2>/dev/null | grep -q 'application.name = "Orvalin"'; then
                touch "$E2E_TMP/listened"
                exit 0
            fi
            sleep 0.1
        done
    ) &
    E2E_PIDS+=($!)
}

# Prints the X window id of the visible main panel, waiting for it to appear.
app_window() {
    local id=""
    for _ in $(seq 150); do
        id=$(xdotool search --onlyvisible --name '^Orvalin$' 2>/dev/null | head -n 1 || true)
        [ -n "$id" ] && break
        sleep 0.1
    done
    [ -n "$id" ] || fail "the main panel did not appear"
    echo "$id"
}

# Sends keys (xdotool key names) to the main panel.
key() {
    local id
    id=$(app_window)
    xdotool windowfocus --sync "$id" 2>/dev/null || xdotool windowfocus "$id"
    xdotool key --delay 80 "$@"
}

# Clicks with the left button at a point of the main panel (its own pixels).
click_at() {
    local id
    id=$(app_window)
    xdotool mousemove --window "$id" "$1" "$2" click "${3:-1}"
}

# Writes an INI file the way the program's own files are written: one line per argument, each
# ended by CR LF.
write_ini() {
    local path=$1
    shift
    mkdir -p "$(dirname "$path")"
    printf '%s\r\n' "$@" >"$path"
}

# Prints "LEFT TOP WIDTH HEIGHT" of an X window, in screen pixels.
window_geometry() {
    local X Y WIDTH HEIGHT SCREEN WINDOW
    eval "$(xdotool getwindowgeometry --shell "$1")"
    echo "$X $Y $WIDTH $HEIGHT"
}

# Gives the next start of the program an empty application-data folder of its own.
new_data_home() {
    XDG_DATA_HOME=$(mktemp -d "$E2E_TMP/data.XXXXXX")
    export XDG_DATA_HOME
    DATA_FOLDER="$XDG_DATA_HOME/Orvalin"
}

# Waits up to $1 seconds for the program to end and sets EXIT_CODE to its exit code, or to
# "running". Call it directly, not in $(...): only this shell can collect the exit code.
wait_for_exit() {
    local limit=$1
    EXIT_CODE=running
    for _ in $(seq $((limit * 10))); do
        if ! kill -0 "$E2E_APP" 2>/dev/null; then
            EXIT_CODE=0
            wait "$E2E_APP" || EXIT_CODE=$?
            return
        fi
        sleep 0.1
    done
}

# Clicks the Off button (13 x 13 at 332, 17) in its middle and fails unless the program then
# ends within 10 s with exit code 0.
press_off() {
    click_at 338 23
    wait_for_exit 10
    [ "$EXIT_CODE" = 0 ] || fail "the Off button ended the program with '$EXIT_CODE', not 0"
}

# Sets the array `starts` to where each click of the recording starts, in samples over
# E2E_SCALE: its first sample where nothing resamples; on PipeWire's grid where its rising edge
# first reaches 500, between samples (the first non-zero sample of a resampled click moves with
# its phase).
click_starts() {
    if $E2E_EXACT; then
        mapfile -t starts < <("$E2E_ANALYSE" onsets "$RECORDING")
    else
        mapfile -t starts < <("$E2E_ANALYSE" crossings "$RECORDING" 500)
    fi
}

# Prints the length on the recording's grid, in samples over E2E_SCALE, of $1 samples of the
# program's 44.1 kHz output, rounded to the nearest whole unit.
on_grid() {
    echo $(((2 * $1 * E2E_RATE * E2E_SCALE + 44100) / 88200))
}

# True when $1 (samples over E2E_SCALE) of the recording are $2 samples of the program's
# output: equal where nothing resamples, else within one sample of the 48 kHz grid (the
# resampler's rounding). Between two different sounds, give a third argument: the samples by
# which their rising edges may differ in reaching the level click_starts looks for.
same_length() {
    local difference=$(($1 - $(on_grid "$2")))
    if $E2E_EXACT; then
        [ "$difference" -eq 0 ]
    else
        [ "${difference#-}" -le $((${3:-1} * E2E_SCALE)) ]
    fi
}

# Checks a recording of the default click (tempo 100, one beat per measure, sound set 1, the
# start volume) that was then stopped by `$1`: every beat sample-exact (where nothing
# resamples), every click 26460 samples at 44.1 kHz after the one before, the whole run as long
# as that many beats (no drift hides in the rounding), and silence after the last one.
check_default_click_then_silence() {
    local stopped_by=$1
    click_starts
    [ "${#starts[@]}" -ge 8 ] || fail "only ${#starts[@]} clicks recorded"
    # The stop may cut the last click short; every beat before it is whole.
    if $E2E_EXACT; then
        "$E2E_ANALYSE" beats "$RECORDING" 100 1 1 1 16250 $((${#starts[@]} - 1)) ||
            fail "the beats differ from the beat buffers"
    fi
    local i gap beat
    beat=$(on_grid 26460)
    for ((i = 1; i < ${#starts[@]}; i++)); do
        gap=$((starts[i] - starts[i - 1]))
        same_length "$gap" 26460 ||
            fail "click $i starts $gap samples after the one before, not $beat"
    done
    same_length $((starts[-1] - starts[0])) $((26460 * (${#starts[@]} - 1))) ||
        fail "the ${#starts[@]} clicks span $((starts[-1] - starts[0])) samples, not $((beat * (${#starts[@]} - 1)))"
    # Nothing may start after the stop: the last click is followed by silence to the end.
    local last=$((starts[-1] / E2E_SCALE))
    local total=$(($(stat -c %s "$RECORDING") / 2))
    [ $((total - last)) -gt "$E2E_RATE" ] || fail "the click went on after $stopped_by"
    echo "PASS ($E2E_SOUND_SERVER): ${#starts[@]} clicks, every one $beat samples/$E2E_SCALE at $E2E_RATE Hz after the one before"
}
