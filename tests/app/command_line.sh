#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The command line: --help and --version (which names the licence) answer without a display,
# without opening a window and without creating the data folder; anything else the program does
# not know is a usage error (status 2, usage on stderr); Qt's own options stay Qt's.
set -euo pipefail

tmp=$(mktemp -d /tmp/orvalin-cli.XXXXXX)
trap 'rm -rf "$tmp"' EXIT
export HOME="$tmp/home" XDG_DATA_HOME="$tmp/data"
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM DBUS_SESSION_BUS_ADDRESS

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# run EXPECTED_STATUS ARGS...: runs the program, leaving its output in $tmp/out and $tmp/err.
run() {
    local expected=$1 status=0
    shift
    timeout 20 "$ORVALIN_BIN" "$@" >"$tmp/out" 2>"$tmp/err" || status=$?
    [ "$status" -eq "$expected" ] ||
        fail "orvalin $* exited with $status, not $expected: $(cat "$tmp/err")"
    [ ! -e "$XDG_DATA_HOME" ] || fail "orvalin $* created the data folder"
}

for help in --help -h; do
    run 0 "$help"
    head -n 1 "$tmp/out" | grep -qx "Usage: orvalin \[options\]" || fail "$help: $(cat "$tmp/out")"
    grep -q -- "-v, --version" "$tmp/out" || fail "$help does not list --version"
    [ ! -s "$tmp/err" ] || fail "$help wrote to stderr: $(cat "$tmp/err")"
done
for version in --version -v; do
    run 0 "$version"
    grep -Eqx "orvalin [0-9]+\.[0-9]+\.[0-9]+" "$tmp/out" || fail "$version: $(cat "$tmp/out")"
    grep -q "^License GPL-3.0-or-later" "$tmp/out" || fail "$version does not name the licence"
done

# Qt's own options, with their values, are left for Qt.
for qt in "-platform offscreen" "--platform=offscreen" "-style Fusion" "-reverse" "-session x"; do
    # shellcheck disable=SC2086 # an option and its value
    run 0 $qt --version
    grep -Eqx "orvalin [0-9.]+" "$tmp/out" || fail "$qt --version: $(cat "$tmp/out")"
done

# No display is set: a usage error is found before Qt would need one.
for wrong in "--bogus" "-x" "--help-all" "song.wav" "--version --tempo=120"; do
    # shellcheck disable=SC2086 # the last case is two arguments
    run 2 $wrong
    [ ! -s "$tmp/out" ] || fail "$wrong wrote to stdout"
    grep -q "^Usage: orvalin \[options\]" "$tmp/err" || fail "$wrong: no usage on stderr"
    grep -q "^orvalin: " "$tmp/err" || fail "$wrong: no reason on stderr"
done
echo "PASS"
