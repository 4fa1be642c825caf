#!/usr/bin/env python3
"""Draws the pictures of the buttons that lead to a feature, 96 x 96 into
content/ui/resources/Dynamic/: the home screen's side buttons (menu_wish, menu_card, menu_phone,
menu_outside, menu_cat, menu_variety, menu_star, menu_date, menu_album), the story map's
shortcuts (the same phone, outing and card pictures, menu_puzzle and menu_idol), the cat change
screen's kind (menu_cat again), the friends' key (menu_key) and the stage result's ways on
(menu_upgrade, menu_company, menu_shop; the wish is menu_wish); and the four attributes' marks
for the templates, attr_1 to attr_4 (artkit.icons, as the cards' own icons); and the heart
test's cover, mindtest_cover (240 x 240); the padlock of a feature not open yet, menu_lock (40 x 40).
Each is a soft disc in the feature's colour with its picture on it, drawn four times larger and
scaled down, so its edges are smooth.
Run from the repository root: python3 tools/art/make-menu-icons-art.py"""
import math
from PIL import Image
from artkit.draw import DYN, mix, picture, save, shapes
from artkit.icons import attribute

K = 4
S = 96
WHITE = (255, 255, 255, 255)
INK = (90, 60, 80, 255)


def c(rgb, a=255):
    return tuple(int(v) for v in rgb[:3]) + (a,)


def dark(rgb, t=0.3):
    return c(mix(rgb[:3], (60, 30, 50), t))


def light(rgb, t=0.45):
    return c(mix(rgb[:3], (255, 255, 255), t))


class Pic:
    """S x S pixels drawn K times larger, in the small picture's pixel units."""
    def __init__(self, size=S):
        self.size = size
        self.im = picture(size * K, size * K)
        self.d = shapes(self.im)

    def p(self, pts):
        return [(x * K, y * K) for x, y in pts]

    def box(self, x0, y0, x1, y1):
        return [x0 * K, y0 * K, x1 * K - 1, y1 * K - 1]

    def ellipse(self, x0, y0, x1, y1, fill, outline=None, width=0):
        self.d.ellipse(self.box(x0, y0, x1, y1), fill=fill, outline=outline, width=int(width * K))

    def rect(self, x0, y0, x1, y1, fill, r=0, outline=None, width=0):
        self.d.rounded_rectangle(self.box(x0, y0, x1, y1), radius=int(r * K), fill=fill, outline=outline,
                                 width=int(width * K))

    def poly(self, pts, fill, outline=None, width=0):
        self.d.polygon(self.p(pts), fill=fill)
        if outline:
            self.line(pts + [pts[0]], outline, width)

    def line(self, pts, fill, width):
        self.d.line(self.p(pts), fill=fill, width=max(1, int(width * K)), joint="curve")

    def arc(self, x0, y0, x1, y1, a0, a1, fill, width):
        self.d.arc(self.box(x0, y0, x1, y1), a0, a1, fill=fill, width=int(width * K))

    def chord(self, x0, y0, x1, y1, a0, a1, fill):
        self.d.chord(self.box(x0, y0, x1, y1), a0, a1, fill=fill)

    def star(self, cx, cy, r, fill, inner=0.45, turn=-math.pi / 2):
        pts = []
        for k in range(10):
            a = turn + k * math.pi / 5
            rr = r if k % 2 == 0 else r * inner
            pts.append((cx + math.cos(a) * rr, cy + math.sin(a) * rr))
        self.poly(pts, fill)

    def heart(self, cx, cy, r, fill):
        self.ellipse(cx - r, cy - r * 0.9, cx + r * 0.05, cy + r * 0.15, fill)
        self.ellipse(cx - r * 0.05, cy - r * 0.9, cx + r, cy + r * 0.15, fill)
        self.poly([(cx - r * 0.95, cy - 0.2 * r), (cx + r * 0.95, cy - 0.2 * r), (cx, cy + r * 0.95)], fill)

    def shine(self, x, y, r, fill=WHITE):
        self.poly([(x, y - r), (x + r * 0.25, y - r * 0.25), (x + r, y), (x + r * 0.25, y + r * 0.25),
                   (x, y + r), (x - r * 0.25, y + r * 0.25), (x - r, y), (x - r * 0.25, y - r * 0.25)], fill)

    def save(self, name):
        save(DYN + name + ".png", self.im.resize((self.size, self.size), Image.LANCZOS))


