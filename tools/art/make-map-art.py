#!/usr/bin/env python3
"""Draws the story map's pictures:
   content/ui/resources/Dynamic/{tab_on,tab_off,cell_stage,cell_story,cell_glow,cell_mask,cell_next,cell_reset,
       panel_char,panel_window,ribbon,bar_track,bar_fill}.png with their 9-slice borders, bubble_tail.png,
       {type_normal,type_music,type_message,type_gold,type_exp,type_material,type_story,star_on,star_off,claimed}.png
   content/ui_icon/map_*.png: the chapter maps (a winding road over hills, a city or a night sky), 360 x 640.
Run from the repository root: python3 tools/art/make-map-art.py"""
import math
from PIL import Image
from artkit.draw import DYN, ICON, gradient, mixi, picture, rounded, save, shapes, sliced

def panel(name, w, h, r, top, bottom, edge, ew=2.5, alpha=255):
    save(DYN + name + ".png", w, h, rounded(w, h, r, lambda y: mixi(top, bottom, y / h), edge, 0, ew, alpha))
    sliced(DYN + name + ".sheet.json", name, w, h, r + 2)

panel("tab_off", 48, 48, 16, (214, 190, 210), (190, 160, 188), (255, 255, 255))
panel("tab_on", 48, 48, 16, (246, 140, 176), (222, 96, 140), (255, 236, 244))
panel("cell_stage", 64, 64, 22, (255, 252, 250), (250, 232, 240), (236, 150, 182), 3.5)
panel("cell_story", 64, 64, 22, (248, 244, 255), (232, 222, 250), (170, 150, 220), 3.5)
def glow_frame(name, w, h, r, edge, glow, ew=4.0, spread=14.0):
    """A selection's glow: a bright rounded edge ew wide fading inwards over `spread` pixels, clear
    in the middle, so what it marks keeps its own colours."""
    def f(x, y):
        cx = min(max(x + 0.5, r), w - r); cy = min(max(y + 0.5, r), h - r)
        d = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
        inside = r - d  # how far in from the edge
        a = max(0.0, min(1.0, inside + 0.5))
        if inside < ew:
            return edge + (int(255 * a),)
        t = max(0.0, 1.0 - (inside - ew) / spread)
        return glow + (int(210 * t * t),)
    save(DYN + name + ".png", w, h, f)
    sliced(DYN + name + ".sheet.json", name, w, h, r + 2)

glow_frame("cell_glow", 64, 64, 24, (255, 250, 220), (255, 214, 120))
panel("cell_mask", 64, 64, 22, (60, 40, 60), (40, 26, 44), (90, 70, 90), 2, 190)
panel("cell_next", 64, 64, 22, (250, 150, 186), (226, 100, 150), (255, 230, 240), 3.5)
panel("cell_reset", 64, 64, 22, (160, 150, 230), (120, 110, 200), (236, 232, 255), 3.5)
panel("panel_char", 64, 64, 22, (255, 250, 252), (248, 228, 238), (230, 170, 200), 3)
# A speech bubble's tail, white as panel_round with its edge, pointing up and left at the
# speaker; its open base hides under the bubble.
def bubble_tail(K=4):
    im = picture(40 * K, 48 * K)
    d = shapes(im)
    tip, left, right = (2 * K, 2 * K), (14 * K, 48 * K), (38 * K, 48 * K)
    d.polygon([tip, left, right], fill=(215, 200, 220, 255))
    d.polygon([(5 * K, 7 * K), (16.5 * K, 48 * K), (35 * K, 48 * K)], fill=(255, 255, 255, 255))
    return im.convert("RGBa").reduce(K).convert("RGBA")
