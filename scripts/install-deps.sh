#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian 12 packages that building, running and testing Orvalin need; with
# --package also those that building and checking its Debian package needs (scripts/build-deb.sh).
# Only missing packages are installed; runs apt-get directly as root, else through sudo.
set -euo pipefail

packages=(
    cmake ninja-build g++ clang libclang-rt-14-dev pkg-config git clang-format clang-tidy
    qt6-base-dev qt6-svg-dev libqt6svg6 qt6-qpa-plugins
    portaudio19-dev libpulse-dev libespeak-ng-dev espeak-ng-data libchm-bin
    libsndfile1-dev libsamplerate0-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    pulseaudio pulseaudio-utils libasound2-plugins xvfb xdotool x11-utils procps
    pipewire pipewire-pulse wireplumber
    dbus-daemon libglib2.0-bin desktop-file-utils appstream man-db groff-base
    at-spi2-core python3-pyatspi
    weston xwayland qt6-wayland
    fonts-dejavu-core
)
if [ "${1:-}" = --package ]; then
    packages+=(debhelper dpkg-dev lintian)
fi

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
    sudo_cmd=()
else
    sudo_cmd=(sudo)
fi
echo "Installing: ${missing[*]}"
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
