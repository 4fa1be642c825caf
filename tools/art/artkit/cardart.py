"""The cards' pictures: each card's character (artkit.people) in the card's outfit, with what the
card's moment holds, at every size and suffix the screens load:

    card_<id>_<lv>      the full picture, clear around the figure (lv 1 plain, 2 evolved), also
                        under _0 (the detail screen) and _2 (the team member)
    card_<id>_<lv>_1    the cell: the figure over the attribute's backdrop
    card_<id>_<lv>_3    the round avatar (evolved: lit by a spotlight)
    card_<id>_<lv>_4    the team slot's picture (the plain full picture at the size the slots show it, at both levels)
    card_<id>_<lv>_5    the friend cell (evolved; the plain one is the cell)
    card_<id>_<lv>_6    the playback portrait: the top of the detail screen's picture, the bust
                        over the card's own background (ground), so a card looks one way

The card's character, rarity and main attribute come from the card table."""
import math

from PIL import Image, ImageDraw

from . import people
from .draw import ICON, image, mix, over, save
from .people import Outfit

ATTR = {1: ((255, 182, 206), (255, 120, 170)), 2: ((170, 210, 255), (100, 140, 240)),
        3: ((255, 214, 150), (255, 150, 90)), 4: ((210, 180, 255), (150, 110, 230))}


def table():
    """id -> (rarity, character number, main attribute) from the card table."""
    out = {}
    for line in open("content/tables/C_Card.tsv", encoding="utf-8"):
        if line.startswith("#") or not line.strip(): continue
        f = line.rstrip("\n").split("\t")
        out[int(f[0])] = (int(f[1]), int(f[3]), int(f[4]))
    return out


# --- what each card's moment holds, in head units beside the figure ------------------------------

def basketball(pen, evolved):
    pen.oval(2.05, 4.7, 0.75, 0.75, (236, 128, 60), (150, 70, 30), 0.06)
    pen.line(people.arc(2.05, 4.7, 0.75, 0.3, 180, 360, 12), (150, 70, 30), 0.05)
    pen.line([(2.05, 3.95), (2.05, 5.45)], (150, 70, 30), 0.05)


def sheet_music(pen, evolved):
    pen.poly([(-2.35, 3.5), (-1.0, 3.3), (-0.9, 5.2), (-2.25, 5.4)], (252, 250, 240), (150, 130, 120), 0.04)
    for k in range(4):
        y = 3.75 + k * 0.38
        pen.line([(-2.15, y + 0.05), (-1.1, y - 0.1)], (170, 160, 190), 0.03)
    pen.oval(-1.7, 4.3, 0.1, 0.08, (80, 70, 100))
    pen.oval(-1.35, 4.6, 0.1, 0.08, (80, 70, 100))


def night_stars(pen, evolved):
    people.sparkles(pen, [(-2.0, -0.6, 0.35), (2.1, 0.4, 0.28), (-2.2, 2.4, 0.24)], (255, 236, 150))


def umbrella(pen, evolved):
    canopy = (120, 150, 230) if not evolved else (170, 140, 240)
    rim = people.darker(canopy, 0.7)
    pen.line([(1.5, 5.2), (1.5, -1.6)], (110, 80, 70), 0.1)
    pen.line(people.arc(1.28, 5.2, 0.22, 0.22, 0, 180, 10), (110, 80, 70), 0.1)  # the crook under the hand
    pen.poly(people.arc(0.6, -1.5, 2.2, 1.0, 180, 360, 24), canopy, rim, 0.06)
    for k in range(1, 4):
        pen.line([(0.6, -2.5), (0.6 - 2.2 + k * 1.1, -1.5)], rim, 0.04)
    pen.line([(0.6, -2.5), (0.6, -2.75)], (110, 80, 70), 0.08)  # the tip over the dome


def stage_lights(pen, evolved):
    for x, y, r in ((-2.0, 0.0, 0.3), (2.0, 0.8, 0.36), (-2.1, 3.0, 0.24), (2.2, 3.8, 0.22)):
        people.sparkles(pen, [(x, y, r)], (255, 230, 240))


