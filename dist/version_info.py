#!/usr/bin/env python3
"""Prints values of a Windows program's VERSIONINFO resource, read with
wrestool, so that packages carry the version the program itself carries.

    version_info.py <program.exe> <name>...

A name is "FILEVERSION" or "PRODUCTVERSION" (the fixed numbers, dotted:
2.7.0.0) or a key of the string table ("ProductVersion", "ProductName").
One line per name; fails when the resource or a name is missing.
"""
import struct
import subprocess
import sys


def align(offset):
    return (offset + 3) & ~3


def read_node(data, offset):
    """One block of the version tree: (key, value, children, end)."""
    length, value_length, kind = struct.unpack_from("<HHH", data, offset)
    end = offset + length
    key_end = offset + 6
    while data[key_end:key_end + 2] != b"\0\0":
        key_end += 2
    key = data[offset + 6:key_end].decode("utf-16-le")
    at = align(key_end + 2)
    size = value_length * 2 if kind == 1 else value_length
    value = data[at:at + size]
    at = align(at + size)
    children = []
    while at < end:
        child = read_node(data, at)
        children.append(child)
        at = align(child[3])
    return key, value, children, end


def version_values(program):
    data = subprocess.run(["wrestool", "-x", "--raw", "--type=16", program],
                          capture_output=True, check=True).stdout
    if not data:
        raise SystemExit(f"{program}: no VERSIONINFO resource")
    key, fixed, children, _ = read_node(data, 0)
    signature, _, file_ms, file_ls, product_ms, product_ls = struct.unpack_from("<6I", fixed)
    if key != "VS_VERSION_INFO" or signature != 0xFEEF04BD:
        raise SystemExit(f"{program}: malformed VERSIONINFO resource")
    dotted = lambda ms, ls: f"{ms >> 16}.{ms & 0xFFFF}.{ls >> 16}.{ls & 0xFFFF}"
    values = {"FILEVERSION": dotted(file_ms, file_ls), "PRODUCTVERSION": dotted(product_ms, product_ls)}
    for block_key, _, tables, _ in children:
        if block_key != "StringFileInfo":
            continue
        for _, _, strings, _ in tables:
            for name, text, _, _ in strings:
                values.setdefault(name, text.decode("utf-16-le").rstrip("\0"))
    return values


def main(program, names):
    values = version_values(program)
    missing = [n for n in names if n not in values]
    if missing:
        raise SystemExit(f"{program}: no version value {', '.join(missing)}")
    for n in names:
        print(values[n])


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2:])
