#!/usr/bin/env bash
# Installs the Debian 12 packages that building, running and testing need,
# when they are missing. Safe to run again: installed packages are skipped.
set -euo pipefail

PACKAGES=(
  build-essential cmake pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libgl-dev libqt6svg6 qt6-svg-dev
  libgtest-dev googletest
  fonts-ipafont-gothic qt6-translations-l10n libxcb1-dev libfontconfig-dev
  shared-mime-info gtk-update-icon-cache
)
# Extra packages, requested by name: "bench" for the comparison tools of the
# benchmarks and the heap profilers that find where a peak of memory is,
# "fuzz" for the clang fuzzing runtime, "screen" for Xvfb runs,
# "package" for building the Debian package, "ci" for everything .ci/run
# checks (packaging, the desktop entry, file access of the started program,
# fuzzing).
# "--list" prints the packages, one a line, and installs nothing.
list=0
for extra in "$@"; do
  case "$extra" in
    --list) list=1 ;;
    bench) PACKAGES+=(nkf libc-bin sed linkchecker ripgrep python3 grep heaptrack valgrind) ;;
    fuzz) PACKAGES+=(clang libclang-rt-14-dev) ;;
    screen) PACKAGES+=(xvfb xdotool imagemagick x11-utils) ;;
    package) PACKAGES+=(dpkg-dev file) ;;
    ci) PACKAGES+=(dpkg-dev file desktop-file-utils inotify-tools clang libclang-rt-14-dev lintian appstream man-db) ;;
  esac
done

if [ "$list" -eq 1 ]; then
  printf '%s\n' "${PACKAGES[@]}"
  exit 0
fi

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
