#!/usr/bin/env python3
"""Draws the sample world's icons, frames and banners that no other script draws:
   content/ui_icon/: the coins of the star, tour and new voice shops (icon_star,
   icon_tourconcert, icon_newvoice) and the exchange coin's item (item_cardexchange); the
   avatar frames frame_star and frame_event; the event kinds of the calendar's records
   (img_typetalk, img_typemail, img_typecall); the live channel's and the tour's banners,
   slot icons and event pictures (banner_live, banner_tour, menu_live, menu_tour, act_live,
   act_tour), the pictures of the shop and welfare events (act_recharge, act_fund, act_buff,
   act_pass, act_luckytree, act_bingo, act_exchange, act_dailydraw) and of the other events (act_plot,
   act_score, act_flower, act_complex, act_mission, act_newvoice, act_bookmark, act_online, act_online2,
   act_step), each act_ picture the calendar's 640 x 200 banner with the event's name, and the step event's
   backgrounds step_bg_1 and step_bg_2; the item mall's VIP banner vip_banner (crown, title and what it gives) and its gift packs'
   pictures pack_1401, pack_1402 and pack_501, their names written on them (a gift-pack cell shows no name),
   and the love page's chocolate box goods_heart and cookie tin goods_cookie;
   content/ui/resources/Dynamic/: the login screen's server states server_state_1 to 4, the step event's boost reward reward_buff
   (maintenance, flowing, normal, busy).
Run from the repository root: python3 tools/art/make-more-icons-art.py"""
import math
from PIL import Image
from artkit.draw import DYN, ICON, caption, gradient, mix, painted, picture, save, shapes

WHITE = (255, 255, 255, 255)
CREAM = (255, 248, 230, 255)


def star(d, cx, cy, r, fill, inner=0.45, points=5, turn=-math.pi / 2):
    pts = []
    for k in range(points * 2):
        a = turn + k * math.pi / points
        rr = r if k % 2 == 0 else r * inner
        pts.append((cx + math.cos(a) * rr, cy + math.sin(a) * rr))
    d.polygon(pts, fill=fill)


def heart(d, cx, cy, r, fill):
    d.ellipse([cx - r, cy - r * 0.9, cx, cy + r * 0.1], fill=fill)
    d.ellipse([cx, cy - r * 0.9, cx + r, cy + r * 0.1], fill=fill)
    d.polygon([(cx - r * 0.97, cy - 0.25 * r), (cx + r * 0.97, cy - 0.25 * r), (cx, cy + r * 0.95)], fill=fill)


def note(d, cx, cy, r, fill):
    d.ellipse([cx - r * 0.55, cy + r * 0.2, cx + r * 0.05, cy + r * 0.7], fill=fill)
    d.rectangle([cx - r * 0.05, cy - r * 0.7, cx + r * 0.08, cy + r * 0.45], fill=fill)
    d.polygon([(cx + r * 0.08, cy - r * 0.7), (cx + r * 0.55, cy - r * 0.45), (cx + r * 0.08, cy - r * 0.3)], fill=fill)


def mic(d, cx, cy, r, fill):
    d.rounded_rectangle([cx - r * 0.28, cy - r * 0.75, cx + r * 0.28, cy + r * 0.1], radius=int(r * 0.28), fill=fill)
    d.arc([cx - r * 0.5, cy - r * 0.35, cx + r * 0.5, cy + r * 0.35], 0, 180, fill=fill, width=max(2, int(r * 0.12)))
    d.rectangle([cx - r * 0.06, cy + r * 0.35, cx + r * 0.06, cy + r * 0.7], fill=fill)
    d.rectangle([cx - r * 0.35, cy + r * 0.65, cx + r * 0.35, cy + r * 0.77], fill=fill)


def coin(S, rim, face, mark):
    """A round coin S x S: a darker rim, a lighter face and a white mark drawn by `mark`."""
    im = picture(S, S)
    d = shapes(im)
    d.ellipse([1, 1, S - 2, S - 2], fill=rim)
    d.ellipse([S * 0.1, S * 0.1, S * 0.9, S * 0.9], fill=face)
    mark(d, S / 2, S / 2, S * 0.3)
    return im



