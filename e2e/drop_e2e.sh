#!/usr/bin/env bash
# Files dropped on the program from a Linux file manager, through X11's
# drag-and-drop protocol as Wine receives it: one image on a full-size window
# takes its place, one on a thumbnail opens beside it, several open one window
# each, a layout dropped on an image window or on the icon bar opens its
# images where it recorded them, an image dropped on the bar opens, and a
# file that is no image shows as the error image.
source "$(dirname "$0")/lib.sh"
e2e_begin

# The visible image windows as "x y w h" lines, and the same from the top of
# the stacking order down (xwininfo lists the top first).
image_geometries() {
    local id
    for id in $(window_ids zavel); do geometry "$id"; done
}
has_image_at() { image_geometries | grep -qx "$1"; }
stacked_sizes() {
    local visible id
    visible=" $(window_ids zavel | tr '\n' ' ') "
    for id in $(xwininfo -root -children | awk '/"zavel"/ {print $1}'); do
        [[ $visible == *" $((id)) "* ]] && geometry "$((id))" | awk '{print $3 "x" $4}'
    done
    return 0
}
stacked_sizes_are() { [ "$(stacked_sizes | tr '\n' ' ')" = "$1" ]; }
# Where the work area (the whole screen: the rig has no taskbar) centres a window.
centred() { echo "$(((1024 - $1) / 2)) $(((768 - $2) / 2)) $1 $2"; }
windows_path() { echo "Z:${1//\//\\}"; }

convert -size 200x100 xc:'#ff0000' "$E2E_DATA/red.gif"
convert -size 80x60 xc:'#00ff00' "$E2E_DATA/green.gif"
convert -size 120x90 xc:'#0000ff' "$E2E_DATA/blue.gif"
# A name whose URI must be escaped, "%20" included, or Wine finds another file.
convert -size 150x50 xc:'#ffff00' "$E2E_DATA/a b%20#c.gif"
convert -size 60x110 xc:'#00ffff' "$E2E_DATA/cyan.gif"
convert -size 70x40 xc:'#ff00ff' "$E2E_DATA/magenta.gif"
convert -size 90x70 xc:'#d0d020' "$E2E_DATA/one.gif"
convert -size 100x80 xc:'#20d0d0' "$E2E_DATA/two.gif"
# Written by hand: one image at its own size, one shown at half size.
printf 'Zavel layout file... 2\r\n%s|40|50|90|70|0|0|0|0|0\r\n%s|700|500|50|40|0|0|0|0|0\r\n' \
    "$(windows_path "$E2E_DATA/one.gif")" "$(windows_path "$E2E_DATA/two.gif")" >"$E2E_DATA/pair.zavel"
layout_opened() { has_image_at "40 50 90 70" && has_image_at "700 500 50 40"; }
layout_shows() { pixel_is 45 55 d0d020 && pixel_near 705 505 20d0d0; }

zavel_start red.gif
wait_windows zavel 1
target=$(window_ids zavel)
wait_geometry "$target" "$(centred 200 100)"

# --- one image on a full-size window: replaced in place, the corner nearest
# the drop point (the bottom right one, at 612, 434) stays put.
check "the window takes one image dropped from X11" xdrop 600 420 green.gif
check "in place, its bottom right corner kept" wait_geometry "$target" "532 374 80 60"
check "showing the dropped image" wait_pixel 560 400 00ff00
check "and no other window opens" window_count_is zavel 1

# --- several at once on a full-size window: one new window each, centred,
# stacked in the order dropped; the target stays as it was.
check "several files are taken at once" xdrop 560 400 blue.gif "a b%20#c.gif" cyan.gif
check "each opens a window of its own" wait_windows zavel 4
check "centred, the first" has_image_at "$(centred 120 90)"
check "the escaped name" has_image_at "$(centred 150 50)"
check "the last" has_image_at "$(centred 60 110)"
check "stacked in the order dropped, the last on top" stacked_sizes_are "60x110 150x50 120x90 80x60 "
check "the target keeps its place and image" has_image_at "532 374 80 60"
check "the escaped name's image shows" wait_pixel 450 384 ffff00

