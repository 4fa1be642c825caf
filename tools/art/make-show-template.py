#!/usr/bin/env python3
"""Writes the show screen's template content/ui/ui_show.json: rank, reputation,
today's coins, the search button with its hint, the cool-down, three offer panels
(difficulty, picture, name, reputation, five drop cells, completion rewards, clear
marker, go button), refresh and shop. Element paths are the screen's contract with
the code. Run from the repository root: python3 tools/art/make-show-template.py"""
from artkit.ui import *

S = "screen"
def drop_cell(i):
    return node("item%d" % i, (-110 + 64 * (i - 1), -48), (56, 56), [img("panel_round", (0.97, 0.94, 0.98, 1), sliced=True)], [
        node("icon", (0, 2), (46, 46), [img(aspect=True)]),
        node("frame", (0, 0), (58, 58), [img(None, (1, 1, 1, 0.9))]),
        # the amount under its icon, never across its picture
        label("txt_num", "", (0, -40), (62, 20), 14, INK)])
def stage_panel(i, y):
    return node("stage%d" % i, (0, y), (680, 220), [img("panel_round", (1, 0.97, 0.99, 1), sliced=True)], [
        node("mask", (-235, 0), (190, 200), [img("panel_round", (0.85, 0.8, 0.9, 1), sliced=True), MASK], [
            node("img_stage", (0, 0), (190, 200), [img()])]),
        node("img_difficulty", (-300, 76), (60, 40), [img(aspect=True)]),
        label("txt_name", "", (-10, 78), (260, 36), 26, INK, 3),
        label("txt_reputation", "", (-10, 44), (260, 30), 18, (0.55, 0.4, 0.5, 1), 3),
        node("reward", (0, 0), (680, 240), children=[label("t_exp", "經驗", (-90, 12), (60, 28), 16, INK, 3),
            label("txt_exp", "", (-40, 12), (60, 28), 16, INK, 3),
            node("img_coin", (20, 12), (28, 28), [img(aspect=True)]),
            label("txt_coin", "", (64, 12), (60, 28), 16, INK, 3),
            node("img_pass", (120, 12), (34, 34), [img(aspect=True)], [node("frame", (0, 0), (38, 38), [img(None, (1, 1, 1, 0.9))])]),
            label("txt_pass", "", (170, 12), (60, 28), 16, INK, 3)]),
        node("items", (0, 0), (680, 240), children=[drop_cell(n) for n in range(1, 6)]),
        node("clear", (260, 70), (110, 40), [img("btn_round", GOLD, sliced=True)], [label("t", "已完成", (0, 0), (100, 36), 18, WHITE)], active=False),
        text_button("btn_go", (250, -60), (140, 64), "前往", PINK, 26)])

write(root("ui_show", "ShowUI", [full(S, [img(None, (0.95, 0.93, 0.97, 1))], [
        node("head", (0, 500), (300, 64), [img("btn_round", PINK, sliced=True)], [label("txt", "娛樂通告", (0, 2), (380, 50), 30, WHITE)]),
        node("rank", (-90, 380), (500, 130), [img("panel_round", (1, 1, 1, 0.85), sliced=True)], [
            # The rank's level under its badge, in ink: never over the badge's picture.
            button("img_rank", (-190, 12), (84, 84), None, WHITE, [], sliced=False),
            label("txt_rank", "", (-190, -47), (100, 26), 18, INK),
            label("txt_name", "", (50, 32), (300, 40), 28, INK, 3),
            node("slider", (50, -8), (300, 20), [img("panel_round", (0.85, 0.8, 0.88, 1), sliced=True),
                                                   comp("Slider", m_FillRect=S + "/rank/slider/fill", m_Interactable=False)], [
                full("fill", [comp("RawImage", m_Color=list(PINK), m_RaycastTarget=False)])]),
            label("txt_exp", "", (50, -40), (300, 30), 18, INK, 3)]),
        button("btn_reputation", (250, 380), (180, 130), "panel_round", (1, 0.92, 0.96, 1), [
            label("t", "人氣", (0, 30), (160, 36), 22, INK),
            label("txt_value", "", (0, -18), (160, 44), 32, (0.85, 0.35, 0.55, 1))]),
        label("txt_coin", "", (0, 290), (640, 36), 22, INK), button("btn_search", (0, 80), (320, 320), "circle", PINK, [
            label("t", "搜尋通告", (0, 10), (280, 60), 40, WHITE),
            label("hint", "點擊開始搜尋", (0, -50), (280, 40), 22, WHITE)], sliced=False),
        node("cooldown", (0, -140), (360, 80), [img("panel_round", DARK, sliced=True)], [
            label("t", "冷卻中", (0, 18), (340, 30), 20, WHITE),
            label("txt_time", "00:00:00", (0, -16), (340, 36), 28, WHITE)], active=False),
        node("stages", (0, 0), (720, 900), children=[stage_panel(1, 150), stage_panel(2, -85), stage_panel(3, -320)], active=False),
        # The refresh button shows the time to the next offers: a caption says so.
        label("refresh_caption", "通告刷新倒數", (-170, -422), (240, 30), 18, (0.45, 0.35, 0.45, 1)),
        text_button("btn_refresh", (-170, -478), (240, 70), "刷新", BLUE, 26),
        text_button("btn_shop", (170, -478), (240, 70), "通告商店", GOLD, 26)])]))
