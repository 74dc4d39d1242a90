#!/usr/bin/env bash
# Installs every Debian package the build and the tests need.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libglew-dev libglu1-mesa-dev libgl-dev libfreetype-dev libpng-dev
  libjpeg62-turbo-dev zlib1g-dev libogg-dev libvorbis-dev libopenal-dev libcairo2-dev
  libx11-dev xvfb xauth xdotool libgl1-mesa-dri mesa-utils x11-apps x11-xserver-utils imagemagick
  fonts-quicksand fonts-sil-andika
  libgtest-dev libgmock-dev clang libclang-rt-14-dev ccache
)

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi

export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update
$sudo apt-get install -y "${packages[@]}" </dev/null
