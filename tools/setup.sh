#!/usr/bin/env bash
# Installs every Debian package Lintas builds, tests and runs with, and enables the
# locales the number-formatting tests use. Idempotent: quick when nothing is missing.
set -euo pipefail

packages=(
  build-essential cmake pkg-config ninja-build git clang-format ccache mold
  libsdl2-dev libepoxy-dev libgl-dev libegl-dev libgles-dev libgl1-mesa-dri mesa-utils
  libbullet-dev libopenal-dev libopenal1 libsndfile1-dev libmpg123-dev
  libavformat-dev libavcodec-dev libswscale-dev libswresample-dev libavutil-dev
  libsqlite3-dev libpng-dev libjpeg-dev libstb-dev libimgui-dev fonts-dejavu-core
  libcurl4-openssl-dev libssl-dev openssl nlohmann-json3-dev libspdlog-dev libfmt-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  locales xvfb lame ffmpeg
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

if ((${#missing[@]})); then
  if [[ $(id -u) -eq 0 ]]; then
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}"
  else
    echo "Missing packages. Run as root:"
    echo "  apt-get install -y --no-install-recommends ${missing[*]}"
    exit 1
  fi
fi

need_locales=()
for l in en_US id_ID; do
  locale -a 2>/dev/null | grep -qi "^${l}\.utf-\?8$" || need_locales+=("$l")
done
if ((${#need_locales[@]})); then
  if [[ $(id -u) -eq 0 ]]; then
    for l in "${need_locales[@]}"; do
      sed -i "s/^# *\(${l}\.UTF-8 UTF-8\)/\1/" /etc/locale.gen
      grep -q "^${l}\.UTF-8 UTF-8" /etc/locale.gen || echo "${l}.UTF-8 UTF-8" >>/etc/locale.gen
    done
    locale-gen >/dev/null
  else
    echo "Locales ${need_locales[*]} are not enabled; run this script as root."
    exit 1
  fi
fi
