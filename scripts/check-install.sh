#!/usr/bin/env bash
# Checks the installation and the Debian package of a built tree (default
# build/): installs into a staging folder (DESTDIR), validates the desktop
# entry, the AppStream metadata and the manual pages, starts the staged
# program offscreen and watches it read its template from the staged
# share/pcorn, then builds the .deb and checks its dependencies, contents,
# maintainer and lintian's verdict. Needs the "ci" extras of scripts/deps.sh.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$here/build}" && pwd)"
stage="$build/stage"
fail() { echo "check-install: $*" >&2; exit 1; }

# --- Staged installation -------------------------------------------------
rm -rf "$stage"
DESTDIR="$stage" cmake --install "$build" --prefix /usr >/dev/null
installed=(bin/pcorn share/pcorn/PCORN.TPL share/pcorn/PCORN.HLP
           share/applications/pcorn.desktop share/icons/hicolor/scalable/apps/pcorn.svg
           share/doc/pcorn/copyright share/doc/pcorn/changelog.gz
           share/man/man1/pcorn.1.gz share/man/ja/man1/pcorn.1.gz
           share/metainfo/example.wendmoor.Pennacorn.metainfo.xml)
for f in "${installed[@]}"; do
  [ -f "$stage/usr/$f" ] || fail "the installation lacks usr/$f"
done
desktop-file-validate "$stage/usr/share/applications/pcorn.desktop" ||
  fail "the desktop entry does not validate"
# The AppStream metadata, checked against the installed desktop entry
# (offline: the screenshot's address is not fetched).
appstreamcli validate --no-net "$stage/usr/share/metainfo/example.wendmoor.Pennacorn.metainfo.xml" ||
  fail "the AppStream metadata does not validate"
# Both manual pages format without a warning.
for page in man1/pcorn.1.gz ja/man1/pcorn.1.gz; do
  warnings="$(LC_ALL=C.UTF-8 man -l --warnings -E UTF-8 "$stage/usr/share/man/$page" 2>&1 >/dev/null)"
  [ -z "$warnings" ] || fail "the manual page $page gives warnings: $warnings"
done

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
for f in "${installed[@]}"; do
  grep -q " ./usr/$f\$" <<<"$contents" || fail "the package lacks ./usr/$f"
done
dpkg-deb -f "$deb" Maintainer | grep -q '<[^@>]*@[^>]*>' || fail "the package's maintainer has no address"
# lintian's errors fail the check; its warnings and notes are printed.
lintian --tag-display-limit 0 "$deb" 2>&1 | tee "$work/lintian.log" | grep -v 'root privileges' || true
if grep -q '^E: ' "$work/lintian.log"; then fail "lintian reports errors for $(basename "$deb")"; fi
echo "check-install: $(basename "$deb") is sound"
