#!/usr/bin/env bash
# Dragging an image's file out to another program, as a user does it: with
# Alt and the left button, or with the right button, onto a window of the
# drop target program (registered for OLE drops: under Wine an OLE drag does
# not reach a window that only accepts shell drops).
source "$(dirname "$0")/lib.sh"
e2e_begin

# Flat colours, so any pixel of a picture says which picture it is.
convert -size 160x120 xc:'#20c040' "$E2E_DATA/green.gif"
convert -size 60x40 xc:'#f0e010' "$E2E_DATA/small.gif"
DROP_EXE="$e2e_root/build/windows/zavel_droptarget.exe"

# Starts the drop target program in the data folder; it prints each path
# dropped on it to LOG. Its window covers (600, 400) to (899, 599) and shows
# only once it takes drops. Wine delivers a second drop to one process
# never, so every case starts a target of its own.
drop_target_start() {  # drop_target_start LOG copy|move [FOLDER]
    local log=$1
    shift
    (cd "$E2E_DATA" && exec wine "$DROP_EXE" "$@") >"$log" 2>/dev/null {RIG_LOCK_FD}>&- &
    zavel_others+=("$!")
    wait_windows "zavel drop target" 1
}

# Drags the picture in window SOURCE with BUTTON held (and KEY, when one is
# given) from one point to another. The picture takes the keyboard focus
# first: a key typed into another program reaches Wine by that program's
# own connection, and may arrive after the press it was meant to go with.
# Every step is its own xdotool run, so Wine's drag loop sees the pointer
# travel over the windows between.
drag_out() {  # drag_out SOURCE BUTTON KEY|"" X1 Y1 X2 Y2
    local source=$1 button=$2 key=$3 i
    shift 3
    xdotool windowfocus --sync "$source"
    if [ -n "$key" ]; then
        xdotool mousemove "$1" "$2" keydown "$key" mousedown "$button"
    else
        xdotool mousemove "$1" "$2" mousedown "$button"
    fi
    for i in $(seq 1 20); do xdotool mousemove $(($1 + ($3 - $1) * i / 20)) $(($2 + ($4 - $2) * i / 20)); done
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
drag_out "$green" 1 alt $((gx + 80)) $((gy + 60)) 750 500
check "the drop target receives the image's path" wait_until grep -q 'dropped .*green.gif' "$drop_log"
check "a copy keeps the window" window_count_is zavel 1
check "and leaves it where it was" expect_eq "$(geometry "$green")" "$gx $gy $gw $gh"
zavel_stop

# --- a drag-out with the right button onto another program
zavel_start green.gif
wait_windows zavel 1
green=$(window_ids zavel)
right_log="$E2E_DATA/drop-right.log"
drop_target_start "$right_log" copy
drag_out "$green" 3 "" 490 370 750 500
check "a right-button drag-out reaches the drop target" wait_until grep -q 'dropped .*green.gif' "$right_log"
check "the copied picture keeps its window" window_count_is zavel 1
zavel_stop

# --- a drag-out onto a target that moves the file closes the window; one
# released over the bare desktop keeps window and file (Wine reports a drop
# with no effect there)
zavel_start green.gif small.gif
wait_windows zavel 2
small=$(window_sized 60 40)
green=$(window_sized 160 120)
mkdir "$E2E_DATA/moved"
move_log="$E2E_DATA/drop-move.log"
drop_target_start "$move_log" move moved
drag_out "$green" 1 alt 445 335 750 500  # off the small picture in the middle
check "the moving target receives the path" wait_until grep -q 'dropped .*green.gif' "$move_log"
check "the file is moved into its folder" wait_until test -f "$E2E_DATA/moved/green.gif"
check "and is gone from where it was" test ! -e "$E2E_DATA/green.gif"
check "the moved picture's window closes" wait_windows zavel 1
check "the other picture stays" expect_eq "$(window_ids zavel)" "$small"
check "the small picture is centred" wait_geometry "$small" "482 364 60 40"
drag_out "$small" 1 alt 500 380 100 650
# The drag loop swallows keys: a nudge that lands shows the drag is over.
xdotool windowfocus --sync "$small" key Right
check "a drag released over the desktop keeps the window" wait_geometry "$small" "483 364 60 40"
check "and keeps the file" test -f "$E2E_DATA/small.gif"
zavel_stop
