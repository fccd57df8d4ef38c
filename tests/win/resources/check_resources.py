#!/usr/bin/env python3
"""Checks the resources of corvelle.exe or tessel.dll from outside, with
wrestool and icotool, against the numbering the code relies on: which
icon groups, cursors, bitmaps, dialogs, accelerator tables and data blocks
exist, and their sizes, depths, hot spots and keys.

    check_resources.py program <corvelle.exe>
    check_resources.py about <corvelle.exe>     (the options dialog and its picture)
    check_resources.py library <tessel.dll>
"""
import os
import re
import struct
import subprocess
import sys
import tempfile

RT_CURSOR, RT_BITMAP, RT_DIALOG, RT_RCDATA, RT_ACCELERATOR = 1, 2, 5, 10, 9
RT_GROUP_CURSOR, RT_GROUP_ICON, RT_VERSION, RT_MANIFEST = 12, 14, 16, 24

FVIRTKEY, FNOINVERT, FSHIFT, FCONTROL, LAST = 0x01, 0x02, 0x04, 0x08, 0x80
VK_TAB, VK_F1 = 0x09, 0x70

# Icon groups: sizes in pixels, all 32 bits per pixel with alpha.
PROGRAM_ICONS = {1011: [128, 96, 72, 64, 48, 32, 24, 16], 1012: [16], 1108: [48],
                 **{n: [24] for n in range(1109, 1116)}}
# Cursors: 32 x 32, hot spot.
PROGRAM_CURSORS = {20500: (32, 32, 0, 1), 20501: (32, 32, 0, 0), 20502: (32, 32, 0, 0)}
# Bitmaps: width, height, bits per pixel. 20000 is the About picture.
PROGRAM_BITMAPS = {20000: (382, 171, 24),
                   30800: (50, 15, 24), 30801: (40, 15, 24), 30802: (40, 15, 24), 30803: (40, 15, 24),
                   30804: (32, 15, 24), 30805: (15, 50, 24), 30806: (15, 40, 24), 30807: (15, 40, 24),
                   30808: (15, 40, 24), 30809: (15, 32, 24), 30810: (14, 14, 24), 30811: (14, 14, 24)}
PROGRAM_DIALOGS = [25000]
# The options dialog and its About picture, checked on their own.
ABOUT = {(RT_BITMAP, 20000), (RT_DIALOG, 25000)}
# Accelerator table 50000: (flags, key, command).
PROGRAM_ACCELERATORS = {50000: [(FVIRTKEY | FNOINVERT | FCONTROL, VK_F1, 50002),
                                (FVIRTKEY | FNOINVERT | FCONTROL, VK_TAB, 50003),
                                (FVIRTKEY | FNOINVERT | FCONTROL | FSHIFT, VK_TAB, 50004)]}
LIBRARY_PALETTES = [1001, 1002, 1003]   # RCDATA, entries of red, green, blue, 0
LIBRARY_CURSORS = {102: (32, 32, None, None)}


class Module:
    def __init__(self, path):
        self.path = path
        listing = subprocess.run(["wrestool", "-l", path], capture_output=True, text=True, check=True).stdout
        self.names = {}
        for m in re.finditer(r"--type=(\d+) --name=(\S+)", listing):
            self.names.setdefault(int(m.group(1)), set()).add(int(m.group(2)) if m.group(2).isdigit() else m.group(2))

    def numbered(self, kind, leave_out=()):
        return sorted(n for n in self.names.get(kind, set()) if (kind, n) not in leave_out)

    def raw(self, kind, name):
        return subprocess.run(["wrestool", "-x", "--raw", f"--type={kind}", f"--name={name}", self.path],
                              capture_output=True, check=True).stdout


def icon_sizes(module, name):
    """(width, height, depth) of each image in an icon group, by icotool."""
    with tempfile.TemporaryDirectory() as work:
        ico = os.path.join(work, "group.ico")
        with open(ico, "wb") as f:
            f.write(subprocess.run(["wrestool", "-x", f"--type={RT_GROUP_ICON}", f"--name={name}", module.path],
                                   capture_output=True, check=True).stdout)
        listing = subprocess.run(["icotool", "-l", ico], capture_output=True, text=True).stdout
    return [tuple(int(v) for v in m.groups())
            for m in re.finditer(r"--width=(\d+) --height=(\d+) --bit-depth=(\d+)", listing)]


