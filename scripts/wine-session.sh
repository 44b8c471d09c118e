# Sourced by test.sh and bench.sh: a virtual display and one Wine server of
# the script's own, kept up for the whole run and ended by stop_wine_session.
# Expects WINEPREFIX (and WINEARCH etc.) exported and the current folder at
# the top of the checkout.

xvfb_pid=
wine_started=0

stop_wine_session() {
  if [ "$wine_started" -eq 1 ]; then
    wineserver -k 2>/dev/null
    wine_started=0
  fi
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null
    wait "$xvfb_pid" 2>/dev/null
    xvfb_pid=
  fi
}

# Xvfb picks a free display itself and writes its number once it accepts
# clients. start_xvfb [NAME]: NAME (default xvfb) names its files in build/.
start_xvfb() {
  local name=${1:-xvfb}
  local number_file=build/$name-display
  mkdir -p build
  : > "$number_file"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$number_file" >"build/$name.log" 2>&1 &
  xvfb_pid=$!
  local tries
  for tries in $(seq 100); do
    if [ -s "$number_file" ]; then
      export DISPLAY=":$(tr -d '[:space:]' < "$number_file")"
      echo "Xvfb on $DISPLAY"
      return 0
    fi
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.1
  done
  echo "Xvfb did not start (see build/$name.log)" >&2
  return 1
}

# shellcheck source=scripts/wine-prefix.sh
. "$(dirname "${BASH_SOURCE[0]}")/wine-prefix.sh"

prepare_wine() {
  ensure_wine_prefix || return 1
  # One server for the whole run instead of one per program; 2 means one
  # is already up (left by an interrupted run), which serves as well.
  wineserver -p
  local status=$?
  [ $status -eq 0 ] || [ $status -eq 2 ] || return 1
  wine_started=1
  # Let one program bring up Wine's own services first: programs that all
  # start at once on a fresh server can otherwise hang at exit.
  "${VANTOR_WINE:-wine}" cmd /c exit || { echo "Wine cannot run a program" >&2; return 1; }
}
