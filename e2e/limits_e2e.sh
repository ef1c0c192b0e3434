#!/usr/bin/env bash
# What a user meets at the edges of what the program opens: a device name
# beside a picture opens at once as the error image, and the picture too; a
# layout of more records than the program keeps windows opens up to its
# limit, says so, and the program goes on answering; a 300-character name
# typed into the save dialog saves or says why, and the program goes on.
source "$(dirname "$0")/lib.sh"
e2e_begin

convert -size 60x40 xc:'#c03020' "$E2E_DATA/a.gif"

# The device is not read: both windows come up about as fast as the
# picture alone does, long before a read of the device could have given up.
started=$(clock_ms)
zavel_start a.gif
wait_windows zavel 1
alone_ms=$(elapsed_ms "$started")
zavel_stop
started=$(clock_ms)
zavel_start COM1 a.gif
check "a device name and a picture open as two windows" wait_windows zavel 2
shown_ms=$(elapsed_ms "$started")
check "the picture among them" wait_pixel 512 384 c03020
check "within two seconds of the picture alone ($shown_ms ms against $alone_ms ms)" \
    test "$shown_ms" -le $((alone_ms + 2000))
zavel_stop

# The layout: one small picture, named again and again.
records=8000
{
    echo 'Zavel layout file... 2'
    for ((i = 0; i < records; i++)); do echo "a.gif|$((i % 960))|$((i / 960 * 80 % 720))|60|40|0|0|0|0|0"; done
} >"$E2E_DATA/huge.zavel"
# One X11 query per poll: with thousands of image windows, asking each
# window's name in turn (window_ids) takes minutes. The message box is the
# one window captioned exactly "Zavel".
message_boxes() { xwininfo -root -children | awk '/ "Zavel": / {print $1}'; }
message_shown() { [ -n "$(message_boxes)" ]; }
no_message() { [ -z "$(message_boxes)" ]; }
wait_long() {
    local tries=0
    until "$@"; do
        ((tries++ >= 1800)) && return 1
        sleep 0.1
    done
}
started=$(clock_ms)
zavel_start huge.zavel
check "a layout past the window limit says the program cannot open more" wait_long message_shown
echo "  the message came $(elapsed_ms "$started") ms after the start of $records records"
box=$(message_boxes | head -1)
xdotool windowfocus "$((box))" key Return
check "the message goes when it is answered" wait_until no_message
check "the program is still running" kill -0 "$ZAVEL_PID"
open_save_dialog
check "and its bar still opens the save dialog" wait_windows "Save layout" 1
xdotool key Escape
wait_windows "Save layout" 0
check "and it has said so once" no_message
zavel_stop

# A name of 300 characters, longer than a path the save dialog can join with
# its folder: the name box stops taking keys where the path would pass the
# limit, and what it kept is saved.
zavel_start a.gif
wait_windows zavel 1
long=$(printf 'n%.0s' $(seq 300))
open_save_dialog
check "the save dialog opens" wait_windows "Save layout" 1
type_into_save_dialog "$E2E_DATA/$long"
saved_or_told() { [ -n "$(window_ids "Zavel cannot write the file")" ] || compgen -G "$E2E_DATA/nnnn*" >/dev/null; }
check "a 300-character name saves or the program says why" wait_until saved_or_told
check "and the program goes on" kill -0 "$ZAVEL_PID"
zavel_stop
