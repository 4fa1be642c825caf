#!/usr/bin/env python3
"""Writes the templates of the stage window and its neighbours: content/ui/window_map.json
(stage window: tips, title, drop strip with its four cells and cell template, stars,
auto buttons, character, cost, play limit, attributes, kizuna, add button),
window_getitem.json (auto-clear summary), window_iteminfo.json (lucky bag contents),
window_novice_teaching.json (the code-driven hint window) and ui_mainstage.json (team choice).
Run from the repository root: python3 tools/art/make-stage-template.py"""
import json

def node(name, pos=(0,0), size=(100,100), comps=None, children=None, active=True, rect=None):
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
GREY = (0.7, 0.68, 0.72, 1)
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
def screen_root(name, kind, children):
    return {"name": name, "rect": {}, "components": [
        {"type": "Canvas", "fields": {}},
        {"type": "CanvasScaler", "fields": {"m_UiScaleMode": 1, "m_ReferenceResolution": [720, 1280]}},
        {"type": "GraphicRaycaster"}, {"type": kind}], "children": children}
def window_root(name, kind, children, space=True, order=100):
    pre = [node("space", rect=STRETCH, comps=[img(None, (0.1, 0.05, 0.1, 0.55), True)])] if space else []
    return {"name": name, "rect": {}, "components": [
        {"type": "Canvas", "fields": {"m_SortingOrder": order}},
        {"type": "CanvasScaler", "fields": {"m_UiScaleMode": 1, "m_ReferenceResolution": [720, 1280]}},
        {"type": "GraphicRaycaster"}, {"type": kind}], "children": pre + children}
def write(path, tree):
    with open(path, "w", encoding="utf-8") as f:
        json.dump(tree, f, ensure_ascii=False, indent=1)
        f.write("\n")
def close_btn(path, pos):
    return button(path, "btn_close", pos, (64, 64), "circle", (0.85, 0.6, 0.7, 1), [label("t", "×", (0, 2), (60, 60), 36, WHITE)], sliced=False)
def badges():
    return [node(n, (0, 0), (10, 10), [img("badge_" + n.lower())], active=False) for n in ("N", "NH", "R", "SR", "SSR")]
def strip(sv, cells, w, h):
    # A horizontal strip: scroll view, viewport, content with a row layout, two arrows.
    return node("scrollview", (0, 0), (w, h), [{"type": "EmptyGraphic"}, {"type": "ScrollRect", "fields": {
        "m_Content": sv + "/viewport/content", "m_Viewport": sv + "/viewport", "m_Horizontal": False, "m_Vertical": False,
        "m_MovementType": 2}}], [
        node("viewport", rect=STRETCH, comps=[{"type": "RectMask2D"}], children=[
            node("content", rect={"m_AnchorMin": [0, 0], "m_AnchorMax": [0, 1], "m_Pivot": [0, 0.5], "m_SizeDelta": [0, 0]}, comps=[
                {"type": "HorizontalLayoutGroup", "fields": {"m_ChildAlignment": 3, "m_Spacing": 8, "m_Padding": [10, 10, 0, 0],
                    "m_ChildControlWidth": False, "m_ChildControlHeight": False, "m_ChildForceExpandWidth": False, "m_ChildForceExpandHeight": False}},
                {"type": "ContentSizeFitter", "fields": {"m_HorizontalFit": 2}}], children=cells)]),
        label("hint_left", "◀", (-w / 2 + 14, 0), (28, 40), 26, PINK, active=False),
        label("hint_right", "▶", (w / 2 - 14, 0), (28, 40), 26, PINK, active=False)])

