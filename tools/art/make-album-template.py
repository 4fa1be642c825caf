#!/usr/bin/env python3
"""Writes the album screen's template content/ui/ui_achievement.json (three tabs with
their tile and list pages, the four category tiles, the achievement list and its
cell, the five memory tiles with their animation, the memory list with its detail
tabs and cell; the tiles' controller ui_achievement_mem.controller) and the achievement pop-up content/ui/window_achievement.json (title, text,
show tween). Pictures come from make-sample-art.py. Run from the repository root:
python3 tools/art/make-album-template.py"""
import json

INK = (0.36, 0.25, 0.33, 1)
SOFT = (0.55, 0.45, 0.52, 1)
WHITE = (1, 1, 1, 1)
PINK = (0.96, 0.66, 0.76, 1)
BLUE = (0.55, 0.75, 0.95, 1)
GREY = (0.78, 0.76, 0.8, 1)
STRETCH = {"m_AnchorMin": [0, 0], "m_AnchorMax": [1, 1], "m_SizeDelta": [0, 0]}

def node(name, pos=(0, 0), size=(100, 100), comps=None, children=None, active=True, rect=None):
    n = {"name": name}
    if not active: n["active"] = False
    n["rect"] = rect if rect is not None else {"m_SizeDelta": list(size), "m_AnchoredPosition": list(pos)}
    n["components"] = comps or []
    if children: n["children"] = children
    return n
def img(sprite=None, color=WHITE, ray=False, sliced=False):
    f = {"m_Color": list(color), "m_RaycastTarget": ray}
    if sprite: f["m_Sprite"] = "sprite:" + sprite
    if sliced: f["m_Type"] = 1
    return {"type": "Image", "fields": f}
def label(name, t, pos, size, fs=24, color=INK, align=4, active=True):
    size = (size[0], max(size[1], int(fs * 1.6 + 0.5)))
    return node(name, pos, size, [{"type": "Text", "fields": {"m_Text": t, "m_FontSize": fs, "m_Alignment": align,
                                                              "m_Color": list(color), "m_RaycastTarget": False}}], active=active)
def button(path, name, pos, size, text, color=PINK, fs=24, active=True):
    return node(name, pos, size, [img("btn_round", color, True, True), {"type": "Button", "fields": {"m_TargetGraphic": path}}],
                [label("text", text, (0, 0), size, fs, WHITE)], active)
def mark(name, pos, size, text, color, active=False):
    return node(name, pos, size, [img("btn_round", color, False, True)], [label("text", text, (0, 0), size, 20, WHITE)], active)
def slider(path, name, pos, size, color=PINK):
    return node(name, pos, size, [img("btn_round", (0.88, 0.84, 0.9, 1), False, True),
        {"type": "Slider", "fields": {"m_FillRect": path + "/fill_area/fill", "m_MinValue": 0, "m_MaxValue": 1, "m_Value": 0}}],
        [node("fill_area", rect=STRETCH, children=[node("fill", rect=STRETCH, comps=[img("btn_round", color, False, True)])])])
def hint(pos, name="hint"):
    return node(name, pos, (24, 24), [img("dot_red")], active=False)
def vscroll(path, name, pos, size, cell, cellsize, spacing=10):
    return node(name, pos, size, [img(None, (1, 1, 1, 0.01), True),
        {"type": "ScrollRect", "fields": {"m_Content": path + "/viewport/content", "m_Viewport": path + "/viewport",
                                          "m_Horizontal": False, "m_Vertical": True}}], [
        node("viewport", rect=STRETCH, comps=[{"type": "RectMask2D"}], children=[
            node("content", rect={"m_AnchorMin": [0, 1], "m_AnchorMax": [1, 1], "m_Pivot": [0.5, 1], "m_SizeDelta": [0, 0]},
                 comps=[{"type": "GridLayoutGroup", "fields": {"m_CellSize": list(cellsize), "m_Spacing": [spacing, spacing],
                         "m_Constraint": 1, "m_ConstraintCount": 1, "m_ChildAlignment": 1, "m_Padding": [0, 0, 6, 6]}},
                        {"type": "ContentSizeFitter", "fields": {"m_VerticalFit": 2}}], children=[cell])])])

