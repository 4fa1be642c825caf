#!/usr/bin/env python3
"""Writes the timed-event screens' and windows' templates (content/ui/*.json): the
select screen family, the story event screen (under the two names the sample
event table gives it), its branch window, partners, memories and shop screens, and
the three board windows. Element paths are the screens' contract with the code.
Run from the repository root: python3 tools/art/make-events-template.py"""
import json

OUT = "content/ui/"
INK = [0.35, 0.25, 0.35, 1]
PINK = [0.98, 0.80, 0.86, 1]
CREAM = [1, 0.97, 0.94, 1]
WHITE = [1, 1, 1, 1]


def node(name, size=None, pos=(0, 0), comps=None, children=None, full=False, active=True):
    rect = {"m_AnchorMin": [0, 0], "m_AnchorMax": [1, 1], "m_SizeDelta": [0, 0]} if full else {
        "m_SizeDelta": list(size or (100, 100)), "m_AnchoredPosition": list(pos)}
    n = {"name": name, "rect": rect, "components": comps or [], "children": children or []}
    if not active:
        n["active"] = False
    return n


def img(color=WHITE, sprite=None, ray=False, sliced=False):
    f = {"m_Color": color, "m_RaycastTarget": ray}
    if sprite:
        f["m_Sprite"] = "sprite:" + sprite
        if sliced:
            f["m_Type"] = 1
    return {"type": "Image", "fields": f}


def txt(text="", size=24, color=INK, align=4):
    return {"type": "Text", "fields": {"m_Text": text, "m_FontSize": size, "m_Color": color, "m_Alignment": align,
                                       "m_RaycastTarget": False}}


def text(name, size, pos, value="", font=24, color=INK, align=4):
    # a line of the font needs about 1.5 times its size, else the line is cut away
    size = (size[0], max(size[1], int(font * 1.5) + 4))
    return node(name, size, pos, [txt(value, font, color, align)])


BUTTON = {"type": "Button", "fields": {"m_TargetGraphic": "@self"}}


def button(name, size, pos, label, color=PINK, children=None, font=24):
    kids = [text("text", size, (0, 0), label, font)] + (children or [])
    return node(name, size, pos, [img(color, "btn_round", True, True), dict(BUTTON)], kids)


def toggle(name, size, pos, label, on=False, group=None):
    f = {"m_TargetGraphic": "@self", "m_Graphic": "@self/on", "m_IsOn": on}
    if group:
        f["m_Group"] = group
    return node(name, size, pos, [img(WHITE, "tab_off", True, True), {"type": "Toggle", "fields": f}],
                [node("on", size, (0, 0), [img(WHITE, "tab_on", False, True)]), text("label", size, (0, 0), label, 22)])


def scroll(name, size, pos, item, cell, spacing=8, grid=None):
    """A vertical list whose content holds the hidden row template `item`."""
    layout = {"type": "GridLayoutGroup", "fields": {"m_CellSize": list(grid), "m_Spacing": [spacing, spacing],
                                                    "m_ChildAlignment": 1}} if grid else {
        "type": "VerticalLayoutGroup", "fields": {"m_Spacing": spacing, "m_ChildAlignment": 1, "m_ChildControlWidth": False,
                                                  "m_ChildControlHeight": False, "m_ChildForceExpandWidth": False,
                                                  "m_ChildForceExpandHeight": False}}
    content = {"name": "content", "rect": {"m_AnchorMin": [0, 1], "m_AnchorMax": [1, 1], "m_Pivot": [0.5, 1],
                                            "m_SizeDelta": [0, 0]},
               "components": [layout, {"type": "ContentSizeFitter", "fields": {"m_VerticalFit": 2}}],
               "children": [dict(cell, name=item)]}
    viewport = node("viewport", full=True, comps=[{"type": "RectMask2D"}], children=[content])
    return node(name, size, pos, [img([1, 1, 1, 0.35], ray=True),
                                  {"type": "ScrollRect", "fields": {"m_Content": "@self/viewport/content",
                                                                    "m_Viewport": "@self/viewport",
                                                                    "m_Horizontal": False, "m_Vertical": True}}],
                [viewport])


def resolve(n, path):
    """Fills "@self" references with the element's path below the root."""
    for c in n["components"]:
        for k, v in list(c.get("fields", {}).items()):
            if isinstance(v, str) and v.startswith("@self"):
                c["fields"][k] = path + v[len("@self"):]
    for ch in n["children"]:
        resolve(ch, (path + "/" if path else "") + ch["name"])


def screen(name, cls, children, window=False):
    comps = [{"type": "Canvas", "fields": {"m_SortingOrder": 50} if window else {}},
             {"type": "CanvasScaler", "fields": {"m_UiScaleMode": 1, "m_ReferenceResolution": [720, 1280]}},
             {"type": "GraphicRaycaster"}, {"type": cls}]
    root = {"name": name, "rect": {}, "components": comps, "children": children}
    for ch in root["children"]:
        resolve(ch, ch["name"])
    with open(OUT + name + ".json", "w") as f:
        json.dump(root, f, ensure_ascii=False, indent=1)
        f.write("\n")


def pictures(names, size, prefix, ray=False):
    """Hidden images holding the pictures a screen copies from (sprites of this folder)."""
    return [node(n, size, (0, 0), [img(WHITE, "%s_%d" % (prefix, i + 1), ray)], active=False) for i, n in enumerate(names)]


