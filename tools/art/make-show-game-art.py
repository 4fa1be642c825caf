#!/usr/bin/env python3
"""Draws the show game's pictures: the gift bubble
content/ui/bubble_gift.png, the extra-mode characters' parts content/ui/r401_*.png
to r461_*.png (body, eyes, mouth, item), and the stage's skeletons: the performer
(content/spine/show_performer.png, .sheet.json, show_performer_SkeletonData.json, four
outfit skins, each with its lead's face) and the rabbit (show_rabbit.*). Run from the repository root:
python3 tools/art/make-show-game-art.py"""
import json, math
from PIL import Image, ImageDraw
from artkit import people
from artkit.draw import UI, Canvas

# The gift bubble: a translucent bubble with a ribboned box.
c = Canvas(96, 96)
c.ellipse(2, 2, 92, 92, (255, 220, 235, 150), (255, 255, 255, 230))
c.rect(30, 40, 36, 30, (240, 90, 120, 255))
c.rect(26, 32, 44, 10, (250, 120, 150, 255))
c.rect(45, 32, 6, 38, (255, 230, 120, 255))
c.ellipse(34, 22, 14, 12, (255, 230, 120, 255))
c.ellipse(48, 22, 14, 12, (255, 230, 120, 255))
c.ellipse(20, 16, 18, 12, (255, 255, 255, 200))
c.save(UI + "bubble_gift.png")

# The extra-mode characters: a tall figure in its outfit, its eyes, mouth and item.
for cid, suit, hair in ((401, (90, 110, 200, 255), (60, 40, 30, 255)), (421, (200, 90, 110, 255), (230, 190, 90, 255)),
                        (441, (90, 170, 120, 255), (30, 30, 40, 255)), (461, (160, 110, 200, 255), (200, 120, 60, 255))):
    r = UI + "r%d_" % cid
    c = Canvas(150, 220)
    skin = (250, 220, 200, 255)
    c.rect(50, 150, 18, 66, (50, 50, 70, 255)); c.rect(82, 150, 18, 66, (50, 50, 70, 255))
    c.ellipse(30, 70, 90, 100, suit, (40, 40, 60, 255))
    c.rect(68, 76, 14, 40, (255, 255, 255, 255))
    c.ellipse(44, 6, 62, 70, skin, (200, 160, 140, 255))
    c.ellipse(40, 0, 70, 34, hair)
    c.rect(40, 14, 12, 30, hair); c.rect(98, 14, 12, 30, hair)
    c.save(r + "body.png")
    c = Canvas(70, 20)
    for x0 in (6, 44):
        c.ellipse(x0, 2, 20, 16, (40, 40, 60, 255)); c.ellipse(x0 + 6, 5, 6, 6, (255, 255, 255, 255))
    c.save(r + "eyes.png")
    c = Canvas(30, 16)
    c.ellipse(2, 2, 26, 12, (220, 90, 110, 255))
    c.save(r + "mouth.png")
    c = Canvas(40, 60)
    c.ellipse(8, 0, 24, 24, (90, 90, 100, 255), (50, 50, 60, 255)); c.rect(17, 22, 6, 36, (60, 60, 70, 255))
    c.save(r + "item.png")

def sheet(name, rects, draw):
    w = max(x + rw for x, y, rw, rh in rects.values()); h = max(y + rh for x, y, rw, rh in rects.values())
    c = Canvas(w, h)
    draw(c)
    c.save("content/spine/%s.png" % name)
    json.dump({"sprites": [{"name": "%s_%s" % (name, k), "rect": list(r)} for k, r in rects.items()]},
              open("content/spine/%s.sheet.json" % name, "w"), indent=1)

def region(sprite, w, h, x=0, y=0, rot=0):
    return {"sprite": "sprite:" + sprite, "x": x, "y": y, "rotation": rot, "width": w, "height": h}

# The performer: one body and one head per outfit (skins red, blue, green, gold: the four leads'
# faces, artkit.people), sleeves in the outfit's colour and shared legs, drawn three times over the
# size the skeleton gives them. A limb's round top end sits on its joint, inside the body, so it
# stays joined however the dance turns it.
OUTFITS = {"red": (220, 80, 100), "blue": (80, 120, 220), "green": (80, 180, 120), "gold": (230, 180, 60)}
LEADS = {"red": 1, "blue": 2, "green": 4, "gold": 3}
X3 = 3
PR = {"leg": (0, 0, 14, 48)}
for i, k in enumerate(OUTFITS):
    PR["arm_" + k] = (14 + 12 * i, 0, 12, 40)
    PR["head_" + k] = (62 + 40 * i, 0, 40, 44)
    PR["body_" + k] = (222 + 42 * i, 0, 42, 60)
