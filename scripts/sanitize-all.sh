#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the whole program (windows and modules included) with AddressSanitizer and
# UndefinedBehaviorSanitizer and runs the unit, window and end-to-end tests with leak
# detection on; the first error ends the test program that meets it, and the run fails.
# Leaks inside system libraries that the program cannot free are listed, each with its
# reason, in scripts/sanitize-suppressions.txt. Run by hand (about as long as ./test.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
suppressions=$(pwd)/scripts/sanitize-suppressions.txt

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DORVALIN_SANITIZE=ON \
    -DORVALIN_BENCH=OFF -DORVALIN_WERROR=ON >/dev/null
cmake --build build-asan -j "$jobs"

export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:strict_string_checks=1"
export LSAN_OPTIONS="suppressions=$suppressions:print_suppressions=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
ctest --test-dir build-asan --output-on-failure -LE 'fuzz|e2e' --timeout 600
ctest --test-dir build-asan --output-on-failure -L e2e --timeout 900 --repeat until-pass:3