# the step event's boost reward: a rising arrow with a spark on a gold coin, drawn large and scaled down
def boost(d, x, y, r):
    d.polygon([(x, y - r * 1.15), (x + r * 0.85, y - r * 0.1), (x + r * 0.35, y - r * 0.1), (x + r * 0.35, y + r),
               (x - r * 0.35, y + r), (x - r * 0.35, y - r * 0.1), (x - r * 0.85, y - r * 0.1)], fill=WHITE)
    star(d, x + r * 0.95, y - r * 0.85, r * 0.3, (255, 250, 210, 255))
save(DYN + "reward_buff.png", coin(320, (225, 150, 40, 255), (252, 200, 80, 255), boost).resize((80, 80), Image.LANCZOS))

# --- the shops' coins ---
save(ICON + "icon_star.png", coin(64, (120, 110, 220, 255), (170, 160, 250, 255), lambda d, x, y, r: star(d, x, y, r, WHITE)))
save(ICON + "icon_tourconcert.png", coin(64, (220, 110, 90, 255), (250, 160, 130, 255), lambda d, x, y, r: mic(d, x, y, r, WHITE)))
save(ICON + "icon_newvoice.png", coin(64, (70, 170, 170, 255), (120, 215, 210, 255), lambda d, x, y, r: note(d, x, y, r, WHITE)))
# The exchange coin as an item: two cards fanned behind the coin.
im = picture(96, 96)
d = shapes(im)
for k, c in enumerate(((250, 180, 210, 255), (190, 170, 250, 255))):
    a = -0.35 + 0.7 * k
    cx, cy = 40 + 18 * k, 40
    pts = [(cx + math.cos(a) * dx - math.sin(a) * dy, cy + math.sin(a) * dx + math.cos(a) * dy)
           for dx, dy in ((-18, -26), (18, -26), (18, 26), (-18, 26))]
    d.polygon(pts, fill=c, outline=WHITE)
d.ellipse([46, 46, 92, 92], fill=(220, 140, 60, 255))
d.ellipse([51, 51, 87, 87], fill=(250, 190, 90, 255))
star(d, 69, 69, 12, WHITE)
save(ICON + "item_cardexchange.png", im)


# --- avatar frames: a ring 128 x 128 open inside, as frame_default ---
def ring(c1, c2, deco):
    S = 128
    im = picture(S, S)
    d = shapes(im)
    for k in range(10):  # the band, light to deep inwards
        t = k / 9
        d.ellipse([6 + k, 6 + k, S - 7 - k, S - 7 - k], outline=tuple(int(v) for v in mix(c1, c2, t)) + (255,), width=2)
    for k in range(4):
        a = -math.pi / 2 + k * math.pi / 2 + math.pi / 4
        deco(d, S / 2 + math.cos(a) * 54, S / 2 + math.sin(a) * 54, 10)
    return im


save(ICON + "frame_star.png", ring((200, 220, 255), (120, 140, 230), lambda d, x, y, r: star(d, x, y, r, (255, 240, 150, 255))))
save(ICON + "frame_event.png", ring((255, 200, 225), (235, 110, 160), lambda d, x, y, r: heart(d, x, y, r * 0.9, WHITE)))


# --- the calendar records' kinds: a badge with a mark each ---
def badge(S, fill, mark):
    im = picture(S, S)
    d = shapes(im)
    d.ellipse([1, 1, S - 2, S - 2], fill=fill)
    mark(d, S, S)
    return im


def bubble(d, S, _):
    d.rounded_rectangle([S * 0.22, S * 0.28, S * 0.78, S * 0.62], radius=int(S * 0.1), fill=WHITE)
    d.polygon([(S * 0.32, S * 0.6), (S * 0.44, S * 0.6), (S * 0.3, S * 0.76)], fill=WHITE)


