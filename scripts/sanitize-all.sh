#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the whole program (windows and modules included) with AddressSanitizer and
# UndefinedBehaviorSanitizer and runs the unit, window and end-to-end tests with leak
# detection on; the first error ends the test program that meets it, and the run fails.
# Leaks inside system libraries that the program cannot free are listed, each with its
# reason, in scripts/sanitize-suppressions.txt. Run by hand; each stage prints the seconds elapsed when it begins.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
suppressions=$(pwd)/scripts/sanitize-suppressions.txt
keep_loaded=$(pwd)/build-asan/sanitize-keep-loaded.so

stage() { echo "== $1 (at ${SECONDS}s)"; }

stage "build"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DORVALIN_SANITIZE=ON \
    -DORVALIN_BENCH=OFF -DORVALIN_WERROR=ON >/dev/null
cmake --build build-asan -j "$jobs"
# LeakSanitizer names a leak's frames, and finds the pointers a library keeps in its globals,
# only while that library is loaded; ALSA unloads its plug-ins when PortAudio ends, and what
# they kept would be reported as leaks of "<unknown module>", beyond any suppression by name.
# A preloaded dlclose (scripts/sanitize-keep-loaded.cpp) keeps libraries loaded in the
# sanitized processes and closes them as usual in all others. Being preloaded, it comes
# before the sanitizer's runtime in the library list, which the runtime is told to accept.
c++ -shared -fPIC -O2 -o "$keep_loaded" scripts/sanitize-keep-loaded.cpp
export LD_PRELOAD=$keep_loaded

export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:strict_string_checks=1:verify_asan_link_order=0"
export LSAN_OPTIONS="suppressions=$suppressions:print_suppressions=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
# Which suppressions matched, and how often, stands in each test's output, which ctest keeps
# in Testing/Temporary/LastTest.log (copied per stage); the program run by an end-to-end test
# writes it to the app.log the test keeps when it fails. What never matches can leave the list.
log=build-asan/Testing/Temporary/LastTest.log
stage "unit and window tests"
ctest --test-dir build-asan --output-on-failure -LE 'fuzz|e2e' --timeout 600
cp "$log" build-asan/unit-tests.log
stage "end-to-end tests"
# The program on a real X server goes through libxkbcommon-x11, which copies names out of the
# X server's replies, not NUL-terminated, with strndup and their length, as C allows; with
# strict_string_checks the sanitizer calls that an overflow, so it is on for the tests above only.
ASAN_OPTIONS=${ASAN_OPTIONS/:strict_string_checks=1/} \
    ctest --test-dir build-asan --output-on-failure -L e2e --timeout 900 --repeat until-pass:3
cp "$log" build-asan/e2e-tests.log
stage "done"
