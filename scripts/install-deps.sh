#!/bin/sh
# Installs every Debian package the build, the program and the tests need.
# Does nothing when all of them are already there.
set -eu

PACKAGES="
  cmake ninja-build g++ pkg-config
  libgc-dev zlib1g-dev
  libsdl2-dev libfreetype-dev libfontconfig-dev fonts-liberation fonts-dejavu-core
  googletest libgtest-dev
  clang-14 libclang-rt-14-dev
  openjdk-17-jdk-headless
  libjpeg-turbo-progs imagemagick sox libsox-fmt-all vorbis-tools
  xvfb x11-utils zip unzip openssl librsvg2-bin
  libpixman-1-dev libpng-dev libjpeg62-turbo-dev libvorbis-dev
"

missing=""
for p in $PACKAGES; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing="$missing $p"
  fi
done
[ -z "$missing" ] && exit 0

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
# shellcheck disable=SC2086
$SUDO apt-get install -y -qq --no-install-recommends $missing
