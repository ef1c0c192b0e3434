#!/usr/bin/env bash
# The group operations as a user drives them, by keys on an image window and
# by the icon bar's buttons: repel and attract while a key is held, centre,
# snug into the corner, collect around a held image, tile the screen.
source "$(dirname "$0")/lib.sh"
e2e_begin

convert -size 240x160 xc:'#d02020' -quality 95 "$E2E_DATA/red.jpg"
convert -size 200x200 xc:'#2040d0' -quality 95 "$E2E_DATA/blue.jpg"
convert -size 160x120 xc:'#20c040' "$E2E_DATA/green.gif"

# Twice the centre of a window, so halves need no rounding.
centre2() {  # centre2 ID -> "2CX 2CY"
    local x y w h
    read -r x y w h <<<"$(geometry "$1")"
    echo "$((2 * x + w)) $((2 * y + h))"
}

# The sum of the squared distances between the three centres (doubled).
spread() {
    local ax ay bx by cx cy
    read -r ax ay <<<"$(centre2 "$red")"
    read -r bx by <<<"$(centre2 "$blue")"
    read -r cx cy <<<"$(centre2 "$green")"
    echo $(((ax - bx) ** 2 + (ay - by) ** 2 + (ax - cx) ** 2 + (ay - cy) ** 2 + (bx - cx) ** 2 + (by - cy) ** 2))
}

all_inside_screen() {
    local id x y w h
    for id in "$red" "$blue" "$green"; do
        read -r x y w h <<<"$(geometry "$id")"
        ((x >= 0 && y >= 0 && x + w <= 1024 && y + h <= 768)) || {
            echo "  $id at $x $y $w $h leaves the work area" >&2
            return 1
        }
    done
}

size_is() {  # size_is ID W H
    local x y w h
    read -r x y w h <<<"$(geometry "$1")"
    [ "$w $h" = "$2 $3" ]
}

greater() { (($1 > $2)) || { echo "  $1 is not above $2" >&2; return 1; }; }

centred() {  # centred ID W H
    wait_geometry "$1" "$(((1024 - $2) / 2)) $(((768 - $3) / 2)) $2 $3"
}

# A thumbnail whose right edge is the screen's and whose top is 0.
in_corner() {  # in_corner ID W H
    wait_geometry "$1" "$((1024 - $2)) 0 $2 $3"
}

# The centre inside the collect square: side 768 / 4 - 16 = 176, right edge
# 1008, top 16.
centre_in_collect_box() {
    local cx cy
    read -r cx cy <<<"$(centre2 "$1")"
    ((cx >= 2 * 832 && cx <= 2 * 1008 + 1 && cy >= 2 * 16 && cy <= 2 * 192 + 1)) || {
        echo "  $1 centred at $((cx / 2)) $((cy / 2)), outside the collect square" >&2
        return 1
    }
}

hold_key() {  # hold_key KEY: about a second of the keyboard's auto-repeat
    xdotool keydown "$1" sleep 1 keyup "$1"
}

zavel_start red.jpg blue.jpg green.gif
wait_windows zavel 3
red=$(window_sized 240 160)
blue=$(window_sized 200 200)
green=$(window_sized 160 120)
check "three overlapping windows at actual size" \
    expect_eq "$(geometry "$red")|$(geometry "$blue")|$(geometry "$green")" \
    "392 304 240 160|412 284 200 200|432 324 160 120"

# --- keys on the last opened image, which has the focus
before=$(spread)
hold_key space
check "Space held moves the three apart" greater "$(spread)" "$before"
check "after Space every image is inside the work area" all_inside_screen
apart=$(spread)
hold_key BackSpace
check "Backspace held brings them closer" greater "$apart" "$(spread)"

xdotool key End
check "End makes the red image a 1/8 thumbnail at the top right" in_corner "$red" 30 20
check "End makes the blue image a 1/8 thumbnail at the top right" in_corner "$blue" 25 25
check "End makes the green image a 1/8 thumbnail at the top right" in_corner "$green" 20 16

# --- back to actual size, off centre, then Home
xdotool key 1
check "1 brings the red image back to actual size" wait_until size_is "$red" 240 160
not_centred() {  # not_centred ID W H
    ! geometry_is "$1" "$(((1024 - $2) / 2)) $(((768 - $3) / 2)) $2 $3"
}
check "the red image is off centre before Home" not_centred "$red" 240 160
xdotool key Home
check "Home centres the red image" centred "$red" 240 160
check "Home centres the blue image" centred "$blue" 200 200
check "Home centres the green image" centred "$green" 160 120

# --- a held image stays out of Page Up
declare -A before_collect
for id in "$red" "$blue" "$green"; do before_collect[$id]=$(geometry "$id"); done
# All three are centred on the pointer: the press holds whichever is on top.
xdotool mousemove 512 384 mousedown 1
xdotool key Prior
# Exactly one image, the held one, kept its place; the others gathered.
held_stays_others_collected() {
    local id kept=0
    for id in "$red" "$blue" "$green"; do
        if [ "$(geometry "$id")" = "${before_collect[$id]}" ]; then
            kept=$((kept + 1))
        else
            centre_in_collect_box "$id" || return 1
        fi
    done
    [ "$kept" -eq 1 ] || { echo "  $kept images kept their place, not one" >&2; return 1; }
}
check "Page Up gathers all but the held image in the top-right square" wait_until held_stays_others_collected
xdotool mouseup 1

# --- the icon bar's buttons (ranges of the command table)
wait_windows "zavel icon bar" 1
bar=$(window_ids "zavel icon bar" | head -n1)
press_button() {  # press_button X_IN_STRIP
    local x y w h
    read -r x y w h <<<"$(geometry "$bar")"
    xdotool mousemove $((x + $1)) $((y + h / 2)) click 1
}
xdotool key 1
press_button 300  # center
check "the center button centres the blue image" centred "$blue" 200 200
check "the center button centres the red image" centred "$red" 240 160
press_button 36  # tile
check "the tile button puts the red image in the first cell" wait_geometry "$red" "16 96 331 220"
check "the tile button puts the blue image in the second cell" wait_geometry "$blue" "347 41 331 331"
check "the tile button puts the green image in the third cell" wait_geometry "$green" "678 82 331 248"
press_button 320  # corner
check "the corner button makes 1/8 thumbnails at the top right" in_corner "$red" 30 20

zavel_stop