save(DYN + "bubble_tail.png", bubble_tail())
panel("panel_window", 64, 64, 24, (255, 252, 253), (250, 238, 244), (232, 176, 204), 4)
panel("ribbon", 48, 48, 18, (244, 128, 168), (214, 88, 134), (255, 226, 238))
panel("bar_track", 24, 24, 10, (236, 222, 232), (224, 206, 220), (200, 180, 196), 1.5)
panel("bar_fill", 24, 24, 10, (255, 255, 255), (236, 236, 236), (255, 255, 255), 0.5)

def star_shape(cx, cy, r, x, y):
    a = math.atan2(y + 0.5 - cy, x + 0.5 - cx) + math.pi / 2; d = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
    k = (a % (2 * math.pi / 5)) / (2 * math.pi / 5)
    edge = r * (0.45 + 0.55 * abs(1 - 2 * k) ** 1.6)
    return max(0.0, min(1.0, edge - d + 0.5))

def star(name, fill, edge):
    def f(x, y):
        a = star_shape(24, 25, 23, x, y); inner = star_shape(24, 25, 19, x, y)
        c = mixi(edge, mixi(fill, (255, 255, 255), max(0, (14 - y) / 30)), inner)
        return (c[0], c[1], c[2], int(255 * a))
    save(DYN + name + ".png", 48, 48, f)
star("star_on", (255, 206, 70), (222, 140, 40))
star("star_off", (214, 206, 214), (170, 160, 172))

# The type icons: a coloured disc in a white ring with its sign in white, drawn four times over
# and averaged down: a microphone, two beamed notes, a speech bubble with three dots, a coin with
# a star, an open book, a cut gem; and the story rows' clapperboard.
def icon(name, color, sign):
    K, S = 4, 72
    im = picture(S * K, S * K)
    d = shapes(im)
    d.ellipse([2 * K, 2 * K, 70 * K, 70 * K], fill=(255, 255, 255, 255))
    top, bottom = mixi(color, (255, 255, 255), 0.3), color
    for r in range(31 * K, 0, -K):  # the disc, lighter at its top
        t = 1 - r / (31 * K)
        c = mixi(bottom, top, t * 0.6)
        d.ellipse([36 * K - r, 36 * K - r - t * 3 * K, 36 * K + r, 36 * K + r - t * 3 * K], fill=tuple(c[:3]) + (255,))
    W = (255, 255, 255, 255)
    p = lambda *v: [c * K for c in v]
    sign(d, p, W, tuple(mixi(color, (0, 0, 0), 0.25)[:3]) + (255,))
    save(DYN + name + ".png", im.convert("RGBa").reduce(K).convert("RGBA"))
def mic(d, p, W, ink):
    d.rounded_rectangle(p(28, 14, 44, 40), radius=8 * 4, fill=W)
    for y in (22, 28, 34):
        d.line(p(30, y, 42, y), fill=ink, width=2 * 4)
    d.arc(p(22, 24, 50, 48), 0, 180, fill=W, width=3 * 4)
    d.rectangle(p(34.5, 47, 37.5, 55), fill=W)
    d.rounded_rectangle(p(27, 54, 45, 58), radius=2 * 4, fill=W)
def note(d, p, W, ink):
    d.polygon(p(29, 20, 51, 15, 51, 21, 29, 26), fill=W)
    d.rectangle(p(29, 20, 32, 48), fill=W)
    d.rectangle(p(48, 15, 51, 43), fill=W)
    d.ellipse(p(20, 43, 32, 53), fill=W)
    d.ellipse(p(39, 38, 51, 48), fill=W)
def bubble(d, p, W, ink):
    d.rounded_rectangle(p(16, 18, 56, 46), radius=12 * 4, fill=W)
    d.polygon(p(24, 42, 34, 44, 21, 55), fill=W)
    for x in (26, 36, 46):
        d.ellipse(p(x - 3.5, 28.5, x + 3.5, 35.5), fill=ink)
