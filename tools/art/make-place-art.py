#!/usr/bin/env python3
"""Draws the pictures of the places one goes out to (artkit.scenery), one each:
   content/ui/resources/Dynamic/place_{1..8}.png   the outing map's eight places: the four leads'
                                                   homes, the café, the recording studio, the night
                                                   market and the beach
   content/ui/resources/Dynamic/outdoor_map.png    the town they lie in: lawns, a river with its
                                                   bridge, trees and the two crossing streets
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


# Each lead's home of its own kind in his own colours: walls, roof.
HOMES = [((252, 236, 240), (214, 96, 130)), ((230, 236, 250), (80, 100, 160)),
         ((250, 244, 226), (110, 170, 220)), ((244, 230, 210), (150, 96, 60))]
places = [scenery.home(W, H, wall, roof, seed=k, dusk=k == 3, kind=k) for k, (wall, roof) in enumerate(HOMES)]
places += [scenery.cafe(W, H, 5), scenery.studio(W, H, 6), scenery.market(W, H, 7), scenery.beach(W, H, 8)]
for k, im in enumerate(places, 1):
    save(DYN + "place_%d.png" % k, rounded(im))


# The town under the places, 700 x 880 as the map shows it; the streets cross where the template's
# roads ran (across at 60 above the middle, down at 20 left of it); the trees stand clear of the
# places' cards.
MW, MH, K = 700, 880, 2
town = Image.new("RGBA", (MW * K, MH * K), (196, 226, 190, 255))
d = ImageDraw.Draw(town)
P = lambda *v: [c * K for c in v]
for x, y, r, c in ((120, 120, 150, (206, 234, 198)), (560, 260, 170, (188, 220, 186)), (180, 680, 160, (204, 232, 196)),
                   (600, 770, 140, (190, 222, 184))):  # soft lawns
    d.ellipse(P(x - r, y - r * 0.7, x + r, y + r * 0.7), fill=c + (255,))
river = [(MW + 20, 510), (560, 540), (450, 510), (330, 560), (200, 600), (60, 580), (-20, 620)]
d.line([tuple(P(*q)) for q in river], fill=(150, 200, 236, 255), width=46 * K, joint="curve")
d.line([tuple(P(*q)) for q in river], fill=(170, 216, 244, 255), width=30 * K, joint="curve")
road = (246, 238, 222, 255)
edge = (226, 214, 196, 255)
cy, cx = MH / 2 - 60, MW / 2 - 20
d.rectangle(P(0, cy - 16, MW, cy + 16), fill=edge)
d.rectangle(P(0, cy - 12, MW, cy + 12), fill=road)
d.rectangle(P(cx - 16, 60, cx + 16, MH - 60), fill=edge)
d.rectangle(P(cx - 12, 60, cx + 12, MH - 60), fill=road)
for x in range(20, MW, 40):
    d.rectangle(P(x, cy - 1.5, x + 18, cy + 1.5), fill=(255, 255, 255, 255))
d.rectangle(P(cx - 26, 528, cx + 26, 570), fill=(210, 180, 150, 255))  # the bridge
d.rectangle(P(cx - 26, 528, cx - 20, 570), fill=(170, 130, 100, 255))
d.rectangle(P(cx + 20, 528, cx + 26, 570), fill=(170, 130, 100, 255))
for x, y in ((30, 40), (340, 60), (670, 40), (40, 300), (160, 300), (680, 200), (680, 460), (420, 640), (660, 600), (60, 840), (340, 840)):
    d.ellipse(P(x - 16, y - 8, x + 16, y + 12), fill=(120, 176, 120, 255))
    d.ellipse(P(x - 13, y - 24, x + 13, y + 2), fill=(140, 196, 136, 255))
map_pic = town.resize((MW, MH), Image.LANCZOS)
save(DYN + "outdoor_map.png", rounded(map_pic, 18))
