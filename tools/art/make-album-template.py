#!/usr/bin/env python3
"""Writes the album screen's template content/ui/ui_achievement.json (three tabs with
their tile and list pages, the four category tiles, the achievement list and its
cell, the five memory tiles with their animation, the memory list with its detail
tabs and cell; the tiles' controller ui_achievement_mem.controller) and the achievement pop-up content/ui/window_achievement.json (title, text,
show tween). Pictures come from make-sample-art.py, but for the tiles' faces, drawn here
(content/ui/resources/Dynamic/album_{lead1..4,others,leads}.png). Run from the repository root:
python3 tools/art/make-album-template.py"""
from PIL import Image, ImageDraw
from artkit import people
from artkit.draw import save
from artkit.ui import *

INK = (0.36, 0.25, 0.33, 1)
SOFT = (0.55, 0.45, 0.52, 1)
PINK = (0.96, 0.66, 0.76, 1)
GREY = (0.78, 0.76, 0.8, 1)

palette(ink=INK, accent=PINK)
def mark(name, pos, size, text, color, active=False):
    return node(name, pos, size, [img("btn_round", color, False, True)], [label("text", text, (0, 0), size, 20, WHITE)], active)

def toggle(name, pos, text, page, on, dot):
    return tab(name, pos, (210, 66), text, on, "screen/toggles", "screen/pages/" + page, ink=INK, dot=(92, 22) if dot else None)

# --- achievement tab ---
NAMES = ["成長", "收集", "羈絆", "挑戰"]
COLORS = [(0.98, 0.86, 0.9, 1), (0.86, 0.92, 0.99, 1), (0.9, 0.97, 0.88, 1), (0.99, 0.94, 0.84, 1)]
# each kind under the home menu's mark of what it counts: growing cards, the collection, the bond, the stage
MARKS = ["menu_upgrade", "menu_card", "menu_date", "menu_star"]
def tile(i):
    # the four tiles share the page between the tabs and the menu, evenly
    x, y = (-165 if i % 2 == 0 else 165), (215 if i < 2 else -175)
    return node("tile0%d" % (i + 1), (x, y), (310, 370), [img("panel_round", COLORS[i], False, True)], [
        node("mark", (0, 100), (104, 104), [img(MARKS[i], aspect=True)]),
        label("txt_name", NAMES[i], (0, 16), (280, 50), 34, INK),
        label("txt_rate", "0%", (0, -44), (280, 50), 30, SOFT), pill("btn", (0, -128), (180, 60), "查看", PINK, 22),
        node("btn2", (0, 54), (280, 160), [img(None, (1, 1, 1, 0), True), comp("Button", m_Transition=0)]), hint((136, 166))])
cell = node("item00", (0, 0), (660, 180), [img("panel_round", (1, 0.98, 0.96, 1), True, True)], [
    label("txt_title", "", (-20, 58), (380, 36), 26, INK, 3),
    label("txt_content", "", (-20, 20), (380, 30), 18, SOFT, 3), gauge("slider", (-20, -24), (380, 18)),
    label("txt_process", "", (110, -56), (120, 28), 18, SOFT, 5), node("reward", (-265, -10), (90, 90), [], [
        node("frame", (0, 0), (84, 84), [img(None, (0.98, 0.93, 0.96, 1))], active=False),
        node("icon", (0, 0), (70, 70), [img(None)]), label("txt_num", "", (0, -52), (90, 28), 18, INK)]),
    node("img_unfinished", (-265, 62), (86, 30), [img("btn_round", GREY, False, True)],
         [label("text", "進行中", (0, 0), (86, 30), 16, WHITE)], active=False),
    node("img_fullfinish", (-265, 62), (86, 30), [img("btn_round", (0.98, 0.75, 0.35, 1), False, True)],
         [label("text", "全部完成", (0, 0), (86, 30), 16, WHITE)], active=False),
    mark("btn_notcomplete", (250, -10), (120, 60), "未完成", GREY),
    pill("btn_canget", (250, -10), (120, 60), "領取", PINK, 22, False),
    mark("btn_haveget", (250, -10), (120, 60), "已領取", (0.75, 0.72, 0.8, 1))])
tab_achievement = node("tab_achievement", rect=STRETCH, active=True, children=[
    node("page_achievement", (0, -100), (680, 760), [], [tile(i) for i in range(4)]),
    node("page_achievement_list", (0, -140), (700, 900), [], [label("txt_type", "", (0, 410), (600, 50), 32, INK),
        glist("scrollview", (0, -40), (680, 780), cell, (660, 180))], active=False)])

