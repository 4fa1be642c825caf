#!/usr/bin/env python3
"""Draws the phone scenes' pictures:
   content/ui_icon/icon_char{1..4}.png, icon_manager.png, icon_producer.png, icon_group.png, icon_player.png
                                            the character table's heads (chat avatars, call banners, group bar;
                                            artkit.people)
   content/ui_icon/avatar_0001.png          a lead's head before his first state
   content/ui_icon/img_{Plot,Fetters,Life,None}Icon.png   the chat kinds of the history and post lists
   content/ui_icon/sticker_01.png           the sample chat's sticker
   content/ui_icon/photo_01.png             the sample chat's photo
   content/ui_icon/card1001_0.png, card1002_0.png, card2002_0.png   the call scene's card art
Run from the repository root: python3 tools/art/make-phone-art.py"""
import math
from PIL import Image
from artkit import cardart, people
from artkit.draw import ICON, marked_disc, mix, save

# The character table's heads (artkit.people): the leads, the manager, the producer and the
# player; the group's icon holds the four leads' heads; a lead's head before his first state
# is the first lead's on a quiet grey.
HEADS = {"icon_char1": 1, "icon_char2": 2, "icon_char3": 3, "icon_char4": 4, "icon_manager": 5, "icon_producer": 6,
         "icon_player": 0}
for name, n in HEADS.items():
    save(ICON + name + ".png", people.avatar(n, 128))
save(ICON + "avatar_0001.png", people.avatar(1, 128, bg=(232, 226, 240)))
group = Image.new("RGBA", (128, 128), (255, 222, 236, 255))
for k, (x, y) in enumerate(((6, 8), (66, 8), (6, 66), (66, 66))):
    group.alpha_composite(people.avatar(k + 1, 56), (x, y))
save(ICON + "icon_group.png", people.disc_cut(people.shows(group, 1, 2, 3, 4)))

# The chat kinds' badges: a book, a heart, a sun or a question mark.
GLYPHS = {"plot": lambda u, v: abs(u) < 0.55 and abs(v) < 0.4 and abs(u) > 0.05,
          "heart": lambda u, v: (u * u + (v + 0.1 - math.sqrt(abs(u)) * 0.6) ** 2) < 0.3,
          "sun": lambda u, v: math.hypot(u, v) < 0.35 or (0.5 < math.hypot(u, v) < 0.62 and int(math.atan2(v, u) * 4) % 2 == 0),
          "none": lambda u, v: (0.25 < math.hypot(u, v + 0.15) < 0.42 and v < 0.1) or math.hypot(u, v - 0.55) < 0.1}
for name, col, glyph in [("img_PlotIcon", (240, 130, 170), "plot"), ("img_FettersIcon", (230, 90, 120), "heart"),
                         ("img_LifeIcon", (250, 180, 80), "sun"), ("img_NoneIcon", (170, 165, 180), "none")]:
    save(ICON + name + ".png", 64, 64, marked_disc(col, GLYPHS[glyph]))

