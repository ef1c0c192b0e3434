#!/usr/bin/env bash
# Builds and runs every test: native core tests under the sanitizers, fuzz
# replays and a short fuzz run, the Windows tests under Wine, and the
# end-to-end tests that drive zavel.exe like a user. Installs what is missing.
#   scripts/test.sh                  everything
#   FUZZ_SECONDS=N scripts/test.sh   longer fuzz run per target (default 12)
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
fuzz_seconds=${FUZZ_SECONDS:-12}
log_dir="$root/build/test-logs"

passed=0
failed=0
failures=()

record() {  # record NAME STATUS
    if [ "$2" -eq 0 ]; then
        passed=$((passed + 1))
    else
        failed=$((failed + 1))
        failures+=("$1")
    fi
}

# Counts the cases of a GoogleTest run from its summary lines.
record_gtest() {  # record_gtest NAME LOG STATUS
    local ok bad
    ok=$(sed -n 's/^\[  PASSED  \] \([0-9]*\) test.*/\1/p' "$2" | tail -n 1)
    bad=$(sed -n 's/^\[  FAILED  \] \([0-9]*\) test.*/\1/p' "$2" | tail -n 1)
    passed=$((passed + ${ok:-0}))
    failed=$((failed + ${bad:-0}))
    if [ "$3" -ne 0 ]; then
        failures+=("$1")
        [ -z "$bad" ] && failed=$((failed + 1))
    fi
}

section() { printf '\n== %s ==\n' "$1"; }

section "setup"
bash scripts/install-deps.sh || exit 1
source scripts/build-env.sh
bash scripts/build-libjpeg-win.sh || exit 1
bash scripts/build-imagelibs-win.sh || exit 1
mkdir -p "$log_dir"

section "source checks"
bash scripts/check-sources.sh
record "source checks" $?
python3 scripts/check-floors.py
record "floors" $?
if bash scripts/check-odr.sh >"$log_dir/odr.log" 2>&1; then
    echo "every name has one definition in the core and the native tests"
    record "one-definition rule" 0
else
    grep -B2 -A12 'One Definition Rule' "$log_dir/odr.log" || tail -n 40 "$log_dir/odr.log"
    record "one-definition rule" 1
fi

section "native core (AddressSanitizer, UBSan)"
if cmake --preset native >/dev/null && cmake --build --preset native -j2 >"$log_dir/native-build.log" 2>&1; then
    build/native/zavel_tests --gtest_brief=1 2>&1 | tee "$log_dir/native.log" | grep -v '^\[       OK \]'
    record_gtest "native tests" "$log_dir/native.log" "${PIPESTATUS[0]}"
    for replay in build/native/*_replay; do
        [ -x "$replay" ] || continue
        name=$(basename "$replay" _replay)
        ctest --test-dir build/native -R "^${name}_replay$" --output-on-failure >"$log_dir/$name-replay.log" 2>&1
        status=$?
        echo "replay $name: $([ $status -eq 0 ] && echo ok || echo FAILED)"
        record "replay $name" $status
    done
else
    tail -n 40 "$log_dir/native-build.log"
    record "native build" 1
fi

section "code on several threads (ThreadSanitizer)"
if cmake --preset tsan >/dev/null && cmake --build --preset tsan -j2 >"$log_dir/tsan-build.log" 2>&1; then
    build/tsan/zavel_thread_tests --gtest_brief=1 2>&1 | tee "$log_dir/tsan.log" | grep -v '^\[       OK \]'
    record_gtest "thread tests" "$log_dir/tsan.log" "${PIPESTATUS[0]}"
else
    tail -n 40 "$log_dir/tsan-build.log"
    record "tsan build" 1
fi

section "fuzzing (${fuzz_seconds}s per target)"
if cmake --preset fuzz >/dev/null && cmake --build --preset fuzz -j2 >"$log_dir/fuzz-build.log" 2>&1; then
    for target in build/fuzz/*_fuzz; do
        [ -f "$target" ] && [ -x "$target" ] || continue
        name=$(basename "$target")
        source_file=$(find . -path ./build -prune -o -name "$name.cpp" -print | head -n 1)
        seeds="$(dirname "$source_file")/testdata"
        corpus="build/fuzz/corpus/$name"
        mkdir -p "$corpus"
        "$target" -max_total_time="$fuzz_seconds" -max_len=65536 -timeout=10 -rss_limit_mb=2048 \
            -print_final_stats=0 -artifact_prefix="build/fuzz/$name-" "$corpus" "$seeds" \
            >"$log_dir/$name.log" 2>&1
        status=$?
        echo "fuzz $name: $([ $status -eq 0 ] && echo ok || echo "FAILED (see $log_dir/$name.log)")"
        record "fuzz $name" $status
    done
else
    tail -n 40 "$log_dir/fuzz-build.log"
    record "fuzz build" 1
fi

section "Windows build"
windows_built=0
if cmake --preset windows >/dev/null && cmake --build --preset windows -j2 >"$log_dir/windows-build.log" 2>&1; then
    windows_built=1
    bash scripts/check-imports.sh build/windows/zavel.exe
    record "zavel.exe imports only system DLLs" $?
else
    tail -n 40 "$log_dir/windows-build.log"
    record "windows build" 1
fi

if [ "$windows_built" -eq 1 ]; then
    source scripts/wine-rig.sh
    rig_start  # ended with the script, also on Ctrl-C

    section "Windows tests under Wine"
    if [ -f build/windows/zavel_win_tests.exe ]; then
        (cd "$RIG_DIR" && timeout 600 wine "$root/build/windows/zavel_win_tests.exe" --gtest_brief=1) \
            >"$log_dir/windows.raw" 2>&1
        status=$?
        tr -d '\r' <"$log_dir/windows.raw" >"$log_dir/windows.log"
        grep -v '^\[       OK \]' "$log_dir/windows.log"
        record_gtest "windows tests" "$log_dir/windows.log" "$status"

        # The DPI is Wine's for the whole prefix: the tests that depend on it
        # run once more at each further DPI, in a prefix of their own.
        section "Windows tests under Wine at 144 and 192 DPI"
        for dpi in 144 192; do
            bash scripts/wine-dpi-tests.sh "$dpi" 'IconBarDpi*:*AtEveryDpi*' >"$log_dir/windows-$dpi-dpi.log" 2>&1
            status=$?
            grep -v '^\[       OK \]' "$log_dir/windows-$dpi-dpi.log"
            record_gtest "windows tests at $dpi DPI" "$log_dir/windows-$dpi-dpi.log" "$status"
        done
    fi

    section "end to end"
    for script in e2e/*_e2e.sh; do
        [ -f "$script" ] || continue
        name=$(basename "$script" .sh)
        timeout 600 bash "$script" 2>&1 | tee "$log_dir/$name.log"
        status=${PIPESTATUS[0]}
        ok=$(grep -c '^ok ' "$log_dir/$name.log")
        bad=$(grep -c '^not ok ' "$log_dir/$name.log")
        passed=$((passed + ok))
        failed=$((failed + bad))
        [ "$bad" -gt 0 ] && failures+=("$name")
        if [ "$status" -ne 0 ] && [ "$bad" -eq 0 ]; then
            record "$name (script error)" 1
        fi
    done
fi

section "summary"
for f in "${failures[@]}"; do echo "FAILED: $f"; done
echo "total: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