def toggle(name, pos, text, tab, on, dot):
    path = "screen/toggles/" + name
    kids = [node("on", (0, 0), (210, 66), [img("tab_on", WHITE, False, True)]), label("text", text, (0, 0), (210, 66), 24, INK)]
    if dot: kids.append(hint((92, 22)))
    return node(name, pos, (210, 66), [img("tab_off", WHITE, True, True),
        {"type": "Toggle", "fields": {"m_IsOn": on, "m_Group": "screen/toggles", "m_Graphic": path + "/on"}},
        {"type": "ToggleControl", "fields": {"m_OnGameObj": "screen/pages/" + tab}}], kids)

# --- achievement tab ---
TAB = "screen/pages/tab_achievement/"
NAMES = ["成長", "收集", "羈絆", "挑戰"]
COLORS = [(0.98, 0.86, 0.9, 1), (0.86, 0.92, 0.99, 1), (0.9, 0.97, 0.88, 1), (0.99, 0.94, 0.84, 1)]
def tile(i):
    path = TAB + "page_achievement/tile0%d" % (i + 1)
    x, y = (-165 if i % 2 == 0 else 165), (170 if i < 2 else -170)
    return node("tile0%d" % (i + 1), (x, y), (310, 310), [img("panel_round", COLORS[i], False, True)], [
        label("txt_name", NAMES[i], (0, 70), (280, 50), 34, INK),
        label("txt_rate", "0%", (0, -10), (280, 50), 30, SOFT),
        button(path + "/btn", "btn", (0, -95), (180, 60), "查看", PINK, 22),
        node("btn2", (0, 70), (280, 80), [img(None, (1, 1, 1, 0.01), True), {"type": "Button", "fields": {}}]),
        hint((136, 136))])
CELL = TAB + "page_achievement_list/scrollview/viewport/content/item00"
cell = node("item00", (0, 0), (660, 180), [img("panel_round", (1, 0.98, 0.96, 1), True, True)], [
    label("txt_title", "", (-20, 58), (380, 36), 26, INK, 3),
    label("txt_content", "", (-20, 20), (380, 30), 18, SOFT, 3),
    slider(CELL + "/slider", "slider", (-20, -24), (380, 18)),
    label("txt_process", "", (110, -56), (120, 28), 18, SOFT, 5),
    node("reward", (-265, -10), (90, 90), [], [
        node("frame", (0, 0), (84, 84), [img(None, (0.98, 0.93, 0.96, 1))], active=False),
        node("icon", (0, 0), (70, 70), [img(None)]),
        label("txt_num", "", (0, -52), (90, 28), 18, INK)]),
    node("img_unfinished", (-265, 62), (86, 30), [img("btn_round", GREY, False, True)],
         [label("text", "進行中", (0, 0), (86, 30), 16, WHITE)], active=False),
    node("img_fullfinish", (-265, 62), (86, 30), [img("btn_round", (0.98, 0.75, 0.35, 1), False, True)],
         [label("text", "全部完成", (0, 0), (86, 30), 16, WHITE)], active=False),
    mark("btn_notcomplete", (250, -10), (120, 60), "未完成", GREY),
    button(CELL + "/btn_canget", "btn_canget", (250, -10), (120, 60), "領取", PINK, 22, False),
    mark("btn_haveget", (250, -10), (120, 60), "已領取", (0.75, 0.72, 0.8, 1))])
tab_achievement = node("tab_achievement", rect=STRETCH, active=True, children=[
    node("page_achievement", (0, -100), (680, 700), [], [tile(i) for i in range(4)]),
    node("page_achievement_list", (0, -140), (700, 900), [], [
        label("txt_type", "", (0, 410), (600, 50), 32, INK),
        vscroll(TAB + "page_achievement_list/scrollview", "scrollview", (0, -40), (680, 780), cell, (660, 180))],
        active=False)])

