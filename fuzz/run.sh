#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, address and undefined-behaviour
# sanitizers) and runs each for FUZZ_SECONDS seconds (default 60). Fails
# when any target finds a crash, an overread or a failed check.
#   fuzz/run.sh                   build and run every target (fuzz_*.cpp)
#   fuzz/run.sh fuzz_jis_to_sjis  build and run the named targets only
# FUZZ_BUILD_DIR (default fuzz/build) and FUZZ_CORPUS_DIR (default
# fuzz/corpus) say where the build and the growing corpora live. A target
# uses the dictionary fuzz/<target>.dict when there is one, else kanji.dict.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=${FUZZ_BUILD_DIR:-$here/build}
corpus=${FUZZ_CORPUS_DIR:-$here/corpus}
seconds=${FUZZ_SECONDS:-60}
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
    for src in "$here"/fuzz_*.cpp; do
        targets+=("$(basename "$src" .cpp)")
    done
fi

# clang and its libFuzzer runtime, installed when they are missing.
"$here/../scripts/deps.sh" fuzz

cmake -S "$here" -B "$build" -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build" -j"$(nproc)" --target "${targets[@]}"

failed=()
for t in "${targets[@]}"; do
    mkdir -p "$corpus/$t"
    dict="$here/$t.dict"
    [ -f "$dict" ] || dict="$here/kanji.dict"
    echo "== $t: ${seconds} s"
    # The crashing input, if any, is written into the build folder.
    if ! (cd "$build" && "./$t" -max_total_time="$seconds" -dict="$dict" \
            -print_final_stats=1 "$corpus/$t" 2>"$build/$t.log"); then
        tail -n 60 "$build/$t.log"
        echo "== $t: FAILED (log and crashing input in $build)"
        failed+=("$t")
    else
        grep -E '^stat::number_of_executed_units|^#[0-9]+.*DONE' "$build/$t.log" || true
    fi
done
if [ ${#failed[@]} -gt 0 ]; then
    echo "Fuzz findings in: ${failed[*]}"
    exit 1
fi
echo "Fuzzing: ${#targets[@]} targets, no findings"
