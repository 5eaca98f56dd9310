"""What Windows reads of a PE file's resources, read with pefile, and what the
program's must hold: the version record, the two icon images, the manifest.
One reader for the program as built (check_pe.py) and for its resource
script compiled alone (check_resources.py)."""
import struct
import xml.etree.ElementTree as ElementTree

RT_ICON, RT_GROUP_ICON, RT_MANIFEST = 3, 14, 24
ASM = {"v1": "urn:schemas-microsoft-com:asm.v1", "v3": "urn:schemas-microsoft-com:asm.v3",
       "compat": "urn:schemas-microsoft-com:compatibility.v1",
       "ws2005": "http://schemas.microsoft.com/SMI/2005/WindowsSettings",
       "ws2016": "http://schemas.microsoft.com/SMI/2016/WindowsSettings"}
# Windows 7, 8, 8.1, and 10 and 11.
SUPPORTED_OS = ["{35138b9a-5d96-4fbd-8e2d-a2440225f93a}", "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}",
                "{1f676c76-80e1-4239-95bb-83d0f6d0da78}", "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"]


class Expectations:
    def __init__(self):
        self.failures = []

    def expect(self, what, got, want):
        if got != want:
            self.failures.append(f"{what}: got {got!r}, want {want!r}")


def fixed_versions(binary):
    """FILEVERSION and PRODUCTVERSION of the version record, as 4-tuples."""
    fixed = binary.VS_FIXEDFILEINFO[0]
    split = lambda ms, ls: (ms >> 16, ms & 0xFFFF, ls >> 16, ls & 0xFFFF)
    return (split(fixed.FileVersionMS, fixed.FileVersionLS),
            split(fixed.ProductVersionMS, fixed.ProductVersionLS))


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


def resources(binary, kind_id):
    """The data of every resource of a kind, by name."""
    found = {}
    for kind in getattr(binary, "DIRECTORY_ENTRY_RESOURCE", None).entries:
        if kind.id != kind_id:
            continue
        for name in kind.directory.entries:
            for lang in name.directory.entries:
                found[name.id] = binary.get_data(lang.data.struct.OffsetToData, lang.data.struct.Size)
    return found


def icon_images(binary, check):
    """(width, height, bits) of each image of the one icon group."""
    icons, groups = resources(binary, RT_ICON), list(resources(binary, RT_GROUP_ICON).values())
    check.expect("icon groups", len(groups), 1)
    images = []
    if groups:
        _, _, count = struct.unpack_from("<HHH", groups[0], 0)
        for i in range(count):
            w, h, _, _, _, bits, size, ident = struct.unpack_from("<BBBBHHIH", groups[0], 6 + 14 * i)
            images.append((w or 256, h or 256, bits))
            if ident not in icons or len(icons[ident]) != size:
                check.failures.append(f"icon image {ident} missing or of the wrong size")
    return sorted(images)


def manifest(binary):
    """The manifest Windows reads at start, parsed, or None."""
    found = list(resources(binary, RT_MANIFEST).values())
    return ElementTree.fromstring(found[0]) if found else None


def execution_level(tree):
    if tree is None:
        return None
    found = tree.find(".//v3:requestedExecutionLevel", ASM)
    if found is None:
        found = tree.find(".//v1:requestedExecutionLevel", ASM)
    return found.get("level") if found is not None else None


def check_program(binary, version, shown, check):
    """The program's resources: its version record (version: major.minor.patch;
    shown: as its texts show it), its icon, its manifest."""
    record = tuple(int(part) for part in version.split(".")) + (0,)
    file_version, product_version = fixed_versions(binary)
    check.expect("FILEVERSION", file_version, record)
    check.expect("PRODUCTVERSION", product_version, record)
    tables, translations = string_tables(binary)
    check.expect("string tables", sorted(tables), ["080404b0"])
    strings = tables.get("080404b0", {})
    for key, want in [("FileVersion", shown), ("ProductVersion", shown), ("InternalName", "Morvath"),
                      ("OriginalFilename", "Morvath.exe"), ("FileDescription", "Morvath 黄金分割计算器")]:
        check.expect(key, strings.get(key), want)
    check.expect("Translation", translations, ["0x0804 0x04b0"])
    check.expect("icon images", icon_images(binary, check), [(32, 32, 8), (48, 48, 32)])
    # The Windows versions it knows, system-DPI awareness that Windows 7
    # reads, per-monitor v2 for Windows 10 1703 and later (per-monitor on
    # 1607), and no elevation.
    tree = manifest(binary)
    if tree is None:
        check.failures.append("no manifest")
        return
    check.expect("supportedOS", sorted(e.get("Id") for e in tree.iterfind(".//compat:supportedOS", ASM)),
                 sorted(SUPPORTED_OS))
    aware = tree.find(".//ws2005:dpiAware", ASM)
    check.expect("dpiAware", aware.text.strip().lower() if aware is not None else None, "true/pm")
    awareness = tree.find(".//ws2016:dpiAwareness", ASM)
    check.expect("dpiAwareness", awareness.text.strip() if awareness is not None else None,
                 "PerMonitorV2, PerMonitor")
    check.expect("execution level", execution_level(tree), "asInvoker")
