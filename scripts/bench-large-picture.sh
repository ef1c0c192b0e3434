#!/usr/bin/env bash
# What a user feels with one 4000 x 3000 photo under Wine, end to end:
#   opened: from the start of zavel.exe until the picture shows on screen;
#   cut:    from a Ctrl-click on its backdrop until the desktop shows there;
#           the first cut of a window apart from the ones after it (the
#           first takes the mask buffer made ahead when the picture opened,
#           the later ones the same buffer again).
# Several runs, each printed, then the medians. A benchmark: printed, never
# judged. Build first:
#   cmake --preset windows && cmake --build --preset windows -j2
#   scripts/bench-large-picture.sh [RUNS]
# BENCH_EXE=path/to/zavel.exe measures another build (an older one, say).
set -uo pipefail
source "$(dirname "$0")/../e2e/lib.sh"
source "$(dirname "$0")/bench-lib.sh"
bench_begin "$@"

# A subject on a light backdrop, large enough to be cut (a sixth of the
# picture). The window is centred on the 1024 x 768 screen, which shows the
# picture from (1488, 1116): the subject in its top-left part, the backdrop at
# the bottom right, where the clicks go.
backdrop=e8ecf0
convert -size 4000x3000 xc:"#$backdrop" \( -size 1600x1300 plasma:red-blue \) -geometry +400+300 -composite \
    -quality 90 "$E2E_DATA/photo.jpg"
x=1000
y=740
root=${RIG_ROOT_COLOUR#\#}
timer="$(cd "$(dirname "$0")" && pwd)/time-until-pixel.py"
# Milliseconds until (x, y) shows the colour (JPEG rounding allowed), the
# clock started just before the command.
until_pixel() { python3 "$timer" "$RIG_FRAMEBUFFER" "$1" "$2" "$3" 6 30 -- "${@:4}"; }

opened_times=()
cut_times=()
first_cut_times=()
later_cut_times=()
for ((run = 1; run <= runs; run++)); do
    opened=$(cd "$E2E_DATA" && until_pixel "$x" "$y" "$backdrop" wine "$ZAVEL_EXE" photo.jpg)
    if [ -z "$opened" ]; then
        echo "run $run: the picture never showed" >&2
        zavel_stop
        exit 1
    fi
    # The cut, then the rectangle back (a Ctrl-click on the subject: the
    # backdrop is desktop now), three times in the one window. The pauses
    # keep two clicks from making a double click.
    for ((cut = 1; cut <= 3; cut++)); do
        sleep 1
        xdotool mousemove "$x" "$y"
        took=$(until_pixel "$x" "$y" "$root" xdotool keydown ctrl click 1 keyup ctrl)
        [ -n "$took" ] || { echo "run $run: the desktop never showed" >&2; zavel_stop; exit 1; }
        cut_times+=("$took")
        if ((cut == 1)); then first_cut_times+=("$took"); else later_cut_times+=("$took"); fi
        sleep 1
        xdotool mousemove 300 300
        until_pixel "$x" "$y" "$backdrop" xdotool keydown ctrl click 1 keyup ctrl >/dev/null ||
            { echo "run $run: the rectangle never came back" >&2; zavel_stop; exit 1; }
    done
    echo "run $run: opened and painted after $opened ms; cut to the desktop after ${cut_times[*]: -3} ms"
    opened_times+=("$opened")
    zavel_stop
done
echo "median of $runs runs: opened $(printf '%s\n' "${opened_times[@]}" | median) ms," \
    "cut $(printf '%s\n' "${cut_times[@]}" | median) ms" \
    "(first in a window $(printf '%s\n' "${first_cut_times[@]}" | median) ms," \
    "later $(printf '%s\n' "${later_cut_times[@]}" | median) ms); load average $(cut -d' ' -f1-3 /proc/loadavg)"
