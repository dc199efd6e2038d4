#!/usr/bin/env bash
# Runs the window tests that need a real X server (task-bar title, the
# keyboard map of the X server, the captions the desktop sees) on Qt's xcb
# platform under a virtual X server (Xvfb). A test skipped here counts as a
# failure: under X every one of them must run. Expects a built tree
# (default build/).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$here/build}" && pwd)"
"$here/scripts/deps.sh" screen

# A display number no other X server uses.
display=90
while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do
  display=$((display + 1))
done
Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true' EXIT
for _ in $(seq 100); do
  [ -e "/tmp/.X11-unix/X$display" ] && break
  sleep 0.1
done
[ -e "/tmp/.X11-unix/X$display" ] || { echo "test-x11: Xvfb did not start" >&2; exit 1; }

log="$(mktemp)"
trap 'kill "$xvfb" 2>/dev/null || true; rm -f "$log"' EXIT
status=0
(cd "$build/bin" && DISPLAY=":$display" QT_QPA_PLATFORM=xcb PCORN_TEST_DATA="$here/tests/data" \
   ./ui_tests --gtest_filter='*X11*:TaskBarTitle.*') 2>&1 | tee "$log" || status=$?
if grep -q '^\[  SKIPPED \]' "$log"; then
  echo "test-x11: a test was skipped under X" >&2
  exit 1
fi
grep -q '^\[  PASSED  \]' "$log" || status=1
exit "$status"
