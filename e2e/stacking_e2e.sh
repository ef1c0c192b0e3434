#!/usr/bin/env bash
# The stack the user sees is the stack the program acts on. Under Wine the
# window list reorders itself within a second after a window takes a new
# shape, while the screen keeps its order: a cut picture on top must stay the
# top image for the bar's commands, and a lower picture brought forward and
# cut must be saved on top and reopen there.
source "$(dirname "$0")/lib.sh"
e2e_begin
root=${RIG_ROOT_COLOUR#\#}

convert -size 300x200 xc:'#3060c0' -fill '#e0d020' -draw 'rectangle 100,60 199,139' "$E2E_DATA/under.gif"
convert -size 200x140 xc:'#00c800' -fill '#dc1414' -draw 'circle 100,70 100,20' "$E2E_DATA/top.gif"
under="362 284 300 200"  # both open centred, the last on top
top="412 314 200 140"
bar_click() {  # bar_click LEFT RIGHT: a click in the middle of the bar's button
    local bx by bw bh
    read -r bx by bw bh <<<"$(geometry "$(window_ids "zavel icon bar" | head -1)")"
    xdotool mousemove $((bx + ($1 + $2) / 2)) $((by + bh / 2)) click 1
}

zavel_start under.gif top.gif
wait_windows zavel 2
wait_until has_geometries "$under"$'\n'"$top"
wait_pixel 512 384 dc1414
xdotool mousemove 417 319 keydown ctrl click 1 keyup ctrl
check "the cut shows the picture below around the disc" wait_pixel 417 319 3060c0
sleep 1.5  # the time in which Wine reorders its window list after a cut
bar_click 52 83  # "Fit Top Image To Screen"
check "the bar's fit acts on the cut picture on top" wait_until has_geometry "$under"
check "which grows to the screen" wait_until test "$(zavel_geometries | grep -cv "^$under\$")" -eq 1 -a \
    "$(zavel_geometries | grep -v "^$under\$" | cut -d' ' -f3)" -gt 900
screenshot stacking-fit >/dev/null
zavel_stop

zavel_start under.gif top.gif
wait_windows zavel 2
wait_pixel 512 384 dc1414
# A Ctrl-click on the covered picture brings it forward and cuts it; where the
# press only brought it forward, a second one cuts it.
cut_lower() { pixel_is 370 290 "$root"; }
xdotool mousemove 370 290 keydown ctrl click 1 keyup ctrl
wait_until cut_lower || xdotool mousemove 370 290 keydown ctrl click 1 keyup ctrl
check "a Ctrl-click brings the lower picture forward and cuts its background" wait_until cut_lower
check "its square lies over the other picture" wait_pixel 512 384 e0d020
sleep 1.5  # as above
shown=$(zavel_geometries)
open_save_dialog
type_into_save_dialog "$E2E_DATA/stack"
check "the layout is saved" wait_until test -s "$E2E_DATA/stack.zavel"
check "with the cut picture last, on top" test "$(grep -c . "$E2E_DATA/stack.zavel")" -ge 3 -a \
    -n "$(tail -n 1 "$E2E_DATA/stack.zavel" | grep under.gif)"
zavel_stop
zavel_start stack.zavel
wait_windows zavel 2
check "the layout reopens the stacking the user saw" wait_until stacking_is "$shown"
check "the square is on top again" wait_pixel 512 384 e0d020
zavel_stop
