#!/usr/bin/python3
"""Compiles the Windows resource script with MinGW's resource compiler, links
it alone into a DLL, and reads that as Windows will, with the same reader and
expectations as the built program's (windows/program_resources.py): the
version record, the two icon images and the manifest.
usage: check_resources.py WINDRES RC_FILE WORK_DIR VERSION DISPLAY_VERSION"""
import pathlib
import subprocess
import sys

import pefile

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent / "windows"))
import program_resources  # noqa: E402

windres, rc, work = sys.argv[1], pathlib.Path(sys.argv[2]), pathlib.Path(sys.argv[3])
version, shown = sys.argv[4], sys.argv[5]
work.mkdir(parents=True, exist_ok=True)
obj, dll = work / "morvath-resources.o", work / "morvath-resources.dll"
subprocess.run([windres, "--preprocessor=cpp", "-i", str(rc), "-O", "coff", "-o", str(obj)], check=True)
# The linker beside the resource compiler, from the same binutils.
linker = windres[: -len("windres")] + "ld"
subprocess.run([linker, "--dll", "-e", "0", "-o", str(dll), str(obj)], check=True)

check = program_resources.Expectations()
program_resources.check_program(pefile.PE(str(dll)), version, shown, check)
for failure in check.failures:
    print("FAIL:", failure)
print(f"{rc.name}: version record, icons and manifest read; {len(check.failures)} failures")
sys.exit(1 if check.failures else 0)
