#!/usr/bin/env python3
"""Draws the pictures of the items and currencies that stand in shops, rewards and bags, one
picture per kind of thing, into content/ui_icon/: the gold coin (item_gold and the currency's
icon_gold; and content/ui/resources/Dynamic/icon_coin for templates), the gem, one
diamond for the paid and the free kind (item_paygem, item_freegem, and Dynamic/icon_gem), the wish ticket (item_gacha),
the energy drink (item_hp_s) and the energy reward (i00054), the live gift's glow stick (item_glowstick), the three experience books (item_exp_s,
item_exp_m and item_exp_l: blue with one star, green with two, purple with three),
the four lesson handouts in their attribute's colour (item_part_1 to item_part_4), the sweep
ticket (item_swap), the monthly card (item_vip), the date key (item_key), the hourglass
(item_reset), the exchange ticket (icon_exchangeticket, and
content/ui/resources/Dynamic/icon_ticket for templates), the evolution crystal (item_evolve),
the star-up materials (item_note, item_band, item_badge) and the event's cheer items
(item_cheer_ticket, item_bouquet, item_medal); and the item mall's goods pictures, 128 x 128: the gift
box (goods_pack), the VIP box (goods_vip), the energy crate (goods_energy), the token box (goods_love)
and the week's box (goods_week); and the gem shop's four top-ups, a heap that grows with the
amount (goods_gems_s, goods_gems_m, goods_gems_l, goods_gems_xl).
Each is drawn four times larger and scaled down, so its edges are smooth.
Run from the repository root: python3 tools/art/make-item-art.py"""
import math
from PIL import Image
from artkit.draw import DYN, ICON, mix, picture, save, shapes
from artkit.icons import attribute, table_colours

K = 4  # drawn at K times the size, then scaled down
WHITE = (255, 255, 255, 255)
# The base attributes' colours, as the attribute table gives them (決斷, 創意, 親和, 行動).
ATTR = table_colours()


def c(rgb, a=255):
    return tuple(int(v) for v in rgb[:3]) + (a,)


def dark(rgb, t=0.3):
    return c(mix(rgb[:3], (40, 20, 40), t))


def light(rgb, t=0.45):
    return c(mix(rgb[:3], (255, 255, 255), t))


class Pic:
    """A picture of S x S pixels drawn on a K times larger canvas in pixel units of the small one."""
    def __init__(self, S):
        self.S = S
        self.im = picture(S * K, S * K)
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

    def star(self, cx, cy, r, fill, inner=0.45):
        pts = []
        for k in range(10):
            a = -math.pi / 2 + k * math.pi / 5
            rr = r if k % 2 == 0 else r * inner
            pts.append((cx + math.cos(a) * rr, cy + math.sin(a) * rr))
        self.poly(pts, fill)

    def heart(self, cx, cy, r, fill):
        self.ellipse(cx - r, cy - r * 0.9, cx + r * 0.05, cy + r * 0.15, fill)
        self.ellipse(cx - r * 0.05, cy - r * 0.9, cx + r, cy + r * 0.15, fill)
        self.poly([(cx - r * 0.95, cy - 0.2 * r), (cx + r * 0.95, cy - 0.2 * r), (cx, cy + r * 0.95)], fill)

    def bolt(self, cx, cy, r, fill):
        self.poly([(cx + 0.15 * r, cy - r), (cx - 0.55 * r, cy + 0.15 * r), (cx - 0.05 * r, cy + 0.15 * r),
                   (cx - 0.2 * r, cy + r), (cx + 0.55 * r, cy - 0.2 * r), (cx + 0.05 * r, cy - 0.2 * r)], fill)

    def shine(self, x, y, r):
        """A small white glint."""
        self.poly([(x, y - r), (x + r * 0.25, y - r * 0.25), (x + r, y), (x + r * 0.25, y + r * 0.25),
                   (x, y + r), (x - r * 0.25, y + r * 0.25), (x - r, y), (x - r * 0.25, y - r * 0.25)], WHITE)

    def save(self, name, size=None):
        """Written at `size` pixels (S unless told: a picture some screen shows large)."""
        save(ICON + name + ".png", self.im.resize((size or self.S,) * 2, Image.LANCZOS))


