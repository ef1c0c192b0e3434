#!/usr/bin/env bash
# How long zavel.exe takes to open a layout of 200 small images under Wine,
# end to end: from the start of the program until all 200 image windows are
# mapped on the rig's display, and until the topmost one shows its picture.
# Several runs, each printed, then the median. Build first:
#   cmake --preset windows && cmake --build --preset windows -j2
#   scripts/bench-layout.sh [RUNS]
# BENCH_EXE=path/to/zavel.exe measures another build (an older one, say).
set -uo pipefail
source "$(dirname "$0")/../e2e/lib.sh"
source "$(dirname "$0")/bench-lib.sh"
ZAVEL_EXE=${BENCH_EXE:-$ZAVEL_EXE}
runs=${1:-5}
records=200
e2e_begin

# Each record its own file, as a real set of pictures would be; a quarter
# turn on three records of four.
convert -size 24x24 xc:'#8040c0' "$E2E_DATA/tiny.gif"
{
    echo 'Zavel layout file... 2'
    for ((i = 0; i < records; i++)); do
        cp "$E2E_DATA/tiny.gif" "$E2E_DATA/tiny$i.gif"
        echo "tiny$i.gif|$((i % 20 * 40 + 10))|$((i / 20 * 40 + 10))|24|24|0|0|0|0|$((i % 4))"
    done
} >"$E2E_DATA/many.zavel"
# The last record, drawn last and on top.
last_x=$(((records - 1) % 20 * 40 + 20))
last_y=$(((records - 1) / 20 * 40 + 20))

all_mapped() { [ "$(mapped_images)" -ge "$records" ]; }

mapped_times=()
painted_times=()
for ((run = 1; run <= runs; run++)); do
    started=$(clock_ms)
    zavel_start many.zavel
    if ! poll all_mapped; then
        echo "run $run: only $(mapped_images) of $records windows mapped" >&2
        zavel_stop
        exit 1
    fi
    mapped=$(elapsed_ms "$started")
    poll pixel_is "$last_x" "$last_y" 8040c0
    painted=$(elapsed_ms "$started")
    echo "run $run: $records windows mapped after $mapped ms, the top one painted after $painted ms"
    mapped_times+=("$mapped")
    painted_times+=("$painted")
    zavel_stop
done
echo "median of $runs runs: mapped $(printf '%s\n' "${mapped_times[@]}" | median) ms," \
    "painted $(printf '%s\n' "${painted_times[@]}" | median) ms"