# --- the stage window ---
W = "window"
def drop_cell(name, active=True):
    return node(name, (0, 0), (118, 150), [{"type": "LayoutElement", "fields": {"m_PreferredWidth": 118, "m_PreferredHeight": 150}}], [
        node("rarity_frame", (0, 16), (112, 112), [img(None, WHITE)], active=False),
        node("img", (0, 16), (104, 104), children=[
            node("mask", (0, 0), (100, 100), [img("panel_round", (1, 1, 1, 1), sliced=True), {"type": "RectMask2D"}], [
                node("img", (0, 0), (96, 96), [img(None, WHITE, aspect=True)]),
                node("clip", (30, -30), (36, 36), [img("wish_clip")], active=False)]),
            node("rarity", (-36, 36), (40, 22), [img("badge_r")], badges(), active=False),
            node("num_bg", (0, -38), (100, 26), [img("panel_round", (0.2, 0.15, 0.2, 0.55), sliced=True)]),
            label("item_number", "", (0, -38), (100, 26), 16, WHITE),
            label("item_name", "", (0, -74), (118, 30), 18)]),
        node("firstpass", (-26, 62), (66, 26), [img("panel_round", PINK, sliced=True)], [label("text", "", (0, 0), (66, 26), 14, WHITE)], active=False),
        node("3star", (26, 62), (66, 26), [img("panel_round", (0.95, 0.75, 0.3, 1), sliced=True)], [label("text", "", (0, 0), (66, 26), 14, WHITE)], active=False),
        node("get", (0, 16), (96, 96), [img("claimed", WHITE)], active=False),
        node("Extra", (34, -20), (50, 24), [img("panel_round", BLUE, sliced=True)], [label("t", "額外", (0, 0), (50, 24), 14, WHITE)], active=False),
        button(W + "/items/scrollview/viewport/content/" + name + "/item_info", "item_info", (40, 40), (32, 32), "circle", BLUE,
               [label("t", "i", (0, 0), (30, 30), 20, WHITE)], sliced=False, active=False)], active=active)
SV = W + "/items/scrollview"
write("content/ui/window_map.json", window_root("window_map", "WindowMapInfo", [
    node(W, (0, 0), (640, 1000), [img("panel_window", WHITE, True, True)], [
        node("head", (0, 462), (420, 70), [img("ribbon", WHITE, sliced=True)], [label("text", "關卡資訊", (0, 2), (380, 50), 30, WHITE)]),
        node("mask", (-150, 270), (280, 300), [img("panel_char", WHITE, sliced=True), {"type": "RectMask2D"}], [
            node("char_img", (0, 0), (270, 290), [img(None, WHITE, aspect=True)])]),
        label("title_txt", "", (150, 380), (300, 48), 30),
        label("content", "", (150, 290), (300, 130), 20, INK, 0),
        node("tip", (150, 200), (300, 40), children=[
            node("music", (-70, 0), (140, 40), [img("type_music", WHITE, aspect=True)], [label("t", "節奏遊戲", (30, 0), (100, 30), 16)], active=False),
            node("bulletscreen", (70, 0), (140, 40), [img("type_message", WHITE, aspect=True)], [label("t", "彈幕遊戲", (30, 0), (100, 30), 16)], active=False)]),
        node("tags", (150, 150), (300, 50), children=[
            node("main_type", (0, 0), (300, 50), children=[
                label("label", "主屬性", (-100, 0), (100, 40), 20),
                node("type1", (10, 0), (90, 40), [img(None, WHITE, aspect=True)]),
                node("type2", (110, 0), (90, 40), [img(None, WHITE, aspect=True)])])]),
        node("star", (150, 100), (240, 50), children=[
            node("bg%d" % i, (-70 + 70 * (i - 1), 0), (46, 46), [img("star_off")]) for i in (1, 2, 3)] + [
            node("star0%d" % i, (-70 + 70 * (i - 1), 0), (46, 46), [img("star_on")]) for i in (1, 2, 3)], active=False),
        label("drops_label", "掉落物品", (-220, 60), (160, 40), 22),
        node("items", (0, -40), (600, 170), [img("panel_round", (0.97, 0.94, 0.96, 1), sliced=True)], [strip(SV, [drop_cell("item00", False)] + [drop_cell("item%d" % i) for i in (1, 2, 3, 4)], 600, 170)]),
        node("energy", (-180, -170), (220, 44), children=[
            node("icon", (-90, 0), (40, 40), [img("icon_energy", WHITE, aspect=True)]),
            label("cost", "", (20, 0), (180, 40), 22, INK, 3)]),
        label("limit_time", "", (160, -170), (280, 40), 22, INK, 5, active=False),
        node("kizu", (-180, -220), (220, 44), children=[
            label("label", "羈絆", (-60, 0), (80, 40), 20),
            label("txt_kizu", "", (30, 0), (100, 40), 22, PINK, 3)], active=False),
        button(W + "/add_btn", "add_btn", (230, -220), (140, 52), "btn_round", BLUE, [label("t", "增加次數", (0, 0), (130, 40), 20, WHITE)], active=False),
        node("auto", (0, -310), (600, 90), children=[
            button(W + "/auto/auto_once_btn", "auto_once_btn", (-150, 0), (260, 80), "btn_round", BLUE, [label("text", "掃蕩 1 次", (0, 0), (240, 44), 24, WHITE)]),
            button(W + "/auto/auto_multiple_times_btn", "auto_multiple_times_btn", (150, 0), (260, 80), "btn_round", BLUE, [label("text", "", (0, 0), (240, 44), 24, WHITE)])], active=False),
        node("noauto", (0, -310), (600, 90), children=[label("text", "三星通關後可掃蕩", (0, 0), (560, 44), 22, GREY)]),
        button(W + "/start_btn", "start_btn", (0, -420), (320, 90), "btn_round", PINK, [label("text", "開始演出", (0, 0), (300, 50), 32, WHITE)]),
        close_btn(W + "/btn_close", (300, 470))])]))

