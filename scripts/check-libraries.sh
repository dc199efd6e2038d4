#!/usr/bin/env bash
# Checks that every shared library the running program uses comes from a
# Debian package that the set-up scripts install, directly or through its
# dependencies: a library that a developer's machine happens to have (the
# SVG plugins that draw the toolbar pictures, say) would be missing on a
# fresh machine.
#   scripts/check-libraries.sh [PROGRAM]   (default build/bin/pcorn)
# The program is started offscreen with a fresh home; once its window is up
# and the libraries it has mapped (Qt plugins included, read from
# /proc/PID/maps) have stayed the same for a while, each library is traced to
# its package with dpkg -S.
# PCORN_CHECK_PACKAGES, when set, replaces the package list of
# scripts/deps.sh (to show the check failing on a shorter list).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
program="$(realpath "${1:-$here/build/bin/pcorn}")"
fail() { echo "check-libraries: $*" >&2; exit 1; }

# Packages whose libraries Qt loads only when they are installed (further
# image formats, platform themes, input methods, Wayland): the program works
# without them.
optional=(qt6-image-formats-plugins qt6-gtk-platformtheme qt6-xdgdesktopportal-platformtheme
  qt6-wayland fcitx5-frontend-qt6 ibus kde-style-breeze plasma-integration)

if [ -n "${PCORN_CHECK_PACKAGES+set}" ]; then
  listed=()
  for p in $PCORN_CHECK_PACKAGES; do listed+=("$p"); done
else
  mapfile -t listed < <("$here/scripts/deps.sh" --list)
fi

# Everything those packages bring in (hard dependencies only, as the set-up
# scripts install without recommends).
allowed="$(apt-cache depends --recurse --installed --no-recommends --no-suggests \
  --no-conflicts --no-breaks --no-replaces --no-enhances "${listed[@]}" 2>/dev/null |
  grep -E '^[a-z0-9]' | sed 's/:.*//' | sort -u)"
allowed="$(printf '%s\n' "$allowed" "${listed[@]}" "${optional[@]}" | sort -u)"

# --- Start the program and read its mapped libraries ----------------------
work="$(mktemp -d)"
pid=""
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
mkdir -p "$work/home" "$work/run"
chmod 700 "$work/run"
env -u PCORN_HOME HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" \
  XDG_RUNTIME_DIR="$work/run" QT_QPA_PLATFORM=offscreen "$program" >"$work/log" 2>&1 &
pid=$!

libraries() { grep -oE '/[^ ]+\.so(\.[0-9]+)*$' "/proc/$pid/maps" 2>/dev/null | sort -u; }
previous=""
steady=0
for _ in $(seq 120); do
  sleep 0.25
  kill -0 "$pid" 2>/dev/null || { cat "$work/log" >&2; fail "$program ended by itself"; }
  current="$(libraries)"
  if [ -n "$current" ] && [ "$current" = "$previous" ]; then
    steady=$((steady + 1))
    # Two seconds without a new library: the window is up and drawn.
    [ "$steady" -ge 8 ] && break
  else
    steady=0
  fi
  previous="$current"
done
[ "$steady" -ge 8 ] || fail "the libraries of $program did not settle within 30 s"
kill "$pid"
wait "$pid" 2>/dev/null || true
pid=""

# --- Trace each library to its package ------------------------------------
# Debian 12 packages may list a library under /lib that the running program
# maps through /usr/lib (merged /usr), so both names are tried.
problems=0
count=0
while read -r lib; do
  [ "$lib" = "$program" ] && continue
  count=$((count + 1))
  owner="$(dpkg -S "$lib" 2>/dev/null || dpkg -S "${lib#/usr}" 2>/dev/null || true)"
  owner="$(grep -v '^diversion' <<<"$owner" | head -n1 | sed 's/:.*//')"
  if [ -z "$owner" ]; then
    echo "check-libraries: $lib belongs to no Debian package" >&2
    problems=$((problems + 1))
  elif ! grep -qxF "$owner" <<<"$allowed"; then
    echo "check-libraries: $lib comes from $owner, which the set-up scripts do not install" >&2
    problems=$((problems + 1))
  fi
done <<<"$previous"
[ "$problems" -eq 0 ] || fail "$problems of $count libraries come from packages outside the set-up"
echo "check-libraries: all $count libraries of $(basename "$program") come from packages of the set-up"
