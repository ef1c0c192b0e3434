#!/usr/bin/env bash
# Builds zavel.exe and runs it under Wine with the given files (none: the
# splash image). On a reachable display it runs there until you quit it;
# without one (or with --headless) it starts a virtual display, waits for the
# first paint, saves a screenshot, prints its path and stops. Either way it
# ends every process it started, also on Ctrl-C.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
headless=0
if [ "${1:-}" = "--headless" ]; then headless=1; shift; fi
if [ -z "${DISPLAY:-}" ] || ! xdpyinfo >/dev/null 2>&1; then headless=1; fi
# Files are named from where the command was typed; a name that is no file
# goes to the program as it is.
files=()
for f in "$@"; do
    if [ -e "$f" ]; then files+=("$(realpath "$f")"); else files+=("$f"); fi
done
cd "$root"

bash scripts/build-windows.sh

source e2e/lib.sh

# Wine names the files by its own paths. Asked only once the prefix is ours
# and (headless) its server runs on the display the program will use.
windows_paths() {
    local f
    for f in "${files[@]}"; do
        if [ -e "$f" ]; then winepath -w "$f" 2>/dev/null; else echo "$f"; fi
    done
}

if [ "$headless" -eq 0 ]; then
    rig_lock
    trap 'wineserver -k >/dev/null 2>&1 || true' EXIT
    trap 'exit 130' INT
    trap 'exit 143' TERM
    rig_init_prefix
    mapfile -t args < <(windows_paths)
    wine build/windows/zavel.exe "${args[@]}" {RIG_LOCK_FD}>&-
    exit
fi

rig_start
mapfile -t args < <(windows_paths)
E2E_DATA=$RIG_DIR
zavel_start "${args[@]}"
has_window() { [ -n "$(window_ids zavel)" ]; }
wait_until has_window || { echo "no image window appeared" >&2; exit 1; }

# The first paint reaches the framebuffer a little after the window is
# mapped: wait until the screen stops changing, then take it.
screen_sum() { md5sum <"$RIG_FRAMEBUFFER"; }
screen_settled() {
    local before
    before=$(screen_sum)
    sleep 0.3
    [ "$(screen_sum)" = "$before" ] && [ "$(pixel_centres_painted)" = yes ]
}
# Every window shows something other than the desktop at its centre.
pixel_centres_painted() {
    local id x y w h
    for id in $(window_ids zavel); do
        read -r x y w h <<<"$(geometry "$id")"
        if [ "$(pixel $((x + w / 2)) $((y + h / 2)))" = "${RIG_ROOT_COLOUR#\#}" ]; then
            echo no
            return 0
        fi
    done
    echo yes
}
wait_until screen_settled || echo "the screen kept changing; taking it as it is" >&2

mkdir -p build/screenshots
shot="$root/build/screenshots/zavel-$(date +%Y%m%d-%H%M%S)-$$.png"
convert "xwd:$RIG_FRAMEBUFFER" "$shot"
echo "screenshot: $shot"
