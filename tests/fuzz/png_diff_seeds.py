#!/usr/bin/env python3
"""Writes the seeds of the png_diff fuzz target into fixtures/png_diff.

  tests/fuzz/png_diff_seeds.py ASSET_DIR     (ASSET_DIR: a build's generated art, build/assets)

A few of the game's own pictures as the art generator writes them, and damaged or unusual
files made from them: each one stops the quick reader at a different check, or gets past it
only where libpng would too. The output is committed; run it again only to change the seeds.
"""
import os
import struct
import sys
import zlib

HERE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "fixtures", "png_diff")
GAME = ["Main_Brush_1.png", "pencil-icon01.png", "Water_Drop1_animation.png", "Flash_Black.png"]


def chunks(data):
    pos, out = 8, []
    while pos + 12 <= len(data):
        (n,) = struct.unpack(">I", data[pos:pos + 4])
        out.append((data[pos + 4:pos + 8], data[pos + 8:pos + 8 + n]))
        pos += 12 + n
    return out


def chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)


def png(parts):
    return b"\x89PNG\r\n\x1a\n" + b"".join(chunk(k, b) for k, b in parts)


def ihdr(w, h, colour, depth=8, interlace=0):
    return (b"IHDR", struct.pack(">IIBBBBB", w, h, depth, colour, 0, 0, interlace))


def picture(w, h, colour, rows, level=6, wbits=15, pieces=1, between=None):
    c = zlib.compressobj(level, zlib.DEFLATED, wbits)
    data = c.compress(b"".join(rows)) + c.flush()
    step = len(data) // pieces + 1
    idat = []
    for i in range(0, len(data), step):
        idat.append((b"IDAT", data[i:i + step]))
        if between and i == 0:
            idat.append(between)
    return png([ihdr(w, h, colour)] + idat + [(b"IEND", b"")])


def gradient_rows(w, h, channels, filters):
    """Rows of a gradient with the filter bytes taken from `filters` in turn. The bytes are not
    filtered to match: both readers must simply agree on what they mean."""
    rows = []
    for y in range(h):
        f = filters[y % len(filters)]
        px = bytes(((x * 37 + y * 11 + c * 60) & 0xFF) for x in range(w) for c in range(channels))
        rows.append(bytes([f]) + px)
    return rows


def write(name, data):
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(data)


def main(assets):
    for name in GAME:
        with open(os.path.join(assets, name), "rb") as f:
            write("game_" + name, f.read())
    brush = open(os.path.join(assets, "Main_Brush_1.png"), "rb").read()
    parts = chunks(brush)
    idat = [b for k, b in parts if k == b"IDAT"]

    # Damaged copies of a game picture.
    bad = bytearray(brush)
    bad[-20] ^= 0x40  # inside the last IDAT's data or CRC
    write("damaged_crc.png", bytes(bad))
    write("damaged_truncated.png", brush[: len(brush) * 2 // 3])
    flipped = bytearray(b"".join(idat))
    flipped[len(flipped) // 2] ^= 0x10
    write("damaged_zlib_crc_ok.png", png([parts[0], (b"IDAT", bytes(flipped)), (b"IEND", b"")]))
    write("unknown_critical.png", png([parts[0], (b"QUIZ", b"abc")] + [(b"IDAT", b) for b in idat] + [(b"IEND", b"")]))
    write("no_iend.png", png([parts[0]] + [(b"IDAT", b) for b in idat]))
    write("trailing_bytes_in_idat.png", png([parts[0], (b"IDAT", b"".join(idat) + b"\0\0\0"), (b"IEND", b"")]))

    # Every filter, as zlib and libpng's own writer would compress them.
    w, h = 13, 10
    write("filters_rgb.png", picture(w, h, 2, gradient_rows(w, h, 3, [0, 1, 2, 3, 4])))
    write("filters_rgba.png", picture(w, h, 6, gradient_rows(w, h, 4, [4, 3, 2, 1, 0]), pieces=3))
    write("bad_filter_byte.png", picture(w, h, 6, gradient_rows(w, h, 4, [2, 7])))
    write("small_window.png", picture(w, h, 2, gradient_rows(w, h, 3, [1]), wbits=9))
    write("text_between_idat.png", picture(w, h, 2, gradient_rows(w, h, 3, [2]), pieces=2, between=(b"tEXt", b"a\0b")))
    trns = png([ihdr(3, 1, 2), (b"tRNS", b"\0\0\0\0\0\0"),
                (b"IDAT", zlib.compress(b"\0" + bytes(9))), (b"IEND", b"")])
    write("trns_rgb.png", trns)
    write("interlaced_rgba.png", png([ihdr(3, 3, 6, interlace=1),
                                      (b"IDAT", zlib.compress(b"\0" + bytes(4) + b"\0" + bytes(4) + b"\0" + bytes(8)
                                                              + b"\0" + bytes(4) + b"\0" + bytes(12) + b"\0" + bytes(12))),
                                      (b"IEND", b"")]))


if __name__ == "__main__":
    main(sys.argv[1])