# --- select family ---
def select_screen(name, cls, title):
    plates = pictures(["character1", "character2", "character3", "character4", "npc"], (180, 40), "ev_plate")
    card = node("selectItem", (300, 420), (0, 0), [img(CREAM, "panel_char", True, True), dict(BUTTON)], [
        node("mask", (270, 330), (0, 25), [img([0.9, 0.88, 0.92, 1], ray=False), {"type": "RectMask2D"}],
             [node("image", (270, 330), (0, 0), [img()])]),
        node("name", (180, 40), (0, -175), [img(WHITE, "ev_plate_1")], plates),
        node("hint", (28, 28), (130, 190), [img(WHITE, "dot_red")]),
    ])
    selects = node("selects", (640, 700), (0, -90), [{"type": "GridLayoutGroup", "fields": {
        "m_CellSize": [300, 420], "m_Spacing": [20, 16], "m_ChildAlignment": 1}}], [card])
    win = node("window", full=True, children=[
        node("background", (720, 300), (0, 410), [img([0.96, 0.9, 0.94, 1])]),
        text("title", (600, 60), (0, 500), title, 36),
        text("time", (600, 36), (0, 450), "", 22),
        text("content", (640, 60), (0, 380), "", 22),
        selects,
    ])
    screen(name, cls, [node("space", full=True, comps=[{"type": "EmptyGraphic"}, dict(BUTTON)]),
                       node("screen", full=True, comps=[img([0.95, 0.93, 0.97, 1])], children=[win])])
    # the back area is the whole screen behind the window
    return


# --- story event screen ---
def rank_preview(name, pos):
    return node(name, (300, 64), pos, [img(CREAM, "panel_round", False, True)], [
        node("avatar", (52, 52), (-118, 0), [img()]),
        text("name", (150, 30), (-20, 12), "", 20, align=3),
        text("score", (150, 26), (-20, -14), "", 18, align=3),
        text("rank", (60, 40), (115, 0), "", 24),
    ])


def plot_screen(name):
    screen(name, "PlotActivityUI", [node("screen", full=True, comps=[img([0.95, 0.93, 0.97, 1])], children=[
        node("background", (720, 560), (0, 300), [img([0.93, 0.86, 0.92, 1])], [node("image", (720, 560), (0, 0), [img()])]),
        text("content", (660, 110), (0, -20), "", 22),
        button("button_memory", (220, 64), (230, 520), "回憶"),
        node("ranking", (660, 300), (0, -240), [img([1, 1, 1, 0.6], "panel_round", False, True)], [
            rank_preview("char_self", (-165, 100)), rank_preview("char_rank01", (165, 100)),
            rank_preview("char_rank02", (-165, 20)), rank_preview("char_rank03", (165, 20)),
            button("button_more", (200, 56), (0, -80), "更多排行"),
        ]),
        node("score", (660, 80), (0, -440), [], [
            node("personal", (320, 70), (-165, 0), [img(CREAM, "panel_round", False, True)],
                 [text("label", (140, 60), (-80, 0), "個人分數", 20), text("text", (160, 60), (70, 0), "0", 26)]),
            node("partner", (320, 70), (165, 0), [img(CREAM, "panel_round", False, True)],
                 [text("label", (140, 60), (-80, 0), "夥伴分數", 20), text("text", (160, 60), (70, 0), "0", 26)]),
        ]),
        button("button_stage", (200, 70), (-230, -540), "活動關卡"),
        button("button_dialog", (200, 70), (0, -540), "劇情"),
        button("button_partner", (200, 70), (230, -540), "夥伴"),
        button("button_shop", (150, 60), (-250, 520), "商店"),
        button("button_package01", (150, 60), (-250, 440), "禮包一"),
        button("button_package02", (150, 60), (-80, 440), "禮包二"),
    ])])


# --- branch window ---
def ending(name, x, label):
    pics = pictures(["character1", "character2", "character3", "character4", "npc"], (260, 360), "ev_route")
    return node(name, (300, 620), (x, 0), [img(CREAM, "panel_char", True, True), dict(BUTTON)], [
        text("title", (280, 40), (0, 280), label, 26),
        node("background", (260, 360), (0, 60), [], [node("image", (260, 360), (0, 0), [img(WHITE, "ev_route_1")], pics),
                                                       node("mask", (260, 360), (0, 0), [img([0.2, 0.2, 0.2, 0.55])], [
                                                           text("lock", (240, 40), (0, 0), "未達條件", 24, WHITE)])]),
        text("score", (280, 36), (0, -150), "分數達成後開啟", 22),
        text("content", (280, 110), (0, -230), "", 20),
    ])


def branch_window():
    screen("window_plotactivity_branch", "WindowPlotActivityBranch", [
        node("space", full=True, comps=[img([0, 0, 0, 0.45], ray=True)]),
        node("window", (680, 760), (0, 0), [img(WHITE, "panel_window", True, True)], [
            text("title", (600, 50), (0, 330), "選擇結局", 30),
            ending("happy_end", -165, "幸福結局"), ending("normal_end", 165, "普通結局"),
            button("btn_close", (64, 64), (300, 340), "×", font=30),
        ]),
    ], window=True)


