#!/usr/bin/env python3
"""Writes the star arena hub template content/ui/ui_star.json: the player panel with
the four summed attributes, the stage theme with its two weighed attributes, three
opponent cells, the challenge count, buy and change buttons and the menu buttons.
Element paths are the screen's contract with the code.
Run from the repository root: python3 tools/art/make-star-template.py"""
from artkit.ui import *

S = "screen"

def attr_value(k, x):
    return node("attr%d" % k, (x, -80), (136, 40), [img("panel_round", (0.95, 0.92, 0.96, 1), sliced=True)],
                [node("icon", (-49, 0), (26, 26), [img("attr_%d" % k)]),
                 attr_label("name", k, (-13, 0), (40, 36), 18),
                 label("value", "0", (37, 0), (56, 36), 20, PINK)])
def attr_element(name, x):
    return node(name, (x, -75), (130, 50), children=[node("icon", (-50, 0), (44, 44), [img(aspect=True)]),
        label("text", "", (20, 0), (100, 40), 22)])
def enemy(i):
    return button("enemy%d" % i, (0, 130 - i * 130), (640, 120), "panel_round", (1, 1, 1, 0.92), [
        node("avatar_bg", (-240, 0), (60, 60), [img(aspect=True)]),
        node("avatar", (-240, 0), (90, 90), [img(aspect=True)]),
        node("frame", (-240, 0), (106, 106), [img(aspect=True)]), label("name", "", (-40, 25), (260, 40), 26, INK, 3),
        label("lv", "", (-40, -25), (260, 34), 20, INK, 3), label("rank_t", "排名", (150, 25), (100, 30), 18),
        label("rank", "", (150, -20), (120, 50), 34, PINK),
        text_button("detail_btn", (260, 0), (90, 60), "詳情", BLUE, 20)])

write(screen_root("ui_star", "StarUI", [full(S, [img(None, (0.93, 0.9, 0.97, 1))], [
        # as wide as the rows under it, so the column has one edge
        node("player", (0, 400), (640, 220), [img("panel_round", (1, 1, 1, 0.9), False, True)], [
            node("avatar_bg", (-222, 30), (76, 76), [img(aspect=True)]),
            node("avatar", (-222, 30), (110, 110), [img(aspect=True)]),
            node("frame", (-222, 30), (134, 134), [img(aspect=True)]),
            label("name", "", (-30, 60), (200, 40), 28, INK, 3), label("lv", "", (-30, 15), (200, 34), 22, INK, 3),
            # the four values add the manager's own to the star team's, so they differ from the team screen's
            label("attrs_t", "經紀人＋星光隊伍 總屬性", (35, -33), (330, 28), 16, (0.55, 0.45, 0.52, 1), 3),
            label("rank_t", "我的排名", (200, 60), (160, 34), 20), label("rank", "", (200, 10), (160, 56), 44, PINK),
            node("attrs", (0, 0), (640, 220), children=[attr_value(k, -219 + (k - 1) * 146) for k in range(1, 5)])]),
        node("theme", (0, 160), (640, 240), [img("panel_round", (0.98, 0.94, 0.98, 0.95), False, True)], [
            # the lead as tall as the panel lets him stand, at his picture's 2:3
            node("char", (-225, 0), (150, 225), [img(aspect=True)]),
            node("title", (80, 70), (260, 80), [img(aspect=True)]), label("name", "", (80, 5), (360, 44), 30, INK),
            label("hint", "本關加成屬性", (-60, -75), (160, 30), 18, INK),
            attr_element("attr_a", 90), attr_element("attr_b", 230)]),
        node("enemies", (0, -160), (680, 400), children=[enemy(i) for i in range(3)]),
        node("challenge", (0, -398), (680, 90), children=[label("times_t", "剩餘挑戰", (-270, 0), (130, 40), 22),
            label("times", "0/0", (-170, 0), (90, 50), 30, PINK),
            button("buy_btn", (-90, 0), (60, 60), "circle", GOLD, [label("t", "+", (0, 2), (56, 56), 36, WHITE)], sliced=False),
            button("change_btn", (180, 0), (260, 76), "btn_round", BLUE, [
                label("label", "更換對手", (0, 0), (240, 60), 26, WHITE),
                # while the change waits, the time left under what the button does
                label("cd", "", (0, -14), (240, 34), 24, WHITE, active=False,
                      children=[label("t", "更換對手", (0, 30), (240, 28), 18, WHITE)])])]),
        node("menu", (0, -482), (680, 80), children=[text_button("team_btn", (-255, 0), (150, 70), "隊伍", PINK, 24),
            text_button("rank_btn", (-85, 0), (150, 70), "排行", PINK, 24),
            text_button("history_btn", (85, 0), (150, 70), "紀錄", PINK, 24),
            text_button("shop_btn", (255, 0), (150, 70), "商店", GOLD, 24)])])]))