# --- the auto-clear summary ---
R = W + "/reward"
def get_cell(name, active=True):
    return node(name, (0, 0), (118, 160), [{"type": "LayoutElement", "fields": {"m_PreferredWidth": 118, "m_PreferredHeight": 160}}], [
        node("rarity_frame", (0, 16), (112, 112), [img(None, WHITE)], active=False),
        node("img", (0, 16), (104, 104), children=[
            node("mask", (0, 0), (100, 100), [img("panel_round", WHITE, sliced=True), {"type": "RectMask2D"}], [
                node("img", (0, 0), (96, 96), [img(None, WHITE, aspect=True)]),
                node("clip", (30, -30), (36, 36), [img("wish_clip")], active=False)]),
            node("item_swap", (30, 36), (40, 22), [img("panel_round", BLUE, sliced=True)], [label("t", "掃蕩", (0, 0), (40, 22), 12, WHITE)], active=False),
            node("rarity", (-36, 36), (40, 22), [img("badge_r")], badges(), active=False),
            node("num_bg", (0, -38), (100, 26), [img("panel_round", (0.2, 0.15, 0.2, 0.55), sliced=True)]),
            label("item_number", "", (0, -38), (100, 26), 16, WHITE),
            label("item_name", "", (0, -74), (118, 30), 18)])], active=active)
write("content/ui/window_getitem.json", window_root("window_getitem", "WindowGetItem", [
    node(W, (0, 0), (640, 620), [img("panel_window", WHITE, True, True)], [
        node("head", (0, 272), (420, 70), [img("ribbon", WHITE, sliced=True)], [label("text", "掃蕩結果", (0, 2), (380, 50), 30, WHITE)]),
        node("reward", (0, 0), (600, 520), children=[
            label("reward_num", "", (0, 180), (560, 44), 26),
            label("txt_exp", "", (0, 120), (560, 40), 22),
            label("txt_gold", "", (0, 76), (560, 40), 22),
            label("txt_kizuna", "", (0, 32), (560, 40), 22, PINK),
            node("items", (0, -110), (600, 190), [img("panel_round", (0.97, 0.94, 0.96, 1), sliced=True)], [
                strip(R + "/items/scrollview", [get_cell("item00", False)] + [get_cell("item0%d" % i) for i in (1, 2, 3, 4)], 600, 190)])]),
        close_btn(W + "/btn_close", (300, 290))])]))

# --- the lucky bag's contents ---
def info_entry():
    return node("item00", (0, 0), (560, 120), [{"type": "LayoutElement", "fields": {"m_PreferredWidth": 560, "m_PreferredHeight": 120}},
                                               img("panel_round", (0.97, 0.94, 0.96, 1), sliced=True)], [
        node("item", (-210, 0), (110, 110), children=[
            node("rarity_frame", (0, 0), (106, 106), [img(None, WHITE)]),
            node("img", (0, 0), (100, 100), [img("panel_round", WHITE, sliced=True), {"type": "RectMask2D"}], [
                node("img", (0, 0), (70, 70), [img(None, WHITE, aspect=True)]),
                node("clipmask", (28, -28), (34, 34), [img("wish_clip")], active=False)]),
            node("rarity", (-32, 36), (40, 22), [img("badge_r")], badges(), active=False)]),
        label("num", "", (-140, -34), (50, 30), 20, PINK),
        label("txt", "", (40, 30), (340, 36), 24, INK, 3),
        label("txt_content", "", (40, -20), (340, 60), 18, GREY, 0)], active=False)
