#!/usr/bin/env bash
# Builds the Debian package into build/ (pcorn_VERSION_ARCH.deb). With
# --install it then installs that package with apt, through sudo when not
# run as root.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/scripts/deps.sh" package
"$here/scripts/build.sh" pcorn pcorn_package_docs
(cd "$here/build" && rm -f ./pcorn_*.deb && cpack -G DEB >/dev/null)
deb="$(ls "$here"/build/pcorn_*.deb)"
echo "Built $deb"
if [ "${1:-}" = "--install" ]; then
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  $SUDO apt-get install -y "$deb"
fi
