#!/bin/bash
# Builds every benchmark, runs each on a virtual display with a Wine server
# of its own, and prints one table: measure, baseline, ratio, budget, within
# or over. Exits non-zero when a budget is over or a benchmark fails.
#
#   bash scripts/bench.sh [--quick] [--win64]
#
# --win64 runs them against the 64-bit build, under 64-bit Wine, each
# against its baseline built the same way, with the same budgets.
# --quick (or VANTOR_BENCH_QUICK=1) runs each benchmark once at a small size,
# so that they keep working; its figures mean nothing and no budget is checked.
set -uo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
quick=0
build=win32
[ -n "${VANTOR_BENCH_QUICK:-}" ] && [ "${VANTOR_BENCH_QUICK}" != 0 ] && quick=1
for argument in "$@"; do
  case $argument in
    --quick) quick=1 ;;
    --win64) build=win64 ;;
    *) echo "usage: bash scripts/bench.sh [--quick] [--win64]" >&2; exit 2 ;;
  esac
done
export VANTOR_BENCH_QUICK=$quick
if [ "$quick" -eq 1 ]; then cpu_seconds=1; settle=0.3; else cpu_seconds=30; settle=2; fi

bash scripts/setup.sh || exit 1
cmake --preset "$build" >/dev/null &&
  cmake --build --preset "$build" -j"$(nproc)" --target Vantor bench_minimal bench_controls bench_refresh bench_rows bench_rate bench_launch ||
  exit 1
cmake --preset bench >/dev/null && cmake --build --preset bench -j"$(nproc)" || exit 1

# shellcheck source=scripts/wine-session.sh
. "$root/scripts/wine-session.sh"
use_wine_build "$build"

programs=()
end_programs() {
  local pid
  for pid in "${programs[@]}"; do
    kill "$pid" 2>/dev/null
  done
  programs=()
}
trap 'end_programs; stop_wine_session' EXIT
trap 'echo "bench.sh: interrupted" >&2; exit 130' INT TERM

start_xvfb xvfb-bench || exit 1
prepare_wine || exit 1

# The Linux process of a Windows program of this Wine prefix whose command line matches.
prefix_process() {
  local pattern=$1 pid
  for pid in $(pgrep -f -- "$pattern"); do
    if tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null | grep -qxF "WINEPREFIX=$WINEPREFIX"; then
      echo "$pid"
      return 0
    fi
  done
  return 1
}
server_pid=$(prefix_process 'wineserver') || { echo "bench.sh: no Wine server for $WINEPREFIX" >&2; exit 1; }

results=build/bench/results.txt
log=build/bench/bench.log
mkdir -p build/bench
: >"$results"
: >"$log"
failed=()

# run NAME command...: runs a benchmark in this shell and keeps its result lines.
run() {
  local name=$1 output=build/bench/last-output.txt status
  shift
  echo "==> $name"
  "$@" >"$output" 2>&1
  status=$?
  tr -d '\r' <"$output" | tee -a "$log"
  tr -d '\r' <"$output" | grep '^@bench ' >>"$results"
  [ $status -eq 0 ] && return 0
  echo "$name: FAILED (exit status $status)"
  failed+=("$name")
  return 1
}

wine_bench() {
  (cd "build/$build" && "$VANTOR_WINE" "$@")
}

# Copies of Vantor.exe in folders of their own: one without a schedule file,
# one with a line armed for later today, and one with 100,000 lines all due
# at one minute, two hours on (or at midnight, late in the evening), half of
# them twins of the other half but for letter case.
runs=build/$build/bench-run
mkdir -p "$runs/plain" "$runs/armed" "$runs/due"
cp "build/$build/Vantor.exe" "$runs/plain/"
cp "build/$build/Vantor.exe" "$runs/armed/"
cp "build/$build/Vantor.exe" "$runs/due/"
rm -f "$runs/plain/Vantor.sch"
printf 'KILL * %d 0 * * NOSUCHPROGRAM.EXE\r\n' $((($(date +%-H) + 2) % 24)) >"$runs/armed/Vantor.sch"
if [ "$quick" -eq 1 ]; then due_lines=1000; else due_lines=100000; fi
awk -v lines="$due_lines" -v hour=$(($(date +%-H) < 22 ? $(date +%-H) + 2 : 0)) 'BEGIN {
  for (i = 0; i < lines; i++) {
    target = "C:\\Program Files\\Tools\\PROGRAM" (i % (lines / 2)) ".EXE"
    if (i >= lines / 2) target = tolower(target)
    printf "KILL * %d 0 * * %s\r\n", hour, target
  } }' >"$runs/due/Vantor.sch"

