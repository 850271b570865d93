#!/bin/sh
# C:\qv-link-fixture in the test prefix: a folder to be cleaned that holds links to a folder of
# files that must survive every clean.
set -e
[ -n "$WINEPREFIX" ] || { echo "WINEPREFIX is not set" >&2; exit 1; }
root="$WINEPREFIX/drive_c/qv-link-fixture"
rm -rf "$root"
mkdir -p "$root/cleaned/sub" "$root/precious/inner"
echo keep >"$root/precious/keep.txt"
echo keep >"$root/precious/12345678.s"
echo keep >"$root/precious/inner/deep.txt"
echo junk >"$root/cleaned/junk.txt"
echo junk >"$root/cleaned/sub/junk.txt"
ln -s ../precious "$root/cleaned/link"
ln -s ../../precious "$root/cleaned/sub/deeplink"
# Windows trims the trailing dot off a plain path "dotted\sub.": it would lead through the link.
mkdir -p "$root/dotted/sub."
echo junk >"$root/dotted/sub./junk.txt"
ln -s ../precious "$root/dotted/sub"