def snow(pen, evolved):
    for x, y in ((-2.0, -0.8), (-1.6, 1.4), (2.0, -0.2), (1.8, 2.2), (-2.2, 3.6), (2.1, 4.6), (1.4, -1.3)):
        pen.oval(x, y, 0.12, 0.12, (255, 255, 255), (200, 210, 240), 0.02)
    pen.poly([(-0.5, 1.62), (0.5, 1.62), (0.62, 2.0), (-0.62, 2.0)], (160, 200, 255), (100, 140, 210), 0.04)
    pen.poly([(0.2, 1.9), (0.55, 1.9), (0.62, 3.0), (0.3, 3.0)], (160, 200, 255), (100, 140, 210), 0.04)


def school_bag(pen, evolved):
    pen.poly([(1.6, 3.6), (2.6, 3.6), (2.7, 5.3), (1.5, 5.3)], (120, 80, 60), (70, 45, 35), 0.05)
    pen.line([(1.75, 3.6), (1.9, 3.0), (2.3, 3.0), (2.45, 3.6)], (70, 45, 35), 0.07)


def notebook(pen, evolved):
    pen.poly([(-1.4, 3.6), (1.4, 3.6), (1.5, 5.2), (-1.5, 5.2)], (250, 244, 228), (180, 150, 120), 0.05)
    pen.line([(0, 3.6), (0, 5.2)], (180, 150, 120), 0.04)
    for k in range(4):
        y = 3.9 + k * 0.3
        pen.line([(-1.2, y), (-0.2, y)], (200, 180, 200), 0.03)
        pen.line([(0.2, y), (1.2, y)], (200, 180, 200), 0.03)
    pen.line([(0.9, 5.0), (1.9, 3.8)], (235, 120, 160), 0.12)
    if evolved:
        pen.poly([(-0.6, 3.6), (-0.35, 3.6), (-0.35, 4.2), (-0.48, 4.05), (-0.6, 4.2)], (250, 210, 90))


def schedule(pen, evolved):
    pen.poly([(-1.2, 3.2), (1.2, 3.2), (1.2, 5.6), (-1.2, 5.6)], (250, 250, 255), (150, 120, 100), 0.06)
    pen.poly([(-0.4, 3.0), (0.4, 3.0), (0.4, 3.4), (-0.4, 3.4)], (200, 170, 90))
    for r in range(4):
        for c in range(3):
            x, y = -0.95 + c * 0.68, 3.6 + r * 0.48
            on = (r * 3 + c) % 4 == 1 or (evolved and (r + c) % 3 == 0)
            pen.poly([(x, y), (x + 0.52, y), (x + 0.52, y + 0.32), (x, y + 0.32)],
                     (245, 160, 190) if on else (225, 220, 240))


def coffee(pen, evolved):
    pen.line([(2.2, 2.0), (2.2, 5.6)], (120, 120, 140), 0.1)
    pen.oval(2.2, 1.7, 0.32, 0.42, (90, 90, 110), (60, 60, 80), 0.04)
    pen.poly([(-1.0, 4.2), (0.2, 4.2), (0.1, 5.4), (-0.9, 5.4)], (250, 250, 250), (200, 170, 150), 0.05)
    pen.line(people.arc(0.2, 4.75, 0.3, 0.3, -90, 90, 10), (200, 170, 150), 0.08)
    pen.oval(-0.4, 4.22, 0.58, 0.12, (130, 80, 50))
    steam = (255, 255, 255) if not evolved else (255, 230, 150)
    for k in range(3):
        x = -0.7 + k * 0.3
        pen.line([(x, 4.0), (x + 0.1, 3.7), (x, 3.4), (x + 0.1, 3.1)], steam, 0.05)


def bento(pen, evolved):
    pen.poly([(-1.4, 4.1), (1.4, 4.1), (1.4, 5.5), (-1.4, 5.5)], (200, 70, 80), (140, 40, 50), 0.05)
    pen.poly([(-1.25, 4.25), (1.25, 4.25), (1.25, 5.35), (-1.25, 5.35)], (250, 250, 245))
    pen.line([(0, 4.25), (0, 5.35)], (200, 70, 80), 0.05)
    pen.oval(-0.65, 4.8, 0.25, 0.25, (240, 120, 120))
    for k in range(3):
        pen.oval(0.35 + k * 0.32, 4.55, 0.13, 0.16, (250, 200, 80))
        pen.oval(0.35 + k * 0.32, 5.05, 0.13, 0.16, (120, 190, 110))


