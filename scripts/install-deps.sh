#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian 12 packages that building, testing and running Valdrask need.
# Idempotent: only packages that are missing are installed, so a second run is quick.
set -euo pipefail

packages=(
  # build
  cmake ninja-build g++ ccache pkg-config clang-format git
  # platform libraries
  qt6-base-dev qt6-svg-dev libsdl2-dev
  # Qt's global drawing scale, which the game sets to fit the screen (a private Qt header)
  qt6-base-private-dev
  # marketd's console: its web page and live updates
  qt6-httpserver-dev qt6-websockets-dev
  # Qt Linguist: lrelease (qt6-l10n-tools) and CMake's Qt6LinguistTools (qt6-tools-dev), which
  # build the bokmål translation of Qt's standard dialogs
  qt6-l10n-tools qt6-tools-dev
  # tests and benchmarks
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  # the chronicle's PDF export is rendered to pictures in its test
  poppler-utils
  # the console's page loaded in a real browser, headless, by the market's lesson test
  chromium
  # asset build: speech, sound checks, fonts for the forms and the rendered pictures
  espeak-ng sox fonts-liberation2 fonts-dejavu-core fonts-dejavu-extra
  # running the game and its screenshot checks without a screen (imagemagick grabs and
  # compares the screen)
  xvfb xauth libgl1 libegl1 libxkbcommon-x11-0 libxcb-cursor0 imagemagick
  qt6-qpa-plugins
  # the Debian package and its test: lintian checks the package, debootstrap makes the fresh
  # Debian 12 root it is installed into
  lintian debootstrap
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