def base(color):
    """The button's disc: a white rim, the colour lighter at the top, a soft gloss."""
    p = Pic()
    col = tuple(int(v * 255) for v in color[:3])
    p.ellipse(2, 3, 94, 95, c((120, 80, 110), 60))  # a soft shadow under it
    p.ellipse(1, 1, 93, 93, WHITE)
    for k in range(20):  # the face, lighter at the top
        t = k / 19
        p.ellipse(5 + k * 0.6, 5 + k * 0.3, 89 - k * 0.6, 89 - k * 0.9, c(mix(light(col, 0.3)[:3], col, t)))
    # the gloss laid over the face, not punched through it
    gloss = Pic()
    gloss.ellipse(22, 9, 72, 30, c((255, 255, 255), 28))
    p.im.alpha_composite(gloss.im)
    return p, col


def wish(color):
    p, col = base(color)
    # a shooting star: a golden star with a trail of light behind it
    for k in range(7):  # the trail: fading golden dots, smaller the farther behind
        t = k / 6
        r = 7 - 4.5 * t
        x, y = 40 - 22 * t, 56 + 20 * t - 4 * math.sin(t * math.pi)
        p.ellipse(x - r, y - r, x + r, y + r, c(mix((255, 225, 120), (255, 250, 230), t), int(230 - 120 * t)))
    p.star(56, 40, 25, (240, 170, 50, 255))
    p.star(56, 41, 19, (255, 218, 90, 255))
    p.ellipse(49, 35, 53, 41, INK)
    p.ellipse(60, 35, 64, 41, INK)
    p.arc(51, 40, 62, 48, 20, 160, INK, 1.6)
    p.shine(24, 26, 6)
    p.shine(78, 70, 5)
    p.shine(72, 18, 3.5)
    p.save("menu_wish")


def cards(color, name="menu_card"):
    p, col = base(color)
    for k, (fill, a) in enumerate((((250, 170, 205), -0.32), ((255, 255, 255), 0.22))):
        cx, cy = 42 + 14 * k, 50
        pts = [(cx + math.cos(a) * dx - math.sin(a) * dy, cy + math.sin(a) * dx + math.cos(a) * dy)
               for dx, dy in ((-16, -22), (16, -22), (16, 22), (-16, 22))]
        p.poly(pts, c(dark(col, 0.35)))
        inner = [(cx + math.cos(a) * dx - math.sin(a) * dy, cy + math.sin(a) * dx + math.cos(a) * dy)
                 for dx, dy in ((-14, -20), (14, -20), (14, 20), (-14, 20))]
        p.poly(inner, c(fill))
    # the front card's picture: a heart in a frame
    a = 0.22
    cx, cy = 56, 50
    frame = [(cx + math.cos(a) * dx - math.sin(a) * dy, cy + math.sin(a) * dx + math.cos(a) * dy)
             for dx, dy in ((-10, -15), (10, -15), (10, 8), (-10, 8))]
    p.poly(frame, c(light(col, 0.5)))
    p.heart(cx - 1.5, cy - 4, 7, (240, 100, 140, 255))
    p.star(cx + 4.5, cy + 14, 3.5, (240, 180, 60, 255))
    p.star(cx - 3.5, cy + 12.5, 3.5, (240, 180, 60, 255))
    p.save(name)


def phone(color):
    p, col = base(color)
    p.rect(31, 16, 65, 80, c(dark(col, 0.55)), 8)
    p.rect(34, 22, 62, 70, (235, 250, 245, 255), 3)
    p.rect(38, 27, 54, 35, (130, 200, 160, 255), 4)
    p.rect(42, 39, 58, 47, (250, 170, 200, 255), 4)
    p.rect(38, 51, 52, 59, (130, 200, 160, 255), 4)
    p.ellipse(45, 72, 51, 78, light(col, 0.6))
    p.heart(68, 24, 8, (240, 100, 140, 255))
    p.save("menu_phone")


