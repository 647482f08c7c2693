#!/usr/bin/python3
"""Writes a big PNG a row at a time, without holding the image whole.

  write_png.py SOURCE OUT.png DEPTH ALPHA INTERLACE

SOURCE is a binary PPM of 8 bits (read through a memory map) or WIDTHxHEIGHT
for an image whose left half is #aa0000 and right half #0000aa. DEPTH is 8 or
16 bits a sample; ALPHA 1 adds an alpha channel, opaque; INTERLACE 1 writes
Adam7's seven passes.
"""
import struct, sys, zlib

import numpy as np

ADAM7 = [(0, 0, 8, 8), (4, 0, 8, 8), (0, 4, 4, 8), (2, 0, 4, 4), (0, 2, 2, 4), (1, 0, 2, 2), (0, 1, 1, 2)]


def source(source_name):
    """Returns (width, height, row(y) -> uint8 array of height x 3)."""
    if not source_name.endswith(".ppm"):
        width, height = map(int, source_name.split("x"))
        halves = np.zeros((width, 3), np.uint8)
        halves[: width // 2, 0] = 0xAA
        halves[width // 2 :, 2] = 0xAA
        return width, height, lambda y: halves
    with open(source_name, "rb") as f:
        head = f.read(64).split(maxsplit=4)
    width, height = int(head[1]), int(head[2])
    offset = len(b" ".join(head[:4])) + 1
    pixels = np.memmap(source_name, np.uint8, "r", offset, (height, width, 3))
    return width, height, lambda y: pixels[y]


def samples(rgb, x0, dx, depth, alpha):
    """Returns the bytes of the pixels of `rgb` at x0, x0 + dx, ... as the PNG holds them."""
    px = rgb[x0::dx].astype(np.uint16)
    if alpha:
        px = np.concatenate([px, np.full((len(px), 1), 255, np.uint16)], axis=1)
    if depth == 16:
        return (px * 257).astype(">u2").tobytes()
    return px.astype(np.uint8).tobytes()


def sub_filtered(row, bpp):
    """Returns the row with PNG's Sub filter (type 1)."""
    a = np.frombuffer(row, np.uint8)
    out = a.copy()
    out[bpp:] = a[bpp:] - a[:-bpp]
    return b"\x01" + out.tobytes()


def chunk(out, kind, data):
    out.write(struct.pack(">I", len(data)) + kind + data)
    out.write(struct.pack(">I", zlib.crc32(kind + data)))


def main():
    source_name, path, depth, alpha, interlace = sys.argv[1], sys.argv[2], *map(int, sys.argv[3:6])
    width, height, row = source(source_name)
    bpp = (4 if alpha else 3) * depth // 8
    passes = ADAM7 if interlace else [(0, 0, 1, 1)]
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n")
        ihdr = struct.pack(">IIBBBBB", width, height, depth, 6 if alpha else 2, 0, 0, interlace)
        chunk(out, b"IHDR", ihdr)
        z = zlib.compressobj(1)
        for x0, y0, dx, dy in passes:
            if x0 >= width or y0 >= height:
                continue
            for y in range(y0, height, dy):
                data = z.compress(sub_filtered(samples(row(y), x0, dx, depth, alpha), bpp))
                if data:
                    chunk(out, b"IDAT", data)
        chunk(out, b"IDAT", z.flush())
        chunk(out, b"IEND", b"")


main()
