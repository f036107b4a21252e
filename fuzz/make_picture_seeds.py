#!/usr/bin/env python3
"""Writes the handmade pictures of the picture target's seed corpus (corpus/picture/), without any library:
a thin greyscale JPEG of 40 x 63,262 pixels (small on disk, 2.5 MB decoded, about 1.5 GB when turned by
172.5 degrees without a limit), a small 8-bit grey TIFF and a small 1-bit TIFF."""
import os
import struct
import sys


def jpeg(width, height):
    """A baseline greyscale JPEG, every 8 x 8 block plain white: one DC and one AC Huffman code, each a
    single 0 bit, so every block takes two bits."""
    out = bytearray(b"\xff\xd8")
    out += b"\xff\xdb" + struct.pack(">HB", 67, 0) + bytes([1] * 64)  # quantisation table 0, all ones
    out += b"\xff\xc0" + struct.pack(">HBHHB", 11, 8, height, width, 1) + bytes([1, 0x11, 0])

    def huffman(table_class_id, symbol):
        counts = bytes([1] + [0] * 15)
        return b"\xff\xc4" + struct.pack(">HB", 2 + 1 + 16 + 1, table_class_id) + counts + bytes([symbol])

    out += huffman(0x00, 0)  # DC: difference category 0
    out += huffman(0x10, 0)  # AC: end of block
    out += b"\xff\xda" + struct.pack(">HB", 8, 1) + bytes([1, 0x00, 0, 63, 0])
    # The first block's DC must lift the level from 0 (mid grey) to white: category 11 is not in the table,
    # so the picture stays mid grey. That is as good a picture as any.
    blocks = ((width + 7) // 8) * ((height + 7) // 8)
    bits = 2 * blocks
    data = bytearray(bits // 8)
    if bits % 8:
        data.append((1 << (8 - bits % 8)) - 1)  # pad the last byte with 1 bits
    out += data
    out += b"\xff\xd9"
    return bytes(out)


def tiff(width, height, bits, pixels):
    """An uncompressed single-strip little-endian TIFF, min-is-black."""
    entries = [
        (256, 3, 1, width),
        (257, 3, 1, height),
        (258, 3, 1, bits),
        (259, 3, 1, 1),  # no compression
        (262, 3, 1, 1),  # black is zero
        (273, 4, 1, 0),  # strip offset, filled in below
        (277, 3, 1, 1),
        (278, 3, 1, height),
        (279, 4, 1, len(pixels)),
    ]
    ifd_offset = 8
    data_offset = ifd_offset + 2 + 12 * len(entries) + 4
    out = bytearray(b"II*\x00" + struct.pack("<I", ifd_offset))
    out += struct.pack("<H", len(entries))
    for tag, kind, count, value in entries:
        if tag == 273:
            value = data_offset
        if kind == 3:
            out += struct.pack("<HHIHH", tag, kind, count, value, 0)
        else:
            out += struct.pack("<HHII", tag, kind, count, value)
    out += struct.pack("<I", 0)
    out += pixels
    return bytes(out)


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "corpus", "picture")
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "thin-40x63262.jpg"), "wb") as f:
        f.write(jpeg(40, 63262))
    with open(os.path.join(folder, "small-grey-64x48.jpg"), "wb") as f:
        f.write(jpeg(64, 48))
    w, h = 16, 12
    grey = bytes((x * 16 + y * 5) & 0xFF for y in range(h) for x in range(w))
    with open(os.path.join(folder, "small-grey-16x12.tif"), "wb") as f:
        f.write(tiff(w, h, 8, grey))
    w, h = 24, 8  # 3 bytes a row
    mono = bytes((0xAA if (y % 2) else 0x0F) for y in range(h) for _ in range(w // 8))
    with open(os.path.join(folder, "small-mono-24x8.tif"), "wb") as f:
        f.write(tiff(w, h, 1, mono))


if __name__ == "__main__":
    main()
