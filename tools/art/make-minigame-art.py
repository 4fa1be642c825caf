#!/usr/bin/env python3
"""Draws the stage mini-games' pictures:
   content/ui/bubble_star.png, bubble_note.png, bubble_heart.png: the bubble and talk-area marks;
   content/ui_icon/opt_question.png (the first lead wondering where to go,
      the three places in his thought), opt_park.png, opt_sea.png, opt_city.png: the picture option stage's pictures;
   content/ui_icon/char_img_1_0.png, char_img_2_0.png: the message games' character pictures;
   content/ui/bullet_room.png: the message game's live-stream room, dimmed under the comments;
   content/ui/random_stage.png: the bubble game's stage, dimmed under the bubbles.
Run from the repository root: python3 tools/art/make-minigame-art.py"""
import math
from PIL import Image
from artkit import people, scenery
from artkit.draw import cover, gradient, rgba, save, shapes

def star_d(px, py, cx, cy, r1, r2):
    # Distance-like value to a five-point star: negative inside.
    a = math.atan2(py - cy, px - cx) + math.pi / 2
    k = (a % (2 * math.pi / 5)) / (2 * math.pi / 5)
    r = r2 + (r1 - r2) * abs(1 - 2 * k)
    return math.hypot(px - cx, py - cy) - r

def star(x, y):
    d = star_d(x + 0.5, y + 0.5, 40, 42, 36, 15)
    return rgba((255, 205, 70), cover(d))
save("content/ui/bubble_star.png", 80, 80, star)

def note(x, y):
    px, py = x + 0.5, y + 0.5
    head = math.hypot((px - 30) / 1.3, py - 58) - 11
    stem = max(abs(px - 42) - 3, abs(py - 36) - 24)
    flag = max(abs(px - 50) - 8, abs(py - 16) - 5)
    return rgba((120, 150, 235), cover(min(head, stem, flag)))
save("content/ui/bubble_note.png", 80, 80, note)

def heart(x, y):
    px, py = (x + 0.5 - 28) / 22, (y + 0.5 - 30) / 22
    py = -py
    v = (px * px + py * py - 1) ** 3 - px * px * py ** 3
    return rgba((240, 110, 150), 1.0 if v <= 0 else 0.0)
save("content/ui/bubble_heart.png", 56, 56, heart)

# The picture option stage's places (180 x 220, drawn four times over and averaged down): a park
# with trees and a bench, the seaside with a sailboat, the city at night.
K = 4
def place(paint, top, bottom):
    im = gradient(180 * K, 220 * K, top + (255,), bottom + (255,))
    paint(shapes(im), lambda *v: tuple(c * K for c in v))
    return im.convert("RGBa").reduce(K).convert("RGBA")
def park(d, p):
    d.ellipse(p(118, 22, 158, 62), fill=(255, 246, 200, 255))
    for cx, cy in ((40, 40), (70, 34)):
        d.ellipse(p(cx - 20, cy - 8, cx + 20, cy + 8), fill=(255, 255, 255, 255))
    d.ellipse(p(-60, 110, 120, 200), fill=(140, 204, 130, 255))
    d.ellipse(p(60, 100, 260, 210), fill=(120, 190, 120, 255))
    d.rectangle(p(0, 150, 180, 220), fill=(128, 198, 120, 255))
    d.polygon([p(70, 220), p(110, 220), p(96, 150), p(86, 150)], fill=(236, 214, 170, 255))
    for tx, ty, r in ((30, 120, 22), (150, 112, 26), (120, 140, 16)):
        d.rectangle(p(tx - 3, ty, tx + 3, ty + 30), fill=(140, 100, 80, 255))
        d.ellipse(p(tx - r, ty - r * 1.4, tx + r, ty + r * 0.4), fill=(96, 170, 100, 255))
    d.rectangle(p(24, 178, 64, 184), fill=(180, 120, 90, 255))
    d.rectangle(p(24, 168, 64, 172), fill=(180, 120, 90, 255))
    for x in (28, 60):
        d.rectangle(p(x - 2, 184, x + 2, 196), fill=(120, 90, 70, 255))
    for fx, fy, c in ((140, 190, (250, 150, 180)), (150, 200, (255, 220, 120)), (130, 204, (240, 120, 150))):
        d.ellipse(p(fx - 4, fy - 4, fx + 4, fy + 4), fill=c + (255,))