# card id -> (its outfit, what it holds)
LOOKS = {
    1001: (Outfit((136, 150, 226), (250, 250, 255), (206, 130, 220), (72, 72, 104), open_front=False), None),
    1002: (Outfit((250, 250, 255), (214, 226, 246), (110, 150, 226), (60, 66, 96)), sheet_music),
    1003: (Outfit((46, 46, 86), (240, 240, 252), (240, 200, 90), (36, 36, 62)), night_stars),
    1004: (Outfit((240, 120, 80), (252, 244, 226), (250, 240, 220), (70, 80, 110), open_front=False), basketball),
    1005: (Outfit((214, 186, 140), (240, 236, 226), (90, 110, 200), (70, 76, 110)), umbrella),  # a trench coat for the rain
    1006: (Outfit((226, 88, 120), (255, 232, 238), (255, 214, 110), (60, 46, 70)), stage_lights),
    1007: (Outfit((250, 250, 255), (226, 236, 252), (160, 200, 255), (110, 120, 160)), snow),
    1008: (Outfit((84, 160, 116), (250, 250, 240), (220, 60, 80), (56, 70, 90)), school_bag),
    2001: (Outfit((80, 90, 120), (236, 236, 246), (200, 200, 220), (60, 64, 80)), notebook),
    2002: (Outfit((200, 110, 140), (252, 240, 244), (250, 220, 120), (60, 50, 70), skirt=True), schedule),
    2003: (Outfit((110, 130, 110), (236, 232, 220), (230, 230, 210), (70, 70, 84)), coffee),
    2004: (Outfit((230, 150, 110), (255, 246, 236), (255, 235, 215), (80, 70, 90), skirt=True), bento),
}

# How far a card's prop reaches above the head (head units): the figure shrinks by that much so
# the prop stays whole in every picture, and in the cell it also stays clear of the cell's
# attribute mark and level pill across the top.
ABOVE = {1005: 1.45}

SIZES = {"full": (360, 540), "cell": (120, 165), "avatar": (240, 240), "slot": (100, 150), "friend": (100, 120),
         "portrait": (190, 250)}


def ground(attr, W, H, rich):
    """The card background by attribute as a pixel function: the attribute's colours with a halo
    ring, and, above N, soft rays and a glow (the detail screen's cardbg_large_*)."""
    light, deep = ATTR[attr]
    def f(x, y):
        u, v = x / W, y / H
        c = mix(light, deep, v * 0.8 + 0.2 * math.sin(u * 3)) + (255,)
        ring = abs(math.hypot(u - 0.5, (v - 0.35) * H / W) - 0.38)
        if ring < 0.01: c = over(c, (255, 255, 255, 120))
        if rich:
            # soft rays of light from behind the figure's head
            a = math.atan2(y - H * 0.3, x - W * 0.5)
            c = over(c, (255, 255, 255, 26 * max(0.0, math.sin(a * 9)) ** 2))
            a = max(0.0, 1 - math.hypot(u - 0.5, v - 0.3) * 2.2)
            c = over(c, (255, 250, 230, 150 * a))
        return c
    return f


_GROUNDS = {}
def full_ground(attr, rarity):
    """The detail screen's background of a card of this attribute and rarity, at the full size."""
    key = (attr, rarity > 2)
    if key not in _GROUNDS:
        _GROUNDS[key] = image(*SIZES["full"], ground(attr, *SIZES["full"], rarity > 2))
    return _GROUNDS[key]


def backdrop(cid, attr, rarity, w, h, evolved):
    light, deep = ATTR.get(attr, ATTR[1])
    if evolved:
        light, deep = people.lighter(light, 0.25), deep
    return people.backdrop(w, h, light, deep, cid * 7 + evolved, 8 + 3 * rarity)