# --- money ---
def coin(name, S=64):
    p = Pic(S)
    u = S / 64
    p.ellipse(3 * u, 5 * u, 61 * u, 63 * u, (196, 128, 40, 255))                # the coin's edge, seen below
    p.ellipse(3 * u, 2 * u, 61 * u, 60 * u, (236, 170, 50, 255))
    p.ellipse(9 * u, 8 * u, 55 * u, 54 * u, (252, 206, 84, 255), (222, 150, 40, 255), 2.5 * u)
    p.star(32 * u, 31 * u, 15 * u, (255, 240, 170, 255))
    p.arc(12 * u, 11 * u, 52 * u, 51 * u, 200, 250, (255, 250, 220, 255), 2.5 * u)
    p.save(name)
    return p


def gem(name, body, S=64):
    """A cut gem seen from the side: a crown of facets over a pointed base. Paid and free gems are
    spent and shown as one balance, so both kinds are this one diamond, as the top bar shows it."""
    p = Pic(S)
    u = S / 64
    top, mid, low = 14 * u, 26 * u, 58 * u
    l, r = 6 * u, 58 * u
    p.poly([(18 * u, top), (46 * u, top), (r, mid), (32 * u, low), (l, mid)], c(body))
    p.poly([(18 * u, top), (46 * u, top), (40 * u, mid), (24 * u, mid)], light(body, 0.55))   # the table
    p.poly([(l, mid), (18 * u, top), (24 * u, mid)], light(body, 0.3))
    p.poly([(r, mid), (46 * u, top), (40 * u, mid)], dark(body, 0.1))
    p.poly([(l, mid), (24 * u, mid), (32 * u, low)], light(body, 0.15))
    p.poly([(24 * u, mid), (40 * u, mid), (32 * u, low)], c(body))
    p.poly([(40 * u, mid), (r, mid), (32 * u, low)], dark(body, 0.25))
    p.line([(18 * u, top), (46 * u, top), (r, mid), (32 * u, low), (l, mid), (18 * u, top)], dark(body, 0.45), 1.6 * u)
    p.shine(20 * u, 20 * u, 5 * u)
    if name:
        p.save(name, 128)  # reward windows show a diamond at 96 px
    return p


def ticket(p, x0, y0, x1, y1, body, notch=5):
    """A ticket with round notches on its sides and a dashed tear line at its right."""
    p.rect(x0, y0, x1, y1, c(body), 6, dark(body, 0.3), 2)
    my = (y0 + y1) / 2
    for x in (x0, x1):
        p.ellipse(x - notch, my - notch, x + notch, my + notch, (0, 0, 0, 0))
    tear = x1 - (x1 - x0) * 0.28
    for k in range(5):
        y = y0 + 5 + k * (y1 - y0 - 10) / 5
        p.line([(tear, y), (tear, y + (y1 - y0 - 10) / 10)], light(body, 0.6), 1.6)
    return (x0 + tear) / 2, my


# --- tickets and cards ---
def wish_ticket():
    p = Pic(64)
    cx, cy = ticket(p, 3, 14, 61, 50, (240, 120, 165))
    p.star(cx, cy, 12, (255, 244, 180, 255))
    p.shine(cx + 10, cy - 8, 3)
    p.save("item_gacha", 128)  # the item mall shows it as a goods picture


def sweep_ticket():
    p = Pic(64)
    cx, cy = ticket(p, 3, 14, 61, 50, (245, 150, 70))
    for dx in (-9, 2):  # two chevrons: done at once
        p.poly([(cx + dx - 4, cy - 10), (cx + dx + 5, cy), (cx + dx - 4, cy + 10), (cx + dx - 9, cy + 10),
                (cx + dx, cy), (cx + dx - 9, cy - 10)], WHITE)
    p.save("item_swap")


def exchange_ticket():
    p = Pic(64)
    cx, cy = ticket(p, 3, 14, 61, 50, (70, 180, 175))
    p.rect(cx - 8, cy - 11, cx + 8, cy + 11, (255, 255, 255, 255), 3)   # a card on the ticket
    p.rect(cx - 5, cy - 8, cx + 5, cy + 8, (150, 220, 215, 255), 2)
    p.star(cx, cy, 4.5, WHITE)
    p.save("icon_exchangeticket")
    save(DYN + "icon_ticket.png", p.im.resize((64, 64), Image.LANCZOS))  # the same, for the screens' own templates


