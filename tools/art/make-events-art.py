#!/usr/bin/env python3
"""Draws the timed-event screens' pictures into content/ui_icon/:
   plot_c1_0, plot_c2_0 (story route backgrounds: a festival night per route), plot_c1_2, plot_c2_2 (route cards:
   the leads, artkit.people), img_RankStar1 to img_RankStar4 (rank medals, the top three's with their rank on them) and the lucky bag's icon where missing;
   and into content/ui/ the pictures the event templates hold for their code to copy:
   ev_plate_1..5 (route name plates), ev_route_1..5 (branch pictures: the four leads and the agent, artkit.people), ev_route_b_1..5 (the same
   people in their stage outfits under an evening sky, for the other ending), ev_badge_1..3
   (memory number badges: plain, way A, way B), ev_banner_1..5 (memory banners with the route's person),
   ev_medal_1..4 (the score board's medals), ev_medal_n1..3 (the top three's, with their rank on them),
   ev_letter (a story mail's envelope), ev_milestone (a progress milestone: a gift box over its count's plate).
Run from the repository root: python3 tools/art/make-events-art.py"""
import math, os
from PIL import Image
from artkit import people
from artkit.draw import ICON, UI, caption, load, mixi, picture, save, shapes

def lead(n, w, h, shirt=None):
    """Lead n's bust (artkit.people) on a soft backdrop (in the colour `shirt` when given)."""
    bottom = (235, 220, 235) if shirt is None else mixi(shirt[:3], (255, 255, 255), 0.35)
    return people.bust(n, w, h, bg=people.backdrop(w, h, (250, 240, 245), bottom, n, 0), zoom=1.05)

def medal(color):
    """A rank medal: a scalloped rim round a smooth centre, left clear for the rank printed on it."""
    def f(x, y, w, h):
        dx, dy = x - w / 2 + 0.5, y - h / 2 + 0.5
        a = math.atan2(dy, dx)
        d = math.hypot(dx, dy) / (w / 2)
        if d > 0.92 + 0.08 * math.cos(a * 12):
            return (0, 0, 0, 0)
        if d > 0.78:
            return mixi(color, (90, 60, 40, 255), 0.3)
        if d > 0.70:
            return mixi(color, (255, 250, 230, 255), 0.55)
        # a soft light from the upper left
        return mixi(color, (255, 255, 255, 255), max(0.0, 0.35 - 0.35 * math.hypot(dx + w * 0.15, dy + h * 0.15) / (w / 2)))
    return f

def bag(x, y, w, h):
    d = math.hypot((x - w / 2) / (w * 0.38), (y - h * 0.6) / (h * 0.34))
    if d < 1:
        return mixi((230, 90, 110, 255), (180, 50, 80, 255), d)
    if abs(x - w / 2) < w * 0.18 and h * 0.14 < y < h * 0.3:
        return (250, 210, 90, 255)
    return (0, 0, 0, 0)

def draw(name, w, h, f, keep=False):
    path = ICON + name + ".png"
    if keep and os.path.exists(path):
        return
    save(path, w, h, lambda x, y: f(x, y, w, h))

