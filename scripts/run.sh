#!/bin/bash
# Builds Vantor.exe and starts it under Wine. With DISPLAY set it appears
# there; without one it runs on a virtual display (Xvfb) and a screenshot is
# saved to build/screenshot.png once its window is shown. Ctrl-C ends it.
#
#   bash scripts/run.sh                 # as above
#   bash scripts/run.sh --win64         # the same with the 64-bit build, under
#                                       # 64-bit Wine in its own prefix
#   bash scripts/run.sh --screenshots   # the user's guide's pictures, taken on a
#                                       # virtual display into docs/screenshots/,
#                                       # at 96 DPI and again at 120, 144 and 192
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"

screenshots=0
build=win32
case "${1:-}" in
  "") ;;
  --screenshots) screenshots=1 ;;
  --win64) build=win64 ;;
  *) echo "usage: bash scripts/run.sh [--screenshots | --win64]" >&2; exit 2 ;;
esac

bash scripts/setup.sh
cmake --preset "$build"
cmake --build --preset "$build" -j"$(nproc)" --target Vantor Press

# shellcheck source=scripts/wine-prefix.sh
. "$root/scripts/wine-prefix.sh"
use_wine_build "$build"

xvfb_pid=
vantor_pid=
cleanup() {
  trap - EXIT INT TERM
  if [ -n "$vantor_pid" ] && kill -0 "$vantor_pid" 2>/dev/null; then
    kill "$vantor_pid" 2>/dev/null || true
  fi
  wineserver -k 2>/dev/null || true
  if [ -n "$vantor_pid" ]; then
    wait "$vantor_pid" 2>/dev/null || true
  fi
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
  fi
}
trap cleanup EXIT
trap 'echo; echo "run.sh: stopping Vantor"; exit 0' INT TERM

if [ -z "${DISPLAY:-}" ] || [ "$screenshots" -eq 1 ]; then
  # Xvfb picks a free display itself and writes its number once it accepts clients.
  mkdir -p build
  number_file=build/xvfb-run-display
  : > "$number_file"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$number_file" >build/xvfb-run.log 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 100); do
    [ -s "$number_file" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.1
  done
  if [ ! -s "$number_file" ]; then
    echo "run.sh: Xvfb did not start (see build/xvfb-run.log)" >&2
    exit 1
  fi
  export DISPLAY=":$(tr -d '[:space:]' < "$number_file")"
  echo "run.sh: virtual display $DISPLAY"
  virtual=1
else
  virtual=0
fi

ensure_wine_prefix || exit 1

# Started from its own folder, so the schedule file beside it is found as on Windows.
folder=build/$build
if [ "$screenshots" -eq 1 ]; then
  # A folder of its own with a schedule to show, so that the user's own stays untouched.
  folder=build/screenshots
  mkdir -p "$folder"
  cp build/win32/Vantor.exe "$folder/"
  printf '%s\r\n' 'RUN 0 * 8 30 * 2,3,4,5,6 C:\WINDOWS\NOTEPAD.EXE' 'KILL * 18 0 * * NOTEPAD.EXE' \
    'LOG * * 0,30 * * C:\LOGS\processes.log' 'HIDE * 9-17 0 * 2,3,4,5,6 MONITOR.EXE' \
    '#KILL 24 23 59 12 * CALC.EXE' > "$folder/Vantor.sch"
fi
start_vantor() {
  (cd "$folder" && exec "$VANTOR_WINE" Vantor.exe) &
  vantor_pid=$!
  echo "run.sh: Vantor started (Ctrl-C ends it)"
}

# The X window of the shown window with that title, if there is one.
shown_window() {
  local id
  for id in $(xwininfo -root -tree 2>/dev/null | awk -v title="\"$1\": " 'index($0, title) {print $1}'); do
    if xwininfo -id "$id" 2>/dev/null | grep -q 'Map State: IsViewable'; then
      echo "$id"
      return 0
    fi
  done
  return 1
}
vantor_shown() { shown_window Vantor >/dev/null; }

# Waits up to 10 s for the window with that title and saves its picture.
snap() {
  local title=$1 file=$2 id=
  for _ in $(seq 100); do
    id=$(shown_window "$title") && break
    sleep 0.1
  done
  if [ -z "$id" ]; then
    echo "run.sh: no window \"$title\" to take a picture of" >&2
    return 1
  fi
  sleep 1  # let it paint
  import -window "$id" "$file"
  echo "run.sh: $file"
}

if [ "$screenshots" -eq 1 ]; then
  mkdir -p docs/screenshots
  press() { wine build/win32/Press.exe "$@"; }
  # Each window at 96 DPI for the guide, then at 120, 144 and 192 in copies of
  # the prefix (Wine reads LogPixels), named main-144dpi.png and so on.
  pictures() {
    local suffix=$1
    start_vantor
    snap Vantor "docs/screenshots/main$suffix.png" || status=1
    press Vantor "C &r o n" && snap Quarlo "docs/screenshots/editor$suffix.png" || status=1
    press Quarlo --close || status=1
    press Vantor "A&bout" && snap "About Quintrel Task" "docs/screenshots/about$suffix.png" || status=1
    press "About Quintrel Task" --close || status=1
    sleep 0.5
    press Vantor --close || status=1
    wait "$vantor_pid" || true
    vantor_pid=
  }
  status=0
  pictures ""
  base=$WINEPREFIX
  for dpi in 120 144 192; do
    WINEPREFIX=$(ensure_dpi_prefix "$dpi") || { status=1; continue; }
    export WINEPREFIX
    pictures "-${dpi}dpi"
    wineserver -k 2>/dev/null || true
    WINEPREFIX=$base
  done
  exit "$status"
fi

start_vantor
if [ "$virtual" -eq 1 ]; then
  shown=0
  for _ in $(seq 300); do
    if vantor_shown; then shown=1; break; fi
    kill -0 "$vantor_pid" 2>/dev/null || break
    sleep 0.1
  done
  if [ "$shown" -eq 1 ]; then
    sleep 1  # let it paint its lists
    import -window root build/screenshot.png
    echo "run.sh: screenshot saved to $root/build/screenshot.png"
  elif kill -0 "$vantor_pid" 2>/dev/null; then
    echo "run.sh: the Vantor window did not appear within 30 s; still running" >&2
  fi
fi

status=0
wait "$vantor_pid" || status=$?
vantor_pid=
echo "run.sh: Vantor ended (exit code $status)"
exit "$status"