def coin(d, p, W, ink):
    d.ellipse(p(18, 18, 54, 54), fill=W)
    d.ellipse(p(22, 22, 50, 50), fill=(250, 206, 90, 255))
    pts = []
    for k in range(10):
        a = math.pi / 2 + k * math.pi / 5
        r = 10 if k % 2 == 0 else 4.2
        pts += [36 + r * math.cos(a), 36 - r * math.sin(a) + 0.5]
    d.polygon(p(*pts), fill=W)
def book(d, p, W, ink):
    d.polygon(p(14, 22, 35, 26, 35, 52, 14, 48), fill=W)
    d.polygon(p(58, 22, 37, 26, 37, 52, 58, 48), fill=W)
    for y in (31, 37, 43):
        d.line(p(18, y - 1, 31, y + 1.5), fill=ink, width=int(1.5 * 4))
        d.line(p(41, y + 1.5, 54, y - 1), fill=ink, width=int(1.5 * 4))
def gem(d, p, W, ink):
    d.polygon(p(24, 22, 48, 22, 56, 32, 36, 54, 16, 32), fill=W)
    d.line(p(16, 32, 56, 32), fill=ink, width=2 * 4)
    d.line(p(28, 32, 36, 54, 44, 32), fill=ink, width=2 * 4)
    d.line(p(24, 22, 28, 32, 36, 22, 44, 32, 48, 22), fill=ink, width=2 * 4)
def clapper(d, p, W, ink):
    d.rectangle(p(17, 30, 55, 54), fill=W)
    d.polygon(p(16, 20, 52, 13, 54, 21, 18, 28), fill=W)
    for x in (24, 34, 44):
        d.polygon(p(x, 18.5, x + 5, 17.5, x + 2, 25, x - 3, 26), fill=ink)
    d.line(p(22, 40, 50, 40), fill=ink, width=2 * 4)
    d.line(p(22, 47, 40, 47), fill=ink, width=2 * 4)
icon("type_story", (160, 130, 220), clapper)
icon("type_normal", (236, 120, 160), mic)
icon("type_music", (120, 150, 236), note)
icon("type_message", (90, 186, 160), bubble)
icon("type_gold", (240, 170, 50), coin)
icon("type_exp", (120, 170, 236), book)
icon("type_material", (180, 120, 226), gem)

# The "got" stamp: a red double ring around a tick, tilted as a hand would press it, drawn four
# times over and averaged down.
K = 4
stamp = picture(96 * K, 96 * K)
d = shapes(stamp)
red = (226, 72, 104, 235)
d.ellipse([4 * K, 4 * K, 92 * K, 92 * K], fill=(255, 255, 255, 120), outline=red, width=6 * K)
d.ellipse([13 * K, 13 * K, 83 * K, 83 * K], outline=red, width=2 * K)
d.line([(28 * K, 50 * K), (42 * K, 64 * K), (68 * K, 32 * K)], fill=red, width=9 * K, joint="curve")
for x, y in ((28, 50), (68, 32)):
    d.ellipse([(x - 4.5) * K, (y - 4.5) * K, (x + 4.5) * K, (y + 4.5) * K], fill=red)
stamp = stamp.rotate(-14, resample=Image.BICUBIC)
save(DYN + "claimed.png", stamp.convert("RGBa").reduce(K).convert("RGBA"))

# The chapter maps: scenes the screen stretches over its height, drawn in the 180 x 320 map's own
# units at four times that size and averaged down to twice it (the screen shows them about so).
def road_x(y, seed):
    return 90 + 45 * math.sin(y / 38.0 + seed) + 15 * math.sin(y / 13.0 + seed * 2)
