#!/usr/bin/env python3
"""Draws the welfare events' pictures:
   content/ui_icon/icon_coin13.png  the event coin of the season pass shop (a star coin)
Run from the repository root: python3 tools/art/make-welfare-art.py"""
import math
from artkit.draw import ICON, save

def star_coin(x, y, n=64):
    c = n / 2
    dx, dy = x + 0.5 - c, y + 0.5 - c
    d = math.hypot(dx, dy)
    a = max(0.0, min(1.0, c - 2 - d + 0.5))
    ang = math.atan2(dy, dx) + math.pi / 2
    # a five-pointed star: the radius swings between the inner and outer points
    k = (math.cos(5 * ang) + 1) / 2
    inside = d < (c * 0.28 + c * 0.32 * k)
    rim = d > c - 8
    col = (250, 250, 255) if inside else (150, 110, 230) if rim else (185, 150, 245)
    return col + (int(255 * a),)

save(ICON + "icon_coin13.png", 64, 64, star_coin)
