#!/usr/bin/python3
"""Counts the calls that the program's own files (Morvath.exe and the Qt DLLs
and plugins, which Wine loads as native) made to the functions Wine's relay
log traced, from a log of WINEDEBUG=+relay,+loaddll. Calls that Wine's own
DLLs make among themselves (its uxtheme asks user32 for a window's DPI on
every Windows version) do not count.
usage: relay_calls.py LOG
Prints "dll.function count" lines, sorted."""
import collections
import pathlib
import re
import sys

import pefile

LOADED = re.compile(r'Loaded L"(.+?)" at ([0-9A-Fa-f]+): native')
CALL = re.compile(r"Call ([\w.]+)\(.*\) ret=([0-9A-Fa-f]+)")


def unix_path(windows):
    # Wine's Z: drive is the root of the host's file system.
    if windows[:3].upper() != "Z:\\":
        return None
    return pathlib.Path("/" + windows[3:].replace("\\\\", "/").replace("\\", "/"))


ranges = []
calls = collections.Counter()
for line in pathlib.Path(sys.argv[1]).read_text(errors="replace").splitlines():
    loaded = LOADED.search(line)
    if loaded:
        path = unix_path(loaded.group(1))
        if path and path.is_file():
            base = int(loaded.group(2), 16)
            size = pefile.PE(str(path), fast_load=True).OPTIONAL_HEADER.SizeOfImage
            ranges.append((base, base + size))
        continue
    call = CALL.search(line)
    if call:
        ret = int(call.group(2), 16)
        if any(start <= ret < end for start, end in ranges):
            calls[call.group(1)] += 1
if not ranges:
    sys.exit("relay_calls: the log shows no native module loaded")
for name, count in sorted(calls.items()):
    print(name, count)
