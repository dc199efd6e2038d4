#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, address and undefined-behaviour
# sanitizers) and runs each for FUZZ_SECONDS seconds (default 60).
#   fuzz/run.sh                 build and run every target
#   fuzz/run.sh fuzz_jis_to_sjis  build and run the named targets only
# FUZZ_BUILD_DIR (default fuzz/build) and FUZZ_CORPUS_DIR (default
# fuzz/corpus) say where the build and the growing corpora live.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=${FUZZ_BUILD_DIR:-$here/build}
corpus=${FUZZ_CORPUS_DIR:-$here/corpus}
seconds=${FUZZ_SECONDS:-60}
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
    targets=(fuzz_jis_to_sjis fuzz_euc_to_sjis fuzz_detect_kanji_code fuzz_widen_katakana
        fuzz_set_tag_attribute fuzz_load_delimited)
fi

# clang and its libFuzzer runtime, installed when they are missing.
fuzzer_links() {
    local dir
    dir=$(mktemp -d)
    printf 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }\n' \
        >"$dir/t.cpp"
    clang++ -fsanitize=fuzzer,address,undefined "$dir/t.cpp" -o "$dir/t" >/dev/null 2>&1
    local rc=$?
    rm -rf "$dir"
    return $rc
}
if ! command -v clang++ >/dev/null 2>&1 || ! fuzzer_links; then
    echo "Installing clang and libclang-rt-14-dev ..."
    apt-get update
    DEBIAN_FRONTEND=noninteractive apt-get install -y clang libclang-rt-14-dev cmake make
fi

cmake -S "$here" -B "$build" -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build" -j"$(nproc)" --target "${targets[@]}"

failed=0
for t in "${targets[@]}"; do
    mkdir -p "$corpus/$t"
    echo "== $t: ${seconds} s"
    # A target may bring a dictionary of its own (fuzz_set_tag_attribute: tags.dict).
    dict="$here/kanji.dict"
    [ "$t" = fuzz_set_tag_attribute ] && dict="$here/tags.dict"
    if ! (cd "$build" && "./$t" -max_total_time="$seconds" -dict="$dict" \
            -print_final_stats=1 "$corpus/$t"); then
        echo "== $t: FAILED (the crashing input is in $build)"
        failed=1
    fi
done
exit $failed
