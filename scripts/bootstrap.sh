#!/usr/bin/env bash
# Installs every Debian 12 package that building, playing and testing need.
# Does nothing when they are all there already.
set -euo pipefail

packages=(
  cmake g++ make pkg-config
  qt6-base-dev qt6-qpa-plugins
  libsdl2-dev
  libgtest-dev
  fonts-ipafont-gothic
  xvfb xdotool xauth x11-utils
  qt6-wayland weston
  pulseaudio pulseaudio-utils libpulse-dev sox
  dpkg-dev lintian desktop-file-utils appstream
)

source "$(dirname "$0")/install_packages.sh"
install_packages bootstrap "${packages[@]}"
