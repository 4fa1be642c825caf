#!/usr/bin/env python3
"""Draws the pet hub's pictures: into content/ui_icon/
the indoor reward bubble pet_bubble, the outing scene's back layer pet_bg_street,
the sketch pet_cat001_shadow and the exterior icons ext_500 to ext_502; into
content/ui/resources/Dynamic/ (pictures the templates name) the scene's front
layer pet_bg_front and the reward pictures pet_reward_line, pet_reward_fb and
pet_reward_news. Each scene layer repeats at its own width, so a layer holding it
twice wraps unseen. Run from the repository root: python3 tools/art/make-pet-hub-art.py"""
from artkit.draw import DYN, ICON, save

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
    def save(self, path):
        save(path, self.w, self.h, self.px)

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

# the exterior icons: the orange coat, the black coat, the Christmas coat
for name, fur, inner, bg in (("ext_500", (245, 170, 90, 255), (250, 210, 200, 255), (255, 240, 225, 255)),
                             ("ext_501", (60, 55, 70, 255), (200, 150, 170, 255), (230, 225, 240, 255)),
                             ("ext_502", (250, 250, 250, 255), (240, 120, 130, 255), (230, 245, 230, 255))):
    e = C(120, 120)
    e.ellipse(60, 60, 58, 58, bg)
    cat_face(e, 60, 68, 36, fur, inner, (40, 30, 40, 255) if name != "ext_501" else (250, 220, 120, 255))
    if name == "ext_502":
        e.tri((34, 40), (86, 40), (64, 4), (220, 50, 60, 255))
        e.ellipse(64, 6, 6, 6, (255, 255, 255, 255))
    e.save(ICON + name + ".png")

# the chat, feed and news rewards
ln = C(80, 80)
ln.ellipse(40, 38, 34, 28, (110, 200, 120, 255))
ln.tri((20, 56), (34, 62), (14, 74), (110, 200, 120, 255))
for x in (26, 40, 54):
    ln.ellipse(x, 38, 4, 4, (255, 255, 255, 255))
ln.save(DYN + "pet_reward_line.png")
fb = C(80, 80)
fb.rect(8, 8, 64, 64, (90, 120, 210, 255))
fb.ellipse(40, 34, 12, 12, (255, 255, 255, 255))
fb.ellipse(40, 66, 22, 16, (255, 255, 255, 255))
fb.rect(8, 72, 64, 8, (0, 0, 0, 0))
fb.save(DYN + "pet_reward_fb.png")
nw = C(80, 80)
nw.rect(10, 12, 60, 56, (250, 250, 245, 255))
nw.rect(10, 12, 60, 12, (220, 90, 90, 255))
for y in (32, 42, 52):
    nw.rect(16, y, 48, 4, (160, 150, 160, 255))
nw.save(DYN + "pet_reward_news.png")
print("pet hub pictures written")
