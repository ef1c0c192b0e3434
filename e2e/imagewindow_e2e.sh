#!/usr/bin/env bash
# One image window at a time, as a user handles it: move, zoom to the
# thumbnail and back, corner resize, turn with the top strip, sink with
# Shift-click; the screen shows each picture's own pixels where it should be.
source "$(dirname "$0")/lib.sh"
e2e_begin

# Flat colours, so any pixel of a picture says which picture it is.
convert -size 240x160 xc:'#d02020' -quality 95 "$E2E_DATA/red.jpg"
convert -size 200x200 xc:'#2040d0' -quality 95 "$E2E_DATA/blue.jpg"
convert -size 160x120 xc:'#20c040' "$E2E_DATA/green.gif"

zavel_start red.jpg blue.jpg green.gif
wait_windows zavel 3
red=$(window_sized 240 160)
blue=$(window_sized 200 200)
green=$(window_sized 160 120)
check "three windows at actual size, centred" \
    expect_eq "$(geometry "$red")|$(geometry "$blue")|$(geometry "$green")" \
    "392 304 240 160|412 284 200 200|432 324 160 120"

# --- drag the top one (the GIF) and then the JPEG under it out of the way
drag_mouse 512 384 112 134
check "dragging the GIF moves it by the drag" wait_geometry "$green" "32 74 160 120"
check "the moved GIF shows green" wait_pixel_near 112 134 20c040
drag_mouse 512 300 800 116
check "dragging the blue JPEG moves it by the drag" wait_geometry "$blue" "700 100 200 200"
check "the moved JPEG shows blue" wait_pixel_near 800 200 2040d0

# --- a click makes the thumbnail around the clicked point, a second one
# brings back actual size; the point stays under the pointer.
xdotool mousemove 452 344 click 1
check "a click makes a 30 x 20 thumbnail" wait_geometry "$red" "445 339 30 20"
check "the clicked point shows red" pixel_near 452 344 d02020
screenshot imagewindow-thumbnail >/dev/null
sleep 0.6  # a second press within the double-click time would be a double click
xdotool click 1
check "the next click brings back actual size" wait_geometry "$red" "396 304 240 160"
check "the clicked point still shows red" wait_pixel_near 452 344 d02020

# --- the bottom-right corner resizes, keeping the aspect
drag_mouse 895 295 820 220
check "a corner drag resizes the square to 120 x 120" wait_geometry "$blue" "700 100 120 120"
check "the resized picture is blue to its corner" wait_pixel_near 817 217 2040d0

# --- the top strip turns the GIF a quarter, around its centre (112, 134)
drag_mouse 112 78 142 78
check "the strip turns the GIF to 120 x 160" wait_geometry "$green" "52 54 120 160"
check "the turned GIF shows green at its ends" wait_pixel_near 112 60 20c040
check "and at its other end" wait_pixel_near 112 208 20c040

# --- lay the GIF over the red JPEG, then Shift-click sinks it below
drag_mouse 112 134 392 334
check "the GIF overlaps the JPEG" wait_geometry "$green" "332 254 120 160"
check "the GIF is on top where they overlap" wait_pixel_near 420 380 20c040
xdotool mousemove 360 280 keydown shift click 1 keyup shift
check "Shift-click sinks the GIF below the JPEG" wait_pixel_near 420 380 d02020
check "the GIF still shows outside the JPEG" pixel_near 360 280 20c040

screenshot imagewindow-final >/dev/null
check "the JPEG's own pixels at its centre" pixel_near 516 384 d02020
check "the resized square's own pixels" pixel_near 760 160 2040d0
check "the desktop between the pictures" pixel_is 600 600 "${RIG_ROOT_COLOUR#\#}"
zavel_stop
