#!/usr/bin/env bash
# How long zavel.exe takes under Wine to open a batch of files named on its
# command line, end to end (from the start of the program until every image
# window is mapped on the rig's display), against the decode limit of the
# same files on the same machine in the same run: the sum of their decode
# times with the program's loader, under Wine, divided by the cores. Two
# batches: 16 photographs of 4000 x 3000 and 200 small GIFs. Several runs
# each, printed, then the median. Build first:
#   cmake --preset windows && cmake --build --preset windows -j2
#   scripts/bench-batch.sh [RUNS]
# BENCH_EXE=path/to/zavel.exe measures another build (an older one, say).
set -uo pipefail
source "$(dirname "$0")/../e2e/lib.sh"
source "$(dirname "$0")/bench-lib.sh"
ZAVEL_EXE=${BENCH_EXE:-$ZAVEL_EXE}
TESTS_EXE="$e2e_root/build/windows/zavel_win_tests.exe"
runs=${1:-3}
cores=$(nproc)
e2e_begin

convert -size 4000x3000 gradient:'#204080-#c08040' -attenuate 0.4 +noise Gaussian -quality 90 \
    "$E2E_DATA/photo.jpg"
convert -size 48x32 gradient:'#c04080-#40c080' "$E2E_DATA/small.gif"
photos=()
gifs=()
for ((i = 0; i < 16; i++)); do
    cp "$E2E_DATA/photo.jpg" "$E2E_DATA/photo$i.jpg"
    photos+=("photo$i.jpg")
done
for ((i = 0; i < 200; i++)); do
    cp "$E2E_DATA/small.gif" "$E2E_DATA/small$i.gif"
    gifs+=("small$i.gif")
done

# The sum of the decode times of the named files, in milliseconds, the
# median of RUNS measurements.
decode_sum_ms() {
    local list="" file run sums=()
    for file in "$@"; do list+="$(windows_path "$E2E_DATA/$file");"; done
    for ((run = 1; run <= runs; run++)); do
        sums+=("$(cd "$RIG_DIR" && ZAVEL_DECODE_FILES="$list" wine "$TESTS_EXE" --gtest_also_run_disabled_tests \
            --gtest_filter='DecodeTimes.*' 2>/dev/null | tr -d '\r' | sed -n 's/^decode-sum-ms \([0-9]*\).*/\1/p')")
    done
    printf '%s\n' "${sums[@]}" | median
}

# Opens the files RUNS times and prints each run and the median, then the
# ratio to the decode limit.
bench_batch() { # NAME FILE...
    local name=$1 count=$(($# - 1)) run started times=()
    shift
    all_mapped() { [ "$(mapped_images)" -ge "$count" ]; }
    for ((run = 1; run <= runs; run++)); do
        started=$(clock_ms)
        zavel_start "$@"
        if ! poll all_mapped; then
            echo "$name run $run: only $(mapped_images) of $count windows mapped" >&2
            zavel_stop
            return 1
        fi
        times+=("$(elapsed_ms "$started")")
        echo "$name run $run: $count windows mapped after ${times[-1]} ms"
        zavel_stop
    done
    local opened sum
    opened=$(printf '%s\n' "${times[@]}" | median)
    sum=$(decode_sum_ms "$@")
    echo "$name: median $opened ms to open; decode sum $sum ms on $cores cores, limit $((sum / cores)) ms;" \
        "$(awk -v a="$opened" -v b="$((sum / cores))" 'BEGIN {printf "%.1f", (b > 0 ? a / b : 0)}') x the limit"
}

bench_batch "16 photographs 4000x3000" "${photos[@]}"
bench_batch "200 small GIFs" "${gifs[@]}"
