#!/bin/bash
# Builds Vantor and runs every test: the window-free logic natively under
# ASan+UBSan, the 32-bit and the 64-bit build each under its own Wine on a
# virtual display of its own, side by side, and each libFuzzer target for a
# bounded time. Exits non-zero when anything fails.
set -uo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
jobs=$(nproc)
fuzz_seconds=${VANTOR_FUZZ_SECONDS:-20}
fuzz_parallel=${VANTOR_FUZZ_PARALLEL:-2}
started=$SECONDS

results=()
failures=0

record() {  # record STATUS NAME SECONDS
  results+=("$(printf '%-4s  %-34s %4ss' "$1" "$2" "$3")")
  [ "$1" = FAIL ] && failures=$((failures + 1))
  return 0
}

# step NAME command...: runs it, records PASS or FAIL, returns its status.
step() {
  local name=$1; shift
  local begin=$SECONDS
  echo
  echo "==> $name"
  if "$@"; then
    record PASS "$name" $((SECONDS - begin))
    return 0
  fi
  record FAIL "$name" $((SECONDS - begin))
  return 1
}

# Builds as much as possible, so one broken target does not hide the tests of the others.
build() {
  local preset=$1
  local keep_going=(-k)
  grep -q '^CMAKE_GENERATOR:INTERNAL=Ninja' "build/$preset/CMakeCache.txt" 2>/dev/null && keep_going=(-k 0)
  cmake --build --preset "$preset" -j"$jobs" -- "${keep_going[@]}"
}

summary() {
  echo
  echo "==================== Vantor test summary ===================="
  printf '%s\n' "${results[@]}"
  echo "-------------------------------------------------------------"
  if [ "$failures" -eq 0 ]; then
    echo "ALL PASSED in $((SECONDS - started))s"
  else
    echo "$failures STEP(S) FAILED in $((SECONDS - started))s"
  fi
}

# shellcheck source=scripts/wine-session.sh
. "$root/scripts/wine-session.sh"
fuzz_pids=()  # the subshells running fuzz targets, while they run
lane_pids=()  # the subshells running the two Wine suites, while they run
cleanup() {
  local pid
  for pid in "${fuzz_pids[@]}" "${lane_pids[@]}"; do
    pkill -P "$pid" 2>/dev/null  # the target it runs
    kill "$pid" 2>/dev/null
  done
  fuzz_pids=()
  lane_pids=()
  wait 2>/dev/null
}
trap cleanup EXIT
trap 'echo "test.sh: interrupted" >&2; exit 130' INT TERM

# Runs one target for the bounded time and leaves its exit status beside its log.
fuzz_one() {
  local name=$1
  mkdir -p "fuzz/corpus/$name" "build/fuzz/corpus/$name" "build/fuzz/artifacts/$name"
  # New inputs go to the scratch folder (first); the committed seeds are only read.
  "build/fuzz/fuzz_$name" -max_total_time="$fuzz_seconds" -timeout=10 \
    -artifact_prefix="build/fuzz/artifacts/$name/" \
    "build/fuzz/corpus/$name" "fuzz/corpus/$name" >"build/fuzz/logs/$name.log" 2>&1
  echo $? >"build/fuzz/logs/$name.status"
}

# The targets run side by side, as many at a time as CI has cores, so that
# the step does not grow by the full time with each new target.
run_fuzzers() {
  local names=() status=0 binary name
  mkdir -p build/fuzz/logs
  for binary in build/fuzz/fuzz_*; do
    [ -f "$binary" ] && [ -x "$binary" ] || continue
    names+=("${binary##*/fuzz_}")
  done
  # A build that lost its targets must not pass as "nothing to fuzz".
  [ "${#names[@]}" -gt 0 ] || { echo "test.sh: no fuzz targets in build/fuzz" >&2; return 1; }
  for name in "${names[@]}"; do
    rm -f "build/fuzz/logs/$name.status"
    while [ "$(jobs -rp | wc -l)" -ge "$fuzz_parallel" ]; do wait -n; done
    fuzz_one "$name" &
    fuzz_pids+=($!)
  done
  wait "${fuzz_pids[@]}"
  fuzz_pids=()
  for name in "${names[@]}"; do
    if [ "$(cat "build/fuzz/logs/$name.status" 2>/dev/null)" = 0 ]; then
      echo "fuzz_$name: no crash in ${fuzz_seconds}s ($(grep -o 'Done [0-9]* runs' "build/fuzz/logs/$name.log" | tail -1))"
    else
      echo "fuzz_$name: FAILED (log build/fuzz/logs/$name.log):" >&2
      tail -n 40 "build/fuzz/logs/$name.log" >&2
      status=1
    fi
  done
  return $status
}

# ctest with its output kept, so that the totals can be given at the end.
run_ctest() {
  local preset=$1
  shift
  ctest --preset "$preset" "$@" 2>&1 | tee "build/ctest-$preset.log"
  return "${PIPESTATUS[0]}"
}

