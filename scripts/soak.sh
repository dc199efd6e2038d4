#!/usr/bin/env bash
# The kill soak: an editor typing and saving in a loop is killed at random
# moments, twenty times; after each kill the next start must find the file
# whole (the saved text or the text being saved, byte for byte) and offer
# what was typed up to a second before the kill. About a minute.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/scripts/build.sh" recovery_soak recovery_typist
export QT_QPA_PLATFORM=offscreen
timeout 300 "$here/build/bin/recovery_soak" "${SOAK_ROUNDS:-20}"
