#!/usr/bin/env bash
# The run command as a new user types it: `scripts/run.sh --headless` with a
# GIF and a JPEG, and with nothing. It names a screenshot that shows the
# pictures, and leaves no process and no scratch folder behind.
#
# It runs inside the test command's rig, so it gets a prefix of its own (kept
# under build/ and initialised once) and a temporary folder of its own: its
# rig then neither waits on the outer one's lock nor touches the outer
# server, and whatever it leaves is plainly its own.
source "$(dirname "$0")/lib.sh"
e2e_begin

run_prefix="$e2e_root/build/wineprefix-run"
# Wine finds a prefix's server through the temporary folder: one for every run.
run_tmp="$E2E_DATA/tmp"
mkdir -p "$run_tmp"

# A cross of two flat pictures centred on the screen: whichever is on top,
# the other shows at least its two arms.
convert -size 300x60 xc:'#d02020' -quality 95 "$E2E_DATA/wide.jpg"
convert -size 60x300 xc:'#20c040' "$E2E_DATA/tall.gif"

# How many pixels of the image show about this colour.
colour_count() {  # colour_count PNG RRGGBB
    convert "$1" -alpha off -fuzz 3% -fill black +opaque "#$2" -fill white -opaque "#$2" \
        -format '%[fx:round(mean*w*h)]' info:
}
at_least() {  # at_least GOT WANTED
    [ "$1" -ge "$2" ] && return 0
    echo "  expected at least $2, got $1" >&2
    return 1
}
# The processes of the nested run: everything started with its prefix.
run_processes() {
    grep -lzxF "WINEPREFIX=$run_prefix" /proc/[0-9]*/environ 2>/dev/null | cut -d/ -f3
}
# Wine keeps one folder per prefix in the temporary folder, with a socket in
# it while its server runs; the rig's scratch folders go with the run.
nothing_left() {  # nothing_left TMPDIR
    local left
    left=$(run_processes)
    if [ -n "$left" ]; then
        ps -o pid,args -p "$(echo $left | tr ' ' ,)" >&2
        return 1
    fi
    left=$(cd "$1" && ls -d zavel-rig.* wine-*/server-*/socket 2>/dev/null)
    [ -z "$left" ] || { echo "  left in the temporary folder: $left" >&2; return 1; }
}

run_case() {  # run_case NAME FILE...
    local name=$1
    shift
    (cd "$E2E_DATA" && ZAVEL_WINEPREFIX="$run_prefix" TMPDIR="$run_tmp" \
        timeout 300 bash "$e2e_root/scripts/run.sh" --headless "$@") \
        >"$E2E_DATA/run-$name.log" 2>&1 {RIG_LOCK_FD}>&-
    local status=$?
    shot=
    check "run.sh $name exits 0" expect_eq "$status" 0
    shot=$(sed -n 's/^screenshot: //p' "$E2E_DATA/run-$name.log")
    check "run.sh $name names a screenshot that exists" test -f "$shot"
    check "run.sh $name leaves no process and no scratch folder" nothing_left "$run_tmp"
    [ "$status" -eq 0 ] || sed 's/^/  | /' "$E2E_DATA/run-$name.log" >&2
}

run_case "with-files" wide.jpg tall.gif
if [ -f "$shot" ]; then
    check "the screenshot shows the JPEG" at_least "$(colour_count "$shot" d02020)" $((300 * 60 - 60 * 60))
    check "the screenshot shows the GIF" at_least "$(colour_count "$shot" 20c040)" $((60 * 300 - 60 * 60))
fi

run_case "without-files"
if [ -f "$shot" ]; then
    check "the screenshot shows the splash over the desktop" \
        at_least $((1024 * 768 - $(colour_count "$shot" "${RIG_ROOT_COLOUR#\#}"))) $((100 * 100))
fi
