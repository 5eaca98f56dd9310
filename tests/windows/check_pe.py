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
import struct
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree

import pefile

folder, dist, compiler = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2]), sys.argv[3]
version, shown = sys.argv[4], sys.argv[5]
version_record = tuple(int(part) for part in version.split(".")) + (0,)
exe = folder / "Morvath.exe"
failures = []


def expect(what, got, want):
    if got != want:
        failures.append(f"{what}: got {got!r}, want {want!r}")


pe = pefile.PE(str(exe))
expect("machine", pe.FILE_HEADER.Machine, pefile.MACHINE_TYPE["IMAGE_FILE_MACHINE_AMD64"])
expect("subsystem", pe.OPTIONAL_HEADER.Subsystem,
       pefile.SUBSYSTEM_TYPE["IMAGE_SUBSYSTEM_WINDOWS_GUI"])

# The fixed part of the version record.
fixed = pe.VS_FIXEDFILEINFO[0]
expect("FILEVERSION", (fixed.FileVersionMS >> 16, fixed.FileVersionMS & 0xFFFF,
                       fixed.FileVersionLS >> 16, fixed.FileVersionLS & 0xFFFF), version_record)
expect("PRODUCTVERSION", (fixed.ProductVersionMS >> 16, fixed.ProductVersionMS & 0xFFFF,
                          fixed.ProductVersionLS >> 16, fixed.ProductVersionLS & 0xFFFF),
       version_record)

def string_tables(binary):
    """The string tables by language, and the translations, of a version record."""
    tables, translations = {}, []
    for info in binary.FileInfo[0]:
        if info.Key == b"StringFileInfo":
            for table in info.StringTable:
                tables[table.LangID.decode()] = {k.decode(): v.decode()
                                                 for k, v in table.entries.items()}
        elif info.Key == b"VarFileInfo":
            for var in info.Var:
                translations.extend(var.entry.values())
    return tables, translations


# The string table and the translation.
tables, translations = string_tables(pe)
expect("string tables", sorted(tables), ["080404b0"])
strings = tables.get("080404b0", {})
for key, want in [("FileVersion", shown), ("ProductVersion", shown),
                  ("InternalName", "Morvath"), ("OriginalFilename", "Morvath.exe")]:
    expect(key, strings.get(key), want)
expect("Translation", translations, ["0x0804 0x04b0"])

# The icon group: its images' sizes and colour depths.
RT_ICON, RT_GROUP_ICON = 3, 14
icons, groups = {}, []
for kind in pe.DIRECTORY_ENTRY_RESOURCE.entries:
    for name in kind.directory.entries:
        for lang in name.directory.entries:
            data = pe.get_data(lang.data.struct.OffsetToData, lang.data.struct.Size)
            if kind.id == RT_ICON:
                icons[name.id] = data
            elif kind.id == RT_GROUP_ICON:
                groups.append(data)
expect("icon groups", len(groups), 1)
images = []
if groups:
    _, _, count = struct.unpack_from("<HHH", groups[0], 0)
    for i in range(count):
        w, h, colours, _, planes, bits, size, ident = struct.unpack_from("<BBBBHHIH", groups[0],
                                                                         6 + 14 * i)
        images.append((w or 256, h or 256, bits))
        if ident not in icons or len(icons[ident]) != size:
            failures.append(f"icon image {ident} missing or of the wrong size")
expect("icon images", sorted(images), [(32, 32, 8), (48, 48, 32)])

RT_MANIFEST = 24
ASM = {"v1": "urn:schemas-microsoft-com:asm.v1", "v3": "urn:schemas-microsoft-com:asm.v3",
       "compat": "urn:schemas-microsoft-com:compatibility.v1",
       "ws2005": "http://schemas.microsoft.com/SMI/2005/WindowsSettings",
       "ws2016": "http://schemas.microsoft.com/SMI/2016/WindowsSettings"}


def manifest(binary):
    """The manifest Windows reads at start, parsed, or None."""
    for kind in binary.DIRECTORY_ENTRY_RESOURCE.entries:
        if kind.id == RT_MANIFEST:
            entry = kind.directory.entries[0].directory.entries[0].data.struct
            return ElementTree.fromstring(binary.get_data(entry.OffsetToData, entry.Size))
    return None


def execution_level(tree):
    found = tree.find(".//v3:requestedExecutionLevel", ASM) if tree is not None else None
    if found is None:
        found = tree.find(".//v1:requestedExecutionLevel", ASM) if tree is not None else None
    return found.get("level") if found is not None else None


# The program's manifest: the Windows versions it knows (7, 8, 8.1, 10 and
# 11), system-DPI awareness that Windows 7 reads, per-monitor v2 for Windows
# 10 and 11, and no elevation.
program_manifest = manifest(pe)
if program_manifest is None:
    failures.append("Morvath.exe has no manifest")
else:
    expect("supportedOS", sorted(e.get("Id") for e in program_manifest.iterfind(".//compat:supportedOS", ASM)),
           sorted(["{35138b9a-5d96-4fbd-8e2d-a2440225f93a}", "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}",
                   "{1f676c76-80e1-4239-95bb-83d0f6d0da78}", "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"]))
    aware = program_manifest.find(".//ws2005:dpiAware", ASM)
    expect("dpiAware", aware.text.strip().lower() if aware is not None else None, "true/pm")
    awareness = program_manifest.find(".//ws2016:dpiAwareness", ASM)
    expect("dpiAwareness", awareness.text.strip() if awareness is not None else None, "PerMonitorV2")
    expect("program's execution level", execution_level(program_manifest), "asInvoker")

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
    fixed = installer.VS_FIXEDFILEINFO[0]
    expect("installer FILEVERSION", (fixed.FileVersionMS >> 16, fixed.FileVersionMS & 0xFFFF,
                                     fixed.FileVersionLS >> 16, fixed.FileVersionLS & 0xFFFF),
           version_record)
    # Started as the user who runs it: no UAC prompt before the first page.
    expect("installer's execution level", execution_level(manifest(installer)), "asInvoker")
    setup_tables, _ = string_tables(installer)
    setup_strings = setup_tables.get("080404b0", {})
    for key, want in [("ProductName", "Morvath"), ("ProductVersion", shown),
                      ("FileVersion", shown), ("FileDescription", "Morvath 安装程序")]:
        expect(f"installer {key}", setup_strings.get(key), want)
    print(f"{setup.name}: {setup.stat().st_size / 1e6:.1f} MB, version record {setup_strings}")

for failure in failures:
    print("FAIL:", failure)
print(f"{exe.name}: version {version}.0 / \"{shown}\", 080404b0, icons {sorted(images)}, GUI subsystem")
sys.exit(1 if failures else 0)