def vip_card():
    p = Pic(64)
    p.rect(4, 12, 60, 52, (236, 176, 60, 255), 7, (190, 120, 30, 255), 2.2)
    p.rect(8, 16, 56, 48, (250, 210, 110, 255), 5)
    p.poly([(18, 40), (16, 24), (24, 31), (32, 20), (40, 31), (48, 24), (46, 40)], (255, 250, 225, 255))   # a crown
    p.rect(18, 40, 46, 45, (255, 250, 225, 255), 1)
    for x, y in ((16, 24), (32, 20), (48, 24)):
        p.ellipse(x - 2.5, y - 2.5, x + 2.5, y + 2.5, (240, 110, 140, 255))
    p.line([(10, 18), (22, 18)], (255, 250, 230, 255), 1.5)
    p.save("item_vip")


# --- books and handouts ---
def book(name, S, body, stars):
    p = Pic(S)
    u = S / 64
    p.rect(10 * u, 6 * u, 56 * u, 60 * u, dark(body, 0.35), 4 * u)                 # the back cover
    p.rect(14 * u, 8 * u, 56 * u, 56 * u, (252, 248, 238, 255), 2 * u)              # the pages
    p.rect(8 * u, 4 * u, 52 * u, 56 * u, c(body), 4 * u, dark(body, 0.35), 1.6 * u)  # the cover
    p.rect(8 * u, 4 * u, 15 * u, 56 * u, dark(body, 0.2), 3 * u)                    # the spine
    p.rect(20 * u, 14 * u, 46 * u, 26 * u, light(body, 0.7), 2 * u)                 # the title label
    for k in range(stars):
        x = 33 * u + (k - (stars - 1) / 2) * 10 * u
        p.star(x, 41 * u, 5.5 * u, (255, 236, 140, 255))
    p.save(name)


def handout(k):
    """Lesson handout of attribute k (0..3): a clipped sheet in the attribute's colour with its mark."""
    body = ATTR[k]
    p = Pic(64)
    p.rect(9, 7, 55, 60, c(body), 5, dark(body, 0.35), 1.8)                          # the board
    p.rect(13, 13, 51, 56, (255, 252, 246, 255), 2)                                 # the sheet
    p.rect(24, 4, 40, 12, (210, 210, 220, 255), 3, (150, 150, 165, 255), 1.4)        # the clip
    for y in (36, 42, 48):
        p.line([(18, y), (46, y)], light(body, 0.35), 1.6)
    # the attribute's own mark, as the cards and the team totals show it
    mark = attribute(k + 1, 20 * K)
    p.im.alpha_composite(mark, (22 * K, 14 * K))
    p.save("item_part_%d" % (k + 1))


# --- things ---
def drink():
    p = Pic(64)
    body = (110, 200, 235)
    p.rect(26, 3, 38, 11, (240, 110, 120, 255), 2)                                   # the cap
    p.rect(27, 10, 37, 18, (220, 240, 250, 255), 1)                                  # the neck
    p.poly([(27, 17), (37, 17), (48, 28), (48, 58), (16, 58), (16, 28)], c(body))
    p.rect(16, 52, 48, 61, dark(body, 0.25), 4)
    p.rect(16, 30, 48, 50, (255, 250, 235, 255))                                     # the label
    p.bolt(32, 40, 9, (250, 190, 40, 255))
    p.line([(20, 22), (20, 27)], WHITE, 2)
    p.save("item_hp_s", 128)  # the shops' headers show it at 160 px


def glowstick():
    """The cheer glow stick the live broadcasts' viewers send: a pink light on a white grip, glowing."""
    p = Pic(64)
    glow = (255, 150, 200)
    for r, a in ((27, 40), (22, 70), (17, 110)):  # its glow, soft rings round the light, inside the picture
        p.ellipse(32 - r * 0.75, 28 - r, 32 + r * 0.75, 28 + r, c(glow, a))
    p.rect(22, 3, 42, 44, c(glow), 9, outline=c(dark(glow, 0.25)), width=2)      # the light
    p.rect(26, 8, 31, 38, (255, 235, 245, 230), 2)                               # its shine
    p.star(33, 24, 8, WHITE)
    p.rect(24, 43, 40, 62, (250, 248, 252, 255), 3, outline=(170, 150, 180, 255), width=2)  # the grip
    p.rect(24, 49, 40, 53, (230, 120, 170, 255))
    p.save("item_glowstick", 128)  # the gift window shows it large


def energy():
    """The energy reward: a round badge with a lightning bolt."""
    p = Pic(64)
    p.ellipse(3, 3, 61, 61, (250, 180, 60, 255))
    p.ellipse(8, 8, 56, 56, (255, 215, 100, 255))
    p.bolt(32, 32, 18, WHITE)
    p.save("i00054")