# cpu_of PROGRAM_PID: CPU of the program, the Wine server and the display
# server over cpu_seconds; prints "TOTAL_MS BURSTS PERIOD_MS".
cpu_of() {
  local output total
  output=$(build/bench/bench_proc_cpu "$cpu_seconds" "$1" "$server_pid" "$xvfb_pid") || return 1
  echo "$output" >>"$log"
  total=$(awk '$1 == "@cpu" { sum += $3 } END { printf "%.1f", sum }' <<<"$output")
  echo "$total $(awk '$1 == "@bursts" { print $2 }' <<<"$output") $(awk '$1 == "@period" { print $2 }' <<<"$output")"
}

# start_vantor FOLDER: starts that copy and waits until it is shown and idle; sets vantor_pid.
vantor_pid=
start_vantor() {
  (cd "$1" && exec "$VANTOR_WINE" Vantor.exe) >/dev/null 2>&1 &
  vantor_pid=$!
  programs+=("$vantor_pid")
  wine_bench bench_launch.exe wait Vantor >/dev/null
}

# CPU per refresh at a 1 s interval against Wine's task manager at its own speed.
cpu_per_refresh() {
  local pid ours peer
  start_vantor "$runs/plain" || return 1
  wine_bench bench_launch.exe interval 1 || return 1
  sleep "$settle"
  ours=$(cpu_of "$vantor_pid") || return 1
  end_programs
  "$VANTOR_WINE" taskmgr.exe >/dev/null 2>&1 &
  programs+=("$!")
  wine_bench bench_launch.exe wait "Task Manager" >/dev/null || return 1
  pid=$(prefix_process 'system32.taskmgr\.exe') || return 1
  programs+=("$pid")
  sleep "$settle"
  peer=$(cpu_of "$pid") || return 1
  end_programs
  read -r ours_total ours_bursts ours_period <<<"$ours"
  read -r peer_total peer_bursts peer_period <<<"$peer"
  if [ "$quick" -eq 1 ]; then
    # A second is too short to be sure of a refresh of either.
    ours_bursts=$((ours_bursts > 0 ? ours_bursts : 1))
    peer_bursts=$((peer_bursts > 0 ? peer_bursts : 1))
  fi
  [ "$ours_bursts" -gt 0 ] && [ "$peer_bursts" -gt 0 ] || { echo "no refresh seen" >&2; return 1; }
  awk -v a="$ours_total" -v b="$ours_bursts" -v c="$peer_total" -v d="$peer_bursts" -v p="$ours_period" \
    -v q="$peer_period" -v s="$cpu_seconds" 'BEGIN {
      printf "@bench cpu_per_refresh %.4f %.4f ms Vantor %d refreshes every %d ms, task manager %d every %d ms, over %d s\n",
        a / b, c / d, b, p, d, q, s }'
}

# Start-up with the 100,000 due lines, through the user's collation, against
# the start-up without a schedule file measured just before.
startup_due() {
  local due plain
  due=$(wine_bench bench_launch.exe startup 'bench-run\due\Vantor.exe' | tr -d '\r' |
    awk '$1 == "@bench" && $2 == "startup" { print $3 }') || return 1
  plain=$(awk '$1 == "@bench" && $2 == "startup" { value = $3 } END { print value }' "$results")
  [ -n "$due" ] && [ -n "$plain" ] || { echo "no start-up measured" >&2; return 1; }
  echo "@bench startup_100000_due $due $plain ms $due_lines lines due at one minute, against no schedule file"
}

# CPU while idle with a schedule armed, against the same program without a schedule file.
idle_cpu() {
  local armed plain
  start_vantor "$runs/armed" || return 1
  sleep "$settle"
  armed=$(cpu_of "$vantor_pid") || return 1
  end_programs
  start_vantor "$runs/plain" || return 1
  sleep "$settle"
  plain=$(cpu_of "$vantor_pid") || return 1
  end_programs
  echo "@bench idle_cpu ${armed%% *} ${plain%% *} ms over $cpu_seconds s, program and both servers"
}

exe_size() {
  local exe=build/$build/Vantor.exe stripped=build/bench/Vantor-stripped.exe strip=i686-w64-mingw32-strip
  [ "$build" = win64 ] && strip=x86_64-w64-mingw32-strip
  "$strip" -o "$stripped" "$exe" || return 1
  echo "@bench exe_size $(($(stat -c %s "$exe") / 1024)) 0 KB $(($(stat -c %s "$stripped") / 1024)) KB without debug information"
}

