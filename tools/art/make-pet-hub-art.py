#!/usr/bin/env python3
"""Draws the pet hub's pictures: into content/ui_icon/
the indoor reward bubble pet_bubble, the outing scene's back layer pet_bg_street,
the sketch pet_cat001_shadow and the exterior icons ext_500 to ext_502; into
content/ui/resources/Dynamic/ (pictures the templates name) the scene's front
layer pet_bg_front and the reward pictures pet_reward_line, pet_reward_fb and
pet_reward_news, the room's furniture cat_{window,sofa,shelf,door,rug,tower,frames} and the
treasure box's own picture cat_treasure and the empty outfit slot cat_slot_empty. Each scene layer repeats at its own width, so a
layer holding it twice wraps unseen. Run from the repository root: python3 tools/art/make-pet-hub-art.py"""
import math
from PIL import Image
from artkit.draw import DYN, ICON, image, save

class C:
    def __init__(self, w, h, bg=(0, 0, 0, 0)):
        self.w, self.h, self.px = w, h, [bg] * (w * h)
    def put(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y * self.w + x] = c
    def rect(self, x0, y0, w, h, c):
        for y in range(y0, y0 + h):
            for x in range(x0, x0 + w):
                self.put(x % self.w, y, c)
    def ellipse(self, cx, cy, rx, ry, c, wrap=False):
        for y in range(int(cy - ry), int(cy + ry) + 1):
            for x in range(int(cx - rx), int(cx + rx) + 1):
                if ((x + 0.5 - cx) / rx) ** 2 + ((y + 0.5 - cy) / ry) ** 2 <= 1:
                    self.put(x % self.w if wrap else x, y, c)
    def tri(self, a, b, c, col):
        xs, ys = [p[0] for p in (a, b, c)], [p[1] for p in (a, b, c)]
        def side(p, q, r):
            return (r[0] - p[0]) * (q[1] - p[1]) - (r[1] - p[1]) * (q[0] - p[0])
        for y in range(int(min(ys)), int(max(ys)) + 1):
            for x in range(int(min(xs)), int(max(xs)) + 1):
                p = (x + 0.5, y + 0.5)
                d1, d2, d3 = side(a, b, p), side(b, c, p), side(c, a, p)
                if (d1 >= 0 and d2 >= 0 and d3 >= 0) or (d1 <= 0 and d2 <= 0 and d3 <= 0):
                    self.put(x, y, col)
    def save(self, path, shrink=1):
        """Writes the picture, drawn `shrink` times larger than it is saved (smooth edges)."""
        if shrink == 1: return save(path, self.w, self.h, self.px)
        save(path, image(self.w, self.h, self.px).resize((self.w // shrink, self.h // shrink), Image.LANCZOS))

def cat_face(c, cx, cy, r, fur, inner, eye=(60, 40, 50, 255)):
    c.tri((cx - r, cy - r * 0.2), (cx - r * 0.8, cy - r * 1.25), (cx - r * 0.2, cy - r * 0.8), fur)
    c.tri((cx + r, cy - r * 0.2), (cx + r * 0.8, cy - r * 1.25), (cx + r * 0.2, cy - r * 0.8), fur)
    c.tri((cx - r * 0.85, cy - r * 0.35), (cx - r * 0.75, cy - r * 1.0), (cx - r * 0.35, cy - r * 0.75), inner)
    c.tri((cx + r * 0.85, cy - r * 0.35), (cx + r * 0.75, cy - r * 1.0), (cx + r * 0.35, cy - r * 0.75), inner)
    c.ellipse(cx, cy, r, r * 0.85, fur)
    c.ellipse(cx - r * 0.38, cy - r * 0.05, r * 0.12, r * 0.16, eye)
    c.ellipse(cx + r * 0.38, cy - r * 0.05, r * 0.12, r * 0.16, eye)
    c.tri((cx - r * 0.1, cy + r * 0.2), (cx + r * 0.1, cy + r * 0.2), (cx, cy + r * 0.32), inner)

# the indoor reward bubble: a bubble with a fish in it
b = C(96, 96)
b.ellipse(48, 48, 44, 44, (120, 190, 240, 255))
b.ellipse(48, 48, 38, 38, (215, 238, 252, 255))
b.ellipse(44, 50, 20, 11, (250, 150, 90, 255))
b.tri((62, 50), (76, 40), (76, 60), (250, 150, 90, 255))
b.ellipse(34, 47, 3, 3, (60, 40, 50, 255))
b.ellipse(34, 32, 7, 5, (255, 255, 255, 255))
b.save(ICON + "pet_bubble.png")

# the outing scene, back layer: sky, hills and houses repeating every 720 px
W, H = 720, 400
s = C(W, H)
for y in range(H):
    t = y / H
    s.rect(0, y, W, 1, (int(170 + 60 * t), int(210 + 30 * t), 250, 255))
for cx in (120, 480):
    s.ellipse(cx, 70, 60, 22, (255, 255, 255, 230), True)
for cx, r in ((0, 260), (360, 220), (720, 260)):
    s.ellipse(cx, 420, r, 150, (150, 200, 140, 255), True)
for i, x in enumerate(range(20, W, 140)):
    col = [(245, 200, 170, 255), (230, 180, 200, 255), (250, 230, 170, 255)][i % 3]
    s.rect(x, 230, 90, 110, col)
    s.tri((x - 10, 232), (x + 100, 232), (x + 45, 180), (200, 110, 110, 255))
    s.rect(x + 30, 290, 30, 50, (150, 110, 90, 255))
    s.rect(x + 10, 250, 18, 18, (200, 230, 250, 255))
    s.rect(x + 62, 250, 18, 18, (200, 230, 250, 255))
s.rect(0, 340, W, 60, (200, 190, 180, 255))
for x in range(0, W, 60):
    s.rect(x, 366, 34, 6, (250, 250, 245, 255))
s.save(ICON + "pet_bg_street.png")

# the outing scene, front layer: a hedge and fence posts repeating every 720 px
f = C(720, 140)
for x in range(0, 720, 48):
    f.rect(x + 8, 40, 12, 100, (190, 140, 100, 255))
f.rect(0, 60, 720, 10, (190, 140, 100, 255))
for x in range(0, 720, 90):
    f.ellipse(x + 45, 118, 58, 36, (90, 160, 90, 255), True)
f.save(DYN + "pet_bg_front.png")

# the sketch of the pet on the waiting panel
sk = C(200, 200)
grey, line = (190, 180, 190, 255), (150, 140, 155, 255)
sk.ellipse(100, 140, 62, 46, grey)
sk.ellipse(160, 160, 24, 10, grey)
cat_face(sk, 96, 80, 46, grey, line, line)
sk.save(ICON + "pet_cat001_shadow.png")

# the exterior icons: the orange coat and the black coat wear the cat's own head, cut from the
# coat's body sheet (the room and the change screen draw the cat from it); the Christmas coat
# has no sheet of its own
from PIL import ImageDraw
for name, sheet_png, bg in (("ext_500", "content/spine/cat001.png", (255, 240, 225, 255)),
                            ("ext_501", "content/spine/cat001_black.png", (230, 225, 240, 255))):
    Q = 4
    big = Image.new("RGBA", (120 * Q, 120 * Q), (0, 0, 0, 0))
    ImageDraw.Draw(big).ellipse([2 * Q, 2 * Q, 118 * Q - 1, 118 * Q - 1], fill=bg)
    e = big.resize((120, 120), Image.LANCZOS)
    head = Image.open(sheet_png).convert("RGBA").crop((288, 0, 512, 200)).resize((96, 86), Image.LANCZOS)
    e.alpha_composite(head, (12, 20))
    save(ICON + name + ".png", e)
for name, fur, inner, bg in (("ext_502", (250, 250, 250, 255), (240, 120, 130, 255), (230, 245, 230, 255)),):
    Q = 4  # drawn four times larger, saved at 120
    e = C(120 * Q, 120 * Q)
    e.ellipse(60 * Q, 60 * Q, 58 * Q, 58 * Q, bg)
    cat_face(e, 60 * Q, 68 * Q, 36 * Q, fur, inner, (40, 30, 40, 255))
    e.tri((34 * Q, 40 * Q), (86 * Q, 40 * Q), (64 * Q, 4 * Q), (220, 50, 60, 255))
    e.ellipse(64 * Q, 6 * Q, 6 * Q, 6 * Q, (255, 255, 255, 255))
    e.save(ICON + name + ".png", Q)

# the chat, feed and news rewards as the things the cat brings home, on the light disc the other
# rewards' pictures stand on: a letter with a heart seal, a snapshot, a folded newspaper
from PIL import Image, ImageDraw
def brought(kind, S=72, Q=4):
    im = Image.new("RGBA", (S * Q, S * Q), (0, 0, 0, 0))
    d = ImageDraw.Draw(im)
    k = lambda *v: [x * Q for x in v]
    d.ellipse(k(1, 1, S - 1, S - 1), fill=(238, 232, 246, 255))
    ink = (120, 96, 130, 255)
    if kind == "chat":
        d.rounded_rectangle(k(13, 22, 59, 52), radius=3 * Q, fill=(255, 252, 246, 255), outline=ink, width=2 * Q)
        d.line(k(14, 24, 36, 40, 58, 24), fill=ink, width=2 * Q, joint="curve")
        d.ellipse(k(31, 34, 41, 44), fill=(236, 96, 130, 255))
    elif kind == "post":
        d.polygon(k(14, 20, 54, 14, 58, 54, 18, 60), fill=(255, 255, 255, 255), outline=ink)
        d.polygon(k(18, 23, 51, 18, 54, 45, 21, 50), fill=(150, 200, 240, 255))
        d.polygon(k(21, 50, 31, 36, 40, 47), fill=(110, 180, 120, 255))
        d.polygon(k(34, 48, 45, 34, 54, 45), fill=(90, 160, 110, 255))
        d.ellipse(k(40, 22, 47, 29), fill=(255, 220, 120, 255))
    else:
        d.polygon(k(16, 18, 52, 14, 56, 54, 20, 58), fill=(250, 248, 240, 255), outline=ink)
        d.line(k(21, 23, 48, 20), fill=ink, width=3 * Q)
        d.rectangle(k(22, 29, 34, 40), fill=(240, 150, 150, 255))
        for y in (30, 35, 40, 46, 51):
            d.line(k(37 if y < 44 else 23, y, 50, y - 1.5), fill=(170, 160, 175, 255), width=int(1.5 * Q))
    return im.convert("RGBa").reduce(Q).convert("RGBA")
for name, kind in (("line", "chat"), ("fb", "post"), ("news", "news")):
    save(DYN + "pet_reward_%s.png" % name, brought(kind))
print("pet hub pictures written")

# --- the hub's room: its furniture and the treasure chest, drawn four times over and averaged
# down (into content/ui/resources/Dynamic/, pictures the hub's template names) ---
from PIL import Image, ImageDraw

def drawn(w, h, paint, k=4):
    im = Image.new("RGBA", (w * k, h * k), (0, 0, 0, 0))
    d = ImageDraw.Draw(im)
    paint(d, lambda *v: tuple(x * k for x in v), k)
    return im.convert("RGBa").reduce(k).convert("RGBA")

WOOD, WOOD_D, WOOD_L = (196, 142, 104, 255), (150, 100, 72, 255), (222, 176, 138, 255)

def window(d, p, k):
    d.rounded_rectangle(p(4, 4, 216, 176), radius=10 * k, fill=(250, 246, 240, 255), outline=WOOD_D, width=3 * k)
    d.rectangle(p(18, 18, 202, 162), fill=(170, 214, 246, 255))
    d.ellipse(p(140, 30, 180, 70), fill=(255, 246, 200, 255))
    for cx, cy in ((60, 60), (110, 48)):
        d.ellipse(p(cx - 26, cy - 10, cx + 26, cy + 12), fill=(255, 255, 255, 255))
    d.rectangle(p(18, 118, 202, 162), fill=(150, 206, 150, 255))
    d.rectangle(p(107, 18, 113, 162), fill=(250, 246, 240, 255))
    d.rectangle(p(18, 87, 202, 93), fill=(250, 246, 240, 255))
    for x0, x1 in ((4, 46), (174, 216)):  # curtains
        d.rounded_rectangle(p(x0, 2, x1, 172), radius=14 * k, fill=(244, 170, 190, 255), outline=(214, 130, 156, 255), width=2 * k)
    d.rectangle(p(0, 0, 220, 10), fill=WOOD)
save(DYN + "cat_window.png", drawn(220, 180, window))

def sofa(d, p, k):
    body, dark = (214, 140, 170, 255), (176, 104, 136, 255)
    d.rounded_rectangle(p(20, 10, 240, 86), radius=26 * k, fill=body, outline=dark, width=3 * k)
    d.rounded_rectangle(p(4, 54, 256, 122), radius=22 * k, fill=body, outline=dark, width=3 * k)
    for x0 in (34, 132):
        d.rounded_rectangle(p(x0, 62, x0 + 94, 100), radius=14 * k, fill=(232, 168, 194, 255), outline=dark, width=2 * k)
    d.rounded_rectangle(p(0, 46, 40, 126), radius=18 * k, fill=(226, 156, 184, 255), outline=dark, width=3 * k)
    d.rounded_rectangle(p(220, 46, 260, 126), radius=18 * k, fill=(226, 156, 184, 255), outline=dark, width=3 * k)
    d.ellipse(p(150, 26, 200, 64), fill=(255, 236, 160, 255), outline=(220, 190, 110, 255), width=2 * k)  # a cushion
    for x in (22, 226):
        d.rectangle(p(x, 122, x + 12, 146), fill=WOOD_D)
save(DYN + "cat_sofa.png", drawn(260, 150, sofa))

def shelf(d, p, k):
    d.rounded_rectangle(p(2, 100, 218, 116), radius=4 * k, fill=WOOD, outline=WOOD_D, width=2 * k)
    for x in (24, 190):
        d.polygon([p(x, 116), p(x + 8, 116), p(x + 4, 134)], fill=WOOD_D)
    x = 14
    for w, h, c in ((16, 62, (120, 150, 220)), (14, 54, (240, 140, 150)), (18, 70, (150, 200, 150)), (14, 58, (250, 200, 110)),
                    (16, 48, (180, 140, 220))):
        d.rectangle(p(x, 100 - h, x + w, 100), fill=c + (255,), outline=(90, 70, 90, 255), width=k)
        x += w + 2
    d.polygon([p(x + 4, 100), p(x + 30, 48), p(x + 38, 52), p(x + 14, 100)], fill=(230, 170, 120, 255), outline=(90, 70, 90, 255))
    d.rounded_rectangle(p(150, 74, 184, 100), radius=4 * k, fill=(236, 150, 110, 255), outline=(170, 100, 70, 255), width=k)
    for cx, cy in ((158, 58), (176, 56), (167, 44), (150, 70), (184, 68)):  # a pot plant
        d.ellipse(p(cx - 11, cy - 11, cx + 11, cy + 11), fill=(120, 186, 120, 255))
    d.ellipse(p(194, 82, 214, 100), fill=(255, 226, 150, 255), outline=(210, 170, 90, 255), width=k)  # a ball of yarn
save(DYN + "cat_shelf.png", drawn(220, 140, shelf))

def door(d, p, k):
    d.rounded_rectangle(p(2, 2, 98, 238), radius=8 * k, fill=WOOD, outline=WOOD_D, width=3 * k)
    for y0, y1 in ((18, 112), (126, 222)):
        d.rounded_rectangle(p(14, y0, 86, y1), radius=6 * k, outline=WOOD_D, width=2 * k, fill=WOOD_L)
    d.ellipse(p(74, 116, 88, 130), fill=(250, 210, 110, 255), outline=(200, 150, 60, 255), width=k)
save(DYN + "cat_door.png", drawn(100, 240, door))

def rug(d, p, k):
    d.ellipse(p(4, 4, 596, 156), fill=(238, 178, 188, 255), outline=(214, 140, 156, 255), width=4 * k)
    d.ellipse(p(40, 20, 560, 140), outline=(255, 236, 240, 255), width=5 * k)
    d.ellipse(p(90, 36, 510, 124), fill=(246, 202, 208, 255))
    for i in range(12):
        a = math.radians(30 * i)
        x, y = 300 + math.cos(a) * 170, 80 + math.sin(a) * 34
        d.ellipse(p(x - 7, y - 4, x + 7, y + 4), fill=(255, 246, 248, 255))
save(DYN + "cat_rug.png", drawn(600, 160, rug))

def tower(d, p, k):
    post = (214, 196, 170, 255)
    for x in (56, 104):
        d.rectangle(p(x - 8, 40, x + 8, 250), fill=post, outline=(170, 150, 126, 255), width=k)
        for y in range(56, 240, 12):
            d.line([p(x - 8, y), p(x + 8, y + 5)], fill=(184, 164, 140, 255), width=k)
    for x0, y0, x1 in ((10, 30, 100), (60, 118, 150), (20, 190, 120)):
        d.rounded_rectangle(p(x0, y0, x1, y0 + 18), radius=8 * k, fill=(170, 196, 226, 255), outline=(120, 150, 190, 255), width=2 * k)
    d.rounded_rectangle(p(10, 240, 150, 258), radius=8 * k, fill=(170, 196, 226, 255), outline=(120, 150, 190, 255), width=2 * k)
    d.line([p(130, 136), p(130, 168)], fill=(250, 120, 140, 255), width=2 * k)
    d.ellipse(p(122, 166, 138, 182), fill=(250, 120, 140, 255))
save(DYN + "cat_tower.png", drawn(160, 260, tower))

def frames(d, p, k):
    for x0, y0, w, h, c in ((4, 10, 70, 56, (255, 214, 170)), (84, 2, 56, 72, (200, 226, 250))):
        d.rectangle(p(x0, y0, x0 + w, y0 + h), fill=WOOD, outline=WOOD_D, width=2 * k)
        d.rectangle(p(x0 + 7, y0 + 7, x0 + w - 7, y0 + h - 7), fill=c + (255,))
    d.polygon([p(12, 58), p(30, 36), p(44, 50), p(54, 40), p(66, 58)], fill=(140, 190, 140, 255))
    d.ellipse(p(100, 20, 124, 44), fill=(250, 190, 200, 255))  # a paw-print's pad
    for x, y in ((98, 14), (106, 9), (118, 9), (126, 14)):
        d.ellipse(p(x - 3, y - 3, x + 3, y + 3), fill=(250, 190, 200, 255))
save(DYN + "cat_frames.png", drawn(144, 80, frames))

# The treasure box's own picture, when its event brings no item: a chest with a paw on its lid.
def chest(d, p, k):
    d.rounded_rectangle(p(10, 40, 90, 90), radius=8 * k, fill=(214, 150, 96, 255), outline=(150, 96, 60, 255), width=3 * k)
    d.pieslice(p(10, 14, 90, 66), 180, 360, fill=(232, 170, 110, 255), outline=(150, 96, 60, 255), width=3 * k)
    d.rectangle(p(10, 38, 90, 46), fill=(250, 210, 110, 255), outline=(190, 140, 60, 255), width=k)
    for x in (26, 74):
        d.rectangle(p(x - 4, 20, x + 4, 90), fill=(250, 210, 110, 255))
    d.rounded_rectangle(p(42, 40, 58, 58), radius=3 * k, fill=(255, 236, 160, 255), outline=(190, 140, 60, 255), width=k)
    d.ellipse(p(44, 20, 56, 30), fill=(255, 240, 240, 255))
    for x, y in ((41, 18), (47, 14), (53, 14), (59, 18)):
        d.ellipse(p(x - 2, y - 2, x + 2, y + 2), fill=(255, 240, 240, 255))
save(DYN + "cat_treasure.png", drawn(100, 100, chest))

# An outfit slot with nothing in it: a soft well with a dashed rim and a faint paw, which the
# item's icon covers once worn.
def slot_empty(d, p, k):
    d.ellipse(p(4, 4, 76, 76), fill=(252, 240, 244, 255))
    for i in range(16):
        a0 = 360 / 16 * i
        d.arc(p(4, 4, 76, 76), a0, a0 + 13, fill=(226, 160, 184, 255), width=3 * k)
    paw = (236, 196, 210, 255)
    d.ellipse(p(30, 40, 50, 58), fill=paw)
    for x, y in ((27, 32), (35, 25), (45, 25), (53, 32)):
        d.ellipse(p(x - 4, y - 4, x + 4, y + 4), fill=paw)
save(DYN + "cat_slot_empty.png", drawn(80, 80, slot_empty))
