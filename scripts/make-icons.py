#!/usr/bin/env python3
"""Draws the message-box icons: 16 x 16, 16 colours, written as .ico files.

Run from anywhere: python3 scripts/make-icons.py (writes resources/icons/*.ico).
"""
import os
import struct

# The standard 16-colour palette, as (red, green, blue).
PALETTE = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128), (0, 128, 128),
    (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0), (0, 0, 255),
    (255, 0, 255), (0, 255, 255), (255, 255, 255),
]
# '.' transparent, 'D' dark red outline, 'R' red, 'W' white highlight.
COLOURS = {'D': 1, 'R': 9, 'W': 15}

EXCLAMATION = [
    "................",
    "......DDDD......",
    ".....DRWRRD.....",
    ".....DRWRRD.....",
    ".....DRRRRD.....",
    ".....DRRRRD.....",
    "......DRRD......",
    "......DRRD......",
    "......DRRD......",
    ".......DD.......",
    "................",
    "......DDDD......",
    ".....DRWRRD.....",
    ".....DRRRRD.....",
    "......DDDD......",
    "................",
]

QUESTION = [
    ".....DDDDDD.....",
    "....DRRWWRRD....",
    "...DRRDDDDRRD...",
    "...DRD....DRRD..",
    "....D.....DRRD..",
    ".........DRRD...",
    "........DRRD....",
    ".......DRRD.....",
    "......DRRD......",
    "......DRRD......",
    ".......DD.......",
    "................",
    "......DDDD......",
    ".....DRWRRD.....",
    ".....DRRRRD.....",
    "......DDDD......",
]


def ico(rows):
    size = 16
    assert len(rows) == size and all(len(row) == size for row in rows)
    xor = bytearray()
    mask = bytearray()
    for row in reversed(rows):  # bitmaps are stored bottom-up
        indices = [COLOURS.get(c, 0) for c in row]
        xor += bytes((indices[i] << 4) | indices[i + 1] for i in range(0, size, 2))
        bits = 0
        for c in row:
            bits = (bits << 1) | (1 if c == '.' else 0)
        mask += struct.pack('>H', bits) + b'\0\0'  # rows padded to 32 bits
    palette = b''.join(struct.pack('<BBBB', b, g, r, 0) for r, g, b in PALETTE)
    header = struct.pack('<IiiHHIIiiII', 40, size, size * 2, 1, 4, 0, len(xor) + len(mask), 0, 0, 16, 0)
    image = header + palette + bytes(xor) + bytes(mask)
    directory = struct.pack('<HHH', 0, 1, 1)
    entry = struct.pack('<BBBBHHII', size, size, 16, 0, 1, 4, len(image), 6 + 16)
    return directory + entry + image


def main():
    folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'resources', 'icons')
    os.makedirs(folder, exist_ok=True)
    for name, rows in (('message', EXCLAMATION), ('ask', QUESTION)):
        with open(os.path.join(folder, name + '.ico'), 'wb') as out:
            out.write(ico(rows))


if __name__ == '__main__':
    main()
