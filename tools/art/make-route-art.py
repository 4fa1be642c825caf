#!/usr/bin/env python3
"""Draws the route windows' and the personality quiz's pictures:
   content/ui_icon/img_HE_CG_0{1..4}.png, img_NE_CG_0{1..4}.png      the two endings' art per lead (the lead
      with the heroine at sunset, the lead alone under the stars)
   content/ui_icon/img_HE_Text_0{1..4}.png, img_NE_Text_0{1..4}.png  the endings' title ribbons
   content/ui/resources/Dynamic/frame_glow.png (and .sheet.json)      a glowing frame, clear inside: the
                                                                    chosen card's highlight
   content/ui_icon/psy_result_{1..4}_1.png                          the quiz results' emblems
   content/ui/resources/Dynamic/road_band.png (and .sheet.json),    the story road: its band (tinted by
      road_fork.png, road_node.png, road_node_off.png, end_locked.png  the template), the fork into route A,
                                                                    the chapters' medallions lit and grey,
                                                                    an ending not reached yet
Run from the repository root: python3 tools/art/make-route-art.py"""
import math
from artkit import people, scenery
from artkit.draw import DYN as DYN_ROAD, ICON, gradient, mix, mixi, save, sliced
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

# --- the story road ---
from PIL import Image, ImageDraw, ImageFilter
SS = 4
def smooth(w, h, paint):
    """A picture painted at four times its size and brought down, so its curves are smooth."""
    big = Image.new("RGBA", (w * SS, h * SS), (0, 0, 0, 0))
    paint(ImageDraw.Draw(big), big)
    return big.resize((w, h), Image.LANCZOS)

# The road's band, white with a grey kerb, tinted by the template: pink where it is travelled.
def band(d, big):
    s = 24 * SS
    d.ellipse([0, 0, s - 1, s - 1], fill=(150, 146, 156, 255))
    d.ellipse([3 * SS, 3 * SS, s - 1 - 3 * SS, s - 1 - 3 * SS], fill=(255, 255, 255, 255))
save(DYN_ROAD + "road_band.png", smooth(24, 24, band))
sliced(DYN_ROAD + "road_band.sheet.json", "road_band", 24, 24, 11)

# The fork from chapter 9 down to the first chapter of route A (route B runs straight down):
# a Bezier curve in the road's own coordinates, leaving 9 towards the lower left.
FORK = [(220, 62), (150, -10), (-20, 0), (-20, -78)]
FX0, FY1, FW, FH = -32, 74, 264, 164
def fork(d, big):
    pts = []
    for i in range(201):
        t = i / 200
        x = sum(c * p[0] for c, p in zip(((1 - t) ** 3, 3 * (1 - t) ** 2 * t, 3 * (1 - t) * t * t, t ** 3), FORK))
        y = sum(c * p[1] for c, p in zip(((1 - t) ** 3, 3 * (1 - t) ** 2 * t, 3 * (1 - t) * t * t, t ** 3), FORK))
        # it starts at 9's rim: the medallion is drawn before it and keeps its number clear
        if math.hypot(x - FORK[0][0], y - FORK[0][1]) >= 42: pts.append(((x - FX0) * SS, (FY1 - y) * SS))
    for r, col in ((9 * SS, (150, 146, 156, 255)), (6.5 * SS, (255, 255, 255, 255))):
        for x, y in pts: d.ellipse([x - r, y - r, x + r, y + r], fill=col)
save(DYN_ROAD + "road_fork.png", smooth(FW, FH, fork))

# A chapter's medallion: a metal rim, a glossy face, the chapter's number written over it by the template.
def medallion(rim, face, lit):
    def paint(d, big):
        s = 96 * SS
        for i in range(48 * SS, 0, -SS):
            t = 1 - i / (48 * SS)
            d.ellipse([s / 2 - i, s / 2 - i, s / 2 + i, s / 2 + i], fill=(*mixi(rim[0], rim[1], t), 255))
        r = 39 * SS
        for i in range(r, 0, -SS):
            t = i / r
            cy = s / 2 + (1 - t) * 5 * SS
            d.ellipse([s / 2 - i, cy - i, s / 2 + i, cy + i], fill=(*mixi(face[0], face[1], t), 255))
        d.ellipse([s / 2 - r, s / 2 - r, s / 2 + r, s / 2 + r], outline=(*mixi(face[0], (255, 255, 255), 0.6), 255), width=2 * SS)
        # gloss and rivets blended over the face, not cut into it
        top = Image.new("RGBA", big.size, (0, 0, 0, 0))
        g = ImageDraw.Draw(top)
        g.ellipse([s / 2 - 24 * SS, 13 * SS, s / 2 + 24 * SS, 34 * SS], fill=(255, 255, 255, 60 if lit else 36))
        for a in range(4):
            ang = math.pi / 4 + a * math.pi / 2
            x, y = s / 2 + math.cos(ang) * 44 * SS, s / 2 + math.sin(ang) * 44 * SS
            g.ellipse([x - 2 * SS, y - 2 * SS, x + 2 * SS, y + 2 * SS], fill=(255, 250, 235, 220))
        big.alpha_composite(top)
    return smooth(96, 96, paint)
save(DYN_ROAD + "road_node.png", medallion(((255, 236, 170), (214, 160, 70)), ((255, 190, 210), (232, 104, 146)), True))
save(DYN_ROAD + "road_node_off.png", medallion(((232, 230, 238), (160, 156, 172)), ((170, 162, 186), (128, 120, 146)), False))

# An ending not reached yet: a night-blue card with stars round a padlock.
def locked_end(w=184, h=120):
    im = gradient(w, h, (88, 72, 128), (196, 122, 160))
    def paint(d, big):
        s = SS
        for k in range(22):
            x = (k * 53 % w) * s; y = (k * 37 % h) * s
            r = (1 + k % 3) * s
            d.ellipse([x - r, y - r, x + r, y + r], fill=(255, 246, 220, 150 + 30 * (k % 3)))
        cx, cy = w / 2 * s, (h / 2 + 6) * s
        d.ellipse([cx - 40 * s, cy - 44 * s, cx + 40 * s, cy + 36 * s], fill=(255, 220, 240, 60))
        d.arc([cx - 16 * s, cy - 38 * s, cx + 16 * s, cy - 6 * s], 180, 360, fill=(255, 246, 250, 255), width=6 * s)
        d.line([cx - 16 * s + 3 * s, cy - 22 * s, cx - 16 * s + 3 * s, cy - 8 * s], fill=(255, 246, 250, 255), width=6 * s)
        d.line([cx + 16 * s - 3 * s, cy - 22 * s, cx + 16 * s - 3 * s, cy - 8 * s], fill=(255, 246, 250, 255), width=6 * s)
        d.rounded_rectangle([cx - 26 * s, cy - 10 * s, cx + 26 * s, cy + 26 * s], 7 * s, fill=(255, 246, 250, 255))
        d.ellipse([cx - 5 * s, cy - 1 * s, cx + 5 * s, cy + 9 * s], fill=(150, 100, 150, 255))
        d.rectangle([cx - 2 * s, cy + 6 * s, cx + 2 * s, cy + 16 * s], fill=(150, 100, 150, 255))
    top = smooth(w, h, paint)
    im.alpha_composite(top)
    mask = Image.new("L", (w * SS, h * SS), 0)
    ImageDraw.Draw(mask).rounded_rectangle([0, 0, w * SS - 1, h * SS - 1], 14 * SS, fill=255)
    im.putalpha(mask.resize((w, h), Image.LANCZOS))
    return im
save(DYN_ROAD + "end_locked.png", locked_end())
