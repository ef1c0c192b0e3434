#!/usr/bin/env bash
# How an image lets the desktop and the mouse through, as a user sees it on a
# display with a compositing manager: "[" makes it see-through, "o" sends
# clicks to the window below it, Ctrl+Alt+O takes them back, and the wheel
# zooms it around the pointer.
source "$(dirname "$0")/lib.sh"
e2e_begin
RECORDER_EXE="$e2e_root/build/windows/zavel_clickrecorder.exe"
red=ff0000

# Only a compositing manager blends a see-through window with what lies
# below; Xvfb alone draws it opaque. It paints the desktop itself (grey, not
# the rig's colour), so the desktop is read from the screen where needed.
xcompmgr -n >>"$RIG_DIR/xcompmgr.log" 2>&1 {RIG_LOCK_FD}>&- &
compositor_pid=$!

# The screen at (X, Y) is about PERCENT % red over the colour of what lies
# below, which shows beside the picture at (BX, BY).
shows_red_at() { near "$(pixel "$2" "$3")" "$(blended "$red" "$1" "$(pixel "$4" "$5")")"; }
wait_red_at() {
    wait_until shows_red_at "$@" || {
        echo "  expected $1 % red over $(pixel "$4" "$5"), got $(pixel "$2" "$3")" >&2
        return 1
    }
}
clicks_recorded() { grep -c '^click' "$E2E_DATA/clicks.txt" | tr -d '\r'; }
clicks_are() { [ "$(clicks_recorded)" = "$1" ]; }
# A picture takes Ctrl and the wheel (a step less opaque) only when the mouse
# reaches it: until then the window below gets the wheel and ignores it.
wheel_lowers_opacity_at() {
    xdotool mousemove "$2" "$3" keydown ctrl click 5 keyup ctrl
    ! shows_red_at "$@"
}
# The image point under (PX, PY) stays there, within two pixels, from the
# window "X Y W H" to the window ID.
keeps_point_under() {
    local px=$1 py=$2 x y w h nx ny nw nh
    read -r x y w h <<<"$3"
    read -r nx ny nw nh <<<"$(geometry "$4")"
    awk -v px="$px" -v py="$py" -v x="$x" -v y="$y" -v w="$w" -v h="$h" \
        -v nx="$nx" -v ny="$ny" -v nw="$nw" -v nh="$nh" 'function off(a) { return a < 0 ? -a : a }
        BEGIN { exit !(off((px - x) * nw / w - (px - nx)) <= 2 && off((py - y) * nh / h - (py - ny)) <= 2) }'
}

size_is() { [ "$(geometry "$1" | cut -d' ' -f3,4)" = "$2" ]; }
wait_size() {
    wait_until size_is "$@" || {
        echo "  expected the size '$2', got '$(geometry "$1")'" >&2
        return 1
    }
}

convert -size 256x192 xc:"#$red" "$E2E_DATA/red.png"
zavel_start red.png
wait_windows zavel 1
picture=$(window_ids zavel)
read -r x y w h <<<"$(geometry "$picture")"
cx=$((x + w / 2))
cy=$((y + h / 2))
check "the picture opens opaque over the desktop" wait_red_at 100 "$cx" "$cy" 1 1

# --- opacity: three steps down are 70 %
xdotool windowfocus "$picture" key bracketleft key bracketleft key bracketleft
check "[ three times blends the picture with the desktop, 70 % red" wait_red_at 70 "$cx" "$cy" 1 1
screenshot looks-opacity >/dev/null

# --- click-through: a window placed below the picture gets the click
(cd "$E2E_DATA" && exec wine "$RECORDER_EXE" 40 40 320 260) >"$E2E_DATA/clicks.txt" 2>>"$RIG_DIR/zavel.log" \
    {RIG_LOCK_FD}>&- &
zavel_others+=("$!")
wait_windows "zavel click recorder" 1
# The user drags the picture over it, which raises the picture again.
drag_mouse "$cx" "$cy" $((cx - x + 72)) $((cy - y + 72))
check "a drag lays the picture over the other window" wait_geometry "$picture" "72 72 $w $h"
x=72
y=72
cx=$((x + w / 2))
cy=$((y + h / 2))
# Keys reach a window in order: once "]" shows, "o" has been taken.
xdotool windowfocus "$picture" key o key bracketright
wait_red_at 80 "$cx" "$cy" 50 50  # over the other window
xdotool mousemove "$cx" "$cy" click 1
check "with o a click on the picture reaches the window below it" wait_until clicks_are 1
check "the picture stays where it was" geometry_is "$picture" "$x $y $w $h"

# --- the hot key takes the clicks back, whichever window has the keyboard
xdotool key ctrl+alt+o
check "after Ctrl+Alt+O the picture takes the mouse again" wait_until wheel_lowers_opacity_at 80 "$cx" "$cy" 50 50
drag_mouse "$cx" "$cy" $((cx + 40)) $((cy + 20))
check "a drag on the picture moves it" wait_geometry "$picture" "$((x + 40)) $((y + 20)) $w $h"
check "and no more clicks reach the window below" clicks_are 1

# --- the wheel zooms 1.25 a notch around the pointer
before=$(geometry "$picture")
read -r x y w h <<<"$before"
px=$((x + w / 4))
py=$((y + h / 4))
xdotool mousemove "$px" "$py" click 4
check "one notch makes the window 1.25 times larger" wait_size "$picture" "320 240"
check "around the pointer" keeps_point_under "$px" "$py" "$before" "$picture"
xdotool click --repeat 2 --delay 1 4
check "two more make it 1.25 cubed the first size" wait_size "$picture" "500 375"
check "the image point under the pointer stays under it" keeps_point_under "$px" "$py" "$before" "$picture"
screenshot looks-zoomed >/dev/null
zavel_stop

# The scripts after this one expect the rig's own desktop.
kill "$compositor_pid"
wait "$compositor_pid" 2>/dev/null
xsetroot -solid "$RIG_ROOT_COLOUR"
check "without the compositing manager the desktop has its colour again" \
    wait_pixel 1 1 "${RIG_ROOT_COLOUR#\#}"
