#!/usr/bin/env python3
"""Remakes the icon files from morvath.svg: hicolor PNGs, the Windows .ico,
and the installer's side picture.

Needs rsvg-convert (Debian: librsvg2-bin). Run from anywhere:
    python3 resources/icons/make_icons.py
The .ico holds exactly two images: 32x32 in 256 colours with one-bit
transparency, and 48x48 in 32-bit colour with alpha. The side picture
(resources/windows/side-96.bmp, -144 and -192) is drawn for each DPI, so
that the installer shows it without scaling: the icon's price swing over the
seven golden-section levels, on the icon's blue.
"""
import collections
import pathlib
import struct
import subprocess
import zlib

HERE = pathlib.Path(__file__).resolve().parent
SIZES = (16, 22, 24, 32, 48, 64, 128, 256)


def render(size):
    png = HERE / f"morvath-{size}.png"
    subprocess.run(["rsvg-convert", "-w", str(size), "-h", str(size), "-o", str(png),
                    str(HERE / "morvath.svg")], check=True)
    return png


def read_rgba(path):
    """Rows of (r, g, b, a) from an 8-bit RGBA, non-interlaced PNG."""
    data = path.read_bytes()
    pos, idat, width = 8, b"", 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            assert (depth, colour, interlace) == (8, 6, 0), "expected 8-bit RGBA"
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw, stride, rows, prev = zlib.decompress(idat), width * 4, [], bytearray(width * 4)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - 4] if i >= 4 else 0
            b, c = prev[i], prev[i - 4] if i >= 4 else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append([tuple(line[x * 4:x * 4 + 4]) for x in range(width)])
        prev = line
    return rows


def and_mask(rows, transparent):
    """The one-bit mask, bottom row first, each row padded to 32 bits."""
    size = len(rows)
    out = b""
    for row in reversed(rows):
        bits = "".join("1" if transparent(px) else "0" for px in row)
        bits += "0" * (-len(bits) % 32)
        out += int(bits, 2).to_bytes(len(bits) // 8, "big")
    return out


def dib_header(size, bits, colours=0):
    return struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, bits, 0, 0, 0, 0, colours, 0)


def eight_bits(rows):
    """Rows of (r, g, b), or None where nothing is drawn, as 8 bits a pixel:
    the colour table (the 256 most common colours, any other drawn in its
    nearest) and the pixels, bottom row first, each row padded to 4 bytes."""
    counts = collections.Counter(p for row in rows for p in row if p is not None)
    palette = [c for c, _ in counts.most_common(256)]
    palette += [(0, 0, 0)] * (256 - len(palette))
    nearest = {}

    def index(rgb):
        if rgb is None:
            return 0
        if rgb not in nearest:
            nearest[rgb] = min(range(256), key=lambda i: sum((a - b) ** 2 for a, b in zip(rgb, palette[i])))
        return nearest[rgb]

    pixels = b""
    for row in reversed(rows):
        line = bytes(index(p) for p in row)
        pixels += line + b"\0" * (-len(line) % 4)
    table = b"".join(bytes((b, g, r, 0)) for r, g, b in palette)
    return table, pixels


def paletted(rows):
    """32x32, 8 bits per pixel, one-bit transparency."""
    opaque = lambda px: px[3] >= 128
    table, pixels = eight_bits([[px[:3] if opaque(px) else None for px in row] for row in rows])
    return dib_header(len(rows), 8, 256) + table + pixels + and_mask(rows, lambda px: not opaque(px))


def true_colour(rows):
    """48x48, 32 bits per pixel with alpha."""
    size = len(rows)
    pixels = b"".join(bytes((b, g, r, a)) for row in reversed(rows) for r, g, b, a in row)
    return dib_header(size, 32) + pixels + and_mask(rows, lambda px: px[3] == 0)


def write_ico(images):
    """images: (size, colour count byte, bits per pixel, DIB bytes)."""
    head = struct.pack("<HHH", 0, 1, len(images))
    offset = len(head) + 16 * len(images)
    entries, bodies = b"", b""
    for size, colours, bits, dib in images:
        entries += struct.pack("<BBBBHHII", size, size, colours, 0, 1, bits, len(dib), offset)
        offset += len(dib)
        bodies += dib
    (HERE / "morvath.ico").write_bytes(head + entries + bodies)


def side_picture(scale, out):
    """164 x 314 pixels at 96 DPI, `scale` times that at a higher DPI."""
    width, height = round(164 * scale), round(314 * scale)
    navy, gold, cream = (0x1d, 0x2b, 0x4f), (0xf2, 0xc1, 0x4e), (0xe8, 0xe2, 0xc8)
    canvas = [[navy] * width for _ in range(height)]
    px = lambda v: round(v * scale)

    def bar(top, thickness, colour):
        for y in range(px(top), px(top) + px(thickness)):
            for x in range(px(24), px(140)):
                canvas[y][x] = colour

    # The levels from the high down to the low, on whole pixels at every
    # scale; the price swing over them, drawn for the scale.
    for ratio, colour in ((0, gold), (0.191, cream), (0.382, cream), (0.5, cream), (0.618, cream),
                          (0.809, cream), (1, gold)):
        thick = 4 if colour == gold else 2
        bar(70 + ratio * 200 - thick / 2, thick, colour)
    swing = HERE / f"side-swing-{width}.png"
    subprocess.run(["rsvg-convert", "-w", str(width), "-h", str(height), "-o", str(swing),
                    str(HERE.parent / "windows" / "side-swing.svg")], check=True)
    for y, row in enumerate(read_rgba(swing)):
        for x, (r, g, b, a) in enumerate(row):
            under = canvas[y][x]
            canvas[y][x] = tuple((c * a + u * (255 - a)) // 255 for c, u in zip((r, g, b), under))
    swing.unlink()
    table, pixels = eight_bits(canvas)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 8, 0, len(pixels), 3780, 3780, 256, 0)
    offset = 14 + len(info) + len(table)
    head = struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset)
    out.write_bytes(head + info + table + pixels)


def main():
    for dpi in (96, 144, 192):
        side_picture(dpi / 96, HERE.parent / "windows" / f"side-{dpi}.bmp")
    pngs = {size: render(size) for size in SIZES}
    write_ico([(32, 0, 8, paletted(read_rgba(pngs[32]))),
               (48, 0, 32, true_colour(read_rgba(pngs[48])))])


if __name__ == "__main__":
    main()
