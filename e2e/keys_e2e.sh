#!/usr/bin/env bash
# The keys of an image window as a user presses them. (Dragging a file out
# to another program is checked by e2e/dragout_e2e.sh.)
source "$(dirname "$0")/lib.sh"
e2e_begin

# Flat colours, so any pixel of a picture says which picture it is.
convert -size 160x120 xc:'#20c040' "$E2E_DATA/green.gif"
convert -size 240x160 xc:'#d02020' "$E2E_DATA/red.gif"
convert -size 200x200 xc:'#2040d0' "$E2E_DATA/blue.gif"
# An orange subject on a flat green background.
convert -size 200x160 xc:'#20c040' -fill '#f08010' -draw 'rectangle 40,30 159,129' "$E2E_DATA/subject.gif"
WINTEXT_EXE="$e2e_root/build/windows/zavel_wintext.exe"
HELP_TITLE="Zavel Image Viewer"
root=${RIG_ROOT_COLOUR#\#}

# The file names in the help window's path listing, in its order, and the
# program folder above them.
help_listing() {
    wine "$WINTEXT_EXE" "$HELP_TITLE" 2>/dev/null {RIG_LOCK_FD}>&- | tr -d '\r'
}
listed_names() {
    help_listing | sed -n '/^Image Paths:$/,$p' | sed '1d; s/ [0-9]*$//; s/.*\\//' | paste -sd' '
}
listed_names_are() { [ "$(listed_names)" = "$1" ]; }
wait_listed_names() {
    wait_until listed_names_are "$1" || {
        echo "  expected '$1', got '$(listed_names)'; the listing:" >&2
        help_listing | sed 's/^/    /' >&2
        return 1
    }
}

zavel_start green.gif
wait_windows zavel 1
green=$(window_ids zavel)
read -r x0 y0 w0 h0 <<<"$(geometry "$green")"
xdotool windowfocus "$green"  # the new window is the active one

# --- turning
xdotool key l
check "l turns the picture" wait_until bash -c "xdotool getwindowgeometry $green | grep -q 'Geometry: 120x160'"
xdotool key r
check "r turns it back" wait_until bash -c "xdotool getwindowgeometry $green | grep -q 'Geometry: 160x120'"

# --- nudges: 1, 4 with Shift, 10 with Ctrl, 32 with both
xdotool key Left
check "an arrow nudges by 1" wait_geometry "$green" "$((x0 - 1)) $y0 $w0 $h0"
xdotool key shift+Left
check "Shift nudges by 4" wait_geometry "$green" "$((x0 - 5)) $y0 $w0 $h0"
xdotool key ctrl+Up
check "Ctrl nudges by 10" wait_geometry "$green" "$((x0 - 5)) $((y0 - 10)) $w0 $h0"
xdotool key ctrl+shift+Down
check "Ctrl and Shift nudge by 32" wait_geometry "$green" "$((x0 - 5)) $((y0 + 22)) $w0 $h0"
xdotool key Right
check "after Shift is let go, the step is 1 again" wait_geometry "$green" "$((x0 - 4)) $((y0 + 22)) $w0 $h0"
for _ in $(seq 40); do xdotool key ctrl+shift+Left; done
check "nudges stop with 16 pixels on the screen" wait_geometry "$green" "$((16 - w0)) $((y0 + 22)) $w0 $h0"

# --- Escape closes the image, and with it the program
xdotool windowfocus "$green"
xdotool key Escape
check "Escape closes the window" wait_windows zavel 0
zavel_stop

# --- s sinks a window below the others; h shows the help window
zavel_start red.gif blue.gif
wait_windows zavel 2
blue=$(window_sized 200 200)
check "the square opened last lies on top" wait_pixel 512 384 2040d0
xdotool windowfocus "$blue"
xdotool key s
check "s sinks it below the other picture" wait_pixel 512 384 d02020
check "it still shows outside the other picture" pixel_is 512 290 2040d0
check "no help window before it is asked for" window_count_is "$HELP_TITLE" 0
xdotool windowfocus "$blue"
xdotool key h
check "h shows the help window" wait_windows "$HELP_TITLE" 1
zavel_stop

# --- t cuts the background away and brings it back; F1 shows the help window
zavel_start subject.gif
wait_windows zavel 1
subject=$(window_ids zavel)
read -r x y w h <<<"$(geometry "$subject")"
check "the picture opens as a rectangle" wait_pixel $((x + 5)) $((y + 5)) 20c040
xdotool windowfocus "$subject"
xdotool key t
check "t shows the desktop where the background was" wait_pixel $((x + 5)) $((y + 5)) "$root"
check "the subject keeps its own pixels" pixel_is $((x + 100)) $((y + 80)) f08010
xdotool key t
check "t again brings the background back" wait_pixel $((x + 5)) $((y + 5)) 20c040
xdotool key F1
check "F1 shows the help window" wait_windows "$HELP_TITLE" 1
zavel_stop

# --- Ctrl+P lists the program folder and the open images in the help window
zavel_start red.gif blue.gif green.gif
wait_windows zavel 3
xdotool windowfocus "$(window_sized 160 120)"
xdotool key ctrl+p
check "Ctrl+P shows the help window" wait_windows "$HELP_TITLE" 1
check "it lists the three images in opening order" wait_listed_names "red.gif blue.gif green.gif"
program_folder=$(dirname "$ZAVEL_EXE")
check "it names the program's folder" \
    expect_eq "$(help_listing | sed -n '1p; 2s/^Z://p' | tr '\\' /)" "Executable path:
$program_folder"
zavel_stop

# --- Shift during a corner resize frees the aspect; letting go restores it
zavel_start green.gif
wait_windows zavel 1
green=$(window_ids zavel)
check "the 160 x 120 picture opens centred" wait_geometry "$green" "432 324 160 120"
xdotool windowfocus "$green"
xdotool mousemove 587 439 mousedown 1  # 5 pixels inside the bottom-right corner
for i in $(seq 1 10); do xdotool mousemove $((587 + i * 85 / 10)) $((439 - i * 25 / 10)); done
# The mouse is at 240 x 90 from the window's top-left: a wider box than 4:3.
check "the corner keeps the 4:3 aspect" wait_geometry "$green" "432 324 120 90"
xdotool keydown shift
check "Shift gives the window the free size under the mouse" wait_geometry "$green" "432 324 240 90"
xdotool keyup shift
check "letting go of Shift brings the aspect back" wait_geometry "$green" "432 324 120 90"
xdotool mouseup 1
check "the release keeps the size" wait_geometry "$green" "432 324 120 90"
# The resampling may take a flat colour a step off.
check "the picture fills the resized window" wait_pixel_near 549 411 20c040
zavel_stop
