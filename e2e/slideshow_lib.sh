# Sourced by the slide-show end-to-end scripts after e2e_begin: helpers that
# find the dialogs, open the menu and press keys, and the three one-colour
# pictures p.gif, q.gif and r.gif the scripts open.
# The dialogs are found by what they show, not by dialog units,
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

# Three pictures of one colour each, the same size: they open at the same place.
convert -size 400x300 xc:'#ff0000' "$E2E_DATA/p.gif"
convert -size 400x300 xc:'#00ff00' "$E2E_DATA/q.gif"
convert -size 400x300 xc:'#0000ff' "$E2E_DATA/r.gif"
next_of() { case $1 in ff0000) echo 00ff00 ;; 00ff00) echo 0000ff ;; 0000ff) echo ff0000 ;; esac; }
