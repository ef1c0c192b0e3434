# Sourced by the end-to-end scripts: start zavel.exe under Wine on the rig's
# virtual display and look at it as a user would, through X11.
#   check NAME COMMAND...     runs COMMAND, prints "ok NAME" or "not ok NAME"
#   zavel_start ARGS...       starts zavel.exe in the background (pid in ZAVEL_PID)
#   zavel_stop                ends every Wine process of the run
#   wait_windows TITLE N      waits until N visible X11 windows carry TITLE
#   window_ids TITLE          the visible X11 windows named TITLE, one per line
#   geometry ID               "X Y WIDTH HEIGHT" of an X11 window
#   pixel X Y                 the screen colour there as rrggbb (real shapes)
#   wait_pixel X Y RRGGBB     waits until the screen shows that colour there
#   screenshot NAME           saves the screen as build/e2e-shots/NAME.png

e2e_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$e2e_root/scripts/wine-rig.sh"
ZAVEL_EXE="$e2e_root/build/windows/zavel.exe"
E2E_SHOTS="$e2e_root/build/e2e-shots"
mkdir -p "$E2E_SHOTS"

e2e_begin() {
    if [ -z "${DISPLAY:-}" ] || [ -z "${RIG_DIR:-}" ]; then
        rig_start
        trap 'zavel_stop; rig_stop' EXIT
    fi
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

zavel_start() {
    (cd "$E2E_DATA" && exec wine "$ZAVEL_EXE" "$@") >>"$RIG_DIR/zavel.log" 2>&1 &
    ZAVEL_PID=$!
}

zavel_stop() {
    wineserver -k >/dev/null 2>&1 || true
    if [ -n "${ZAVEL_PID:-}" ]; then wait "$ZAVEL_PID" 2>/dev/null; fi
    ZAVEL_PID=
    # The persistent server went with the kill: bring it back for the next start.
    wineserver --foreground --persistent >/dev/null 2>&1 {RIG_LOCK_FD}>&- &
    RIG_WINESERVER_PID=$!
    rig_boot_services
}

# xdotool matches names without regard to case: keep the exact ones.
window_ids() {
    local id
    for id in $(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null); do
        [ "$(xdotool getwindowname "$id" 2>/dev/null)" = "$1" ] && echo "$id"
    done
}

# Polls (bounded, about 20 s) until the condition holds.
wait_until() {
    local tries=0
    until "$@"; do
        ((tries++ >= 200)) && return 1
        sleep 0.1
    done
}

window_count_is() { [ "$(window_ids "$1" | wc -l)" -eq "$2" ]; }
wait_windows() { wait_until window_count_is "$1" "$2"; }

geometry() {
    local x y w h
    eval "$(xdotool getwindowgeometry --shell "$1" | sed -n 's/^\(X\|Y\|WIDTH\|HEIGHT\)=/\1=/p' |
        sed 's/^X=/x=/;s/^Y=/y=/;s/^WIDTH=/w=/;s/^HEIGHT=/h=/')"
    echo "$x $y $w $h"
}

pixel() {
    convert "xwd:$RIG_FRAMEBUFFER" -crop "1x1+$1+$2" -depth 8 rgb:- | od -An -tx1 | tr -d ' \n'
}

pixel_is() { [ "$(pixel "$1" "$2")" = "$3" ]; }
wait_pixel() { wait_until pixel_is "$1" "$2" "$3"; }

screenshot() {
    convert "xwd:$RIG_FRAMEBUFFER" "$E2E_SHOTS/$1.png"
    echo "$E2E_SHOTS/$1.png"
}

# Equality with a message, for checks whose failure should say what came out.
expect_eq() {
    if [ "$1" = "$2" ]; then return 0; fi
    echo "  expected '$2', got '$1'" >&2
    return 1
}
