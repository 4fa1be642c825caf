#!/usr/bin/env python3
"""Draws the outings' simple pictures into content/ui_icon/: the date coin icon_datekey, the
outing pictures out_101 to out_111, out_201 and out_202 and, for the outing banner, their
unlocked pictures out_<id>_s (the picture in a gold ring). Run from the repository root:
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
# Each place: its sky, its ground and the heart's colour.
PLACES = {
    "out_101": ((250, 215, 170), (180, 130, 100), (235, 95, 130)),   # the practice room at night
    "out_102": ((200, 225, 250), (150, 110, 90), (240, 120, 150)),   # the café
    "out_103": ((255, 200, 225), (150, 190, 120), (230, 80, 120)),   # the amusement park
    "out_104": ((70, 60, 120), (200, 110, 80), (255, 200, 90)),      # the night market
    "out_105": ((170, 220, 250), (240, 220, 170), (90, 150, 230)),   # the seaside
    "out_106": ((90, 60, 110), (150, 90, 140), (255, 150, 200)),     # backstage
    "out_107": ((40, 40, 90), (60, 80, 70), (255, 160, 80)),         # the fireworks
    "out_108": ((250, 230, 200), (210, 120, 70), (220, 70, 50)),     # the autumn leaves
    "out_109": ((120, 190, 240), (60, 110, 180), (150, 230, 240)),   # the aquarium
    "out_110": ((240, 235, 225), (190, 175, 160), (200, 120, 200)),  # the gallery
    "out_111": ((30, 30, 70), (80, 70, 110), (250, 240, 160)),       # the observatory
    "out_201": ((190, 200, 240), (110, 120, 160), (120, 140, 230)),
    "out_202": ((120, 120, 180), (70, 70, 110), (170, 180, 250)),
}
for name, colours in PLACES.items():
    outing(name, *colours)

def unlocked(name, sky, ground, mark):
    def f(x, y):
        d = math.hypot(x + 0.5 - 60, y + 0.5 - 60)
        if d > 58: return NONE
        if d > 52: return (240, 200, 90, 255) if d < 56 else (255, 240, 190, 255)
        if heart((x + 0.5 - 60) / 20, (y + 0.5 - 50) / 20): return mark + (255,)
        return (ground if y > 78 else sky) + (255,)
    save(ICON + name + "_s.png", 120, 120, f)
for name, colours in PLACES.items():
    unlocked(name, *colours)
