#!/usr/bin/env python3
"""Writes the chapter-12 story of map row 1402 and the pictures only it shows:
   content/statemachine/story_12_1.asset   the first lead texts the player in the scene's message
       list, the player picks the photo shoot's place from three pictures (choice group 121) and
       the post's tag from six (group 122); his post and the stylist's comment come up as feed
       bubbles. Dialogue rows 562 to 584, stage text 63.
   content/ui_icon/photo_spot_{1,2,3}.png  the three places: the amusement park, the sea, the city
   content/ui_icon/icon_stylist.png        the stylist's head (character row 23, number 21)
Run from the repository root: python3 tools/art/make-message-story.py"""
import math
from artkit.draw import ICON, caption, gradient, mix, painted, save
from artkit.story import END, INK, NEXT, PINK, bg, line, machine, save_machine, state

GREEN = [0.45, 0.75, 0.6, 1]
LEAD, STYLIST = 1, 21  # speaker numbers: the first lead, the stylist (type 3: numbers above 20)
LEAD_ROW = 11          # the list's title: character row of the first lead


def message(content, sender=2, name=LEAD, st=1, color=PINK, target=LEAD_ROW):
    """One message of the list (sender 0 the player, else a character), or the list's state alone."""
    return {"class": "DialogSystemUIMessageState", "MessageState": st, "ContentType": sender, "TxtNameID": name,
            "NameColor": color, "TxtContentID": content, "TxtColor": INK, "TargetNmaeID": target}


def shown(st):
    """The list shown again (1) with nothing added, hidden (2) or cleared (3)."""
    return message(0, 0, 0, st, target=0)


def bubble(content, name=LEAD, st=1, color=PINK):
    return {"class": "DialogSystemUIFBState", "FBState": st, "TxtNameID": name, "NameColor": color,
            "TxtContentID": content, "TxtColor": INK}


def pictures(kind, title, size, group, parameter):
    return {"class": "DialogSystemUIPicSelect", "toggleType": kind, "toggleTitle": title, "toggleSize": size,
            "toggleGroup": group, "parameterName": parameter}


def picked(value):
    return [{"class": "DialogSelectButton", "CheckValue": value}]


HIDE_LINE = line(0, kind=1, name=0, loc=0, delay=-1.0)  # a negative delay hides the line box
TAGS = 6

states = [
    # The list opens on the evening's earlier messages, then his new one.
    state("start", "柏宇的訊息", [bg(1), HIDE_LINE, message(582), message(583, 0, 0), message(584), message(562)],
          [("m1", NEXT)], default=True),
    state("m1", "回覆", [message(563, 0, 0)], [("m2", NEXT)]),
    state("m2", "拍攝地點", [message(564)], [("m3", NEXT)]),
    state("m3", "請你選", [message(565)], [("m4", NEXT)]),
    state("m4", "回覆", [message(566, 0, 0)], [("place", NEXT)]),
    # The list steps aside for the pictures and comes back with the answer.
    state("place", "選地點", [shown(2), pictures(0, 63, 3, 121, "place")], [("p%d" % i, picked(i)) for i in range(3)]),
] + [state("p%d" % i, "地點%d" % (i + 1), [message(567 + i, 0, 0)], [("m5", NEXT)]) for i in range(3)] + [
    state("m5", "謝謝", [message(570)], [("m6", NEXT)]),
    state("m6", "標籤", [message(571)], [("tag", NEXT)]),
    state("tag", "選標籤", [shown(2), pictures(1, 0, TAGS, 122, "tag")],
          [("post%d" % i, picked(i)) for i in range(TAGS)]),
] + [state("post%d" % i, "貼文%d" % (i + 1), [shown(3), line(572, kind=1, name=0, loc=0), bubble(573 + i)],
           [("comment", NEXT)]) for i in range(TAGS)] + [
    state("comment", "造型師留言", [line(580, kind=1, name=0, loc=0), bubble(579, STYLIST, color=GREEN)],
          [("end", NEXT)]),
    state("end", "結尾", [bubble(0, st=2), line(581, kind=1, name=0, loc=0)], [("close", NEXT)]),
    state("close", "結束", [END], []),
]
save_machine("story_12_1", machine("第十二章：新歌的宣傳照。柏宇傳訊息來，請你決定拍攝地點和貼文的標籤。", states,
                                   [{"kind": "IntParameter", "parameterName": "place", "value": -1},
                                    {"kind": "IntParameter", "parameterName": "tag", "value": -1}]))


