#!/usr/bin/env python3
"""Draws the puzzle gacha's pictures into content/ui_icon/:
the puzzle picture puzzle_81 (a stage under spotlights), the piece item item_puzzle and the twelve
pieces' own item_puzzle_1..12 (each its part of the picture),
the puzzle coin item_puzzlecoin and its currency icon icon_puzzlegacha.
Run from the repository root: python3 tools/art/make-puzzle-art.py"""
import math
from artkit.draw import ICON, mix, save

def stage(x, y):
    w, h = 600, 450
    u, v = x / w, y / h
    c = mix((40, 24, 80, 255), (230, 120, 170, 255), v)
    for cx in (0.2, 0.5, 0.8):  # spotlights from above
        d = abs(u - cx - (v - 0.1) * (cx - 0.5) * 0.6)
        beam = max(0.0, 1 - d / (0.05 + v * 0.12)) * (1 - v * 0.4)
        c = mix(c, (255, 240, 210, 255), beam * 0.55)
    if v > 0.78:  # the stage floor
        c = mix(c, (90, 50, 60, 255), 0.7 - (v - 0.78))
    dx, dy = (u - 0.5) * 1.4, (v - 0.45)  # a heart over the stage
    hx, hy = dx * 3.2, -dy * 3.2 + 0.3
    if (hx * hx + hy * hy - 1) ** 3 - hx * hx * hy ** 3 < 0:
        c = mix(c, (255, 90, 140, 255), 0.85)
    s = math.sin(x * 12.9898 + y * 78.233) * 43758.5453
    if v < 0.5 and (s - math.floor(s)) > 0.996:
        c = (255, 255, 230, 255)
    return c
save(ICON + "puzzle_81.png", 600, 450, stage)

def piece(x, y):
    s = 96
    u, v = (x - s / 2) / (s / 2), (y - s / 2) / (s / 2)
    inside = abs(u) < 0.62 and abs(v) < 0.62
    knob = math.hypot(u - 0.78, v) < 0.22 or math.hypot(u, v + 0.78) < 0.22
    hole = math.hypot(u + 0.45, v) < 0.2
    if (inside or knob) and not hole:
        return mix((255, 170, 200, 255), (200, 90, 160, 255), (v + 1) / 2)
    return (0, 0, 0, 0)
save(ICON + "item_puzzle.png", 96, 96, piece)

# Each of the twelve pieces (items 60001..60012) its own part of the picture, in reading order on
# a 4 x 3 grid, cut in the piece's shape with a soft rim.
def picture_piece(k):
    col, row = k % 4, k // 4
    def f(x, y):
        s = 96
        u, v = (x - s / 2) / (s / 2), (y - s / 2) / (s / 2)
        inside = abs(u) < 0.62 and abs(v) < 0.62
        knob = math.hypot(u - 0.78, v) < 0.22 or math.hypot(u, v + 0.78) < 0.22
        hole = math.hypot(u + 0.45, v) < 0.2
        if not (inside or knob) or hole:
            return (0, 0, 0, 0)
        c = stage(col * 150 + (u + 1) / 2 * 150, row * 150 + (v + 1) / 2 * 150)
        # how far inside the outline: the square's, or a knob's where the point is in one
        depth = max(0.22 - math.hypot(u - 0.78, v), 0.22 - math.hypot(u, v + 0.78)) if knob else \
            min(0.62 - abs(u), 0.62 - abs(v))
        if min(depth, math.hypot(u + 0.45, v) - 0.2) < 0.06:
            c = mix(c, (255, 240, 246, 255), 0.75)
        return c
    return f
for k in range(12):
    save(ICON + "item_puzzle_%d.png" % (k + 1), 96, 96, picture_piece(k))

def coin(size):
    def f(x, y):
        r = math.hypot(x - size / 2 + 0.5, y - size / 2 + 0.5) / (size / 2)
        if r > 1: return (0, 0, 0, 0)
        if r > 0.82: return (200, 120, 40, 255)
        c = mix((255, 225, 120, 255), (240, 160, 60, 255), (y / size))
        u, v = (x - size / 2) / (size / 2), (y - size / 2) / (size / 2)
        if abs(u) < 0.32 and abs(v) < 0.32 and not (math.hypot(u + 0.2, v) < 0.12):
            c = mix(c, (230, 90, 150, 255), 0.8)
        return c
    return f
save(ICON + "item_puzzlecoin.png", 96, 96, coin(96))
save(ICON + "icon_puzzlegacha.png", 64, 64, coin(64))