def festival(path, top, bottom, hill, bursts, lanterns, W=720, H=560, couple=None):
    """A route's backdrop, 720 x 560 by default: a summer night with fireworks over a hill and a string
    of lanterns, and when `couple` names a lead, he and the heroine standing on the hill in their summer
    clothes (artkit.people). Drawn twice the size and scaled down; the places are given for 720 x 560
    and scaled to the picture."""
    from PIL import Image
    from artkit.draw import gradient, painted, shapes
    K = 2 * W / 720
    k0 = 2
    im = gradient(W * k0, H * k0, top, bottom)
    H = H * 720 / W  # the places below are in units of a picture 720 wide
    W = 720
    def k(*v): return [x * K for x in v]
    def stars(d):
        for i in range(60):
            x, y = (i * 263) % W, (i * 151) % int(H * 0.55)
            r = 1.2 + (i % 3) * 0.6
            d.ellipse(k(x - r, y - r, x + r, y + r), fill=(255, 255, 255, 150))
    im = painted(im, stars)
    def burst(d, cx, cy, r, c):
        for j in range(18):
            a = j * math.pi / 9
            x0, y0 = cx + math.cos(a) * r * 0.25, cy + math.sin(a) * r * 0.25
            x1, y1 = cx + math.cos(a) * r, cy + math.sin(a) * r
            d.line(k(x0, y0, x1, y1), fill=c[:3] + (210,), width=max(1, int(3 * K)))
            d.ellipse(k(x1 - 4, y1 - 4, x1 + 4, y1 + 4), fill=(255, 255, 240, 230))
        d.ellipse(k(cx - 8, cy - 8, cx + 8, cy + 8), fill=(255, 250, 220, 240))
    im = painted(im, lambda d: [burst(d, *b) for b in bursts])
    d = shapes(im)
    # the hill, then a second, darker one in front
    d.polygon(k(*sum(([x, H * 0.7 + math.sin(x / W * 5.2 + 1) * 26] for x in range(0, W + 1, 12)), [])) + k(W, H, 0, H), fill=hill)
    front = tuple(int(v * 0.7) for v in hill[:3]) + (255,)
    d.polygon(k(*sum(([x, H * 0.82 + math.sin(x / W * 3.1) * 18] for x in range(0, W + 1, 12)), [])) + k(W, H, 0, H), fill=front)
    # the lanterns on their string across the top
    d.line(k(*sum(([x, 70 + 40 * math.sin(x / W * math.pi)] for x in range(0, W + 1, 10)), [])), fill=(90, 60, 70, 255), width=max(1, int(2 * K)))
    for i in range(9):
        x = 40 + i * 80
        y = 70 + 40 * math.sin(x / W * math.pi)
        c = lanterns[i % len(lanterns)]
        d.line(k(x, y, x, y + 10), fill=(90, 60, 70, 255), width=max(1, int(2 * K)))
        d.ellipse(k(x - 14, y + 8, x + 14, y + 44), fill=c)
        d.rectangle(k(x - 8, y + 6, x + 8, y + 11), fill=(90, 60, 70, 255))
        d.ellipse(k(x - 6, y + 18, x + 6, y + 34), fill=(255, 245, 200, 200))
    im = im.resize((im.width // k0, im.height // k0), Image.LANCZOS)
    if couple:
        f = K / 2  # picture pixels per unit of the 720-wide places
        fw, fh = int(150 * f), int(300 * f)
        base = int(H * 0.9 * f)
        him = people.figure(couple, fw, fh, outfit=YUKATA[couple])
        her = people.figure(0, int(fw * 0.95), int(fh * 0.93), outfit=YUKATA[0])
        im.alpha_composite(him, (int(290 * f) - fw // 2, base - fh))
        im.alpha_composite(her, (int(410 * f) - int(fw * 0.95) // 2, base - int(fh * 0.93)))
        people.carry(im, him, her)
    save(path, im)


# Summer festival clothes: a dark yukata-like jacket for the leads, a pink one with a gold sash for her.
YUKATA = {1: people.Outfit((70, 80, 120), (236, 232, 240), (200, 170, 110), (60, 64, 96)),
          2: people.Outfit((60, 90, 110), (232, 240, 244), (150, 190, 220), (50, 60, 80)),
          0: people.Outfit((232, 126, 156), (255, 236, 240), (250, 210, 110), (220, 110, 140), skirt=True)}
# At twice the size: the partner screen fills the whole screen with them.
festival(ICON + "plot_c1_0.png", (70, 50, 110), (240, 150, 170), (90, 110, 90, 255),
         [(150, 150, 80, (255, 170, 200)), (560, 120, 100, (255, 210, 120)), (380, 220, 60, (180, 220, 255))],
         [(240, 110, 120, 255), (250, 190, 90, 255)], W=1440, H=1120, couple=1)
festival(ICON + "plot_c2_0.png", (30, 40, 100), (130, 150, 220), (70, 90, 120, 255),
         [(180, 120, 90, (160, 210, 255)), (520, 170, 80, (230, 180, 255)), (360, 90, 50, (255, 240, 170))],
         [(120, 170, 240, 255), (240, 200, 120, 255)], W=1440, H=1120, couple=2)
# At the size the route choice shows them.
save(ICON + "plot_c1_2.png", lead(1, 270, 330))
save(ICON + "plot_c2_2.png", lead(2, 270, 330))
for i, c in enumerate([(240, 190, 60, 255), (190, 195, 210, 255), (210, 140, 90, 255), (170, 150, 200, 255)]):
    # Drawn at twice the size the boards show them and scaled down, so their teeth stay smooth.
    big = ICON + "img_RankStar%d.png" % (i + 1)
    draw("img_RankStar%d" % (i + 1), 192, 192, medal(c))
    if i == 3:
        save(big, load(big).resize((96, 96), Image.LANCZOS))
        continue
    # The top three carry their rank, in the ink, size and place of the number the boards print over
    # the fourth, so a board that prints it over these as well still shows one number.
    save(big, caption(load(big), (96, 96), str(i + 1), 88, (89, 56, 77, 255)).resize((96, 96), Image.LANCZOS))
draw("item_luckybag", 64, 64, bag, keep=True)

ROUTE_COLORS = [(240, 150, 165, 255), (140, 165, 235, 255), (140, 205, 150, 255), (240, 200, 110, 255), (190, 165, 225, 255)]

def plate(color):
    def f(x, y, w, h):
        edge = min(x, w - 1 - x, y, h - 1 - y)
        if edge < 4:
            return mixi(color, (90, 60, 80, 255), 0.4)
        return mixi(color, (255, 255, 255, 255), 0.25 * (1 - y / h))
    return f

# The route targets' names on their plates: the four leads, then the agent (the NPC).
ROUTE_NAMES = ["林柏宇", "沈知遠", "顧星辰", "韓以澈", "周姐"]
ROUTE_PEOPLE = [1, 2, 3, 4, 5]  # whom each route's pictures show (artkit.people)

def png_ui(name, w, h, f):
    save(UI + name + ".png", w, h, lambda x, y: f(x, y, w, h))

for i, c in enumerate(ROUTE_COLORS):
    # The name is written twice over and brought down, so its strokes stay smooth at the plate's size.
    png_ui("ev_plate_%d" % (i + 1), 360, 80, plate(c))
    big = caption(load(UI + "ev_plate_%d.png" % (i + 1)), (180, 38), ROUTE_NAMES[i], 48, (255, 255, 255, 255), True,
                  outline=mixi(c, (90, 60, 80, 255), 0.5), width=3)
    save(UI + "ev_plate_%d.png" % (i + 1), big.resize((180, 40), Image.LANCZOS))
    who = ROUTE_PEOPLE[i]
    save(UI + "ev_route_%d.png" % (i + 1), lead(who, 130, 180, c))
    # the other ending: each goes on alone, in the stage outfit, under a pale evening sky
    sky = people.backdrop(130, 180, (205, 215, 245), mixi(c, (255, 255, 255, 255), 0.5)[:3], 30 + i, 14)
    save(UI + "ev_route_b_%d.png" % (i + 1), people.bust(who, 130, 180, evolved=True, bg=sky, zoom=0.95))
    # the memories' banner, at the size it is shown: the route's colours at dusk, lanterns and
    # fireworks over the hill, the route's person at its side
    path = UI + "ev_banner_%d.png" % (i + 1)
    festival(path, mixi(c, (60, 40, 90, 255), 0.55), mixi(c, (255, 240, 230, 255), 0.3),
             mixi(c, (80, 120, 80, 255), 0.5), [(150, 150, 90, (255, 230, 180)), (560, 140, 110, mixi(c, (255, 255, 255, 255), 0.4))],
             [mixi(c, (200, 60, 80, 255), 0.4), (250, 200, 110, 255)], 680, 220)
    banner = load(path)
    bust = people.bust(who, 200, 220, zoom=1.1)
    banner.alpha_composite(bust, (470, 0))
    save(path, people.carry(banner, bust))
for i, c in enumerate([(245, 180, 195, 255), (245, 205, 110, 255), (150, 185, 240, 255)]):
    png_ui("ev_badge_%d" % (i + 1), 70, 70, medal(c))
for i, c in enumerate([(240, 190, 60, 255), (190, 195, 210, 255), (210, 140, 90, 255), (170, 150, 200, 255)]):
    png_ui("ev_medal_%d" % (i + 1), 48, 48, medal(c))
# The top three's medals with their rank on them, for the boards that print no number over a medal:
# drawn at four times the size and scaled down.
for i, c in enumerate([(240, 190, 60, 255), (190, 195, 210, 255), (210, 140, 90, 255)]):
    path = UI + "ev_medal_n%d.png" % (i + 1)
    png_ui("ev_medal_n%d" % (i + 1), 192, 192, medal(c))
    big = caption(load(path), (96, 92), str(i + 1), 112, (255, 255, 255, 255), True,
                  outline=mixi(c, (90, 60, 40, 255), 0.55), width=8)
    save(path, big.resize((48, 48), Image.LANCZOS))

# A story mail's envelope: a pink letter with its flap and a heart seal, drawn at four times its size.
N = 4 * 48
im = picture(N, N)
d = shapes(im)
box = [12, 44, N - 12, N - 40]
d.rounded_rectangle(box, radius=16, fill=(252, 232, 238, 255), outline=(214, 120, 150, 255), width=8)
d.line([(box[0] + 8, box[3] - 8), (N // 2, N // 2 + 8), (box[2] - 8, box[3] - 8)], fill=(232, 170, 190, 255), width=6)
d.polygon([(box[0] + 4, box[1] + 4), (N // 2, N // 2 + 14), (box[2] - 4, box[1] + 4)], fill=(246, 200, 214, 255))
d.line([(box[0] + 6, box[1] + 6), (N // 2, N // 2 + 14), (box[2] - 6, box[1] + 6)], fill=(214, 120, 150, 255), width=8, joint="curve")
cx, cy, r = N // 2, N // 2 + 10, 20
d.ellipse([cx - r - 8, cy - r - 8, cx + r + 8, cy + r + 8], fill=(226, 86, 120, 255))
d.polygon([(cx - 14, cy - 4), (cx, cy + 14), (cx + 14, cy - 4)], fill=(255, 240, 244, 255))
d.ellipse([cx - 15, cy - 14, cx + 1, cy + 2], fill=(255, 240, 244, 255))
d.ellipse([cx - 1, cy - 14, cx + 15, cy + 2], fill=(255, 240, 244, 255))
save(UI + "ev_letter.png", im.resize((48, 48), Image.LANCZOS))

# A milestone's marker on the event's progress bar: a ribboned gift box over a cream plate that
# holds the milestone's count; drawn at four times its size.
N = 4 * 96
im = picture(N, N)
d = shapes(im)
d.ellipse([20, 20, N - 20, N - 20], fill=(255, 236, 200, 255), outline=(236, 178, 96, 255), width=10)
bx0, by0, bx1, by1 = 108, 104, N - 108, 236
d.rounded_rectangle([bx0 - 12, by0 - 34, bx1 + 12, by0 + 4], radius=8, fill=(214, 82, 112, 255))  # the lid
d.rounded_rectangle([bx0, by0, bx1, by1], radius=8, fill=(238, 110, 140, 255))
d.rectangle([N // 2 - 14, by0 - 34, N // 2 + 14, by1], fill=(252, 214, 100, 255))  # the ribbon
for s in (-1, 1):  # its bow
    d.ellipse([N // 2 + min(0, s * 70), by0 - 78, N // 2 + max(0, s * 70), by0 - 30], outline=(252, 214, 100, 255), width=14)
d.ellipse([N // 2 - 16, by0 - 52, N // 2 + 16, by0 - 22], fill=(240, 186, 70, 255))
d.rounded_rectangle([70, 256, N - 70, 340], radius=36, fill=(255, 250, 240, 255), outline=(236, 178, 96, 255), width=8)
save(UI + "ev_milestone.png", im.resize((96, 96), Image.LANCZOS))
