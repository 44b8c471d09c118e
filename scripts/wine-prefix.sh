# Sourced by run.sh and test.sh: the build's own Wine prefix, created once.
# VANTOR_WINE names the Wine loader (default wine); see use_wine_build.

# use_wine_build win32|win64: exports the prefix, architecture and loader of
# that build, from the top of the checkout. Debian's `wine` always takes the
# 32-bit loader, so a 64-bit prefix needs wine64 by its path; it runs 32-bit
# programs too.
use_wine_build() {
  case $1 in
    win32) export WINEARCH=win32 VANTOR_WINE=wine ;;
    win64) export WINEARCH=win64 VANTOR_WINE=/usr/lib/wine/wine64 ;;
    *) echo "use_wine_build: no build $1" >&2; return 1 ;;
  esac
  export WINEPREFIX="$PWD/build/$1/wineprefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
}

ensure_wine_prefix() {
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    echo "creating the Wine prefix $WINEPREFIX"
    local log=build/wineboot.log
    [ "${WINEARCH:-win32}" = win32 ] || log=build/wineboot-$WINEARCH.log
    "${VANTOR_WINE:-wine}" wineboot -i >"$log" 2>&1 || { cat "$log" >&2; return 1; }
    wineserver -w
  fi
  # Wine draws the window frames itself instead of waiting on a window
  # manager: the virtual display has none, and hiding a window then costs
  # a two-second wait for one.
  if ! grep -q '"Managed"="N"' "$WINEPREFIX/user.reg" 2>/dev/null; then
    "${VANTOR_WINE:-wine}" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1 || return 1
    wineserver -w
  fi
  # Wine draws the caption buttons with the Marlett font, which fonts-wine
  # ships but this Wine does not look for in its own folder: without it the
  # buttons read "0 1 r". The other fonts of the package stay out, so the
  # windows keep the fonts every test was written against.
  local marlett=/usr/share/wine/fonts/marlett.ttf fonts="$WINEPREFIX/drive_c/windows/Fonts"
  if [ -f "$marlett" ] && [ ! -f "$fonts/marlett.ttf" ]; then
    mkdir -p "$fonts" && cp "$marlett" "$fonts/" || return 1
  fi
}

# A copy of the build's prefix whose screen has DPI dots per inch (Wine reads
# LogPixels), for looking at the layout there: build/win32/wineprefix-DPI.
# Prints its path. The build's own prefix stays at 96 for the tests.
ensure_dpi_prefix() {
  local dpi=$1 base=$WINEPREFIX copy="$WINEPREFIX-$1"
  ensure_wine_prefix >&2 || return 1
  if [ ! -f "$copy/system.reg" ]; then
    wineserver -w
    rm -rf "$copy"
    cp -a "$base" "$copy" || return 1
    WINEPREFIX=$copy wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1 || return 1
    WINEPREFIX=$copy wineserver -w
  fi
  echo "$copy"
}
