#!/bin/sh
# Folder links in the Chromium browsers' trees of the test prefix, all to one folder of files that
# every clean must leave alone: a profile-like folder under Chrome's User Data, a link inside
# Chrome's cache, Edge's GPUCache folder itself, and Vivaldi's Network folder (which holds the
# cookies, as the link's target does). Links can only be made from the Unix side:
# Wine shows a symbolic link to a folder as a folder with the reparse-point attribute.
# With "remove" the links and their folder go again, so that later tests in the same prefix find
# the browsers' trees without them.
set -e
. "$(dirname "$0")/prefix-local-folder.sh"
precious="$WINEPREFIX/drive_c/qv-chromium-precious"
links="Google/Chrome/User Data/Linked Profile
Google/Chrome/User Data/Default/Cache/link
Microsoft/Edge/User Data/Default/GPUCache
Vivaldi/User Data/Default/Network"
if [ "$1" = remove ]; then
  echo "$links" | while IFS= read -r path; do
    if [ -L "$local/$path" ]; then rm "$local/$path"; fi
  done
  rm -rf "$precious"
  exit 0
fi
rm -rf "$precious"
mkdir -p "$precious"
for name in Preferences History Cookies "Login Data" keep.txt; do echo keep >"$precious/$name"; done
link() {
  mkdir -p "$(dirname "$1")"
  rm -rf "$1"
  ln -s "$precious" "$1"
}
echo "$links" | while IFS= read -r path; do link "$local/$path"; done
