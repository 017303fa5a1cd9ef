#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Listening: timing.ini turns listening on with the sink's own monitor as the input. The click
# plays at 120 (22050 samples a beat) while a second client plays a track of hits into the same
# sink, 22120 samples apart, so that their offsets from the click sweep by 1.6 ms a beat. The
# recording of the monitor, analysed here on its own, gives every hit's offset from its click;
# the program's run file must have one line per hit, each within 1 ms of it, beats in step.
source "$E2E_DIR/session.sh"

HITS=24
start_session
write_ini "$DATA_FOLDER/msettings.ini" "[Form1]" "vrcounter1.value=120"
printf 'listen=1\ninput=out.monitor\ncalibration_ms=none\nmanual_offset_ms=0\n' \
    >"$DATA_FOLDER/timing.ini"
"$E2E_ANALYSE" hittrack "$E2E_TMP/hits.raw" $HITS 22120 || fail "cannot write the hit track"
# The program listens at 44.1 kHz whatever the server's rate; the test's own recording too,
# so that both time the same hits in the same samples.
E2E_RATE=44100
start_recording
start_app
key space
sleep 1
pacat --playback -d out --raw --format=s16le --rate=44100 --channels=1 \
    --client-name=player "$E2E_TMP/hits.raw" || fail "the hits did not play"
sleep 1.5
key space
stop_recording

runs=("$DATA_FOLDER"/timing/*.csv)
[ -f "${runs[0]}" ] || fail "no run file in $DATA_FOLDER/timing: $(cat "$E2E_TMP/app.log")"
[ "${#runs[@]}" -eq 1 ] || fail "${#runs[@]} run files, not one"
[ "$(head -n 1 "${runs[0]}")" = "time_s,beat,position,offset_ms,muted" ] ||
    fail "the run file's header is $(head -n 1 "${runs[0]}")"
grep -q "hits=$HITS " "$DATA_FOLDER/timing-history.txt" ||
    fail "the history has no run of $HITS hits: $(cat "$DATA_FOLDER/timing-history.txt" 2>&1)"

"$E2E_ANALYSE" hitoffsets "$RECORDING" 22050 >"$E2E_TMP/expected.txt" ||
    fail "the recording was not analysed"
tail -n +2 "${runs[0]}" | tr ',' ' ' >"$E2E_TMP/program.txt"
[ "$(wc -l <"$E2E_TMP/expected.txt")" -eq $HITS ] ||
    fail "the recording holds $(wc -l <"$E2E_TMP/expected.txt") hits, not $HITS"
[ "$(wc -l <"$E2E_TMP/program.txt")" -eq $HITS ] ||
    fail "the run file has $(wc -l <"$E2E_TMP/program.txt") hits, not $HITS: $(cat "${runs[0]}")"
# Beats count from the run's first click, which the recording may have lost: the difference
# of the two counts is the same for every hit.
paste -d ' ' "$E2E_TMP/expected.txt" "$E2E_TMP/program.txt" | awk '
    NR == 1 { shift = $4 - $1 }
    {
        d = $6 - $2
        if (d < 0) d = -d
        if (d > worst) worst = d
        printf "hit %2d: beat %3d, recording %8.3f ms, program %8.2f ms\n", NR, $4, $2, $6
        if (d > 1.0 || $4 - $1 != shift || $5 != 1 || $7 != 0) bad = 1
    }
    END {
        printf "largest difference %.3f ms\n", worst
        exit bad
    }' || fail "the run file disagrees with the recording"
echo "PASS: $HITS hits, each within 1 ms of the recording's own timing"
