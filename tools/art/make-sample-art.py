#!/usr/bin/env python3
"""Draws the sample world's simple pictures:
   content/ui/resources/Dynamic/{btn_round,panel_round,panel_dark,login_bg,loading_char,novice_ring,novice_spot}.png (the guide:
   the manager; the tutorial's ring and its spotlight)
and the 9-slice borders of the two rounded ones in their .sheet.json.
Run from the repository root: python3 tools/art/make-sample-art.py"""
import math
from artkit import people
from artkit.draw import DYN, rounded, save, sliced

save(DYN + "btn_round.png", 48, 48, rounded(48, 48, 14, (255, 255, 255), (170, 120, 150), 0.18))
sliced(DYN + "btn_round.sheet.json", "btn_round", 48, 48, 16)
save(DYN + "panel_round.png", 48, 48, rounded(48, 48, 16, (255, 255, 255), (215, 200, 220), 0.06))
sliced(DYN + "panel_round.sheet.json", "panel_round", 48, 48, 18)
# its dark twin, for bubbles that carry white text
save(DYN + "panel_dark.png", 48, 48, rounded(48, 48, 16, (62, 48, 72), (120, 96, 132), 0.06))
sliced(DYN + "panel_dark.sheet.json", "panel_dark", 48, 48, 18)

# The login background: a pink-to-lavender sky with a few soft stars, at half the screen's pixels
# (a smooth sky shows nothing of being drawn twice as large).
stars = [(15, 20, 3), (70, 35, 2), (40, 60, 2.5), (80, 90, 1.5), (12, 110, 2), (55, 130, 3)]
K = 4  # pixels of the picture to one of the first 90x160 sketch
def sky(x, y, H=160):
    x, y = (x + 0.5) / K - 0.5, (y + 0.5) / K - 0.5
    t = max(0.0, y / (H - 1))
    base = (int(250 - 40 * t), int(205 - 10 * t), int(225 + 20 * t))
    glow = sum(max(0.0, 1 - math.hypot(x - sx, y - sy) / (r * 2.2)) for sx, sy, r in stars)
    return tuple(min(255, int(v + 120 * glow)) for v in base) + (255,)
save(DYN + "login_bg.png", 90 * K, 160 * K, sky)

# The guide of the loading window and the hints: the manager standing (artkit.people).
save(DYN + "loading_char.png", people.figure(5, 200, 360))

# The tutorial's mark around what it points at: a bright ring with a soft pink glow either side,
# open in the middle so the marked button and its name show through.
def ring(x, y, C=75, R=69):
    d = math.hypot(x + 0.5 - C, y + 0.5 - C)
    core = max(0.0, 1 - abs(d - R) / 3)
    glow = max(0.0, 1 - abs(d - R) / 7) ** 2
    a = min(1.0, core + 0.75 * glow)
    if a <= 0: return (0, 0, 0, 0)
    t = min(1.0, core * 1.4)
    return (255, int(120 + 135 * t), int(170 + 85 * t), int(255 * a))
save(DYN + "novice_ring.png", 150, 150, ring)

# The same ring as a spotlight's edge: the tutorial's dimming outside it, clear inside, so the
# marked button shows undimmed; the spotlight's four dark bands carry the dimming on to the screen's edges.
# A little wider than the ring, so the button's name stays inside it whole.
def spot(x, y, C=80, R=75):
    d = math.hypot(x + 0.5 - C, y + 0.5 - C)
    r, g, b, a = ring(x, y, C, R)
    dim = 0.6 * min(1.0, max(0.0, d - R + 1))
    ra = a / 255
    out = ra + dim * (1 - ra)
    if out <= 0: return (0, 0, 0, 0)
    return (int(r * ra / out), int(g * ra / out), int(b * ra / out), int(255 * out))
save(DYN + "novice_spot.png", 160, 160, spot)

# The login screen's key art: the four leads standing together, the two in front a little larger,
# their legs fading into the sky above the server bar; and the title over them.
from PIL import Image
from artkit.draw import caption, picture

KW, KH = 700, 620
art = picture(KW, KH)
for n, x, h, top in ((2, 50, 560, 20), (4, 450, 560, 20), (1, 175, 610, 10), (3, 325, 610, 10)):
    fig = people.figure(n, 200, h)
    art.alpha_composite(fig, (x, top))
fade = Image.new("L", (1, KH))
fade.putdata([255 if y < KH * 0.72 else int(255 * max(0.0, (KH - y) / (KH * 0.28))) for y in range(KH)])
fade = fade.resize((KW, KH))
from PIL import ImageChops
art.putalpha(ImageChops.multiply(art.getchannel("A"), fade))
save(DYN + "login_keyart.png", people.shows(art, 1, 2, 3, 4))

logo = picture(420, 170)
caption(logo, (210, 78), "星光製作人", 70, (255, 255, 255, 255), True, outline=(214, 92, 146, 255), width=5)
caption(logo, (210, 142), "— 與他們一起站上舞台 —", 24, (150, 70, 120, 255), True, outline=(255, 255, 255, 255), width=2)
for cx, cy, r in ((28, 36, 9), (392, 30, 7), (404, 104, 5)):
    caption(logo, (cx, cy), "★", r * 3, (255, 220, 110, 255), True, outline=(230, 150, 60, 255), width=1)
save(DYN + "login_logo.png", logo)
