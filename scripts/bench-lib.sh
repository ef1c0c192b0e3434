# What the end-to-end benchmarks share, sourced after e2e/lib.sh.

# The image windows mapped now, in one X11 query: xdotool's name match is a
# regular expression, so the anchors keep out the icon bar ("zavel icon bar").
mapped_images() { xdotool search --onlyvisible --name '^zavel$' 2>/dev/null | wc -l; }

poll() { # COMMAND...: polls every 10 ms, for at most 60 s
    local tries=0
    until "$@"; do
        ((tries++ >= 6000)) && return 1
        sleep 0.01
    done
}

# The median of the numbers on standard input, one a line.
median() { sort -n | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }

# Starts the rig for a benchmark of zavel.exe, or of the build BENCH_EXE
# names (an older one, say), over RUNS runs (7 unless given).
bench_begin() { # [RUNS]
    ZAVEL_EXE=${BENCH_EXE:-$ZAVEL_EXE}
    runs=${1:-7}
    e2e_begin
}
