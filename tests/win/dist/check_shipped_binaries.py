#!/usr/bin/env python3
"""Checks the binaries a portable zip of make dist ships: optimised release
images without debug sections or a symbol table, each linked to the
symbols file kept beside the packages (same name, same CRC), so that a
crash report from a user's copy can be read; and neither imports COM, OLE
automation or oleacc, which are loaded by name when a screen reader
first asks, so that start-up pays nothing for them.

    check_shipped_binaries.py <objdump> <objcopy> <dist folder> <x64|x86>
"""
import glob
import os
import subprocess
import sys
import tempfile
import zipfile
import zlib


def sections(objdump, path):
    lines = subprocess.run([objdump, "-h", path], capture_output=True, text=True, check=True).stdout.splitlines()
    return [l.split()[1] for l in lines if l.strip()[:1].isdigit()]


def symbol_count(objdump, path):
    out = subprocess.run([objdump, "-t", path], capture_output=True, text=True, check=True).stdout
    return 0 if "no symbols" in out else sum(1 for l in out.splitlines() if l.startswith("["))


LOADED_BY_NAME = {"ole32.dll", "oleaut32.dll", "oleacc.dll"}


def imported_dlls(objdump, path):
    out = subprocess.run([objdump, "-p", path], capture_output=True, text=True, check=True).stdout
    return {line.split()[-1].lower() for line in out.splitlines() if line.strip().startswith("DLL Name:")}


def debuglink(objcopy, path, work):
    """(file name, CRC) of the image's .gnu_debuglink, or None."""
    dump = os.path.join(work, "link")
    done = subprocess.run([objcopy, "--dump-section", f".gnu_debuglink={dump}", path, os.path.join(work, "copy")],
                          capture_output=True)
    if done.returncode or not os.path.exists(dump):
        return None
    data = open(dump, "rb").read()
    name = data[:data.index(b"\0")].decode()
    return name, int.from_bytes(data[-4:], "little")


def main(objdump, objcopy, dist, arch):
    zips = glob.glob(os.path.join(dist, f"corvelle-*-{arch}.zip"))
    if len(zips) != 1:
        raise SystemExit(f"expected one {arch} zip in {dist}, found {zips}")
    symbols = zips[0][:-len(".zip")] + "-symbols"
    faults = []
    with tempfile.TemporaryDirectory() as work:
        zipfile.ZipFile(zips[0]).extractall(work, ["corvelle.exe", "tessel.dll"])
        for name in ("corvelle.exe", "tessel.dll"):
            path = os.path.join(work, name)
            debug = [s for s in sections(objdump, path) if s.startswith(".debug")]
            if debug:
                faults.append(f"{name}: ships debug sections {debug}")
            if symbol_count(objdump, path):
                faults.append(f"{name}: ships a symbol table")
            imported = sorted(imported_dlls(objdump, path) & LOADED_BY_NAME)
            if imported:
                faults.append(f"{name}: imports {imported}, which must be loaded by name")
            link = debuglink(objcopy, path, work)
            kept = os.path.join(symbols, f"{name}.debug")
            if not link:
                faults.append(f"{name}: no link to its symbols file")
            elif link[0] != f"{name}.debug":
                faults.append(f"{name}: links to {link[0]}, not {name}.debug")
            elif not os.path.exists(kept):
                faults.append(f"{name}: no symbols file {kept}")
            elif zlib.crc32(open(kept, "rb").read()) != link[1]:
                faults.append(f"{name}: {kept} is not the symbols file of the shipped image (CRC differs)")
            elif not [s for s in sections(objdump, kept) if s == ".debug_info"]:
                faults.append(f"{name}: {kept} holds no debug information")
    for f in faults:
        print(f)
    if faults:
        raise SystemExit(1)
    print(f"{arch}: corvelle.exe and tessel.dll ship without symbols, each linked to its symbols file")


if __name__ == "__main__":
    main(*sys.argv[1:])
