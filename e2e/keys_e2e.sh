#!/usr/bin/env bash
# The keys of an image window and dragging its file out to another program,
# as a user does them.
source "$(dirname "$0")/lib.sh"
e2e_begin

convert -size 160x120 xc:'#20c040' "$E2E_DATA/green.gif"
DROP_EXE="$e2e_root/build/windows/zavel_droptarget.exe"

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

# --- drag-out with Alt onto another program, which copies
xdotool key ctrl+shift+Right ctrl+shift+Right ctrl+shift+Right ctrl+shift+Right ctrl+shift+Right
drop_log="$E2E_DATA/drop.log"
(cd "$E2E_DATA" && exec wine "$DROP_EXE" copy) >"$drop_log" 2>/dev/null {RIG_LOCK_FD}>&- &
wait_windows "zavel drop target" 1
read -r gx gy gw gh <<<"$(geometry "$green")"
xdotool mousemove $((gx + 80)) $((gy + 60)) keydown alt mousedown 1
for i in $(seq 1 20); do xdotool mousemove $((gx + 80 + i * 30)) $((gy + 60 + i * 20)); done
xdotool mousemove 750 500 mouseup 1 keyup alt
check "the drop target receives the image's path" wait_until grep -q 'dropped .*green.gif' "$drop_log"
check "a copy keeps the window" window_count_is zavel 1

# --- Escape closes the image, and with it the program
xdotool windowfocus "$green"
xdotool key Escape
check "Escape closes the window" wait_windows zavel 0
zavel_stop
