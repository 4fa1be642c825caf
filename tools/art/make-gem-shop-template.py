#!/usr/bin/env python3
"""Writes the gem shop window content/ui/window_itemmallcurrency.json: a title, a close button
and a two-column list of gem goods cells ("window/list/viewport/content/item00", the item mall's
goods cell: picture, name, price group, discount group, tags, VIP, limit and sold-out marks).
Run from the repository root: python3 tools/art/make-gem-shop-template.py"""
from artkit.ui import (DARK, GOLD, WHITE, close_btn, comp, glist, img, label, node, popup, write)

INK = (0.35, 0.25, 0.35, 1)
PRICE = (0.8, 0.3, 0.45, 1)


def mark(name, pos, size, t, color):
    return node(name, pos, size, [img("panel_round", color, sliced=True)], [label("t", t, (0, 0), size, 16, WHITE)],
                active=False)


cell = node("item00", (0, 0), (280, 250), [img("panel_round", WHITE, True, True), comp("Button", m_TargetGraphic="@")], [
    node("img", (0, 52), (120, 120), [img(None, WHITE, aspect=True)]),
    label("txt_name", "", (0, -26), (260, 36), 22, INK),
    node("discount", (0, -56), (260, 30), children=[
        node("icon", (-70, 0), (26, 26), [img(None, WHITE, aspect=True)], active=False),
        label("txt_currency", "", (-70, 0), (80, 28), 16, INK),
        label("txt_old", "", (30, 0), (120, 30), 18, (0.55, 0.5, 0.55, 1))], active=False),
    node("price", (0, -88), (260, 40), [img("panel_round", (0.98, 0.93, 0.96, 1), sliced=True)], [
        node("icon", (-60, 0), (32, 32), [img(None, WHITE, aspect=True)]),
        label("txt_currency", "", (-56, 0), (80, 36), 20, INK),
        label("txt_price", "", (30, 0), (140, 40), 26, PRICE)]),
    label("txt_time", "", (0, -112), (260, 24), 14, (0.6, 0.3, 0.4, 1), active=False),
    node("tags", (-96, 104), (10, 10), children=[
        mark("tag0%d" % (k + 1), (0, 0), (72, 28), t, GOLD) for k, t in enumerate(("推薦", "熱賣", "新品"))]),
    mark("vip", (104, 104), (56, 28), "VIP", (0.8, 0.6, 0.2, 1)),
    mark("limit", (104, 72), (56, 28), "限購", (0.5, 0.6, 0.9, 1)),
    node("sold_out", (0, 0), (280, 250), [img("panel_round", (0, 0, 0, 0.45), sliced=True)],
         [label("t", "售罄", (0, 0), (260, 60), 34, WHITE)], active=False)], active=False)

# Two rows of top-ups fill the window; more would scroll.
write(popup("window_itemmallcurrency", "WindowItemmallCurrency", (640, 700), [
    node("title", (0, 310), (360, 64), [img("ribbon", WHITE, sliced=True)], [label("text", "鑽石商店", (0, 2), (320, 50), 30, WHITE)]),
    close_btn((280, 310)),
    label("txt_hint", "選擇要購買的鑽石", (0, 250), (560, 36), 20, INK),
    glist("list", (0, -54), (600, 548), cell, (280, 250), spacing=(16, 16), cols=2, padding=(12, 12, 8, 8),
          bg=img(None, (1, 1, 1, 0.2), True)),
], dim=DARK))
