#!/usr/bin/env python3
"""Draws the main window's artwork: toolbar images (40 x 32, 24-bit, blue is transparent), tray
menu row images (20 x 20, 24-bit, black is transparent) and the program and tray icons. The toolbar
and row images are drawn again for 120, 144 and 192 dots per inch (name-120.bmp ...), each at its
own size rather than enlarged from the small one.

Run from anywhere: python3 scripts/make-shell-art.py (writes resources/shell/*).
"""
import math
import os
import struct

BLUE = (0, 0, 255)
BLACK = (0, 0, 0)


# The screen resolutions the images are drawn for besides 96 dots per inch.
LARGER_DPIS = (120, 144, 192)


class Canvas:
    """Pixels of width x height; the shapes take coordinates of the 96-dpi picture and are
    drawn scale times as large."""

    def __init__(self, width, height, background, scale=1):
        self.scale = scale
        self.width, self.height = round(width * scale), round(height * scale)
        self.pixels = [[background] * self.width for _ in range(self.height)]

    def put(self, x, y, colour):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.pixels[y][x] = colour

    def rect(self, x0, y0, x1, y1, colour):
        s = self.scale
        for y in range(round(y0 * s), round(y1 * s)):
            for x in range(round(x0 * s), round(x1 * s)):
                self.put(x, y, colour)

    def disc(self, cx, cy, r, colour):
        s = self.scale
        self.device_disc(cx * s, cy * s, r * s, colour)

    def device_disc(self, cx, cy, r, colour):
        for y in range(int(cy - r) - 1, int(cy + r) + 2):
            for x in range(int(cx - r) - 1, int(cx + r) + 2):
                if (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2 <= r * r:
                    self.put(x, y, colour)

    def ring(self, cx, cy, r, thickness, colour):
        s = self.scale
        cx, cy, r, thickness = cx * s, cy * s, r * s, thickness * s
        for y in range(int(cy - r) - 1, int(cy + r) + 2):
            for x in range(int(cx - r) - 1, int(cx + r) + 2):
                d = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
                if r - thickness <= d <= r:
                    self.put(x, y, colour)

    def line(self, x0, y0, x1, y1, width, colour):
        s = self.scale
        x0, y0, x1, y1, width = x0 * s, y0 * s, x1 * s, y1 * s, width * s
        steps = int(max(abs(x1 - x0), abs(y1 - y0)) * 2) + 1
        for i in range(steps + 1):
            t = i / steps
            self.device_disc(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, width / 2, colour)

    def bmp(self):
        row_size = (self.width * 3 + 3) & ~3
        data = bytearray()
        for row in reversed(self.pixels):
            line = b''.join(struct.pack('<BBB', b, g, r) for r, g, b in row)
            data += line + b'\0' * (row_size - len(line))
        header = struct.pack('<IiiHHIIiiII', 40, self.width, self.height, 1, 24, 0, len(data), 2835, 2835, 0, 0)
        file_header = struct.pack('<2sIHHI', b'BM', 14 + len(header) + len(data), 0, 0, 14 + len(header))
        return file_header + header + bytes(data)


# Toolbar pictures: centred in 40 x 32 on blue.
def gear(c):
    for k in range(8):
        a = k * math.pi / 4
        c.line(20 + 8 * math.cos(a), 16 + 8 * math.sin(a), 20 + 12 * math.cos(a), 16 + 12 * math.sin(a), 4, (90, 90, 100))
    c.disc(20, 16, 9, (130, 130, 145))
    c.disc(20, 16, 4, BLUE)


def question(c):
    c.disc(20, 16, 13, (30, 110, 200))
    c.ring(20, 12, 6, 3, (255, 255, 255))
    c.rect(13, 12, 20, 19, (30, 110, 200))
    c.rect(19, 16, 22, 21, (255, 255, 255))
    c.rect(19, 23, 22, 26, (255, 255, 255))


def broom(c):
    c.line(30, 3, 18, 18, 3, (150, 90, 40))
    for k in range(7):
        c.line(18, 18, 7 + k * 3, 29, 2, (220, 180, 60))
    c.rect(15, 16, 22, 20, (200, 40, 40))


def check(c):
    c.rect(8, 5, 30, 27, (255, 255, 255))
    c.rect(8, 5, 30, 6, (60, 60, 60)); c.rect(8, 26, 30, 27, (60, 60, 60))
    c.rect(8, 5, 9, 27, (60, 60, 60)); c.rect(29, 5, 30, 27, (60, 60, 60))
    c.line(12, 16, 18, 22, 3, (20, 150, 40))
    c.line(18, 22, 33, 6, 3, (20, 150, 40))


def disk(c):
    c.rect(9, 4, 31, 28, (40, 60, 120))
    c.rect(13, 4, 27, 13, (220, 220, 230))
    c.rect(22, 6, 25, 11, (40, 60, 120))
    c.rect(12, 17, 28, 28, (250, 250, 250))


def door(c):
    c.rect(10, 4, 26, 29, (120, 70, 30))
    c.rect(12, 6, 24, 29, (170, 110, 50))
    c.disc(21, 17, 1.6, (250, 220, 80))
    c.line(26, 16, 36, 16, 3, (200, 30, 30))
    c.line(36, 16, 32, 12, 3, (200, 30, 30))
    c.line(36, 16, 32, 20, 3, (200, 30, 30))


def spacer(c):
    pass


TOOLBAR = {'tool-tools': gear, 'tool-help': question, 'tool-clear': broom, 'tool-check': check,
           'tool-save': disk, 'tool-exit': door, 'tool-spacer': spacer}

# Tray rows: 20 x 20 on black (drawn scaled to the row's image cell).
def row_window(c):
    c.rect(2, 3, 18, 17, (240, 240, 240)); c.rect(2, 3, 18, 6, (30, 30, 136))
    c.rect(4, 8, 8, 15, (129, 129, 255))


def row_clear(c):
    c.line(16, 2, 9, 11, 2, (150, 90, 40))
    for k in range(5):
        c.line(9, 11, 3 + k * 3, 18, 1.5, (220, 180, 60))


def row_about(c):
    c.disc(10, 10, 8, (30, 110, 200))
    c.rect(9, 8, 12, 15, (255, 255, 255)); c.rect(9, 4, 12, 7, (255, 255, 255))


def row_help(c):
    c.disc(10, 10, 8, (20, 150, 40))
    c.ring(10, 8, 4, 2, (255, 255, 255)); c.rect(5, 8, 10, 11, (20, 150, 40))
    c.rect(9, 11, 11, 14, (255, 255, 255)); c.rect(9, 15, 11, 17, (255, 255, 255))


def row_update(c):
    c.ring(10, 10, 8, 2.5, (30, 110, 200))
    c.line(10, 4, 10, 11, 2, (30, 110, 200)); c.line(10, 11, 14, 13, 2, (30, 110, 200))


def row_exit(c):
    c.disc(10, 10, 8, (200, 30, 30))
    c.line(6, 6, 14, 14, 2.5, (255, 255, 255)); c.line(14, 6, 6, 14, 2.5, (255, 255, 255))


TRAY = {'row-open': row_window, 'row-clear': row_clear, 'row-about': row_about, 'row-help': row_help,
        'row-update': row_update, 'row-exit': row_exit}


def shield(c, body, mark):
    s = c.width / 32.0
    for y in range(c.height):
        half = 13 * s if y < 18 * s else max(0.0, 13 * s * (1 - (y - 18 * s) / (13 * s)))
        for x in range(c.width):
            if y >= 2 * s and abs(x + 0.5 - c.width / 2) <= half:
                c.put(x, y, body)
    c.line(9 * s, 16 * s, 14 * s, 22 * s, 3 * s, mark)
    c.line(14 * s, 22 * s, 24 * s, 9 * s, 3 * s, mark)


def ico(canvases, transparent):
    images = []
    for c in canvases:
        xor = bytearray()
        mask = bytearray()
        mask_row = ((c.width + 31) // 32) * 4
        for row in reversed(c.pixels):
            xor += b''.join(struct.pack('<BBB', b, g, r) for r, g, b in row)
            bits = bytearray(mask_row)
            for x, p in enumerate(row):
                if p == transparent:
                    bits[x // 8] |= 0x80 >> (x % 8)
            mask += bits
        header = struct.pack('<IiiHHIIiiII', 40, c.width, c.height * 2, 1, 24, 0, len(xor) + len(mask), 0, 0, 0, 0)
        images.append((c.width, header + bytes(xor) + bytes(mask)))
    out = struct.pack('<HHH', 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for size, image in images:
        out += struct.pack('<BBBBHHII', size, size, 0, 0, 1, 24, len(image), offset)
        offset += len(image)
    return out + b''.join(image for _, image in images)


def main():
    folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'resources', 'shell')
    os.makedirs(folder, exist_ok=True)
    for images, size, background in ((TOOLBAR, (40, 32), BLUE), (TRAY, (20, 20), BLACK)):
        for name, draw in images.items():
            for dpi in (96,) + LARGER_DPIS:
                c = Canvas(size[0], size[1], background, dpi / 96)
                draw(c)
                suffix = '' if dpi == 96 else '-%d' % dpi
                open(os.path.join(folder, name + suffix + '.bmp'), 'wb').write(c.bmp())
    key = (255, 0, 255)
    for name, body in (('program', (30, 30, 136)), ('tray', (30, 30, 136)), ('tray-old', (0, 0, 128))):
        canvases = []
        for size in (16, 32):
            c = Canvas(size, size, key)
            shield(c, body, (129, 129, 255) if name != 'tray-old' else (255, 255, 255))
            canvases.append(c)
        open(os.path.join(folder, name + '.ico'), 'wb').write(ico(canvases, key))


if __name__ == '__main__':
    main()
