#!/usr/bin/env bash
# Cutting the background away as a user sees it: the desktop shows through
# around a shape and through its hole, the shape's own pixels stay, a second
# Ctrl-click brings the rectangle back; the splash starts transparent.
source "$(dirname "$0")/lib.sh"
e2e_begin
root=${RIG_ROOT_COLOUR#\#}
pixel_is_not() { [ "$(pixel "$1" "$2")" != "$3" ]; }

# An orange ring (a square with a square hole) on flat green.
convert -size 200x160 xc:'#20c040' -fill '#f08010' -draw 'rectangle 40,30 159,129' \
    -fill '#20c040' -draw 'rectangle 80,60 119,99' "$E2E_DATA/ring.gif"

zavel_start ring.gif
wait_windows zavel 1
ring=$(window_ids zavel)
read -r x y w h <<<"$(geometry "$ring")"
check "the ring opens as a rectangle" wait_pixel $((x + 5)) $((y + 5)) 20c040

started=$(clock_ms)
xdotool mousemove $((x + 5)) $((y + 5)) keydown ctrl click 1 keyup ctrl
check "Ctrl-click shows the desktop around the shape" wait_pixel $((x + 5)) $((y + 5)) "$root"
echo "  the window took its new shape within $(elapsed_ms "$started") ms"
check "the desktop shows through the hole" wait_pixel $((x + 100)) $((y + 80)) "$root"
check "the shape keeps its own pixels" pixel_is $((x + 50)) $((y + 40)) f08010
screenshot transparency-ring >/dev/null

xdotool mousemove $((x + 50)) $((y + 40)) keydown ctrl click 1 keyup ctrl
check "a second Ctrl-click restores the rectangle" wait_pixel $((x + 5)) $((y + 5)) 20c040
check "and fills the hole again" wait_pixel $((x + 100)) $((y + 80)) 20c040
zavel_stop

# A picture of one colour has nothing to keep: it keeps its rectangle.
convert -size 120x90 xc:'#20c040' "$E2E_DATA/flat.gif"
zavel_start flat.gif
wait_windows zavel 1
read -r x y w h <<<"$(geometry "$(window_ids zavel)")"
wait_pixel $((x + 60)) $((y + 45)) 20c040
xdotool mousemove $((x + 60)) $((y + 45)) keydown ctrl click 1 keyup ctrl
# It shows its failure picture (the mask) until the next repaint, in place.
check "a picture the cut gives up on keeps its rectangle" pixel_is_not $((x + 2)) $((y + 2)) "$root"
screenshot transparency-failure >/dev/null
zavel_stop

zavel_start
wait_windows zavel 1
read -r x y w h <<<"$(geometry "$(window_ids zavel)")"
check "the splash starts transparent" wait_pixel $((x + 1)) $((y + 1)) "$root"
check "the splash shows its picture inside" wait_until pixel_is_not $((x + w / 2)) $((y + h / 2)) "$root"
screenshot transparency-splash >/dev/null
zavel_stop

# A 12-megapixel photo on a flat background, larger than the screen: the
# window is centred, so the screen shows background with the subject off in
# the bottom-right corner. The time is reported, not judged.
convert -size 4000x3000 xc:'#20c040' \( -size 1500x1000 plasma:red-yellow \) -gravity southeast -composite \
    -quality 90 "$E2E_DATA/photo.jpg"
zavel_start photo.jpg
wait_windows zavel 1
check "the 12-megapixel photo shows its background" wait_pixel 20 20 20c140
started=$(clock_ms)
xdotool mousemove 20 20 keydown ctrl click 1 keyup ctrl
check "a Ctrl-click reshapes the 12-megapixel photo's window" wait_pixel 20 20 "$root"
echo "  reshaped in $(elapsed_ms "$started") ms"
zavel_stop
