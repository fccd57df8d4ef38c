#!/usr/bin/env bash
# Packs one build of Corvelle for users: a portable zip and a per-user
# Windows Installer package, named after the version the program carries.
#   dist/make-dist.sh <folder with the four program files> <x64|x86> <output folder>
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
bin=$(cd "$1" && pwd)
arch=$2
mkdir -p "$3"
out=$(cd "$3" && pwd)
files=(corvelle.exe tessel.dll help.chm tutor.dat)
case "$arch" in
  x64) wixl_arch=x64; requirement=", 64-bit" ;;
  x86) wixl_arch=x86; requirement=" (32-bit; runs on 64-bit Windows too)" ;;
  *) echo "unknown architecture: $arch" >&2; exit 1 ;;
esac
for f in "${files[@]}"; do
  [ -f "$bin/$f" ] || { echo "missing $bin/$f" >&2; exit 1; }
done

# The version shown to people (2.07) and the numeric one (2.7.0.0), both
# from the program's VERSIONINFO.
{ read -r version_text; read -r version_numbers; } < <(python3 "$here/version_info.py" "$bin/corvelle.exe" ProductVersion PRODUCTVERSION)
msi_version=${version_numbers%.*}   # Windows Installer compares three fields
name="corvelle-$version_text-$arch"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The read-me, with Windows line ends for Notepad.
sed -e "s/@VERSION@/$version_text/g" -e "s/@ARCH@/$arch/g" -e "s/@REQUIREMENT@/$requirement/" \
  "$here/README.txt.in" | sed 's/$/\r/' > "$work/README.txt"

rm -f "$out/$name.zip"
python3 - "$out/$name.zip" "$work/README.txt" "${files[@]/#/$bin/}" <<'PY'
import os, sys, zipfile
target, *paths = sys.argv[1:]
with zipfile.ZipFile(target, "w", zipfile.ZIP_DEFLATED) as z:
    for p in paths:
        z.write(p, os.path.basename(p))
PY

# wixl takes file sources relative to the current directory only.
(cd "$bin" && wixl -a "$wixl_arch" -D Version="$msi_version" -D VersionText="$version_text" -D Bin=. \
  -o "$work/$name.msi" "$here/corvelle.wxs")
# wixl's major upgrade leaves out the installed version itself; include it
# (Attributes 513: migrate features, maximum inclusive) so that the other
# architecture, or a rebuild, replaces what is there. libmsi cannot UPDATE,
# so the table goes out and back in.
msiinfo export "$work/$name.msi" Upgrade \
  | awk -F'\t' 'BEGIN { OFS = "\t" } { sub(/\r$/, "") } NR > 3 && $7 == "WIX_UPGRADE_DETECTED" { $5 = 513 } { print $0 "\r" }' \
  > "$work/Upgrade.idt"
(cd "$work" && msibuild "$name.msi" -i Upgrade.idt)
mv "$work/$name.msi" "$out/$name.msi"
echo "$out/$name.zip"
echo "$out/$name.msi"
