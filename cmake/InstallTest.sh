#!/bin/sh
# Installs the build into PREFIX and runs the installed program from a folder
# outside the build tree, with nothing pointing it at its data: it must find
# share/luckyreels by itself.
#   InstallTest.sh CMAKE BUILD_DIR PREFIX VERSION
set -u
cmake=$1
build=$2
prefix=$3
version=$4
fail() {
    echo "install test: $*"
    exit 1
}

rm -rf "$prefix"
"$cmake" --install "$build" --prefix "$prefix" >/dev/null || fail "cmake --install failed"
program=$prefix/bin/luckyreels
for file in "$program" "$prefix/share/luckyreels/assets/Scenes/Main.scene" \
    "$prefix/share/luckyreels/packages/DefaultPackage/manifest.json" \
    "$prefix/share/applications/luckyreels.desktop" "$prefix/share/man/man6/luckyreels.6" \
    "$prefix/share/doc/luckyreels/LICENSE" "$prefix/share/doc/luckyreels/CREDITS" \
    "$prefix/share/luckyreels/assets/Icons/luckyreels.png"; do
    [ -e "$file" ] || fail "$file was not installed"
done
# The package's files are installed once, built.
[ -e "$prefix/share/luckyreels/assets/DefaultPackage" ] && fail "the package's sources were installed beside it"
# One icon per size of the hicolor theme, each of the size its folder says (the PNG header's width and height).
for size in 16 32 48 64 128 256; do
    icon=$prefix/share/icons/hicolor/${size}x$size/apps/luckyreels.png
    [ -e "$icon" ] || fail "$icon was not installed"
    shown=$(od -An -tu1 -j16 -N8 "$icon" | awk '{ print $3 * 256 + $4 "x" $7 * 256 + $8 }')
    [ "$shown" = "${size}x$size" ] || fail "$icon is $shown, not ${size}x$size"
done
metainfo=$(ls "$prefix"/share/metainfo/*.metainfo.xml 2>/dev/null)
[ -n "$metainfo" ] || fail "no AppStream file was installed"
grep -q "<release version=\"$version\"" $metainfo || fail "the AppStream file has no release $version"
grep -q '^\.TH LUCKYREELS 6 "[0-9]\{4\}-[0-9][0-9]-[0-9][0-9]"' "$prefix/share/man/man6/luckyreels.6" \
    || fail "the man page has no date"
grep -qx 'Icon=luckyreels' "$prefix/share/applications/luckyreels.desktop" || fail "the desktop entry names no icon"

away=$(mktemp -d)
trap 'rm -rf "$away"' EXIT
cd "$away" || exit 1
unset LUCKYREELS_ASSETS LUCKYREELS_PACKAGES

shown=$("$program" --version) || fail "--version failed"
[ "$shown" = "luckyreels $version" ] || fail "--version printed \"$shown\", not \"luckyreels $version\""

"$program" --headless --frames 60 --data-dir "$away/data" || fail "60 headless frames exited with $?"

# Past the privacy terms the game opens its package; a package it cannot read is logged.
cat >"$away/play.txt" <<'SCRIPT'
frames 3
expect-visible acceptButton
click acceptButton
frames 60
SCRIPT
"$program" --headless --script "$away/play.txt" --data-dir "$away/played" 2>"$away/stderr.txt" \
    || fail "the installed program could not play: $(cat "$away/stderr.txt")"
if grep -q 'failed to initialise\|cannot' "$away/played/Player.log"; then
    fail "the installed program logged a failure: $(cat "$away/played/Player.log")"
fi
echo "install test: $program runs from $away with its data from $prefix/share/luckyreels"