# --- partners ---
def partner_row():
    return node("item", (640, 150), (0, 0), [img(CREAM, "panel_round", False, True)], [
        node("card", (110, 130), (-250, 0), [], [
            node("bg", (110, 130), (0, 0), [img([0.9, 0.9, 0.95, 1])]),
            node("image", (100, 120), (0, 0), [img()]),
            node("attr", (36, 36), (-38, 48), [img()]),
            node("frame", (110, 130), (0, 0), [img([1, 1, 1, 0])]),
            text("level", (60, 26), (26, -52), "", 18),
            node("stars", (110, 22), (0, -40), [{"type": "HorizontalLayoutGroup", "fields": {
                "m_ChildAlignment": 4, "m_Spacing": 2, "m_ChildControlWidth": False, "m_ChildControlHeight": False,
                "m_ChildForceExpandWidth": False, "m_ChildForceExpandHeight": False}}],
                 [node("star", (18, 18), (0, 0), [img(WHITE, "star_on")], active=False)]),
        ]),
        node("avatar", (60, 60), (-140, 30), [img()]),
        text("level", (100, 26), (-140, -22), "", 18),
        text("name", (240, 32), (10, 40), "", 24, align=3),
        text("greeting", (280, 30), (30, 0), "", 18, align=3),
        text("login", (200, 26), (0, -40), "", 18, align=3),
        text("score", (100, 40), (200, 30), "", 24),
        node("toggle", (60, 60), (250, -30), [img(WHITE, "tab_off", True, True),
                                              {"type": "Toggle", "fields": {"m_TargetGraphic": "@self", "m_Graphic": "@self/on", "m_IsOn": False}}],
             [node("on", (40, 40), (0, 0), [img(WHITE, "claimed")])]),
    ])


def partner_screen():
    row = partner_row()
    screen("ui_plotactivity_partner", "PlotActivityPartnerUI", [node("screen", full=True, comps=[img([0.95, 0.93, 0.97, 1])], children=[
        node("background", (720, 1280), (0, 0), [img([0.96, 0.92, 0.95, 1])], [node("image", (720, 1280), (0, 0), [img([1, 1, 1, 0.35])])]),
        # every frame bar is off here, the frame's back button with them: the screen's own
        button("btn_back", (110, 64), (-290, 590), "返回"),
        text("title", (400, 50), (0, 590), "活動夥伴", 32),
        node("page_select", full=True, children=[
            text("label_friends", (300, 36), (-180, 520), "好友", 24),
            scroll("friends", (660, 420), (0, 290), "item", row),
            text("label_strangers", (300, 36), (-180, 45), "推薦玩家", 24),
            scroll("strangers", (660, 420), (0, -190), "item", row),
            text("count", (300, 40), (-170, -450), "", 24),
            button("button_confirm", (200, 70), (170, -450), "確認"),
            button("button_refresh", (200, 60), (170, 45), "", children=[
                node("icon", (180, 50), (0, 0), [txt("重新整理", 22)])]),
        ]),
        node("page_partner", full=True, active=False, children=[scroll("list", (660, 980), (0, -20), "item", row)]),
    ])])


# --- memories ---
def memory_screen():
    badges = pictures(["img_TitleDiamon0%d" % (i + 1) for i in range(3)], (70, 70), "ev_badge")
    row = node("memory_item", (640, 120), (0, 0), [img(CREAM, "panel_round", False, True)], [
        node("number", (80, 80), (-265, 0), [], [node("image", (70, 70), (0, 0), [img(WHITE, "ev_badge_1")], badges),
                                                  text("text", (80, 40), (0, 0), "", 24)]),
        node("title", (360, 90), (-20, 0), [], [text("main", (360, 40), (0, 18), "", 24, align=3),
                                                 text("sub", (360, 32), (0, -22), "", 18, align=3)]),
        button("button_read", (140, 56), (230, 0), "閱讀"),
    ])
    banners = pictures(["img_PlotMemoryBanner0%d" % (i + 1) for i in range(5)], (680, 220), "ev_banner")
    screen("ui_plotactivity_memory", "PlotActivityMemoryUI", [node("screen", full=True, comps=[img([0.95, 0.93, 0.97, 1])], children=[
        node("banner", (680, 240), (0, 420), [], [
            node("background", (680, 220), (0, 0), [], [node("image", (680, 220), (0, 0), [img(WHITE, "ev_banner_1")])] + banners),
            text("name", (400, 50), (0, -80), "", 30),
        ]),
        scroll("scrollview", (660, 820), (0, -180), "memory_item", row),
    ])])


