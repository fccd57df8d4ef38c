#!/usr/bin/env python3
"""Checks a compiled help file against its sources: every page and sheet of
the project is inside the file, every page of the folder is in the project,
every link of the pages, the contents and the index leads to a page
(and anchor) that the file holds, and every caption a page quotes from the
program (<span class="ui">, a menu path split at " > ") is a text of the
program's resources or code, accelerator marks left out.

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


PROGRAM_FOLDERS = ("res", "app", "ui", "panel", "picker", "ruler", "settings")
QUOTED = re.compile(r'"((?:[^"\\\n]|\\.)*)"')


def program_texts(root):
    texts = set()
    for folder in PROGRAM_FOLDERS:
        for base, _, names in os.walk(os.path.join(root, folder)):
            for name in names:
                if name.endswith((".cpp", ".h", ".rc.in")):
                    with open(os.path.join(base, name), encoding="utf-8") as f:
                        texts.update(m.group(1).replace("&", "") for m in QUOTED.finditer(f.read()))
    return texts


class Captions(html.parser.HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.depth, self.found, self.text = 0, [], ""

    def handle_starttag(self, tag, attrs):
        if self.depth:
            self.depth += 1
        elif tag == "span" and dict(attrs).get("class") == "ui":
            self.depth, self.text = 1, ""

    def handle_endtag(self, tag):
        if self.depth:
            self.depth -= 1
            if not self.depth:
                self.found.append(self.text)

    def handle_data(self, data):
        if self.depth:
            self.text += data


def caption_faults(source, pages):
    root = os.path.dirname(os.path.abspath(source))
    if not all(os.path.isdir(os.path.join(root, f)) for f in PROGRAM_FOLDERS):
        return []  # the pages without the program's sources beside them
    texts, faults = program_texts(root), []
    for name in pages:
        p = Captions()
        with open(os.path.join(source, name), encoding="utf-8") as f:
            p.feed(f.read())
        for caption in p.found:
            faults += [f"{name}: quotes \"{part}\", which the program does not show"
                       for part in caption.split(" > ") if part not in texts]
    return faults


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

    faults += caption_faults(source, pages)

    for f in faults:
        print(f)
    print(f"{len(inside)} entries in {os.path.basename(chm)}, {len(pages)} pages checked, {len(faults)} faults")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
