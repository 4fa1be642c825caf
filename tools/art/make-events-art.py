#!/usr/bin/env python3
"""Draws the timed-event screens' pictures into content/ui_icon/:
   plot_c1_0, plot_c2_0 (story route backgrounds), plot_c1_2, plot_c2_2 (route cards),
   img_RankStar1 to img_RankStar4 (rank medals) and the lucky bag's icon where missing;
   and into content/ui/ the pictures the event templates hold for their code to copy:
   ev_plate_1..5 (route name plates), ev_route_1..5 (branch pictures: the leads, artkit.people), ev_badge_1..3
   (memory number badges: plain, way A, way B), ev_banner_1..5 (memory banners),
   ev_medal_1..4 (the score board's medals).
Run from the repository root: python3 tools/art/make-events-art.py"""
import math, os
from artkit import people
from artkit.draw import ICON, UI, mixi, save

def scene(top, bottom, accent):
    """A sky over a hill with a lantern moon: the route's backdrop."""
    def f(x, y, w, h):
        c = mixi(top, bottom, y / h)
        hill = h * 0.72 + math.sin(x / w * 6.28) * h * 0.05
        if y > hill:
            c = mixi(accent, (60, 50, 70, 255), (y - hill) / (h - hill) * 0.6)
        dx, dy = x - w * 0.72, y - h * 0.28
        d = math.hypot(dx, dy)
        r = min(w, h) * 0.12
        if d < r:
            c = mixi((255, 250, 220, 255), c, (d / r) ** 4)
        return c
    return f

def lead(n, w, h, shirt=None):
    """Lead n's bust (artkit.people) on a soft backdrop (in the colour `shirt` when given)."""
    bottom = (235, 220, 235) if shirt is None else mixi(shirt[:3], (255, 255, 255), 0.35)
    return people.bust(n, w, h, bg=people.backdrop(w, h, (250, 240, 245), bottom, n, 0), zoom=1.05)

def medal(color):
    def f(x, y, w, h):
        d = math.hypot(x - w / 2 + 0.5, y - h / 2 + 0.5) / (w / 2)
        if d > 1:
            return (0, 0, 0, 0)
        if d > 0.82:
            return mixi(color, (90, 60, 40, 255), 0.35)
        a = math.atan2(y - h / 2, x - w / 2)
        star = 0.45 + 0.2 * math.cos(a * 5)
        return (255, 250, 230, 255) if d < star else color
    return f

def bag(x, y, w, h):
    d = math.hypot((x - w / 2) / (w * 0.38), (y - h * 0.6) / (h * 0.34))
    if d < 1:
        return mixi((230, 90, 110, 255), (180, 50, 80, 255), d)
    if abs(x - w / 2) < w * 0.18 and h * 0.14 < y < h * 0.3:
        return (250, 210, 90, 255)
    return (0, 0, 0, 0)

def draw(name, w, h, f, keep=False):
    path = ICON + name + ".png"
    if keep and os.path.exists(path):
        return
    save(path, w, h, lambda x, y: f(x, y, w, h))

draw("plot_c1_0", 360, 280, scene((250, 190, 200, 255), (255, 236, 214, 255), (150, 190, 130, 255)))
draw("plot_c2_0", 360, 280, scene((150, 170, 230, 255), (225, 215, 250, 255), (120, 150, 190, 255)))
save(ICON + "plot_c1_2.png", lead(1, 135, 165))
save(ICON + "plot_c2_2.png", lead(2, 135, 165))
for i, c in enumerate([(240, 190, 60, 255), (190, 195, 210, 255), (210, 140, 90, 255), (170, 150, 200, 255)]):
    draw("img_RankStar%d" % (i + 1), 48, 48, medal(c))
draw("item_luckybag", 64, 64, bag, keep=True)

ROUTE_COLORS = [(240, 150, 165, 255), (140, 165, 235, 255), (140, 205, 150, 255), (240, 200, 110, 255), (190, 165, 225, 255)]

def plate(color):
    def f(x, y, w, h):
        edge = min(x, w - 1 - x, y, h - 1 - y)
        if edge < 2:
            return mixi(color, (90, 60, 80, 255), 0.4)
        return mixi(color, (255, 255, 255, 255), 0.25 * (1 - y / h))
    return f

def png_ui(name, w, h, f):
    save(UI + name + ".png", w, h, lambda x, y: f(x, y, w, h))

for i, c in enumerate(ROUTE_COLORS):
    png_ui("ev_plate_%d" % (i + 1), 180, 40, plate(c))
    save(UI + "ev_route_%d.png" % (i + 1), lead(i % 4 + 1, 130, 180, c))
    png_ui("ev_banner_%d" % (i + 1), 340, 110, scene(mixi(c, (255, 255, 255, 255), 0.3), (255, 240, 230, 255), mixi(c, (80, 120, 80, 255), 0.5)))
for i, c in enumerate([(245, 180, 195, 255), (245, 205, 110, 255), (150, 185, 240, 255)]):
    png_ui("ev_badge_%d" % (i + 1), 70, 70, medal(c))
for i, c in enumerate([(240, 190, 60, 255), (190, 195, 210, 255), (210, 140, 90, 255), (170, 150, 200, 255)]):
    png_ui("ev_medal_%d" % (i + 1), 48, 48, medal(c))