write("content/ui/window_iteminfo.json", window_root("window_iteminfo", "WindowItemInfo", [
    node(W, (0, 0), (620, 760), [img("panel_window", WHITE, True, True)], [
        node("head", (0, 342), (420, 70), [img("ribbon", WHITE, sliced=True)]),
        label("title", "", (0, 344), (380, 50), 30, WHITE),
        node("scrollview", (0, 10), (580, 560), [{"type": "EmptyGraphic"}, {"type": "ScrollRect", "fields": {
            "m_Content": W + "/scrollview/viewport/content", "m_Viewport": W + "/scrollview/viewport", "m_Horizontal": False, "m_Vertical": True, "m_MovementType": 2}}], [
            node("viewport", rect=STRETCH, comps=[{"type": "RectMask2D"}], children=[
                node("content", rect={"m_AnchorMin": [0, 1], "m_AnchorMax": [1, 1], "m_Pivot": [0.5, 1], "m_SizeDelta": [0, 0]}, comps=[
                    {"type": "VerticalLayoutGroup", "fields": {"m_ChildAlignment": 1, "m_Spacing": 8, "m_Padding": [0, 0, 6, 6], "m_ChildControlWidth": False,
                        "m_ChildControlHeight": False, "m_ChildForceExpandWidth": False, "m_ChildForceExpandHeight": False}},
                    {"type": "ContentSizeFitter", "fields": {"m_VerticalFit": 2}}], children=[info_entry()])])]),
        button(W + "/btn_buy", "btn_buy", (0, -310), (240, 76), "btn_round", PINK, [label("text", "確定", (0, 0), (220, 50), 28, WHITE)])])]))

# --- the hint window: everything starts hidden ---
write("content/ui/window_novice_teaching.json", window_root("window_novice_teaching", "WindowNoviceTeaching", [
    node("background", rect=STRETCH, comps=[{"type": "EmptyGraphic"}, {"type": "Button", "fields": {"m_TargetGraphic": "background", "m_Transition": 0}}], active=False),
    node("highlight", rect=STRETCH, comps=[img(None, (0, 0, 0, 0), False)]),
    node("effect_hint", (0, 0), (160, 160), children=[
        node("e0008", (0, 0), (150, 150), [img("cell_glow", (1, 0.85, 0.3, 0.9), sliced=True)], active=False),
        node("e0009", (0, 0), (150, 150), [img("circle", (1, 0.5, 0.7, 0.6))], active=False)], active=False),
    node("text_hint", (0, -300), (560, 170), [img("panel_round", WHITE, sliced=True),
        {"type": "HorizontalLayoutGroup", "fields": {"m_ChildAlignment": 0, "m_Padding": [48, 43, 31, 41], "m_ChildControlWidth": False,
            "m_ChildControlHeight": False, "m_ChildForceExpandWidth": False, "m_ChildForceExpandHeight": False}}], [
        node("novice_bg00", (0, 0), (10, 10), [img("panel_round", (0.25, 0.2, 0.3, 0.92), sliced=True)], active=False),
        node("novice_bg01", (0, 0), (10, 10), [img("panel_window", WHITE, sliced=True)], active=False),
        node("placeholder", rect={"m_AnchorMin": [0, 1], "m_AnchorMax": [0, 1], "m_Pivot": [0, 1], "m_SizeDelta": [440, 100], "m_AnchoredPosition": [48, -31]},
             comps=[{"type": "LayoutElement", "fields": {"m_IgnoreLayout": True}}, text("", 24, (0, 0, 0, 0), 0)]),
        node("text", rect={"m_AnchorMin": [0, 1], "m_AnchorMax": [0, 1], "m_Pivot": [0, 1], "m_SizeDelta": [440, 100], "m_AnchoredPosition": [48, -31]},
             comps=[{"type": "LayoutElement", "fields": {"m_IgnoreLayout": True}}, text("", 24, WHITE, 0)]),
        node("image", rect={"m_AnchorMin": [0, 0.5], "m_AnchorMax": [0, 0.5], "m_SizeDelta": [150, 150], "m_AnchoredPosition": [85, 10]},
             comps=[{"type": "LayoutElement", "fields": {"m_IgnoreLayout": True}}, img(None, WHITE, aspect=True)], children=[
            node("novice_01", (0, 0), (10, 10), [img("loading_char")], active=False)]),
        node("hint", rect={"m_AnchorMin": [1, 0], "m_AnchorMax": [1, 0], "m_SizeDelta": [30, 30], "m_AnchoredPosition": [-30, 24]},
             comps=[{"type": "LayoutElement", "fields": {"m_IgnoreLayout": True}}, text("▼", 22, PINK)], active=False)], active=False),
    button("skip_button", "skip_button", (270, 580), (140, 56), "btn_round", (0.2, 0.15, 0.2, 0.6), [label("text", "略過 ▶▶", (0, 0), (130, 40), 22, WHITE)], active=False)],
    space=False, order=200))
