#!/usr/bin/env python3
"""Draws the sample home screen's pictures:
   content/ui/resources/Dynamic/{home_bg,circle,dot_red,icon_energy,bar_top}.png
   content/ui_icon/{menu_bookmark,menu_online (a calendar and a clock, as their calendar banners),banner_bookmark,banner_online,dailyactivity,menu_shelf,menu_package,
                    banner_score,banner_plot,menu_score,menu_plot,
                    frame_default,btn_bonus01,cardbg_friendr_2}.png
Run from the repository root: python3 tools/art/make-home-art.py"""
import math
from PIL import Image
from artkit import people
from artkit.draw import DYN, ICON, NONE, caption, disc, gradient, mixi, painted, save, shapes

def star(cx, cy, r, x, y):
    a = math.atan2(y - cy, x - cx); d = math.hypot(x - cx, y - cy)
    edge = r * (0.55 + 0.45 * abs(math.cos(2.5 * a)))
    return d < edge

# The room: a warm wall with a window of night sky, a wooden floor and a rug, in the 180 x 320
# room's own units, drawn at eight times that and averaged down to twice it (the screen stretches it).
def home_room():
    S = 8
    im = gradient(180 * S, 320 * S, (255, 236, 228, 255), (245, 214, 222, 255))
    d = shapes(im)
    P = lambda *v: [c * S for c in v]
    # the window sits low on the wall, behind the lead, and leaves the wall over it to the
    # packages and event buttons the screen puts there
    d.rectangle(P(45, 96, 135, 160), fill=(250, 250, 255, 255))
    sky = gradient(80 * S, 54 * S, (70, 80, 160, 255), (170, 120, 190, 255))
    im.paste(sky, (50 * S, 101 * S))
    d = shapes(im)
    d.rectangle(P(87, 101, 93, 155), fill=(250, 250, 255, 255))
    d.rectangle(P(50, 126, 130, 130), fill=(250, 250, 255, 255))
    for sx, sy in ((60, 110), (110, 114), (75, 142), (120, 146)):
        d.ellipse(P(sx - 2, sy - 2, sx + 2, sy + 2), fill=(255, 250, 210, 255))
    d.rectangle(P(0, 210, 180, 220), fill=(200, 160, 150, 255))
    floor = gradient(180 * S, 100 * S, (190, 140, 110, 255), (150, 100, 80, 255))
    im.paste(floor, (0, 220 * S))
    d = shapes(im)
    for row in range(9):  # the boards' joints, staggered
        y = 220 + row * 12
        d.line(P(0, y, 180, y), fill=(160, 110, 86, 255), width=S // 2)
        for x in range((row * 17) % 45, 180, 45):
            d.line(P(x, y, x, y + 12), fill=(130, 86, 66, 255), width=S // 2)
    d.ellipse(P(20, 248, 160, 292), fill=(235, 150, 170, 255), outline=(214, 124, 148, 255), width=S)
    d.ellipse(P(40, 256, 140, 284), outline=(250, 200, 214, 255), width=S)
    return im.convert("RGBa").reduce(4).convert("RGBA")
save(DYN + "home_bg.png", home_room())

# At 2.5 times the first 64 px sketch: discs, rings and masks are drawn up to 250 px wide.
def circle(x, y, S=160):
    u = S / 64
    a = disc(32 * u, 32 * u, 30 * u, x, y)
    k = 1 - 0.15 * y / S
    c = (int(255 * k), int(255 * k), int(255 * k))
    if math.hypot(x + 0.5 - 32 * u, y + 0.5 - 32 * u) > 27.5 * u: c = (255, 255, 255)
    return c + (int(255 * a),)
save(DYN + "circle.png", 160, 160, circle)

# A soft oval glow at the size a track or a floor shows it, so no circle is stretched for it.
def glow_oval(x, y, W=720, H=120):
    dx, dy = (x + 0.5 - W / 2) / (W / 2), (y + 0.5 - H / 2) / (H / 2)
    return (255, 255, 255, int(255 * max(0.0, 1 - dx * dx - dy * dy) ** 1.5))
save(DYN + "glow_oval.png", 720, 120, glow_oval)

save(DYN + "dot_red.png", 24, 24, lambda x, y: (230, 50, 70, int(255 * disc(12, 12, 11, x, y))))

def energy_at(x, y):
    pts = [(22, 2), (6, 26), (17, 26), (11, 46), (30, 18), (19, 18), (26, 2)]
    inside = False; j = len(pts) - 1
    for i in range(len(pts)):
        xi, yi = pts[i]; xj, yj = pts[j]
        if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi: inside = not inside
        j = i
    return inside
def energy(x, y):
    # Twice the 36x48 sketch (the daily energy window shows it at 120x160), four samples a pixel.
    n = sum(energy_at((x + dx) / 2, (y + dy) / 2) for dx in (0.125, 0.375, 0.625, 0.875) for dy in (0.125, 0.375, 0.625, 0.875))
    return (255, 200, 40, 255 * n // 16)
save(DYN + "icon_energy.png", 72, 96, energy)

# Each row one shade: drawn at the home bar's height over two, it is stretched across only.
save(DYN + "bar_top.png", 32, 64, lambda x, y: (255, 255, 255, int(255 * min(1.0, 1.2 - y / 80))))

# Event slot icons: a round badge with a ribbon and a star / a note.
def badge(col, mark):
    def f(x, y):
        a = disc(48, 40, 36, x, y)
        if 70 < y < 94 and abs(x - 48) < 44 - (y - 70) * 0.2 and a == 0:
            return mixi(col, (255, 255, 255), 0.2) + (255,)
        if a == 0: return NONE
        c = mixi(col, (255, 255, 255), 0.5 - 0.5 * y / 96)
        if mark == "star" and star(48, 40, 22, x, y): c = (255, 240, 120)
        if mark == "note" and (math.hypot(x - 41, y - 52) < 8 or (47 < x < 52 and 20 < y < 52) or (47 < x < 63 and 20 < y < 26)):
            c = (255, 255, 255)
        return c + (int(255 * a),)
    return f
# The two welfare slots, 96 x 96, drawn four times larger and brought down smooth, name and all:
# a disc in the event's colour with the picture its calendar banner shows (a clock for the online
# gifts, a calendar page of seven days for the login days), and its name on a ribbon under it, as
# the home screen shows these slots without a caption of their own.
def event_slot(col, paint, text):
    K = 4
    im = Image.new("RGBA", (96 * K, 96 * K), (0, 0, 0, 0))
    d = shapes(im)
    B = lambda x0, y0, x1, y1: [x0 * K, y0 * K, x1 * K - 1, y1 * K - 1]
    d.ellipse(B(13, 4, 85, 76), fill=(120, 80, 110, 60))  # a soft shadow under it
    d.ellipse(B(12, 2, 84, 74), fill=(255, 255, 255, 255))
    for k in range(16):  # the face, lighter at the top
        t = k / 15
        d.ellipse(B(15 + k * 0.5, 5 + k * 0.25, 81 - k * 0.5, 71 - k * 0.75), fill=mixi(mixi(col, (255, 255, 255), 0.45), col, t) + (255,))
    gloss = Image.new("RGBA", im.size, (0, 0, 0, 0))
    shapes(gloss).ellipse(B(28, 8, 68, 24), fill=(255, 255, 255, 40))
    im.alpha_composite(gloss)
    paint(d, lambda *v: [c * K for c in v])
    dark = mixi(col, (60, 30, 50), 0.3)
    d.rounded_rectangle(B(4, 68, 92, 93), radius=10 * K, fill=dark + (255,), outline=(255, 255, 255, 255), width=2 * K)
    caption(im, (48 * K, 81 * K), text, 17 * K, (255, 255, 255, 255), True)
    return im.resize((96, 96), Image.LANCZOS)
PLUM, CREAM = (110, 80, 120, 255), (255, 248, 230, 255)
def clock(d, P):
    d.ellipse(P(25, 15, 71, 61), fill=(120, 190, 230, 255), outline=(255, 255, 255, 255), width=8)
    d.ellipse(P(30, 20, 66, 56), fill=CREAM)
    for a in range(12):  # the hours, the quarters longer
        r0 = 14 if a % 3 else 12
        x, y = math.sin(a * math.pi / 6), -math.cos(a * math.pi / 6)
        d.line(P(48 + x * r0, 38 + y * r0, 48 + x * 16, 38 + y * 16), fill=(150, 170, 210, 255), width=8 if a % 3 == 0 else 4)
    d.line(P(48, 38, 48, 26), fill=PLUM, width=14)
    d.line(P(48, 38, 57, 42), fill=PLUM, width=14)
    d.ellipse(P(45.5, 35.5, 50.5, 40.5), fill=(240, 110, 140, 255))
def calendar(d, P):
    d.rounded_rectangle(P(26, 18, 70, 60), radius=20, fill=CREAM, outline=(255, 255, 255, 255), width=6)
    d.rounded_rectangle(P(26, 18, 70, 29), radius=20, fill=(215, 80, 125, 255))
    d.rectangle(P(26, 24, 70, 29), fill=(215, 80, 125, 255))
    for x in (36, 60):  # the rings it hangs by
        d.rounded_rectangle(P(x - 2, 14, x + 2, 24), radius=8, fill=PLUM)
    for k in range(7):  # seven days, the first three signed for
        x, y = 34 + (k % 4) * 9.5, 37 + (k // 4) * 11
        if k >= 4: x += 4.75
        d.ellipse(P(x - 3.6, y - 3.6, x + 3.6, y + 3.6), fill=(250, 200, 90, 255) if k < 3 else (230, 220, 235, 255))
save(ICON + "menu_bookmark.png", event_slot((230, 110, 150), calendar, "七日登入"))
save(ICON + "menu_online.png", event_slot((105, 150, 228), clock, "在線好禮"))

# Banner pictures: a stage with lights, a gift shower, the daily calendar.
# The banner's pictures, 320 x 140: the event's name and a line about it at the left, one of the
# leads at the right (artkit.people), on the event's colours.
def banner(title, line, top, bottom, who, ink):
    W, H, K = 320, 140, 4
    im = gradient(W * K, H * K, top + (255,), bottom + (255,))
    def glow(d):
        for cx, cy, r, a in ((40, 24, 30, 46), (176, 120, 44, 36), (300, 20, 22, 50), (120, 8, 12, 60), (14, 118, 16, 50)):
            d.ellipse([(cx - r) * K, (cy - r) * K, (cx + r) * K, (cy + r) * K], fill=(255, 255, 255, a))
        for sx, sy, r in ((150, 30, 7), (196, 16, 5), (22, 66, 4)):
            d.polygon([((sx + dx * r) * K, (sy + dy * r) * K) for dx, dy in
                       ((0, -1), (0.3, -0.3), (1, 0), (0.3, 0.3), (0, 1), (-0.3, 0.3), (-1, 0), (-0.3, -0.3))], fill=(255, 255, 240, 230))
    im = painted(im, glow).resize((W, H), Image.LANCZOS)
    person = people.bust(who, 140, 140, fade=True)
    im.alpha_composite(person, (W - 152, 4))
    caption(im, (20, 52), title, 40, (255, 255, 255, 255), True, anchor="lm", outline=ink + (255,), width=3)
    d = shapes(im)
    d.rounded_rectangle([16, 84, 170, 112], radius=14, fill=(255, 255, 255, 235))
    caption(im, (93, 98), line, 17, ink + (255,), True)
    d.rounded_rectangle([1, 1, W - 2, H - 2], radius=10, outline=(255, 255, 255, 255), width=3)
    corners = Image.new("L", (W * K, H * K), 0)
    shapes(corners).rounded_rectangle([0, 0, W * K - 1, H * K - 1], radius=11 * K, fill=255)
    im.putalpha(corners.resize((W, H), Image.LANCZOS))
    return people.carry(im, person)
save(ICON + "banner_online.png", banner("在線好禮", "在線越久 獎勵越多", (150, 205, 250), (105, 150, 228), 3, (52, 76, 150)))
save(ICON + "banner_bookmark.png", banner("七日登入", "連續登入 天天有禮", (255, 196, 206), (238, 132, 160), 2, (160, 60, 96)))
save(ICON + "dailyactivity.png", banner("每日關卡", "素材關卡 天天開放", (255, 214, 150), (246, 150, 110), 4, (156, 80, 50)))

# The sample's score and story events: a trophy on gold rays, a book under a moon.
def banner_more(kind):
    W, H = 320, 140
    def f(x, y):
        if kind == "score":
            a = math.atan2(y - 70, x - 160)
            c = mixi((255, 210, 90), (255, 170, 60), (math.sin(a * 10) + 1) / 2)
            cup = 40 < y < 85 and abs(x - 160) < 30 - (y - 40) * 0.35
            stem = 85 <= y < 105 and abs(x - 160) < 5
            base = 105 <= y < 115 and abs(x - 160) < 22
            if cup or stem or base: c = (250, 245, 230)
        else:
            c = mixi((40, 50, 110), (120, 80, 160), y / H)
            if math.hypot(x - 250, y - 40) < 18 and math.hypot(x - 258, y - 34) > 16: c = (255, 245, 190)
            if 100 < x < 220 and 60 < y < 115:
                c = (250, 240, 225) if abs(x - 160) > 2 else (180, 140, 120)
                if (y - 70) % 10 < 2 and 70 < y < 108 and abs(x - 160) > 10: c = (200, 190, 180)
        if x < 3 or y < 3 or x > W - 4 or y > H - 4: c = (255, 255, 255)
        return c + (255,)
    return f
save(ICON + "banner_score.png", 320, 140, banner_more("score"))
save(ICON + "banner_plot.png", 320, 140, banner_more("plot"))
save(ICON + "menu_score.png", 96, 96, badge((240, 170, 50), "star"))
save(ICON + "menu_plot.png", 96, 96, badge((110, 90, 170), "note"))

# The shelf offer: a gift box.
def box(x, y):
    if 20 < x < 76 and 36 < y < 86:
        c = (240, 110, 140)
        if abs(x - 48) < 6: c = (255, 225, 110)
        return c + (255,)
    if 14 < x < 82 and 26 < y <= 36: return ((255, 225, 110) if abs(x - 48) < 6 else (250, 140, 165)) + (255,)
    if math.hypot(x - 38, y - 20) < 9 or math.hypot(x - 58, y - 20) < 9: return (255, 225, 110, 255)
    return NONE
save(ICON + "menu_shelf.png", 96, 96, box)
# The discount package: the same box in blue with a gold ribbon.
save(ICON + "menu_package.png", 96, 96, lambda x, y: (lambda c: (c[2], c[1], c[0], c[3]) if c[0] == 240 else c)(box(x, y)))

# The avatar frame: a golden ring with little stars, each pixel averaged over 4 x 4 samples
# so the ring's edges and the stars' points read smooth when the frame is drawn large.
def sparkle(cx, cy, r, x, y):
    # four thin points, as a glint on metal
    a = math.atan2(y - cy, x - cx); d = math.hypot(x - cx, y - cy)
    return d < r * (0.22 + 0.78 * abs(math.cos(2 * a)) ** 6)
def frame_at(x, y):
    d = math.hypot(x - 64, y - 64)
    for a in range(0, 360, 90):
        sx = 64 + 57 * math.cos(math.radians(a + 45)); sy = 64 + 57 * math.sin(math.radians(a + 45))
        if sparkle(sx, sy, 10, x, y): return (255, 252, 225)
    if 52 <= d <= 62:
        t = (math.sin(math.atan2(y - 64, x - 64) * 6) + 1) / 2
        return mixi((230, 170, 60), (255, 230, 140), t)
    return None
def frame(x, y):
    got = [frame_at(x + (i + 0.5) / 4, y + (j + 0.5) / 4) for j in range(4) for i in range(4)]
    inked = [c for c in got if c]
    if not inked: return NONE
    return tuple(sum(c[k] for c in inked) / len(inked) for k in range(3)) + (255 * len(inked) / 16,)
save(ICON + "frame_default.png", 128, 128, frame)

# The daily dialogue gift's character head (the first lead, artkit.people). The sample cards'
# pictures the home page shows (card 1001 in the room, card 1003's avatar) are make-wish-art.py's.
save(ICON + "btn_bonus01.png", people.avatar(1, 96))
save(ICON + "cardbg_friendr_2.png", 96, 96, lambda x, y: mixi((255, 215, 235), (210, 190, 255), y / 96) + (255,))