def sticker():
    """A pink bunny cheering with a heart, cut out with a white sticker rim; drawn large, scaled down."""
    from artkit.draw import picture, shapes
    K = 4
    def bunny(d, grow, pink, inner, ink):
        g = grow
        E = lambda x0, y0, x1, y1, **kw: d.ellipse([(x0 - g) * K, (y0 - g) * K, (x1 + g) * K, (y1 + g) * K], **kw)
        E(70, 12, 112, 120, fill=pink); E(144, 12, 186, 120, fill=pink)      # the ears
        E(40, 82, 216, 228, fill=pink)                                         # the head
        E(66, 196, 110, 240, fill=pink); E(146, 196, 190, 240, fill=pink)     # the paws below
        E(172, 128, 236, 186, fill=pink)                                       # the raised paw
        if g: return
        E(82, 28, 100, 104, fill=inner); E(156, 28, 174, 104, fill=inner)
        E(88, 138, 108, 162, fill=ink); E(148, 138, 168, 162, fill=ink)        # the eyes and their shine
        E(94, 142, 101, 149, fill=(255, 255, 255, 255)); E(154, 142, 161, 149, fill=(255, 255, 255, 255))
        E(64, 164, 92, 182, fill=(255, 160, 185, 255)); E(164, 164, 192, 182, fill=(255, 160, 185, 255))
        d.arc([112 * K, 160 * K, 128 * K, 178 * K], 0, 180, fill=ink, width=3 * K)
        d.arc([128 * K, 160 * K, 144 * K, 178 * K], 0, 180, fill=ink, width=3 * K)
        E(122, 154, 134, 163, fill=(230, 90, 120, 255))
        for x in (186, 200, 214): d.line([x * K, 132 * K, x * K, 146 * K], fill=inner, width=2 * K)
    im = picture(256 * K, 256 * K)
    d = shapes(im)
    bunny(d, 9, (255, 255, 255, 255), None, None)
    bunny(d, 0, (255, 196, 214, 255), (255, 160, 190, 255), (70, 40, 60, 255))
    hx, hy = 204, 60   # the heart above the raised paw
    d.ellipse([(hx - 30) * K, (hy - 22) * K, (hx + 2) * K, (hy + 10) * K], fill=(255, 255, 255, 255))
    d.ellipse([(hx - 2) * K, (hy - 22) * K, (hx + 30) * K, (hy + 10) * K], fill=(255, 255, 255, 255))
    d.polygon([((hx - 29) * K, (hy - 0) * K), ((hx + 29) * K, (hy - 0) * K), (hx * K, (hy + 34) * K)], fill=(255, 255, 255, 255))
    d.ellipse([(hx - 24) * K, (hy - 16) * K, (hx + 1) * K, (hy + 7) * K], fill=(240, 80, 120, 255))
    d.ellipse([(hx - 1) * K, (hy - 16) * K, (hx + 24) * K, (hy + 7) * K], fill=(240, 80, 120, 255))
    d.polygon([((hx - 23) * K, (hy + 1) * K), ((hx + 23) * K, (hy + 1) * K), (hx * K, (hy + 26) * K)], fill=(240, 80, 120, 255))
    # as large as the chat draws it, so it is never blown up
    return im.resize((384, 384), Image.LANCZOS)

save(ICON + "sticker_01.png", sticker())

def photo(x, y):
    """A sunset over a stage: sky gradient, sun, stage lights and a floor."""
    t = y / 300
    if y > 220:
        return mix((90, 60, 90), (50, 30, 60), (y - 220) / 80) + (255,)
    sky = mix((255, 190, 150), (120, 110, 200), 1 - t * 1.2)
    if math.hypot(x - 300, y - 170) < 40:
        return (255, 235, 180, 255)
    for lx in (80, 200, 320):
        if abs((x - lx) - (220 - y) * 0.25) < 10 and y < 220:
            return mix(sky, (255, 255, 220), 0.5) + (255,)
    return sky + (255,)

save(ICON + "photo_01.png", 400, 300, photo)

# The call scene's card art, stretched over the whole screen behind the call: the card's
# character (cards 1001 and 1002: the first two leads; 2002: the manager) in the card's outfit
# over a soft room.
for cid, n, top, bottom in ((1001, 1, (250, 226, 238), (222, 190, 226)), (1002, 2, (226, 234, 252), (190, 200, 236)),
                            (2002, 5, (252, 232, 238), (226, 196, 214))):
    w, h = 720, 1280  # drawn at the screen's size, so the stretch never softens it
    bg = people.backdrop(w, h, top, bottom, cid, 24)
    save(ICON + "card%d_0.png" % cid, people.bust(n, w, h, cardart.LOOKS[cid][0], bg=bg, head_y=h * 0.34, zoom=0.62))
