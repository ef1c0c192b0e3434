#!/usr/bin/env bash
# Many large pictures named at once decode off the user-interface thread:
# while sixteen photographs of 4000 x 3000 open, the window already shown
# follows a drag at once; then all sixteen are there.
source "$(dirname "$0")/lib.sh"
e2e_begin

count=16
# A photograph's worth of detail: noise compresses as badly as a photo does,
# so each file takes as long to decode as one.
convert -size 4000x3000 gradient:'#204080-#c08040' -attenuate 0.4 +noise Gaussian -quality 90 \
    "$E2E_DATA/photo0.jpg"
files=(photo0.jpg)
for ((i = 1; i < count; i++)); do
    cp "$E2E_DATA/photo0.jpg" "$E2E_DATA/photo$i.jpg"
    files+=("photo$i.jpg")
done

mapped_images() { xdotool search --onlyvisible --name '^zavel$' 2>/dev/null | wc -l; }
first_mapped() { [ "$(mapped_images)" -ge 1 ]; }
all_mapped() { [ "$(mapped_images)" -ge "$count" ]; }

zavel_start "${files[@]}"
check "the first picture opens" wait_until first_mapped
# Every window is the same photograph, centred alike: the one on top when
# the drag begins is the one that moves, and no other stands where it goes.
read -r x y w h <<<"$(geometry "$(xdotool search --onlyvisible --name '^zavel$' 2>/dev/null | head -n 1)")"
opened_at_drag=$(mapped_images)
drag_mouse 500 380 580 420
# The place is left of and above the screen: "-e" keeps its minus sign
# from reading as an option.
moved_while_loading() { zavel_geometries | grep -qxF -e "$((x + 80)) $((y + 40)) $w $h"; }
check "a drag while the others load moves the window on top ($opened_at_drag of $count open)" \
    wait_until moved_while_loading
# A program that opened the batch in its message loop would move the window
# only once the last picture had opened.
opened_when_moved=$(mapped_images)
check "the window moved before the last picture opened ($opened_when_moved of $count open)" \
    test "$opened_when_moved" -lt "$count"
check "all $count pictures open" wait_until all_mapped
check "the dragged window stays where it was dragged" moved_while_loading
zavel_stop
