#!/usr/bin/env bash
# Not run by the test command yet: under Wine the f, Tab and q keys sent
# here do not reach the image windows while the slide show is on screen, and
# the dissolve frames and the transparency dialog's Apply are not seen on
# screen. Run it by hand (bash e2e/slideshow_pending.sh) while mending them;
# e2e/slideshow_e2e.sh holds the checks that pass.
#
# The slide show as a user drives it: the settings dialog sets the period,
# [f] runs the show, [Tab] and [Shift]+[Tab] walk the images, [q] dissolves
# from what the screen shows to the next image (inside its shape when it is
# transparent), the transparency dialog reshapes the top image, and the
# dialog's hot spot brings the next image up once per touch.
source "$(dirname "$0")/lib.sh"
e2e_begin
root=${RIG_ROOT_COLOUR#\#}

# --- helpers: the dialogs are found by what they show, not by dialog units,
# whose size depends on the prefix's fonts.

# Screen coordinates "X Y" of the pixels of one colour inside a window.
pixels_of() {
    local x y w h
    read -r x y w h <<<"$(geometry "$1")"
    convert "xwd:$RIG_FRAMEBUFFER" -crop "${w}x${h}+$x+$y" +repage -depth 8 txt:- |
        awk -v c="#$2" -v ox="$x" -v oy="$y" 'NR > 1 && tolower($3) == c { split($1, p, /[,:]/); print p[1] + ox, p[2] + oy }'
}

# The white edit boxes of a dialog's right column, top to bottom, as
# "TOP BOTTOM LEFT RIGHT".
edit_boxes() {
    local x y w h
    read -r x y w h <<<"$(geometry "$1")"
    pixels_of "$1" ffffff | awk -v min=$((x + w * 45 / 100)) '$1 >= min { n[$2]++; if (!($2 in l) || $1 < l[$2]) l[$2] = $1; if ($1 > r[$2]) r[$2] = $1 }
        END { for (y in n) if (n[y] >= 20) print y, l[y], r[y] }' | sort -n |
        awk 'NR == 1 || $1 != prev + 1 { if (NR > 1) print top, prev, L, R; top = $1; L = $2; R = $3 }
             { prev = $1; if ($2 < L) L = $2; if ($3 > R) R = $3 } END { if (NR) print top, prev, L, R }' |
        awk '$2 - $1 >= 8'  # single white lines are the frames' highlights
}

# Replaces the text of the dialog's edit box "TOP BOTTOM LEFT RIGHT" by typing.
retype() {
    local top bottom left right
    read -r top bottom left right <<<"$2"
    xdotool mousemove $(((left + right) / 2)) $(((top + bottom) / 2)) click 1
    xdotool windowfocus --sync "$1" 2>/dev/null
    xdotool key End
    for _ in $(seq 16); do xdotool key BackSpace; done
    xdotool type "$3"
}

# Opens the icon bar's main menu and picks the n-th item (separators skipped).
menu_item() {
    local bar x y w h
    bar=$(window_ids "zavel icon bar" | head -1)
    read -r x y w h <<<"$(geometry "$bar")"
    local before
    before=$(viewable_count)
    xdotool mousemove $((x + 416)) $((y + 8)) click 1
    wait_until viewable_more "$before"  # the menu is open: its keys come after
    for _ in $(seq "$1"); do xdotool key Down; done
    xdotool key Return
}

viewable_count() {
    local id n=0
    for id in $(xwininfo -root -children | awk '/^ +0x/ { print $1 }'); do
        xwininfo -id "$id" | grep -q 'IsViewable' && n=$((n + 1))
    done
    echo "$n"
}
viewable_more() { (($(viewable_count) > $1)); }

# The colour stays there for MS milliseconds.
stays() {
    local started
    started=$(clock_ms)
    while (($(elapsed_ms "$started") < $4)); do pixel_is "$1" "$2" "$3" || return 1; done
}

# The topmost visible image window: xwininfo lists the children of the root
# from the top of the stack down.
top_image() {
    local id
    for id in $(xwininfo -root -children | awk '/"zavel"/ { print $1 }'); do
        if xwininfo -id "$id" | grep -q 'IsViewable'; then
            printf '%d\n' "$id"
            return
        fi
    done
}

press() {
    xdotool windowfocus --sync "$1" 2>/dev/null
    xdotool key "$2"
}

colour_is_not() { [ "$(pixel "$1" "$2")" != "$3" ]; }

# Three pictures of one colour each, the same size: they open at the same place.
convert -size 400x300 xc:'#ff0000' "$E2E_DATA/p.gif"
convert -size 400x300 xc:'#00ff00' "$E2E_DATA/q.gif"
convert -size 400x300 xc:'#0000ff' "$E2E_DATA/r.gif"
next_of() { case $1 in ff0000) echo 00ff00 ;; 00ff00) echo 0000ff ;; 0000ff) echo ff0000 ;; esac; }
previous_of() { case $1 in ff0000) echo 0000ff ;; 00ff00) echo ff0000 ;; 0000ff) echo 00ff00 ;; esac; }