# --- the icon bar: an image opens in a new window, a layout opens its images.
bar=$(window_ids "zavel icon bar" | head -1)
read -r bx by _ bh <<<"$(geometry "$bar")"
check "the bar takes an image dropped from X11" xdrop $((bx + 20)) $((by + bh / 2)) magenta.gif
check "it opens in a window of its own, centred" wait_until has_image_at "$(centred 70 40)"
check "on top" wait_pixel 512 384 ff00ff
check "the bar takes a layout dropped from X11" xdrop $((bx + 20)) $((by + bh / 2)) pair.zavel
check "its images open at the recorded places and sizes" wait_until layout_opened
check "showing their images" wait_until layout_shows
check "and nothing else opens" window_count_is zavel 7
screenshot drop-on-bar >/dev/null
zavel_stop

# --- a layout dropped alone on a full-size image window.
zavel_start red.gif
wait_windows zavel 1
target=$(window_ids zavel)
wait_geometry "$target" "$(centred 200 100)"
check "an image window takes a layout dropped from X11" xdrop 512 384 pair.zavel
check "the layout's images open at the recorded places and sizes" wait_until layout_opened
check "showing their images" wait_until layout_shows
check "the target keeps its own image" wait_pixel 512 384 ff0000
check "and its place" has_image_at "$(centred 200 100)"
check "and nothing else opens" window_count_is zavel 3

# --- one image on a thumbnail: a new window; the thumbnail stays. Moved
# aside first, so the new window in the middle does not hide it.
drag_mouse 512 384 212 184
wait_geometry "$target" "112 134 200 100"
xdotool mousemove 212 184 click 1
thumbnail_sized() { ! geometry_is "$target" "112 134 200 100"; }
wait_until thumbnail_sized
thumbnail=$(geometry "$target")
read -r tx ty tw th <<<"$thumbnail"
check "a thumbnail takes one image dropped from X11" xdrop $((tx + tw / 2)) $((ty + th / 2)) green.gif
check "it opens in a window of its own, centred" wait_until has_image_at "$(centred 80 60)"
check "the thumbnail stays as it was" geometry_is "$target" "$thumbnail"
check "and keeps its image" wait_pixel $((tx + tw / 2)) $((ty + th / 2)) ff0000

# --- a file that is neither an image nor a layout, dropped alone on the
# full-size window just opened: that window turns into the error image.
echo "no picture here" >"$E2E_DATA/notes.txt"
check "a full-size window takes a file that is no image" xdrop 512 384 notes.txt
check "and shows the error image instead" wait_until window_sized 173 186
check "in the same window" window_count_is zavel 4
zavel_stop

# --- a large picture dropped on one window decodes while the user drags
# another: the drag goes on, and the picture then takes the target's place,
# its top-left corner (the one nearest the drop point) kept.
convert -size 2400x1600 xc:'#00ff00' -quality 90 "$E2E_DATA/large.jpg"
window_with_geometry() {
    local id
    for id in $(window_ids zavel); do geometry_is "$id" "$1" && echo "$id"; done
    return 0
}
both_centred() { [ -n "$(window_with_geometry "$(centred 200 100)")" ] && [ -n "$(window_with_geometry "$(centred 60 110)")" ]; }
zavel_start red.gif cyan.gif
wait_windows zavel 2
wait_until both_centred
target=$(window_with_geometry "$(centred 200 100)")
other=$(window_with_geometry "$(centred 60 110)")
drag_mouse 512 384 812 184
wait_geometry "$other" "782 129 60 110"
check "a full-size window takes a large picture dropped from X11" xdrop 430 350 large.jpg
drag_mouse 812 184 812 584
check "another window is dragged meanwhile" wait_geometry "$other" "782 529 60 110"
check "the large picture takes the target's place" wait_geometry "$target" "412 334 2400 1600"
check "and shows" wait_pixel_near 430 350 00ff00
zavel_stop