def sea(d, p):
    d.ellipse(p(26, 30, 70, 74), fill=(255, 244, 196, 255))
    d.rectangle(p(0, 112, 180, 170), fill=(70, 150, 222, 255))
    for y in (124, 138, 152):
        for x in range(-10, 190, 30):
            d.arc(p(x, y - 6, x + 30, y + 6), 200, 340, fill=(200, 230, 255, 255), width=2 * K)
    d.polygon([p(0, 170), p(180, 160), p(180, 220), p(0, 220)], fill=(246, 224, 176, 255))
    d.polygon([p(110, 118), p(150, 118), p(144, 126), p(116, 126)], fill=(200, 90, 90, 255))
    d.polygon([p(130, 116), p(130, 70), p(152, 112)], fill=(255, 255, 255, 255))
    d.line([p(130, 70), p(130, 118)], fill=(120, 90, 80, 255), width=2 * K)
    d.ellipse(p(30, 186, 50, 198), fill=(250, 200, 200, 255))
def city(d, p):
    d.ellipse(p(128, 22, 160, 54), fill=(255, 250, 220, 255))
    d.ellipse(p(138, 18, 166, 48), fill=(60, 50, 110, 255))
    for sx, sy in ((20, 20), (50, 44), (80, 16), (104, 60), (30, 76), (160, 80)):
        d.ellipse(p(sx - 1.5, sy - 1.5, sx + 1.5, sy + 1.5), fill=(255, 250, 220, 255))
    for i, (x, w, h) in enumerate(((0, 30, 90), (28, 26, 120), (52, 34, 70), (84, 24, 110), (106, 32, 84), (136, 22, 130), (156, 30, 96))):
        top = 220 - h
        d.rectangle(p(x, top, x + w, 220), fill=(80 + 6 * (i % 3), 70, 130, 255))
        for wy in range(top + 8, 212, 12):
            for wx in range(x + 5, x + w - 6, 9):
                if (wx * 7 + wy * 3 + i) % 5: d.rectangle(p(wx, wy, wx + 4, wy + 5), fill=(255, 222, 150, 255))
def options():
    save("content/ui_icon/opt_park.png", place(park, (170, 215, 250), (220, 238, 250)))
    save("content/ui_icon/opt_sea.png", place(sea, (150, 200, 246), (230, 240, 255)))
    save("content/ui_icon/opt_city.png", place(city, (40, 34, 90), (110, 80, 150)))
options()
# The question's picture: the first lead wondering, the three places in his thought bubble.
def question():
    im = people.backdrop(600, 400, (255, 232, 242), (246, 214, 236), seed=3, sparks=8)
    him = people.bust(1, 270, 380)
    im.alpha_composite(him, (30, 20))
    top = Image.new("RGBA", (600 * K, 400 * K), (0, 0, 0, 0))
    d = shapes(top)
    for cx, cy, r in ((262, 150, 8), (290, 122, 13), (330, 96, 18)):
        d.ellipse([(cx - r) * K, (cy - r) * K, (cx + r) * K, (cy + r) * K], fill=(255, 255, 255, 240))
    d.ellipse([300 * K, 16 * K, 590 * K, 300 * K], fill=(255, 255, 255, 240), outline=(236, 180, 206, 255), width=3 * K)
    im.alpha_composite(top.convert("RGBa").reduce(K).convert("RGBA"))
    for k, (name, x, y, turn) in enumerate((("park", 330, 78, 8), ("sea", 400, 60, 0), ("city", 470, 78, -8))):
        pic = Image.open("content/ui_icon/opt_%s.png" % name).convert("RGBA").resize((90, 110), Image.LANCZOS)
        card = Image.new("RGBA", (98, 118), (255, 255, 255, 255))
        card.alpha_composite(pic, (4, 4))
        card = card.rotate(turn, resample=Image.BICUBIC, expand=True)
        im.alpha_composite(card, (x - 4, y + 40))
    return people.carry(im, him)
save("content/ui_icon/opt_question.png", question())

# The message games' characters: the first two leads' busts (artkit.people), clear around them.
for n in (1, 2):
    save("content/ui_icon/char_img_%d_0.png" % n, people.bust(n, 360, 450, zoom=0.95, head_y=150, fade=True))

# The rooms behind the games: a place of the sample world (artkit.scenery) under a dark veil, so
# white comments and bright bubbles stay clear over it.
def dimmed(pic, veil):
    pic.alpha_composite(Image.new("RGBA", pic.size, veil))
    return pic
save("content/ui/bullet_room.png", dimmed(scenery.studio(720, 1280, seed=3, mic=False), (14, 10, 28, 170)))
save("content/ui/random_stage.png", dimmed(scenery.stage(720, 1280, seed=8, color=(90, 80, 170)), (12, 8, 26, 120)))
