#!/usr/bin/python3
"""Writes the notices of the third-party code in a Qt source tree, from its
qt_attribution.json files: name, version, licence, copyright and the licence
text of each. Code of parts the kit does not build (other platforms, the
network, SQL, D-Bus, XML and OpenGL modules) is left out.
usage: qt_notices.py QT_SOURCE_DIR OUT_FILE"""
import json
import pathlib
import sys

source, out = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
NOT_BUILT = {"android", "wasm", "xcb", "gradle", "dbus-ifaces", "dbus", "network", "sql", "xml",
             "libpsl", "libjpeg", "VulkanMemoryAllocator", "opengl", "openglwidgets",
             "printsupport", "concurrent", "cocoa", "ios", "darwin", "mac", "wayland", "eglfs",
             "direct2d", "vnc", "linuxfb", "qnx", "haiku", "networkinformation", "tls",
             "sqldrivers", "testlib", "tools", "qmake", "forkfd", "tests", "examples"}

entries = []
for path in sorted((source / "src").rglob("qt_attribution.json")):
    if NOT_BUILT & set(path.relative_to(source).parts):
        continue
    data = json.loads(path.read_text(encoding="utf-8"), strict=False)
    for entry in data if isinstance(data, list) else [data]:
        licence_files = []
        for name in (entry.get("LicenseFile") or "").split(","):
            if name.strip():
                licence_files.append(path.parent / name.strip())
        text = "\n".join(f.read_text(encoding="utf-8", errors="replace").strip()
                         for f in licence_files if f.is_file())
        entries.append((entry.get("Name", path.parent.name), entry.get("Version", ""),
                        entry.get("License", ""), entry.get("Copyright", "").strip(), text))

with out.open("w", encoding="utf-8") as f:
    f.write("Third-party code in Qt's libraries and plugins as shipped with Morvath,\n"
            "with its copyright and licence.\n")
    for name, version, licence, copyright, text in entries:
        f.write("\n" + "=" * 78 + "\n")
        f.write(f"{name} {version}".strip() + "\n")
        if licence:
            f.write(f"Licence: {licence}\n")
        if copyright:
            f.write(f"\n{copyright}\n")
        if text:
            f.write(f"\n{text}\n")
print(f"qt_notices: {len(entries)} components", file=sys.stderr)
