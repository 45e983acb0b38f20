#!/usr/bin/env bash
# A long run of the randomised user (tests/tst_monkey.cpp) on the build with
# AddressSanitizer and UndefinedBehaviorSanitizer: EVENTS outermost events per mix
# (default 3000) from SEED (default: a new one). The seed is printed; give it again
# to repeat a run exactly.
#
# QtTest ends a test function that runs longer than QTEST_FUNCTION_TIMEOUT (5
# minutes unless set), mid-run; a sanitizer build needs well under a second per
# event, so the run allows one second per event and mix, and at least 10 minutes.
set -euo pipefail
cd "$(dirname "$0")/.."
events=${1:-3000}
seed=${2:-$(date +%s)}
build=${MONKEY_BUILD_DIR:-build-sanitize}
if ! [[ $events =~ ^[0-9]+$ && $seed =~ ^[0-9]+$ ]]; then
    echo "usage: $0 [EVENTS [SEED]]  (whole numbers)" >&2
    exit 2
fi
mixes=4 # the rows of TestMonkey::randomSession_data
timeout_s=$((events * mixes > 600 ? events * mixes : 600))
scripts/deps.sh

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DWOELBKRAFT_SANITIZE=ON -DWOELBKRAFT_BENCH=OFF
cmake --build "$build" --target tst_monkey
echo "monkey: seed $seed, $events events per mix, QtTest time limit $timeout_s s"
# A 1920 x 1080 screen, as in ctest: 150 % fits there, 200 % does not.
QT_QPA_PLATFORM=offscreen:configfile=tests/config/screen1920x1080.json QTEST_FUNCTION_TIMEOUT=$((timeout_s * 1000)) \
    ASAN_OPTIONS=halt_on_error=1:detect_leaks=0 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
    WOELBKRAFT_MONKEY_SEED="$seed" WOELBKRAFT_MONKEY_EVENTS="$events" \
    "$build/tests/tst_monkey" randomSession
