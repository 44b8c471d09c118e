#!/usr/bin/env python3
"""Draws Vantor.ico: a gauge inside a window frame, at 32x32 and 16x16.

Standard library only; run it again after changing the drawing and commit the
result, so that the build itself never needs Python.
    python3 src/res/make_icon.py [output.ico]
"""
import math
import os
import struct
import sys

NAVY = (26, 48, 92, 255)
TITLE = (47, 111, 208, 255)
TITLE_LIGHT = (120, 170, 240, 255)
BODY = (242, 245, 250, 255)
GREEN = (46, 170, 80, 255)
AMBER = (240, 176, 32, 255)
RED = (218, 56, 44, 255)
NEEDLE = (30, 30, 36, 255)


def inside_rounded_rect(x, y, left, top, right, bottom, radius):
    if not (left <= x <= right and top <= y <= bottom):
        return False
    cx = min(max(x, left + radius), right - radius)
    cy = min(max(y, top + radius), bottom - radius)
    return (x - cx) ** 2 + (y - cy) ** 2 <= radius ** 2


def distance_to_segment(x, y, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(x - (ax + t * dx), y - (ay + t * dy))


def colour_at(x, y):
    """The picture in a unit square, y downwards; None where it is transparent."""
    colour = None
    # Window frame: dark outline, title bar, light client area.
    if inside_rounded_rect(x, y, 0.03, 0.09, 0.97, 0.91, 0.08):
        colour = NAVY
    if inside_rounded_rect(x, y, 0.09, 0.15, 0.91, 0.30, 0.03):
        colour = TITLE
        if 0.72 <= x <= 0.84 and 0.19 <= y <= 0.26:
            colour = TITLE_LIGHT
    if inside_rounded_rect(x, y, 0.09, 0.34, 0.91, 0.85, 0.03):
        colour = BODY
    # Gauge: a half dial in three bands, from green on the left to red on the right.
    cx, cy = 0.5, 0.79
    r = math.hypot(x - cx, y - cy)
    if 0.26 <= r <= 0.37 and y <= cy:
        angle = math.degrees(math.atan2(cy - y, x - cx))  # 180 at the left, 0 at the right
        colour = GREEN if angle > 110 else AMBER if angle > 50 else RED
    # Needle, pointing into the amber band, with its hub.
    angle = math.radians(58)
    tip_x, tip_y = cx + 0.31 * math.cos(angle), cy - 0.31 * math.sin(angle)
    if distance_to_segment(x, y, cx, cy, tip_x, tip_y) <= 0.045 and y <= cy + 0.02:
        colour = NEEDLE
    if r <= 0.08 and y <= cy + 0.05:
        colour = NEEDLE
    return colour


def render(size, samples=4):
    """Rows of (b, g, r, a), top row first, each pixel averaged over samples x samples points."""
    rows = []
    for py in range(size):
        row = []
        for px in range(size):
            total = [0, 0, 0, 0]
            for sy in range(samples):
                for sx in range(samples):
                    c = colour_at((px + (sx + 0.5) / samples) / size, (py + (sy + 0.5) / samples) / size)
                    if c:
                        for i in range(3):
                            total[i] += c[i] * c[3]
                        total[3] += c[3]
            n = samples * samples
            alpha = total[3] / n
            if alpha == 0:
                row.append((0, 0, 0, 0))
            else:
                rgb = [round(total[i] / total[3]) for i in range(3)]
                row.append((rgb[2], rgb[1], rgb[0], round(alpha)))
        rows.append(row)
    return rows


def icon_image(size):
    """One icon image: a 32-bit DIB (height doubled for the mask), bottom-up, then its AND mask."""
    pixels = render(size)
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    colour = b"".join(bytes(p) for row in reversed(pixels) for p in row)
    mask_stride = ((size + 31) // 32) * 4
    mask = bytearray()
    for row in reversed(pixels):
        bits = bytearray(mask_stride)
        for x, p in enumerate(row):
            if p[3] < 128:  # transparent where the alpha channel is ignored
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bits
    return header + colour + bytes(mask)


def icon_file(sizes):
    images = [icon_image(s) for s in sizes]
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for size, image in zip(sizes, images):
        out += struct.pack("<BBBBHHII", size, size, 0, 0, 1, 32, len(image), offset)
        offset += len(image)
    return out + b"".join(images)


def main():
    target = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "Vantor.ico")
    with open(target, "wb") as f:
        f.write(icon_file([32, 16]))
    print(target)


if __name__ == "__main__":
    main()
