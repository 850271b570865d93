#!/bin/sh
# A small drive for the tests that need a full one: a tmpfs mounted at DIR and mapped as drive Q:
# of the test prefix. Where the machine does not allow mounting, no drive appears and those tests
# say so and skip.
#   full-drive.sh mount DIR | unmount DIR
set -u
dir=$2
link="${WINEPREFIX:?}/dosdevices/q:"
case $1 in
mount)
    mkdir -p "$dir"
    if ! mountpoint -q "$dir"; then
        mount -t tmpfs -o size=8m qv-full-drive "$dir" 2>/dev/null || { rmdir "$dir"; exit 0; }
    fi
    ln -sfn "$dir" "$link"
    ;;
unmount)
    rm -f "$link"
    if mountpoint -q "$dir"; then umount "$dir"; fi
    rmdir "$dir" 2>/dev/null
    ;;
esac
exit 0
