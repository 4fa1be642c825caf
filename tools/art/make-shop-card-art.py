#!/usr/bin/env python3
"""Draws the top-up exchange shop's card pictures content/ui_icon/shop_card_<id>.png: each card as
its detail screen shows it, the card's own background (by attribute, gold-trimmed above N), its
figure (standing lower for N and R cards, as there) and its rarity frame, so one card keeps one
picture. Reads the pictures make-wish-art.py and make-cards-art.py write.
Run from the repository root: python3 tools/art/make-shop-card-art.py"""
from PIL import Image
from artkit import cardart
from artkit.draw import ICON, load, save

W, H = 360, 540
TABLE = cardart.table()  # id -> (rarity, character number, main attribute)
FRAMES = {1: 4, 2: 3, 3: 2, 4: 1, 5: 0}  # rarity -> rarity_large_<n>, as the detail screen picks it


def shop_card(cid):
    rarity, _, attr = TABLE[cid]
    im = load(ICON + "cardbg_large_0%d%s.png" % (attr, "" if rarity <= 2 else "r")).convert("RGBA").resize((W, H), Image.LANCZOS)
    figure = load(ICON + "card_%d_1_0.png" % cid).convert("RGBA")
    # an N or R card's figure stands lower and is cut by the frame, an SR's or SSR's fills it
    drop = 0 if rarity >= 4 else 110
    layer = Image.new("RGBA", (W, H), (0, 0, 0, 0))
    layer.alpha_composite(figure.resize((W, H), Image.LANCZOS).crop((0, 0, W, H - drop)), (0, drop))
    im.alpha_composite(layer)
    frame = load(ICON + "rarity_large_%d.png" % FRAMES[rarity]).convert("RGBA").resize((W, H), Image.LANCZOS)
    im.alpha_composite(frame)
    im.info["people"] = figure.info.get("people", "")  # whom it shows, as the figure says
    save(ICON + "shop_card_%d.png" % cid, im)


for cid in (1001, 1002, 1003, 1004):
    shop_card(cid)