# --- illustration tab: six group tiles; the list page's three sliding pages of four cards ---
ILL = "screen/pages/tab_illustration/"
GROUPS = ["林柏宇", "沈知遠", "顧星辰", "韓以澈", "其他", "關係"]
def ill_tile(i):
    path = ILL + "page_illustration/tile0%d" % (i + 1)
    x, y = (-165 if i % 2 == 0 else 165), [230, 230, 0, 0, -230, -230][i]
    return node("tile0%d" % (i + 1), (x, y), (310, 210), [img("panel_round", COLORS[i % 4], False, True)], [
        label("txt_name", GROUPS[i], (0, 50), (280, 50), 30, INK),
        label("txt_rate", "0%", (0, 0), (280, 44), 26, SOFT),
        button(path + "/btn", "btn", (0, -62), (170, 56), "查看", PINK, 22)])
def ill_cell(page, j):
    path = ILL + "page_illustration_list/pages/%s/cells/item0%d" % (page, j)
    x, y = (-165 if j % 2 == 0 else 165), (150 if j < 2 else -240)
    return node("item0%d" % j, (x, y), (310, 370), [img("panel_round", (1, 0.98, 0.96, 1), False, True)], [
        node("img_bg", (0, 20), (280, 300), [img(None)]),
        node("img", (0, 20), (228, 300), [img(None)]),
        node("mask", (0, 20), (280, 300), [img(None, (0.1, 0.08, 0.12, 0.72))], active=False),
        node("btn", rect=STRETCH, comps=[img(None, (1, 1, 1, 0.01), True), {"type": "Button", "fields": {}}]),
        label("txt_name", "", (0, -156), (300, 34), 20, INK),
        node("btn_switch", (100, 140), (90, 44), [img("btn_round", BLUE, True, True), {"type": "Button", "fields": {"m_TargetGraphic": path + "/btn_switch"}}], [
            label("normal", "普通", (0, 0), (90, 44), 18, WHITE), label("evolve", "進化", (0, 0), (90, 44), 18, WHITE, active=False)]),
        node("btn_room", (-100, 140), (90, 44), [img("btn_round", GREY, True, True), {"type": "Button", "fields": {"m_TargetGraphic": path + "/btn_room"}}], [
            label("text", "房間", (0, 0), (90, 44), 18, WHITE),
            node("on", (0, 0), (90, 44), [img("btn_round", (0.98, 0.75, 0.35, 1), False, True)], [label("text", "房間中", (0, 0), (90, 44), 16, WHITE)], active=False)])])
def ill_page(name, index):
    path = ILL + "page_illustration_list/pages/" + name
    y = -40
    def slide(a, b):
        return {"type": "TweenAnchoredPosition", "enabled": False, "fields": {"m_From": [a, y], "m_To": [b, y], "m_Duration": 0.3}}
    return node(name, (0, y), (680, 860), [slide(-720, 0), slide(0, -720), slide(720, 0), slide(0, 720)], [
        label("txt_name", "", (0, 390), (300, 50), 30, INK),
        label("txt_total", "0/0", (250, 390), (160, 40), 24, SOFT),
        node("btn_showget", (-250, 390), (160, 48), [img("btn_round", GREY, True, True), {"type": "Button", "fields": {"m_TargetGraphic": path + "/btn_showget"}}], [
            label("text", "已擁有", (0, 0), (160, 48), 20, WHITE),
            node("on", (0, 0), (160, 48), [img("btn_round", PINK, False, True)], [label("text", "已擁有 ✓", (0, 0), (160, 48), 20, WHITE)], active=False)]),
        node("stars", (0, 342), (240, 24), [], [node("star%d" % k, (-100 + 40 * k, 0), (20, 20), [img("circle", PINK)], active=False) for k in range(6)]),
        node("cells", rect=STRETCH, children=[ill_cell(name, j) for j in range(4)])], active=(index == 0))
LIST = ILL + "page_illustration_list/"
tab_illustration = node("tab_illustration", rect=STRETCH, active=False, children=[
    node("page_illustration", (0, -100), (680, 700), [], [ill_tile(i) for i in range(6)]),
    node("page_illustration_list", (0, -60), (720, 900), [], [
        node("slide", rect=STRETCH, comps=[{"type": "SlideActionDetect"}]),
        node("pages", rect=STRETCH, comps=[{"type": "RectMask2D"}], children=[ill_page("page_pre", -1), ill_page("page_cur", 0), ill_page("page_next", 1)]),
        button(LIST + "btn_pre", "btn_pre", (-320, -40), (60, 120), "<", BLUE, 30),
        button(LIST + "btn_next", "btn_next", (320, -40), (60, 120), ">", BLUE, 30)], active=False)])
