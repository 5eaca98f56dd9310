#!/usr/bin/env python3
"""Compiles the Windows resource script with the MinGW resource compiler and
checks what a Windows user would see of it: the version record and the two
icon images. usage: check_resources.py WINDRES RC_FILE WORK_DIR"""
import pathlib
import struct
import subprocess
import sys

windres, rc, work = sys.argv[1], pathlib.Path(sys.argv[2]), pathlib.Path(sys.argv[3])
work.mkdir(parents=True, exist_ok=True)
res = work / "morvath.res"
subprocess.run([windres, "--preprocessor=cpp", "-i", str(rc), "-O", "res", "-o", str(res)],
               check=True)
data = res.read_bytes()

failures = []


def expect(what, got, want):
    if got != want:
        failures.append(f"{what}: got {got!r}, want {want!r}")


def read_id(buf, pos):
    """A resource type or name: an ordinal (0xFFFF, n) or a UTF-16 string."""
    if struct.unpack_from("<H", buf, pos)[0] == 0xFFFF:
        return struct.unpack_from("<H", buf, pos + 2)[0], pos + 4
    end = pos
    while struct.unpack_from("<H", buf, end)[0]:
        end += 2
    return buf[pos:end].decode("utf-16-le"), end + 2


def align4(n):
    return (n + 3) & ~3


resources = []  # (type, name, language, data)
pos = 0
while pos < len(data):
    size, header = struct.unpack_from("<II", data, pos)
    kind, p = read_id(data, pos + 8)
    name, p = read_id(data, p)
    p = align4(p)
    _, _, language = struct.unpack_from("<IHH", data, p)
    body = data[pos + header:pos + header + size]
    if size:
        resources.append((kind, name, language, body))
    pos = align4(pos + header + size)

RT_ICON, RT_GROUP_ICON, RT_VERSION = 3, 14, 16
for kind, name, language, _ in resources:
    expect(f"language of resource {kind}/{name}", hex(language), hex(0x0804))

icons = {name: body for kind, name, _, body in resources if kind == RT_ICON}
groups = [body for kind, _, _, body in resources if kind == RT_GROUP_ICON]
expect("icon groups", len(groups), 1)
if groups:
    _, _, count = struct.unpack_from("<HHH", groups[0], 0)
    expect("images in the icon", count, 2)
    images = []
    for i in range(count):
        w, h, colours, _, planes, bits, size, ident = struct.unpack_from("<BBBBHHIH", groups[0],
                                                                         6 + 14 * i)
        dib = icons.get(ident, b"")
        hdr_size, dib_w, dib_h, _, dib_bits, _, _, _, _, used, _ = struct.unpack_from(
            "<IiiHHIIiiII", dib, 0)
        images.append((w, bits, dib_w, dib_h, dib_bits, used, len(dib)))
    images.sort()
    # 32x32, 256 colours: header, 256-entry palette, 8-bit pixels, 1-bit mask.
    expect("first image", images[0][:6], (32, 8, 32, 64, 8, 256))
    expect("first image size", images[0][6], 40 + 256 * 4 + 32 * 32 + 32 * 4)
    # 48x48, 32-bit colour with alpha, and its mask.
    expect("second image", images[1][:5], (48, 32, 48, 96, 32))
    expect("second image size", images[1][6], 40 + 48 * 48 * 4 + 48 * 8)


def version_node(buf, pos):
    """(key, value bytes, children) of one VS_VERSIONINFO-style block."""
    length, value_length, kind = struct.unpack_from("<HHH", buf, pos)
    key, p = read_id(buf, pos + 6)
    p = align4(p)
    value_bytes = value_length * 2 if kind == 1 else value_length
    value = buf[p:p + value_bytes]
    p = align4(p + value_bytes)
    children, end = [], pos + length
    while p < end:
        child = version_node(buf, p)
        children.append(child[:3])
        p = align4(p + child[3])
    return key, value, children, length


versions = [body for kind, _, _, body in resources if kind == RT_VERSION]
expect("version records", len(versions), 1)
if versions:
    key, fixed, children, _ = version_node(versions[0], 0)
    expect("root", key, "VS_VERSION_INFO")
    signature, _, file_ms, file_ls, product_ms, product_ls = struct.unpack_from("<IIIIII", fixed)
    expect("signature", hex(signature), hex(0xFEEF04BD))
    expect("file version", (file_ms >> 16, file_ms & 0xFFFF, file_ls >> 16, file_ls & 0xFFFF),
           (1, 0, 0, 0))
    expect("product version",
           (product_ms >> 16, product_ms & 0xFFFF, product_ls >> 16, product_ls & 0xFFFF),
           (1, 0, 0, 0))
    blocks = {k: c for k, _, c in children}
    tables = {k: c for k, _, c in blocks.get("StringFileInfo", [])}
    expect("string tables", list(tables), ["080404b0"])
    strings = {k: v.decode("utf-16-le").rstrip("\0") for k, v, _ in tables.get("080404b0", [])}
    for field, want in {"FileVersion": "1.00", "ProductVersion": "1.00",
                        "InternalName": "Morvath", "OriginalFilename": "Morvath.exe",
                        "FileDescription": "Morvath 黄金分割计算器"}.items():
        expect(field, strings.get(field), want)
    translation = {k: v for k, v, _ in blocks.get("VarFileInfo", [])}.get("Translation", b"")
    expect("translation", struct.unpack("<HH", translation) if len(translation) == 4 else None,
           (0x0804, 1200))

for failure in failures:
    print("FAIL:", failure)
print(f"{len(resources)} resources checked, {len(failures)} failures")
sys.exit(1 if failures else 0)