def key():
    p = Pic(64)
    gold, deep = (250, 196, 80, 255), (200, 130, 40, 255)
    p.heart(20, 22, 15, deep)
    p.heart(20, 22, 12, gold)
    p.heart(20, 22, 5, (255, 240, 200, 255))
    p.line([(30, 32), (56, 58)], deep, 8)
    p.line([(30, 32), (56, 58)], gold, 5)
    for t in (0.62, 0.82):  # the bit's teeth
        x, y = 30 + 26 * t, 32 + 26 * t
        p.line([(x, y), (x + 7, y - 7)], gold, 4.5)
    p.save("item_key")


def hourglass():
    p = Pic(64)
    wood, glass, sand = (170, 110, 80, 255), (220, 235, 250, 255), (245, 200, 100, 255)
    p.poly([(16, 10), (48, 10), (34, 32), (48, 54), (16, 54), (30, 32)], glass, (160, 180, 210, 255), 1.5)
    p.poly([(21, 14), (43, 14), (32, 28)], sand)                                     # sand left above
    p.poly([(32, 38), (44, 52), (20, 52)], sand)                                     # sand fallen below
    p.line([(32, 28), (32, 50)], sand, 1.5)
    for y in (5, 53):
        p.rect(10, y, 54, y + 7, wood, 3)
    p.line([(14, 12), (14, 52)], wood, 3)
    p.line([(50, 12), (50, 52)], wood, 3)
    p.save("item_reset")


def crystal():
    """The evolution crystal: a tall cluster of violet prisms."""
    p = Pic(64)
    for (cx, h, w, col) in ((22, 30, 11, (170, 130, 235)), (44, 28, 10, (150, 120, 225)), (32, 46, 14, (195, 160, 250))):
        top, base = 58 - h, 58
        p.poly([(cx - w / 2, base), (cx - w / 2, top + w / 2), (cx, top), (cx + w / 2, top + w / 2), (cx + w / 2, base)], c(col))
        p.poly([(cx - w / 2, base), (cx - w / 2, top + w / 2), (cx, top), (cx, base)], light(col, 0.35))
    p.rect(10, 54, 54, 61, (130, 100, 160, 255), 3)
    p.shine(28, 22, 4)
    p.save("item_evolve")


def note():
    """The practice notebook of the star-up: a spiral pad with a music staff."""
    p = Pic(64)
    body = (240, 150, 180)
    p.rect(10, 8, 54, 58, c(body), 5, dark(body, 0.3), 1.8)
    p.rect(14, 14, 50, 54, (255, 253, 248, 255), 2)
    for x in range(16, 50, 7):
        p.ellipse(x - 2, 5, x + 2, 12, (150, 150, 165, 255))
    for y in (24, 30, 36, 42):
        p.line([(17, y), (47, y)], (200, 190, 215, 255), 1.2)
    p.ellipse(22, 32, 30, 39, (120, 90, 150, 255))
    p.line([(29, 36), (29, 22)], (120, 90, 150, 255), 1.8)
    p.ellipse(34, 28, 42, 35, (120, 90, 150, 255))
    p.line([(41, 32), (41, 18)], (120, 90, 150, 255), 1.8)
    p.line([(29, 22), (41, 18)], (120, 90, 150, 255), 2.2)
    p.save("item_note")


def band():
    """The cheering wristband: a ring band with a star plate."""
    p = Pic(64)
    body = (110, 170, 240)
    p.ellipse(6, 16, 58, 56, None, dark(body, 0.2), 9)
    p.ellipse(8, 14, 56, 52, None, c(body), 7)
    p.rect(22, 4, 42, 24, (255, 245, 190, 255), 5, (230, 180, 60, 255), 1.8)
    p.star(32, 14, 7, (240, 150, 60, 255))
    p.save("item_band")


def badge():
    """The stage badge: a round medal on a ribbon."""
    p = Pic(64)
    p.poly([(20, 4), (30, 4), (34, 26), (24, 26)], (230, 90, 120, 255))
    p.poly([(34, 4), (44, 4), (40, 26), (30, 26)], (90, 140, 230, 255))
    p.ellipse(12, 20, 52, 60, (210, 150, 50, 255))
    p.ellipse(16, 24, 48, 56, (250, 205, 90, 255))
    p.star(32, 40, 11, (255, 245, 200, 255))
    p.save("item_badge")


