#!/usr/bin/env bash
# The soft edge of a picture with alpha, as a user sees it: without a
# compositing manager the window's region still cuts the shape out of the
# desktop; with one (xcompmgr -n) the half-clear band blends with the desktop
# below, and the opacity fades the whole picture. A PNG named .jpg opens as
# the PNG it is, in its shape.
source "$(dirname "$0")/lib.sh"
e2e_begin
root=${RIG_ROOT_COLOUR#\#}

# Three bands: opaque red, red at alpha 128, clear.
convert -size 120x80 xc:none -fill '#ff0000' -draw 'rectangle 0,0 39,79' \
    -fill '#ff000080' -draw 'rectangle 40,0 79,79' "PNG32:$E2E_DATA/band.png"

# The blend of red at alpha ALPHA (0..255) over the colour RRGGBB, as rrggbb.
over() {
    local alpha=$1 below=$2 i value out=""
    for i in 0 2 4; do
        value=$((16#${below:$i:2} * (255 - alpha) / 255))
        [ "$i" -eq 0 ] && value=$((value + alpha))
        out+=$(printf '%02x' "$value")
    done
    echo "$out"
}

zavel_start band.png
wait_windows zavel 1
band=$(window_ids zavel)
read -r x y w h <<<"$(geometry "$band")"
check "the opaque band shows its red" wait_pixel $((x + 20)) $((y + 40)) ff0000
check "without a compositor the region shows the desktop beyond the shape" \
    wait_pixel $((x + 100)) $((y + 40)) "$root"
check "and the soft band, unblended, stands over black" wait_pixel_near $((x + 60)) $((y + 40)) 800000
screenshot softedge-plain >/dev/null

xcompmgr -n 2>/dev/null &
compositor=$!
# The compositor paints the desktop itself: measure it where no window is.
desktop_repainted() { [ "$(pixel 1010 750)" != "$root" ]; }
check "the compositor paints the desktop" wait_until desktop_repainted
desktop=$(pixel 1010 750)
check "with a compositor the soft band blends with the desktop" \
    wait_pixel_near $((x + 60)) $((y + 40)) "$(over 128 "$desktop")"
check "the opaque band keeps its red" pixel_is $((x + 20)) $((y + 40)) ff0000
check "the desktop still shows beyond the shape" pixel_is $((x + 100)) $((y + 40)) "$desktop"
screenshot softedge-composited >/dev/null

# Five steps of 10 percent down: opacity 50, a constant alpha of 128.
xdotool windowfocus --sync "$(window_ids zavel)" key bracketleft bracketleft bracketleft bracketleft bracketleft
check "at half opacity the opaque band blends too" \
    wait_pixel_near $((x + 20)) $((y + 40)) "$(over 128 "$desktop")"
check "and the soft band by both alphas" wait_pixel_near $((x + 60)) $((y + 40)) "$(over 64 "$desktop")"
screenshot softedge-half-opacity >/dev/null
zavel_stop

cp "$E2E_DATA/band.png" "$E2E_DATA/band-named.jpg"
zavel_start band-named.jpg
wait_windows zavel 1
named=$(window_ids zavel)
read -r x y w h <<<"$(geometry "$named")"
check "a PNG named .jpg opens as the PNG, its size" expect_eq "$w $h" "120 80"
check "in its shape, the soft band blended" wait_pixel_near $((x + 60)) $((y + 40)) "$(over 128 "$desktop")"
check "the desktop beyond it" pixel_is $((x + 100)) $((y + 40)) "$desktop"
zavel_stop

kill "$compositor"
wait "$compositor" 2>/dev/null
xsetroot -solid "$RIG_ROOT_COLOUR"