def letter(d, S, _):
    d.rectangle([S * 0.24, S * 0.32, S * 0.76, S * 0.68], fill=WHITE)
    d.line([(S * 0.24, S * 0.32), (S * 0.5, S * 0.52), (S * 0.76, S * 0.32)], fill=(150, 120, 200, 255), width=max(2, S // 20))


def receiver(d, S, _):
    d.arc([S * 0.25, S * 0.25, S * 0.75, S * 0.75], 100, 260, fill=WHITE, width=max(3, S // 9))
    d.ellipse([S * 0.36, S * 0.2, S * 0.52, S * 0.36], fill=WHITE)
    d.ellipse([S * 0.36, S * 0.64, S * 0.52, S * 0.8], fill=WHITE)


save(ICON + "img_typetalk.png", badge(64, (90, 190, 120, 255), bubble))
save(ICON + "img_typemail.png", badge(64, (170, 120, 210, 255), letter))
save(ICON + "img_typecall.png", badge(64, (240, 150, 70, 255), receiver))

# --- the login screen's server states: a dot with a mark each ---
for k, (fill, mark) in enumerate((((150, 150, 160, 255), "wrench"), ((90, 190, 110, 255), "one"),
                                  ((235, 190, 60, 255), "two"), ((230, 80, 90, 255), "three")), 1):
    S = 32
    im = picture(S, S)
    d = shapes(im)
    d.ellipse([1, 1, S - 2, S - 2], fill=fill, outline=WHITE, width=2)
    if mark == "wrench":
        d.line([(9, 23), (21, 11)], fill=WHITE, width=4)
        d.ellipse([17, 6, 27, 16], outline=WHITE, width=3)
    else:  # signal bars, one to three lit
        for b in range(3):
            x0 = 8 + b * 6
            d.rectangle([x0, 22 - 4 * (b + 1), x0 + 4, 23], fill=WHITE if b < ("one", "two", "three").index(mark) + 1
                        else (255, 255, 255, 110))
    save(DYN + "server_state_%d.png" % k, im)


# --- event pictures, 320 x 140: a backdrop and a centre piece, as act_plot and banner_plot ---
class Scaled:
    """A drawing laid out at 1x and drawn k times larger: its coordinates, widths and radii scaled."""
    def __init__(self, d, k):
        self.d, self.k = d, k

    def _s(self, v):
        if isinstance(v, (int, float)): return v * self.k
        return [self._s(x) for x in v] if isinstance(v, list) else tuple(self._s(x) for x in v)

    def __getattr__(self, name):
        f = getattr(self.d, name)
        def call(xy, *a, **kw):
            for key in ("width", "radius"):
                if key in kw: kw[key] = max(1, int(round(kw[key] * self.k)))
            return f(self._s(xy), *a, **kw)
        return call


def banner(top, bottom, piece, K=4, size=None):
    """The 320 x 140 banner drawn K times larger and brought down (to `size`, or its own)."""
    im = gradient(320 * K, 140 * K, top, bottom)
    im = painted(im, lambda d: [Scaled(d, K).ellipse([cx - r, cy - r, cx + r, cy + r], fill=(255, 255, 255, 60))
                                for cx, cy, r in ((40, 30, 18), (280, 40, 26), (250, 110, 14), (70, 110, 10))])
    d = Scaled(shapes(im), K)
    piece(d)
    d.rectangle([0, 0, 319.75, 139.75], outline=WHITE, width=2)
    return im.resize(size or (320, 140), Image.LANCZOS)


def live_piece(d):
    d.rounded_rectangle([110, 30, 210, 100], radius=10, fill=CREAM)  # a phone showing a broadcast
    d.rectangle([118, 38, 202, 88], fill=(120, 90, 170, 255))
    d.polygon([(150, 50), (150, 78), (175, 64)], fill=WHITE)
    d.ellipse([218, 30, 234, 46], fill=(240, 80, 100, 255))  # the on-air dot
    for k in range(3):
        d.arc([208 - 8 * k, 20 - 8 * k, 244 + 8 * k, 56 + 8 * k], 300, 30, fill=WHITE, width=3)


def tour_piece(d):
    d.rectangle([60, 95, 260, 115], fill=(120, 70, 110, 255))  # the stage
    for x in (70, 250):  # two beams from the sides meeting at the singer's stand
        d.polygon([(x - 8, 0), (x + 8, 0), (172, 95), (148, 95)], fill=(250, 220, 240, 255))
    mic(d, 160, 60, 36, WHITE)


def coins_piece(d):
    for k in range(3):
        x, y = 120 + 36 * k, 60 - 10 * (k % 2)
        d.ellipse([x, y, x + 44, y + 44], fill=(220, 150, 60, 255))
        d.ellipse([x + 5, y + 5, x + 39, y + 39], fill=(250, 200, 90, 255))
        star(d, x + 22, y + 22, 10, WHITE)


def fund_piece(d):
    for k in range(4):  # a growing bar chart with an arrow
        d.rectangle([110 + 26 * k, 110 - 18 * (k + 1), 130 + 26 * k, 110], fill=WHITE)
    d.line([(104, 90), (150, 60), (176, 72), (220, 30)], fill=(250, 210, 90, 255), width=5)
    d.polygon([(220, 20), (230, 40), (208, 36)], fill=(250, 210, 90, 255))


def buff_piece(d):
    d.polygon([(160, 20), (200, 70), (176, 70), (176, 120), (144, 120), (144, 70), (120, 70)], fill=WHITE)


def pass_piece(d):
    d.rounded_rectangle([100, 34, 220, 106], radius=12, fill=CREAM)
    d.line([(190, 34), (190, 106)], fill=(200, 170, 200, 255), width=2)
    star(d, 145, 70, 24, (240, 130, 170, 255))


def tree_piece(d):
    d.rectangle([152, 80, 168, 124], fill=(150, 100, 70, 255))
    for cx, cy, r in ((160, 56, 40), (128, 74, 26), (192, 74, 26)):
        d.ellipse([cx - r, cy - r, cx + r, cy + r], fill=(120, 200, 120, 255))
    for cx, cy in ((140, 50), (176, 44), (160, 76), (196, 70)):
        d.ellipse([cx - 7, cy - 7, cx + 7, cy + 7], fill=(250, 200, 80, 255))


def bingo_piece(d):
    for r in range(3):
        for c in range(3):
            x, y = 115 + 32 * c, 24 + 32 * r
            d.rounded_rectangle([x, y, x + 28, y + 28], radius=5, fill=(255, 150, 190, 255) if r == c else CREAM)
    d.line([(115, 24), (207, 116)], fill=(200, 80, 130, 255), width=4)


def exchange_piece(d):
    d.rounded_rectangle([86, 40, 146, 100], radius=10, fill=CREAM)
    d.rounded_rectangle([174, 40, 234, 100], radius=10, fill=CREAM)
    star(d, 204, 70, 18, (240, 130, 170, 255))
    d.ellipse([101, 55, 131, 85], fill=(120, 190, 230, 255))
    d.polygon([(150, 58), (170, 70), (150, 82)], fill=WHITE)


def draw_piece(d):
    d.ellipse([100, 60, 220, 120], fill=(120, 190, 240, 255))  # a wishing pool
    d.ellipse([112, 68, 208, 112], fill=(170, 220, 250, 255))
    for k, c in enumerate(((250, 130, 160, 255), (250, 210, 90, 255), (150, 120, 230, 255))):
        d.ellipse([130 + 24 * k, 24 + 6 * (k % 2), 150 + 24 * k, 44 + 6 * (k % 2)], fill=c)


BANNERS = {
    "live": ((110, 80, 170, 255), (230, 130, 190, 255), live_piece),
    "tour": ((60, 50, 100, 255), (200, 100, 150, 255), tour_piece),
    "recharge": ((255, 200, 120, 255), (240, 130, 110, 255), coins_piece),
    "fund": ((110, 180, 230, 255), (90, 120, 210, 255), fund_piece),
    "buff": ((250, 150, 170, 255), (220, 90, 140, 255), buff_piece),
    "pass": ((170, 140, 240, 255), (110, 90, 200, 255), pass_piece),
    "luckytree": ((190, 235, 200, 255), (110, 190, 150, 255), tree_piece),
    "bingo": ((255, 220, 150, 255), (250, 160, 120, 255), bingo_piece),
    "exchange": ((200, 230, 250, 255), (140, 180, 240, 255), exchange_piece),
    "dailydraw": ((230, 210, 255, 255), (170, 150, 240, 255), draw_piece),
}
def plot_piece(d):
    for k in range(5):  # lanterns on a string under a moon
        x = 100 + 30 * k
        d.line([(x, 34), (x, 44)], fill=(90, 60, 70, 255), width=2)
        d.ellipse([x - 10, 44, x + 10, 70], fill=(240, 110, 120, 255) if k % 2 else (250, 190, 90, 255))
    d.line([(80, 34), (240, 34)], fill=(90, 60, 70, 255), width=2)
    d.ellipse([210, 70, 246, 106], fill=(255, 245, 200, 255))
    d.rectangle([60, 110, 260, 122], fill=(90, 110, 90, 255))


def trophy(d, cx, cy, r, cup, star_col=WHITE):
    d.polygon([(cx - r, cy - r), (cx + r, cy - r), (cx + r * 0.6, cy + r * 0.3), (cx - r * 0.6, cy + r * 0.3)], fill=cup)
    d.rectangle([cx - r * 0.12, cy + r * 0.3, cx + r * 0.12, cy + r * 0.8], fill=cup)
    d.rectangle([cx - r * 0.5, cy + r * 0.8, cx + r * 0.5, cy + r], fill=cup)
    star(d, cx, cy - r * 0.4, r * 0.35, star_col)


def score_piece(d):
    trophy(d, 160, 64, 40, (250, 200, 80, 255))


def flower_piece(d):
    d.polygon([(140, 80), (180, 80), (166, 124), (154, 124)], fill=(250, 235, 215, 255))
    for x, y, c in ((140, 56, (245, 120, 160)), (180, 56, (250, 190, 90)), (160, 40, (240, 150, 200)), (160, 66, (255, 230, 120)),
                    (124, 70, (200, 150, 240)), (196, 70, (245, 120, 160))):
        d.ellipse([x - 14, y - 14, x + 14, y + 14], fill=c + (255,))
        d.ellipse([x - 5, y - 5, x + 5, y + 5], fill=WHITE)


def complex_piece(d):
    star(d, 160, 70, 44, (255, 235, 150, 255))
    note(d, 108, 60, 30, WHITE)
    note(d, 214, 74, 26, WHITE)


def mission_piece(d):
    d.rounded_rectangle([110, 20, 210, 124], radius=8, fill=CREAM)
    for k in range(3):
        y = 44 + 26 * k
        d.rounded_rectangle([122, y - 8, 138, y + 8], radius=3, fill=(240, 150, 180, 255))
        d.line([(125, y), (130, y + 5), (137, y - 5)], fill=WHITE, width=3)
        d.rectangle([146, y - 3, 198, y + 3], fill=(200, 180, 210, 255))


def newvoice_piece(d):
    mic(d, 160, 64, 40, WHITE)
    for x in (106, 214):  # two partners beside the singer
        d.ellipse([x - 12, 44, x + 12, 68], fill=CREAM)
        d.rounded_rectangle([x - 18, 70, x + 18, 110], radius=12, fill=CREAM)


def bookmark_piece(d):
    d.rounded_rectangle([90, 24, 230, 120], radius=8, fill=CREAM)
    d.rectangle([90, 24, 230, 44], fill=(240, 130, 170, 255))
    for k in range(7):
        x, y = 104 + (k % 4) * 32, 54 + (k // 4) * 32
        d.ellipse([x, y, x + 22, y + 22], fill=(250, 200, 90, 255) if k < 3 else (230, 220, 235, 255))


def clock(d, cx, cy, r, face):
    d.ellipse([cx - r, cy - r, cx + r, cy + r], fill=face)
    d.ellipse([cx - r + 6, cy - r + 6, cx + r - 6, cy + r - 6], fill=CREAM)
    d.line([(cx, cy), (cx, cy - r * 0.6)], fill=(110, 80, 120, 255), width=4)
    d.line([(cx, cy), (cx + r * 0.45, cy + r * 0.2)], fill=(110, 80, 120, 255), width=4)


def online_piece(d):
    clock(d, 160, 70, 46, (120, 190, 230, 255))


def online2_piece(d):
    clock(d, 140, 70, 42, (240, 150, 180, 255))
    d.rounded_rectangle([186, 70, 230, 112], radius=4, fill=(250, 210, 100, 255))
    d.rectangle([204, 70, 212, 112], fill=(240, 110, 140, 255))


def step_piece(d):
    for k in range(5):  # a staircase up to a star
        d.rectangle([90 + 28 * k, 116 - 18 * (k + 1), 90 + 28 * (k + 1), 116], fill=CREAM)
    star(d, 238, 30, 18, (255, 235, 150, 255))


BANNERS.update({
    "plot": ((70, 50, 110, 255), (240, 150, 170, 255), plot_piece),
    "score": ((255, 200, 110, 255), (245, 150, 70, 255), score_piece),
    "flower": ((255, 210, 225, 255), (240, 140, 180, 255), flower_piece),
    "complex": ((120, 110, 220, 255), (200, 150, 240, 255), complex_piece),
    "mission": ((150, 210, 190, 255), (90, 170, 160, 255), mission_piece),
    "newvoice": ((80, 160, 170, 255), (140, 210, 200, 255), newvoice_piece),
    "bookmark": ((255, 190, 200, 255), (240, 140, 160, 255), bookmark_piece),
    "online": ((170, 215, 250, 255), (110, 160, 230, 255), online_piece),
    "online2": ((255, 200, 220, 255), (230, 150, 190, 255), online2_piece),
    "step": ((200, 190, 250, 255), (150, 120, 210, 255), step_piece),
})
# The calendar's event banners, 640 x 200 (its cells' size): the event's name at the left over the
# backdrop, the picture at the right.
TITLES = {"live": "深夜練習直播", "tour": "巡迴演唱會", "recharge": "儲值好禮", "fund": "成長基金", "buff": "加成活動",
          "pass": "星光通行證", "luckytree": "幸運樹", "bingo": "賓果挑戰", "exchange": "材料兌換", "dailydraw": "每日許願池",
          "plot": "冬日物語", "score": "應援大作戰", "flower": "花束應援祭", "complex": "星光合奏", "mission": "任務大挑戰",
          "newvoice": "新聲代", "bookmark": "七日登入", "online": "在線好禮", "online2": "在線好禮", "step": "階梯挑戰"}


def titled(name, top, bottom, piece):
    W, H = 640, 200
    im = gradient(W, H, top, bottom)
    art = banner(top, bottom, piece, size=(1280, 560)).crop((12, 12, 1268, 548)).resize((457, 200), Image.LANCZOS)  # without its frame
    im.paste(art, (W - 457, 0))
    caption(im, (36, 100), TITLES[name], 40, WHITE, True, anchor="lm", outline=tuple(int(v * 0.6) for v in bottom[:3]) + (255,), width=3)
    shapes(im).rectangle([0, 0, W - 1, H - 1], outline=WHITE, width=3)
    return im


for name, (top, bottom, piece) in BANNERS.items():
    save(ICON + "act_%s.png" % name, titled(name, top, bottom, piece))
for name in ("live", "tour"):
    save(ICON + "banner_%s.png" % name, banner(*BANNERS[name]))


# --- the home screen's event slots, 96 x 96, as menu_plot: a ball on a stand ---
def slot(c1, c2, mark):
    im = picture(96, 96)
    d = shapes(im)
    d.polygon([(8, 70), (88, 70), (82, 92), (14, 92)], fill=tuple(int(v) for v in mix(c2, (0, 0, 0), 0.1)) + (255,))
    ball = gradient(80, 80, c1 + (255,), c2 + (255,))
    mask = picture(80, 80)
    shapes(mask).ellipse([0, 0, 79, 79], fill=WHITE)
    im.paste(ball, (8, 2), mask)
    mark(shapes(im), 48, 42, 22)
    return im


def play(d, x, y, r):
    d.polygon([(x - r * 0.5, y - r * 0.7), (x - r * 0.5, y + r * 0.7), (x + r * 0.8, y)], fill=WHITE)


save(ICON + "menu_live.png", slot((230, 170, 230), (170, 110, 210), play))
save(ICON + "menu_tour.png", slot((250, 190, 160), (230, 120, 110), lambda d, x, y, r: mic(d, x, y, r, WHITE)))


# --- the step event's backgrounds, full screen: a path of steps up to a star ---
def steps(top, bottom, lit):
    W, H = 720, 1280  # the screen's size: shown as drawn, not doubled
    im = gradient(W, H, top, bottom)
    def paint(d):
        # one staircase climbing from the bottom left to the star at the right, its first steps lit;
        # the star sits in the gap between the screen's two panels, not behind the top one
        n, run, rise = 8, W / 8, 780 / 8
        for k in range(n):
            x0, top = k * run, H - (k + 1) * rise
            d.rectangle([x0, top, x0 + run, H], fill=(255, 255, 255, 150) if k < lit else (255, 255, 255, 70))
            d.line([(x0, top), (x0 + run, top)], fill=(255, 255, 255, 230), width=5)
        for k in range(40):
            px, py = (k * 106) % W, (k * 194) % 600
            d.ellipse([px - 3, py - 3, px + 3, py + 3], fill=(255, 255, 255, 160))
    im = painted(im, paint)
    star(shapes(im), 636, 444, 46, (255, 235, 150, 255))
    return im


save(ICON + "step_bg_1.png", steps((250, 200, 225, 255), (190, 160, 235, 255), 2))
save(ICON + "step_bg_2.png", steps((200, 190, 250, 255), (150, 120, 210, 255), 4))


# --- the item mall's VIP banner, 660 x 200: a crown and its title between stars on a gold and rose band ---
def vip_banner():
    W, H = 660, 200
    im = gradient(W, H, (255, 226, 150, 255), (240, 150, 180, 255), horizontal=True)
    def paint(d):
        for k in range(9):
            x = 40 + k * 75
            star(d, x, 40 + (k % 3) * 55, 8 + (k % 2) * 5, (255, 255, 255, 150))
    im = painted(im, paint)
    d = shapes(im)
    cx, cy = 150, H / 2 - 32  # high enough to leave the days left room under it, inside the band
    d.polygon([(cx - 70, cy + 40), (cx - 80, cy - 40), (cx - 35, cy), (cx, cy - 60), (cx + 35, cy), (cx + 80, cy - 40),
               (cx + 70, cy + 40)], fill=(250, 200, 70, 255), outline=(200, 140, 40, 255))
    d.rectangle([cx - 70, cy + 40, cx + 70, cy + 56], fill=(220, 160, 50, 255))
    for x, c in ((cx - 40, (240, 90, 130, 255)), (cx, (120, 160, 240, 255)), (cx + 40, (240, 90, 130, 255))):
        d.ellipse([x - 9, cy + 4, x + 9, cy + 22], fill=c)
    # what the privilege gives, beside the crown
    caption(im, (430, 78), "VIP特權", 52, (150, 60, 90, 255), bold=True, outline=(255, 245, 230, 255), width=3)
    caption(im, (430, 138), "專屬禮包・每日體力・限定經驗書", 24, (120, 50, 80, 255))
    d.rectangle([0, 0, W - 1, H - 1], outline=WHITE, width=3)
    return im


save(ICON + "vip_banner.png", vip_banner())


# --- the gift packs: a box with a ribbon and the pack's name on a band below it ---
# Drawn at the size the gift page shows them (180), so the name reads as sharp as the texts beside it.
PACK = 180
def px(v):
    return v * PACK / 128


def pack(name, box, ribbon, contents):
    """An open gift box, what the pack holds standing up out of it (the items' own pictures), its
    lid leaning on its back, and the name band under it."""
    S = PACK
    im = picture(S, S)
    d = shapes(im)
    deep = tuple(int(v * 0.78) for v in box[:3]) + (255,)
    rib_deep = tuple(int(v * 0.8) for v in ribbon[:3]) + (255,)
    # the lid, open behind the box
    d.polygon([(px(22), px(30)), (px(40), px(6)), (px(118), px(14)), (px(104), px(38))], fill=deep)
    d.polygon([(px(64), px(9)), (px(76), px(10)), (px(66), px(34)), (px(54), px(33))], fill=rib_deep)
    # what it holds, standing in the opening
    side = round(px(46))
    for k, item in enumerate(contents):
        icon = Image.open(ICON + item + ".png").convert("RGBA").resize((side, side), Image.LANCZOS)
        icon = icon.rotate((-12, 10)[k % 2], resample=Image.BICUBIC, expand=False)
        im.alpha_composite(icon, (round(px(24 + k * 36)), round(px(12 - (k % 2) * 4))))
    d = shapes(im)
    # the box: its front, a darker rim at the opening, the ribbon round it and a bow on the front
    d.rounded_rectangle([px(16), px(44), px(112), px(92)], radius=px(7), fill=box)
    d.rectangle([px(16), px(44), px(112), px(52)], fill=deep)
    d.rectangle([px(57), px(44), px(71), px(92)], fill=ribbon)
    d.polygon([(px(64), px(66)), (px(46), px(56)), (px(46), px(76))], fill=ribbon)
    d.polygon([(px(64), px(66)), (px(82), px(56)), (px(82), px(76))], fill=ribbon)
    d.ellipse([px(59), px(61), px(69), px(71)], fill=rib_deep)
    d.rounded_rectangle([px(20), px(56), px(26), px(84)], radius=px(3), fill=(255, 255, 255, 90))  # a shine on the front
    d.rounded_rectangle([px(4), px(96), S - px(5), S - px(4)], radius=px(10), fill=(255, 255, 255, 235), outline=ribbon, width=round(px(2)))
    caption(im, (S / 2, px(111)), name, round(px(18)), (110, 70, 100, 255), bold=True)
    return im


# Each shows what its pool gives (46_itemmall.lua): the small gem pack books and a wish ticket,
# the value pack energy drinks and books.
save(ICON + "pack_1401.png", pack("鑽石小禮包", (150, 200, 250, 255), (250, 210, 90, 255), ("item_exp_s", "item_gacha")))
save(ICON + "pack_1402.png", pack("超值禮包", (250, 170, 200, 255), (120, 190, 140, 255), ("item_hp_s", "item_exp_s")))


# The pet's black coat sold as a pack: the coat's own icon (make-pet-hub-art.py draws it) over the name band.
def coat_pack(name, coat):
    S = PACK
    im = picture(S, S)
    side = round(px(92))
    icon = Image.open(ICON + coat + ".png").convert("RGBA").resize((side, side), Image.LANCZOS)
    im.alpha_composite(icon, ((S - side) // 2, round(px(2))))
    d = shapes(im)
    d.rounded_rectangle([px(4), px(96), S - px(5), S - px(4)], radius=px(10), fill=(255, 255, 255, 235), outline=(150, 130, 170, 255), width=round(px(2)))
    caption(im, (S / 2, px(111)), name, round(px(18)), (110, 70, 100, 255), bold=True)
    return im


save(ICON + "pack_501.png", coat_pack("黑貓外觀", "ext_501"))


# The love page's two boxes, drawn four times larger and brought down smooth: a heart-shaped box
# of chocolates under a gold ribbon, and a tin of hand-made cookies.
def heart_box():
    S = 512
    im = picture(S, S)
    d = shapes(im)
    def heart(cx, cy, r, fill):
        d.ellipse([cx - 2 * r, cy - 1.6 * r, cx, cy + 0.4 * r], fill=fill)
        d.ellipse([cx, cy - 1.6 * r, cx + 2 * r, cy + 0.4 * r], fill=fill)
        d.polygon([(cx - 1.95 * r, cy - 0.3 * r), (cx + 1.95 * r, cy - 0.3 * r), (cx, cy + 2.0 * r)], fill=fill)
    heart(256, 250, 118, (200, 70, 110, 255))
    heart(256, 238, 108, (245, 120, 160, 255))
    heart(256, 236, 78, (255, 175, 200, 255))
    for x, y in ((206, 196), (306, 196), (256, 262), (206, 300), (306, 300)):
        d.ellipse([x - 22, y - 22, x + 22, y + 22], fill=(120, 70, 50, 255))
        d.ellipse([x - 12, y - 16, x + 4, y - 4], fill=(170, 110, 80, 255))
    d.rectangle([236, 90, 276, 470], fill=(250, 205, 90, 255))
    d.ellipse([170, 40, 256, 120], outline=(250, 205, 90, 255), width=22)
    d.ellipse([256, 40, 342, 120], outline=(250, 205, 90, 255), width=22)
    d.ellipse([236, 70, 276, 110], fill=(230, 170, 60, 255))
    return im.resize((128, 128), Image.LANCZOS)


def cookie_tin():
    S = 512
    im = picture(S, S)
    d = shapes(im)
    d.ellipse([56, 300, 456, 460], fill=(120, 160, 200, 255))
    d.rectangle([56, 200, 456, 380], fill=(150, 190, 230, 255))
    d.ellipse([56, 120, 456, 280], fill=(190, 220, 245, 255))
    d.rectangle([56, 300, 456, 330], fill=(255, 255, 255, 200))
    for x, y in ((170, 190), (260, 160), (350, 195), (230, 225), (320, 235)):
        d.ellipse([x - 52, y - 30, x + 52, y + 30], fill=(200, 150, 90, 255))
        d.ellipse([x - 44, y - 26, x + 44, y + 22], fill=(235, 190, 120, 255))
        for dx, dy in ((-18, -6), (10, -12), (16, 8), (-6, 10)):
            d.ellipse([x + dx - 6, y + dy - 5, x + dx + 6, y + dy + 5], fill=(110, 70, 50, 255))
    return im.resize((128, 128), Image.LANCZOS)


save(ICON + "goods_heart.png", heart_box())
save(ICON + "goods_cookie.png", cookie_tin())

