#!/usr/bin/env python3
"""Writes the star arena hub template content/ui/ui_star.json: the player panel with
the four summed attributes, the stage theme with its two weighed attributes, three
opponent cells, the challenge count, buy and change buttons and the menu buttons.
Element paths are the screen's contract with the code.
Run from the repository root: python3 tools/art/make-star-template.py"""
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
GREY = (0.7, 0.68, 0.72, 1)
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
def label(name, t, pos, size, fs=24, color=INK, align=4, active=True, comps=None):
    size = (size[0], max(size[1], int(fs * 1.6 + 0.5)))
    return node(name, pos, size, [text(t, fs, color, align)] + (comps or []), active=active)
def button(path, name, pos, size, sprite="btn_round", color=WHITE, children=None, sliced=True, active=True):
    return node(name, pos, size, [img(sprite, color, True, sliced), {"type": "Button", "fields": {"m_TargetGraphic": path}}], children, active)
def text_button(path, name, pos, size, t, color=PINK, fs=26, children=None, active=True):
    return button(path, name, pos, size, "btn_round", color, [label("text", t, (0, 0), (size[0] - 10, size[1] - 10), fs, WHITE)] + (children or []), active=active)
def screen_root(name, kind, children):
    return {"name": name, "rect": {}, "components": [
        {"type": "Canvas", "fields": {}},
        {"type": "CanvasScaler", "fields": {"m_UiScaleMode": 1, "m_ReferenceResolution": [720, 1280]}},
        {"type": "GraphicRaycaster"}, {"type": kind}], "children": children}
def window_root(name, kind, children, order=100):
    return {"name": name, "rect": {}, "components": [
        {"type": "Canvas", "fields": {"m_SortingOrder": order}},
        {"type": "CanvasScaler", "fields": {"m_UiScaleMode": 1, "m_ReferenceResolution": [720, 1280]}},
        {"type": "GraphicRaycaster"}, {"type": kind}],
        "children": [node("space", rect=STRETCH, comps=[img(None, (0.1, 0.05, 0.1, 0.55), True),
                                                        {"type": "Button", "fields": {"m_TargetGraphic": "space"}}])] + children}
def write(name, tree):
    with open("content/ui/" + name + ".json", "w", encoding="utf-8") as f:
        json.dump(tree, f, ensure_ascii=False, indent=1)
        f.write("\n")

S = "screen"
P = S + "/player"
E = S + "/enemies"
CH = S + "/challenge"
M = S + "/menu"

def attr_value(k, x):
    return node("attr%d" % k, (x, -80), (120, 40), [img("panel_round", (0.95, 0.92, 0.96, 1), sliced=True)],
                [label("name", ["魅力", "歌藝", "舞技", "演技"][k - 1], (-30, 0), (60, 36), 18),
                 label("value", "0", (25, 0), (70, 36), 20, PINK)])
def attr_element(name, x):
    return node(name, (x, -75), (130, 50), children=[
        node("icon", (-50, 0), (44, 44), [img(None, WHITE, aspect=True)]),
        label("text", "", (20, 0), (100, 40), 22)])
def enemy(i):
    path = E + "/enemy%d" % i
    return button(path, "enemy%d" % i, (0, 130 - i * 130), (640, 120), "panel_round", (1, 1, 1, 0.92), [
        node("avatar_bg", (-240, 0), (96, 96), [img(None, WHITE, aspect=True)]),
        node("avatar", (-240, 0), (90, 90), [img(None, WHITE, aspect=True)]),
        node("frame", (-240, 0), (106, 106), [img(None, WHITE, aspect=True)]),
        label("name", "", (-40, 25), (260, 40), 26, INK, 3),
        label("lv", "", (-40, -25), (260, 34), 20, INK, 3),
        label("rank_t", "排名", (150, 25), (100, 30), 18),
        label("rank", "", (150, -20), (120, 50), 34, PINK),
        text_button(path + "/detail_btn", "detail_btn", (260, 0), (90, 60), "詳情", BLUE, 20)])

write("ui_star", screen_root("ui_star", "StarUI", [
    node(S, rect=STRETCH, comps=[img(None, (0.93, 0.9, 0.97, 1))], children=[
        node("player", (0, 400), (560, 220), [img("panel_round", (1, 1, 1, 0.9), False, True)], [
            node("avatar_bg", (-190, 30), (120, 120), [img(None, WHITE, aspect=True)]),
            node("avatar", (-190, 30), (110, 110), [img(None, WHITE, aspect=True)]),
            node("frame", (-190, 30), (134, 134), [img(None, WHITE, aspect=True)]),
            label("name", "", (0, 60), (200, 40), 28, INK, 3),
            label("lv", "", (0, 15), (200, 34), 22, INK, 3),
            label("rank_t", "我的排名", (180, 60), (160, 34), 20),
            label("rank", "", (180, 10), (160, 56), 44, PINK),
            node("attrs", (0, 0), (560, 220), children=[attr_value(k, -195 + (k - 1) * 130) for k in range(1, 5)])]),
        node("theme", (0, 160), (680, 240), [img("panel_round", (0.98, 0.94, 0.98, 0.95), False, True)], [
            node("char", (-230, 0), (120, 220), [img(None, WHITE, aspect=True)]),
            node("title", (80, 70), (260, 80), [img(None, WHITE, aspect=True)]),
            label("name", "", (80, 5), (360, 44), 30, INK),
            label("hint", "本關加成屬性", (-40, -75), (160, 30), 18, GREY),
            attr_element("attr_a", 90), attr_element("attr_b", 230)]),
        node("enemies", (0, -160), (680, 400), children=[enemy(i) for i in range(3)]),
        node("challenge", (0, -398), (680, 90), children=[
            label("times_t", "剩餘挑戰", (-270, 0), (130, 40), 22),
            label("times", "0/0", (-170, 0), (90, 50), 30, PINK),
            button(CH + "/buy_btn", "buy_btn", (-90, 0), (60, 60), "circle", GOLD, [label("t", "+", (0, 2), (56, 56), 36, WHITE)], sliced=False),
            button(CH + "/change_btn", "change_btn", (180, 0), (260, 76), "btn_round", BLUE, [
                label("label", "更換對手", (0, 0), (240, 60), 26, WHITE),
                label("cd", "", (0, 0), (240, 60), 26, WHITE, active=False)])]),
        node("menu", (0, -482), (680, 80), children=[
            text_button(M + "/team_btn", "team_btn", (-255, 0), (150, 70), "隊伍", PINK, 24),
            text_button(M + "/rank_btn", "rank_btn", (-85, 0), (150, 70), "排行", PINK, 24),
            text_button(M + "/history_btn", "history_btn", (85, 0), (150, 70), "紀錄", PINK, 24),
            text_button(M + "/shop_btn", "shop_btn", (255, 0), (150, 70), "商店", GOLD, 24)])])]))
