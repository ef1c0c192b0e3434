#!/usr/bin/env bash
# A picture's own alpha as the shape of its window, as a user sees it: the
# desktop shows around an orange disc on clear ground from the start, a
# Ctrl-click shows the whole rectangle with the clear part over a light
# checkerboard, and a second one brings the shape back.
source "$(dirname "$0")/lib.sh"
e2e_begin
root=${RIG_ROOT_COLOUR#\#}

convert -size 200x160 xc:none -fill '#f08010' -draw 'circle 100,80 100,20' "$E2E_DATA/disc.png"

zavel_start disc.png
wait_windows zavel 1
disc=$(window_ids zavel)
read -r x y w h <<<"$(geometry "$disc")"
check "the disc shows its own colour inside" wait_pixel $((x + 100)) $((y + 80)) f08010
check "the desktop shows outside the disc from the start" wait_pixel $((x + 5)) $((y + 5)) "$root"
check "and between the disc and the window's side" pixel_is $((x + 195)) $((y + 80)) "$root"
screenshot alphashape-disc >/dev/null

xdotool mousemove $((x + 100)) $((y + 80)) keydown ctrl click 1 keyup ctrl
check "Ctrl-click shows the rectangle, the clear corner on the light grey square" \
    wait_pixel $((x + 5)) $((y + 5)) f0f0f0
check "and the dark grey square beside it" pixel_is $((x + 13)) $((y + 5)) cccccc
check "the disc keeps its colour" pixel_is $((x + 100)) $((y + 80)) f08010
screenshot alphashape-rectangle >/dev/null

xdotool mousemove $((x + 5)) $((y + 5)) keydown ctrl click 1 keyup ctrl
check "a second Ctrl-click brings the shape back" wait_pixel $((x + 5)) $((y + 5)) "$root"
zavel_stop