# One closing line over the ctest runs: "N passed, N failed".
totals() {
  local passed=0 failed=0 log line total bad
  for log in build/ctest-native.log build/ctest-win32.log build/ctest-win64.log; do
    [ -f "$log" ] || continue
    line=$(grep -E 'tests passed, [0-9]+ tests failed out of [0-9]+' "$log" | tail -n 1)
    [ -n "$line" ] || continue
    bad=$(sed -E 's/.* ([0-9]+) tests failed out of ([0-9]+).*/\1/' <<<"$line")
    total=$(sed -E 's/.* ([0-9]+) tests failed out of ([0-9]+).*/\2/' <<<"$line")
    passed=$((passed + total - bad))
    failed=$((failed + bad))
  done
  echo "ctest: $passed passed, $failed failed"
}

# Both cross builds at once: each leaves cores idle while it links.
build_both() {
  local status=0
  build win32 >build/build-win32.log 2>&1 &
  local win32=$!
  build win64 >build/build-win64.log 2>&1 &
  wait $! || { status=1; cat build/build-win64.log; }
  wait $win32 || { status=1; cat build/build-win32.log; }
  return $status
}

# lane BUILD: that build's tests under its own Wine, in its own prefix, with
# its own virtual display and Wine server, so that the two lanes run side by
# side. Its output goes to build/lane-BUILD.log and its steps' results to
# build/lane-BUILD.results, for the summary.
lane() {
  local build=$1
  results=()
  trap 'stop_wine_session' EXIT
  trap 'exit 143' INT TERM
  use_wine_build "$build"
  if step "$build: Xvfb" start_xvfb "xvfb-$build" && step "$build: Wine prefix and server" prepare_wine; then
    step "$build: ctest under Wine" run_ctest "$build" -j4
    if [ "$build" = win32 ]; then
      # A minute of the long run: memory and live objects held, the schedule
      # carried out; the answer times are only reported on a shared machine.
      step "win32: long run, 1 minute" bash -c 'cd build/win32 && wine bench_longrun.exe 1 --report-answers'
      step "win32: forms at 120, 144, 192 DPI" dpi_tests
    fi
  fi
  printf '%s\n' "${results[@]}" >"build/lane-$build.results"
}

# The main window, the editor and the About box again at 120, 144 and 192
# DPI, each in a copy of the prefix whose screen has that DPI; the copies are
# made from the prefix at rest, so its server goes first.
dpi_tests() {
  local dpi prefix status=0
  wineserver -k 2>/dev/null
  for dpi in 120 144 192; do
    prefix=$(ensure_dpi_prefix "$dpi") || return 1
    echo "-- $dpi DPI"
    (cd build/win32 && WINEPREFIX=$prefix wine win32_dpi_tests.exe) || status=1
    WINEPREFIX=$prefix wineserver -k 2>/dev/null
  done
  return $status
}

run_lanes() {
  local build
  rm -f build/lane-win32.* build/lane-win64.*
  for build in win32 win64; do
    (lane "$build") >"build/lane-$build.log" 2>&1 &
    lane_pids+=($!)
  done
  wait "${lane_pids[@]}"
  lane_pids=()
  for build in win32 win64; do
    echo
    echo "==> $build: the lane's output (build/lane-$build.log)"
    cat "build/lane-$build.log"
    if [ -s "build/lane-$build.results" ]; then
      mapfile -t -O "${#results[@]}" results <"build/lane-$build.results"
      failures=$((failures + $(grep -c '^FAIL' "build/lane-$build.results")))
    else
      record FAIL "$build: the lane ended early" 0
    fi
  done
}

rm -f build/ctest-native.log build/ctest-win32.log build/ctest-win64.log
step "setup" bash scripts/setup.sh || { summary; exit 1; }

step "native: configure" cmake --preset native &&
  { step "native: build" build native; step "native: ctest" run_ctest native; }

# The 64-bit suite also runs the 32-bit build's tests of a 64-bit target,
# which only a 64-bit prefix can start: both builds come first.
if step "win32: configure" cmake --preset win32 && step "win64: configure" cmake --preset win64; then
  step "win32 and win64: build, side by side" build_both
  run_lanes
fi
cleanup

# Each benchmark once at a small size, so that none rots; budgets are
# checked only by a full run of scripts/bench.sh.
step "bench: each once, small (--quick)" bash scripts/bench.sh --quick
step "bench (win64): each once, small" bash scripts/bench.sh --quick --win64

step "fuzz: configure" cmake --preset fuzz &&
  { step "fuzz: build" build fuzz; step "fuzz: run ${fuzz_seconds}s each, ${fuzz_parallel} at a time" run_fuzzers; }

summary
totals
[ "$failures" -eq 0 ]
