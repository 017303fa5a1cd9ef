#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package orvalin_<version>_<arch>.deb into build-deb/ and checks it with
# lintian, where any error or warning fails the run. With --check it then installs the package
# with apt and plays the default click through the installed /usr/bin/orvalin under a private
# X and sound server, checked sample by sample like the end-to-end tests.
#
# The package is built from a copy of the committed files in build-deb/orvalin, so neither an
# uncommitted change nor a build folder of the work tree gets into it; the copy keeps one place,
# so that a compiler cache finds its earlier builds. DEB_CMAKE_EXTRA_FLAGS passes more CMake cache
# entries to the package's build (a compiler launcher such as ccache, for instance).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --package

check=false
case "${1:-}" in
    "") ;;
    --check) check=true ;;
    *)
        echo "usage: scripts/build-deb.sh [--check]" >&2
        exit 2
        ;;
esac

out=$(pwd)/build-deb
rm -rf "$out"
mkdir -p "$out/orvalin"
git archive HEAD | tar -x -C "$out/orvalin"
# dpkg-buildpackage leaves the package, its .changes and .buildinfo beside the source folder.
(cd "$out/orvalin" && dpkg-buildpackage -us -uc -b)
rm -rf "$out/orvalin"
deb=$(ls "$out"/orvalin_*.deb)
echo "Built $deb"

# Errors and warnings fail; informational tags and overrides with their reasons do not.
lintian --fail-on error,warning "$out"/orvalin_*.changes

if $check; then
    scripts/check-installed-deb.sh "$deb"
fi
