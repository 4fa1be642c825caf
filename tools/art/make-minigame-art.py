#!/usr/bin/env python3
"""Draws the stage mini-games' pictures:
   content/ui/bubble_star.png, bubble_note.png, bubble_heart.png: the bubble and talk-area marks;
   content/ui_icon/opt_question.png, opt_park.png, opt_sea.png, opt_city.png: the picture option stage's pictures;
   content/ui_icon/char_img_1_0.png, char_img_2_0.png: the message games' character pictures.
Run from the repository root: python3 tools/art/make-minigame-art.py"""
import math
from artkit import people
from artkit.draw import cover, rgba, save

def star_d(px, py, cx, cy, r1, r2):
    # Distance-like value to a five-point star: negative inside.
    a = math.atan2(py - cy, px - cx) + math.pi / 2
    k = (a % (2 * math.pi / 5)) / (2 * math.pi / 5)
    r = r2 + (r1 - r2) * abs(1 - 2 * k)
    return math.hypot(px - cx, py - cy) - r

def star(x, y):
    d = star_d(x + 0.5, y + 0.5, 40, 42, 36, 15)
    return rgba((255, 205, 70), cover(d))
save("content/ui/bubble_star.png", 80, 80, star)

def note(x, y):
    px, py = x + 0.5, y + 0.5
    head = math.hypot((px - 30) / 1.3, py - 58) - 11
    stem = max(abs(px - 42) - 3, abs(py - 36) - 24)
    flag = max(abs(px - 50) - 8, abs(py - 16) - 5)
    return rgba((120, 150, 235), cover(min(head, stem, flag)))
save("content/ui/bubble_note.png", 80, 80, note)

def heart(x, y):
    px, py = (x + 0.5 - 28) / 22, (y + 0.5 - 30) / 22
    py = -py
    v = (px * px + py * py - 1) ** 3 - px * px * py ** 3
    return rgba((240, 110, 150), 1.0 if v <= 0 else 0.0)
save("content/ui/bubble_heart.png", 56, 56, heart)

def scene(sky, ground, sun):
    def f(x, y):
        c = sky if y < 120 else ground
        d = math.hypot(x - sun[0], y - sun[1]) - 28
        a = cover(d)
        return tuple(int(c[i] * (1 - a) + 255 * a) for i in range(3)) + (255,)
    return f
save("content/ui_icon/opt_park.png", 180, 220, scene((170, 215, 250), (120, 200, 120), (130, 50)))
save("content/ui_icon/opt_sea.png", 180, 220, scene((190, 225, 250), (70, 140, 220), (50, 60)))
save("content/ui_icon/opt_city.png", 180, 220, scene((60, 50, 110), (90, 80, 130), (140, 40)))
def question(x, y):
    px, py = x + 0.5, y + 0.5
    ring = abs(math.hypot(px - 300, py - 170) - 80) - 16
    dot = math.hypot(px - 300, py - 320) - 20
    a = cover(min(ring if py < 200 or px > 300 else 99, dot, max(abs(px - 300) - 16, abs(py - 235) - 30)))
    c = (250, 228, 238)
    return tuple(int(c[i] * (1 - a) + (235, 120, 160)[i] * a) for i in range(3)) + (255,)
save("content/ui_icon/opt_question.png", 600, 400, question)

# The message games' characters: the first two leads' busts (artkit.people), clear around them.
for n in (1, 2):
    save("content/ui_icon/char_img_%d_0.png" % n, people.bust(n, 360, 450, zoom=0.95, head_y=150))
