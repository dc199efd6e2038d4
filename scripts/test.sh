#!/usr/bin/env bash
# Builds Pennacorn and runs every test. Window tests use Qt's offscreen
# platform, so no display is needed.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/scripts/deps.sh"
"$here/scripts/build.sh"
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
cd "$here/build"
ctest --output-on-failure -j "$(nproc)"