# --- the three places, 200 x 200 as the picture choice shows them, each named at the bottom ---
W = 200


def named(im, name):
    def paint(d):
        d.rounded_rectangle([40, 160, 160, 192], 14, fill=(255, 255, 255, 215))
    im = painted(im, paint)
    return caption(im, (100, 175), name, 22, (80, 60, 90, 255), bold=True)


def park():
    im = gradient(W, W, (255, 214, 200), (170, 215, 250))
    def paint(d):
        d.rectangle([0, 150, W, W], fill=(130, 200, 130, 255))
        cx, cy, r = 100, 82, 58
        d.ellipse([cx - r, cy - r, cx + r, cy + r], outline=(240, 110, 150, 255), width=5)
        for k in range(8):
            a = k * math.pi / 4
            x, y = cx + r * math.cos(a), cy + r * math.sin(a)
            d.line([(cx, cy), (x, y)], fill=(240, 150, 180, 255), width=2)
            d.ellipse([x - 9, y - 9, x + 9, y + 9], fill=(255, 200 - 10 * k, 120 + 15 * k, 255))
        d.polygon([(cx, cy), (cx - 30, 152), (cx + 30, 152)], outline=(200, 90, 130, 255), width=4)
        d.ellipse([cx - 6, cy - 6, cx + 6, cy + 6], fill=(200, 90, 130, 255))
    return named(painted(im, paint), "遊樂園")


def sea():
    im = gradient(W, W, (255, 170, 140), (255, 225, 180))
    def paint(d):
        d.ellipse([70, 70, 130, 130], fill=(255, 240, 190, 255))
        d.rectangle([0, 105, W, W], fill=(70, 140, 210, 255))
        for i, y in enumerate(range(118, 160, 12)):
            c = tuple(int(v) for v in mix((255, 230, 200), (120, 180, 235), i / 3)) + (255,)
            d.line([(70 - 8 * i, y), (130 + 8 * i, y)], fill=c, width=3)
        d.rectangle([0, 150, W, W], fill=(240, 215, 170, 255))
    return named(painted(im, paint), "海邊")


def city():
    im = gradient(W, W, (40, 40, 90), (120, 80, 140))
    def paint(d):
        for x, y in ((30, 30), (150, 20), (90, 45), (175, 60), (55, 65)):
            d.ellipse([x - 2, y - 2, x + 2, y + 2], fill=(255, 250, 220, 255))
        d.ellipse([140, 28, 170, 58], fill=(255, 240, 200, 255))
        d.ellipse([150, 24, 178, 52], fill=(60, 50, 105, 255))
        for x, w, h in ((0, 40, 80), (36, 34, 110), (66, 44, 70), (106, 30, 125), (132, 40, 90), (168, 32, 105)):
            top = 170 - h
            d.rectangle([x, top, x + w, 170], fill=(45, 35, 75, 255))
            for wy in range(top + 8, 160, 14):
                for wx in range(x + 6, x + w - 6, 10):
                    if (wx * 7 + wy * 3) % 5 < 3: d.rectangle([wx, wy, wx + 4, wy + 6], fill=(255, 215, 120, 255))
        d.rectangle([0, 170, W, W], fill=(35, 30, 60, 255))
    return named(painted(im, paint), "城市夜景")


for i, draw in enumerate((park, sea, city), 1):
    save(ICON + "photo_spot_%d.png" % i, draw())


def stylist(x, y):
    """A round head with a green backdrop, a high bun and round glasses."""
    cx, cy, r = 64, 64, 62
    d = math.hypot(x - cx, y - cy)
    if d > r: return (0, 0, 0, 0)
    hair, skin = (150, 70, 60), (255, 228, 210)
    if math.hypot(x - 64, y - 26) < 16: return hair + (255,)
    face = math.hypot(x - 64, (y - 74) * 1.1)
    if face < 34:
        if y < 58 or (face > 30 and y < 84): return hair + (255,)
        lens = min(math.hypot(x - 51, y - 76), math.hypot(x - 77, y - 76))
        if 7 < lens < 9.5 or (abs(y - 76) < 1 and 58 < x < 70): return (60, 50, 70, 255)
        if lens < 3: return (70, 50, 70, 255)
        return skin + (255,)
    if y < 62 and math.hypot(x - 64, y - 62) < 40: return hair + (255,)
    if y > 104 and abs(x - 64) < 40: return (250, 250, 245, 255)
    return mix((185, 230, 205), (255, 255, 255), d / r * 0.4) + (255,)


save(ICON + "icon_stylist.png", 128, 128, stylist)
