#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds Orvalin and runs every test: first the licence, formatting and clang-tidy checks, then the
# plain C++ core under AddressSanitizer and UndefinedBehaviorSanitizer, the fuzz targets for a
# bounded time, then the full suite (unit, window and end-to-end tests) of the normal build.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
jobs=$(nproc)

echo "== licence identifiers"
scripts/spdx.sh --check

echo "== formatting"
# The tree is kept as clang-format leaves it; --dry-run only reports.
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run -Werror

echo "== layering"
# The lower floors never reach up into the program: what they need from it is handed to them.
if git grep -n '#include "app/' -- base engine panel tutor settings widgets modules; then
    echo "the files above include app/; pass what they need in instead" >&2
    exit 1
fi

echo "== clang-tidy over the core"
scripts/tidy.sh

echo "== core tests with sanitizers"
cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DORVALIN_CORE_ONLY=ON -DORVALIN_SANITIZE=ON -DORVALIN_WERROR=ON >/dev/null
cmake --build build-sanitize -j "$jobs"
# A test that hangs fails after --timeout seconds (its own TIMEOUT where it sets one) and is
# named in the report, instead of holding up the whole run.
ctest --test-dir build-sanitize --output-on-failure -j "$jobs" -LE fuzz --timeout 300

echo "== the engine's concurrent tests under ThreadSanitizer"
# The renderer's two-thread test and the stream device tests (a private sound server, skipped
# where none starts), built with -fsanitize=thread; any race report fails the run, except those
# inside uninstrumented system libraries listed in scripts/tsan-suppressions.txt. The test of a
# close cutting the sound within a fraction of a second is left to the normal build: under the
# sanitizer's slowdown the stream has not begun to sound by the time it is closed.
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVALIN_TSAN=ON \
    -DORVALIN_BENCH=OFF -DORVALIN_WERROR=ON >/dev/null
cmake --build build-tsan -j "$jobs" --target orvalin_engine_tests orvalin_audio_device_tests
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$(pwd)/scripts/tsan-suppressions.txt" \
    ctest --test-dir build-tsan \
    --output-on-failure --timeout 300 --no-tests=error \
    -R '^(StreamRenderer\.Concurrent|Streams/AudioDevice\.|SoundServerStream\.)' \
    -E 'ACloseCutsThePlayingBufferAtOnce'

echo "== fuzz targets"
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DORVALIN_CORE_ONLY=ON -DORVALIN_FUZZ=ON -DORVALIN_TESTS=OFF -DORVALIN_WERROR=ON >/dev/null
cmake --build build-fuzz -j "$jobs"
ctest --test-dir build-fuzz --output-on-failure -L fuzz

echo "== full build and tests"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVALIN_WERROR=ON >/dev/null
cmake --build build -j "$jobs"
# Unit and window tests run once: an intermittent failure there is a fault to find.
ctest --test-dir build --output-on-failure -LE 'fuzz|e2e' --timeout 300
# The sample-exact end-to-end checks can meet a rare glitch of the private sound server;
# only they run again on failure, up to three times in all, so a repeated failure counts.
ctest --test-dir build --output-on-failure -L e2e --repeat until-pass:3
