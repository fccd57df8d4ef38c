#!/usr/bin/env python3
"""Reads every #include of the tree against the layer table of README.md.

Each row of the table under "## Layers" names a folder and the folders (or
single headers) it depends on; a folder may include its own headers and
those of everything it depends on, directly or through another layer.
Files in a folder's sub-folder that has a row of its own (ui/core/ under
ui/) belong to that row. The functional core's folders (*/core/) never
include the Windows headers. Prints each offending line and exits 1.

    check_layers.py [ROOT]
"""
import os
import re
import sys

WINDOWS_HEADERS = {"windows.h", "windef.h", "winuser.h", "wingdi.h", "winbase.h", "commctrl.h",
                   "shellapi.h", "shlwapi.h", "uxtheme.h", "objbase.h", "oleacc.h"}
SOURCE_SUFFIXES = (".h", ".cpp", ".c")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]')


def read_table(readme):
    """{folder: [dependencies]} from the rows of the Layers table."""
    rows, in_section = {}, False
    for line in open(readme, encoding="utf-8"):
        if line.startswith("## "):
            in_section = line.strip() == "## Layers"
            continue
        if not in_section or not line.startswith("|"):
            continue
        cells = [c.strip() for c in line.strip().strip("|").split("|")]
        names = re.findall(r"`([^`]+)`", cells[0]) if cells else []
        if len(cells) < 2 or len(names) != 1 or not names[0].endswith("/"):
            continue
        rows[names[0]] = re.findall(r"`([^`]+)`", cells[-1])
    return rows


def closure(table):
    """Everything each folder may reach, through the layers it declares."""
    reach = {}

    def visit(folder, path):
        if folder in reach:
            return reach[folder]
        if folder in path:
            raise SystemExit("layer table: a cycle through " + " -> ".join(path + [folder]))
        found = {folder}
        for dep in table.get(folder, []):
            found.add(dep)
            if dep in table:
                found |= visit(dep, path + [folder])
        reach[folder] = found
        return found

    for folder in table:
        visit(folder, [])
    return reach


def owner(relpath, folders):
    """The longest folder of the table that holds relpath, or None."""
    best = None
    for folder in folders:
        if relpath.startswith(folder) and (best is None or len(folder) > len(best)):
            best = folder
    return best


def resolve(root, source, name, search):
    """The included file as a path from root, or None for a system header
    or one the build makes."""
    for base in [os.path.dirname(source)] + search:
        candidate = os.path.normpath(os.path.join(base, name))
        if os.path.isfile(os.path.join(root, candidate)):
            return candidate.replace(os.sep, "/")
    return None


def allowed(target, reachable, folders):
    if target in reachable:  # a single header named in the table
        return True
    return owner(target, folders) in reachable


def check(root):
    table = read_table(os.path.join(root, "README.md"))
    if not table:
        return ["README.md: no layer table under '## Layers'"]
    reach = closure(table)
    folders = list(table)
    # Include folders the build gives besides the root (the host tool's).
    search = ["", "tools"]
    problems = []
    for folder in folders:
        for directory, _, files in os.walk(os.path.join(root, folder)):
            for file in sorted(files):
                if not file.endswith(SOURCE_SUFFIXES):
                    continue
                source = os.path.relpath(os.path.join(directory, file), root).replace(os.sep, "/")
                layer = owner(source, folders)
                if layer != folder:
                    continue  # a sub-folder with a row of its own
                for number, line in enumerate(open(os.path.join(root, source), encoding="utf-8"), 1):
                    match = INCLUDE.match(line)
                    if not match:
                        continue
                    kind, name = match.groups()
                    where = f"{source}:{number}: {line.strip()}"
                    if kind == "<":
                        if "/core/" in "/" + layer and name.lower() in WINDOWS_HEADERS:
                            problems.append(f"{where}: the functional core `{layer}` never includes Windows headers")
                        continue
                    target = resolve(root, source, name, search)
                    if target is None or allowed(target, reach[layer], folders):
                        continue
                    problems.append(f"{where}: `{layer}` may not include `{owner(target, folders) or target}` "
                                    f"(README.md, Layers: `{layer}` depends on "
                                    f"{', '.join(table[layer]) or 'nothing'})")
    return problems


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..")
    problems = check(os.path.abspath(root))
    for problem in problems:
        print(problem)
    if problems:
        print(f"{len(problems)} include(s) against the layer table")
        return 1
    print("every #include keeps to the layer table")
    return 0


if __name__ == "__main__":
    sys.exit(main())
