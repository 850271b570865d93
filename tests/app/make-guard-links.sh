#!/bin/sh
# Other spellings of the user's folders for the folder guard's tests, made from the Unix side (Wine
# shows a symbolic link to a folder as a folder with the reparse-point attribute, and a link in
# dosdevices as a drive): "C:\Documents and Settings" as the junction Windows keeps for old paths,
# D: a second letter for the profile, E: a real second drive, and links in C:\qv-guard-links to
# the profile, to the documents and to E:'s root.
#   make-guard-links.sh make DIR | remove DIR
set -eu
dir=$2
drive="${WINEPREFIX:?}/drive_c"
devices="$WINEPREFIX/dosdevices"
links="$drive/qv-guard-links"
user=$(ls "$drive/users" | grep -v '^Public$' | head -n 1)
for link in "$drive/Documents and Settings" "$devices/d:" "$devices/e:" "$links/profile" "$links/documents" \
    "$links/second-root"; do
    if [ -L "$link" ]; then rm "$link"; fi
done
rm -rf "$dir"
if [ -d "$links" ]; then rmdir "$links"; fi
case $1 in
make)
    mkdir -p "$dir/second-drive" "$links"
    ln -s users "$drive/Documents and Settings"
    ln -s "../users/$user" "$links/profile"
    ln -s "../users/$user/qv-documents" "$links/documents"
    ln -s "$dir/second-drive" "$links/second-root"
    ln -s "../drive_c/users/$user" "$devices/d:"
    ln -s "$dir/second-drive" "$devices/e:"
    ;;
remove) ;;
esac
