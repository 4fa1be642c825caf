#!/usr/bin/env python3
"""Draws the outings' simple pictures into content/ui_icon/: the date coin icon_datekey and the
outing pictures out_101, out_102, out_201 and out_202. Run from the repository root:
python3 tools/art/make-date-art.py"""
import math
from artkit.draw import ICON, NONE, heart, save

def coin(x, y):
    d = math.hypot(x + 0.5 - 32, y + 0.5 - 32)
    if d > 30: return NONE
    if d > 26: return (214, 140, 60, 255)
    if heart((x + 0.5 - 32) / 15, (y + 0.5 - 30) / 15): return (235, 90, 130, 255)
    return (250, 205, 110, 255)
save(ICON + "icon_datekey.png", 64, 64, coin)

def outing(name, sky, ground, mark):
    def f(x, y):
        d = math.hypot(x + 0.5 - 48, y + 0.5 - 48)
        if d > 46: return NONE
        if d > 43: return (255, 255, 255, 255)
        if heart((x + 0.5 - 48) / 16, (y + 0.5 - 40) / 16): return mark + (255,)
        return (ground if y > 62 else sky) + (255,)
    save(ICON + name + ".png", 96, 96, f)
outing("out_101", (250, 215, 170), (180, 130, 100), (235, 95, 130))
outing("out_102", (200, 225, 250), (150, 110, 90), (240, 120, 150))
outing("out_201", (190, 200, 240), (110, 120, 160), (120, 140, 230))
outing("out_202", (120, 120, 180), (70, 70, 110), (170, 180, 250))