# --- illustration tab: six group tiles; the list page's three sliding pages of four cards ---
GROUPS = ["林柏宇", "沈知遠", "顧星辰", "韓以澈", "其他", "關係"]
# Whom each tile shows (artkit.people): a lead each, the manager and the producer for the others,
# the four leads together for the relationship cards and the shared memories.
TILE_PEOPLE = [("lead1", 1), ("lead2", 2), ("lead3", 3), ("lead4", 4), ("others", 5, 6), ("leads", 1, 2, 3, 4)]
def tile_picture(who, w=136, h=190):
    bg = people.backdrop(w, h, (255, 250, 252), (236, 222, 236), len(who), 4)
    if len(who) == 1:
        im = people.bust(who[0], w, h, bg=bg)
    elif len(who) == 2:
        im = bg
        for k, n in enumerate(who):
            b = people.bust(n, int(w * 0.8), int(h * 0.8))
            im.alpha_composite(b, (int(w * (0.42 * k - 0.04)), h - b.height))
            people.carry(im, b)
    else:
        im = bg
        # a centred two by two group, clear of the tile's rounded corners
        d, gap = 58, 8
        x0, y0 = (w - 2 * d - gap) // 2, (h - 2 * d - gap) // 2
        for k, n in enumerate(who):
            a = people.avatar(n, d)
            im.alpha_composite(a, (x0 + (k % 2) * (d + gap), y0 + (k // 2) * (d + gap)))
            people.carry(im, a)
    mask = Image.new("L", (w * 4, h * 4), 0)
    ImageDraw.Draw(mask).rounded_rectangle([0, 0, w * 4 - 1, h * 4 - 1], radius=14 * 4, fill=255)
    out = people.carry(im.copy(), im)
    out.putalpha(mask.reduce(4))
    return out
for name, *who in TILE_PEOPLE:
    save("content/ui/resources/Dynamic/album_%s.png" % name, tile_picture(who))
def ill_tile(i):
    x, y = (-165 if i % 2 == 0 else 165), [230, 230, 0, 0, -230, -230][i]
    return node("tile0%d" % (i + 1), (x, y), (310, 210), [img("panel_round", COLORS[i % 4], False, True)], [
        node("face", (-78, 0), (136, 180), [img("album_" + TILE_PEOPLE[i][0])]),
        # the rate counts a card's evolved picture as a second one: the caption says so, or two
        # cards held read false against a rate under 100%
        label("txt_name", GROUPS[i], (70, 64), (160, 50), 28, INK), label("txt_rate", "0%", (70, 22), (160, 40), 26, SOFT),
        label("txt_rate_hint", "收集率（含進化）", (70, -12), (160, 26), 16, SOFT),
        pill("btn", (70, -66), (140, 56), "查看", PINK, 22)])
def ill_cell(j):
    # two columns clear of the page arrows at the screen's edges
    x, y = (-148 if j % 2 == 0 else 148), (150 if j < 2 else -240)
    return node("item0%d" % j, (x, y), (282, 370), [img("panel_round", (1, 0.98, 0.96, 1), False, True)], [
        # the picture under a band that holds the room and picture buttons, off the character's hair
        # the background exactly under the card's portrait (190 x 250), so the two read as one picture
        node("img_bg", (0, 0), (200, 262), [img(None)]), node("img", (0, 0), (200, 262), [img(None)]),
        node("mask", (0, 0), (200, 262), [img(None, (0.1, 0.08, 0.12, 0.72))], active=False),
        full("btn", [img(None, (1, 1, 1, 0.01), True), comp("Button", {})]),
        label("txt_name", "", (0, -156), (272, 34), 20, INK),
        node("btn_switch", (88, 155), (84, 38), [img("btn_round", BLUE, True, True), click()], [
            label("normal", "進化前", (0, 0), (84, 38), 18, WHITE), label("evolve", "進化後", (0, 0), (84, 38), 18, WHITE, active=False)]),
        node("btn_room", (-88, 155), (84, 38), [img("btn_round", GREY, True, True), click()], [
            label("text", "房間", (0, 0), (84, 38), 18, WHITE),
            node("on", (0, 0), (84, 38), [img("btn_round", (0.98, 0.75, 0.35, 1), False, True)], [label("text", "房間中", (0, 0), (84, 38), 16, WHITE)], active=False)])])
def ill_page(name, index):
    y = -40
    def slide(a, b):
        return comp("TweenAnchoredPosition", enabled=False, m_From=[a, y], m_To=[b, y], m_Duration=0.3)
    return node(name, (0, y), (680, 860), [slide(-720, 0), slide(0, -720), slide(720, 0), slide(0, 720)], [
        label("txt_name", "", (0, 390), (300, 50), 30, INK), label("txt_total", "0/0", (250, 394), (160, 40), 24, SOFT),
        label("txt_total_hint", "含進化", (250, 360), (160, 28), 16, SOFT),
        node("btn_showget", (-250, 390), (160, 48), [img("btn_round", GREY, True, True), click()], [
            label("text", "已擁有", (0, 0), (160, 48), 20, WHITE),
            node("on", (0, 0), (160, 48), [img("btn_round", PINK, False, True)], [label("text", "已擁有 ✓", (0, 0), (160, 48), 20, WHITE)], active=False)]),
        # which of the six groups this is: a grey dot each, the group's own pink over its dot
        node("stars", (0, 352), (240, 24), [], [node("dot%d" % k, (-100 + 40 * k, 0), (14, 14), [img("circle", (0.85, 0.82, 0.88, 1))]) for k in range(6)] +
             [node("star%d" % k, (-100 + 40 * k, 0), (20, 20), [img("circle", PINK)], active=False) for k in range(6)]),
        full("cells", children=[ill_cell(j) for j in range(4)])], active=(index == 0))
tab_illustration = node("tab_illustration", rect=STRETCH, active=False, children=[
    node("page_illustration", (0, -100), (680, 700), [], [ill_tile(i) for i in range(6)]),
    node("page_illustration_list", (0, -60), (720, 900), [], [full("slide", [comp("SlideActionDetect")]),
        full("pages", [MASK], [ill_page("page_pre", -1), ill_page("page_cur", 0), ill_page("page_next", 1)]),
        pill("btn_pre", (-329, -40), (50, 120), "<", BLUE, 30),
        pill("btn_next", (329, -40), (50, 120), ">", BLUE, 30)], active=False)])
# the full-size view over the whole screen
play = node("play", rect=STRETCH, active=False, children=[
    full("bg", [img(None, (0.08, 0.06, 0.1, 0.88), True), comp("Button", {})]),
    node("img_cardbg", (0, 0), (560, 996), [img(None)]), node("img", (0, 0), (560, 996), [img(None)])])
# the four leads and the shared memories, as the text table names them
LEADS = [(311, "林柏宇"), (312, "沈知遠"), (313, "顧星辰"), (314, "韓以澈"), (8005, "推薦")]
def mem_tile(i):
    x, y = [(-165, 230), (165, 230), (-165, -10), (165, -10), (0, -250)][i]
    return node("tile0%d" % (i + 1), (x, y), (310, 220), [img("panel_round", COLORS[i % 4], True, True), click(),
        comp("Animator", m_Controller="AnimatorController:ui_achievement_mem")], [
        node("face", (-78, 0), (136, 190), [img("album_" + ("lead%d" % (i + 1) if i < 4 else "leads"))]),
        label("txt_name", LEADS[i][1], (70, 20), (160, 50), 28, INK, comps=[from_text(LEADS[i][0])]),
        label("txt_sub", "回憶", (70, -36), (160, 40), 22, SOFT),
        full("btn", [img(None, (1, 1, 1, 0.01), True), comp("Button", {})]), hint((136, 92))])
mem_cell = node("item00", (0, 0), (660, 130), [img("panel_round", (1, 0.98, 0.96, 1), True, True)], [
    node("num", (-280, 0), (70, 70), [img("circle", (0.96, 0.8, 0.86, 1))], [label("txt_number", "", (0, 0), (70, 40), 26, WHITE)]),
    label("txt_title", "", (-40, 22), (380, 36), 26, INK, 3),
    label("txt_subtitle", "", (-40, -22), (380, 30), 18, SOFT, 3),
    pill("btn_read", (250, 0), (120, 60), "觀看", PINK, 22, False),
    pill("btn_notopen", (250, 0), (120, 60), "未解鎖", GREY, 20, False), hint((308, 48))])
def detail_toggle(j, text):
    return node("toggle0%d" % (j + 1), (-246 + 164 * j, 0), (156, 56), [img("tab_off", WHITE, True, True),
        comp("Toggle", m_IsOn=j == 0, m_Group="@..", m_Graphic="@/on")], [
        node("on", (0, 0), (156, 56), [img("tab_on", WHITE, False, True)]), label("text", text, (0, 0), (156, 56), 22, INK),
        hint((68, 18))])
BANNER = [(0.98, 0.8, 0.86, 1), (0.8, 0.88, 0.99, 1), (0.84, 0.95, 0.82, 1), (0.99, 0.9, 0.78, 1), (0.9, 0.85, 0.98, 1)]
tab_memory = node("tab_memory", rect=STRETCH, active=False, children=[
    node("page_memory", (0, -100), (680, 760), [], [mem_tile(i) for i in range(5)]),
    node("page_memory_list", (0, -140), (700, 900), [], [
        node("banners", (0, 400), (680, 90), [], [node("banner0%d" % (n + 1), (0, 0), (680, 90),
             [img("panel_round", BANNER[n], False, True)], active=False) for n in range(5)]),
        label("txt_name", "", (0, 400), (600, 50), 32, INK),
        node("toggles", (0, 320), (680, 60), [comp("ToggleGroup", m_AllowSwitchOff=True)],
             [detail_toggle(j, t) for j, t in enumerate(["主線", "卡牌", "特別", "錄音"])]),
        glist("scrollview", (0, -90), (680, 740), mem_cell, (660, 130)),
        label("nodata", "尚無回憶", (0, -90), (600, 50), 26, SOFT, active=False)], active=False)])

album = root("ui_achievement", "AchievementUI", [full("screen", [img(None, (0.95, 0.93, 0.97, 1))], [
        node("toggles", (0, 400), (680, 70), [comp("ToggleGroup", m_AllowSwitchOff=False)], [
            toggle("toggle_illustration", (-220, 0), "卡牌圖鑑", "tab_illustration", False, False),
            toggle("toggle_achievement", (0, 0), "成就", "tab_achievement", True, True),
            toggle("toggle_memory", (220, 0), "回憶", "tab_memory", False, True)]),
        full("pages", children=[tab_illustration, tab_achievement, tab_memory]), play])])

# --- the pop-up ---
popup = {"name": "window_achievement", "rect": {}, "components": [comp("Canvas", m_SortingOrder=100),
    comp("CanvasScaler", m_UiScaleMode=1, m_ReferenceResolution=[720, 1280]), comp("GraphicRaycaster")], "children": [
    # The home screen's one free spot at the top: right of the name and level plates, under the
    # currencies and over the buttons below, so it hides none of them.
    full("space", [EMPTY]), node("window", (167, 539), (372, 70), [img("panel_round", (1, 0.97, 0.9, 1), True, True),
        comp("TweenScale", enabled=False, m_From=[0.85, 0.85, 1], m_To=[1, 1, 1], m_Duration=0.3)], [
        node("badge", (-151, 0), (54, 54), [img("menu_album", WHITE, aspect=True)]),  # the home screen's trophy
        label("txt_title", "", (32, 15), (290, 30), 24, INK, 3),
        label("txt_content", "", (32, -16), (290, 28), 20, SOFT, 3)]),
    # the window base's open and close animations
    node("tweener_open", rect={}, comps=[comp("TweenScale", enabled=False, m_From=[0.8, 0.8, 1], m_To=[1, 1, 1], m_Duration=0.15)]),
    node("tweener_close", rect={}, comps=[comp("TweenScale", enabled=False, m_From=[1, 1, 1], m_To=[0.8, 0.8, 1], m_Duration=0.15)])]}

# The memory tiles' animation: a dot shows from 0.3 s before the clip's end.
controller = {"parameters": [], "clips": [{"name": "ui_achievement_mem_memory", "loop": True, "curves": [
    {"path": "", "type": "Transform", "property": "m_LocalScale.x", "keys": [[0, 1], [1, 1.03], [2, 1]]},
    {"path": "", "type": "Transform", "property": "m_LocalScale.y", "keys": [[0, 1], [1, 1.03], [2, 1]]}]}],
    "layers": [{"name": "Base Layer", "defaultState": "memory", "states": [{"name": "memory", "clip": "ui_achievement_mem_memory"}],
                "transitions": []}]}
write_controller(controller, "content/ui/ui_achievement_mem.controller")

for name, doc in (("ui_achievement", album), ("window_achievement", popup)):
    write(doc, "content/ui/%s.json" % name)