# the full-size view over the whole screen
play = node("play", rect=STRETCH, active=False, children=[
    node("bg", rect=STRETCH, comps=[img(None, (0.08, 0.06, 0.1, 0.88), True), {"type": "Button", "fields": {}}]),
    node("img_cardbg", (0, 0), (560, 996), [img(None)]),
    node("img", (0, 0), (560, 996), [img(None)])])
MEM = "screen/pages/tab_memory/"
LEADS = ["一號", "二號", "三號", "四號", "推薦"]
def mem_tile(i):
    path = MEM + "page_memory/tile0%d" % (i + 1)
    x, y = [(-165, 230), (165, 230), (-165, -10), (165, -10), (0, -250)][i]
    return node("tile0%d" % (i + 1), (x, y), (310, 220), [img("panel_round", COLORS[i % 4], True, True),
        {"type": "Button", "fields": {"m_TargetGraphic": path}},
        {"type": "Animator", "fields": {"m_Controller": "AnimatorController:ui_achievement_mem"}}], [
        label("txt_name", LEADS[i], (0, 20), (280, 50), 30, INK),
        label("txt_sub", "回憶", (0, -36), (280, 40), 22, SOFT),
        node("btn", rect=STRETCH, comps=[img(None, (1, 1, 1, 0.01), True), {"type": "Button", "fields": {}}]),
        hint((136, 92))])
MCELL = MEM + "page_memory_list/scrollview/viewport/content/item00"
mem_cell = node("item00", (0, 0), (660, 130), [img("panel_round", (1, 0.98, 0.96, 1), True, True)], [
    node("num", (-280, 0), (70, 70), [img("circle", (0.96, 0.8, 0.86, 1))], [label("txt_number", "", (0, 0), (70, 40), 26, WHITE)]),
    label("txt_title", "", (-40, 22), (380, 36), 26, INK, 3),
    label("txt_subtitle", "", (-40, -22), (380, 30), 18, SOFT, 3),
    button(MCELL + "/btn_read", "btn_read", (250, 0), (120, 60), "觀看", PINK, 22, False),
    button(MCELL + "/btn_notopen", "btn_notopen", (250, 0), (120, 60), "未解鎖", GREY, 20, False),
    hint((308, 48))])
def detail_toggle(j, text):
    path = MEM + "page_memory_list/toggles/toggle0%d" % (j + 1)
    return node("toggle0%d" % (j + 1), (-246 + 164 * j, 0), (156, 56), [img("tab_off", WHITE, True, True),
        {"type": "Toggle", "fields": {"m_IsOn": j == 0, "m_Group": MEM + "page_memory_list/toggles", "m_Graphic": path + "/on"}}], [
        node("on", (0, 0), (156, 56), [img("tab_on", WHITE, False, True)]), label("text", text, (0, 0), (156, 56), 22, INK),
        hint((68, 18))])
BANNER = [(0.98, 0.8, 0.86, 1), (0.8, 0.88, 0.99, 1), (0.84, 0.95, 0.82, 1), (0.99, 0.9, 0.78, 1), (0.9, 0.85, 0.98, 1)]
tab_memory = node("tab_memory", rect=STRETCH, active=False, children=[
    node("page_memory", (0, -100), (680, 760), [], [mem_tile(i) for i in range(5)]),
    node("page_memory_list", (0, -140), (700, 900), [], [
        node("banners", (0, 400), (680, 90), [], [node("banner0%d" % (n + 1), (0, 0), (680, 90),
             [img("panel_round", BANNER[n], False, True)], active=False) for n in range(5)]),
        label("txt_name", "", (0, 400), (600, 50), 32, INK),
        node("toggles", (0, 320), (680, 60), [{"type": "ToggleGroup", "fields": {"m_AllowSwitchOff": True}}],
             [detail_toggle(j, t) for j, t in enumerate(["主線", "卡牌", "特別", "錄音"])]),
        vscroll(MEM + "page_memory_list/scrollview", "scrollview", (0, -90), (680, 740), mem_cell, (660, 130)),
        label("nodata", "尚無回憶", (0, -90), (600, 50), 26, SOFT, active=False)], active=False)])

