#!/usr/bin/env bash
# Builds the tests with AddressSanitizer and UndefinedBehaviorSanitizer into
# build-asan/ and runs them. Any finding (a bad read or write, undefined
# behaviour, a leak) stops the test that meets it, so the run fails.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/scripts/deps.sh"
export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
# Leaks inside third-party libraries only, should one ever need listing.
if [ -f "$here/tests/lsan.supp" ]; then
  export LSAN_OPTIONS="suppressions=$here/tests/lsan.supp:print_suppressions=0"
fi
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
cmake -S "$here" -B "$here/build-asan" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPCORN_SANITIZE=ON \
  -DPCORN_BUILD_BENCH=OFF >/dev/null
cmake --build "$here/build-asan" -j "$(nproc)"
cd "$here/build-asan"
ctest --output-on-failure -j "$(nproc)"
