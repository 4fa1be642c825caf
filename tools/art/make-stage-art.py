#!/usr/bin/env python3
"""Draws the stage window's pictures:
   content/ui_icon/txt_{charm,sing,dance,acting}.png: the four attribute tags (a pill
       with the attribute's glyph: heart, note, star, mask);
   content/ui_icon/char1001.png: the sample stage's character (a bust in soft colours);
   content/ui_icon/item_luckybag.png: the lucky bag (a tied pouch);
   content/ui_icon/item_exp_m.png, item_exp_l.png: the middle experience book (a green book),
       which the third book (parameter 307) shows too.
Run from the repository root: python3 tools/art/make-stage-art.py"""
import math
from artkit.draw import ICON, cover, save

def over(dst, src, a):
    return tuple(int(dst[i] * (1 - a) + src[i] * a) for i in range(3)) + (max(dst[3], int(255 * a)),)

def pill(color, glyph):
    w, h = 90, 40
    def f(x, y):
        px, py = x + 0.5, y + 0.5
        cx = min(max(px, 20), w - 20)
        d = math.hypot(px - cx, py - 20) - 19
        c = (0, 0, 0, 0)
        a = cover(d)
        if a > 0: c = over(c, color, a)
        g = glyph(px - 22, py - 20)
        if g > 0: c = over(c, (255, 255, 255), g * a)
        # three white bars stand for the attribute's word
        for i in range(3):
            bx, by = 42 + i * 14, 20
            bd = max(abs(px - bx) - 5, abs(py - by) - 3)
            if bd < 0.5: c = over(c, (255, 255, 255), cover(bd) * 0.85)
        return c
    return f

def heart(x, y):
    x, y = x / 11, -(y - 2) / 11
    v = (x * x + y * y - 1) ** 3 - x * x * y ** 3
    return 1.0 if v < 0 else 0.0
def note(x, y):
    head = math.hypot(x + 3, y - 6) - 5
    stem = max(abs(x - 2) - 1.3, abs(y + 2) - 9)
    flag = max(abs(x - 6) - 4, abs(y + 10) - 1.6)
    return cover(min(head, stem, flag))
def star(x, y):
    r = math.hypot(x, y)
    t = math.atan2(y, x) + math.pi / 2
    k = math.cos(2.5 * t) * 0.5 + 0.5
    return cover(r - (5 + 7 * k))
def mask(x, y):
    face = math.hypot(x / 1.2, y) - 10
    eye = min(math.hypot(x + 4, y + 2) - 2.2, math.hypot(x - 4, y + 2) - 2.2)
    return cover(max(face, -eye))

save(ICON + "txt_charm.png", 90, 40, pill((236, 110, 150), heart))
save(ICON + "txt_sing.png", 90, 40, pill((110, 160, 236), note))
save(ICON + "txt_dance.png", 90, 40, pill((240, 180, 70), star))
save(ICON + "txt_acting.png", 90, 40, pill((150, 110, 220), mask))

def bust(x, y):
    w, h = 270, 290
    px, py = x + 0.5, y + 0.5
    t = py / h
    c = (int(250 - 20 * t), int(236 - 30 * t), int(244 - 10 * t), 255)
    # shoulders and jacket
    sh = math.hypot((px - 135) / 120, (py - 300) / 90) - 1
    if sh < 0: c = over(c, (70, 80, 120), 1)
    collar = abs(px - 135) - (py - 215) * 0.5
    if sh < 0 and collar < 0 and py > 215: c = over(c, (245, 245, 250), 1)
    neck = max(abs(px - 135) - 22, abs(py - 200) - 26)
    if neck < 0: c = over(c, (246, 214, 196), 1)
    face = math.hypot((px - 135) / 62, (py - 130) / 76) - 1
    if face < 0: c = over(c, (250, 222, 204), cover(face * 60))
    hair = math.hypot((px - 135) / 72, (py - 104) / 68) - 1
    if hair < 0 and (py < 112 - 0.25 * abs(px - 135) or abs(px - 135) > 56): c = over(c, (60, 44, 52), cover(hair * 60))
    for ex in (110, 160):
        e = math.hypot((px - ex) / 9, (py - 138) / 11) - 1
        if e < 0: c = over(c, (50, 40, 60), 1)
    m = math.hypot((px - 135) / 14, (py - 176) / 5) - 1
    if m < 0 and py > 176: c = over(c, (210, 110, 120), 1)
    return c
save(ICON + "char1001.png", 270, 290, bust)

def bag(x, y):
    px, py = x + 0.5, y + 0.5
    c = (0, 0, 0, 0)
    body = math.hypot((px - 48) / 38, (py - 60) / 32) - 1
    if body < 0: c = over(c, (230, 80, 90), cover(body * 38))
    neck = max(abs(px - 48) - 14 + (py - 24) * 0.3, abs(py - 24) - 8)
    if neck < 0: c = over(c, (230, 80, 90), 1)
    tie = max(abs(px - 48) - 20, abs(py - 32) - 3)
    if tie < 0: c = over(c, (250, 210, 90), 1)
    mark = math.hypot(px - 48, py - 62) - 10
    if mark < 0: c = over(c, (250, 210, 90), cover(mark))
    return c
save(ICON + "item_luckybag.png", 96, 96, bag)

def book(x, y):
    px, py = x + 0.5, y + 0.5
    c = (0, 0, 0, 0)
    lid = max(abs(px - 48) - 30, abs(py - 48) - 36)
    if lid < 0.5: c = over(c, (90, 170, 110), cover(lid))
    pages = max(abs(px - 52) - 24, abs(py - 50) - 30)
    if pages < 0.5 and px > 30: c = over(c, (250, 248, 240), cover(pages))
    spine = max(abs(px - 22) - 4, abs(py - 48) - 36)
    if spine < 0.5: c = over(c, (60, 130, 80), cover(spine))
    for i in range(3):
        line = max(abs(px - 54) - 16, abs(py - (36 + i * 12)) - 1.5)
        if line < 0.5: c = over(c, (150, 200, 160), cover(line))
    return c
save(ICON + "item_exp_m.png", 96, 96, book)
save(ICON + "item_exp_l.png", 96, 96, book)
