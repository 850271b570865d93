#!/bin/sh
# C:\qv-link-cases in the test prefix: the user's documents, and in "staging" a folder link to
# their photos and a second name of the thesis, which the link-cases test moves into the trees the
# clean tasks walk. Links can only be made from the Unix side: Wine shows a symbolic link to a
# folder as a folder with the reparse-point attribute, and a hard link as a second name. The link's
# target is absolute, so that the link still leads there once moved.
set -e
[ -n "$WINEPREFIX" ] || { echo "WINEPREFIX is not set" >&2; exit 1; }
root="$WINEPREFIX/drive_c/qv-link-cases"
rm -rf "$root"
mkdir -p "$root/Documents/Photos/Trip" "$root/staging"
printf 'thesis, final version\n' >"$root/Documents/thesis.docx"
printf 'album\n' >"$root/Documents/Photos/album.dat"
printf 'beach\n' >"$root/Documents/Photos/Trip/beach.dat"
ln -s "$root/Documents/Photos" "$root/staging/photos"
ln "$root/Documents/thesis.docx" "$root/staging/thesis.dat"
