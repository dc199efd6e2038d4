#!/usr/bin/env bash
# Checks the installation and the Debian package of a built tree (default
# build/): installs into a staging folder (DESTDIR), validates the desktop
# entry, starts the staged program offscreen and watches it read its
# template from the staged share/pcorn, then builds the .deb and checks its
# dependencies and contents. Needs the "ci" extras of scripts/deps.sh.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$here/build}" && pwd)"
stage="$build/stage"
fail() { echo "check-install: $*" >&2; exit 1; }

# --- Staged installation -------------------------------------------------
rm -rf "$stage"
DESTDIR="$stage" cmake --install "$build" --prefix /usr >/dev/null
for f in bin/pcorn share/pcorn/PCORN.TPL share/pcorn/PCORN.HLP \
         share/applications/pcorn.desktop share/icons/hicolor/scalable/apps/pcorn.svg; do
  [ -f "$stage/usr/$f" ] || fail "the installation lacks usr/$f"
done
desktop-file-validate "$stage/usr/share/applications/pcorn.desktop" ||
  fail "the desktop entry does not validate"

# --- The staged program finds its template --------------------------------
# It runs with a fresh home and configuration and without PCORN_HOME, from an
# empty folder; its own bin/ holds no template, so the template can only come
# from ../share/pcorn. inotify reports the opening and reading of the file
# from outside the program.
work="$(mktemp -d)"
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
mkdir -p "$work/home" "$work/run" "$work/cwd"
chmod 700 "$work/run"
inotifywait -m -e open -e access --format '%e %f' "$stage/usr/share/pcorn" \
  >"$work/events" 2>"$work/inotify.log" &
pids+=($!)
for _ in $(seq 50); do
  grep -q 'Watches established' "$work/inotify.log" && break
  sleep 0.1
done
grep -q 'Watches established' "$work/inotify.log" || fail "inotifywait did not start"
(cd "$work/cwd" && exec env -u PCORN_HOME HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" \
   XDG_RUNTIME_DIR="$work/run" QT_QPA_PLATFORM=offscreen "$stage/usr/bin/pcorn" \
   >"$work/pcorn.log" 2>&1) &
pcorn=$!
pids+=("$pcorn")
read_template=0
for _ in $(seq 300); do
  if grep -qx 'ACCESS PCORN.TPL' "$work/events"; then read_template=1; break; fi
  kill -0 "$pcorn" 2>/dev/null || break
  sleep 0.1
done
if [ "$read_template" -ne 1 ]; then
  cat "$work/pcorn.log" >&2
  fail "the staged program did not read $stage/usr/share/pcorn/PCORN.TPL"
fi
kill -0 "$pcorn" 2>/dev/null || fail "the staged program ended by itself"
echo "check-install: the staged program read its template from usr/share/pcorn"

# --- Debian package ---------------------------------------------------------
(cd "$build" && rm -f ./*.deb && cpack -G DEB >/dev/null) || fail "cpack -G DEB failed"
deb="$(ls "$build"/pcorn_*.deb)"
dpkg-deb -I "$deb"
# The package names of Depends, alternatives included, one a line.
depends="$(dpkg-deb -f "$deb" Depends | tr ',|' '\n\n' | awk '{print $1}')"
for need in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6svg6 fonts-ipafont-gothic; do
  grep -qxF "$need" <<<"$depends" || fail "the package does not depend on $need"
done
contents="$(dpkg-deb -c "$deb")"
for f in ./usr/bin/pcorn ./usr/share/pcorn/PCORN.TPL ./usr/share/pcorn/PCORN.HLP \
         ./usr/share/applications/pcorn.desktop ./usr/share/icons/hicolor/scalable/apps/pcorn.svg; do
  grep -q " $f\$" <<<"$contents" || fail "the package lacks $f"
done
echo "check-install: $(basename "$deb") is sound"
