#!/usr/bin/env bash
# Builds zavel.exe and runs it under Wine with the given files (none: the
# splash image). On a reachable display it runs there until you quit it;
# without one (or with --headless) it starts a virtual display, waits for the
# first paint, saves a screenshot, prints its path and stops.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
headless=0
if [ "${1:-}" = "--headless" ]; then headless=1; shift; fi
if [ -z "${DISPLAY:-}" ] || ! xdpyinfo >/dev/null 2>&1; then headless=1; fi

bash scripts/install-deps.sh
bash scripts/build-libjpeg-win.sh
cmake --preset windows >/dev/null
cmake --build --preset windows -j2 --target zavel >/dev/null

source scripts/wine-rig.sh
[ -f "$WINEPREFIX/.zavel-ready" ] || { RIG_DIR=$(mktemp -d); rig_init_prefix; rm -rf "$RIG_DIR"; }
args=()
for f in "$@"; do
    if [ -e "$f" ]; then args+=("$(winepath -w "$(realpath "$f")" 2>/dev/null)"); else args+=("$f"); fi
done

if [ "$headless" -eq 0 ]; then
    exec wine build/windows/zavel.exe "${args[@]}"
fi

source e2e/lib.sh
e2e_begin
zavel_start "${args[@]}"
wait_until [ -n "$(window_ids zavel)" ] || { echo "no image window appeared" >&2; exit 1; }
# Give the first paint time to reach the framebuffer.
for id in $(window_ids zavel); do
    read -r x y w h <<<"$(geometry "$id")"
    wait_until [ "$(pixel $((x + w / 2)) $((y + h / 2)))" != "${RIG_ROOT_COLOUR#\#}" ] || true
done
sleep 0.5
mkdir -p build/screenshots
shot="build/screenshots/zavel-$(date +%Y%m%d-%H%M%S).png"
convert "xwd:$RIG_FRAMEBUFFER" "$shot"
echo "screenshot: $root/$shot"
