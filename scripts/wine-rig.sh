# Sourced by the run and test scripts: a virtual display and a Wine prefix.
#   rig_lock         waits until no other run uses the prefix, then ends any
#                    server left for it by an earlier run
#   rig_init_prefix  initialises the prefix once per build tree
#   rig_start        rig_lock, then starts Xvfb (1024x768x24 unless
#                    RIG_SCREEN names another, no window manager) and a
#                    persistent wineserver; from here on
#                    rig_stop runs on exit, on Ctrl-C and on TERM
#   rig_stop         ends every process the run started and removes its scratch
# After rig_start: DISPLAY, WINEPREFIX, RIG_DIR (scratch, under $TMPDIR) and
# RIG_FRAMEBUFFER (the XWD dump of the screen, which shows window shapes as
# they really are).
#
# A run owns its prefix through the lock, and every process it starts carries
# its scratch path in RIG_DIR: that is how rig_stop finds them, and only them.
# Other runs on this machine have other scratch folders. ZAVEL_WINEPREFIX gives
# a run its own prefix, so two runs (or one inside another) need not wait on
# each other.

rig_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
export WINEPREFIX="${ZAVEL_WINEPREFIX:-$rig_root/build/wineprefix}"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
export RIG_ROOT_COLOUR='#2b4f81'

rig_lock() {
    mkdir -p "$(dirname "$WINEPREFIX")"
    exec {RIG_LOCK_FD}>"$WINEPREFIX.lock"
    flock "$RIG_LOCK_FD"
    export RIG_LOCK_FD
    # A server still running for the prefix now is left from an earlier run.
    # It would keep its desktop on that run's display, and every window of
    # ours would open there instead of on this run's display.
    wineserver -k >/dev/null 2>&1 || true
}

rig_init_prefix() {
    [ -f "$WINEPREFIX/.zavel-ready" ] && return 0
    mkdir -p "$WINEPREFIX"
    wineboot --init >/dev/null 2>&1 {RIG_LOCK_FD}>&-
    # Unmanaged top-level windows: without a window manager Wine otherwise
    # waits two seconds whenever a window is hidden or destroyed. And a crash
    # exits instead of waiting on a dialog nobody sees.
    local reg="$WINEPREFIX/zavel-rig.reg"
    printf 'REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Wine\\X11 Driver]\r\n"Managed"="N"\r\n\r\n[HKEY_CURRENT_USER\\Software\\Wine\\WineDbg]\r\n"ShowCrashDialog"=dword:00000000\r\n' >"$reg"
    wine reg import "$reg" >/dev/null 2>&1 {RIG_LOCK_FD}>&-
    wineserver -w
    rm -f "$reg"
    touch "$WINEPREFIX/.zavel-ready"
}

rig_start() {
    rig_lock
    RIG_DIR=$(mktemp -d "${TMPDIR:-/tmp}/zavel-rig.XXXXXX")
    export RIG_DIR
    trap rig_stop EXIT
    trap 'exit 130' INT
    trap 'exit 143' TERM
    mkdir -p "$RIG_DIR/fb"
    Xvfb -displayfd 9 -screen 0 "${RIG_SCREEN:-1024x768x24}" -nocursor -noreset -fbdir "$RIG_DIR/fb" \
        9>"$RIG_DIR/display" >"$RIG_DIR/xvfb.log" 2>&1 {RIG_LOCK_FD}>&- &
    RIG_XVFB_PID=$!
    local tries=0
    while [ ! -s "$RIG_DIR/display" ] && ((tries++ < 100)); do sleep 0.1; done
    export DISPLAY=":$(head -n 1 "$RIG_DIR/display")"
    export RIG_FRAMEBUFFER="$RIG_DIR/fb/Xvfb_screen0"
    xsetroot -solid "$RIG_ROOT_COLOUR"
    rig_init_prefix
    rig_start_server
}

# A persistent server makes every later start fast. The first program of a
# session starts Wine's services, which inherit its output and outlive it:
# start them here, with nothing to inherit, so a pipe from a later program
# ends when that program does.
rig_start_server() {
    wineserver --foreground --persistent >/dev/null 2>&1 {RIG_LOCK_FD}>&- &
    RIG_WINESERVER_PID=$!
    wine cmd /c exit 0 </dev/null >/dev/null 2>&1 {RIG_LOCK_FD}>&-
}

# The processes started since rig_start, wherever they now hang in the tree.
rig_processes() {
    local file pid
    for file in $(grep -lzxF "RIG_DIR=$RIG_DIR" /proc/[0-9]*/environ 2>/dev/null); do
        pid=${file#/proc/}
        pid=${pid%/environ}
        [ "$pid" != "$$" ] && [ "$pid" != "$BASHPID" ] && echo "$pid"
    done
    return 0
}

# Runs on every exit of a shell that called rig_start; must not fail half-way.
rig_stop() {
    trap - EXIT INT TERM
    [ -n "${RIG_DIR:-}" ] || return 0
    # Wine programs end through their server; whatever is left (Xvfb, the
    # server, a script still polling) is ended by its process id.
    timeout 20 wineserver -k >/dev/null 2>&1 || true
    local pids tries=0
    pids=$(rig_processes)
    if [ -n "$pids" ]; then kill $pids 2>/dev/null || true; fi
    while [ -n "$(rig_processes)" ] && ((tries++ < 50)); do sleep 0.1; done
    pids=$(rig_processes)
    if [ -n "$pids" ]; then kill -KILL $pids 2>/dev/null || true; fi
    # Collect our own children, so none stays behind as a zombie.
    local pid
    for pid in ${RIG_XVFB_PID:-} ${RIG_WINESERVER_PID:-}; do wait "$pid" 2>/dev/null || true; done
    rm -rf "$RIG_DIR"
    RIG_DIR=
    if [ -n "${RIG_LOCK_FD:-}" ]; then exec {RIG_LOCK_FD}>&-; fi
    RIG_LOCK_FD=
    return 0
}
