#!/usr/bin/env bash
# The icon bar as a user meets it: its place, hover look and tooltips, the
# buttons acting on the top image, the main menu, moving the bar, files
# handed over by a second start.
source "$(dirname "$0")/lib.sh"
e2e_begin

bar_title="zavel icon bar"
convert -size 200x100 xc:'#ff0000' -fill '#0000ff' -draw 'rectangle 100,0 199,99' "$E2E_DATA/halves.gif"

# Visible X11 windows without a name (tooltips and popup menus), as "X Y W H".
unnamed_windows() {
    local id
    for id in $(xdotool search --onlyvisible --name '.*' 2>/dev/null); do
        [ -z "$(xdotool getwindowname "$id" 2>/dev/null)" ] && geometry "$id"
    done | grep -v ' 1024 768$'  # Wine's own desktop-sized window
    return 0
}
unnamed_count_is() { [ "$(unnamed_windows | wc -l)" -eq "$1" ]; }
unnamed_at() { unnamed_windows | grep -q "^$1 $2 "; }

# Widths of the image windows, bottom of the stacking order first.
image_widths_by_stacking() {
    local id
    for id in $(xwininfo -root -children | awk '/"zavel"/ {print $1}' | tac); do
        xwininfo -id "$id" | grep -q 'Map State: IsViewable' || continue
        geometry "$id" | awk '{print $3}'
    done
}

zavel_start halves.gif
wait_windows zavel 1
check "the bar shows" wait_windows "$bar_title" 1
bar=$(window_ids "$bar_title")
bx=$(((1024 - 528) / 2))
check "the bar is centred at the top, 528 x 16" wait_geometry "$bar" "$bx 0 528 16"
image=$(window_ids zavel)

# --- hover look and tooltip
button_x() { echo $((bx + ($1 + $2) / 2)); }  # middle of an inclusive column range
xdotool mousemove "$(button_x 396 436)" 8
check "hovering shows the hover look" wait_pixel $((bx + 399)) 3 7d7139
started=$(clock_ms)
check "the tooltip appears" wait_until unnamed_count_is 1
appeared_ms=$(elapsed_ms "$started")
check "after about a second (${appeared_ms} ms)" test "$appeared_ms" -ge 500
read -r _ _ short_w short_h <<<"$(unnamed_windows)"
check "tooltip and hover look gone after three seconds" wait_until unnamed_count_is 0
xdotool mousemove "$(button_x 240 263)" 8
check "the tooltip of a longer text appears" wait_until unnamed_count_is 1
read -r _ _ long_w long_h <<<"$(unnamed_windows)"
# "Menu" against "Distribute Images Across Screen [Page Down]": 4 against 43 characters.
check "the tooltip grows with its text (${short_w} -> ${long_w})" test $((long_w - short_w)) -ge $((39 * 4))
check "one line high either way" expect_eq "$long_h" "$short_h"
screenshot iconbar-tooltip >/dev/null
xdotool mousemove 10 700
check "leaving the bar hides it" wait_until unnamed_count_is 0

# --- buttons on the top image
read -r x y w h <<<"$(geometry "$image")"
xdotool mousemove "$(button_x 347 371)" 8 click 1
check "rotate (left click) turns counter-clockwise" wait_until geometry_is "$image" "$((x + 50)) $((y - 50)) 100 200"
check "the red half is at the bottom" wait_pixel $((x + 100)) $((y + 100)) ff0000
check "the blue half on top" wait_pixel $((x + 100)) $((y - 20)) 0000ff
xdotool click 3
check "rotate (right click) turns back" wait_until geometry_is "$image" "$x $y 200 100"
check "red on the left again" wait_pixel $((x + 20)) $((y + 50)) ff0000
xdotool mousemove "$(button_x 372 395)" 8 click 1
check "transparent cuts the corner's colour away" wait_pixel $((x + 20)) $((y + 50)) "${RIG_ROOT_COLOUR#\#}"
check "and keeps the rest" wait_pixel $((x + 180)) $((y + 50)) 0000ff
# A right click: a second left click this soon would be a double click, which acts once.
xdotool click 3
check "a second click gives the rectangle back" wait_pixel $((x + 20)) $((y + 50)) ff0000
xdotool mousemove "$(button_x 52 83)" 8 click 1
check "size-screen fits the image into the work area less 16" wait_until geometry_is "$image" "16 136 992 496"

# --- the main menu
xdotool mousemove "$(button_x 396 436)" 8 click 1
check "the menu opens under its button" wait_until unnamed_at $((bx + 396)) 16
screenshot iconbar-menu >/dev/null
# Stay Open is the eighth item: choosing it subdues the bar.
xdotool key Down Down Down Down Down Down Down Down Return
check "choosing Stay Open subdues the bar" wait_pixel $((bx + 399)) 3 8c7a46
xdotool mousemove "$(button_x 396 436)" 8 click 3
check "a right click opens it too" wait_until unnamed_at $((bx + 396)) 16
screenshot iconbar-menu-checked >/dev/null
xdotool key Down Down Down Down Down Down Down Down Return
check "choosing it again restores the bar" wait_pixel $((bx + 399)) 3 b5a55a

# --- moving the bar by its grip, snapping to the top
grip=$(button_x 437 476)
drag_mouse "$grip" 8 $((grip - 100)) 58
check "the grip moves the bar" wait_geometry "$bar" "$((bx - 100)) 50 528 16"
drag_mouse $((grip - 100)) 58 $((grip - 100)) 11
check "within five pixels of the top it snaps there" wait_geometry "$bar" "$((bx - 100)) 0 528 16"
bx=$((bx - 100))

# --- a second start hands its files over, in order
for n in 60 50 40; do convert -size "${n}x${n}" xc:'#00ff00' "$E2E_DATA/w$n.gif"; done
zavel_start_another w60.gif w50.gif w40.gif
check "the second start ends at once" wait_until bash -c "! kill -0 $ZAVEL_OTHER_PID 2>/dev/null"
check "its three files open in the running program" wait_windows zavel 4
check "in the order given" expect_eq "$(image_widths_by_stacking | tail -3 | tr '\n' ' ')" "60 50 40 "

# --- close ends the program
xdotool mousemove "$(button_x 504 527)" 8 click 1
check "close ends the program" wait_until bash -c "! kill -0 $ZAVEL_PID 2>/dev/null"
zavel_stop

# --- a hundred paths handed over at once
zavel_start +
check "a + start shows only the bar" wait_windows "$bar_title" 1
check "and no image" window_count_is zavel 0
files=()
for i in $(seq 1 100); do
    files+=("p$i.gif")
    convert -size "$((100 + i))x20" xc:'#808080' "$E2E_DATA/p$i.gif"
done
started=$(clock_ms)
zavel_start_another "${files[@]}"
check "a hundred handed-over files open" wait_windows zavel 100
echo "# a hundred paths handed over and open in $(elapsed_ms "$started") ms"
expected=$(seq 101 200 | tr '\n' ' ')
check "all in the order given, none lost" expect_eq "$(image_widths_by_stacking | tr '\n' ' ')" "$expected"
zavel_stop
