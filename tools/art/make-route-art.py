#!/usr/bin/env python3
"""Draws the route windows' and the personality quiz's pictures:
   content/ui_icon/img_HE_CG_0{1..4}.png, img_NE_CG_0{1..4}.png      the two endings' art per lead
   content/ui_icon/img_HE_Text_0{1..4}.png, img_NE_Text_0{1..4}.png  the endings' title ribbons
   content/ui_icon/psy_result_{1..4}_1.png                          the quiz results' emblems
Run from the repository root: python3 tools/art/make-route-art.py"""
import math
from artkit.draw import ICON, heart, mix, save

LEAD = {1: (255, 150, 180), 2: (150, 190, 255), 3: (255, 200, 120), 4: (190, 150, 255)}

def art(path, top, bottom, accent, w=280, h=520):
    def f(x, y):
        c = mix(top, bottom, y / h)
        u, v = (x - w / 2) / (w * 0.28), (y - h * 0.42) / (w * 0.28)
        if heart(u, v): c = mix(c, accent, 0.75)
        for k in range(6):  # a few sparkles
            sx, sy = w * ((k * 37 % 100) / 100), h * ((k * 53 % 100) / 100)
            if (x - sx) ** 2 + (y - sy) ** 2 < 25: c = mix(c, (255, 255, 255), 0.8)
        edge = min(x, y, w - 1 - x, h - 1 - y)
        a = 255 if edge > 3 else 160
        return (*c, a)
    save(path, w, h, f)

def ribbon(path, col, w=240, h=64):
    def f(x, y):
        notch = abs(y - h / 2) / (h / 2) * 18
        inside = notch < x < w - notch
        c = mix(col, (255, 255, 255), 0.25 * (1 - y / h))
        return (*c, 235 if inside else 0)
    save(path, w, h, f)

def emblem(path, col, w=220):
    def f(x, y):
        r = math.hypot(x - w / 2, y - w / 2) / (w / 2)
        if r > 1: return (0, 0, 0, 0)
        c = mix((255, 255, 255), col, r)
        ang = math.atan2(y - w / 2, x - w / 2)
        star = 0.45 + 0.15 * math.cos(5 * ang)
        if r < star: c = mix(c, (255, 240, 170), 0.8)
        return (*c, 255)
    save(path, w, w, f)

for k, col in LEAD.items():
    art(ICON + "img_HE_CG_0%d.png" % k, (255, 236, 242), mix(col, (255, 255, 255), 0.2), (255, 110, 150))
    art(ICON + "img_NE_CG_0%d.png" % k, (234, 242, 255), mix(col, (255, 255, 255), 0.2), (120, 150, 240))
    ribbon(ICON + "img_HE_Text_0%d.png" % k, (240, 110, 150))
    ribbon(ICON + "img_NE_Text_0%d.png" % k, (110, 140, 230))
for k, col in {1: (250, 170, 190), 2: (255, 190, 110), 3: (240, 120, 120), 4: (140, 160, 230)}.items():
    emblem(ICON + "psy_result_%d_1.png" % k, col)