zavel_start p.gif q.gif r.gif
wait_windows zavel 3
wait_windows "zavel icon bar" 1
read -r x y w h <<<"$(geometry "$(window_ids zavel | head -1)")"
sx=$((x + 10)) sy=$((y + 10))  # outside the dialogs, which sit at the centre
check "the last image opens on top" wait_pixel $sx $sy 0000ff

menu_item 5
check "the menu's Slide Show... shows the settings dialog" wait_windows "Zavel Slide Show Settings" 1
slide=$(window_ids "Zavel Slide Show Settings")
boxes=$(edit_boxes "$slide")
period=$(head -1 <<<"$boxes")
step=$(tail -1 <<<"$boxes")
retype "$slide" "$period" "0.5"
read -r top bottom left right <<<"$step"
unit=$(((bottom - top + 3) * 100 / 12))  # pixels per 100 vertical dialog units
xdotool mousemove $(((left + right) / 2)) $(((top + bottom) / 2 + 22 * unit / 100)) click 1  # Apply
screenshot slideshow-dialog >/dev/null

# f: the show raises the next image of the list every half second.
press "$(top_image)" f
seen=()
started=$(clock_ms)
colour=$(pixel $sx $sy)
while ((${#seen[@]} < 3 && $(elapsed_ms "$started") < 2500)); do
    now=$(pixel $sx $sy)
    if [ "$now" != "$colour" ]; then
        seen+=("$colour>$now")
        colour=$now
    fi
done
echo "  transitions in $(elapsed_ms "$started") ms: ${seen[*]}"
forward_steps() {
    local t
    ((${#seen[@]} == 3)) || return 1
    for t in "${seen[@]}"; do [ "${t#*>}" = "$(next_of "${t%>*}")" ] || return 1; done
}
check "f shows the three images in list order at the dialog's half-second period" forward_steps
press "$(top_image)" f
held=$(pixel $sx $sy)
stays $sx $sy "$held" 600 || held=$(pixel $sx $sy)  # a step already due may still come
check "f again stops the show" stays $sx $sy "$held" 1500

press "$(top_image)" Tab
check "Tab raises the next image of the list" wait_pixel $sx $sy "$(next_of "$held")"
press "$(top_image)" shift+Tab
check "Shift+Tab walks back" wait_pixel $sx $sy "$held"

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
xdotool mousemove $surface_x $surface_y mousemove "$hx" "$hy"
check "leaving over the dialog and coming back brings the next again" \
    wait_pixel $sx $sy "$(next_of "$(next_of "$before")")"
zavel_stop

# --- q: a dissolve from what the screen shows to the next image's own pixels.
between() { # the colour lies strictly between red ff0000 and blue 0000ff
    local r=$((16#${1:0:2})) g=$((16#${1:2:2})) b=$((16#${1:4:2}))
    ((r > 0 && r < 255 && b > 0 && b < 255 && g == 0))
}
zavel_start r.gif p.gif
wait_windows zavel 2
check "red lies over blue" wait_pixel $sx $sy ff0000
press "$(top_image)" q
frames=0
started=$(clock_ms)
until [ "$(pixel $sx $sy)" = 0000ff ] || (($(elapsed_ms "$started") > 5000)); do
    between "$(pixel $sx $sy)" && frames=$((frames + 1))
done
echo "  $frames intermediate frames caught, the dissolve ended after $(elapsed_ms "$started") ms"
check "q shows frames between the two pictures" test "$frames" -gt 0
check "and ends on the next image's own pixels" pixel_is $sx $sy 0000ff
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
press "$(top_image)" q
outside=0
started=$(clock_ms)
until [ "$(pixel $((x + 200)) $((y + 150)))" = f08010 ] || (($(elapsed_ms "$started") > 5000)); do
    [ "$(pixel $((x + 5)) $((y + 5)))" = "$root" ] || outside=$((outside + 1))
done
check "the dissolve paints nothing outside the ring's shape" test "$outside" -eq 0
check "and ends on the ring's own pixels" pixel_is $((x + 200)) $((y + 150)) f08010
screenshot slideshow-transparent-dissolve >/dev/null

# --- the transparency dialog: Nesting 0 and Apply keep the hole's own pixels.
menu_item 6
check "the menu's Transparency... shows its dialog" wait_windows "Zavel Transparency Settings" 1
transparency=$(window_ids "Zavel Transparency Settings")
nesting=$(edit_boxes "$transparency" | tail -1)
retype "$transparency" "$nesting" "0"
read -r top bottom left right <<<"$nesting"
unit=$(((bottom - top + 3) * 100 / 13))
xdotool mousemove $(((left + right) / 2 + 6 * unit / 100)) $(((top + bottom) / 2 + 22 * unit / 100)) click 1  # Apply
check "Apply with Nesting 0 gives the top image's hole back its own pixels" wait_pixel $((x + 60)) $((y + 60)) 20c040
check "while its outer background stays cut away" pixel_is $((x + 5)) $((y + 5)) "$root"
screenshot slideshow-nesting >/dev/null
zavel_stop
