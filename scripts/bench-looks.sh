#!/usr/bin/env bash
# What a user feels of the looks of one 4000 x 3000 photo under Wine, end to end:
#   wheel:   a burst of 10 notches down over the photo, from the last notch
#            until the zoomed picture shows on screen, and how many sizes the
#            window took on the way (each one a resample of the photo);
#   opacity: from "[" or "]" until the screen shows the picture a step less
#            or more opaque, with a compositing manager, for the photo and,
#            as its peer, for a 256 x 192 picture: a step that resampled the
#            photo would show in the ratio. Timed twice: from the start of
#            xdotool, which sends the key, and from its end.
# Several runs each, printed, then the medians and the machine's load. A
# benchmark: printed, never judged. Build first:
#   cmake --preset windows && cmake --build --preset windows -j2
#   scripts/bench-looks.sh [RUNS]
# BENCH_EXE=path/to/zavel.exe measures another build.
set -uo pipefail
source "$(dirname "$0")/../e2e/lib.sh"
source "$(dirname "$0")/bench-lib.sh"
bench_begin "$@"

# Red, framed by a 400-pixel blue border. It opens at its full size, centred,
# so the screen shows red; ten notches down around the screen's centre make
# it 4000 / 1.25^10 = 429.5 pixels wide, from x = 297, and the left border
# then covers x = 297 ... 340 on the screen.
red=ff0000
blue=2040d0
convert -size 4000x3000 xc:"#$blue" -fill "#$red" -draw 'rectangle 400,400 3599,2599' -quality 90 \
    "$E2E_DATA/photo.jpg"
convert -size 256x192 xc:"#$red" "$E2E_DATA/small.png"
cx=512
cy=384
border_x=318
timer="$(cd "$(dirname "$0")" && pwd)/time-until-pixel.py"
# Milliseconds until (x, y) shows the colour (JPEG rounding allowed), the
# clock started just before the command; with --from-end as the first
# argument, when the command, which sends the input, has ended.
until_pixel() {
    local options=()
    [ "$1" = --from-end ] && options=("$1") && shift
    python3 "$timer" "$RIG_FRAMEBUFFER" "$1" "$2" "$3" 6 30 "${options[@]}" -- "${@:4}"
}
give_up() { echo "$1" >&2; zavel_stop; exit 1; }
open_picture() {
    zavel_start "$1"
    poll window_count_is zavel 1 || give_up "$1 never opened"
    wait_pixel_near "$cx" "$cy" "$red" || give_up "$1 never showed"
    xdotool windowfocus "$(window_ids zavel)"
}
# The distinct sizes in xev's ConfigureNotify reports.
sizes_taken() { grep -o 'width [0-9]*, height [0-9]*' "$1" | uniq | wc -l; }

xdotool mousemove "$cx" "$cy"
wheel_times=()
for ((run = 1; run <= runs; run++)); do
    open_picture photo.jpg
    xev -id "$(window_ids zavel)" -event structure >"$E2E_DATA/xev.txt" 2>/dev/null &
    xev_pid=$!
    took=$(until_pixel --from-end "$border_x" "$cy" "$blue" xdotool click --repeat 10 --delay 1 5)
    [ -n "$took" ] || give_up "run $run: the zoomed picture never showed"
    # Anything the burst left to do comes within the second.
    sleep 1
    kill "$xev_pid"
    wait "$xev_pid" 2>/dev/null
    echo "run $run: 10 notches, zoomed picture on screen after $took ms, sizes taken: $(sizes_taken "$E2E_DATA/xev.txt")"
    wheel_times+=("$took")
    zavel_stop
done

# The compositing manager paints the desktop grey whatever the rig set: read
# it before a picture covers the screen.
xcompmgr -n >>"$RIG_DIR/xcompmgr.log" 2>&1 {RIG_LOCK_FD}>&- &
compositor_pid=$!
pixel_is_not_root() { [ "$(pixel 1 1)" != "${RIG_ROOT_COLOUR#\#}" ]; }
poll pixel_is_not_root || give_up "the compositing manager never painted the desktop"
desktop=$(pixel 1 1)

# Steps between 90 % and 80 %, where the window is layered before and after.
opacity_times() {  # PICTURE [--from-end]: prints "down up" times of each run
    local run down up
    open_picture "$1"
    until_pixel "$cx" "$cy" "$(blended "$red" 90 "$desktop")" xdotool key bracketleft >/dev/null ||
        give_up "$1: 90 % never showed"
    for ((run = 1; run <= runs; run++)); do
        down=$(until_pixel ${2:-} "$cx" "$cy" "$(blended "$red" 80 "$desktop")" xdotool key bracketleft)
        up=$(until_pixel ${2:-} "$cx" "$cy" "$(blended "$red" 90 "$desktop")" xdotool key bracketright)
        [ -n "$down" ] && [ -n "$up" ] || give_up "$1 run $run: a step never showed"
        echo "$down $up"
    done
    zavel_stop
}
medians=()
for from in start end; do
    option=
    [ "$from" = end ] && option=--from-end
    photo_steps=$(opacity_times photo.jpg $option)
    small_steps=$(opacity_times small.png $option)
    echo "opacity steps from the key's $from, photo (down up, ms): $(echo $photo_steps)"
    echo "opacity steps from the key's $from, small picture (down up, ms): $(echo $small_steps)"
    medians+=("$(echo $photo_steps | tr ' ' '\n' | median)" "$(echo $small_steps | tr ' ' '\n' | median)")
done
kill "$compositor_pid"
wait "$compositor_pid" 2>/dev/null

echo "median of $runs runs: from the last of 10 notches to the zoomed photo on screen" \
    "$(printf '%s\n' "${wheel_times[@]}" | median) ms;" \
    "an opacity step on screen from the key's start: photo ${medians[0]} ms, 256 x 192 picture ${medians[1]} ms" \
    "(ratio $(awk -v a="${medians[0]}" -v b="${medians[1]}" 'BEGIN { printf "%.2f", b ? a / b : 0 }'));" \
    "from its end: photo ${medians[2]} ms, 256 x 192 picture ${medians[3]} ms"
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
