#!/bin/sh
# A second drive of the test prefix for the portable browsers: a folder under the build tree,
# mapped as P: (as a stick is on one computer), and folder links inside the portable browsers'
# profiles, all to one folder of files that every clean must leave alone. Links can only be made
# from the Unix side: Wine shows a symbolic link to a folder as a folder with the reparse-point
# attribute.
#   make-portable-drive.sh make DIR | move DIR | remove DIR
# "move" gives the drive another letter (R:), as the stick gets on another computer; "remove"
# takes the letters, the links and the folders away again.
set -eu
dir=$2
devices="${WINEPREFIX:?}/dosdevices"
precious="$WINEPREFIX/drive_c/qv-portable-precious"
links="PortableApps/FirefoxPortable/Data/profile/cache2/link
PortableApps/GoogleChromePortable/Data/profile/Default/Cache/link
PortableApps/GoogleChromePortable/Data/profile/Linked Profile"
case $1 in
make)
    rm -f "$devices/p:" "$devices/r:"
    rm -rf "$dir" "$precious"
    mkdir -p "$dir" "$precious"
    for name in Preferences History Cookies places.sqlite cookies.sqlite keep.txt; do
        echo keep >"$precious/$name"
    done
    echo "$links" | while IFS= read -r path; do
        mkdir -p "$(dirname "$dir/$path")"
        ln -s "$precious" "$dir/$path"
    done
    ln -s "$dir" "$devices/p:"
    ;;
move)
    rm -f "$devices/p:"
    ln -sfn "$dir" "$devices/r:"
    ;;
remove)
    rm -f "$devices/p:" "$devices/r:"
    echo "$links" | while IFS= read -r path; do
        if [ -L "$dir/$path" ]; then rm "$dir/$path"; fi
    done
    rm -rf "$dir" "$precious"
    ;;
esac
