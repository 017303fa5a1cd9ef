#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Files in the data folder that came from elsewhere or were left by a crash: with a damaged help
# file, Help shows the help window's own text and the program goes on; a leftover temporary
# file of a killed save is removed at the next start; data.dat kept as a link into another
# folder stays a link; a settings file that cannot be written prints one line and the other
# files are still saved at Off, which ends the program with exit code 0.
source "$E2E_DIR/session.sh"

start_session

# A first start writes the seed files, data.dat among them.
start_app
press_off
[ -s "$DATA_FOLDER/data.dat" ] || fail "no data.dat after a first start"

# The help file loses everything after its directory and first bytes of content.
head -c $((0x10CC + 4)) "$DATA_FOLDER/orvalin.chm" >"$E2E_TMP/cut.chm"
mv "$E2E_TMP/cut.chm" "$DATA_FOLDER/orvalin.chm"
# data.dat lives in a synced folder, reached through a link.
mkdir -p "$E2E_TMP/synced"
mv "$DATA_FOLDER/data.dat" "$E2E_TMP/synced/data.dat"
ln -s "$E2E_TMP/synced/data.dat" "$DATA_FOLDER/data.dat"
tree_before=$(md5sum <"$E2E_TMP/synced/data.dat")
# What a save killed by an earlier run left behind (that process has ended).
true &
dead=$!
wait "$dead"
leftover="$DATA_FOLDER/.data.dat.tmp-$dead-0"
head -c 100000 /dev/zero >"$leftover"
# tsettings.ini leads into a folder that does not exist, so it cannot be written.
rm -f "$DATA_FOLDER/tsettings.ini" "$DATA_FOLDER/msettings.ini"
ln -s "$E2E_TMP/gone/tsettings.ini" "$DATA_FOLDER/tsettings.ini"

start_app
# The rest of the start, the data folder's clean-up included, follows the main panel's first
# picture: give it a moment, which a slowed build (the sanitizers') needs.
for _ in $(seq 50); do
    [ -e "$leftover" ] || break
    sleep 0.1
done
[ -e "$leftover" ] && fail "the leftover temporary file is still there 5 s after the start"
# Help (21 x 21 at 192, 37).
click_at 202 47
help=""
for _ in $(seq 100); do
    help=$(xdotool search --onlyvisible --name '^Orvalin Help$' 2>/dev/null | head -n 1 || true)
    [ -n "$help" ] && break
    sleep 0.1
done
kill -0 "$E2E_APP" 2>/dev/null || fail "Help with a damaged help file ended the program"
[ -n "$help" ] || fail "Help with a damaged help file showed no help window"
press_off

[ -L "$DATA_FOLDER/data.dat" ] || fail "data.dat is no longer a link"
[ "$(md5sum <"$E2E_TMP/synced/data.dat")" = "$tree_before" ] ||
    fail "the tree written through the link differs from the one read"
[ -s "$DATA_FOLDER/msettings.ini" ] || fail "msettings.ini was not saved at Off"
failures=$(grep -c "could not save" "$E2E_TMP/app.log" || true)
[ "$failures" = 1 ] || fail "$failures lines about failed saves, not 1: $(cat "$E2E_TMP/app.log")"
grep -qxF "orvalin: could not save $DATA_FOLDER/tsettings.ini: No such file or directory" \
    "$E2E_TMP/app.log" || fail "no line naming tsettings.ini and the reason: $(cat "$E2E_TMP/app.log")"
leftovers=$(find "$DATA_FOLDER" "$E2E_TMP/synced" -name '.*.tmp-*' | wc -l)
[ "$leftovers" = 0 ] || fail "$leftovers temporary files left"
echo "PASS: Help with a damaged help file, leftover removed, data.dat saved through its link, one line for the failed tsettings.ini, exit 0"
