#!/usr/bin/env python3
"""Writes the show screen's template content/ui/ui_show.json: rank, reputation,
today's coins, the search button with its hint, the cool-down, three offer panels
(difficulty, picture, name, reputation, five drop cells, completion rewards, clear
marker, go button), refresh and shop. Element paths are the screen's contract with
the code. Run from the repository root: python3 tools/art/make-show-template.py"""
import json

def node(name, pos=(0, 0), size=(100, 100), comps=None, children=None, active=True, rect=None):
    n = {"name": name}
    if not active: n["active"] = False
    n["rect"] = rect if rect is not None else {"m_SizeDelta": list(size), "m_AnchoredPosition": list(pos)}
    n["components"] = comps or []
    if children: n["children"] = children
    return n
STRETCH = {"m_AnchorMin": [0, 0], "m_AnchorMax": [1, 1], "m_SizeDelta": [0, 0]}
INK = (0.32, 0.22, 0.30, 1)
WHITE = (1, 1, 1, 1)
PINK = (0.95, 0.55, 0.70, 1)
BLUE = (0.55, 0.75, 0.95, 1)
GOLD = (0.95, 0.75, 0.3, 1)
DARK = (0.2, 0.15, 0.2, 0.6)
def img(sprite=None, color=WHITE, ray=False, sliced=False, aspect=False):
    f = {"m_Color": list(color), "m_RaycastTarget": ray}
    if sprite: f["m_Sprite"] = "sprite:" + sprite
    if sliced: f["m_Type"] = 1
    if aspect: f["m_PreserveAspect"] = True
    return {"type": "Image", "fields": f}
def text(t, size=24, color=INK, align=4):
    return {"type": "Text", "fields": {"m_Text": t, "m_FontSize": size, "m_Alignment": align, "m_Color": list(color), "m_RaycastTarget": False}}
def label(name, t, pos, size, fs=24, color=INK, align=4, active=True):
    size = (size[0], max(size[1], int(fs * 1.6 + 0.5)))
    return node(name, pos, size, [text(t, fs, color, align)], active=active)
def button(path, name, pos, size, sprite="btn_round", color=WHITE, children=None, sliced=True, active=True):
    return node(name, pos, size, [img(sprite, color, True, sliced), {"type": "Button", "fields": {"m_TargetGraphic": path}}], children, active)
def text_button(path, name, pos, size, t, color=PINK, fs=26, children=None):
    return button(path, name, pos, size, "btn_round", color, [label("text", t, (0, 0), (size[0] - 10, size[1] - 10), fs, WHITE)] + (children or []))

S = "screen"
def drop_cell(i):
    return node("item%d" % i, (-110 + 64 * (i - 1), -55), (56, 56), [img("panel_round", (0.97, 0.94, 0.98, 1), sliced=True)], [
        node("icon", (0, 2), (46, 46), [img(None, WHITE, aspect=True)]),
        node("frame", (0, 0), (58, 58), [img(None, (1, 1, 1, 0.9))]),
        label("txt_num", "", (8, -18), (44, 20), 14, INK, 5)])
def stage_panel(i, y):
    P = S + "/stages/stage%d" % i
    return node("stage%d" % i, (0, y), (680, 220), [img("panel_round", (1, 0.97, 0.99, 1), sliced=True)], [
        node("mask", (-235, 0), (190, 200), [img("panel_round", (0.85, 0.8, 0.9, 1), sliced=True), {"type": "RectMask2D"}], [
            node("img_stage", (0, 0), (190, 200), [img(None, WHITE)])]),
        node("img_difficulty", (-300, 76), (60, 40), [img(None, WHITE, aspect=True)]),
        label("txt_name", "", (-10, 78), (260, 36), 26, INK, 3),
        label("txt_reputation", "", (-10, 44), (260, 30), 18, (0.55, 0.4, 0.5, 1), 3),
        node("reward", (0, 0), (680, 240), children=[
            label("t_exp", "經驗", (-90, 12), (60, 28), 16, INK, 3),
            label("txt_exp", "", (-40, 12), (60, 28), 16, INK, 3),
            node("img_coin", (20, 12), (28, 28), [img(None, WHITE, aspect=True)]),
            label("txt_coin", "", (64, 12), (60, 28), 16, INK, 3),
            node("img_pass", (120, 12), (34, 34), [img(None, WHITE, aspect=True)], [node("frame", (0, 0), (38, 38), [img(None, (1, 1, 1, 0.9))])]),
            label("txt_pass", "", (170, 12), (60, 28), 16, INK, 3)]),
        node("items", (0, 0), (680, 240), children=[drop_cell(n) for n in range(1, 6)]),
        node("clear", (260, 70), (110, 40), [img("btn_round", GOLD, sliced=True)], [label("t", "已完成", (0, 0), (100, 36), 18, WHITE)], active=False),
        text_button(P + "/btn_go", "btn_go", (250, -60), (140, 64), "前往", PINK, 26)])

