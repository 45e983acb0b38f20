#!/usr/bin/env bash
# Installs what is missing, builds Wölbkraft and runs every test: once on an
# optimised build, then 30 seconds of fuzzing the integer conversion, then once on
# a build with AddressSanitizer and UndefinedBehaviorSanitizer (the first
# sanitizer error stops the test). The last lines are ctest's summary.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh

jobs=$(nproc)

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

# Fuzz the spacing field's integer conversion for 30 seconds (libFuzzer, clang).
scripts/fuzz.sh 30

cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DWOELBKRAFT_SANITIZE=ON -DWOELBKRAFT_BENCH=OFF
cmake --build build-sanitize -j "$jobs"
ctest --test-dir build-sanitize --output-on-failure -j "$jobs"
