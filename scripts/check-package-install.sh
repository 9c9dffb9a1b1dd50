#!/bin/sh
# Installs the game's package into a fresh Debian 12 system with apt, runs
# the installed game headless as an ordinary user and purges the package.
# Fails when the install or the game fails, when a file or folder of the
# package is left, or when the game or the purge left anything else outside
# the user's home (the packages it depends on stay, as apt leaves them).
# The fresh system is a minimal debootstrap in build-chroot/base, made once
# (a few minutes, from the Debian mirror) and copied for every run. Needs
# root; scripts/test.sh does not run it.
#
#   scripts/check-package-install.sh PACKAGE.deb
set -eu
[ $# -eq 1 ] || { echo "usage: $0 PACKAGE.deb" >&2; exit 2; }
deb=$(realpath "$1")
cd "$(dirname "$0")/.."
top=$(pwd)/build-chroot
base=$top/base
work=$top/work

if [ ! -f "$base/.complete" ]; then
  rm -rf "$base"
  mkdir -p "$top"
  debootstrap --variant=minbase bookworm "$base" http://deb.debian.org/debian
  touch "$base/.complete"
fi
rm -rf "$work"
cp -a "$base" "$work"
mount -t proc proc "$work/proc"
trap 'umount "$work/proc"' EXIT
cp "$deb" "$work/tmp/"
package=/tmp/$(basename "$deb")

inside() { chroot "$work" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin DEBIAN_FRONTEND=noninteractive "$@"; }

# What the system holds apart from the places that change by themselves.
snapshot() {
  inside find / -xdev \( -path /proc -o -path /tmp -o -path /var/cache -o -path /var/log \
    -o -path /var/lib/apt -o -path /var/lib/dpkg -o -path /home/player -o -path /dev \) -prune -o -print | sort
}

inside useradd --create-home --uid 1000 player
inside apt-get update -qq
inside apt-get install -y -qq "$package"
inside dpkg -L tarnwick | sort >"$top/owned.txt"
snapshot >"$top/installed.txt"

# The game, run as the user would from the menu: from the home folder, its
# per-user files under the default XDG folders.
status=0
chroot --userspec=1000:1000 "$work" env -i PATH=/usr/bin:/bin HOME=/home/player SDL_VIDEODRIVER=offscreen \
  SDL_AUDIODRIVER=dummy TARNWICK_EXIT_AFTER_MS=3000 sh -c 'cd && timeout 60 tarnwick' || status=$?
[ "$status" -eq 0 ] || { echo "check-package-install.sh: the installed game exited with $status" >&2; exit 1; }
[ -d "$work/home/player/.config/Pellorin" ] && [ -d "$work/home/player/.local/share/Pellorin" ] ||
  { echo "check-package-install.sh: the game kept nothing in the default XDG folders" >&2; exit 1; }

inside apt-get purge -y -qq tarnwick
snapshot >"$top/purged.txt"

# Gone: exactly what the package held, less the folders other packages share.
comm -23 "$top/installed.txt" "$top/purged.txt" >"$top/gone.txt"
comm -13 "$top/installed.txt" "$top/purged.txt" >"$top/appeared.txt"
comm -12 "$top/owned.txt" "$top/purged.txt" >"$top/kept.txt"
failed=0
while read -r path; do
  [ -d "$work$path" ] && inside dpkg -S "$path" >/dev/null 2>&1 && continue
  echo "check-package-install.sh: left after the purge: $path" >&2
  failed=1
done <"$top/kept.txt"
if [ -s "$top/appeared.txt" ]; then
  echo "check-package-install.sh: made by the game or the purge:" >&2
  cat "$top/appeared.txt" >&2
  failed=1
fi
if [ -n "$(comm -23 "$top/gone.txt" "$top/owned.txt")" ]; then
  echo "check-package-install.sh: the purge took files that were not the package's:" >&2
  comm -23 "$top/gone.txt" "$top/owned.txt" >&2
  failed=1
fi
[ "$failed" -eq 0 ] || exit 1
echo "check-package-install.sh: $(basename "$deb") installs, runs and purges cleanly on a fresh Debian 12" \
  "($(wc -l <"$top/gone.txt") files and folders gone)"
