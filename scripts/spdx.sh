#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Puts the licence identifier at the top of every tracked source file: C++ sources and headers
# get a // comment, CMake files, shell and Python scripts a # comment. It goes on the first
# line, or on the second where the first is a #! line (which must stay first to be one).
# With --check it changes nothing and lists the files that lack it, failing if there is one.
set -euo pipefail
cd "$(dirname "$0")/.."

readonly identifier="SPDX-License-Identifier: GPL-3.0-or-later"

check=false
case "${1:-}" in
    "") ;;
    --check) check=true ;;
    *)
        echo "usage: scripts/spdx.sh [--check]" >&2
        exit 2
        ;;
esac

# Prints the comment marker for a tracked file, or nothing when it is not a source file.
# Files without a name ending (such as .ci/run) count as scripts when they start with #!.
comment_for() {
    case "${1##*/}" in
        *.cpp | *.h) echo "//" ;;
        *.cmake | CMakeLists.txt | *.sh | *.py) echo "#" ;;
        *.*) ;;
        *) if [ "$(head -c 2 "$1")" = "#!" ]; then echo "#"; fi ;;
    esac
}

# True when the identifier line is where it belongs in file $1.
has_identifier() {
    local line
    line=$(head -n 1 "$1")
    if [ "${line:0:2}" = "#!" ]; then
        line=$(sed -n 2p "$1")
    fi
    [ "$line" = "$2 $identifier" ]
}

missing=()
while IFS= read -r -d '' file; do
    [ -f "$file" ] || continue # deleted in the work tree, not yet in the index
    marker=$(comment_for "$file")
    [ -n "$marker" ] || continue
    has_identifier "$file" "$marker" && continue
    if $check; then
        missing+=("$file")
        continue
    fi
    # Written through a copy beside the file, which then takes its place with its mode kept.
    if [ "$(head -c 2 "$file")" = "#!" ]; then
        { head -n 1 "$file"; echo "$marker $identifier"; tail -n +2 "$file"; } >"$file.spdx"
    else
        { echo "$marker $identifier"; cat "$file"; } >"$file.spdx"
    fi
    chmod --reference="$file" "$file.spdx"
    mv "$file.spdx" "$file"
done < <(git ls-files -z)

if [ ${#missing[@]} -gt 0 ]; then
    echo "These files lack the line '$identifier' at the top (scripts/spdx.sh adds it):" >&2
    printf '  %s\n' "${missing[@]}" >&2
    exit 1
fi