album = {"name": "ui_achievement", "rect": {}, "components": [
    {"type": "Canvas", "fields": {}},
    {"type": "CanvasScaler", "fields": {"m_UiScaleMode": 1, "m_ReferenceResolution": [720, 1280]}},
    {"type": "GraphicRaycaster"}, {"type": "AchievementUI"}], "children": [
    node("screen", rect=STRETCH, comps=[img(None, (0.95, 0.93, 0.97, 1))], children=[
        node("toggles", (0, 400), (680, 70), [{"type": "ToggleGroup", "fields": {"m_AllowSwitchOff": False}}], [
            toggle("toggle_illustration", (-220, 0), "卡牌圖鑑", "tab_illustration", False, False),
            toggle("toggle_achievement", (0, 0), "成就", "tab_achievement", True, True),
            toggle("toggle_memory", (220, 0), "回憶", "tab_memory", False, True)]),
        node("pages", rect=STRETCH, children=[tab_illustration, tab_achievement, tab_memory]), play])]}

# --- the pop-up ---
popup = {"name": "window_achievement", "rect": {}, "components": [
    {"type": "Canvas", "fields": {"m_SortingOrder": 100}},
    {"type": "CanvasScaler", "fields": {"m_UiScaleMode": 1, "m_ReferenceResolution": [720, 1280]}},
    {"type": "GraphicRaycaster"}], "children": [
    node("space", rect=STRETCH, comps=[{"type": "EmptyGraphic"}]),
    node("window", (0, 480), (600, 170), [img("panel_round", (1, 0.97, 0.9, 1), True, True),
        {"type": "TweenScale", "enabled": False, "fields": {"m_From": [0.85, 0.85, 1], "m_To": [1, 1, 1], "m_Duration": 0.3}}], [
        node("badge", (-240, 0), (90, 90), [img("circle", (0.98, 0.78, 0.4, 1))], [label("text", "成就", (0, 0), (90, 40), 24, WHITE)]),
        label("txt_title", "", (50, 40), (460, 44), 30, INK, 3),
        label("txt_content", "", (50, -24), (460, 60), 22, SOFT, 3)]),
    # the window base's open and close animations
    node("tweener_open", rect={}, comps=[{"type": "TweenScale", "enabled": False,
         "fields": {"m_From": [0.8, 0.8, 1], "m_To": [1, 1, 1], "m_Duration": 0.15}}]),
    node("tweener_close", rect={}, comps=[{"type": "TweenScale", "enabled": False,
         "fields": {"m_From": [1, 1, 1], "m_To": [0.8, 0.8, 1], "m_Duration": 0.15}}])]}

# The memory tiles' animation: a dot shows from 0.3 s before the clip's end.
controller = {"parameters": [], "clips": [{"name": "ui_achievement_mem_memory", "loop": True, "curves": [
    {"path": "", "type": "Transform", "property": "m_LocalScale.x", "keys": [[0, 1], [1, 1.03], [2, 1]]},
    {"path": "", "type": "Transform", "property": "m_LocalScale.y", "keys": [[0, 1], [1, 1.03], [2, 1]]}]}],
    "layers": [{"name": "Base Layer", "defaultState": "memory", "states": [{"name": "memory", "clip": "ui_achievement_mem_memory"}],
                "transitions": []}]}
with open("content/ui/ui_achievement_mem.controller", "w", encoding="utf-8") as f:
    json.dump(controller, f, ensure_ascii=False, indent=1)
    f.write("\n")

for name, doc in (("ui_achievement", album), ("window_achievement", popup)):
    with open("content/ui/%s.json" % name, "w", encoding="utf-8") as f:
        json.dump(doc, f, ensure_ascii=False, indent=1)
        f.write("\n")
