#!/usr/bin/env bash
# Installs what the build, the program and the tests need on Debian 12.
# Idempotent and quick when nothing changed: a stamp holds a hash of the package list, and the
# packages are only looked at again when that list or the system's package database has changed
# since the last check (an installed or removed package touches the database).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
packages=(
  build-essential cmake ninja-build ccache pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-multimedia-dev libqt6multimediawidgets6 libqt6svg6
  qt6-qpa-plugins libgl-dev libxkbcommon-dev libxcb1-dev
  libgtest-dev libbenchmark-dev
  fonts-liberation fonts-dejavu-core
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-plugins-ugly gstreamer1.0-libav
  imagemagick ffmpeg
  sword-text-kjv libsword-utils
  xvfb xauth openbox metacity x11-utils xdotool python3
  poppler-utils
)
stamp=${QM_SETUP_STAMP:-${QM_BUILD_DIR:-$root/build}/.setup-packages}
database=/var/lib/dpkg/status
list_hash=$(printf '%s\n' "${packages[@]}" | sha256sum | cut -d' ' -f1)
if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$list_hash" ] && [ ! "$database" -nt "$stamp" ]; then
  exit 0
fi

# One query for the whole list; a package dpkg has never heard of is missing too.
installed=$(dpkg-query -W -f='${Package} ${db:Status-Status}\n' "${packages[@]}" 2>/dev/null || true)
missing=()
for p in "${packages[@]}"; do
  grep -qx "$p installed" <<<"$installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
mkdir -p "$(dirname "$stamp")"
echo "$list_hash" >"$stamp"
