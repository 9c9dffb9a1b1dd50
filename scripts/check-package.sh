#!/bin/sh
# Checks the game's Debian package the way a desktop would meet it, without
# installing it: unpacks it into a scratch folder, validates the desktop
# entry and the metainfo, looks at the icons, the man page and the package's
# own fields, and runs the unpacked program headless for a few seconds.
#
#   scripts/check-package.sh build/tarnwick_<version>_<arch>.deb
set -eu
[ $# -eq 1 ] || { echo "usage: $0 PACKAGE.deb" >&2; exit 2; }
deb=$(realpath "$1")
cd "$(dirname "$0")/.."
id=example.pellorin.Tarnwick
sizes="16 22 24 32 48 64 128 256"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
root=$scratch/root
failures=0

fail() {
  echo "check-package.sh: $*" >&2
  failures=$((failures + 1))
}

# ---- the package's fields and its files ------------------------------------

field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Package)" = tarnwick ] || fail "the package is not named tarnwick"
[ "$(field Section)" = games ] || fail "the package is not in the games section"
depends=$(field Depends)
# dpkg-shlibdeps names every library the executable links.
for library in libsdl2 libgc1 libfreetype6 libfontconfig1 zlib1g libc6 fonts-liberation; do
  case ", $depends" in
    *", $library"*) ;;
    *) fail "Depends lacks $library: $depends" ;;
  esac
done

# Every file belongs to root and is readable by all; only the program runs.
dpkg-deb --contents "$deb" >"$scratch/contents"
awk '$2 != "root/root" { print "owner: " $0 }
     $1 ~ /^d/ && $1 != "drwxr-xr-x" { print "mode: " $0 }
     $1 ~ /^-/ && $6 != "./usr/bin/tarnwick" && $1 != "-rw-r--r--" { print "mode: " $0 }
     $6 == "./usr/bin/tarnwick" && $1 != "-rwxr-xr-x" { print "mode: " $0 }' "$scratch/contents" >"$scratch/bad"
[ -s "$scratch/bad" ] && fail "files with the wrong owner or mode:
$(cat "$scratch/bad")"

expected="./usr/bin/tarnwick
./usr/share/applications/$id.desktop
./usr/share/metainfo/$id.metainfo.xml
./usr/share/man/man6/tarnwick.6.gz
./usr/share/icons/hicolor/scalable/apps/$id.svg"
for size in $sizes; do
  expected="$expected
./usr/share/icons/hicolor/${size}x${size}/apps/$id.png"
done
printf '%s\n' "$expected" | sort >"$scratch/expected"
awk '$1 !~ /^d/ { print $6 }' "$scratch/contents" | sort >"$scratch/files"
diff -u "$scratch/expected" "$scratch/files" >"$scratch/diff" || fail "the package holds other files than expected:
$(cat "$scratch/diff")"

dpkg -x "$deb" "$root"

# ---- desktop entry and metainfo ---------------------------------------------

entry=$root/usr/share/applications/$id.desktop
metainfo=$root/usr/share/metainfo/$id.metainfo.xml
desktop-file-validate "$entry" || fail "desktop-file-validate rejects the desktop entry"
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli rejects the metainfo"
# The entry starts what the package installs and shows its icon.
[ "$(sed -n 's/^Exec=//p' "$entry")" = tarnwick ] || fail "the desktop entry does not start tarnwick"
[ "$(sed -n 's/^Icon=//p' "$entry")" = "$id" ] || fail "the desktop entry's icon is not $id"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
  fail "the metainfo does not launch $id.desktop"
# Its screenshots are the pictures the README shows.
for picture in $(sed -n 's|.*<image>.*/\([^/<]*\)</image>.*|\1|p' "$metainfo"); do
  [ -f "docs/screenshots/$picture" ] || fail "the screenshot $picture is not in docs/screenshots/"
  grep -q "(docs/screenshots/$picture)" README.md || fail "the README does not show the screenshot $picture"
done
grep -q '<screenshot type="default">' "$metainfo" || fail "the metainfo has no default screenshot"

# ---- icons and man page -----------------------------------------------------

for size in $sizes; do
  icon=$root/usr/share/icons/hicolor/${size}x${size}/apps/$id.png
  shape=$(identify -format '%m %wx%h %[channels]' "$icon" 2>/dev/null || echo unreadable)
  [ "$shape" = "PNG ${size}x${size} srgba" ] || fail "the ${size}x${size} icon is $shape"
done
svg=$root/usr/share/icons/hicolor/scalable/apps/$id.svg
rsvg-convert --width 64 --height 64 --output "$scratch/svg.png" "$svg" || fail "the scalable icon does not render"

man --warnings -l "$root/usr/share/man/man6/tarnwick.6.gz" >"$scratch/man.txt" 2>"$scratch/man.err" ||
  fail "man cannot format the man page"
[ -s "$scratch/man.err" ] && fail "the man page has warnings: $(cat "$scratch/man.err")"
grep -q '^NAME' "$scratch/man.txt" || fail "the man page has no NAME section"

# ---- the unpacked program runs headless ---------------------------------------

# The program finds everything in itself: it runs from the unpacked tree
# with fresh per-user folders and leaves nothing beside it.
home=$scratch/home
mkdir -p "$home/config" "$home/data" "$home/runtime"
chmod 700 "$home/runtime"
touch "$scratch/before-run"
status=0
(cd / && env -i PATH=/usr/bin:/bin HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" \
  XDG_RUNTIME_DIR="$home/runtime" SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy TARNWICK_EXIT_AFTER_MS=3000 \
  timeout 60 "$root/usr/bin/tarnwick" >"$scratch/run.out" 2>&1) || status=$?
[ "$status" -eq 0 ] || fail "the unpacked program exited with $status:
$(cat "$scratch/run.out")"
written=$(find "$root" -newer "$scratch/before-run")
[ -z "$written" ] || fail "the program wrote into its own tree: $written"
[ -n "$(find "$home/config" -type f)" ] || fail "the program kept no preferences under XDG_CONFIG_HOME"

if [ "$failures" -ne 0 ]; then
  echo "check-package.sh: $failures failures in $deb" >&2
  exit 1
fi
echo "check-package.sh: $deb is sound"
