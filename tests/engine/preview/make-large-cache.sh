#!/bin/sh
# C:\qv-large-cache\Cache in the test prefix: 20,000 cache files, made from the Unix side in a
# moment where Wine would take minutes. The preview test moves the folder into a profile and back.
set -e
[ -n "$WINEPREFIX" ] || { echo "WINEPREFIX is not set" >&2; exit 1; }
root="$WINEPREFIX/drive_c/qv-large-cache"
rm -rf "$root"
mkdir -p "$root/Cache"
cd "$root/Cache"
seq 0 19999 | sed 's/^/entry/' | xargs touch
