#!/usr/bin/env python3
"""Writes the show team template content/ui/ui_show_team.json: the reputation total,
six team slots in two rows (a card with background, picture, frame, attribute icon
and reputation, or the closed cover with its level text), the owned cards in a
recycled grid, OK and Cancel. Element paths are the screen's contract with the code.
Run from the repository root: python3 tools/art/make-show-team-template.py"""
from artkit.ui import *
from artkit.parts import recommend_tab

DARK = (0.25, 0.2, 0.28, 0.78)

def card_parts(scale=1.0):
    s = lambda w, h: (int(w * scale), int(h * scale))
    return [node("img_bg", (0, int(10 * scale)), s(140, 190), [img("panel_round", WHITE, sliced=True)]),
        # the picture above a foot strip the reputation sits in, so it covers no legs
        node("img_card", (0, int(26 * scale)), s(124, 138), [img(aspect=True)]),
        node("img_frame", (0, int(10 * scale)), s(146, 196), [img(None)]),
        node("img_attr", (int(-50 * scale), int(82 * scale)), s(34, 34), [img(None)]),
        node("rep", (0, int(-64 * scale)), s(130, 28), [img("panel_round", DARK, sliced=True)], [
            label("txt_reputation", "", (0, 0), s(130, 26), 16, WHITE)]),]

S = "screen"
item = node("item", (0, 0), (150, 210), [img(None, (1, 1, 1, 0.01), True), click()], card_parts() + [
        label("txt_name", "", (0, -94), (150, 26), 17, INK),
        # a corner badge beside the head, where the tour cells keep their level
        node("using", (48, 94), (54, 22), [img("panel_round", PINK, sliced=True)], [label("t", "隊伍中", (0, 0), (54, 22), 13, WHITE)], active=False),
        node("select", (0, 10), (150, 200), [img("cell_glow")], active=False),
        recommend_tab(),
        node("cantuse", (0, 10), (140, 190), [img("panel_round", DARK, sliced=True)], active=False)])

def slot(i, pos):
    return node("slot0%d" % i, pos, (190, 220), [img("panel_round", (1, 1, 1, 0.9), sliced=True)], [
        label("plus", "+", (0, 0), (80, 90), 64, (0.8, 0.75, 0.8, 1)),
        node("card", (0, 0), (190, 220), [img(None, (1, 1, 1, 0.01), True), click()], card_parts(1.0)),
        # a slot still to open: a light veil, not a dark block
        node("cover", (0, 0), (190, 220), [img("panel_round", (0.88, 0.85, 0.9, 1), sliced=True)], [
            label("txt", "", (0, 0), (180, 60), 22, (0.5, 0.42, 0.52, 1))], active=False)])

write(root("ui_show_team", "ShowTeamUI", [full(S, [img(None, (0.95, 0.93, 0.97, 1))], [
        # The title clear of the back button, the two buttons clear of the currency bar.
        node("title", (-40, 522), (340, 76), [img("btn_round", PINK, sliced=True)], [label("txt", "通告隊伍", (0, 0), (320, 60), 32, WHITE)]),
        text_button("cancel_btn", (250, 518), (180, 66), "取消", BLUE, fs=28),
        text_button("ok_btn", (250, 442), (180, 66), "確定", PINK, fs=28),
        # The total and, under it, its two parts: the members' own and the producer's attributes' share.
        node("reputation", (-120, 442), (320, 78), [img("panel_round", (1, 0.92, 0.96, 1), sliced=True)], [
            label("t", "人氣", (-90, 12), (100, 36), 24, INK),
            label("txt_value", "0", (40, 12), (180, 40), 30, (0.85, 0.35, 0.55, 1)),
            node("detail", (0, -22), (300, 24), children=[
                label("cards_t", "卡牌", (-104, 0), (60, 24), 15, (0.5, 0.42, 0.5, 1), 5),
                label("txt_cards", "0", (-40, 0), (60, 24), 15, (0.85, 0.35, 0.55, 1), 3),
                label("producer_t", "＋ 製作人屬性", (26, 0), (110, 24), 15, (0.5, 0.42, 0.5, 1), 5),
                label("txt_producer", "0", (112, 0), (56, 24), 15, (0.85, 0.35, 0.55, 1), 3)])]),
        label("hint", "點選卡牌加入隊伍，再點一次即可移出", (0, 380), (640, 34), 20, (0.85, 0.45, 0.6, 1)),
        node("team", (0, 130), (680, 470), children=[slot(1, (-220, 118)), slot(2, (0, 118)), slot(3, (220, 118)),
            slot(4, (-220, -118)), slot(5, (0, -118)), slot(6, (220, -118))]),
        # two whole rows in view, no sliver of a third
        recycled("list", (0, -369), (700, 448), item, (150, 210), 3, 4, (20, 12), 8, 14, img("panel_round", (1, 1, 1, 0.7), True, True), inset=(10, 8))])]))

