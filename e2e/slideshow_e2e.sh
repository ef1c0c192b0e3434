#!/usr/bin/env bash
# The slide show as a user drives it: the settings dialog sets the period,
# its hot spot brings the next image up once per touch, [f] runs the show,
# [Tab] and [Shift]+[Tab] walk the images, the transparency dialog reshapes
# the top image, and [q] dissolves from what the screen shows to the next
# image, inside its shape when it is transparent.
source "$(dirname "$0")/lib.sh"
e2e_begin
root=${RIG_ROOT_COLOUR#\#}

source "$(dirname "$0")/slideshow_lib.sh"

zavel_start p.gif q.gif r.gif
wait_windows zavel 3
wait_windows "zavel icon bar" 1
read -r x y w h <<<"$(geometry "$(window_ids zavel | head -1)")"
sx=$((x + 10)) sy=$((y + 10))  # outside the dialogs, which sit at the centre
check "the last image opens on top" wait_pixel $sx $sy 0000ff

menu_item 5
check "the menu's Slide Show... shows the settings dialog" wait_windows "Zavel Slide Show Settings" 1
slide=$(window_ids "Zavel Slide Show Settings")
boxes=$(edit_boxes "$slide")
period=$(head -1 <<<"$boxes")
retype "$slide" "$period" "0.5"
xdotool key Return  # Enter applies: the themed controls of today's dialogs move the Apply button
screenshot slideshow-dialog >/dev/null

# The hot spots are the black bars at the dialog's bottom left; the pointer
# over the dialog's own surface arms them again.
read -r dx dy dw dh <<<"$(geometry "$slide")"
bars=$(pixels_of "$slide" 000000 | awk -v l=$((dx + 4)) -v r=$((dx + dw * 35 / 100)) -v t=$((dy + dh * 80 / 100)) \
    -v b=$((dy + dh - 5)) '$1 >= l && $1 <= r && $2 >= t && $2 <= b')
right_bar=$(awk 'NR == 1 { lo = $1; hi = $1 } { if ($1 < lo) lo = $1; if ($1 > hi) hi = $1; x[NR] = $1; y[NR] = $2 }
    END { for (i = 1; i <= NR; i++) if (x[i] > (lo + hi) / 2) { sx += x[i]; sy += y[i]; n++ } if (n) print int(sx / n), int(sy / n) }' <<<"$bars")
read -r hx hy <<<"$right_bar"
surface_x=$((dx + dw * 35 / 100)) surface_y=$((dy + dh * 88 / 100))
# A program that has not yet looked is told only the pointer's latest place:
# the pointer rests on the dialog for a moment, as a sweeping hand passes
# over it, so that the dialog sees it there before it reaches the bar.
over_the_dialog_onto_the_bar() { xdotool mousemove $surface_x $surface_y sleep 0.3 mousemove "$hx" "$hy"; }
before=$(pixel $sx $sy)
over_the_dialog_onto_the_bar
check "the right hot spot brings the next image up" wait_pixel $sx $sy "$(next_of "$before")"
xdotool mousemove $((hx + 1)) "$hy" mousemove $((hx - 1)) "$hy" mousemove "$hx" "$hy"
check "moving about on the bar brings no more" stays $sx $sy "$(next_of "$before")" 800
over_the_dialog_onto_the_bar
check "leaving over the dialog and coming back brings the next again" \
    wait_pixel $sx $sy "$(next_of "$(next_of "$before")")"

# Keys go to the window with the keyboard focus, which the dialog keeps while
# it is open (giving an X11 window the focus does not move it under Wine):
# the user closes the dialog, and the keys reach the images again.
xdotool mousemove $((dx + dw - 12)) $((dy + 10)) click 1  # the close box
check "the close box hides the dialog" wait_windows "Zavel Slide Show Settings" 0

# f: the show raises the next image of the list every half second.
press "$(top_image)" f
seen=()
started=$(clock_ms)
colour=$(pixel $sx $sy)
while ((${#seen[@]} < 3 && $(elapsed_ms "$started") < 2500)); do
    now=$(pixel $sx $sy)
    if [ "$now" != "$colour" ]; then
        seen+=("$colour>$now")
        colour=$now
    fi
done
echo "  transitions in $(elapsed_ms "$started") ms: ${seen[*]}"
forward_steps() {
    local t
    ((${#seen[@]} == 3)) || return 1
    for t in "${seen[@]}"; do [ "${t#*>}" = "$(next_of "${t%>*}")" ] || return 1; done
}
check "f shows the three images in list order at the dialog's half-second period" forward_steps
press "$(top_image)" f
held=$(pixel $sx $sy)
stays $sx $sy "$held" 600 || held=$(pixel $sx $sy)  # a step already due may still come
check "f again stops the show" stays $sx $sy "$held" 1500

press "$(top_image)" Tab
check "Tab raises the next image of the list" wait_pixel $sx $sy "$(next_of "$held")"
press "$(top_image)" shift+Tab
check "Shift+Tab walks back" wait_pixel $sx $sy "$held"
zavel_stop

# --- a cut-out image: another picture comes over it and dissolves away again.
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
screenshot slideshow-transparent >/dev/null
# q brings the ring back on top through a dissolve that stays inside its shape.
press "$(top_image)" q
outside=0
started=$(clock_ms)
until [ "$(pixel $((x + 200)) $((y + 150)))" = f08010 ] || (($(elapsed_ms "$started") > 5000)); do
    [ "$(pixel $((x + 5)) $((y + 5)))" = "$root" ] || outside=$((outside + 1))
done
check "the dissolve paints nothing outside the ring's shape" test "$outside" -eq 0
check "and ends on the ring's own pixels" pixel_is $((x + 200)) $((y + 150)) f08010
screenshot slideshow-transparent-dissolve >/dev/null

# --- the transparency dialog: Nesting 0 and Apply keep the hole's own pixels.
# The dialog opens at the centre, over the ring's middle: the hole is looked
# at in its top-left corner, which the dialog leaves free.
menu_item 6
check "the menu's Transparency... shows its dialog" wait_windows "Zavel Transparency Settings" 1
transparency=$(window_ids "Zavel Transparency Settings")
screenshot slideshow-transparency-dialog >/dev/null
nesting=$(edit_boxes "$transparency" | sed -n 3p)  # the third box: the themed buttons below may look like boxes too
retype "$transparency" "$nesting" "0"
xdotool key Tab Tab Tab space  # from Nesting past OK and Cancel to Apply
check "Apply with Nesting 0 gives the top image's hole back its own pixels" wait_pixel $((x + 32)) $((y + 32)) 20c040
check "while its outer background stays cut away" pixel_is $((x + 5)) $((y + 5)) "$root"
screenshot slideshow-nesting >/dev/null
zavel_stop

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
