#!/usr/bin/env bash
# The slide show as a user drives it: the menu opens the settings dialogs,
# the dialog's hot spot brings the next image up once per touch, and Tab
# brings the next image over a cut-out one. (e2e/slideshow_pending.sh holds
# the checks of the show, the dissolve and Apply that do not pass yet.)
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
before=$(pixel $sx $sy)
xdotool mousemove $surface_x $surface_y mousemove "$hx" "$hy"
check "the right hot spot brings the next image up" wait_pixel $sx $sy "$(next_of "$before")"
xdotool mousemove $((hx + 1)) "$hy" mousemove $((hx - 1)) "$hy" mousemove "$hx" "$hy"
check "moving about on the bar brings no more" stays $sx $sy "$(next_of "$before")" 800
zavel_stop

# --- a transparent image dissolves inside its shape only.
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

# --- the transparency dialog.
menu_item 6
check "the menu's Transparency... shows its dialog" wait_windows "Zavel Transparency Settings" 1
screenshot slideshow-transparency-dialog >/dev/null
zavel_stop