def spotlight(bg):
    """An evolved card's avatar lit as on a stage: gold rays from behind the head and a warm glow,
    so its round picture is not taken for the plain one beside it in a list."""
    w, h = bg.size
    K = 4
    layer = Image.new("RGBA", (w * K, h * K), (0, 0, 0, 0))
    d = ImageDraw.Draw(layer)
    cx, cy, r = w * K / 2, h * K * 0.36, w * K
    for i in range(14):
        a = math.radians(i * 360 / 14 + 6)
        a0, a1 = a - math.radians(5.5), a + math.radians(5.5)
        d.polygon([(cx, cy), (cx + r * math.cos(a0), cy + r * math.sin(a0)), (cx + r * math.cos(a1), cy + r * math.sin(a1))],
                  fill=(255, 236, 160, 120))
    layer = layer.convert("RGBa").reduce(K).convert("RGBA")
    glow = image(w, h, lambda x, y: (255, 226, 140, int(170 * max(0.0, 1 - math.hypot(x / w - 0.5, y / h - 0.36) * 2.4))))
    out = bg.copy()
    out.alpha_composite(layer)
    out.alpha_composite(glow)
    return out


def pictures(cid, rarity, char, attr):
    """suffix -> picture of every card picture of card `cid`."""
    outfit, prop = LOOKS[cid]
    out = {}
    for lv in (1, 2):
        ev = lv == 2
        paint = (lambda pen, ev=ev: prop(pen, ev)) if prop else None
        above = ABOVE.get(cid, 0)
        def figure(w, h, fill=0.94, clear=0.0):
            if above:  # the figure and its prop together fill what the figure alone would, below `clear`
                fill = min(fill, 0.985 - clear) * 11.25 / (11.25 + above)
            return people.figure(char, w, h, outfit, ev, fill=fill, paint=paint)
        def over(w, h, pic, lit=False):
            bg = backdrop(cid, attr, rarity, w, h, ev)
            if lit: bg = spotlight(bg)
            bg.alpha_composite(pic)
            return people.carry(bg, pic)
        out["_%d" % lv] = out["_%d_0" % lv] = out["_%d_2" % lv] = figure(*SIZES["full"])
        out["_%d_1" % lv] = over(*SIZES["cell"], figure(*SIZES["cell"], 0.9, clear=0.2))
        out["_%d_3" % lv] = people.disc_cut(over(*SIZES["avatar"], people.disc_bust(char, SIZES["avatar"][0], outfit, ev), lit=ev))
        out["_%d_4" % lv] = out["_1_4"] if ev else figure(*SIZES["slot"])  # an evolved card's slot shows its first picture
        if ev: out["_2_5"] = over(*SIZES["friend"], figure(*SIZES["friend"], 0.9))
        # The portrait is the top of the card's own picture, props and all, so a card looks
        # the same wherever it is shown.
        pw, ph = SIZES["portrait"]
        art = out["_%d_2" % lv]
        cw, chh = 260, 260 * ph // pw
        box = art.getbbox() or (0, 0, art.size[0], art.size[1])
        x0 = min(max((box[0] + box[2]) // 2 - cw // 2, 0), art.size[0] - cw)
        cut = art.crop((x0, 0, x0 + cw, chh)).resize((pw, ph), Image.LANCZOS)
        bg = full_ground(attr if attr in ATTR else 1, rarity).crop((x0, 0, x0 + cw, chh)).resize((pw, ph), Image.LANCZOS)
        bg.alpha_composite(cut)
        out["_%d_6" % lv] = people.carry(bg, art)
    return out


def write(cid, info):
    """Writes every picture of card `cid` (info: rarity, character, attribute) under ui_icon/."""
    for suffix, im in pictures(cid, *info).items():
        save(ICON + "card_%d%s.png" % (cid, suffix), im)


def group(cards, w, h, bg=None, y=0.08, spread=0.27):
    """Several cards' figures side by side (a banner): [(char, outfit)], the middle one in front."""
    out = Image.new("RGBA", (w, h), (0, 0, 0, 0)) if bg is None else bg.copy()
    n = len(cards)
    order = sorted(range(n), key=lambda i: -abs(i - (n - 1) / 2))
    for i in order:
        char, outfit = cards[i]
        fw = int(w * 0.42)
        fig = people.figure(char, fw, int(h * (1 - y)), outfit)
        x = int(w / 2 + (i - (n - 1) / 2) * w * spread - fw / 2)
        out.alpha_composite(fig, (x, int(h * y)))
        people.carry(out, fig)
    return out