run "process list refresh" wine_bench bench_refresh.exe
run "1,000 synthetic rows" wine_bench bench_rows.exe
run "ScheduleNext" build/bench/bench_schedule_sizes
run "start-up and memory" wine_bench bench_launch.exe startup 'bench-run\plain\Vantor.exe'
run "start-up with due lines" startup_due
run "refreshes per second" env VANTOR_BENCH_PIDS="$server_pid $xvfb_pid" bash -c 'cd "build/$0" && "$VANTOR_WINE" bench_rate.exe' "$build"
run "CPU per refresh" cpu_per_refresh
run "CPU while idle" idle_cpu
run "size of Vantor.exe" exe_size

# KEY|measure|budget kind|limit: ratio (value/baseline at most), less (value/baseline
# under), diff (value-baseline at most), share (value per second times baseline
# in ms, at least), none; refratio and refdiff show a reference figure, with
# no budget, as ratio or difference.
budgets='refresh|refresh, row selected, painted (ms)|ratio|1.5
refresh_10_extra|the same, 10 extra processes (ms)|ratio|1.5
refresh_50_extra|the same, 50 extra processes (ms)|ratio|1.5
refresh_100_extra|the same, 100 extra processes (ms)|ratio|1.5
rows_1000|1,000 synthetic rows (ms)|ratio|1.2
schedule_10000|ScheduleNext, 10,000 lines (ms)|ratio|4
schedule_100000_due|ScheduleNext, 100,000 due lines (ms)|refratio|0
startup|start-up, shown and idle, vs controls (ms)|ratio|1.05
startup_shown|  until first shown, vs controls (ms)|refratio|0
startup_100000_due|  start-up, 100,000 lines due at once (ms)|diff|1000
memory|private, 100 refreshes, vs controls (MB)|diff|0.3
memory_resident|  resident, the same (MB)|refdiff|0
startup_controls|  controls alone, vs one window (ms)|refratio|0
memory_controls|  controls alone, vs one window, private (MB)|refdiff|0
cpu_per_refresh|CPU per refresh at 1 s, vs taskmgr (ms)|less|1
refresh_rate|refreshes/s at 10 ms, vs bare walk (ms)|share|0.8
idle_cpu|CPU idle 30 s, schedule armed vs none (ms)|diff|30
exe_size|size of Vantor.exe (KB)|none|0'

over=0
echo
echo "========================== Vantor benchmarks ($build) =================="
printf '%-42s %10s %10s %7s %8s  %s\n' measure value baseline ratio budget verdict
while IFS='|' read -r key label kind limit; do
  line=$(awk -v k="$key" '$1 == "@bench" && $2 == k' "$results" | tail -n 1)
  if [ -z "$line" ]; then
    case $key in refresh_*_extra) [ "$quick" -eq 1 ] && continue ;; esac
    printf '%-42s %10s %10s %7s %8s  %s\n' "$label" - - - - "NOT MEASURED"
    over=$((over + 1))
    continue
  fi
  read -r _ _ value baseline _ <<<"$line"
  verdict=$(awk -v v="$value" -v b="$baseline" -v kind="$kind" -v l="$limit" -v quick="$quick" 'BEGIN {
    r = b != 0 ? v / b : 0
    s = v * b / 1000
    ok = kind == "ratio" ? r <= l : kind == "less" ? r < l : kind == "diff" ? v - b <= l : kind == "share" ? s >= l : 1
    budget = kind == "ratio" ? "<= " l : kind == "less" ? "< " l : kind == "diff" ? "+" l : kind == "share" ? ">= " l : "-"
    reference = kind ~ /^ref/
    if (reference) budget = "-"
    shown = kind ~ /diff$/ ? sprintf("%+.2f", v - b) : kind == "share" ? sprintf("%.3f", s) : kind == "none" ? "-" : sprintf("%.2f", r)
    verdict = kind == "none" ? "reported" : reference ? "reference" : quick ? "(quick)" : ok ? "within" : "OVER"
    printf "%s|%s|%s", shown, budget, verdict }')
  IFS='|' read -r shown budget state <<<"$verdict"
  printf '%-42s %10.2f %10.2f %7s %8s  %s\n' "$label" "$value" "$baseline" "$shown" "$budget" "$state"
  [ "$state" = OVER ] && over=$((over + 1))
done <<<"$budgets"
echo "======================================================================="
echo "details: $log"
if [ ${#failed[@]} -gt 0 ]; then
  echo "FAILED: ${failed[*]}"
  exit 1
fi
if [ "$quick" -eq 0 ] && [ "$over" -gt 0 ]; then
  echo "$over measure(s) over budget or not measured"
  exit 1
fi
[ "$quick" -eq 1 ] && [ "$over" -gt 0 ] && { echo "$over measure(s) not measured"; exit 1; }
exit 0
