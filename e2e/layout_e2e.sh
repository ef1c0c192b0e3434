#!/usr/bin/env bash
# Layout files as a user meets them: three images (one turned, one cut out,
# one a thumbnail) saved through the main menu's save dialog come back from
# the command line in the same places, sizes, shapes and stacking, and
# through a second start's hand-off; a consolidated folder reopens after it
# is moved; a damaged layout opens what it can; a layout of 200 images opens
# (the time is reported, not judged).
source "$(dirname "$0")/lib.sh"
e2e_begin
root=${RIG_ROOT_COLOUR#\#}

convert -size 160x100 xc:'#c03020' "$E2E_DATA/turned.gif"
convert -size 120x120 xc:'#20c040' -fill '#f08010' -draw 'rectangle 30,30 89,89' "$E2E_DATA/cut.gif"
convert -size 240x200 xc:'#3050d0' "$E2E_DATA/small.gif"

zavel_start turned.gif cut.gif small.gif
wait_windows zavel 3
# All three open centred, the last on top: move each aside and change it.
wait_pixel 512 384 3050d0
# Each click waits until the drag before it has put the window in place.
drag_mouse 512 384 720 550                # small.gif to (600, 450)
wait_until has_geometry "600 450 240 200"
xdotool mousemove 720 550 click 1         # ... and down to a thumbnail
wait_pixel 512 384 f08010
drag_mouse 452 384 100 160                # cut.gif to (100, 100)
wait_until has_geometry "100 100 120 120"
xdotool mousemove 102 102 keydown ctrl click 1 keyup ctrl
check "the cut-out image shows the desktop around its shape" wait_pixel 102 102 "$root"
wait_pixel 512 384 c03020
drag_mouse 512 338 570 338                # turned.gif: a quarter turn by its top strip
check "the turned image stands upright" wait_until has_geometry "462 304 100 160"
saved=$(zavel_geometries)
echo "$saved" | sed 's/^/  saved: /'

open_save_dialog
check "the save dialog opens from the menu" wait_windows "Save layout" 1
type_into_save_dialog "$E2E_DATA/saved"
check "a name typed without an extension is saved as name.zavel" wait_until test -s "$E2E_DATA/saved.zavel"
zavel_stop

zavel_start saved.zavel
wait_windows zavel 3
check "the layout reopens the places and sizes" wait_until geometries_are "$saved"
# xwininfo lists the windows from the top of the stack down.
check "the layout reopens the stacking it saved" wait_until stacking_is "$saved"
check "the cut-out image lets the desktop show through again" wait_pixel 102 102 "$root"
check "and keeps its shape's own colour" wait_pixel 160 160 f08010
screenshot layout-reopened >/dev/null
zavel_stop

# A second start hands the layout to the running program.
convert -size 40x40 xc:'#808080' "$E2E_DATA/grey.gif"
zavel_start grey.gif
wait_windows zavel 1
zavel_start_another saved.zavel
check "a layout handed over by a second start opens its images" wait_windows zavel 4
check "in their places and sizes" wait_until has_geometries "$saved"
zavel_stop

# A consolidated folder names its images by file name alone: moved as a
# whole, it reopens from its new place, by its full path and by a bare name.
mkdir -p "$E2E_DATA/set"
convert -size 90x70 xc:'#d0d020' "$E2E_DATA/set/one.gif"
convert -size 50x80 xc:'#20d0d0' "$E2E_DATA/set/two.gif"
printf 'Zavel layout file... 2R\r\none.gif|40|50|90|70|0|0|0|0|0\r\ntwo.gif|300|60|50|80|0|0|0|0|0\r\n' \
    >"$E2E_DATA/set/set.zavel"
mv "$E2E_DATA/set" "$E2E_DATA/moved"
zavel_start "$(windows_path "$E2E_DATA/moved/set.zavel")"
wait_windows zavel 2
check "a moved consolidated folder reopens its images" wait_pixel 45 55 d0d020
check "both of them" wait_pixel 305 65 20d0d0
zavel_stop
data=$E2E_DATA
E2E_DATA=$data/moved zavel_start set.zavel
wait_windows zavel 2
check "a consolidated layout named bare finds its images in the current folder" wait_pixel 45 55 d0d020
zavel_stop
E2E_DATA=$data

# A broken line, a missing image and a line of 1000 characters.
convert -size 60x40 xc:'#e04080' "$E2E_DATA/good.gif"
long="good.gif|500|300|60|40|0|0|0|0|0|"
long=$long$(printf '7%.0s' $(seq $((1000 - ${#long}))))
printf 'Zavel layout file... 2\ngood.gif|20|20|60|40|0|0|0|0|0\nbroken|line\nmissing.gif|200|200|173|186|1|15|1|2|0\n%s\n' \
    "$long" >"$E2E_DATA/damaged.zavel"
zavel_start damaged.zavel
check "a damaged layout opens the rest" wait_windows zavel 3
check "the first image" wait_pixel 25 25 e04080
check "the image on the long line" wait_pixel 505 305 e04080
check "the missing image shows as the error image, cut out" wait_until has_geometry "200 200 173 186"
check "with the desktop around its question mark" wait_pixel 201 201 "$root"
zavel_stop

# 200 records of small images.
convert -size 24x24 xc:'#8040c0' "$E2E_DATA/tiny.gif"
{
    echo 'Zavel layout file... 2'
    for i in $(seq 0 199); do
        cp "$E2E_DATA/tiny.gif" "$E2E_DATA/tiny$i.gif"
        echo "tiny$i.gif|$((i % 20 * 40 + 10))|$((i / 20 * 40 + 10))|24|24|0|0|0|0|$((i % 4))"
    done
} >"$E2E_DATA/many.zavel"
# One X11 query per poll: asking each window's name in turn takes longer
# than the load itself. (scripts/bench-layout.sh measures it properly.)
images_mapped() { [ "$(xdotool search --onlyvisible --name '^zavel$' 2>/dev/null | wc -l)" -ge "$1" ]; }
started=$(clock_ms)
zavel_start many.zavel
check "a layout of 200 images opens them all" wait_until images_mapped 200
echo "  200 images shown $(elapsed_ms "$started") ms after the start"
check "every one of them an image window" window_count_is zavel 200
zavel_stop
