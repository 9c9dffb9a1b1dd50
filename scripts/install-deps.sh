#!/bin/sh
# Installs the Debian packages a task needs; does nothing when all of them
# are already there.
#
#   scripts/install-deps.sh run      build the program (with its data) and run it
#   scripts/install-deps.sh package  that, and build the Debian package
#   scripts/install-deps.sh [test]   all of it: the tests, fuzzers, benchmarks
#                                    and the package's checks too (the default)
set -eu

# The compilers and libraries of the program; the tools that make its data at
# build time (ImageMagick draws the splash pictures and icons, rsvg-convert
# and python3 the cave pictures, oggenc the music; the DejaVu faces become
# the bitmap fonts); the Liberation faces, which the splash pictures and the
# program's own text use.
BUILD_PACKAGES="
  cmake ninja-build g++ pkg-config
  libgc-dev zlib1g-dev
  libsdl2-dev libfreetype-dev libfontconfig-dev
  fonts-liberation fonts-dejavu-core
  imagemagick librsvg2-bin python3 vorbis-tools
"

# dpkg-shlibdeps computes the package's dependencies; CPack picks the files
# to hand it with file.
PACKAGE_PACKAGES="
  dpkg-dev file
"

# The tests and their oracles, the fuzzers (clang), the benchmarks' reference
# libraries, the checkers of the desktop entry, the metainfo and the man
# page, and debootstrap for a fresh system to install the package into
# (scripts/check-package-install.sh).
TEST_PACKAGES="
  googletest libgtest-dev
  clang-14 libclang-rt-14-dev
  openjdk-17-jdk-headless
  libjpeg-turbo-progs sox libsox-fmt-all
  xvfb x11-utils zip unzip openssl
  libpixman-1-dev libpng-dev libjpeg62-turbo-dev libvorbis-dev
  desktop-file-utils appstream man-db debootstrap
"

case ${1:-test} in
  run) PACKAGES=$BUILD_PACKAGES ;;
  package) PACKAGES="$BUILD_PACKAGES $PACKAGE_PACKAGES" ;;
  test) PACKAGES="$BUILD_PACKAGES $PACKAGE_PACKAGES $TEST_PACKAGES" ;;
  *)
    echo "usage: $0 [run|package|test]" >&2
    exit 2
    ;;
esac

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
