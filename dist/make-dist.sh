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
symbols=(corvelle.exe.debug tessel.dll.debug)
for f in "${files[@]}" "${symbols[@]}"; do
  [ -f "$bin/$f" ] || { echo "missing $bin/$f" >&2; exit 1; }
done

# The version as people read it (2.07), from the program's VERSIONINFO;
# the installer carries the same text as its product version.
version_text=$(python3 "$here/version_info.py" "$bin/corvelle.exe" ProductVersion)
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

# The symbols of what ships, for crash reports; never shipped themselves.
rm -rf "$out/$name-symbols"
mkdir "$out/$name-symbols"
cp "${symbols[@]/#/$bin/}" "$out/$name-symbols/"

# wixl takes file sources relative to the current directory only: the
# files and the icon of the installed-programs list (the program's own, as
# an .ico) are gathered in one folder.
mkdir "$work/msi"
ln -s "${files[@]/#/$bin/}" "$work/msi/"
wrestool -x --type=14 --name=1011 "$bin/corvelle.exe" > "$work/msi/corvelle.ico"
(cd "$work/msi" && wixl -a "$wixl_arch" -D Version="$version_text" -D Bin=. -D Icon=corvelle.ico \
  -o "$work/$name.msi" "$here/corvelle.wxs")
# wixl's major upgrade leaves out the installed version itself; include it
# (Attributes 513: migrate features, maximum inclusive) so that the other
# architecture, or a rebuild, replaces what is there. libmsi cannot UPDATE,
# so the table goes out and back in.
msiinfo export "$work/$name.msi" Upgrade \
  | awk -F'\t' 'BEGIN { OFS = "\t" } { sub(/\r$/, "") } NR > 3 && $7 == "WIX_UPGRADE_DETECTED" { $5 = 513 } { print $0 "\r" }' \
  > "$work/Upgrade.idt"
# wixl writes no directory search and no component condition: the
# component that removes %LOCALAPPDATA%\Programs at uninstall is installed
# only when the install makes that folder, or an earlier one of Corvelle's
# did; the one that writes the start-with-Windows value again only when
# that value starts the installed copy already.
printf 'Signature_\tParent\tPath\tDepth\r\ns72\tS72\tS255\tI2\r\nDrLocator\tSignature_\tParent\r\nProgramsFolderSearch\t\t[LocalAppDataFolder]Programs\t0\r\n' \
  > "$work/DrLocator.idt"
{ msiinfo export "$work/$name.msi" AppSearch; printf 'PROGRAMSFOLDERFOUND\tProgramsFolderSearch\r\n'; } > "$work/AppSearch.idt"
msiinfo export "$work/$name.msi" Component \
  | awk -F'\t' 'BEGIN { OFS = "\t" } { sub(/\r$/, "") } NR > 3 && $1 == "ProgramsFolder" { $5 = "NOT PROGRAMSFOLDERFOUND OR PROGRAMSFOLDERMADE" }
                             NR > 3 && $1 == "StartWithWindows" { $5 = "AUTOSTARTVALUE~<<INSTALLEDAUTOSTART OR AUTOSTARTVALUE~=INSTALLEDAUTOSTARTCUT" }
                             { print $0 "\r" }' \
  > "$work/Component.idt"
(cd "$work" && msibuild "$name.msi" -i Upgrade.idt -i DrLocator.idt -i AppSearch.idt -i Component.idt)
mv "$work/$name.msi" "$out/$name.msi"
echo "$out/$name.zip"
echo "$out/$name.msi"
echo "$out/$name-symbols"
