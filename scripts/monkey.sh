#!/usr/bin/env bash
# A long run of the randomised user (tests/tst_monkey.cpp) on the build with
# AddressSanitizer and UndefinedBehaviorSanitizer: EVENTS outermost events per mix
# (default 3000) from SEED (default: a new one). The seed is printed; give it again
# to repeat a run exactly.
set -euo pipefail
cd "$(dirname "$0")/.."
events=${1:-3000}
seed=${2:-$(date +%s)}
build=${MONKEY_BUILD_DIR:-build-sanitize}
scripts/deps.sh

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DWOELBKRAFT_SANITIZE=ON -DWOELBKRAFT_BENCH=OFF
cmake --build "$build" --target tst_monkey
echo "monkey: seed $seed, $events events per mix"
QT_QPA_PLATFORM=offscreen \
    ASAN_OPTIONS=halt_on_error=1:detect_leaks=0 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
    WOELBKRAFT_MONKEY_SEED="$seed" WOELBKRAFT_MONKEY_EVENTS="$events" \
    "$build/tests/tst_monkey" randomSession
