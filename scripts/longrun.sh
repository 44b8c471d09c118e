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

# shellcheck source=scripts/wine-session.sh
. "$root/scripts/wine-session.sh"
trap stop_wine_session EXIT
trap 'echo "longrun.sh: interrupted" >&2; exit 130' INT TERM

if [ -z "${DISPLAY:-}" ]; then
  start_xvfb xvfb-longrun || exit 1
fi
prepare_wine || exit 1

# The program stops itself three minutes past its time; this is the last resort.
(cd build/win32 && timeout $((minutes * 60 + 300)) wine bench_longrun.exe "$minutes")