def cursor_facts(module, name):
    """(width, height, hot x, hot y) of each image of a cursor group. Read
    from the raw resources: icotool refuses the files wrestool rebuilds
    from cursors (their byte counts include the hot spot)."""
    group = module.raw(RT_GROUP_CURSOR, name)
    _, kind, count = struct.unpack_from("<HHH", group)
    facts = []
    for i in range(count):
        _, _, _, _, _, image = struct.unpack_from("<HHHHIH", group, 6 + 14 * i)
        data = module.raw(RT_CURSOR, image)
        hot_x, hot_y, _, width, height = struct.unpack_from("<HHIii", data)
        facts.append((width, height // 2, hot_x, hot_y))
    return kind, facts


def bitmap_facts(module, name):
    header = module.raw(RT_BITMAP, name)
    _, width, height, _, depth = struct.unpack_from("<IiiHH", header)
    return width, abs(height), depth


def accelerator_entries(module, name):
    data = module.raw(RT_ACCELERATOR, name)
    entries = []
    for at in range(0, len(data) - 7, 8):
        flags, key, command, _ = struct.unpack_from("<HHHH", data, at)
        entries.append((flags, key, command))
        if flags & LAST:
            break
    if entries and entries[-1][0] & LAST:
        entries[-1] = (entries[-1][0] & ~LAST,) + entries[-1][1:]
    return entries


def compare(faults, what, found, expected):
    if found != expected:
        faults.append(f"{what}: found {found}, expected {expected}")


def check_program(m, faults):
    compare(faults, "icon groups", m.numbered(RT_GROUP_ICON), sorted(PROGRAM_ICONS))
    for name, sizes in PROGRAM_ICONS.items():
        if name in m.numbered(RT_GROUP_ICON):
            compare(faults, f"icon group {name}", icon_sizes(m, name), [(s, s, 32) for s in sizes])
    compare(faults, "cursor groups", m.numbered(RT_GROUP_CURSOR), sorted(PROGRAM_CURSORS))
    for name, facts in PROGRAM_CURSORS.items():
        if name in m.numbered(RT_GROUP_CURSOR):
            compare(faults, f"cursor {name}", cursor_facts(m, name), (2, [facts]))
    bitmaps = {n: f for n, f in PROGRAM_BITMAPS.items() if (RT_BITMAP, n) not in ABOUT}
    compare(faults, "bitmaps", m.numbered(RT_BITMAP, ABOUT), sorted(bitmaps))
    for name, facts in bitmaps.items():
        if name in m.numbered(RT_BITMAP):
            compare(faults, f"bitmap {name} (width, height, bits)", bitmap_facts(m, name), facts)
    compare(faults, "dialogs", m.numbered(RT_DIALOG, ABOUT), [])
    compare(faults, "accelerator tables", m.numbered(RT_ACCELERATOR), sorted(PROGRAM_ACCELERATORS))
    for name, entries in PROGRAM_ACCELERATORS.items():
        if name in m.numbered(RT_ACCELERATOR):
            compare(faults, f"accelerators {name}", accelerator_entries(m, name), entries)
    compare(faults, "version resources", m.numbered(RT_VERSION), [1])
    compare(faults, "manifests", m.numbered(RT_MANIFEST), [1])


def check_about(m, faults):
    compare(faults, "dialogs", m.numbered(RT_DIALOG), PROGRAM_DIALOGS)
    if 20000 in m.numbered(RT_BITMAP):
        compare(faults, "bitmap 20000 (width, height, bits)", bitmap_facts(m, 20000), PROGRAM_BITMAPS[20000])
    else:
        faults.append("bitmap 20000 (the About picture) is missing")


def check_library(m, faults):
    compare(faults, "data blocks", m.numbered(RT_RCDATA), LIBRARY_PALETTES)
    for name in LIBRARY_PALETTES:
        if name in m.numbered(RT_RCDATA):
            size = len(m.raw(RT_RCDATA, name))
            if size == 0 or size % 4:
                faults.append(f"palette {name}: {size} bytes, not whole entries of four")
    compare(faults, "cursor groups", m.numbered(RT_GROUP_CURSOR), sorted(LIBRARY_CURSORS))
    for name, (width, height, _, _) in LIBRARY_CURSORS.items():
        if name in m.numbered(RT_GROUP_CURSOR):
            kind, facts = cursor_facts(m, name)
            compare(faults, f"cursor {name} (width, height)", (kind, [f[:2] for f in facts]), (2, [(width, height)]))
    for kind, what in ((RT_GROUP_ICON, "icon groups"), (RT_BITMAP, "bitmaps"), (RT_DIALOG, "dialogs")):
        compare(faults, what, m.numbered(kind), [])


def main(role, path):
    module = Module(path)
    faults = []
    {"program": check_program, "about": check_about, "library": check_library}[role](module, faults)
    for f in faults:
        print(f)
    print(f"{os.path.basename(path)}: {len(faults)} faults")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
