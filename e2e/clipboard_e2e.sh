#!/usr/bin/env bash
# The clipboard as a user meets it: another program puts a picture there
# (as PNG, or as a plain bitmap) and Ctrl+V opens it centred in a window of
# its own; Ctrl+C on that window and Ctrl+V again open the same picture once
# more.
source "$(dirname "$0")/lib.sh"
e2e_begin

PUTCLIP_EXE="$e2e_root/build/windows/zavel_putclip.exe"
put_on_clipboard() { wine "$PUTCLIP_EXE" "$1" "$(windows_path "$E2E_DATA/$2")" 2>/dev/null {RIG_LOCK_FD}>&-; }
# Where the work area (the whole screen: the rig has no taskbar) centres a window.
centred() { echo "$(((1024 - $1) / 2)) $(((768 - $2) / 2)) $1 $2"; }

# Flat colours, so any pixel of a picture says which picture it is.
convert -size 160x120 xc:'#20c040' "$E2E_DATA/green.gif"
convert -size 100x80 xc:'#d02020' "$E2E_DATA/red.png"
convert -size 60x40 xc:'#2040d0' BMP3:"$E2E_DATA/blue.bmp"

zavel_start green.gif
wait_windows zavel 1
xdotool windowfocus "$(window_ids zavel)"

# --- a PNG another program put there
check "a program puts a PNG on the clipboard" put_on_clipboard png red.png
xdotool key ctrl+v
check "Ctrl+V opens it in a window of its own" wait_windows zavel 2
red=$(window_sized 100 80)
check "centred on the screen" wait_geometry "$red" "$(centred 100 80)"
check "showing the picture" wait_pixel 512 384 d02020

# --- copied from the pasted window and pasted again
xdotool windowfocus "$red"
xdotool key ctrl+c
xdotool key ctrl+v
check "Ctrl+C then Ctrl+V opens the copy" wait_windows zavel 3
check "of the same size, centred too" wait_until bash -c \
    "[ \$(xdotool search --onlyvisible --name '^zavel\$' getwindowgeometry %@ | grep -c 'Geometry: 100x80') -eq 2 ]"
check "showing the same colour" wait_pixel 512 384 d02020

# --- a plain bitmap (CF_DIB)
check "a program puts a bitmap on the clipboard" put_on_clipboard dib blue.bmp
xdotool key ctrl+v
check "Ctrl+V opens the bitmap" wait_windows zavel 4
check "centred" wait_geometry "$(window_sized 60 40)" "$(centred 60 40)"
check "showing the bitmap" wait_pixel 512 384 2040d0
zavel_stop
