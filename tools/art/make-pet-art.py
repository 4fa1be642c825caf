#!/usr/bin/env python3
"""Draws the sample pet and writes its skeleton:
   content/spine/cat001.png and cat001_black.png (same layout, two coats) with
   cat001.sheet.json / cat001_black.sheet.json, content/spine/cat001_SkeletonData.json
   (nine clips, the accessory slots and templates), and the accessory icons
   content/ui_icon/{hat_red,hat_straw,ribbon_pink,bell_gold}<placement suffix>.png.
Run from the repository root: python3 tools/art/make-pet-art.py"""
import json
from PIL import Image
from artkit.draw import ICON, picture, save, shapes, sheet

class Smooth:
    """Shapes in the picture's own units, painted `k` times finer and four times finer again, then
    scaled down: smooth edges where the screens show the pictures large. An ellipse's `edge` paints
    its rim from `edge_at` of its (squared) radius out."""
    def __init__(self, w, h, k, edge_at=0.78):
        self.k, self.s, self.edge_at = k, 4 * k, edge_at
        self.size = (w * k, h * k)
        self.im = picture(w * self.s, h * self.s)
        self.d = shapes(self.im)

    def ellipse(self, x0, y0, w, h, fill, edge=None):
        s = self.s
        box = [x0 * s, y0 * s, (x0 + w) * s - 1, (y0 + h) * s - 1]
        if edge:
            self.d.ellipse(box, fill=edge)
            f = self.edge_at ** 0.5
            cx, cy, rx, ry = (x0 + w / 2) * s, (y0 + h / 2) * s, w / 2 * s * f, h / 2 * s * f
            box = [cx - rx, cy - ry, cx + rx - 1, cy + ry - 1]
        self.d.ellipse(box, fill=fill)

    def tri(self, pts, fill):
        self.d.polygon([(x * self.s, y * self.s) for x, y in pts], fill=fill)

    def rect(self, x0, y0, w, h, fill, r=0):
        s = self.s
        self.d.rounded_rectangle([x0 * s, y0 * s, (x0 + w) * s - 1, (y0 + h) * s - 1], radius=r * s, fill=fill)

    def save(self, path):
        save(path, self.im.resize(self.size, Image.LANCZOS))

# Sheet layout (x, y, w, h), shared by both coats.
RECTS = {"body": (0, 0, 72, 48), "head": (72, 0, 56, 50), "tail": (0, 52, 14, 44),
    "leg": (16, 52, 14, 26), "tpl": (32, 52, 8, 8),}

K = 4  # the sheet's pixels per skeleton unit: the cat stands large on the change screen

