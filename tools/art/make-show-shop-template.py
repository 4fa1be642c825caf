#!/usr/bin/env python3
"""Writes the show shop template content/ui/ui_show_shop.json: the show coins with
their where-to-get button, the top panel of the current expert (picture, name, six
tag slots, the four main-attribute markers with the value, description, buy button,
rank gate and owned marker) and the experts in a recycled two-column list (picture,
name, tags, rank gate, selection and owned markers). Element paths are the screen's
contract with the code. Run from the repository root:
python3 tools/art/make-show-shop-template.py"""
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
GOLD = (0.95, 0.75, 0.3, 1)
GREEN = (0.45, 0.75, 0.55, 1)
DARK = (0.25, 0.2, 0.28, 0.78)
ATTR = [("魅力", (0.93, 0.45, 0.55, 1)), ("歌唱", (0.45, 0.6, 0.95, 1)), ("舞蹈", (0.95, 0.7, 0.3, 1)), ("演技", (0.6, 0.45, 0.85, 1))]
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
def tag(name, size=(96, 28), fs=15, active=True):
    return node(name, (0, 0), size, [], [node("img", rect=STRETCH, comps=[img("btn_round", (0.8, 0.8, 0.85, 1), sliced=True)]),
                                         label("txt", "", (0, 0), size, fs, WHITE)], active=active)
def grid(name, pos, size, cell, cols, children):
    return node(name, pos, size, [{"type": "GridLayoutGroup", "fields": {"m_CellSize": list(cell), "m_Spacing": [6, 6],
        "m_Constraint": 1, "m_ConstraintCount": cols, "m_ChildAlignment": 0}}], children)
def marker(name, pos, size, t, color, fs=20, active=False):
    return node(name, pos, size, [img("btn_round", color, sliced=True)], [label("txt", t, (0, 0), size, fs, WHITE)], active=active)

S = "screen"
T = S + "/top"
CELL = S + "/list/viewport/content/item"
item = node("item", (0, 0), (330, 180), [img("panel_round", (1, 0.98, 0.99, 1), True, True), {"type": "Button", "fields": {"m_TargetGraphic": CELL}}], [
    node("img_bg", (-100, 6), (130, 130), [img("circle", (0.96, 0.9, 0.94, 1))]),
    node("img_expert", (-100, 6), (120, 120), [img(None, WHITE, aspect=True)]),
    label("txt_name", "", (60, 60), (190, 32), 20, INK, 3),
    grid("tags", (62, -2), (196, 90), (62, 24), 3, [tag("tag00", (62, 24), 13)]),
    marker("limit", (60, -66), (190, 30), "", (0.55, 0.5, 0.58, 1), 15),
    marker("owned", (60, -66), (190, 30), "已擁有", GREEN, 15),
    node("select", rect=STRETCH, comps=[img("btn_round", (0.96, 0.5, 0.65, 0.3), sliced=True)], active=False)])

def recycled(path, pos, size, cell, cell_size, rows, cols):
    x = 12 + cell_size[0] / 2
    return node("list", pos, size, [img("panel_round", (1, 1, 1, 0.7), True, True), {"type": "ScrollView", "fields": {
        "m_Content": path + "/viewport/content", "m_Viewport": path + "/viewport", "m_DefaultItem": path + "/viewport/content/item",
        "m_Horizontal": False, "m_Vertical": True, "m_MovementType": 1, "m_LayoutType": 2, "m_Rows": rows, "m_Columns": cols,
        "m_SpaceX": 16, "m_SpaceY": 12, "m_Top": 10, "m_Left": 12}}], [
        node("viewport", rect=STRETCH, comps=[{"type": "RectMask2D"}], children=[
            node("content", rect={"m_AnchorMin": [0, 1], "m_AnchorMax": [0, 1], "m_Pivot": [0, 1], "m_SizeDelta": [size[0], 0]}, children=[
                dict(cell, rect={"m_AnchorMin": [0, 1], "m_AnchorMax": [0, 1], "m_SizeDelta": list(cell_size),
                                 "m_AnchoredPosition": [x, -(10 + cell_size[1] / 2)]})])])])

top = node("top", (0, 185), (690, 430), [img("panel_round", (1, 0.97, 0.99, 1), sliced=True)], [
    node("img_bg", (-200, 50), (240, 240), [img("circle", (0.96, 0.9, 0.94, 1))]),
    node("img_expert", (-200, 50), (220, 220), [img(None, WHITE, aspect=True)]),
    label("txt_name", "", (120, 170), (400, 44), 30, INK, 3),
    node("main", (120, 118), (400, 50), [], [
        marker("type%d" % (k + 1), (-140, 0), (90, 36), ATTR[k][0], ATTR[k][1], 20) for k in range(4)] + [
        label("t", "專家數值", (10, 0), (120, 36), 20, SOFT, 3), label("txt_value", "", (130, 0), (120, 40), 26, (0.85, 0.35, 0.55, 1), 3)]),
    grid("tags", (120, 25), (400, 80), (126, 32), 3, [tag("tag0%d" % i, (126, 32), 16, False) for i in range(6)]),
    label("txt_info", "", (0, -105), (640, 60), 20, INK),
    node("btn_buy", (180, -170), (240, 70), [img("btn_round", PINK, True, True), {"type": "Button", "fields": {"m_TargetGraphic": T + "/btn_buy"}}], [
        node("icon", (-80, 0), (40, 40), [img(None, WHITE, aspect=True)]),
        label("txt", "", (20, 0), (160, 50), 24, WHITE)]),
    marker("limit", (180, -170), (280, 60), "", (0.55, 0.5, 0.58, 1), 22),
    marker("owned", (180, -170), (240, 60), "已招募", GREEN, 24)], active=False)

tree = {"name": "ui_show_shop", "rect": {}, "components": [
    {"type": "Canvas", "fields": {}},
    {"type": "CanvasScaler", "fields": {"m_UiScaleMode": 1, "m_ReferenceResolution": [720, 1280]}},
    {"type": "GraphicRaycaster"}, {"type": "ShowShopUI"}], "children": [
    node(S, rect=STRETCH, comps=[img(None, (0.95, 0.93, 0.97, 1))], children=[
        node("title", (-60, 530), (380, 76), [img("btn_round", GOLD, sliced=True)], [label("txt", "通告商店", (0, 0), (360, 60), 32, WHITE)]),
        node("currency", (-110, 452), (280, 56), [img("panel_round", (1, 1, 1, 0.9), sliced=True)], [
            node("icon", (-105, 0), (40, 40), [img(None, WHITE, aspect=True)]),
            label("txt", "", (5, 0), (170, 40), 22, INK, 3),
            node("btn_getway", (110, 0), (44, 44), [img("circle", PINK, True), {"type": "Button", "fields": {"m_TargetGraphic": S + "/currency/btn_getway"}}], [
                label("t", "+", (0, 2), (44, 44), 28, WHITE)])]),
        top,
        recycled(S + "/list", (0, -370), (700, 560), item, (330, 180), 3, 2)])]}

with open("content/ui/ui_show_shop.json", "w", encoding="utf-8") as f:
    json.dump(tree, f, ensure_ascii=False, indent=1)
    f.write("\n")
