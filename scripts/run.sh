#!/bin/bash
# Builds Vantor.exe and starts it under Wine. With DISPLAY set it appears
# there; without one it runs on a virtual display (Xvfb) and a screenshot is
# saved to build/screenshot.png once its window is shown. Ctrl-C ends it.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"

bash scripts/setup.sh
cmake --preset win32
cmake --build --preset win32 -j"$(nproc)" --target Vantor

export WINEPREFIX="$root/build/win32/wineprefix"
export WINEARCH=win32 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="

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

if [ -z "${DISPLAY:-}" ]; then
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

# shellcheck source=scripts/wine-prefix.sh
. "$root/scripts/wine-prefix.sh"
ensure_wine_prefix || exit 1

# Started from its own folder, so the schedule file beside it is found as on Windows.
(cd build/win32 && exec wine Vantor.exe) &
vantor_pid=$!
echo "run.sh: Vantor started (Ctrl-C ends it)"

# True once a window titled Vantor is mapped on the display.
vantor_shown() {
  local id
  for id in $(xwininfo -root -tree 2>/dev/null | awk '/"Vantor": /{print $1}'); do
    xwininfo -id "$id" 2>/dev/null | grep -q 'Map State: IsViewable' && return 0
  done
  return 1
}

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
