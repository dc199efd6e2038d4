#!/usr/bin/env bash
# Builds Pennacorn and starts it; a file name may follow.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/scripts/deps.sh"
"$here/scripts/build.sh" pcorn pcorn_files
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "pcorn: no display found (DISPLAY and WAYLAND_DISPLAY are not set); start it from a desktop session." >&2
  exit 1
fi
exec "$here/build/bin/pcorn" "$@"
