#!/usr/bin/env bash
# Dragging an image's file out to another program, as a user does it.
# Not run by the test command yet: these checks pass alone but not reliably
# in a row (a drop target that does not get the drop, a window count off
# after a copy). Run it by hand (bash e2e/keys_pending.sh) while making them
# steady; e2e/keys_e2e.sh holds the keyboard checks.
source "$(dirname "$0")/lib.sh"
e2e_begin

# Flat colours, so any pixel of a picture says which picture it is.
convert -size 160x120 xc:'#20c040' "$E2E_DATA/green.gif"
convert -size 60x40 xc:'#f0e010' "$E2E_DATA/small.gif"
DROP_EXE="$e2e_root/build/windows/zavel_droptarget.exe"

# Starts the drop target program in the data folder; it prints each path
# dropped on it to LOG. Its window covers (600, 400) to (899, 599).
drop_target_start() {  # drop_target_start LOG copy|move [FOLDER]
    local log=$1
    shift
    (cd "$E2E_DATA" && exec wine "$DROP_EXE" "$@") >"$log" 2>/dev/null {RIG_LOCK_FD}>&- &
    wait_windows "zavel drop target" 1
}

# Drags with BUTTON held (and KEY, when one is given) from one point to
# another. Every step is its own xdotool run, so Wine's drag loop sees the
# pointer travel over the windows between.
drag_out() {  # drag_out BUTTON KEY|"" X1 Y1 X2 Y2
    local button=$1 key=$2 i
    if [ -n "$key" ]; then
        xdotool mousemove "$3" "$4" keydown "$key" mousedown "$button"
    else
        xdotool mousemove "$3" "$4" mousedown "$button"
    fi
    for i in $(seq 1 20); do xdotool mousemove $(($3 + ($5 - $3) * i / 20)) $(($4 + ($6 - $4) * i / 20)); done
    xdotool mouseup "$button"
    if [ -n "$key" ]; then xdotool keyup "$key"; fi
}

# --- drag-out with Alt onto another program, which copies
zavel_start green.gif
wait_windows zavel 1
green=$(window_ids zavel)
drop_log="$E2E_DATA/drop.log"
drop_target_start "$drop_log" copy
read -r gx gy gw gh <<<"$(geometry "$green")"
drag_out 1 alt $((gx + 80)) $((gy + 60)) 750 500
check "the drop target receives the image's path" wait_until grep -q 'dropped .*green.gif' "$drop_log"
check "a copy keeps the window" window_count_is zavel 1
zavel_stop

# --- a drag-out with the right button onto another program
zavel_start green.gif
wait_windows zavel 1
right_log="$E2E_DATA/drop-right.log"
drop_target_start "$right_log" copy
drag_out 3 "" 490 370 750 500
check "a right-button drag-out reaches the drop target" wait_until grep -q 'dropped .*green.gif' "$right_log"
check "the copied picture keeps its window" window_count_is zavel 1
zavel_stop

# --- a drag-out onto a target that moves the file closes the window; one
# released over the bare desktop keeps window and file (Wine reports a drop
# with no effect there)
zavel_start green.gif small.gif
wait_windows zavel 2
small=$(window_sized 60 40)
mkdir "$E2E_DATA/moved"
move_log="$E2E_DATA/drop-move.log"
drop_target_start "$move_log" move moved
drag_out 1 alt 445 335 750 500  # off the small picture in the middle
check "the moving target receives the path" wait_until grep -q 'dropped .*green.gif' "$move_log"
check "the file is moved into its folder" wait_until test -f "$E2E_DATA/moved/green.gif"
check "and is gone from where it was" test ! -e "$E2E_DATA/green.gif"
check "the moved picture's window closes" wait_windows zavel 1
check "the other picture stays" expect_eq "$(window_ids zavel)" "$small"
check "the small picture is centred" wait_geometry "$small" "482 364 60 40"
drag_out 1 alt 500 380 100 650
# The drag loop swallows keys: a nudge that lands shows the drag is over.
xdotool windowfocus "$small"
xdotool key Right
check "a drag released over the desktop keeps the window" wait_geometry "$small" "483 364 60 40"
check "and keeps the file" test -f "$E2E_DATA/small.gif"
zavel_stop
