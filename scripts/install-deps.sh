#!/usr/bin/env bash
# Installs every Debian package that the build, the programs and the tests need. Safe to run again.
set -euo pipefail

packages=(
  build-essential cmake ninja-build ccache pkg-config clang-format clang-tidy
  clang libclang-rt-14-dev
  qt6-base-dev qt6-base-dev-tools qt6-image-formats-plugins qt6-qpa-plugins libqt6svg6
  libgl-dev libegl-dev libxkbcommon-dev
  libsqlite3-dev sqlite3
  libcurl4-openssl-dev libminizip-dev zlib1g-dev libraw-dev libvips-tools libjpeg-turbo-progs xorriso
  zip unzip curl
  qtkeychain-qt6-dev
  libgtest-dev libgmock-dev
  python3 python3-pyftpdlib python3-openssl
  fonts-dejavu-core
  libimage-exiftool-perl libexiv2-dev
  qt6-translations-l10n breeze-icon-theme
  chromium-headless-shell tidy poppler-utils
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y --no-install-recommends "${missing[@]}"
