#!/usr/bin/env bash
# Start-up as a user sees it: the splash, images at actual size, the error
# image, a second start handing over to the running one, a separate instance
# with "+", the bar that outlives the splash, and "+" alone.
source "$(dirname "$0")/lib.sh"
e2e_begin

convert -size 200x100 xc:'#ff0000' -fill '#0000ff' -draw 'rectangle 100,0 199,99' "$E2E_DATA/halves.gif"
printf 'this is not a picture' >"$E2E_DATA/junk.gif"

# --- no arguments: the splash, beside the help window
zavel_start
wait_windows zavel 1
splash=$(window_ids zavel)
read -r sx sy sw sh <<<"$(geometry "$splash")"
check "splash at actual size" expect_eq "$sw x $sh" "156 x 156"
check "splash centred vertically" expect_eq "$sy" $(((768 - 156) / 2))
xdotool mousemove $((sx + sw / 2)) $((sy + sh / 2)) click 1
check "clicking the splash shows the help window" wait_windows "Zavel Image Viewer" 1
read -r hx hy hw hh <<<"$(geometry "$(window_ids "Zavel Image Viewer")")"
check "splash right edge 32 pixels right of the help window's" expect_eq $((sx + sw)) $((hx + hw + 32))
screenshot startup-splash >/dev/null
zavel_stop

# --- an image argument at actual size, centred, with its own pixels
zavel_start "halves.gif"
wait_windows zavel 1
read -r x y w h <<<"$(geometry "$(window_ids zavel)")"
check "image at actual size" expect_eq "$w x $h" "200 x 100"
check "image centred in the work area" expect_eq "$x,$y" "$(((1024 - 200) / 2)),$(((768 - 100) / 2))"
check "left half shows red" wait_pixel $((x + 50)) $((y + 50)) ff0000
check "right half shows blue" wait_pixel $((x + 150)) $((y + 50)) 0000ff
screenshot startup-image >/dev/null

# --- a second plain start hands its file to the running program
started=$(clock_ms)
zavel_start_another halves.gif
check "second start hands its file over" wait_windows zavel 2
check "and ends without a window of its own" wait_until bash -c "! kill -0 $ZAVEL_OTHER_PID 2>/dev/null"
waited_ms=$(elapsed_ms "$started")
check "without waiting for the icon bar (${waited_ms} ms)" test "$waited_ms" -lt 1900
check "no message box for a second start" window_count_is Zavel 0

# --- "+" starts another instance at once
started=$(clock_ms)
zavel_start_another + junk.gif
check "a + start opens its file" wait_windows zavel 3
check "with a bar of its own" wait_windows "zavel icon bar" 2
waited_ms=$(elapsed_ms "$started")
check "a + start does not wait for the icon bar (${waited_ms} ms)" test "$waited_ms" -lt 1900
check "no message box for a + start" window_count_is Zavel 0
zavel_stop

# --- an undecodable file shows the error image; Escape closes the last window
zavel_start junk.gif
wait_windows zavel 1
error=$(window_ids zavel)
read -r x y w h <<<"$(geometry "$error")"
check "undecodable file shows the error image" expect_eq "$w x $h" "173 x 186"
screenshot startup-error >/dev/null
xdotool mousemove $((x + w / 2)) $((y + h / 2)) click 1
xdotool windowfocus --sync "$error" key Escape
check "Escape on the last image ends the program" wait_until bash -c "! kill -0 $ZAVEL_PID 2>/dev/null"
zavel_stop

# --- closing the splash keeps the bar; a later start hands over to it
zavel_start
wait_windows zavel 1
splash=$(window_ids zavel)
xdotool windowfocus --sync "$splash" key Escape
check "Escape closes the splash" wait_windows zavel 0
check "the bar stays" window_count_is "zavel icon bar" 1
check "and so does the program" kill -0 "$ZAVEL_PID"
started=$(clock_ms)
zavel_start_another halves.gif
check "a later start's file opens in it" wait_windows zavel 1
waited_ms=$(elapsed_ms "$started")
check "at once, not after two seconds (${waited_ms} ms)" test "$waited_ms" -lt 1900
xdotool mousemove $(((1024 - 528) / 2 + 515)) 8 click 1
check "the bar's close button ends the program" wait_until bash -c "! kill -0 $ZAVEL_PID 2>/dev/null"
zavel_stop

# --- "+" alone: only the bar, which can end the program
zavel_start +
check "a + alone shows the bar" wait_windows "zavel icon bar" 1
check "and no image" window_count_is zavel 0
xdotool mousemove $(((1024 - 528) / 2 + 515)) 8 click 1
check "its close button ends the program" wait_until bash -c "! kill -0 $ZAVEL_PID 2>/dev/null"
zavel_stop