# --- shop ---
def shop_screen():
    stars = node("stars", (160, 22), (0, -80), [{"type": "HorizontalLayoutGroup", "fields": {
        "m_ChildAlignment": 4, "m_Spacing": 2, "m_ChildControlWidth": False, "m_ChildControlHeight": False,
        "m_ChildForceExpandWidth": False, "m_ChildForceExpandHeight": False}}],
        [node("star00", (20, 20), (0, 0), [img(WHITE, "star_off"), {"type": "Toggle", "fields": {"m_Graphic": "@self/on"}}],
              [node("on", (20, 20), (0, 0), [img(WHITE, "star_on")])])])
    cell = node("item00", (200, 280), (0, 0), [img(CREAM, "panel_char", True, True), dict(BUTTON)], [
        node("card", (180, 200), (0, 25), [], [
            node("img_bg", (170, 190), (0, 0), [], [node("img_bg", (170, 190), (0, 0), [img([0.9, 0.9, 0.95, 1])]),
                                                    node("img_card", (160, 180), (0, 0), [img()]),
                                                    node("clip", (40, 40), (60, 70), [img([0.98, 0.75, 0.3, 1], "circle")])]),
            node("img_frame", (180, 200), (0, 0), [img([1, 1, 1, 0])]),
            node("img_attr", (36, 36), (-62, 72), [img()]),
            stars,
        ]),
        node("item", (180, 200), (0, 25), [], [node("icon", (120, 120), (0, 0), [img()])]),
        text("txt_name", (190, 30), (0, -95), "", 18),
        node("price", (190, 36), (0, -122), [], [node("icon", (30, 30), (-40, 0), [img()]), text("txt", (100, 30), (20, 0), "", 20)]),
        node("use", (200, 280), (0, 0), [img([1, 0.6, 0.7, 0.35])]),
        node("soldout", (200, 80), (0, 30), [img([0.2, 0.2, 0.2, 0.7])], [text("t", (200, 80), (0, 0), "售完", 30, WHITE)]),
        node("timelimit", (90, 34), (-50, 120), [img([0.98, 0.5, 0.5, 1], "ribbon", False, True)], [text("t", (90, 34), (0, 0), "限時", 18, WHITE)]),
    ])
    attrs = [text("txt_attr%d" % (i + 1), (100, 30), (-60 + (i % 2) * 120, 20 - (i // 2) * 34), "", 20) for i in range(4)]
    toggles = [toggle("toggle0%d" % i, (108, 56), (-280 + i * 112, 0), lbl, on=(i == 0), group="toggles")
               for i, lbl in enumerate(["全部", "角色一", "角色二", "角色三", "角色四", "其他"])]
    screen("ui_plotactivity_shop", "PlotActivityShopUI", [
        node("bg", full=True, comps=[img([0.95, 0.93, 0.97, 1])]),
        node("currency", (240, 56), (230, 530), [img(CREAM, "panel_round", False, True)], [
            node("icon", (40, 40), (-90, 0), [img()]), text("txt", (140, 40), (0, 0), "0", 24),
            button("btn_getway", (44, 44), (95, 0), "+", font=28)]),
        node("top", (680, 400), (0, 290), [img(WHITE, "panel_window", False, True)], [
            node("item", (200, 200), (-220, 40), [], [node("img_item", (160, 160), (0, 10), [img()]), text("num", (200, 30), (0, -90), "", 20)]),
            node("card", (240, 340), (-200, 10), [], [
                node("img_bg", (200, 260), (0, 30), [], [node("img_bg", (200, 260), (0, 0), [img([0.9, 0.9, 0.95, 1])]),
                                                          node("img_card", (190, 250), (0, 0), [img()])]),
                node("img_frame", (200, 260), (0, 30), [img([1, 1, 1, 0])]),
                node("card_attr", (240, 80), (0, -140), [], attrs),
            ]),
            text("name", (380, 40), (120, 150), "", 26, align=3),
            node("have", (380, 30), (120, 110), [], [text("txt", (380, 30), (0, 0), "", 20, align=3)]),
            text("txt", (380, 120), (120, 20), "", 20, align=0),
            text("off_time", (380, 30), (120, -80), "", 20, align=3),
            node("btn_get", (220, 70), (160, -150), [img(PINK, "btn_round", True, True), dict(BUTTON)],
                 [node("img", (36, 36), (-70, 0), [img()]), text("txt", (150, 60), (20, 0), "", 24)]),
        ]),
        node("toggles", (680, 60), (0, 50), [{"type": "ToggleGroup", "fields": {"m_AllowSwitchOff": False}}], toggles),
        scroll("scrollview", (680, 600), (0, -290), "item00", cell, 10, grid=(200, 280)),
        button("refresh_btn", (200, 56), (-230, 530), "刷新商品"),
    ])


# --- board windows ---
def medals(prefix=""):
    return pictures([prefix + "medal%d" % (i + 1) for i in range(4)], (40, 40), "ev_medal")


def rank_row(frame=False, medal_images=False):
    rank_kids = [text("text", (60, 40), (0, 0), "", 22)]
    if medal_images:
        rank_kids = medals() + rank_kids
    avatar_kids = [node("frame", (64, 64), (0, 0), [img([1, 1, 1, 0])])] if frame else []
    return node("item", (600, 80), (0, 0), [img(CREAM, "panel_round", False, True)], [
        node("rank", (60, 60), (-260, 0), [], [node("image", (48, 48), (0, 0), [img(WHITE, "ev_medal_4")])] + rank_kids),
        node("avatar", (60, 60), (-180, 0), [img()], avatar_kids),
        text("name", (220, 32), (-20, 14), "", 22, align=3),
        text("level", (220, 26), (-20, -16), "", 18, align=3),
        text("score", (140, 40), (220, 0), "", 24),
    ])


def tier_row():
    return node("item", (600, 90), (0, 0), [img(CREAM, "panel_round", False, True)], [
        node("from", (80, 60), (-250, 0), [], [node("image", (44, 44), (0, 0), [img()]), text("text", (60, 40), (0, 0), "", 22)]),
        node("to", (120, 60), (-150, 0), [], [text("dash", (30, 40), (-45, 0), "~", 24), node("image", (44, 44), (10, 0), [img()]),
                                              text("text", (60, 40), (10, 0), "", 22)]),
        node("reward", (240, 80), (150, 0), [], [node("image", (64, 64), (-60, 0), [img()]), text("text", (100, 40), (40, 0), "", 22),
                                                  button("info", (44, 44), (100, 0), "i")]),
    ])


def rank_windows():
    pages = lambda: [
        node("page_rank", (660, 900), (0, -40), [], [
            scroll("list", (640, 760), (0, 60), "item", rank_row(frame=False)),
            dict(rank_row(frame=False), name="self", rect={"m_SizeDelta": [600, 80], "m_AnchoredPosition": [0, -390]}),
        ]),
        node("page_reward", (660, 900), (0, -40), [], [scroll("list", (640, 860), (0, 0), "item", tier_row())], active=False),
    ]
    screen("window_plotactivity_rank", "WindowPlotActivityRank", [
        node("space", full=True, comps=[img([0, 0, 0, 0.45], ray=True)]),
        node("window", (680, 1060), (0, 0), [img(WHITE, "panel_window", True, True)], [
            text("title", (400, 50), (0, 480), "活動排行", 30),
            button("button_reward", (160, 56), (-220, 480), "排行獎勵"),
            dict(button("button_rank", (160, 56), (-220, 480), "排行榜"), active=False),
            button("btn_close", (64, 64), (300, 490), "×", font=30),
        ] + pages()),
    ], window=True)
    # the rank button shows on the reward page only
    complex_pages = [
        node("page_rank", (660, 900), (0, -40), [], [
            scroll("list", (640, 760), (0, 60), "item", rank_row(frame=True)),
            dict(rank_row(frame=True), name="self", rect={"m_SizeDelta": [600, 80], "m_AnchoredPosition": [0, -390]}),
        ]),
        node("page_reward", (660, 900), (0, -40), [], [scroll("list", (640, 860), (0, 0), "item", tier_row())], active=False),
    ]
    screen("window_complexactivity_rank", "WindowComplexActivityRank", [
        node("space", full=True, comps=[img([0, 0, 0, 0.45], ray=True)]),
        node("window", (680, 1060), (0, 0), [img(WHITE, "panel_window", True, True)], [
            text("title", (400, 50), (0, 480), "", 28),
            button("button_reward", (160, 56), (-220, 420), "排行獎勵"),
            dict(button("button_rank", (160, 56), (-220, 420), "排行榜"), active=False),
            button("btn_close", (64, 64), (300, 490), "×", font=30),
        ] + complex_pages),
    ], window=True)
    score_tier = node("item", (600, 110), (0, 0), [img(CREAM, "panel_round", False, True)], [
        node("from", (80, 60), (-250, 0), [], [node("image", (44, 44), (0, 0), [img()]), text("text", (60, 40), (0, 0), "", 22)]),
        node("to", (120, 60), (-150, 0), [], [text("dash", (30, 40), (-45, 0), "~", 24), node("image", (44, 44), (10, 0), [img()]),
                                              text("text", (60, 40), (10, 0), "", 22)]),
    ] + medals() + [
        node("rewards", (340, 90), (120, 0), [{"type": "HorizontalLayoutGroup", "fields": {
            "m_ChildAlignment": 4, "m_Spacing": 6, "m_ChildControlWidth": False, "m_ChildControlHeight": False,
            "m_ChildForceExpandWidth": False, "m_ChildForceExpandHeight": False}}], [
            node("reward00", (90, 90), (0, 0), [], [node("image", (64, 64), (0, 8), [img()]), text("text", (90, 26), (0, -34), "", 18),
                                                    button("info", (32, 32), (34, 34), "i", font=18)])]),
    ])
    screen("window_scoreactivity_rank", "WindowScoreActivityRank", [
        node("space", full=True, comps=[img([0, 0, 0, 0.45], ray=True)]),
        node("window", (680, 1160), (0, 0), [img(WHITE, "panel_window", True, True)], [
            text("title", (500, 50), (0, 530), "", 28),
            button("btn_close", (64, 64), (300, 540), "×", font=30),
            scroll("ranks", (640, 500), (0, 240), "item", rank_row(frame=True, medal_images=True)),
            dict(rank_row(frame=True, medal_images=True), name="self", rect={"m_SizeDelta": [600, 80], "m_AnchoredPosition": [0, -50]}),
            scroll("rewards", (640, 420), (0, -330), "item", score_tier),
        ]),
    ], window=True)


select_screen("ui_plotactivity_select", "PlotActivitySelectUI", "選擇路線")
select_screen("ui_complexactivity_select", "ComplexActivitySelectUI", "選擇角色")
select_screen("ui_scoreactivity_select", "ScoreActivitySelectUI", "選擇角色")
select_screen("ui_missionactivity_select", "MissionActivitySelectUI", "選擇角色")
plot_screen("ui_plotactivity")
plot_screen("ui_plotactivity_c2")
branch_window()
partner_screen()
memory_screen()
shop_screen()
rank_windows()


# --- complex, score and mission events ---
def press():
    # a fresh component each time: resolve() fills the path into its fields
    return {"type": "Button", "fields": {"m_TargetGraphic": "@self"}}


def button(name, size, pos, label, color=PINK, children=None, font=24):
    kids = [text("text", size, (0, 0), label, font)] + (children or [])
    return node(name, size, pos, [img(color, "btn_round", True, True), press()], kids)


def slider_bar(name, size, pos, path, children=None):
    """A bar of range 0 to 1 whose fill is `path`/fill_area/fill."""
    return node(name, size, pos, [img([0.88, 0.84, 0.9, 1], "btn_round", False, True),
                                  {"type": "Slider", "fields": {"m_FillRect": path + "/fill_area/fill", "m_MinValue": 0,
                                                                "m_MaxValue": 1, "m_Value": 0, "m_Interactable": False}}],
                [node("fill_area", full=True, children=[node("fill", full=True, comps=[img([0.96, 0.66, 0.76, 1], "btn_round", False, True)])])]
                + (children or []))


def rarity_badges(size):
    return [node(n, size, (0, 0), [img(WHITE, "badge_" + n.lower())], active=False) for n in ["N", "NH", "R", "SR", "SSR"]]


def dot(pos=(0, 0)):
    return node("hint", (26, 26), pos, [img(WHITE, "dot_red")], active=False)


def preview_element(name, pos):
    """A board preview row of the complex and score screens."""
    return node(name, (136, 200), pos, [img(CREAM, "panel_round", False, True)], [
        node("avatar", (96, 96), (0, 30), [img()], [node("bg", (28, 28), (38, -38), [img()]),
                                                    node("frame", (110, 110), (0, 0), [img([1, 1, 1, 0])])]),
        text("name", (130, 32), (0, -45), "", 20),
        text("score", (130, 30), (0, -78), "", 20),
    ])


def popup(name, cls, size, title, children):
    screen(name, cls, [
        node("space", full=True, comps=[img([0, 0, 0, 0.45], ray=True)]),
        node("window", size, (0, 0), [img(WHITE, "panel_window", True, True)], [
            text("title", (size[0] - 160, 50), (0, size[1] // 2 - 50), title, 30),
            button("btn_close", (64, 64), (size[0] // 2 - 40, size[1] // 2 - 40), "×", font=30),
        ] + children),
    ], window=True)


def complex_screen():
    S = "screen/progress_score"
    cells = [node("item0%d" % (i + 1), (96, 96), (-240 + i * 120, 0), [img(WHITE, "panel_round", True, True), press()], [
        node("notget", (96, 96), (0, 0), [img([1, 0.9, 0.6, 1], "circle")], [text("txt", (90, 40), (0, 0), "", 24)]),
        node("get", (96, 96), (0, 0), [img(WHITE, "claimed")], active=False),
    ]) for i in range(5)]
    screen("ui_complexactivity", "ComplexActivityUI", [node("screen", full=True, comps=[img([0.95, 0.93, 0.97, 1])], children=[
        node("main_img", (720, 520), (0, 330), [img([0.93, 0.86, 0.92, 1])], [node("img", (720, 520), (0, 0), [img()])]),
        node("item", (260, 60), (-200, 540), [img(CREAM, "panel_round", False, True)], [
            node("icon", (44, 44), (-95, 0), [img()]), text("txt", (190, 44), (25, 0), "", 22)]),
        button("shop_btn", (150, 60), (250, 540), "兌換", children=[dot((65, 22))]),
        node("content", (660, 50), (0, 70), [], [text("txt", (660, 44), (0, 0), "", 20)]),
        node("finish", (660, 50), (0, 20), [], [text("txt", (660, 44), (0, 0), "", 24)]),
        slider_bar("progress_score", (600, 20), (0, -60), S, cells),
        node("event_btn", (300, 64), (-170, -160), [img(PINK, "btn_round", True, True), press()],
             [text("txt", (280, 50), (0, 0), "", 22), dot((140, 24))]),
        button("memory_btn", (150, 64), (90, -160), "信件", children=[dot((65, 24))]),
        button("history_btn", (150, 64), (250, -160), "回憶"),
        node("Rank", (680, 300), (0, -360), [img([1, 1, 1, 0.6], "panel_round", False, True)], [
            node("char_self", (200, 260), (-230, 0), [img(CREAM, "panel_round", False, True)], [
                node("char", (96, 96), (0, 60), [], [node("img", (96, 96), (0, 0), [img()]), node("bg", (28, 28), (38, -38), [img()])]),
                node("frame", (110, 110), (0, 60), [img([1, 1, 1, 0])]),
                node("name_img", (190, 34), (0, -10), [], [text("txt_name", (190, 34), (0, 0), "", 20)]),
                node("rank_img", (190, 34), (0, -50), [], [text("txt_rank", (190, 34), (0, 0), "", 22)]),
                node("percent", (190, 34), (0, -90), [], [text("txt", (190, 34), (0, 0), "", 20)]),
            ]),
            preview_element("char_rank01", (-40, 30)), preview_element("char_rank02", (106, 30)),
            preview_element("char_rank03", (252, 30)),
            button("more_btn", (180, 50), (120, -115), "更多排行", font=20),
        ]),
        button("stage_btn", (200, 70), (-230, -560), "活動關卡"),
        button("extra_btn", (200, 70), (230, -560), "額外任務"),
    ])])
    # the preview elements sit closer than their size: narrow them
    return


def complex_windows():
    mail_cells = [node("item0%d" % (i + 1), (280, 90), (-150 + (i % 2) * 300, 200 - (i // 2) * 110),
                       [img(CREAM, "panel_round", True, True), press()],
                       [text("txt", (200, 40), (30, 0), "", 22), dot((125, 30))])
                  for i in range(6)]
    popup("window_complexactivity_mail", "WindowComplexActivityMail", (680, 620), "信件",
          [node("items", (640, 480), (0, -30), [], mail_cells)])
    memory = node("event00", (600, 80), (0, 0), [img(CREAM, "panel_round", False, True)], [
        node("open", (600, 80), (0, 0), [], [text("name", (380, 40), (-90, 0), "", 22, align=3),
                                             button("btn_replay", (140, 54), (210, 0), "重播", font=22)])])
    popup("window_complexactivity_event", "WindowComplexActivityEvent", (680, 900), "", [
        node("event", (640, 200), (0, 260), [], [
            text("txt", (400, 40), (-100, 60), "", 22),
            slider_bar("progress_score", (400, 20), (-100, 10), "window/event/progress_score"),
            node("item", (180, 180), (220, 0), [img(CREAM, "panel_round", False, True)], [
                node("img", (100, 100), (0, 20), [], [node("img", (100, 100), (0, 0), [img()])]),
                text("name", (170, 30), (0, -55), "", 18),
                node("notfinish", (150, 40), (0, -20), [img([0.98, 0.5, 0.5, 0.9], "ribbon", False, True)],
                     [text("t", (150, 40), (0, 0), "已達成", 20, WHITE)], active=False),
                node("get", (100, 100), (0, 20), [img(WHITE, "claimed")], active=False),
            ]),
        ]),
        scroll("scrollview", (620, 520), (0, -150), "event00", memory),
    ])
    steps = [node("item0%d" % (i + 1), (130, 120), (-225 + i * 150, -90), [img(CREAM, "panel_round", False, True)], [
        text("content", (124, 70), (0, 10), "", 16), node("tag", (110, 30), (0, -40), [img(PINK, "btn_round", False, True)],
                                                       [text("txt", (110, 30), (0, 0), "", 18)])]) for i in range(4)]
    mission = node("event00", (600, 80), (0, 0), [img(CREAM, "panel_round", False, True)], [
        text("txt", (380, 40), (-90, 0), "", 20, align=3), text("score", (120, 40), (170, 0), "", 20),
        node("finish", (60, 60), (260, 0), [img(WHITE, "claimed")], active=False)])
    popup("window_complexactivity_extra", "WindowComplexActivityExtra", (680, 1000), "額外任務", [
        slider_bar("progress", (600, 20), (0, 360), "window/progress",
                   [text("num", (200, 40), (0, 34), "", 22)] + steps),
        scroll("scrollview", (620, 560), (0, -190), "event00", mission),
    ])
    cell = node("item00", (190, 260), (0, 0), [img(CREAM, "panel_char", True, True), press()], [
        node("img", (110, 110), (0, 50), [img()]),
        text("name", (180, 30), (0, -20), "", 18),
        node("price_icon", (30, 30), (-40, -60), [img()]), text("price", (90, 30), (20, -60), "", 20),
        text("limittime", (180, 30), (0, -100), "", 16),
        node("soldout", (190, 80), (0, 40), [img([0.2, 0.2, 0.2, 0.7])], [text("t", (190, 80), (0, 0), "售完", 28, WHITE)], active=False),
    ])
    popup("window_complexactivity_shop", "WindowComplexActivityShop", (680, 1000), "兌換商店", [
        node("currency", (240, 56), (-180, 380), [img(CREAM, "panel_round", False, True)], [
            node("icon", (40, 40), (-90, 0), [img()]), text("txt", (160, 40), (10, 0), "0", 24)]),
        scroll("scrollview", (640, 780), (0, -70), "item00", cell, 10, grid=(190, 260)),
    ])


def score_screen():
    W = "screen/window"
    screen("ui_scoreactivity", "ScoreActivityUI", [node("screen", full=True, comps=[img([0.95, 0.93, 0.97, 0.97])], children=[
        node("window", full=True, children=[
            text("title", (600, 56), (0, 520), "", 34),
            text("time", (600, 36), (0, 470), "", 20),
            text("content", (640, 90), (0, 400), "", 20),
            node("self", (660, 200), (0, 220), [img(CREAM, "panel_round", False, True)], [
                node("avatar", (120, 120), (-240, 10), [img()]), node("bg", (32, 32), (-195, -35), [img()]),
                node("frame", (136, 136), (-240, 10), [img([1, 1, 1, 0])]),
                text("name", (300, 40), (-20, 50), "", 24, align=3),
                node("star", (64, 64), (-100, -30), [img(WHITE, "img_RankStar4")]),
                text("rank", (160, 40), (30, -30), "", 24, align=3),
                text("score", (160, 44), (220, -30), "0", 28),
            ]),
            node("goal", (660, 120), (0, 40), [], [
                node("bar", (600, 24), (0, 20), [img([0.88, 0.84, 0.9, 1], "btn_round", False, True)],
                     [node("fill", (600, 24), (0, 0), [{"type": "Image", "fields": {"m_Color": [0.96, 0.66, 0.76, 1], "m_RaycastTarget": False,
                                                                                    "m_Type": 3, "m_FillMethod": 0, "m_FillAmount": 0}}])]),
                text("txt", (300, 36), (0, -20), "", 22),
                text("lock", (300, 36), (0, -52), "未達成目標", 20),
                text("unlock", (300, 36), (0, -52), "已達成目標", 20, [0.85, 0.35, 0.5, 1]),
            ]),
            node("rank", (680, 330), (0, -200), [img([1, 1, 1, 0.6], "panel_round", False, True)], [
                preview_element("char_rank01", (-220, 30)), preview_element("char_rank02", (0, 30)),
                preview_element("char_rank03", (220, 30)),
                button("more_btn", (200, 54), (0, -130), "更多排行", font=20),
            ]),
            button("stage_btn", (200, 70), (-230, -440), "活動關卡"),
            button("reward_btn", (200, 70), (0, -440), "獎勵", children=[dot((90, 28))]),
            button("story_btn", (200, 70), (230, -440), "劇情"),
        ]),
    ])])


def score_reward_window():
    cell = node("item00", (130, 170), (0, 0), [], [
        node("frame", (110, 110), (0, 25), [img()]),
        node("mask", (100, 100), (0, 25), [{"type": "RectMask2D"}], [node("icon", (96, 96), (0, 0), [img()])]),
        node("icon", (96, 96), (0, 25), [img()]),
        node("rarity", (50, 24), (-30, 70), [img()], rarity_badges((50, 24))),
        text("name", (130, 30), (0, -45), "", 18),
        text("num", (130, 28), (0, -72), "", 18),
    ])
    popup("window_scoreactivity_reward", "WindowScoreActivityReward", (680, 760), "活動獎勵", [
        text("tip", (600, 40), (0, 260), "", 22),
        node("card", (600, 300), (0, 60), [], [
            text("name", (560, 36), (0, 130), "", 22),
            node("before", (200, 250), (-120, -20), [], [node("img", (180, 230), (0, 0), [img()]), node("rarity", (60, 28), (-60, 100), [img()])]),
            node("after", (200, 250), (120, -20), [], [node("img", (180, 230), (0, 0), [img()]), node("rarity", (60, 28), (-60, 100), [img()])]),
        ], active=False),
        node("items", (600, 200), (0, 60), [{"type": "HorizontalLayoutGroup", "fields": {
            "m_ChildAlignment": 4, "m_Spacing": 10, "m_ChildControlWidth": False, "m_ChildControlHeight": False,
            "m_ChildForceExpandWidth": False, "m_ChildForceExpandHeight": False}}], [cell]),
        text("short", (600, 36), (0, -110), "", 20),
        slider_bar("progress", (520, 22), (0, -160), "window/progress", [text("txt", (200, 34), (0, -30), "", 20)]),
        button("get_btn", (220, 70), (0, -290), ""),
        button("prev_btn", (70, 70), (-290, 60), "<", font=30),
        button("next_btn", (70, 70), (290, 60), ">", font=30),
    ])
    # the swipe detector sits on the window element
    import json as _json
    path = OUT + "window_scoreactivity_reward.json"
    root = _json.load(open(path))
    for ch in root["children"]:
        if ch["name"] == "window":
            ch["components"].append({"type": "SlideActionDetect"})
    with open(path, "w") as f:
        _json.dump(root, f, ensure_ascii=False, indent=1)
        f.write("\n")


def mission_screen():
    def chain(name, y, label):
        P = "window/" + name
        return node(name, (660, 150), (0, y), [img(CREAM, "panel_round", False, True)], [
            text("label", (120, 36), (-250, 45), label, 20),
            text("text", (440, 40), (-40, 45), "", 22, align=3),
            slider_bar("slider", (420, 20), (-60, -10), P + "/slider", [text("text", (200, 30), (0, -30), "", 18)]),
            node("reward", (110, 110), (250, 0), [], [node("icon", (80, 80), (0, 10), [img()]), text("num", (100, 30), (0, -45), "", 20)]),
        ])
    cells = [node("item0%d" % (i + 1), (150, 240), (-240 + i * 160, -240), [img(CREAM, "panel_char", True, True), press()], [
        node("reward", (110, 110), (0, 50), [], [
            node("frame", (100, 100), (0, 0), [img()]),
            node("mask", (90, 90), (0, 0), [{"type": "RectMask2D"}], [node("icon", (86, 86), (0, 0), [img()])]),
            node("icon", (86, 86), (0, 0), [img()]),
            node("rarity", (44, 22), (-30, 40), [img()], rarity_badges((44, 22))),
        ]),
        text("name", (140, 28), (0, -20), "", 16), text("num", (140, 26), (0, -45), "", 16),
        node("price_icon", (26, 26), (-30, -75), [img()]), text("price", (70, 28), (15, -75), "", 18),
        text("count", (140, 26), (0, -102), "", 16),
    ]) for i in range(4)]
    screen("ui_missionactivity", "MissionActivityUI", [node("window", full=True, comps=[img([0.95, 0.93, 0.97, 0.97])], children=[
        node("background", (720, 360), (0, 420), [img([0.93, 0.86, 0.92, 1])]),
        text("title", (600, 56), (0, 540), "", 34),
        text("time", (600, 36), (0, 490), "", 20),
        text("content", (640, 90), (0, 420), "", 20),
        chain("mission01", 240, "任務一"), chain("mission02", 70, "任務二"),
        node("currency", (320, 60), (-150, -80), [img(CREAM, "panel_round", False, True)], [
            node("icon", (44, 44), (-130, 0), [img()]), text("num", (120, 40), (-40, 0), "0", 24),
            button("reward_btn", (120, 50), (90, 0), "獎勵一覽", font=18)]),
        button("challenge_btn", (200, 64), (210, -80), "挑戰"),
        node("items", (680, 300), (0, 0), [], cells),
    ])])


def mission_reward_window():
    row = node("item", (600, 90), (0, 0), [img(CREAM, "panel_round", False, True)], [
        node("icon", (70, 70), (-250, 0), [img()]), text("num", (80, 30), (-170, 0), "", 20),
        text("text", (340, 40), (40, 0), "", 20, align=3),
        node("complete", (70, 70), (250, 0), [img(WHITE, "claimed")], active=False)])
    popup("window_missionactivity_reward", "WindowMissionActivityReward", (680, 1000), "任務獎勵", [
        text("label_top", (300, 36), (-160, 390), "任務一", 22),
        scroll("top", (620, 360), (0, 190), "item", row),
        text("label_bottom", (300, 36), (-160, -20), "任務二", 22),
        scroll("bottom", (620, 360), (0, -220), "item", row),
    ])


complex_screen()
complex_windows()
score_screen()
score_reward_window()
mission_screen()
mission_reward_window()
