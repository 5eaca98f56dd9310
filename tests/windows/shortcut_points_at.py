#!/usr/bin/python3
"""Whether a Windows shortcut (.lnk) points at a program: its link target
holds the program's Windows path, as Unicode or as ANSI text.
usage: shortcut_points_at.py LNK_FILE WINDOWS_PATH"""
import sys

link, target = open(sys.argv[1], "rb").read(), sys.argv[2]
sys.exit(0 if target.encode("utf-16-le") in link or target.encode("latin-1") in link else 1)
