#!/usr/bin/env bash
# Installs the Debian 12 packages that building, running and testing Wölbkraft need.
# Skips what is installed; uses sudo when not run as root. The one list of packages.
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config
    qt6-base-dev qt6-svg-dev qt6-base-dev-tools libqt6svg6
    qt6-tools-dev qt6-l10n-tools qt6-translations-l10n
    libturbojpeg0-dev
    fonts-liberation2
    xvfb xauth xdotool imagemagick x11-utils
    libgl1-mesa-dri
    python3 desktop-file-utils appstream shared-mime-info dpkg-dev poppler-utils
    clang-14 libclang-rt-14-dev
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'ok installed'; then
        missing+=("$p")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