tree = {"name": "ui_show", "rect": {}, "components": [
    {"type": "Canvas", "fields": {}},
    {"type": "CanvasScaler", "fields": {"m_UiScaleMode": 1, "m_ReferenceResolution": [720, 1280]}},
    {"type": "GraphicRaycaster"}, {"type": "ShowUI"}], "children": [
    node(S, rect=STRETCH, comps=[img(None, (0.95, 0.93, 0.97, 1))], children=[
        node("head", (0, 500), (300, 64), [img("btn_round", PINK, sliced=True)], [label("txt", "娛樂通告", (0, 2), (380, 50), 30, WHITE)]),
        node("rank", (-90, 380), (500, 130), [img("panel_round", (1, 1, 1, 0.85), sliced=True)], [
            button(S + "/rank/img_rank", "img_rank", (-190, 0), (100, 100), None, WHITE, [], sliced=False),
            label("txt_rank", "", (-150, -40), (40, 30), 20, WHITE),
            label("txt_name", "", (50, 32), (300, 40), 28, INK, 3),
            node("slider", (50, -8), (300, 20), [img("panel_round", (0.85, 0.8, 0.88, 1), sliced=True),
                                                   {"type": "Slider", "fields": {"m_FillRect": S + "/rank/slider/fill", "m_Interactable": False}}], [
                node("fill", rect=STRETCH, comps=[{"type": "RawImage", "fields": {"m_Color": list(PINK), "m_RaycastTarget": False}}])]),
            label("txt_exp", "", (50, -40), (300, 30), 18, INK, 3)]),
        button(S + "/btn_reputation", "btn_reputation", (250, 380), (180, 130), "panel_round", (1, 0.92, 0.96, 1), [
            label("t", "人氣", (0, 30), (160, 36), 22, INK),
            label("txt_value", "", (0, -18), (160, 44), 32, (0.85, 0.35, 0.55, 1))]),
        label("txt_coin", "", (0, 290), (640, 36), 22, INK),
        button(S + "/btn_search", "btn_search", (0, 80), (320, 320), "circle", PINK, [
            label("t", "搜尋通告", (0, 10), (280, 60), 40, WHITE),
            label("hint", "點擊開始搜尋", (0, -50), (280, 40), 22, WHITE)], sliced=False),
        node("cooldown", (0, -140), (360, 80), [img("panel_round", DARK, sliced=True)], [
            label("t", "冷卻中", (0, 18), (340, 30), 20, WHITE),
            label("txt_time", "00:00:00", (0, -16), (340, 36), 28, WHITE)], active=False),
        node("stages", (0, 0), (720, 900), children=[stage_panel(1, 150), stage_panel(2, -85), stage_panel(3, -320)], active=False),
        text_button(S + "/btn_refresh", "btn_refresh", (-170, -478), (240, 70), "刷新", BLUE, 26),
        text_button(S + "/btn_shop", "btn_shop", (170, -478), (240, 70), "通告商店", GOLD, 26)])]}
with open("content/ui/ui_show.json", "w", encoding="utf-8") as f:
    json.dump(tree, f, ensure_ascii=False, indent=1)
    f.write("\n")