def performer_sheet():
    W = max(x + w for x, y, w, h in PR.values()) * X3
    H = max(y + h for x, y, w, h in PR.values()) * X3
    im = Image.new("RGBA", (W, H), (0, 0, 0, 0))
    def part(key, paint):
        x, y, w, h = PR[key]
        pic = Image.new("RGBA", (w * X3 * 4, h * X3 * 4), (0, 0, 0, 0))
        paint(ImageDraw.Draw(pic), w * X3 * 4, h * X3 * 4)
        im.alpha_composite(pic.convert("RGBa").reduce(4).convert("RGBA"), (x * X3, y * X3))
    skin, line = (253, 231, 218, 255), (200, 160, 150, 255)
    def leg(d, w, h):  # a trouser leg from the hip (the top) down to the shoe
        d.rounded_rectangle([w * 0.06, 2, w * 0.94, h * 0.9], radius=w * 0.4, fill=(54, 56, 80, 255),
                            outline=(30, 30, 46, 255), width=6)
        d.rounded_rectangle([w * 0.0, h * 0.84, w * 1.0, h - 2], radius=w * 0.3, fill=(70, 55, 70, 255),
                            outline=(40, 30, 40, 255), width=6)
    part("leg", leg)
    for k, col in OUTFITS.items():
        x, y, w, h = PR["head_" + k]
        pen = people.Pen(w * X3, h * X3, w * X3 / 2, h * X3 * 0.54, h * X3 / 3.5)
        look = people.LOOKS[LEADS[k]]
        pen.poly([(-0.36, 0.7), (0.36, 0.7), (0.38, 1.5), (-0.38, 1.5)], people.SKIN)  # the neck, into the collar
        people.face(pen, look)
        im.alpha_composite(pen.picture(), (x * X3, y * X3))
        dark = tuple(int(v * 0.65) for v in col) + (255,)
        def body(d, w, h, col=col, dark=dark):
            r, x0, x1, y0, y1 = w * 0.3, w * 0.04, w * 0.96, h * 0.02, h * 0.98  # round shoulders, a square hem
            pts = [(x0 + r - r * math.cos(math.radians(t)), y0 + r - r * math.sin(math.radians(t))) for t in range(0, 91, 6)]
            pts += [(w - x, y) for x, y in reversed(pts)] + [(x1, y1), (x0, y1)]
            d.polygon(pts, fill=col + (255,), outline=dark, width=8)
            d.polygon([(w * 0.36, h * 0.02), (w * 0.64, h * 0.02), (w * 0.56, h * 0.7), (w * 0.44, h * 0.7)], fill=(255, 255, 255, 255))
            d.polygon([(w * 0.46, h * 0.06), (w * 0.54, h * 0.06), (w * 0.57, h * 0.5), (w * 0.5, h * 0.58), (w * 0.43, h * 0.5)],
                      fill=(255, 214, 110, 255))
            d.rectangle([w * 0.06, h * 0.8, w * 0.94, h * 0.86], fill=(255, 240, 200, 255))
        part("body_" + k, body)
        def arm(d, w, h, col=col, dark=dark):  # a sleeve from the shoulder (the top), its cuff and the hand
            d.ellipse([w * 0.14, h * 0.8, w * 0.86, h - 2], fill=skin, outline=line, width=6)
            d.rounded_rectangle([w * 0.04, 2, w * 0.96, h * 0.84], radius=w * 0.46, fill=col + (255,), outline=dark, width=8)
            d.rectangle([w * 0.1, h * 0.74, w * 0.9, h * 0.8], fill=(255, 240, 200, 255))
        part("arm_" + k, arm)
    im.save("content/spine/show_performer.png", optimize=True)
    json.dump({"sprites": [{"name": "show_performer_%s" % k, "rect": [v * X3 for v in r]} for k, r in PR.items()]},
              open("content/spine/show_performer.sheet.json", "w"), indent=1)
performer_sheet()
bones = [{"name": "root"}, {"name": "hip", "parent": "root", "y": 44}, {"name": "torso", "parent": "hip"},
         {"name": "head", "parent": "torso", "y": 62},
         {"name": "armL", "parent": "torso", "x": -19, "y": 50, "rotation": -90, "length": 34},
         {"name": "armR", "parent": "torso", "x": 19, "y": 50, "rotation": -90, "length": 34},
         {"name": "legL", "parent": "hip", "x": -9, "rotation": -90, "length": 40},
         {"name": "legR", "parent": "hip", "x": 9, "rotation": -90, "length": 40}]
