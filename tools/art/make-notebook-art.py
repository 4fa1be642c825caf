#!/usr/bin/env python3
"""Draws the notebook's pictures:
   content/ui_icon/{mail_system,mail_show}.png  the two mail icons (envelopes)
   content/ui/resources/Dynamic/notebook_bg.png the notebook page (ruled paper)
   content/ui/resources/Dynamic/badge_{n,nh,r,sr,ssr}.png the five rarity tags
   content/ui/resources/Dynamic/actor_head_{1,2,3,4}.png the four main actors' heads (artkit.people)
Run from the repository root: python3 tools/art/make-notebook-art.py"""
import math
from artkit import people
from PIL import Image
from artkit.draw import save, picture, gradient, shapes, layer, caption
from artkit.icons import RARITY_TAGS, rarity_tag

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

def light(c, t): return tuple(int(v + (255 - v) * t) for v in c)
def dark(c, t): return tuple(int(v * (1 - t)) for v in c)

for name in RARITY_TAGS:
    save("content/ui/resources/Dynamic/badge_%s.png" % name, rarity_tag(name))

# The leads' heads the story, date, gift and favour screens show (artkit.people), round, edged in a
# deeper shade of their colour so the disc keeps its round edge where the light shirt meets a light panel.
for n in range(1, 5):
    edge = dark(people.LOOKS[n].theme[:3], 0.25)
    save("content/ui/resources/Dynamic/actor_head_%d.png" % n, people.avatar(n, 240, ring=edge))
