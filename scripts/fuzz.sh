#!/usr/bin/env bash
# Fuzzes with libFuzzer for SECONDS seconds (default 30) each of the TARGETs
# (default: all three, one after the other):
#   integerconversion  the spacing field's integer conversion, against an
#                      independent reading of the rule (fuzz/referenceinteger.h)
#   lessonfile         the lesson file's reader: it never crashes, and what it
#                      accepts writes back and reads again to the same lesson
#   resultfile         the result file's reader: the same for a handed-in task,
#                      whose verdict recomputes to a score of 0 ... 5
# Builds with clang in build-fuzz (or $FUZZ_BUILD_DIR). New inputs that libFuzzer
# finds go to the build directory's corpus/ (integer conversion), lesson-corpus/
# (lesson file) and result-corpus/ (result file); fuzz/corpus, fuzz/lesson-corpus
# and fuzz/result-corpus hold the seeds. A crash or mismatch stops the run, leaves
# the input as crash-* (lesson-crash-*, result-crash-*) in the build directory and
# fails the script.
#
# Usage: scripts/fuzz.sh [SECONDS] [integerconversion|lessonfile|resultfile]...
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-30}
shift || true
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(integerconversion lessonfile resultfile)
build=${FUZZ_BUILD_DIR:-build-fuzz}
scripts/deps.sh

cmake -S fuzz -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++-14
cmake --build "$build"
for target in "${targets[@]}"; do
    case $target in
    integerconversion)
        mkdir -p "$build/corpus"
        "$build/fuzz_integerconversion" -max_total_time="$seconds" -print_final_stats=1 \
            -dict=fuzz/integer.dict -artifact_prefix="$build/" "$build/corpus" fuzz/corpus
        ;;
    lessonfile)
        mkdir -p "$build/lesson-corpus"
        "$build/fuzz_lessonfile" -max_total_time="$seconds" -print_final_stats=1 \
            -dict=fuzz/lesson.dict -artifact_prefix="$build/lesson-" "$build/lesson-corpus" fuzz/lesson-corpus
        ;;
    resultfile)
        mkdir -p "$build/result-corpus"
        "$build/fuzz_resultfile" -max_total_time="$seconds" -print_final_stats=1 \
            -dict=fuzz/result.dict -artifact_prefix="$build/result-" "$build/result-corpus" fuzz/result-corpus
        ;;
    *)
        echo "fuzz.sh: no fuzz target \"$target\" (integerconversion, lessonfile, resultfile)" >&2
        exit 2
        ;;
    esac
done
