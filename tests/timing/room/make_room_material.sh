#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Renders the room bench's instruments from Debian's General MIDI soundfont (timgm6mb-soundfont)
# with fluidsynth, one note to a file, without the synthesiser's own reverb and chorus: drums,
# piano, guitars and a bass, loud and quiet. Each file is 44.1 kHz mono 16-bit raw, named
# <name>.raw; index.txt lists them. Usage: make_room_material.sh <folder>
set -euo pipefail
out=${1:?usage: make_room_material.sh <folder>}
soundfont=/usr/share/sounds/sf2/TimGM6mb.sf2
[ -r "$soundfont" ] || { echo "no $soundfont (Debian timgm6mb-soundfont)" >&2; exit 1; }
command -v fluidsynth >/dev/null || { echo "no fluidsynth" >&2; exit 1; }
mkdir -p "$out"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# name channel program note velocity seconds
notes="kick 9 0 36 110 0.6
snare 9 0 38 100 0.6
rim 9 0 37 90 0.4
hihat 9 0 42 80 0.3
hihat-soft 9 0 42 45 0.3
tom 9 0 45 90 0.6
piano 0 0 60 90 1.2
piano-low 0 0 45 75 1.2
piano-soft 0 0 67 45 1.0
nylon 0 24 52 85 1.0
nylon-soft 0 24 59 40 1.0
steel 0 25 55 75 1.0
bass 0 33 40 95 0.8"

: >"$tmp/index"
while read -r name channel program note velocity seconds; do
    python3 - "$tmp/$name.mid" "$channel" "$program" "$note" "$velocity" "$seconds" <<'PY'
import struct, sys
path, channel, program, note, velocity, seconds = sys.argv[1], *map(int, sys.argv[2:6]), float(sys.argv[6])
ticks = 480  # per quarter note; 500000 us a quarter (120 bpm), so 960 ticks a second
def var(n):
    out = [n & 0x7F]
    n >>= 7
    while n:
        out.insert(0, (n & 0x7F) | 0x80)
        n >>= 7
    return bytes(out)
end = int(seconds * 960)
events = bytes([0x00, 0xC0 | channel, program])
events += bytes([0x00, 0x90 | channel, note, velocity])
events += var(end) + bytes([0x80 | channel, note, 0])
events += bytes([0x00, 0xFF, 0x2F, 0x00])
with open(path, "wb") as f:
    f.write(b"MThd" + struct.pack(">IHHH", 6, 0, 1, ticks))
    f.write(b"MTrk" + struct.pack(">I", len(events)) + events)
PY
    fluidsynth -ni -q -R 0 -C 0 -g 1.0 -r 44100 -T raw -O s16 -F "$tmp/$name.stereo" \
        "$soundfont" "$tmp/$name.mid" >/dev/null 2>&1
    # Left and right averaged; the note's release tail is kept.
    python3 - "$tmp/$name.stereo" "$out/$name.raw" <<'PY'
import array, sys
stereo = array.array("h")
with open(sys.argv[1], "rb") as f:
    stereo.frombytes(f.read())
mono = array.array("h", ((stereo[i] + stereo[i + 1]) // 2 for i in range(0, len(stereo) - 1, 2)))
with open(sys.argv[2], "wb") as f:
    f.write(mono.tobytes())
PY
    echo "$name" >>"$tmp/index"
done <<<"$notes"
mv "$tmp/index" "$out/index.txt"
