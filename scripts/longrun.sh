#!/bin/bash
# The long run: the main window for a number of minutes (30 unless given)
# at its fastest refresh under Wine on a virtual display, while commands act
# on a target program, the schedule fires every minute and the editor and the
# About box open and close. Prints one line with the private bytes after the
# warm-up and at the end, the slowest answer of the window, and the live
# objects at the start and the end; exits non-zero when any of them is off.
#   bash scripts/longrun.sh [minutes]
set -uo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
minutes=${1:-30}
case $minutes in '' | *[!0-9]*) echo "longrun.sh: minutes must be a whole number" >&2; exit 2 ;; esac

bash scripts/setup.sh || exit 1
cmake --preset win32 >/dev/null || exit 1
cmake --build --preset win32 -j"$(nproc)" --target bench_longrun || exit 1

# A prefix of its own may be given, so that a run beside the tests keeps its server.
export WINEPREFIX="${VANTOR_WINEPREFIX:-$root/build/win32/wineprefix}"
export WINEARCH=win32 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="

xvfb_pid=
wine_started=0
cleanup() {
  [ "$wine_started" -eq 1 ] && wineserver -k 2>/dev/null
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null
    wait "$xvfb_pid" 2>/dev/null
  fi
}
trap cleanup EXIT
trap 'echo "longrun.sh: interrupted" >&2; exit 130' INT TERM

if [ -z "${DISPLAY:-}" ]; then
  # Xvfb picks a free display itself and writes its number once it accepts clients.
  mkdir -p build
  number_file=build/xvfb-longrun-display
  : > "$number_file"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$number_file" >build/xvfb-longrun.log 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 100); do
    [ -s "$number_file" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.1
  done
  [ -s "$number_file" ] || { echo "longrun.sh: Xvfb did not start (see build/xvfb-longrun.log)" >&2; exit 1; }
  export DISPLAY=":$(tr -d '[:space:]' < "$number_file")"
fi

# shellcheck source=scripts/wine-prefix.sh
. "$root/scripts/wine-prefix.sh"
ensure_wine_prefix || exit 1
wineserver -p
status=$?
[ $status -eq 0 ] || [ $status -eq 2 ] || exit 1
wine_started=1
wine cmd /c exit || { echo "longrun.sh: Wine cannot run a program" >&2; exit 1; }

# The program stops itself three minutes past its time; this is the last resort.
(cd build/win32 && timeout $((minutes * 60 + 300)) wine bench_longrun.exe "$minutes")
