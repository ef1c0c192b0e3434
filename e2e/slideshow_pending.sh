#!/usr/bin/env bash
# Not run by the test command yet: under Wine the checks of the dissolve that
# [q] starts do not pass steadily (the stacking after clicks). Run it by hand
# (bash e2e/slideshow_pending.sh) while mending it; e2e/slideshow_e2e.sh
# holds the slide show's checks that pass.
#
# [q] dissolves from what the screen shows to the next image, inside its
# shape when it is transparent.
source "$(dirname "$0")/lib.sh"
e2e_begin
root=${RIG_ROOT_COLOUR#\#}

source "$(dirname "$0")/slideshow_lib.sh"

# --- q: a dissolve from what the screen shows to the next image's own pixels.
between() { # the colour lies strictly between red ff0000 and blue 0000ff
    local r=$((16#${1:0:2})) g=$((16#${1:2:2})) b=$((16#${1:4:2}))
    ((r > 0 && r < 255 && b > 0 && b < 255 && g == 0))
}
zavel_start r.gif p.gif
wait_windows zavel 2
read -r x y w h <<<"$(geometry "$(window_ids zavel | head -1)")"
sx=$((x + 10)) sy=$((y + 10))
check "red lies over blue" wait_pixel $sx $sy ff0000
press "$(top_image)" q
frames=0
started=$(clock_ms)
until [ "$(pixel $sx $sy)" = 0000ff ] || (($(elapsed_ms "$started") > 5000)); do
    between "$(pixel $sx $sy)" && frames=$((frames + 1))
done
echo "  $frames intermediate frames caught, the dissolve ended after $(elapsed_ms "$started") ms"
check "q shows frames between the two pictures" test "$frames" -gt 0
check "and ends on the next image's own pixels" pixel_is $sx $sy 0000ff
zavel_stop

# --- a transparent image dissolves inside its shape only.
# An orange ring with a hole near its top-left corner, on green, made
# transparent; then a smaller blue picture is brought over its middle.
convert -size 400x300 xc:'#20c040' -fill '#f08010' -draw 'rectangle 20,20 379,279' \
    -fill '#20c040' -draw 'rectangle 30,30 89,89' "$E2E_DATA/ring.gif"
convert -size 200x150 xc:'#0000ff' "$E2E_DATA/small.gif"
zavel_start small.gif ring.gif
wait_windows zavel 2
check "the ring's background shows" wait_pixel $((x + 5)) $((y + 5)) 20c040
xdotool mousemove $((x + 5)) $((y + 5)) keydown ctrl click 1 keyup ctrl
check "a Ctrl-click cuts the ring out" wait_pixel $((x + 5)) $((y + 5)) "$root"
check "its hole shows the desktop" wait_pixel $((x + 60)) $((y + 60)) "$root"
press "$(top_image)" Tab
check "Tab brings the blue picture over the ring" wait_pixel $((x + 200)) $((y + 150)) 0000ff
press "$(top_image)" q
outside=0
started=$(clock_ms)
until [ "$(pixel $((x + 200)) $((y + 150)))" = f08010 ] || (($(elapsed_ms "$started") > 5000)); do
    [ "$(pixel $((x + 5)) $((y + 5)))" = "$root" ] || outside=$((outside + 1))
done
check "the dissolve paints nothing outside the ring's shape" test "$outside" -eq 0
check "and ends on the ring's own pixels" pixel_is $((x + 200)) $((y + 150)) f08010
screenshot slideshow-transparent-dissolve >/dev/null
zavel_stop