def cheer_ticket():
    p = Pic(64)
    cx, cy = ticket(p, 3, 14, 61, 50, (150, 120, 225))
    p.heart(cx, cy + 1, 9, (255, 225, 240, 255))
    p.save("item_cheer_ticket")


def bouquet():
    p = Pic(64)
    p.poly([(20, 34), (44, 34), (36, 60), (28, 60)], (120, 190, 130, 255))            # the stems' wrap
    p.poly([(14, 30), (50, 30), (34, 58), (30, 58)], (250, 235, 215, 255))
    p.poly([(26, 44), (38, 44), (32, 52)], (240, 110, 140, 255))                      # the bow
    for (x, y, col) in ((22, 20, (245, 120, 160)), (42, 20, (250, 190, 90)), (32, 12, (240, 150, 200)),
                        (32, 26, (255, 230, 120)), (16, 30, (200, 150, 240)), (48, 30, (245, 120, 160))):
        p.ellipse(x - 7, y - 7, x + 7, y + 7, c(col))
        p.ellipse(x - 2.5, y - 2.5, x + 2.5, y + 2.5, light(col, 0.6))
    p.save("item_bouquet")


def medal():
    """The event's mission badge: a shield with a check."""
    p = Pic(64)
    body = (90, 170, 150)
    p.poly([(32, 4), (56, 12), (54, 36), (32, 60), (10, 36), (8, 12)], dark(body, 0.3))
    p.poly([(32, 9), (51, 15), (49, 35), (32, 54), (15, 35), (13, 15)], c(body))
    p.line([(21, 31), (29, 40), (44, 22)], WHITE, 5)
    p.save("item_medal")


# --- the gem shop's top-ups: the more gems, the bigger the heap ---
def gem_heaps():
    blue = (100, 160, 245)
    one = gem(None, blue).im  # 64 px drawn at K

    def put(p, x, y, size):
        g = one.resize((int(size * K),) * 2, Image.LANCZOS)
        p.im.alpha_composite(g, (int((x - size / 2) * K), int((y - size / 2) * K)))

    def sparkle(p, x, y, k):
        star = [(x, y - k), (x + k * 0.3, y - k * 0.3), (x + k, y), (x + k * 0.3, y + k * 0.3),
                (x, y + k), (x - k * 0.3, y + k * 0.3), (x - k, y), (x - k * 0.3, y - k * 0.3)]
        p.poly(star, (250, 205, 70, 255))
        p.line(star + [star[0]], (170, 120, 30, 255), 1.5)

    p = Pic(128)                                                   # a handful
    put(p, 64, 66, 92)
    sparkle(p, 104, 98, 14)
    p.save("goods_gems_s")
    p = Pic(128)                                                   # three
    put(p, 40, 56, 64)
    put(p, 88, 56, 64)
    put(p, 64, 80, 76)
    sparkle(p, 106, 102, 13)
    p.save("goods_gems_m")
    p = Pic(128)                                                   # a heap on a cushion
    p.ellipse(10, 92, 118, 122, (214, 92, 140, 255), (170, 60, 110, 255), 2)
    p.ellipse(22, 94, 106, 112, (236, 130, 172, 255))
    for x, y, w in ((30, 74, 44), (98, 74, 44), (50, 58, 46), (80, 58, 46), (64, 38, 48), (42, 88, 50), (86, 88, 50), (64, 84, 56)):
        put(p, x, y, w)
    sparkle(p, 108, 30, 12)
    sparkle(p, 18, 44, 8)
    p.save("goods_gems_l")
    p = Pic(128)                                                   # a chest brimming over
    wood, gold = (170, 100, 60), (250, 200, 80)
    for x, y, w in ((30, 52, 40), (98, 52, 40), (48, 40, 44), (80, 40, 44), (64, 26, 46), (40, 60, 40), (88, 60, 40), (64, 52, 48)):
        put(p, x, y, w)
    p.rect(14, 64, 114, 120, c(wood), 8, dark(wood, 0.35), 2.5)
    p.rect(14, 64, 114, 80, light(wood, 0.15), 6, dark(wood, 0.35), 2.5)       # the rim
    for x in (26, 94):
        p.rect(x, 64, x + 8, 120, c(gold), 2, dark(gold, 0.3), 1.5)             # gold bands
    p.rect(54, 82, 74, 104, c(gold), 4, dark(gold, 0.35), 2)                    # the lock
    p.ellipse(61, 88, 67, 96, dark(gold, 0.5))
    sparkle(p, 110, 22, 13)
    sparkle(p, 16, 30, 9)
    p.save("goods_gems_xl")


