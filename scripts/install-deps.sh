#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, only when
# something is missing. Safe to run again; needs root or sudo to install.
set -euo pipefail

packages=(cmake make g++ clang python3
  g++-mingw-w64-x86-64 g++-mingw-w64-i686 mingw-w64-tools
  wine wine64 wine32:i386
  xvfb xdotool xclip imagemagick x11-utils
  googletest libgtest-dev libbenchmark-dev libclang-rt-14-dev
  fp-utils libchm-bin
  msitools wixl icoutils)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
if ! dpkg --print-foreign-architectures | grep -qx i386; then
  $sudo dpkg --add-architecture i386
fi
$sudo apt-get update -q
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q "${missing[@]}"
