#!/usr/bin/env python3
"""Writes the small PNG pictures the sprite import tests read, each in another file convention.

All three show the same 16 x 24 pose: pixel (x, y) has colour index pattern(x, y), coloured by
the test palette below (screen value = 5-bit value x 8). Run it from this folder.
"""
import struct
import zlib


def pattern(x, y):
    return (x * 7 + y * 3 + (x // 8) * 5 + (y // 8) * 6) % 16


PALETTE = [((i * 2) % 32, (31 - i * 2) % 32, (i * 5 + 3) % 32) for i in range(16)]
SCREEN = [(r * 8, g * 8, b * 8) for r, g, b in PALETTE]
W, H = 16, 24


def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)


def png(colour_type, depth, rows, extra=b"", idat_pieces=1, level=9):
    raw = b"".join(b"\0" + row for row in rows)
    data = zlib.compress(raw, level)
    step = (len(data) + idat_pieces - 1) // idat_pieces
    idats = b"".join(chunk(b"IDAT", data[i:i + step]) for i in range(0, len(data), step))
    header = struct.pack(">IIBBBBB", W, H, depth, colour_type, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + extra + idats + chunk(b"IEND", b"")


# Indexed, 8 bits, a full 256-entry palette (the test colours first, then a grey ramp), with the
# pHYs chunk paint programs add.
plte = b"".join(bytes(c) for c in SCREEN) + b"".join(bytes((i, i, i)) for i in range(16, 256))
rows = [bytes(pattern(x, y) for x in range(W)) for y in range(H)]
open("pose_indexed256.png", "wb").write(
    png(3, 8, rows, chunk(b"pHYs", struct.pack(">IIB", 2835, 2835, 1)) + chunk(b"PLTE", plte)))

# Indexed, 4 bits a pixel, two to a byte, a 16-entry palette: how pixel-art programs keep
# 16-colour pictures.
rows = [bytes(pattern(x, y) << 4 | pattern(x + 1, y) for x in range(0, W, 2)) for y in range(H)]
open("pose_indexed4bit.png", "wb").write(png(3, 4, rows, chunk(b"PLTE", b"".join(bytes(c) for c in SCREEN))))

# RGBA, 8 bits: colour 0 fully transparent (over magenta, which must not count), one pixel half
# transparent but of a palette colour; the data split over three IDAT chunks, a gAMA chunk.
def rgba(x, y):
    i = pattern(x, y)
    if i == 0:
        return (255, 0, 255, 0)
    return SCREEN[i] + ((128,) if (x, y) == (1, 1) else (255,))
rows = [b"".join(bytes(rgba(x, y)) for x in range(W)) for y in range(H)]
open("pose_rgba.png", "wb").write(png(6, 8, rows, chunk(b"gAMA", struct.pack(">I", 45455)), idat_pieces=3))

# RGB, 16 bits a channel: each 8-bit value v scaled to v x 257, as converters write it.
rows = [b"".join(struct.pack(">HHH", *(v * 257 for v in SCREEN[pattern(x, y)])) for x in range(W)) for y in range(H)]
open("pose_rgb16.png", "wb").write(png(2, 16, rows, level=1))


# The planar bytes each of the six tiles must become, worked out here apart from the editor.
def planar(tile_x, tile_y):
    out = bytearray(32)
    for r in range(8):
        for x in range(8):
            i = pattern(tile_x * 8 + x, tile_y * 8 + r)
            for plane in range(4):
                if i >> plane & 1:
                    out[(16 if plane >= 2 else 0) + 2 * r + (plane & 1)] |= 0x80 >> x
    return bytes(out)


if __name__ == "__main__":
    for part in range(1, 7):
        print(part, planar((part - 1) % 2, (part - 1) // 2).hex().upper())
