#!/usr/bin/env python3
"""Checks a compiled help file against its sources: every page and sheet of
the project is inside the file, every page of the folder is in the project,
and every link of the pages, the contents and the index leads to a page
(and anchor) that the file holds.

    check_help.py <help.chm> <help source folder>
"""
import html.parser
import os
import re
import subprocess
import sys


class Links(html.parser.HTMLParser):
    def __init__(self):
        super().__init__()
        self.targets, self.ids = [], set()

    def handle_starttag(self, tag, attrs):
        a = dict(attrs)
        if "id" in a:
            self.ids.add(a["id"])
        if tag == "a" and "href" in a:
            self.targets.append(a["href"])
        if tag == "link" and "href" in a:
            self.targets.append(a["href"])
        if tag == "img" and "src" in a:
            self.targets.append(a["src"])
        if tag == "param" and a.get("name", "").lower() == "local":
            self.targets.append(a["value"])


def parse(path):
    p = Links()
    with open(path, encoding="utf-8") as f:
        p.feed(f.read())
    return p


def project(source):
    options, files, section = {}, [], None
    with open(os.path.join(source, "help.hhp"), encoding="utf-8") as f:
        for line in f:
            line = line.strip()
            if re.fullmatch(r"\[.+\]", line):
                section = line
            elif line and section == "[OPTIONS]" and "=" in line:
                k, v = line.split("=", 1)
                options[k.strip()] = v.strip()
            elif line and section == "[FILES]":
                files.append(line)
    return options, files


def main(chm, source):
    listing = subprocess.run(["enum_chmLib", chm], capture_output=True, text=True, check=True).stdout
    inside = {m.group(1) for m in re.finditer(r"\s/([^/\s][^\s]*)$", listing, re.M)}
    options, files = project(source)
    faults = []

    wanted = files + [options[k] for k in ("Contents file", "Index file") if k in options]
    faults += [f"{name}: in the project but not in {chm}" for name in wanted if name not in inside]
    pages = sorted(n for n in os.listdir(source) if n.endswith(".html"))
    faults += [f"{name}: in the folder but not in the project" for name in pages if name not in files]
    if options.get("Default topic") != "intro.html" or "intro.html" not in inside:
        faults.append("the topic intro.html is not the default topic, or not in the file")

    ids = {n: parse(os.path.join(source, n)).ids for n in files if n.endswith(".html")}
    for name in [n for n in wanted if n.endswith((".html", ".hhc", ".hhk"))]:
        for target in parse(os.path.join(source, name)).targets:
            if re.match(r"[a-z]+:", target):
                faults.append(f"{name}: links outside the help file: {target}")
                continue
            page, _, anchor = target.partition("#")
            page = page or name
            if page not in inside:
                faults.append(f"{name}: link to {target}, which is not in the file")
            elif anchor and anchor not in ids.get(page, set()):
                faults.append(f"{name}: link to {target}, which has no such anchor")

    for f in faults:
        print(f)
    print(f"{len(inside)} entries in {os.path.basename(chm)}, {len(pages)} pages checked, {len(faults)} faults")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
