#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian package given as $1 with apt and checks the installed program on its own:
# it finds its manual page and AppStream entry, leans on nothing in a build tree, and plays the
# default click sample-exact under a private X and sound server (the end-to-end test
# play_default, run from a copy outside the work tree against /usr/bin/orvalin).
# Needs a configured build/ for the recording's analyser, which it builds if missing.
set -euo pipefail
cd "$(dirname "$0")/.."
[ $# -eq 1 ] && [ -f "$1" ] || {
    echo "usage: scripts/check-installed-deb.sh orvalin_<version>_<arch>.deb" >&2
    exit 2
}
deb=$(realpath "$1")

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

if [ "$(id -u)" -eq 0 ]; then
    sudo_cmd=()
else
    sudo_cmd=(sudo)
fi
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq "$deb"

program=/usr/bin/orvalin
[ "$(command -v orvalin)" = "$program" ] || fail "orvalin is not $program on the PATH"
! readelf -d "$program" | grep -Eq 'R(UN)?PATH' || fail "$program carries a library search path"
orvalin --version | grep -q '^License GPL-3.0-or-later' || fail "--version does not name the licence"
man -w orvalin >/dev/null || fail "man does not find orvalin(1)"
appstreamcli validate --no-net /usr/share/metainfo/org.orvalin.Orvalin.metainfo.xml ||
    fail "the installed AppStream entry does not validate"
for module in /usr/lib/orvalin/liborvalin-portaudio.so /usr/lib/orvalin/liborvalin-espeak.so; do
    [ -f "$module" ] || fail "not installed: $module"
done
[ -x /usr/lib/orvalin/orvalin-words ] || fail "not installed: /usr/lib/orvalin/orvalin-words"

cmake --build build --target e2e_analyse >/dev/null
copy=$(mktemp -d /tmp/orvalin-deb-check.XXXXXX)
trap 'rm -rf "$copy"' EXIT
cp tests/e2e/session.sh tests/e2e/play_default.sh build/tests/e2e/e2e_analyse "$copy/"
(cd "$copy" && ORVALIN_BIN=$program E2E_ANALYSE=$copy/e2e_analyse E2E_DIR=$copy \
    bash "$copy/play_default.sh")
