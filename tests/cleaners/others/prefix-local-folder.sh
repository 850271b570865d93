# Sourced by the link fixtures beside it: sets `local` to the test prefix's user's local
# application data folder (not the Public user's), or stops the fixture when there is none.
[ -n "$WINEPREFIX" ] || { echo "WINEPREFIX is not set" >&2; exit 1; }
local=
for folder in "$WINEPREFIX"/drive_c/users/*/AppData/Local; do
  case "$folder" in */users/Public/*) continue ;; esac
  local=$folder
done
[ -d "$local" ] || { echo "no local application data in $WINEPREFIX" >&2; exit 1; }
