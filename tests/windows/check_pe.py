#!/usr/bin/python3
"""Reads Morvath.exe and the DLLs of its folder as Windows will: the version
record, the icons and the subsystem of the program, and that every DLL and
function any of them imports is in the folder or in Windows 7 SP1; and the
version record of the installer in the dist folder.
And the manifests: the program's, for Windows 7 to 11 and their DPI settings;
the installer's, which asks for no elevation.
usage: check_pe.py PROGRAM_FOLDER DIST_FOLDER MINGW_C_COMPILER VERSION DISPLAY_VERSION"""
import pathlib
import re
import subprocess
import sys
import tempfile

import pefile

import program_resources

folder, dist, compiler = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2]), sys.argv[3]
version, shown = sys.argv[4], sys.argv[5]
exe = folder / "Morvath.exe"
check = program_resources.Expectations()
failures, expect = check.failures, check.expect

pe = pefile.PE(str(exe))
expect("machine", pe.FILE_HEADER.Machine, pefile.MACHINE_TYPE["IMAGE_FILE_MACHINE_AMD64"])
expect("subsystem", pe.OPTIONAL_HEADER.Subsystem,
       pefile.SUBSYSTEM_TYPE["IMAGE_SUBSYSTEM_WINDOWS_GUI"])

program_resources.check_program(pe, version, shown, check)

# Every import resolves inside the folder or to a DLL of Windows 7 SP1, and
# no function comes from a newer Windows: the loader of an older one would
# stop at it ("entry point not found") before the program ran at all.
WINDOWS_7 = {
    "advapi32", "authz", "bcrypt", "comctl32", "comdlg32", "crypt32", "d2d1", "d3d11",
    "d3d9", "dnsapi", "dwmapi", "dwrite", "dxgi", "gdi32", "imm32", "iphlpapi", "kernel32",
    "mpr", "msvcrt", "netapi32", "ntdll", "ole32", "oleaut32", "rpcrt4", "secur32",
    "setupapi", "shell32", "shlwapi", "user32", "userenv", "uxtheme", "version", "winmm",
    "winspool.drv", "ws2_32", "wtsapi32",
}


def newer_than_windows_7(compiler):
    """The functions that MinGW-w64's headers declare for Windows 10
    (_WIN32_WINNT 0x0A00) but not for Windows 7 (0x0601), and those newer
    ones that its headers declare for every version."""
    headers = ["windows.h", "shellscalingapi.h", "dxgi1_2.h", "d3d11.h", "dwmapi.h",
               "uxtheme.h", "shlobj.h", "wtsapi32.h", "imm.h", "winspool.h", "roapi.h",
               "winstring.h"]
    declared = {}
    with tempfile.TemporaryDirectory() as work:
        source = pathlib.Path(work) / "windows.c"
        source.write_text("".join(f"#include <{h}>\n" for h in headers))
        for version in ("0x0601", "0x0A00"):
            aux = pathlib.Path(work) / f"{version}.txt"
            subprocess.run([compiler, f"-D_WIN32_WINNT={version}", f"-DWINVER={version}",
                            f"-DNTDDI_VERSION={version}0000", "-fsyntax-only", "-aux-info",
                            str(aux), str(source)], check=True)
            declared[version] = set(re.findall(r"\b(\w+) \(", aux.read_text(errors="replace")))
    newer = declared["0x0A00"] - declared["0x0601"]
    if "GetDpiForWindow" not in newer:
        sys.exit(f"{compiler}: its headers do not tell Windows 10 functions from Windows 7 ones")
    return newer | {
        "WaitOnAddress", "WakeByAddressSingle", "WakeByAddressAll",  # 8
        "GetSystemTimePreciseAsFileTime",  # 8
        "SetDisplayAutoRotationPreferences", "GetDisplayAutoRotationPreferences",  # 8
        "RoGetActivationFactory", "RoInitialize", "WindowsCreateString",  # 8
        "WindowsCreateStringReference", "WindowsDeleteString", "WindowsGetStringRawBuffer",
        "CreateDXGIFactory2",  # 8.1
        "SetThreadDescription", "GetThreadDescription",  # 10 1607
        # Windows 7 only with update KB2533623:
        "SetDefaultDllDirectories", "AddDllDirectory", "RemoveDllDirectory",
    }


newer = newer_than_windows_7(compiler)
shipped = {p.relative_to(folder): p for p in folder.rglob("*") if p.suffix.lower() in (".exe", ".dll")}
names_in_folder = {p.name.lower() for p in folder.glob("*.dll")}
for rel, path in sorted(shipped.items()):
    if rel.parent == pathlib.Path(".") and rel.suffix.lower() == ".exe" and rel.name != "Morvath.exe":
        continue  # only the program itself is shipped as an .exe
    binary = pefile.PE(str(path), fast_load=True)
    binary.parse_data_directories(directories=[
        pefile.DIRECTORY_ENTRY["IMAGE_DIRECTORY_ENTRY_IMPORT"],
        pefile.DIRECTORY_ENTRY["IMAGE_DIRECTORY_ENTRY_DELAY_IMPORT"]])
    entries = getattr(binary, "DIRECTORY_ENTRY_IMPORT", []) + \
        getattr(binary, "DIRECTORY_ENTRY_DELAY_IMPORT", [])
    functions = 0
    for entry in entries:
        dll = entry.dll.decode().lower()
        if dll in names_in_folder:
            continue
        stem = dll[:-4] if dll.endswith(".dll") else dll
        if stem not in WINDOWS_7:
            failures.append(f"{rel} needs {dll}, which is neither in the folder nor in Windows 7 SP1")
        for imported in entry.imports:
            functions += 1
            name = imported.name.decode() if imported.name else f"#{imported.ordinal}"
            if name in newer:
                failures.append(f"{rel} imports {dll}!{name}, which Windows 7 SP1 lacks")
    print(f"{rel}: {len(entries)} DLLs imported, {functions} functions from Windows' own")

# The installer names what it installs, and its version.
setups = sorted(dist.glob("Morvath-*-win64-setup.exe"))
expect("installers", len(setups), 1)
for setup in setups:
    installer = pefile.PE(str(setup))
    expect("installer machine", installer.FILE_HEADER.Machine,
           pefile.MACHINE_TYPE["IMAGE_FILE_MACHINE_AMD64"])
    record = tuple(int(part) for part in version.split(".")) + (0,)
    expect("installer FILEVERSION", program_resources.fixed_versions(installer)[0], record)
    # Started as the user who runs it: no UAC prompt before the first page.
    expect("installer's execution level",
           program_resources.execution_level(program_resources.manifest(installer)), "asInvoker")
    setup_tables, _ = program_resources.string_tables(installer)
    setup_strings = setup_tables.get("080404b0", {})
    for key, want in [("ProductName", "Morvath"), ("ProductVersion", shown),
                      ("FileVersion", shown), ("FileDescription", "Morvath 安装程序")]:
        expect(f"installer {key}", setup_strings.get(key), want)
    print(f"{setup.name}: {setup.stat().st_size / 1e6:.1f} MB, version record {setup_strings}")

for failure in failures:
    print("FAIL:", failure)
print(f"{exe.name}: version record, icons and manifest read; GUI subsystem; {len(failures)} failures")
sys.exit(1 if failures else 0)
