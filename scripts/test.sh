#!/usr/bin/env bash
# Installs what is missing, builds Wölbkraft and runs every test: once on an
# optimised build, then 30 seconds of fuzzing the integer conversion, then once on
# a build with AddressSanitizer and UndefinedBehaviorSanitizer (the first
# sanitizer error stops the test), and last the browser test on the WebAssembly
# build (scripts/web.sh --test).
#
# The browser version takes longest to build on a fresh machine (Qt for
# WebAssembly, about half an hour of both cores; later runs reuse it from a cache
# outside the checkout). It builds in the background, at the lowest priority, once
# the optimised desktop build is there to render its drawings, and takes the
# processor time that the desktop tests leave over. Its output goes to
# build-web/build.log.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh

jobs=$(nproc)

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$jobs"

mkdir -p build-web
# In a process group of its own, so that a failing desktop test ends it with all
# its compilers.
setsid -w scripts/web.sh --build --desktop build >build-web/build.log 2>&1 &
web_build=$!
trap 'kill -- -"$web_build" 2>/dev/null || true' EXIT

ctest --test-dir build --output-on-failure -j "$jobs"

# Fuzz the spacing field's integer conversion for 30 seconds (libFuzzer, clang).
scripts/fuzz.sh 30

cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DWOELBKRAFT_SANITIZE=ON -DWOELBKRAFT_BENCH=OFF
cmake --build build-sanitize -j "$jobs"
ctest --test-dir build-sanitize --output-on-failure -j "$jobs"

echo "test.sh: waiting for the browser version to be built (build-web/build.log)"
if ! wait "$web_build"; then
    tail -n 40 build-web/build.log
    echo "test.sh: building the browser version failed (build-web/build.log)" >&2
    exit 1
fi
trap - EXIT
scripts/web.sh --test --desktop build --port 8081
