#!/bin/sh
# C:\qv-firefox-links in the test prefix: a Firefox profile at a full path whose cache holds a link
# to a folder of precious files, and whose session backup folder is such a link itself.
set -e
[ -n "$WINEPREFIX" ] || { echo "WINEPREFIX is not set" >&2; exit 1; }
root="$WINEPREFIX/drive_c/qv-firefox-links"
rm -rf "$root"
mkdir -p "$root/profile/cache2" "$root/precious"
echo keep >"$root/precious/keep.txt"
echo keep >"$root/precious/recovery.jsonlz4"
ln -s "$root/precious" "$root/profile/cache2/linked"
ln -s "$root/precious" "$root/profile/sessionstore-backups"
