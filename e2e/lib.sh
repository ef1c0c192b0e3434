# Sourced by the end-to-end scripts (and the headless run): start zavel.exe
# under Wine on the rig's virtual display and look at it as a user would,
# through X11.
#   e2e_begin                 joins the test command's rig, or starts one
#   check NAME COMMAND...     runs COMMAND, prints "ok NAME" or "not ok NAME"
#   zavel_start ARGS...       starts zavel.exe in the background (pid in ZAVEL_PID)
#   zavel_start_another ARGS... starts one more zavel.exe while one runs
#                             (pid in ZAVEL_OTHER_PID)
#   zavel_stop                ends every Wine process of the run
#   wait_until COMMAND...     polls COMMAND (run afresh each time) until it succeeds
#   wait_windows TITLE N      waits until N visible X11 windows carry TITLE
#   window_count_is TITLE N   N visible X11 windows carry TITLE now
#   window_ids TITLE          the visible X11 windows named TITLE, one per line
#   window_sized W H          the image window of that size
#   geometry ID               "X Y WIDTH HEIGHT" of an X11 window
#   wait_geometry ID "X Y W H"  waits until the window has that geometry
#   pixel X Y                 the screen colour there as rrggbb (real shapes)
#   pixel_is X Y RRGGBB       the screen shows exactly that colour there
#   wait_pixel X Y RRGGBB     waits until the screen shows that colour there
#   near RRGGBB RRGGBB        the colours differ by a JPEG's rounding at most
#   pixel_near X Y RRGGBB     the screen shows about that colour there
#   wait_pixel_near X Y RRGGBB  waits until it does
#   drag_mouse X1 Y1 X2 Y2    presses, moves in small steps, releases
#   xdrop X Y FILE...         drops the files on the window under (X, Y) as a
#                             Linux file manager does (names in the data folder)
#   clock_ms                  a millisecond clock reading
#   elapsed_ms START          milliseconds since the clock_ms reading START
#   screenshot NAME           saves the screen as build/e2e-shots/NAME.png
#   expect_eq GOT WANTED      equality that says what came out when it fails
#   blended RRGGBB PERCENT BELOW  the colour at that opacity over BELOW, as a
#                             compositing manager shows it

e2e_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$e2e_root/scripts/wine-rig.sh"
ZAVEL_EXE="$e2e_root/build/windows/zavel.exe"
E2E_SHOTS="$e2e_root/build/e2e-shots"
zavel_others=()

# Under the test command the rig is already up (its display, its scratch
# folder); a script run on its own starts one, ended when the script ends.
e2e_begin() {
    if [ -z "${DISPLAY:-}" ] || [ -z "${RIG_DIR:-}" ] || [ ! -d "$RIG_DIR" ]; then
        rig_start
    fi
    mkdir -p "$E2E_SHOTS"
    E2E_DATA=$(mktemp -d "$RIG_DIR/data.XXXXXX")
}

check() {
    local name=$1
    shift
    if "$@"; then
        echo "ok $name"
    else
        echo "not ok $name"
    fi
}

# Runs zavel.exe in the data folder, so file arguments can be plain names.
zavel_launch() {
    (cd "$E2E_DATA" && exec wine "$ZAVEL_EXE" "$@") >>"$RIG_DIR/zavel.log" 2>&1 {RIG_LOCK_FD}>&- &
}

zavel_start() {
    zavel_launch "$@"
    ZAVEL_PID=$!
}

zavel_start_another() {
    zavel_launch "$@"
    ZAVEL_OTHER_PID=$!
    zavel_others+=("$ZAVEL_OTHER_PID")
}

zavel_stop() {
    wineserver -k >/dev/null 2>&1 || true
    local pid
    for pid in ${ZAVEL_PID:-} "${zavel_others[@]}"; do wait "$pid" 2>/dev/null || true; done
    ZAVEL_PID=
    zavel_others=()
    # The X server may still show a killed program's windows for a moment:
    # the next start must not find them.
    wait_until no_program_windows || true
    # The persistent server went with the kill: bring it back for the next start.
    rig_start_server
}

no_program_windows() { [ -z "$(xdotool search --onlyvisible --name '^zavel' 2>/dev/null)" ]; }

# Polls (bounded, about 20 s) until the condition holds. The condition is a
# command run afresh on every try: wrap anything computed in a function, as
# "$(...)" in the arguments would be computed once, before the first try.
wait_until() {
    local tries=0
    until "$@"; do
        ((tries++ >= 200)) && return 1
        sleep 0.1
    done
    return 0
}

# xdotool matches names without regard to case: keep the exact ones.
window_ids() {
    local id
    for id in $(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null); do
        [ "$(xdotool getwindowname "$id" 2>/dev/null)" = "$1" ] && echo "$id"
    done
    return 0
}

window_sized() {
    local id x y w h
    for id in $(window_ids zavel); do
        read -r x y w h <<<"$(geometry "$id")"
        if [ "$w" = "$1" ] && [ "$h" = "$2" ]; then
            echo "$id"
            return 0
        fi
    done
    return 1
}

