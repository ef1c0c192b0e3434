# Sourced by the run and test scripts: a virtual display and a Wine prefix.
#   rig_start   starts Xvfb (1024x768x24, no window manager) and a persistent
#               wineserver, initialising the prefix once per build tree
#   rig_stop    ends both
# After rig_start: DISPLAY, WINEPREFIX, RIG_DIR (scratch) and RIG_FRAMEBUFFER
# (the XWD dump of the screen, which shows window shapes as they really are).

rig_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# ZAVEL_WINEPREFIX gives a run its own prefix, so two runs need not wait on each other.
export WINEPREFIX="${ZAVEL_WINEPREFIX:-$rig_root/build/wineprefix}"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
export RIG_ROOT_COLOUR='#2b4f81'

rig_init_prefix() {
    [ -f "$WINEPREFIX/.zavel-ready" ] && return 0
    mkdir -p "$WINEPREFIX"
    wineboot --init >/dev/null 2>&1
    # Unmanaged top-level windows: without a window manager Wine otherwise
    # waits two seconds whenever a window is hidden or destroyed. And a crash
    # exits instead of waiting on a dialog nobody sees.
    local reg="$RIG_DIR/rig.reg"
    printf 'REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Wine\\X11 Driver]\r\n"Managed"="N"\r\n\r\n[HKEY_CURRENT_USER\\Software\\Wine\\WineDbg]\r\n"ShowCrashDialog"=dword:00000000\r\n' >"$reg"
    wine reg import "$reg" >/dev/null 2>&1
    wineserver -w
    touch "$WINEPREFIX/.zavel-ready"
}

rig_start() {
    # One run at a time per prefix: a second one waits here. Whatever server
    # still runs for the prefix then is left from an earlier run, and would
    # keep its desktop on that run's display.
    mkdir -p "$(dirname "$WINEPREFIX")"
    exec {RIG_LOCK_FD}>"$WINEPREFIX.lock"
    flock "$RIG_LOCK_FD"
    export RIG_LOCK_FD
    wineserver -k >/dev/null 2>&1 || true
    RIG_DIR=$(mktemp -d /tmp/zavel-rig.XXXXXX)
    export RIG_DIR
    mkdir -p "$RIG_DIR/fb"
    Xvfb -displayfd 9 -screen 0 1024x768x24 -nocursor -noreset -fbdir "$RIG_DIR/fb" \
        9>"$RIG_DIR/display" >"$RIG_DIR/xvfb.log" 2>&1 {RIG_LOCK_FD}>&- &
    RIG_XVFB_PID=$!
    local tries=0
    while [ ! -s "$RIG_DIR/display" ] && ((tries++ < 100)); do sleep 0.1; done
    export DISPLAY=":$(head -n 1 "$RIG_DIR/display")"
    export RIG_FRAMEBUFFER="$RIG_DIR/fb/Xvfb_screen0"
    xsetroot -solid "$RIG_ROOT_COLOUR"
    rig_init_prefix
    wineserver --foreground --persistent >/dev/null 2>&1 {RIG_LOCK_FD}>&- &
    RIG_WINESERVER_PID=$!
    rig_boot_services
}

# The first program of a session starts Wine's services, which inherit its
# output and outlive it: start them here, with nothing to inherit, so a pipe
# from a later program ends when that program does.
rig_boot_services() {
    wine cmd /c exit 0 </dev/null >/dev/null 2>&1 {RIG_LOCK_FD}>&-
}

rig_stop() {
    wineserver -k >/dev/null 2>&1 || true
    [ -n "${RIG_WINESERVER_PID:-}" ] && wait "$RIG_WINESERVER_PID" 2>/dev/null
    [ -n "${RIG_XVFB_PID:-}" ] && kill "$RIG_XVFB_PID" 2>/dev/null && wait "$RIG_XVFB_PID" 2>/dev/null
    [ -n "${RIG_DIR:-}" ] && rm -rf "$RIG_DIR"
    [ -n "${RIG_LOCK_FD:-}" ] && exec {RIG_LOCK_FD}>&-
    return 0
}