slots = [{"name": n, "bone": b, "attachment": a} for n, b, a in
         [("legL", "legL", "leg"), ("legR", "legR", "leg"), ("armL", "armL", "arm"), ("armR", "armR", "arm"),
          ("body", "torso", "body"), ("head", "head", "head")]]
def limbs(k="red"):
    leg, arm = region("show_performer_leg", 14, 48, 18, 0, 90), region("show_performer_arm_" + k, 12, 40, 14, 0, 90)
    return {"legL": {"leg": leg}, "legR": {"leg": dict(leg)}, "armL": {"arm": arm}, "armR": {"arm": dict(arm)}}
skins = []
for k in OUTFITS:
    a = limbs(k); a["body"] = {"body": region("show_performer_body_" + k, 42, 60, 0, 30)}
    a["head"] = {"head": region("show_performer_head_" + k, 40, 44, 0, 18)}
    skins.append({"name": k, "attachments": a})
skins.insert(0, {"name": "default", "attachments": dict(limbs(), body={"body": region("show_performer_body_red", 42, 60, 0, 30)},
                                                        head={"head": region("show_performer_head_red", 40, 44, 0, 18)})})
dance = {"bones": {"torso": {"translate": [[0, 0, 0], [0.5, 0, 6], [1, 0, 0]]},
                   "head": {"rotate": [[0, -6], [0.5, 6], [1, -6]]}, "armL": {"rotate": [[0, 0], [0.5, -120], [1, 0]]},
                   "armR": {"rotate": [[0, 0], [0.5, 120], [1, 0]]}}}
json.dump({"skeleton": {"width": 90, "height": 200}, "bones": bones, "slots": slots, "skins": skins,
           "animations": {"dance01": dance}}, open("content/spine/show_performer_SkeletonData.json", "w"), indent=1)

# The rabbit: a round body, a head with two long ears, hopping.
RR = {"body": (0, 0, 44, 40), "head": (44, 0, 36, 32), "ear": (80, 0, 12, 36)}
def draw_rabbit(c):
    x, y, w, h = RR["body"]; c.ellipse(x, y, w, h, (250, 250, 250, 255), (200, 190, 200, 255))
    x, y, w, h = RR["head"]; c.ellipse(x, y, w, h, (250, 250, 250, 255), (200, 190, 200, 255))
    c.ellipse(x + 8, y + 12, 5, 6, (60, 40, 50, 255)); c.ellipse(x + 23, y + 12, 5, 6, (60, 40, 50, 255))
    c.ellipse(x + 15, y + 20, 6, 4, (240, 140, 160, 255))
    x, y, w, h = RR["ear"]; c.ellipse(x, y, w, h, (250, 250, 250, 255), (240, 170, 190, 255))
sheet("show_rabbit", RR, draw_rabbit)
rbones = [{"name": "root"}, {"name": "body", "parent": "root", "y": 20}, {"name": "head", "parent": "body", "y": 30},
          {"name": "earL", "parent": "head", "x": -7, "y": 14}, {"name": "earR", "parent": "head", "x": 7, "y": 14}]
rslots = [{"name": n, "bone": b, "attachment": a} for n, b, a in
          [("earL", "earL", "ear"), ("earR", "earR", "ear"), ("body", "body", "body"), ("head", "head", "head")]]
rskin = {"earL": {"ear": region("show_rabbit_ear", 12, 36, 0, 16, 10)}, "earR": {"ear": region("show_rabbit_ear", 12, 36, 0, 16, -10)},
         "body": {"body": region("show_rabbit_body", 44, 40)}, "head": {"head": region("show_rabbit_head", 36, 32)}}
hop = {"bones": {"body": {"translate": [[0, 0, 0], [0.3, 0, 18], [0.6, 0, 0]]},
                 "earL": {"rotate": [[0, 0], [0.3, 15], [0.6, 0]]}, "earR": {"rotate": [[0, 0], [0.3, -15], [0.6, 0]]}}}
json.dump({"skeleton": {"width": 60, "height": 100}, "bones": rbones, "slots": rslots,
           "skins": [{"name": "default", "attachments": rskin}], "animations": {"hop01": hop}},
          open("content/spine/show_rabbit_SkeletonData.json", "w"), indent=1)