def coat(name, fur, dark, belly):
    c = Smooth(128, 100, K)
    x, y, w, h = RECTS["body"]
    c.ellipse(x + 2, y + 4, w - 4, h - 6, fur, dark)
    c.ellipse(x + 18, y + 20, 36, 22, belly)
    for i in range(3):
        c.ellipse(x + 14 + 14 * i, y + 6, 8, 10, dark)
    x, y, w, h = RECTS["head"]
    c.tri([(x + 4, y + 22), (x + 12, y + 1), (x + 24, y + 16)], dark)
    c.tri([(x + w - 4, y + 22), (x + w - 12, y + 1), (x + w - 24, y + 16)], dark)
    c.tri([(x + 9, y + 18), (x + 13, y + 7), (x + 19, y + 16)], (240, 170, 180, 255))
    c.tri([(x + w - 9, y + 18), (x + w - 13, y + 7), (x + w - 19, y + 16)], (240, 170, 180, 255))
    c.ellipse(x + 4, y + 10, w - 8, h - 12, fur, dark)
    c.ellipse(x + 14, y + 24, 8, 10, (40, 40, 50, 255))
    c.ellipse(x + w - 22, y + 24, 8, 10, (40, 40, 50, 255))
    c.ellipse(x + 16, y + 26, 3, 3, (255, 255, 255, 255))
    c.ellipse(x + w - 20, y + 26, 3, 3, (255, 255, 255, 255))
    c.ellipse(x + w // 2 - 3, y + 34, 6, 4, (230, 120, 140, 255))
    x, y, w, h = RECTS["tail"]
    c.ellipse(x + 2, y, w - 4, h, fur, dark)
    x, y, w, h = RECTS["leg"]
    c.ellipse(x + 1, y, w - 2, h, fur, dark)
    c.ellipse(x + 2, y + h - 9, w - 4, 8, belly)
    c.save("content/spine/%s.png" % name)
    sheet("content/spine/%s.sheet.json" % name, [{"name": "%s_%s" % (name, k), "rect": [v * K for v in r]} for k, r in RECTS.items()])

coat("cat001", (250, 205, 150, 255), (205, 140, 80, 255), (255, 245, 230, 255))
coat("cat001_black", (70, 70, 80, 255), (30, 30, 38, 255), (200, 200, 210, 255))

# The skeleton: y up; the root sits at the feet.
bones = [{"name": "root"}, {"name": "body", "parent": "root", "y": 40},
    {"name": "head", "parent": "body", "x": 30, "y": 26},
    {"name": "tail", "parent": "body", "x": -34, "y": 8, "rotation": 30},
    {"name": "legF", "parent": "body", "x": 18, "y": -14}, {"name": "legB", "parent": "body", "x": -18, "y": -14},]
POSES = [("01", "1"), ("02", "1"), ("02", "2"), ("03", "1"), ("03", "2"), ("04", "1"), ("04", "2"), ("05", "1"), ("06", "1")]
# Where an accessory sits on the head, by pose: hats on the crown between the ears, caps at the ear,
# shawls at the neck.
OFFSET = {"H": (0, 18), "C": (14, 20), "X": (-6, -24)}
slots = [{"name": n, "bone": b, "attachment": n} for n, b in
         [("tail", "tail"), ("legB", "legB"), ("body", "body"), ("legF", "legF"), ("head", "head")]]
def region(sprite, w, h, x=0, y=0, rot=0):
    return {"sprite": "sprite:" + sprite, "x": x, "y": y, "rotation": rot, "width": w, "height": h}
default = {"tail": {"tail": region("cat001_tail", 14, 44, 0, 18)},
           "legB": {"legB": region("cat001_leg", 14, 26, 0, -10)},
           "legF": {"legF": region("cat001_leg", 14, 26, 0, -10)}, "body": {"body": region("cat001_body", 72, 48)},
           "head": {"head": region("cat001_head", 56, 50)}}
black = {k: {n: dict(v, sprite=v["sprite"].replace("cat001_", "cat001_black_")) for n, v in d.items()}
         for k, d in default.items()}
for letter in "HCX":
    for pose, side in POSES:
        slot = "%s_%s%s" % (pose, letter, side)
        tpl_pose = "01" if pose == "06" else pose
        tpl = tpl_pose + ("_shawl_" if letter == "X" else "_cap_") + ("B" if side == "2" else "A")
        ox, oy = OFFSET[letter]
        if side == "2" or pose in ("03", "04", "02"):
            ox = ox + (4 if side == "2" else -4)
        slots.append({"name": slot, "bone": "head"})
        w, h = (30, 20) if letter == "H" else (18, 14) if letter == "C" else (34, 14)
        default[slot] = {tpl: region("cat001_tpl", w, h, ox, oy)}

def anim(body=None, head=None, tail=None, legs=None, duration=1.0):
    bones_ = {}
    if body: bones_["body"] = body
    if head: bones_["head"] = head
    if tail: bones_["tail"] = tail
    if legs:
        bones_["legF"] = {"rotate": [[0, 0], [duration / 2, legs], [duration, 0]]}
        bones_["legB"] = {"rotate": [[0, 0], [duration / 2, -legs], [duration, 0]]}
    return {"bones": bones_}
wag = {"rotate": [[0, 20], [0.5, 45], [1, 20]]}
animations = {"stand01": anim(tail=wag), "society01": anim(head={"rotate": [[0, 0], [0.5, 8], [1, 0]]}, tail=wag),
    "move01": anim(body={"translate": [[0, 0, 0], [0.25, 0, 3], [0.5, 0, 0]]}, legs=25, duration=0.5),
    "move05": anim(body={"translate": [[0, 0, 0], [0.25, 0, 3], [0.5, 0, 0]]}, legs=25, duration=0.5),
    "move03": anim(body={"translate": [[0, 0, 0], [0.25, 0, 3], [0.5, 0, 0]]}, legs=30, tail=wag, duration=0.5),
    "move04": anim(body={"rotate": [[0, 8]]}, legs=30, duration=0.5),
    "move02": anim(body={"rotate": [[0, -8]]}, legs=30, duration=0.5),
    "jump03": anim(body={"translate": [[0, 0, 0], [0.3, 0, -6], [0.65, 0, 40], [1, 0, 0]]}),
    "jump02": anim(body={"translate": [[0, 0, 0], [0.3, 0, 20], [1, 0, 0]]}),}
json.dump({"skeleton": {"width": 140, "height": 140}, "bones": bones, "slots": slots,
           "skins": [{"name": "default", "attachments": default}, {"name": "black", "attachments": black}],
           "animations": animations}, open("content/spine/cat001_SkeletonData.json", "w"), indent=1)

# Accessory icons: one picture per placement suffix, tinted a little per pose.
HAT = ["_1_3", "_2_2", "_2_3", "_2_0", "_2_1", "_1_1", "_1_2", "_1_0"]
SHAWL = ["01_3", "02_2", "02_3", "02_0", "02_1", "01_1", "01_2", "01_0"]
decos = [("hat_red", HAT, (220, 60, 70, 255), "hat"), ("hat_straw", HAT, (230, 200, 110, 255), "hat"),
         ("ribbon_pink", HAT, (250, 140, 190, 255), "ribbon"), ("bell_gold", SHAWL, (240, 190, 40, 255), "bell")]
S = 24
for row, (name, suffixes, colour, kind) in enumerate(decos):
    for col, sfx in enumerate(suffixes):
        deco = Smooth(S, S, 4)
        x, y = 0, 0
        if kind == "hat":
            deco.ellipse(x + 1, y + 14, S - 2, 8, colour)
            deco.ellipse(x + 6, y + 3, S - 12, 15, colour)
            deco.ellipse(x + 6, y + 12, S - 12, 3, (255, 255, 255, 255))
        elif kind == "ribbon":
            deco.tri([(x + 12, y + 12), (x + 1, y + 4), (x + 1, y + 20)], colour)
            deco.tri([(x + 12, y + 12), (x + 23, y + 4), (x + 23, y + 20)], colour)
            deco.ellipse(x + 9, y + 9, 7, 7, (255, 255, 255, 255))
        else:
            deco.ellipse(x, y + 2, S, 7, (200, 40, 50, 255))
            deco.ellipse(x + 7, y + 8, 11, 12, colour, (170, 120, 20, 255))
        deco.save(ICON + "%s%s.png" % (name, sfx))

# Item icons of the pet goods: the fish can, the dried fish, the two hats and the bell.
def item_icon(path, draw):
    c = Smooth(48, 48, 3)
    draw(c)
    c.save(path)
def fish_can(c):
    # A tin of fish: a steel can with its ring-pull lid and a blue label showing a fish.
    steel, rim = (200, 208, 218, 255), (140, 150, 165, 255)
    c.ellipse(6, 34, 36, 10, rim)
    c.rect(6, 14, 36, 25, steel)
    c.rect(6, 19, 36, 16, (70, 140, 205, 255))
    c.ellipse(14, 22, 17, 10, (250, 150, 100, 255))
    c.tri([(29, 27), (37, 22), (37, 32)], (250, 150, 100, 255))
    c.ellipse(17, 25, 3, 3, (40, 40, 50, 255))
    c.ellipse(6, 8, 36, 12, rim)
    c.ellipse(8, 9, 32, 10, (225, 230, 238, 255))
    c.ellipse(22, 10, 10, 5, rim)
    c.ellipse(24, 11, 6, 3, (225, 230, 238, 255))
def hat(colour):
    def draw(c):
        c.ellipse(3, 28, 42, 14, colour)
        c.ellipse(12, 8, 24, 28, colour)
        c.ellipse(12, 24, 24, 5, (255, 255, 255, 255))
    return draw
def dried_fish(c):
    # Three small dried fish on a paper wrap: silver-brown bodies, tails out to the right.
    c.ellipse(3, 10, 42, 30, (245, 236, 214, 255), (200, 184, 150, 255))
    for y in (14, 22, 30):
        c.ellipse(8, y, 24, 8, (176, 150, 110, 255), (120, 96, 66, 255))
        c.tri([(30, y + 4), (38, y), (38, y + 8)], (150, 124, 88, 255))
        c.ellipse(11, y + 2, 3, 3, (40, 36, 40, 255))
item_icon(ICON + "item_catfood.png", fish_can)
item_icon(ICON + "item_catfish.png", dried_fish)
item_icon(ICON + "item_catdeco.png", hat((220, 60, 70, 255)))
item_icon(ICON + "item_catstraw.png", hat((230, 200, 110, 255)))
def bell(c):
    c.ellipse(4, 6, 40, 10, (200, 40, 50, 255))
    c.ellipse(10, 14, 28, 28, (240, 190, 40, 255), (170, 120, 20, 255))
    c.ellipse(20, 30, 8, 6, (120, 80, 10, 255))
item_icon(ICON + "item_catbell.png", bell)
