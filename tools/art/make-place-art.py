#!/usr/bin/env python3
"""Draws the pictures of the places one goes out to (artkit.scenery), one each:
   content/ui/resources/Dynamic/place_{1..8}.png   the outing map's eight places: the four leads'
                                                   homes, the café, the recording studio, the night
                                                   market and the beach
Run from the repository root: python3 tools/art/make-place-art.py"""
from PIL import Image, ImageDraw
from artkit import scenery
from artkit.draw import save

DYN = "content/ui/resources/Dynamic/"
W, H = 156, 84


def rounded(im, r=12, k=4):
    """`im` with its corners rounded (a smooth edge)."""
    w, h = im.size
    mask = Image.new("L", (w * k, h * k), 0)
    ImageDraw.Draw(mask).rounded_rectangle([0, 0, w * k - 1, h * k - 1], radius=r * k, fill=255)
    out = im.copy()
    out.putalpha(mask.reduce(k))
    return out


# Each lead's home in his own colours: walls, roof.
HOMES = [((252, 236, 240), (214, 96, 130)), ((230, 236, 250), (80, 100, 160)),
         ((250, 244, 226), (110, 170, 220)), ((244, 230, 210), (150, 96, 60))]
places = [scenery.home(W, H, wall, roof, seed=k, dusk=k == 3) for k, (wall, roof) in enumerate(HOMES)]
places += [scenery.cafe(W, H, 5), scenery.studio(W, H, 6), scenery.market(W, H, 7), scenery.beach(W, H, 8)]
for k, im in enumerate(places, 1):
    save(DYN + "place_%d.png" % k, rounded(im))
