#!/usr/bin/env python3
"""Draws the lessons screen's five figures, content/ui/lesson_fig_{rest,charm,sing,dance,acting}.png:
the player (artkit.people) in a disc of the lesson's colour, with what the lesson is about in a
badge at the lower right (a cup of tea while no lesson runs, a clipboard for decision, a light
bulb for creativity, a heart for affinity, a lightning bolt for action).
Run from the repository root: python3 tools/art/make-lesson-art.py"""
from PIL import Image, ImageDraw

from artkit import people
from artkit.draw import save

S = 150        # the picture's side
SS = 4         # drawn this many times larger, then averaged down
WHITE = (255, 255, 255, 255)


def cup(d, c, k):
    d.rounded_rectangle([c - 15 * k, c - 6 * k, c + 11 * k, c + 16 * k], radius=6 * k, fill=WHITE)
    d.ellipse([c + 6 * k, c - 2 * k, c + 20 * k, c + 11 * k], outline=WHITE, width=3 * k)
    for x in (-7, 3):
        d.arc([c + (x - 4) * k, c - 22 * k, c + (x + 4) * k, c - 9 * k], 100, 260, fill=WHITE, width=2 * k)


def clipboard(d, c, k):
    d.rounded_rectangle([c - 13 * k, c - 16 * k, c + 13 * k, c + 18 * k], radius=3 * k, fill=WHITE)
    d.rounded_rectangle([c - 6 * k, c - 20 * k, c + 6 * k, c - 12 * k], radius=2 * k, fill=(200, 200, 215, 255))
    d.line([(c - 7 * k, c + 2 * k), (c - 2 * k, c + 8 * k), (c + 8 * k, c - 5 * k)], fill=(235, 90, 150, 255), width=3 * k)


def bulb(d, c, k):
    d.ellipse([c - 13 * k, c - 20 * k, c + 13 * k, c + 6 * k], fill=WHITE)
    d.polygon([(c - 8 * k, c + 2 * k), (c + 8 * k, c + 2 * k), (c + 6 * k, c + 10 * k), (c - 6 * k, c + 10 * k)], fill=WHITE)
    d.rounded_rectangle([c - 6 * k, c + 11 * k, c + 6 * k, c + 18 * k], radius=2 * k, fill=(200, 205, 220, 255))
    d.line([(c - 4 * k, c - 2 * k), (c, c - 8 * k), (c + 4 * k, c - 2 * k)], fill=(250, 200, 70, 255), width=2 * k)


def heart(d, c, k):
    r = 9 * k
    d.ellipse([c - 2 * r + 1 * k, c - 14 * k, c + 1 * k, c - 14 * k + 2 * r - 2 * k], fill=WHITE)
    d.ellipse([c - 1 * k, c - 14 * k, c + 2 * r - 1 * k, c - 14 * k + 2 * r - 2 * k], fill=WHITE)
    d.polygon([(c - 17 * k, c - 3 * k), (c + 17 * k, c - 3 * k), (c, c + 17 * k)], fill=WHITE)


def bolt(d, c, k):
    d.polygon([(c + 4 * k, c - 20 * k), (c - 12 * k, c + 3 * k), (c - 1 * k, c + 3 * k), (c - 5 * k, c + 20 * k),
               (c + 12 * k, c - 4 * k), (c + 1 * k, c - 4 * k)], fill=WHITE)


# name, the disc's colour, the badge's colour, what the badge shows (the lessons' colours as the screen's)
FIGURES = [("rest", (222, 214, 232), (160, 148, 178), cup), ("charm", (252, 196, 222), (247, 113, 181), clipboard),
           ("sing", (190, 220, 246), (74, 158, 222), bulb), ("dance", (255, 222, 196), (245, 160, 95), heart),
           ("acting", (200, 240, 232), (70, 190, 172), bolt)]

for name, back, tint, mark in FIGURES:
    im = Image.new("RGBA", (S, S), (0, 0, 0, 0))
    face = people.avatar(0, 132, bg=back, ring=(255, 255, 255))
    im.alpha_composite(face, (2, 2))
    big = Image.new("RGBA", (S * SS, S * SS), (0, 0, 0, 0))
    d = ImageDraw.Draw(big)
    c, r = 118 * SS, 28 * SS
    d.ellipse([c - r, c - r, c + r, c + r], fill=WHITE)
    d.ellipse([c - r + 3 * SS, c - r + 3 * SS, c + r - 3 * SS, c + r - 3 * SS], fill=tint + (255,))
    mark(d, c, SS)
    im.alpha_composite(big.convert("RGBa").reduce(SS).convert("RGBA"))
    save("content/ui/lesson_fig_%s.png" % name, people.carry(im, face))