window_count_is() { [ "$(window_ids "$1" | wc -l)" -eq "$2" ]; }
wait_windows() { wait_until window_count_is "$1" "$2"; }

geometry() {
    local x y w h
    eval "$(xdotool getwindowgeometry --shell "$1" | sed -n 's/^\(X\|Y\|WIDTH\|HEIGHT\)=/\1=/p' |
        sed 's/^X=/x=/;s/^Y=/y=/;s/^WIDTH=/w=/;s/^HEIGHT=/h=/')"
    echo "$x $y $w $h"
}

geometry_is() { [ "$(geometry "$1")" = "$2" ]; }
wait_geometry() {
    wait_until geometry_is "$1" "$2" || {
        echo "  expected '$2', got '$(geometry "$1")'" >&2
        return 1
    }
}

pixel() {
    convert "xwd:$RIG_FRAMEBUFFER" -crop "1x1+$1+$2" -depth 8 rgb:- | od -An -tx1 | tr -d ' \n'
}

pixel_is() { [ "$(pixel "$1" "$2")" = "$3" ]; }
wait_pixel() { wait_until pixel_is "$1" "$2" "$3"; }

# JPEG colours may come back a step or two off.
near() {
    local a=$1 b=$2 i d
    for i in 0 2 4; do
        d=$((16#${a:$i:2} - 16#${b:$i:2}))
        ((d < -6 || d > 6)) && return 1
    done
    return 0
}
pixel_near() { near "$(pixel "$1" "$2")" "$3"; }
wait_pixel_near() { wait_until pixel_near "$1" "$2" "$3"; }

# Moves in steps of at most 8 pixels, as a hand would, so the program sees
# the drag and not a jump.
drag_mouse() {
    local dx=$(($3 - $1)) dy=$(($4 - $2)) i
    local longer=$((dx < 0 ? -dx : dx))
    ((dy > longer || -dy > longer)) && longer=$((dy < 0 ? -dy : dy))
    local steps=$((longer / 8 + 1))
    local args=(mousemove "$1" "$2" mousedown 1)
    for ((i = 1; i <= steps; i++)); do
        args+=(mousemove $(($1 + dx * i / steps)) $(($2 + dy * i / steps)))
    done
    xdotool "${args[@]}" mouseup 1
}

# The drop travels over X11's drag-and-drop protocol, which Wine turns into
# WM_DROPFILES for a window that accepts files: the path a user's file
# manager takes. Plain names are files in the data folder.
xdrop() {
    local x=$1 y=$2 file files=()
    shift 2
    for file in "$@"; do
        [[ $file == /* ]] || file=$E2E_DATA/$file
        files+=("$file")
    done
    "$e2e_root/build/native/zavel_xdrop" "$x" "$y" "${files[@]}"
}

clock_ms() { echo $(($(date +%s%N) / 1000000)); }
elapsed_ms() { echo $(($(clock_ms) - $1)); }

screenshot() {
    convert "xwd:$RIG_FRAMEBUFFER" "$E2E_SHOTS/$1.png"
    echo "$E2E_SHOTS/$1.png"
}

expect_eq() {
    if [ "$1" = "$2" ]; then return 0; fi
    echo "  expected '$2', got '$1'" >&2
    return 1
}

blended() {
    local alpha=$((($2 * 255 + 50) / 100)) i
    for i in 0 2 4; do
        printf '%02x' $(((16#${1:$i:2} * alpha + 16#${3:$i:2} * (255 - alpha) + 127) / 255))
    done
}

# The visible zavel windows, as "x y w h" lines.
zavel_geometries() {
    local id
    for id in $(xwininfo -root -children | awk '/"zavel"/ {print $1}'); do
        xdotool getwindowname "$id" >/dev/null 2>&1 || continue
        if xwininfo -id "$id" | grep -q 'IsViewable'; then geometry "$((id))"; fi
    done
}
stacking_is() { [ "$(zavel_geometries)" = "$1" ]; }
geometries_are() { [ "$(zavel_geometries | sort)" = "$(echo "$1" | sort)" ]; }
has_geometry() { zavel_geometries | grep -qxF -- "$1"; }
has_geometries() {
    local line
    while read -r line; do has_geometry "$line" || return 1; done <<<"$1"
}
windows_path() { echo "Z:${1//\//\\}"; }

# The save dialog, opened through the icon bar's main menu: its menu button,
# then the first item.
open_save_dialog() {
    local bar bx by bw bh
    bar=$(window_ids "zavel icon bar" | head -1)
    [ -n "$bar" ] || return 1
    read -r bx by bw bh <<<"$(geometry "$bar")"
    xdotool mousemove $((bx + 416)) $((by + bh / 2)) click 1
    xdotool key Down Return
}

# Types a Linux path into the open save dialog, as a Windows path, and saves.
type_into_save_dialog() {
    local dialog
    wait_windows "Save layout" 1 || return 1
    dialog=$(window_ids "Save layout" | head -1)
    xdotool windowfocus "$dialog" type "$(windows_path "$1")"
    xdotool key Return
}