def outside(color):
    p, col = base(color)
    # a folded map under a map pin
    fold = [(16, 58), (34, 50), (50, 58), (68, 50), (80, 56), (80, 78), (66, 84), (50, 76), (34, 84), (16, 78)]
    p.poly(fold, (255, 252, 240, 255))
    p.poly([(34, 50), (50, 58), (50, 76), (34, 84)], (225, 240, 215, 255))
    p.poly([(68, 50), (80, 56), (80, 78), (66, 84)], (225, 240, 215, 255))
    p.line([(20, 72), (30, 66), (42, 70), (56, 64), (72, 70)], (150, 190, 230, 255), 2.5)
    p.ellipse(31, 14, 65, 48, (230, 80, 90, 255))
    p.poly([(33, 38), (63, 38), (48, 66)], (230, 80, 90, 255))
    p.ellipse(40, 23, 56, 39, WHITE)
    p.ellipse(44, 27, 52, 35, (255, 200, 90, 255))
    p.save("menu_outside")


def cat(color, name="menu_cat"):
    # The sample cat's own head, cut from its body sheet, so the button shows the cat the room
    # and the change screen show.
    p, col = base(color)
    head = Image.open("content/spine/cat001.png").convert("RGBA").crop((288, 0, 512, 200))
    w = 72 * K
    head = head.resize((w, w * 200 // 224), Image.LANCZOS)
    p.im.alpha_composite(head, ((S * K - w) // 2, (S * K - head.height) // 2 + 2 * K))
    p.save(name)


def variety(color):
    p, col = base(color)
    # a clapperboard
    board = (70, 60, 90, 255)
    p.rect(20, 40, 76, 78, board, 4)
    p.rect(24, 46, 72, 74, (250, 245, 255, 255), 2)
    for k in range(3):
        p.line([(28, 54 + k * 7), (68, 54 + k * 7)], (200, 185, 225, 255), 2)
    top = [(18, 30), (74, 18), (77, 30), (21, 42)]
    p.poly(top, board)
    for k in range(4):  # the stripes of the clapper
        x = 24 + k * 13
        p.poly([(x, 29 - k * 2.8), (x + 7, 27.5 - k * 2.8), (x + 11, 38.5 - k * 2.8), (x + 4, 40 - k * 2.8)], WHITE)
    p.ellipse(17, 37, 25, 45, (255, 210, 90, 255))
    p.star(64, 64, 7, (255, 200, 60, 255))
    p.save("menu_variety")


def star_road(color):
    p, col = base(color)
    # a big star over a red carpet running into the distance; its near end follows the disc's
    # curve well inside the face, so no corner reaches the white rim
    def near(a0, a1):
        return [(47 + 33 * math.cos(math.radians(d)), 47 + 33 * math.sin(math.radians(d)))
                for d in range(a0, a1 - 1, -5)]
    p.poly([(42, 56), (52, 56)] + near(125, 55), (215, 60, 75, 255))
    p.poly([(45.5, 56), (48.5, 56)] + near(98, 82), (235, 95, 105, 255))
    for s in (-1, 1):
        p.line([(47 + s * 6, 58), (47 + s * 17, 74)], (255, 215, 110, 255), 2.2)
    p.star(48, 36, 26, (235, 160, 40, 255))
    p.star(48, 37, 20, (255, 215, 90, 255))
    p.star(48, 38, 9, (255, 245, 190, 255))
    p.shine(20, 28, 5)
    p.shine(76, 22, 6)
    p.save("menu_star")


def date(color):
    p, col = base(color)
    p.heart(44, 46, 28, (215, 70, 115, 255))
    p.heart(44, 46, 23, (245, 110, 150, 255))
    p.ellipse(27, 32, 37, 42, (255, 200, 220, 255))
    p.heart(68, 66, 13, WHITE)
    p.heart(68, 66, 10, (255, 170, 195, 255))
    p.shine(72, 26, 5)
    p.save("menu_date")


def album(color):
    p, col = base(color)
    gold, deep = (255, 205, 70, 255), (215, 150, 40, 255)
    p.arc(16, 24, 40, 50, 90, 270, deep, 5)
    p.arc(56, 24, 80, 50, 270, 450, deep, 5)
    p.chord(26, 2, 70, 62, 0, 180, deep)
    p.chord(29, 5, 67, 58, 0, 180, gold)
    p.rect(26, 18, 70, 33, deep)
    p.rect(29, 18, 67, 33, gold)
    p.rect(43, 56, 53, 68, deep)
    p.rect(32, 66, 64, 74, deep, 2)
    p.rect(28, 73, 68, 83, (150, 100, 70, 255), 3)
    p.star(48, 36, 9, WHITE)
    p.line([(36, 22), (36, 40)], c((255, 250, 220), 180), 3)
    p.save("menu_album")


def puzzle(color):
    p, col = base(color)
    fill = (250, 170, 205, 255)

    def piece(x, y, f):
        p.rect(x, y, x + 28, y + 28, f, 3)
        p.ellipse(x + 20, y + 7, x + 34, y + 21, f)  # the knob to the right
        p.ellipse(x + 7, y + 20, x + 21, y + 34, f)  # the knob below
    # four pieces fitted together, the first one's knobs in its neighbours' notches
    p.rect(50, 18, 78, 46, (185, 170, 245, 255), 3)
    p.rect(18, 50, 46, 78, (150, 215, 190, 255), 3)
    p.rect(52, 52, 78, 78, (255, 220, 120, 255), 3)
    piece(18, 18, fill)
    p.star(65, 65, 7, WHITE)
    p.save("menu_puzzle")


def idol(color):
    p, col = base(color)
    # a singer's microphone on its stand, in a spotlight
    p.poly([(38, 8), (58, 8), (78, 88), (18, 88)], c((255, 255, 255), 70))
    p.rect(44, 56, 52, 82, (120, 110, 140, 255), 2)
    p.rect(34, 80, 62, 86, (120, 110, 140, 255), 3)
    p.rect(40, 46, 56, 60, (90, 80, 110, 255), 3)
    p.ellipse(35, 16, 61, 50, (160, 160, 180, 255))
    p.ellipse(37, 18, 59, 48, (210, 210, 225, 255))
    for k in range(3):
        p.line([(40, 26 + k * 7), (56, 26 + k * 7)], (160, 160, 180, 255), 1.5)
    p.star(72, 30, 7, (255, 210, 80, 255))
    p.star(24, 44, 5, (255, 210, 80, 255))
    p.save("menu_idol")


def key(color):
    p, col = base(color)
    gold, deep = (255, 215, 90, 255), (205, 145, 40, 255)
    p.ellipse(16, 20, 50, 54, deep)
    p.ellipse(19, 23, 47, 51, gold)
    p.heart(33, 38, 8, (240, 110, 150, 255))
    p.poly([(44, 40), (48, 34), (82, 62), (78, 68)], deep)
    p.poly([(66, 58), (72, 52), (80, 60), (74, 66)], deep)
    p.poly([(58, 52), (63, 47), (69, 53), (64, 58)], deep)
    p.save("menu_key")


def upgrade(color):
    p, col = base(color)
    p.rect(22, 20, 58, 76, c(dark(col, 0.35)), 4)
    p.rect(24, 22, 56, 74, WHITE, 3)
    p.rect(28, 26, 52, 56, light(col, 0.5), 2)
    p.heart(40, 40, 8, (240, 100, 140, 255))
    p.ellipse(50, 42, 84, 76, (90, 190, 120, 255))
    p.poly([(67, 48), (79, 61), (71, 61), (71, 70), (63, 70), (63, 61), (55, 61)], WHITE)
    p.save("menu_upgrade")


def company(color):
    p, col = base(color)
    p.rect(26, 24, 70, 82, (245, 245, 255, 255), 3)
    p.poly([(22, 26), (48, 10), (74, 26)], c(dark(col, 0.3)))
    for r in range(3):
        for k in range(3):
            p.rect(32 + k * 12, 32 + r * 13, 40 + k * 12, 40 + r * 13, (150, 190, 240, 255), 1)
    p.rect(42, 68, 54, 82, c(dark(col, 0.3)), 2)
    p.star(48, 19, 4, (255, 210, 80, 255))
    p.save("menu_company")


def shop(color):
    p, col = base(color)
    p.arc(34, 14, 62, 44, 180, 360, WHITE, 4)
    p.rect(22, 30, 74, 80, WHITE, 6)
    p.rect(25, 33, 71, 77, (250, 170, 200, 255), 5)
    p.ellipse(32, 30, 38, 36, c(dark(col, 0.4)))
    p.ellipse(58, 30, 64, 36, c(dark(col, 0.4)))
    # a gem on the bag
    p.poly([(38, 50), (58, 50), (64, 57), (48, 72), (32, 57)], (120, 190, 250, 255))
    p.poly([(38, 50), (58, 50), (64, 57), (32, 57)], (175, 225, 255, 255))
    p.save("menu_shop")


def quiz():
    """The heart test's cover, 240 x 240 in units of a 96-pixel picture: a test sheet on a
    clipboard, a heart over its questions and a pencil ticking them."""
    p = Pic(240)
    u = 2.5
    q = lambda *v: [x * u for x in v]
    for k in range(20):
        t = k / 19
        p.ellipse(*q(4 + k * 0.5, 4 + k * 0.3, 92 - k * 0.5, 92 - k * 0.8), c(mix((255, 225, 235), (250, 190, 210), t)))
    p.rect(*q(26, 14, 70, 84), (205, 150, 110, 255), 5 * u)
    p.rect(*q(30, 22, 66, 80), WHITE, 2 * u)
    p.rect(*q(38, 10, 58, 20), (170, 160, 180, 255), 3 * u)
    p.heart(48 * u, 36 * u, 9 * u, (240, 100, 140, 255))
    for r in range(3):
        y = 52 + r * 9
        p.rect(*q(34, y, 40, y + 6), (250, 190, 210, 255), 1.5 * u)
        p.line([(43 * u, (y + 3) * u), (61 * u, (y + 3) * u)], (200, 190, 210, 255), 2 * u)
    p.line([(35 * u, 55 * u), (37 * u, 57 * u), (40.5 * u, 52.5 * u)], (220, 80, 120, 255), 1.6 * u)
    # the pencil, leaning on the sheet
    a, b = (76 * u, 44 * u), (60 * u, 78 * u)
    p.line([a, b], (255, 200, 80, 255), 7 * u)
    p.poly([(b[0] - 3.2 * u, b[1] - 1.5 * u), (b[0] + 3.2 * u, b[1] + 1.5 * u), (b[0] - 1.2 * u, b[1] + 7 * u)], (250, 225, 190, 255))
    p.poly([(b[0] - 1.6 * u, b[1] + 3.7 * u), (b[0] + 0.5 * u, b[1] + 4.7 * u), (b[0] - 1.2 * u, b[1] + 7 * u)], INK)
    p.line([a, (a[0] + 1.7 * u, a[1] - 3.6 * u)], (240, 130, 150, 255), 7 * u)
    p.shine(20 * u, 24 * u, 5 * u)
    p.shine(78 * u, 72 * u, 4 * u)
    p.save("mindtest_cover")


def padlock():
    """The mark on a feature button that is not open yet: a small gold padlock on a plum disc."""
    p = Pic(40)
    p.ellipse(1, 1, 39, 39, (255, 255, 255, 255))
    p.ellipse(3, 3, 37, 37, (110, 70, 110, 255))
    p.arc(13, 8, 27, 24, 180, 360, (255, 226, 140, 255), 3.2)
    p.line([(14.6, 16), (14.6, 20)], (255, 226, 140, 255), 3.2)
    p.line([(25.4, 16), (25.4, 20)], (255, 226, 140, 255), 3.2)
    p.rect(10, 18, 30, 32, (250, 200, 90, 255), r=3, outline=(200, 140, 50, 255), width=1)
    p.ellipse(18, 22, 22, 26, (150, 96, 40, 255))
    p.line([(20, 25), (20, 29)], (150, 96, 40, 255), 1.6)
    p.save("menu_lock")


# The colours are the buttons' own (as the templates gave their discs).
wish((0.98, 0.72, 0.80))
cards((0.72, 0.80, 0.98))
phone((0.70, 0.90, 0.80))
outside((0.98, 0.86, 0.62))
cat((0.95, 0.80, 0.65))
variety((0.85, 0.75, 0.98))
star_road((0.98, 0.70, 0.70))
date((0.98, 0.78, 0.90))
album((0.75, 0.88, 0.98))
puzzle((0.85, 0.75, 0.98))
idol((0.98, 0.72, 0.80))
key((0.98, 0.86, 0.55))
upgrade((0.93, 0.62, 0.70))
company((0.60, 0.66, 0.92))
shop((0.50, 0.78, 0.72))
for a in range(1, 5):
    save(DYN + "attr_%d.png" % a, attribute(a, 48))
quiz()
padlock()
