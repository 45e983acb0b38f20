#!/usr/bin/env bash
# Installs what is missing, builds Wölbkraft and runs every test: once on an
# optimised build, then 30 seconds of fuzzing the integer conversion, 20 of the
# lesson file's reader and 20 of the result file's, then once on a build with AddressSanitizer and
# UndefinedBehaviorSanitizer (the first sanitizer error stops the test), and last
# the browser test on the WebAssembly build (scripts/web.sh --test).
#
# The browser version takes longest to build on a fresh machine (Qt for
# WebAssembly, about half an hour of both cores; later runs reuse it from a cache
# outside the checkout), so it builds in the background, at the lowest priority,
# taking the processor time that the desktop builds and tests leave over: Qt and
# TurboJPEG from the start (build-web/prepare.log), the program as soon as the
# optimised desktop build is there to render its drawings (build-web/build.log;
# web.sh waits for the first to have finished with the cache).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh

jobs=$(nproc)

# Each in a process group of its own, so that a failing desktop step ends it with
# all its compilers.
mkdir -p build-web
web_jobs=()
trap 'for job in "${web_jobs[@]}"; do kill -- -"$job" 2>/dev/null || true; done' EXIT
setsid -w scripts/web.sh --prepare >build-web/prepare.log 2>&1 &
web_jobs+=($!)

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$jobs"

setsid -w scripts/web.sh --build --desktop build >build-web/build.log 2>&1 &
web_jobs+=($!)

ctest --test-dir build --output-on-failure -j "$jobs"

# Fuzz the spacing field's integer conversion for 30 seconds and the lesson and
# result files' readers for 20 each (libFuzzer, clang).
scripts/fuzz.sh 30 integerconversion
scripts/fuzz.sh 20 lessonfile
scripts/fuzz.sh 20 resultfile

cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DWOELBKRAFT_SANITIZE=ON -DWOELBKRAFT_BENCH=OFF
cmake --build build-sanitize -j "$jobs"
ctest --test-dir build-sanitize --output-on-failure -j "$jobs"

echo "test.sh: waiting for the browser version to be built (build-web/prepare.log, build-web/build.log)"
for log in prepare build; do
    if ! wait "${web_jobs[0]}"; then
        tail -n 40 "build-web/$log.log"
        echo "test.sh: building the browser version failed (build-web/$log.log)" >&2
        exit 1
    fi
    web_jobs=("${web_jobs[@]:1}")
done
trap - EXIT
scripts/web.sh --test --desktop build --port 8081
