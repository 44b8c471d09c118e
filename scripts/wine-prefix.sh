# Sourced by run.sh and test.sh: the build's own Wine prefix, created once.
ensure_wine_prefix() {
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    echo "creating the Wine prefix $WINEPREFIX"
    wineboot -i >build/wineboot.log 2>&1 || { cat build/wineboot.log >&2; return 1; }
    wineserver -w
  fi
  # Wine draws the window frames itself instead of waiting on a window
  # manager: the virtual display has none, and hiding a window then costs
  # a two-second wait for one.
  if ! grep -q '"Managed"="N"' "$WINEPREFIX/user.reg" 2>/dev/null; then
    wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1 || return 1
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
