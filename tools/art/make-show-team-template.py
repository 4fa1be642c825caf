#!/usr/bin/env python3
"""Writes the show team template content/ui/ui_show_team.json: the reputation total,
six team slots in two rows (a card with background, picture, frame, attribute icon
and reputation, or the closed cover with its level text), the owned cards in a
recycled grid, OK and Cancel. Element paths are the screen's contract with the code.
Run from the repository root: python3 tools/art/make-show-team-template.py"""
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
SOFT = (0.55, 0.45, 0.52, 1)
WHITE = (1, 1, 1, 1)
PINK = (0.95, 0.55, 0.70, 1)
BLUE = (0.55, 0.75, 0.95, 1)
DARK = (0.25, 0.2, 0.28, 0.78)
def img(sprite=None, color=WHITE, ray=False, sliced=False, aspect=False):
    f = {"m_Color": list(color), "m_RaycastTarget": ray}
    if sprite: f["m_Sprite"] = "sprite:" + sprite
    if sliced: f["m_Type"] = 1
    if aspect: f["m_PreserveAspect"] = True
    return {"type": "Image", "fields": f}
def label(name, t, pos, size, fs=24, color=INK, align=4, active=True):
    size = (size[0], max(size[1], int(fs * 1.6 + 0.5)))
    return node(name, pos, size, [{"type": "Text", "fields": {"m_Text": t, "m_FontSize": fs, "m_Alignment": align,
                                                              "m_Color": list(color), "m_RaycastTarget": False}}], active=active)
def text_button(path, name, pos, size, t, color=PINK, fs=28):
    return node(name, pos, size, [img("btn_round", color, True, True), {"type": "Button", "fields": {"m_TargetGraphic": path}}],
                [label("text", t, (0, 0), (size[0] - 10, size[1] - 10), fs, WHITE)])

def card_parts(scale=1.0):
    s = lambda w, h: (int(w * scale), int(h * scale))
    return [
        node("img_bg", (0, int(10 * scale)), s(140, 190), [img("panel_round", WHITE, sliced=True)]),
        node("img_card", (0, int(20 * scale)), s(124, 150), [img(None)]),
        node("img_frame", (0, int(10 * scale)), s(146, 196), [img(None)]),
        node("img_attr", (int(-50 * scale), int(82 * scale)), s(34, 34), [img(None)]),
        node("rep", (0, int(-58 * scale)), s(130, 30), [img("panel_round", DARK, sliced=True)], [
            label("txt_reputation", "", (0, 0), s(130, 26), 16, WHITE)]),
    ]

S = "screen"
CELL = S + "/list/viewport/content/item"
item = node("item", (0, 0), (150, 210), [img(None, (1, 1, 1, 0.01), True), {"type": "Button", "fields": {"m_TargetGraphic": CELL}}],
    card_parts() + [
        label("txt_name", "", (0, -94), (150, 26), 17, INK),
        node("using", (0, 40), (120, 34), [img("panel_round", PINK, sliced=True)], [label("t", "隊伍中", (0, 0), (120, 30), 18, WHITE)], active=False),
        node("select", (0, 10), (150, 200), [img("cell_glow")], active=False),
        node("e0007", (50, 60), (36, 36), [img("star_on")], active=False),
        node("cantuse", (0, 10), (140, 190), [img("panel_round", DARK, sliced=True)], active=False)])

def slot(i, pos):
    P = S + "/team/slot0%d" % i
    return node("slot0%d" % i, pos, (190, 220), [img("panel_round", (1, 1, 1, 0.9), sliced=True)], [
        label("plus", "+", (0, 0), (80, 90), 64, (0.8, 0.75, 0.8, 1)),
        node("card", (0, 0), (190, 220), [img(None, (1, 1, 1, 0.01), True), {"type": "Button", "fields": {"m_TargetGraphic": P + "/card"}}],
             card_parts(1.0)),
        node("cover", (0, 0), (190, 220), [img("panel_round", (0.42, 0.36, 0.44, 1), sliced=True)], [
            label("txt", "", (0, 0), (180, 60), 22, WHITE)], active=False)])

def recycled(path, pos, size, cell, cell_size, rows, cols):
    x = 10 + cell_size[0] / 2
    return node("list", pos, size, [img("panel_round", (1, 1, 1, 0.7), True, True), {"type": "ScrollView", "fields": {
        "m_Content": path + "/viewport/content", "m_Viewport": path + "/viewport", "m_DefaultItem": path + "/viewport/content/item",
        "m_Horizontal": False, "m_Vertical": True, "m_MovementType": 1, "m_LayoutType": 2, "m_Rows": rows, "m_Columns": cols,
        "m_SpaceX": 20, "m_SpaceY": 12, "m_Top": 8, "m_Left": 14}}], [
        node("viewport", rect=STRETCH, comps=[{"type": "RectMask2D"}], children=[
            node("content", rect={"m_AnchorMin": [0, 1], "m_AnchorMax": [0, 1], "m_Pivot": [0, 1], "m_SizeDelta": [size[0], 0]}, children=[
                dict(cell, rect={"m_AnchorMin": [0, 1], "m_AnchorMax": [0, 1], "m_SizeDelta": list(cell_size),
                                 "m_AnchoredPosition": [x, -(8 + cell_size[1] / 2)]})])])])

tree = {"name": "ui_show_team", "rect": {}, "components": [
    {"type": "Canvas", "fields": {}},
    {"type": "CanvasScaler", "fields": {"m_UiScaleMode": 1, "m_ReferenceResolution": [720, 1280]}},
    {"type": "GraphicRaycaster"}, {"type": "ShowTeamUI"}], "children": [
    node(S, rect=STRETCH, comps=[img(None, (0.95, 0.93, 0.97, 1))], children=[
        node("title", (-60, 530), (380, 76), [img("btn_round", PINK, sliced=True)], [label("txt", "綜藝隊伍", (0, 0), (360, 60), 32, WHITE)]),
        text_button(S + "/cancel_btn", "cancel_btn", (250, 530), (180, 70), "取消", BLUE),
        text_button(S + "/ok_btn", "ok_btn", (250, 450), (180, 70), "確定", PINK),
        node("reputation", (-120, 445), (320, 60), [img("panel_round", (1, 0.92, 0.96, 1), sliced=True)], [
            label("t", "人氣", (-90, 0), (100, 40), 24, INK),
            label("txt_value", "0", (40, 0), (180, 44), 30, (0.85, 0.35, 0.55, 1))]),
        label("hint", "點選卡牌加入隊伍，再點一次即可移出", (0, 385), (640, 34), 20, (0.85, 0.45, 0.6, 1)),
        node("team", (0, 130), (680, 470), children=[
            slot(1, (-220, 118)), slot(2, (0, 118)), slot(3, (220, 118)),
            slot(4, (-220, -118)), slot(5, (0, -118)), slot(6, (220, -118))]),
        recycled(S + "/list", (0, -385), (700, 480), item, (150, 210), 3, 4)])]}

with open("content/ui/ui_show_team.json", "w", encoding="utf-8") as f:
    json.dump(tree, f, ensure_ascii=False, indent=1)
    f.write("\n")
