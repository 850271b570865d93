#!/usr/bin/env python3
"""Draws the About page's picture (153 x 165, 24-bit, blue is transparent): a shield with a
sweeping broom over a memory stick, the program's emblem.

Run from anywhere: python3 scripts/make-help-art.py (writes resources/help/about.bmp).
"""
import importlib.util
import os

here = os.path.dirname(os.path.abspath(__file__))
spec = importlib.util.spec_from_file_location('shell_art', os.path.join(here, 'make-shell-art.py'))
shell_art = importlib.util.module_from_spec(spec)
spec.loader.exec_module(shell_art)
Canvas, BLUE = shell_art.Canvas, shell_art.BLUE

WIDTH, HEIGHT = 153, 165
NAVY = (24, 52, 96)
TEAL = (32, 150, 160)
LIGHT = (200, 236, 240)
WHITE = (255, 255, 255)
STICK = (70, 70, 78)
METAL = (190, 194, 200)
STRAW = (226, 178, 74)
HANDLE = (138, 84, 40)


def inside_shield(x, y, cx, top, half, bottom):
    """A shield: straight shoulders, sides that curve into a point at the bottom."""
    if y < top or y > bottom:
        return False
    t = (y - top) / (bottom - top)
    width = half if t < 0.45 else half * (1 - ((t - 0.45) / 0.55) ** 1.6)
    return abs(x - cx) <= width


def shield(c):
    cx = WIDTH / 2
    for y in range(HEIGHT):
        for x in range(WIDTH):
            px, py = x + 0.5, y + 0.5
            if inside_shield(px, py, cx, 6, 70, 160):
                c.put(x, y, NAVY)
            if inside_shield(px, py, cx, 12, 63, 151):
                # A soft vertical gradient from teal to a lighter shade.
                t = py / HEIGHT
                c.put(x, y, tuple(int(TEAL[i] * (1 - t) + LIGHT[i] * t * 0.6 + NAVY[i] * t * 0.4) for i in range(3)))


def memory_stick(c):
    c.rect(50, 96, 104, 124, STICK)
    c.rect(104, 102, 120, 118, METAL)
    c.rect(108, 106, 111, 109, STICK)
    c.rect(113, 106, 116, 109, STICK)
    c.rect(56, 102, 74, 106, METAL)


def broom(c):
    c.line(104, 24, 64, 74, 6, HANDLE)
    for i in range(9):
        c.line(64 + i * 2 - 8, 70 + i, 40 + i * 5, 92, 3, STRAW)
    c.line(56, 74, 74, 80, 4, NAVY)


def sparkles(c):
    for cx, cy, r in ((36, 40, 6), (118, 62, 5), (30, 70, 4)):
        c.line(cx - r, cy, cx + r, cy, 2, WHITE)
        c.line(cx, cy - r, cx, cy + r, 2, WHITE)


def main():
    c = Canvas(WIDTH, HEIGHT, BLUE)
    shield(c)
    memory_stick(c)
    broom(c)
    sparkles(c)
    folder = os.path.join(here, '..', 'resources', 'help')
    os.makedirs(folder, exist_ok=True)
    open(os.path.join(folder, 'about.bmp'), 'wb').write(c.bmp())


if __name__ == '__main__':
    main()
