#!/usr/bin/env bash
# Installs the Debian 12 packages the build and the tests need, when missing.
set -euo pipefail
pkgs=(cmake g++ make ccache libgtest-dev libbenchmark-dev qt6-base-dev qt6-multimedia-dev qt6-svg-dev poppler-utils
      libqt6svg6-dev fonts-dseg fonts-roboto-unhinted fonts-liberation xvfb xauth pulseaudio
      desktop-file-utils appstream dpkg-dev
      xserver-xorg-core xserver-xorg-video-dummy x11-xserver-utils xdotool
      qt6-httpserver-dev qt6-websockets-dev chromium python3 clang-format
      libmosquitto-dev mosquitto mosquitto-clients pkg-config openssl libpulse-dev
      qt6-translations-l10n openbox x11-utils libqrencode-dev zbar-tools
      g++-mingw-w64-x86-64-posix wine64 googletest
      libxtst-dev libxdamage-dev python3-jsonschema
      nlohmann-json3-dev)
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
# The league page's MQTT client comes from the npm registry at build time.
if ! command -v npm >/dev/null; then
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends npm
fi
