#!/usr/bin/env python3
"""Draws the notebook's pictures:
   content/ui_icon/{mail_system,mail_show}.png  the two mail icons (envelopes)
   content/ui/resources/Dynamic/notebook_bg.png the notebook page (ruled paper)
   content/ui/resources/Dynamic/badge_{n,nh,r,sr,ssr}.png the five rarity badges
   content/ui/resources/Dynamic/actor_head_{1,2,3,4}.png the four main actors' heads (artkit.people)
Run from the repository root: python3 tools/art/make-notebook-art.py"""
import math
from artkit import people
from artkit.draw import save

def envelope(body, flap, seal):
    def f(x, y):
        if not (6 <= x < 90 and 18 <= y < 78): return (0, 0, 0, 0)
        # the flap: a triangle from the top corners to the middle
        if y - 18 < 34 - abs(x - 48) * 0.8: c = flap
        else: c = body
        if abs(y - 18 - (34 - abs(x - 48) * 0.8)) < 1.5: c = (150, 110, 130)
        if math.hypot(x - 48, y - 50) < 9: c = seal
        if x in (6, 89) or y in (18, 77): c = (150, 110, 130)
        return c + (255,)
    return f

save("content/ui_icon/mail_system.png", 96, 96, envelope((250, 246, 236), (235, 225, 205), (120, 150, 220)))
save("content/ui_icon/mail_show.png", 96, 96, envelope((255, 240, 245), (245, 210, 225), (230, 90, 120)))

# At half the screen's pixels: its rules keep one line of the screen's two.
def paper(x, y):
    base = (252, 248, 238)
    if x % 4 < 2 and 0 < x < 28: base = (244, 226, 232)
    if y % 80 == 79: base = (214, 226, 242)
    if x == 104: base = (240, 170, 180)
    return base + (255,)
save("content/ui/resources/Dynamic/notebook_bg.png", 360, 640, paper)

def badge(col):
    def f(x, y):
        d = math.hypot(x - 15.5, y - 15.5)
        if d > 15: return (0, 0, 0, 0)
        k = 1.0 - 0.35 * (y / 31)
        hi = max(0.0, 1 - math.hypot(x - 11, y - 10) / 7)
        c = tuple(min(255, int(v * k + 120 * hi)) for v in col)
        if d > 13: c = (255, 255, 255)
        return c + (255,)
    return f
for name, col in [("n", (170, 170, 170)), ("nh", (110, 200, 140)), ("r", (90, 140, 235)),
                  ("sr", (190, 110, 235)), ("ssr", (250, 190, 40))]:
    save("content/ui/resources/Dynamic/badge_%s.png" % name, 32, 32, badge(col))

# The leads' heads the story, date, gift and favour screens show (artkit.people), round.
for n in range(1, 5):
    save("content/ui/resources/Dynamic/actor_head_%d.png" % n, people.avatar(n, 240))