def scene(name, sky_top, sky_bottom, hill, hill2, seed, night=False, city=False):
    W, H, S = 180, 320, 4  # S output pixels' samples per map unit
    im = gradient(W * S, H * S, sky_top + (255,), mixi(sky_top, sky_bottom, H / 140) + (255,))
    sky = gradient(W * S, 140 * S, sky_top + (255,), sky_bottom + (255,))
    im.paste(sky, (0, 0))
    d = shapes(im)
    P = lambda x, y: (x * S, y * S)
    if night:
        for x in range(W):
            for y in range(140):
                if (x * 7 + y * 13 + int(seed * 31)) % 97 == 0:
                    d.ellipse([x * S, y * S, x * S + S * 1.2, y * S + S * 1.2], fill=(255, 250, 220, 255))
    if city:
        for b in range(W // 14 + 1):
            top = 150 - (40 + ((b * 37 + int(seed * 11)) % 60))
            d.rectangle([*P(b * 14, top), *P(b * 14 + 14, 150)], fill=mixi((110, 100, 150), (80, 70, 120), 0.4) + (255,))
            for wy in range(int(top) + 2, 146, 10):
                for wx in (4, 9):
                    d.rectangle([*P(b * 14 + wx, wy), *P(b * 14 + wx + 2, wy + 4)],
                                fill=(255, 230, 150, 255) if night else (220, 230, 250, 255))
    far = [P(x, 120 + 14 * math.sin(x / 23.0 + seed)) for x in range(0, W + 1, 2)]
    d.polygon(far + [P(W, H), P(0, H)], fill=hill2 + (255,))
    near = [P(x, 150 + 10 * math.sin(x / 17.0 + seed * 3)) for x in range(0, W + 1, 2)]
    ground = gradient(W * S, H * S, hill + (255,), mixi(hill, (60, 90, 60), 0.25) + (255,))
    mask = picture(W * S, H * S)
    shapes(mask).polygon(near + [P(W, H), P(0, H)], fill=(255, 255, 255, 255))
    im.paste(ground, (0, 0), mask)
    d = shapes(im)
    left, right = [], []
    for y in range(140, H + 1, 2):
        h2 = 150 + 10 * math.sin(road_x(y, seed) / 17.0 + seed * 3)
        if y < h2: continue
        rx, w = road_x(y, seed), 6 + (y - h2) / 18
        left.append(P(rx - w - 1.5, y)); right.append(P(rx + w + 1.5, y))
    if left:
        d.polygon(left + right[::-1], fill=(200, 170, 140, 255))
        inner = [(x + 1.5 * S, y) for x, y in left] + [(x - 1.5 * S, y) for x, y in right[::-1]]
        d.polygon(inner, fill=(246, 230, 200, 255))
    for k in range(5):
        ty = 180 + k * 28; tx = (k * 53 + int(seed * 29)) % 170 + 5
        if abs(tx - road_x(ty, seed)) > 18:
            d.ellipse([*P(tx - 7, ty - 5.4), *P(tx + 7, ty + 5.4)], fill=(76, 136, 82, 255))
            d.ellipse([*P(tx - 5, ty - 5), *P(tx + 4, ty + 1)], fill=(100, 162, 100, 255))
    save(ICON + name + ".png", im.convert("RGBa").reduce(2).convert("RGBA"))

day = ((170, 210, 250), (250, 226, 236), (140, 200, 130), (170, 214, 160))
dusk = ((250, 160, 170), (255, 214, 180), (150, 180, 120), (196, 190, 150))
night = ((40, 40, 90), (120, 90, 150), (70, 110, 90), (90, 110, 120))
scene("map_ch0", *day, 0.3)
scene("map_1_0", *day, 0.3)
scene("map_ch1", *dusk, 1.7, city=True)
scene("map_1_1", *dusk, 1.7, city=True)
scene("map_1_10", *night, 2.9, night=True, city=True)
scene("map_1_11", *night, 3.4, night=True)
scene("map_1_12", *dusk, 4.1)
scene("map_hard1", (120, 90, 140), (230, 150, 160), (120, 140, 110), (160, 150, 130), 5.2, city=True)
scene("map_2_1", *night, 5.9, night=True, city=True)
scene("map_daily", (255, 220, 150), (255, 240, 220), (170, 210, 120), (200, 226, 160), 6.5)
