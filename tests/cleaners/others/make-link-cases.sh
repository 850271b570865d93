#!/bin/sh
# The user's documents in C:\qv-link-cases of the test prefix, and in the trees the clean tasks
# walk: folder links to their photos and a second name of their thesis (see LinkCasesTest.cpp).
# Links can only be made from the Unix side (and Wine moves a link's target, not the link): Wine
# shows a symbolic link to a folder as a folder with the reparse-point attribute, and a hard link
# as a second name. With "remove" all of it goes again.
set -e
. "$(dirname "$0")/prefix-local-folder.sh"
roaming="$(dirname "$local")/Roaming"
root="$WINEPREFIX/drive_c/qv-link-cases"
opera="$roaming/Opera/Opera"
recovery="$local/Microsoft/Internet Explorer/Recovery"
brave="$local/BraveSoftware"
rm -rf "$root" "$roaming/Opera" "$recovery" "$brave"
[ "$1" = remove ] && exit 0
mkdir -p "$root/Documents/Photos/Trip" "$root/Documents/Profile" "$opera" "$recovery/Last Active" "$recovery/High/Last Active/sub."
printf 'thesis, final version\n' >"$root/Documents/thesis.docx"
printf 'album\n' >"$root/Documents/Photos/album.dat"
printf 'beach\n' >"$root/Documents/Photos/Trip/beach.dat"
printf 'history\n' >"$root/Documents/Profile/History"
ln -s "$root/Documents/Photos" "$opera/cache4"
ln -s "$root/Documents/Photos" "$opera/thumbnails"
ln "$root/Documents/thesis.docx" "$recovery/Last Active/tab.dat"
# Windows trims the dot off a plain path "...\sub.", which then leads through the link "sub".
ln -s "$root/Documents/Photos" "$recovery/High/Last Active/sub"
# A browser profile that is a link is no profile, "Default" as much as any other.
mkdir -p "$brave/Brave-Browser/User Data/Profile 1"
echo '{}' >"$brave/Brave-Browser/User Data/Profile 1/Preferences"
ln -s "$root/Documents/Profile" "$brave/Brave-Browser/User Data/Default"
