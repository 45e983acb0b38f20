#!/usr/bin/env bash
# Installs what is missing, builds Wölbkraft and runs every test: once on an
# optimised build, then 30 seconds of fuzzing the integer conversion, then once on
# a build with AddressSanitizer and UndefinedBehaviorSanitizer (the first
# sanitizer error stops the test), and last the browser test on the WebAssembly
# build (scripts/web.sh --test).
#
# Qt for WebAssembly takes about half an hour of both cores to build on a fresh
# machine (later runs reuse it from a cache outside the checkout), so its
# preparation starts first, in the background at the lowest priority, and takes
# the processor time that the desktop builds and tests leave over. Its output goes
# to build-web/prepare.log.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh

jobs=$(nproc)

mkdir -p build-web
# In a process group of its own, so that a failing desktop step ends it with all
# its compilers.
setsid -w scripts/web.sh --prepare >build-web/prepare.log 2>&1 &
web_prepare=$!
trap 'kill -- -"$web_prepare" 2>/dev/null || true' EXIT

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

# Fuzz the spacing field's integer conversion for 30 seconds (libFuzzer, clang).
scripts/fuzz.sh 30

cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DWOELBKRAFT_SANITIZE=ON -DWOELBKRAFT_BENCH=OFF
cmake --build build-sanitize -j "$jobs"
ctest --test-dir build-sanitize --output-on-failure -j "$jobs"

echo "test.sh: waiting for Qt for WebAssembly (build-web/prepare.log)"
if ! wait "$web_prepare"; then
    tail -n 40 build-web/prepare.log
    echo "test.sh: preparing the browser build failed (build-web/prepare.log)" >&2
    exit 1
fi
trap - EXIT
# The browser build's drawings and the desktop's reference pictures come from the
# optimised build above.
scripts/web.sh --test --desktop build --port 8081
