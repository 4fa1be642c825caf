#!/usr/bin/env python3
"""Draws the lessons screen's five figures, content/ui/lesson_fig_{rest,charm,sing,dance,acting}.png:
the player (artkit.people) in a disc of the lesson's colour, with what the lesson is about in a
badge at the lower right (a cup of tea while no lesson runs, else the attribute's own mark as the
cards show it), and the lesson slots' attribute marks content/ui/lesson_{charm,sing,dance,acting}.png.
Run from the repository root: python3 tools/art/make-lesson-art.py"""
from PIL import Image, ImageDraw

from artkit import people
from artkit.draw import save
from artkit.icons import attribute

S = 150        # the picture's side
SS = 4         # drawn this many times larger, then averaged down
WHITE = (255, 255, 255, 255)


def cup(d, c, k):
    d.rounded_rectangle([c - 15 * k, c - 6 * k, c + 11 * k, c + 16 * k], radius=6 * k, fill=WHITE)
    d.ellipse([c + 6 * k, c - 2 * k, c + 20 * k, c + 11 * k], outline=WHITE, width=3 * k)
    for x in (-7, 3):
        d.arc([c + (x - 4) * k, c - 22 * k, c + (x + 4) * k, c - 9 * k], 100, 260, fill=WHITE, width=2 * k)


# name, the disc's colour and the attribute whose mark the badge shows (none: the cup on grey)
FIGURES = [("rest", (222, 214, 232), 0), ("charm", (252, 196, 222), 1), ("sing", (190, 220, 246), 2),
           ("dance", (255, 222, 196), 3), ("acting", (222, 210, 250), 4)]
BADGE = 56     # the attribute badge's side
REST = (160, 148, 178)

for name, back, attr in FIGURES:
    im = Image.new("RGBA", (S, S), (0, 0, 0, 0))
    face = people.avatar(0, 132, bg=back, ring=(255, 255, 255))
    im.alpha_composite(face, (2, 2))
    big = Image.new("RGBA", (S * SS, S * SS), (0, 0, 0, 0))
    d = ImageDraw.Draw(big)
    c, r = 118 * SS, 28 * SS
    d.ellipse([c - r, c - r, c + r, c + r], fill=WHITE)
    if attr:
        big.alpha_composite(attribute(attr, (BADGE - 6) * SS), (c - (BADGE - 6) * SS // 2, c - (BADGE - 6) * SS // 2))
    else:
        d.ellipse([c - r + 3 * SS, c - r + 3 * SS, c + r - 3 * SS, c + r - 3 * SS], fill=REST + (255,))
        cup(d, c, SS)
    im.alpha_composite(big.convert("RGBa").reduce(SS).convert("RGBA"))
    save("content/ui/lesson_fig_%s.png" % name, people.carry(im, face))

# the lesson slots' attribute marks, the same discs as the cards'
for attr, name in enumerate(("charm", "sing", "dance", "acting"), 1):
    save("content/ui/lesson_%s.png" % name, attribute(attr, 48))
