#!/usr/bin/env python3
"""Draws the walking scene's pictures:
   content/ui/walk_actor.png    the walker: the first lead standing (artkit.people)
   content/ui/walk_goal.png    the goal: a flag on a post with a star over a round stand
   content/ui/walk_ground.png   the floor laid flat under them: stage boards and a carpet to the goal, and its
                                .sheet.json: twelve strips a unit deep each (the scene lays them one behind
                                the other, so a picture drawn without perspective stays where the floor is)
   content/ui/walk_backdrop.png the stage's back: red curtains in folds under a gold valance, footlights
Run from the repository root: python3 tools/art/make-walk-art.py"""
import math
from PIL import Image
from artkit import people
from artkit.draw import UI, gradient, picture, save, shapes, sheet

save(UI + "walk_actor.png", people.figure(1, 180, 360))

# The goal, drawn four times over and averaged down like the people.
W, H, K = 200, 300, 4
im = picture(W * K, H * K)
d = shapes(im)
def p(x, y): return (x * K, y * K)
d.ellipse([*p(30, 268), *p(170, 296)], fill=(230, 190, 120, 255), outline=(170, 120, 70, 255), width=2 * K)
d.rectangle([*p(96, 40), *p(104, 282)], fill=(250, 246, 236, 255), outline=(170, 150, 130, 255), width=K)
d.polygon([p(104, 44), p(186, 66), p(104, 112)], fill=(240, 110, 150, 255), outline=(190, 70, 110, 255))
star = [p(140 + math.cos(math.radians(-90 + 36 * i)) * (18 if i % 2 == 0 else 7.5),
          77 + math.sin(math.radians(-90 + 36 * i)) * (18 if i % 2 == 0 else 7.5)) for i in range(10)]
d.polygon(star, fill=(255, 236, 140, 255))
d.ellipse([*p(88, 24), *p(112, 48)], fill=(255, 214, 90, 255), outline=(210, 150, 50, 255), width=K)
save(UI + "walk_goal.png", im.convert("RGBa").reduce(K).convert("RGBA"))

# The floor: warm boards across, a pink carpet along the walk with gold edges, a star at
# the goal's end; drawn at 40 pixels a unit, the size it is shown at, for the floor's 40 x 12
# units (the scene scales each strip by 2.5).
U = 40
W, H = 40 * U, 12 * U
im = gradient(W, H, (214, 172, 130, 255), (196, 150, 110, 255))
d = shapes(im)
# Boards run across only: a joint across a board would show, once laid in depth, as a saw
# line between the strips.
for k in range(1, 12):
    d.line([(0, k * U), (W, k * U)], fill=(170, 124, 92, 255), width=4)
d.rectangle([0, 92 * 2, W, 148 * 2], fill=(236, 130, 162, 255))
d.rectangle([0, 92 * 2, W, 97 * 2], fill=(250, 210, 110, 255))
d.rectangle([0, 143 * 2, W, 148 * 2], fill=(250, 210, 110, 255))
for x in range(2 * U, W, 4 * U):
    d.ellipse([x - 8, 232, x + 8, 248], fill=(255, 196, 214, 255))

# The near floor, strips 12 to 18 (one behind the other from z -6 towards the camera): the
# stage's front edge with its footlights and their glow on the boards, the dark pit before it.
# Drawn as one picture going away from the camera (row 0 at z -13), then cut into strips, each
# turned over, as a strip's top lies at its far edge.
K, NEAR = 2, 7
front = gradient(W * K, NEAR * U * K, (40, 16, 28, 255), (70, 30, 40, 255))
def z(v): return (v + 13) * U * K
fd = shapes(front)
fd.rectangle([0, z(-8.6), W * K, z(-6)], fill=(214, 172, 130, 255))
for k in range(1, 3):
    fd.line([(0, z(-6 - k)), (W * K, z(-6 - k))], fill=(170, 124, 92, 255), width=4 * K)
# The lamps' glow as a band along the edge, fading away from it: a strip is drawn as two
# flat triangles, so a round pool would break at their seam.
glow = gradient(W * K, int(z(-6.4) - z(-8.6)), (255, 236, 190, 90), (255, 236, 190, 0))
front.alpha_composite(glow, (0, int(z(-8.6))))
fd = shapes(front)
fd.rectangle([0, z(-8.9), W * K, z(-8.6)], fill=(240, 196, 100, 255))
fd.rectangle([0, z(-9.3), W * K, z(-8.9)], fill=(110, 50, 46, 255))
for x in range(U, W, 2 * U):
    fd.ellipse([(x - 0.35 * U) * K, z(-8.45), (x + 0.35 * U) * K, z(-8.15)],
               fill=(255, 244, 210, 255), outline=(200, 150, 70, 255), width=2 * K)
front = front.convert("RGBa").reduce(K).convert("RGBA")
floor = picture(W, (12 + NEAR) * U)
floor.alpha_composite(im)
for k in range(12, 12 + NEAR):
    far = -6 - (k - 12)  # the strip's far edge
    cut = front.crop((0, (far - 1 + 13) * U, W, (far + 13) * U)).transpose(Image.FLIP_TOP_BOTTOM)
    floor.alpha_composite(cut, (0, k * U))
save(UI + "walk_ground.png", floor)
sheet(UI + "walk_ground.sheet.json", [{"name": "walk_ground_%d" % k, "rect": [0, k * U, W, U]} for k in range(12 + NEAR)])

# The back of the stage, standing behind the floor's far edge, 44 x 12 units: drawn at 50
# pixels a unit, the size it is shown at (the scene scales it by 2), from units of 20 pixels.
BW, BH, K = 880, 240, 5  # drawn 5 times over, halved down
im = gradient(BW * K, BH * K, (110, 20, 44, 255), (170, 40, 66, 255))
top = picture(BW * K, BH * K)
d = shapes(top)
for x in range(0, BW * K, 2):  # the curtain's folds, lit on one side
    t = math.sin(x / K / 22 * 2 * math.pi)
    d.line([(x, 0), (x, BH * K)], fill=(255, 210, 220, int(40 * t)) if t > 0 else (30, 0, 16, int(-70 * t)), width=1)
for x in range(30, BW, 60):  # footlights' glow at the floor's edge
    d.ellipse([(x - 26) * K, (BH - 40) * K, (x + 26) * K, (BH + 10) * K], fill=(255, 236, 190, 70))
im.alpha_composite(top)
d = shapes(im)
d.rectangle([0, 0, BW * K, 30 * K], fill=(140, 26, 54, 255))
for x in range(0, BW, 44):
    d.ellipse([(x - 4) * K, 12 * K, (x + 48) * K, 48 * K], fill=(140, 26, 54, 255))
d.rectangle([0, 0, BW * K, 8 * K], fill=(230, 180, 90, 255))
for x in range(22, BW, 44):
    d.ellipse([(x - 5) * K, 36 * K, (x + 5) * K, 46 * K], fill=(240, 200, 110, 255))
for x in range(30, BW, 60):
    d.ellipse([(x - 6) * K, (BH - 10) * K, (x + 6) * K, (BH - 2) * K], fill=(255, 240, 200, 255))
save(UI + "walk_backdrop.png", im.convert("RGBa").reduce(2).convert("RGBA"))
