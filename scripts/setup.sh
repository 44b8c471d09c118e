#!/bin/bash
# Installs the tool chain that builds and tests Vantor on Debian 12 (run as root).
# Quick when everything is already there: only dpkg-query, no apt call.
set -euo pipefail

packages=(
  g++-mingw-w64-i686-posix gcc-mingw-w64-i686-posix
  g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix
  wine wine32:i386 wine64 fonts-wine
  xvfb xauth x11-utils imagemagick
  cmake g++ googletest libgtest-dev python3
  clang libclang-rt-14-dev
)

missing=()
for package in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null || true)
  [ "$status" = installed ] || missing+=("$package")
done

need_i386=0
if ! dpkg --print-foreign-architectures | grep -qx i386; then
  need_i386=1
fi

if [ ${#missing[@]} -eq 0 ] && [ $need_i386 -eq 0 ]; then
  exit 0
fi

if [ "$(id -u)" -ne 0 ]; then
  echo "setup: missing ${missing[*]:-i386 architecture}; run as root to install" >&2
  exit 1
fi

export DEBIAN_FRONTEND=noninteractive
if [ $need_i386 -eq 1 ]; then
  echo "setup: adding the i386 architecture (wine32)"
  dpkg --add-architecture i386
fi
echo "setup: installing ${missing[*]}"
apt-get update
apt-get install -y "${missing[@]}"
