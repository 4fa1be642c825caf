#!/usr/bin/env python3
"""Draws the route windows' and the personality quiz's pictures:
   content/ui_icon/img_HE_CG_0{1..4}.png, img_NE_CG_0{1..4}.png      the two endings' art per lead (the lead
      with the heroine at sunset, the lead alone under the stars)
   content/ui_icon/img_HE_Text_0{1..4}.png, img_NE_Text_0{1..4}.png  the endings' title ribbons
   content/ui/resources/Dynamic/frame_glow.png (and .sheet.json)      a glowing frame, clear inside: the
                                                                    chosen card's highlight
   content/ui_icon/psy_result_{1..4}_1.png                          the quiz results' emblems
Run from the repository root: python3 tools/art/make-route-art.py"""
import math
from artkit import people, scenery
from artkit.draw import ICON, gradient, mix, save, sliced
from artkit.people import carry

LEAD = {1: (255, 150, 180), 2: (150, 190, 255), 3: (255, 200, 120), 4: (190, 150, 255)}

def art(path, k, happy, w=280, h=520):
    """An ending's picture: the lead with the heroine at the beach's sunset (the happy ending), or
    the lead alone on the rooftop under the stars (the sweet one); the lower third a soft band
    for the ending's value."""
    im = (scenery.beach(w, h, k, dusk=True) if happy else scenery.rooftop(w, h, k)).copy()
    if happy:
        her = people.bust(0, 210, 320)
        im.alpha_composite(her, (w - 196, h - 320))
        him = people.bust(k, 230, 350)
        im.alpha_composite(him, (-20, h - 350))
        carry(im, her, him)
    else:
        him = people.bust(k, 270, 400)
        im.alpha_composite(him, ((w - 270) // 2, h - 400))
        carry(im, him)
    band = gradient(w, 170, (255, 246, 248, 0), (255, 246, 248, 225))
    im.alpha_composite(band, (0, h - 170))
    return save(path, im)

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
    art(ICON + "img_HE_CG_0%d.png" % k, k, True)
    art(ICON + "img_NE_CG_0%d.png" % k, k, False)
    ribbon(ICON + "img_HE_Text_0%d.png" % k, (240, 110, 150))
    ribbon(ICON + "img_NE_Text_0%d.png" % k, (110, 140, 230))
for k, col in {1: (250, 170, 190), 2: (255, 190, 110), 3: (240, 120, 120), 4: (140, 160, 230)}.items():
    emblem(ICON + "psy_result_%d_1.png" % k, col)

# A frame that glows outwards from its edge and leaves what it frames untouched.
G, B = 64, 24
def glow_frame(x, y):
    edge = min(x, y, G - 1 - x, G - 1 - y)
    if edge >= B: return (0, 0, 0, 0)
    t = abs(edge - 14) / 14
    return (255, 214, 110, int(max(0.0, 1 - t) ** 1.5 * 255))
save("content/ui/resources/Dynamic/frame_glow.png", G, G, glow_frame)
sliced("content/ui/resources/Dynamic/frame_glow.sheet.json", "frame_glow", G, G, B)
