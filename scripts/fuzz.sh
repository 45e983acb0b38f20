#!/usr/bin/env bash
# Fuzzes the integer conversion of the spacing field for SECONDS seconds (default
# 30) with libFuzzer, against an independent reading of the rule (fuzz/). Builds
# with clang in build-fuzz (or $FUZZ_BUILD_DIR). New inputs that libFuzzer finds
# go to the build directory's corpus/; fuzz/corpus holds the seeds. A crash or
# mismatch stops the run, leaves the input as crash-* in the build directory and
# fails the script.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-30}
build=${FUZZ_BUILD_DIR:-build-fuzz}
scripts/deps.sh

cmake -S fuzz -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++-14
cmake --build "$build"
mkdir -p "$build/corpus"
"$build/fuzz_integerconversion" -max_total_time="$seconds" -print_final_stats=1 \
    -dict=fuzz/integer.dict -artifact_prefix="$build/" "$build/corpus" fuzz/corpus
