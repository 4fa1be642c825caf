#!/usr/bin/env python3
"""Draws the phone scenes' pictures:
   content/ui_icon/icon_char{1..4}.png, icon_manager.png, icon_producer.png, icon_group.png, icon_player.png
                                            the character table's heads (chat avatars, call banners, group bar;
                                            artkit.people)
   content/ui_icon/avatar_0001.png          a lead's head before his first state
   content/ui_icon/img_{Plot,Fetters,Life,None}Icon.png   the chat kinds of the history and post lists
   content/ui_icon/sticker_01.png           the sample chat's sticker
   content/ui_icon/photo_01.png             the sample chat's photo (the score of a new song)
   content/ui_icon/card1001_0.png, card1002_0.png, card2002_0.png   the call scene's card art
Run from the repository root: python3 tools/art/make-phone-art.py"""
import math
from PIL import Image
from artkit import cardart, people
from artkit.draw import ICON, marked_disc, save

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

def photo():
    """The arrangement he has just finished: its score on the studio desk, a pencil on it and the
    headphones beside it; drawn large, scaled down."""
    from PIL import ImageFont
    from artkit.draw import caption, gradient, picture, shapes
    K = 4
    W, H = 400 * K, 300 * K
    im = gradient(W, H, (92, 70, 88, 255), (58, 44, 64, 255))
    d = shapes(im)
    for i in range(0, H, 46 * K):   # the desk's grain
        d.line([(0, i + 20 * K), (W, i + 8 * K)], fill=(104, 80, 98, 255), width=K)
    # the score: a sheet of staves with the song's name on top
    pw, ph = 270 * K, 330 * K
    sheet = picture(pw, ph, (252, 248, 236, 255))
    s = shapes(sheet)
    caption(sheet, (pw // 2, 26 * K), "新歌　編曲", 20 * K, (70, 50, 70, 255), bold=True)
    ink = (60, 48, 66, 255)
    gap = 7 * K
    # a music face's em is four staff spaces, its clef standing on the G line
    clef = ImageFont.truetype("/usr/share/fonts/truetype/noto/NotoMusic-Regular.ttf", 4 * gap)
    for row in range(4):
        top = (56 + row * 66) * K
        for k in range(5):
            s.line([(16 * K, top + k * gap), (pw - 14 * K, top + k * gap)], fill=(120, 110, 130, 255), width=K)
        s.text((20 * K, top + 3 * gap), "\U0001D11E", font=clef, fill=ink, anchor="ls")
        for bx in (96, 176, pw // K - 14):
            s.line([(bx * K, top), (bx * K, top + 4 * gap)], fill=ink, width=K)
        # notes: heads on lines and spaces, stems up, pairs beamed
        for n in range(8):
            nx = (56 + n * 24 + (8 if n >= 4 else 0)) * K
            step = 1 + (row * 5 + n * 3) % 8  # half-gaps below the top line
            ny = top + step * gap // 2
            s.ellipse([nx - 5 * K, ny - 4 * K, nx + 5 * K, ny + 4 * K], fill=ink)
            s.line([(nx + 4 * K, ny), (nx + 4 * K, top - 3 * K)], fill=ink, width=K)
            if n % 2: s.line([(nx - 20 * K, top - 3 * K), (nx + 4 * K, top - 3 * K)], fill=ink, width=3 * K)
        # pencilled marks of the arrangement
        if row in (1, 3):
            s.arc([60 * K, top - 18 * K, 150 * K, top - 2 * K], 200, 340, fill=(230, 110, 140, 255), width=2 * K)
    sheet = sheet.rotate(-5, resample=3, expand=True)
    shadow = picture(*sheet.size, (0, 0, 0, 0))
    shadow.paste((30, 20, 36, 110), mask=sheet.split()[3])
    im.alpha_composite(shadow, (22 * K, -8 * K))
    im.alpha_composite(sheet, (16 * K, -16 * K))
    d = shapes(im)
    # the headphones at the right: the band and its two cups
    d.arc([300 * K, 46 * K, 440 * K, 196 * K], 90, 270, fill=(40, 36, 48, 255), width=12 * K)
    for cy in (52, 190):
        d.ellipse([340 * K, (cy - 28) * K, 396 * K, (cy + 28) * K], fill=(36, 32, 44, 255))
        d.ellipse([350 * K, (cy - 19) * K, 386 * K, (cy + 19) * K], fill=(240, 130, 160, 255))
        d.ellipse([361 * K, (cy - 8) * K, 375 * K, (cy + 8) * K], fill=(200, 96, 128, 255))
    # the pencil across the sheet's corner
    d.line([(206 * K, 286 * K), (330 * K, 226 * K)], fill=(250, 196, 80, 255), width=9 * K)
    d.polygon([(330 * K, 222 * K), (346 * K, 220 * K), (333 * K, 231 * K)], fill=(240, 210, 170, 255))
    d.line([(206 * K, 286 * K), (214 * K, 282 * K)], fill=(240, 140, 160, 255), width=9 * K)
    return im.resize((400, 300), Image.LANCZOS)

save(ICON + "photo_01.png", photo())

# The call scene's card art, stretched over the whole screen behind the call: the card's
# character (cards 1001 and 1002: the first two leads; 2002: the manager) in the card's outfit
# over a soft room.
for cid, n, top, bottom in ((1001, 1, (250, 226, 238), (222, 190, 226)), (1002, 2, (226, 234, 252), (190, 200, 236)),
                            (2002, 5, (252, 232, 238), (226, 196, 214))):
    w, h = 720, 1280  # drawn at the screen's size, so the stretch never softens it
    bg = people.backdrop(w, h, top, bottom, cid, 24)
    save(ICON + "card%d_0.png" % cid, people.bust(n, w, h, cardart.LOOKS[cid][0], bg=bg, head_y=h * 0.34, zoom=0.62))