# --- the item mall's goods: a box each, with what it holds shown on it ---
def box(p, body, ribbon, lid=None, bow=True):
    """A gift box of 128 x 128 seen a little from above: lid, front, a ribbon across, a bow on top."""
    lid = lid or light(body, 0.25)
    p.rect(20, 58, 108, 118, c(body), 6, dark(body, 0.3), 2)                      # the front
    p.rect(14, 42, 114, 62, lid, 5, dark(body, 0.3), 2)                          # the lid
    p.rect(56, 42, 72, 118, c(ribbon))                                           # the ribbon down
    p.rect(20, 80, 108, 92, c(ribbon))                                           # and across
    if bow:
        p.ellipse(34, 18, 64, 46, c(ribbon), dark(ribbon, 0.25), 2)
        p.ellipse(64, 18, 94, 46, c(ribbon), dark(ribbon, 0.25), 2)
        p.ellipse(56, 30, 72, 46, light(ribbon, 0.3))
    p.shine(32, 70, 6)


def goods():
    p = Pic(128)
    box(p, (240, 130, 170), (250, 210, 100))
    p.save("goods_pack")
    p = Pic(128)
    box(p, (130, 90, 190), (250, 200, 80), bow=False)
    p.poly([(38, 40), (34, 10), (50, 24), (64, 6), (78, 24), (94, 10), (90, 40)], (250, 205, 80, 255))   # a crown on the lid
    for x, y in ((34, 10), (64, 6), (94, 10)):
        p.ellipse(x - 4, y - 4, x + 4, y + 4, (240, 110, 140, 255))
    p.save("goods_vip")
    p = Pic(128)   # a crate of energy drinks
    for k, x in enumerate((34, 64, 94)):
        p.rect(x - 11, 10 + (k % 2) * 6, x + 11, 22 + (k % 2) * 6, (240, 110, 120, 255), 3)
        p.rect(x - 14, 20 + (k % 2) * 6, x + 14, 70, (110, 200, 235, 255), 5)
        p.bolt(x, 46 + (k % 2) * 3, 10, (250, 190, 40, 255))
    p.rect(12, 60, 116, 118, (200, 150, 100, 255), 6, (150, 100, 60, 255), 2)
    for y in (76, 96):
        p.line([(16, y), (112, y)], (170, 120, 75, 255), 2)
    p.bolt(64, 88, 16, (255, 230, 120, 255))
    p.save("goods_energy")
    p = Pic(128)   # a heart box holding the three tokens
    p.heart(64, 70, 56, (220, 80, 120, 255))
    p.heart(64, 70, 48, (245, 140, 170, 255))
    for x, col in ((40, (250, 150, 180)), (64, (250, 210, 110)), (88, (160, 200, 250))):
        p.ellipse(x - 11, 46, x + 11, 68, c(col), dark(col, 0.3), 2)
        p.heart(x, 57, 6, WHITE)
    p.save("goods_love")
    p = Pic(128)   # the week's box: a box with a tag that reads seven
    box(p, (110, 170, 220), (250, 250, 255))
    p.rect(76, 4, 118, 40, (255, 250, 235, 255), 5, (230, 110, 130, 255), 2)
    p.rect(76, 4, 118, 14, (230, 110, 130, 255), 4)
    p.line([(88, 20), (106, 20), (94, 36)], (230, 110, 130, 255), 3.5)
    p.save("goods_week")


goods()
gem_heaps()
coin("item_gold")
# The screens' own templates show the same coin and the same gem, at the bars' size.
save(DYN + "icon_coin.png", coin("icon_gold").im.resize((40, 40), Image.LANCZOS))
gem("item_paygem", (100, 160, 245))
save(DYN + "icon_gem.png", gem("item_freegem", (100, 160, 245)).im.resize((40, 40), Image.LANCZOS))
wish_ticket()
sweep_ticket()
exchange_ticket()
vip_card()
book("item_exp_s", 128, (110, 160, 230), 1)  # the shops' headers show it at 160 px
book("item_exp_m", 128, (90, 170, 110), 2)
book("item_exp_l", 128, (170, 110, 200), 3)
for k in range(4):
    handout(k)
drink()
glowstick()
energy()
key()
hourglass()
crystal()
note()
band()
badge()
cheer_ticket()
bouquet()
medal()
