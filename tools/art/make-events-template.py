#!/usr/bin/env python3
"""Writes the timed-event screens' and windows' templates (content/ui/*.json): the
select screen family, the story event screen (under the two names the sample
event table gives it), its branch window, partners, memories and shop screens, and
the three board windows. Element paths are the screens' contract with the code.
Run from the repository root: python3 tools/art/make-events-template.py"""
import math

from artkit.ui import *
from artkit.ui import grid as ui_grid, scroll as ui_scroll

INK = [0.35, 0.25, 0.35, 1]
PINK = [0.98, 0.80, 0.86, 1]
# what can be tapped wears the game's button pink with white captions, as on every other screen
ACCENT = [0.95, 0.55, 0.70, 1]
CREAM = [1, 0.97, 0.94, 1]
# a line of the font needs about 1.5 times its size, else the line is cut away
palette(ink=INK, fit=lambda fs: int(fs * 1.5) + 4)


def button(name, pos, size, caption, color=ACCENT, children=None, font=24):
    ink = WHITE if color == ACCENT else None
    return node(name, pos, size, [img("btn_round", color, True, True), click()], [label("text", caption, (0, 0), size, font, ink)] + (children or []))


def scroll(name, pos, size, item, cell, spacing=8, grid=None):
    """A vertical list whose content holds the hidden row template `item`."""
    layout = ui_grid(grid, spacing, 1) if grid else vlayout(spacing, 1)
    return ui_scroll(name, pos, size, content([dict(cell, name=item)], [layout, fitter()]), bg=img(None, [1, 1, 1, 0.35], ray=True))


def screen(name, cls, children, window=False):
    write(root(name, cls, children, 50 if window else None))


def pictures(names, size, prefix, ray=False):
    """Hidden images holding the pictures a screen copies from (sprites of this folder)."""
    return [node(n, (0, 0), size, [img("%s_%d" % (prefix, i + 1), WHITE, ray)], active=False) for i, n in enumerate(names)]


# --- select family ---
def select_screen(name, cls, title):
    plates = pictures(["character1", "character2", "character3", "character4", "npc"], (180, 40), "ev_plate")
    card = node("selectItem", (0, 0), (300, 420), [img("panel_char", CREAM, True, True), click()], [
        node("mask", (0, 25), (270, 330), [img(None, [0.9, 0.88, 0.92, 1], ray=False), {"type": "RectMask2D"}], [node("image", (0, 0), (270, 330), [img()])]),
        node("name", (0, -175), (180, 40), [img("ev_plate_1", WHITE)], plates),
        node("hint", (130, 190), (28, 28), [img("dot_red", WHITE)]),])
    # the targets in the middle of the space under the header, one row or two
    selects = node("selects", (0, -130), (640, 880), [ui_grid((300, 420), (20, 16), 4)], [card])
    win = full("window", children=[node("background", (0, 410), (720, 300), [img(None, [0.96, 0.9, 0.94, 1])]),
        label("title", title, (0, 500), (600, 60), 36), label("time", "", (0, 450), (600, 36), 22),
        label("content", "", (0, 380), (640, 60), 22), selects,])
    screen(name, cls, [full("space", comps=[{"type": "EmptyGraphic"}, click()]),
                       full("screen", comps=[img(None, [0.95, 0.93, 0.97, 1])], children=[win])])


# --- story event screen ---
def rank_preview(name, pos, medal, ground=CREAM):
    """A board row of the story event's page: the rank on its medal, avatar, name and score."""
    return node(name, pos, (620, 52), [img("panel_round", ground, False, True)], [
        node("medal", (-272, 0), (44, 44), [img(medal, WHITE)]), fitted(label("rank", "", (-272, 0), (36, 30), 20), 11),
        node("avatar", (-214, 0), (44, 44), [img()]), fitted(label("name", "", (-44, 0), (260, 30), 20, align=3)),
        label("score", "", (200, 0), (180, 30), 22, align=5),])


def plot_screen(name):
    screen(name, "PlotActivityUI", [full("screen", comps=[img(None, [0.95, 0.93, 0.97, 1])], children=[
        node("background", (0, 300), (720, 560), [img(None, [0.93, 0.86, 0.92, 1])], [node("image", (0, 0), (720, 560), [img()])]),
        label("content", "", (0, -20), (660, 110), 22), button("button_memory", (230, 520), (220, 64), "回憶"),
        node("ranking", (0, -240), (660, 300), [img("panel_round", [1, 1, 1, 0.6], False, True)], [
            # the top three, then the player's own row on pink, as on the full board
            rank_preview("char_rank01", (0, 110), "ev_medal_1"), rank_preview("char_rank02", (0, 54), "ev_medal_2"),
            rank_preview("char_rank03", (0, -2), "ev_medal_3"), rank_preview("char_self", (0, -64), "ev_medal_4", [1, 0.88, 0.92, 1]),
            button("button_more", (0, -122), (200, 46), "更多排行", font=20),]), node("score", (0, -440), (660, 80), [], [
            node("personal", (-165, 0), (320, 70), [img("panel_round", CREAM, False, True)], [label("label", "個人分數", (-80, 0), (140, 60), 20), label("text", "0", (70, 0), (160, 60), 26)]),
            node("partner", (165, 0), (320, 70), [img("panel_round", CREAM, False, True)], [label("label", "夥伴分數", (-80, 0), (140, 60), 20), label("text", "0", (70, 0), (160, 60), 26)]),
        ]), button("button_stage", (-230, -540), (200, 70), "活動關卡"),
        button("button_dialog", (0, -540), (200, 70), "劇情"), button("button_partner", (230, -540), (200, 70), "夥伴"),
        button("button_shop", (-250, 520), (150, 60), "商店"), button("button_package01", (-250, 440), (150, 60), "活動禮包"),
        button("button_package02", (-80, 440), (150, 60), "禮包二"),])])


# --- branch window ---
def ending(name, x, caption, prefix):
    pics = pictures(["character1", "character2", "character3", "character4", "npc"], (260, 360), prefix)
    return node(name, (x, 0), (300, 620), [img("panel_char", CREAM, True, True), click()], [
        label("title", caption, (0, 280), (280, 40), 26),
        node("background", (0, 60), (260, 360), [], [node("image", (0, 0), (260, 360), [img("ev_route_1", WHITE)], pics),
                                                       # the lock's note on a plate at the picture's foot, clear of the face
                                                       node("mask", (0, 0), (260, 360), [img(None, [0.2, 0.2, 0.2, 0.55])], [
                                                           node("plate", (0, -140), (170, 44), [img("panel_round", (0.2, 0.18, 0.24, 0.85), sliced=True)], [
                                                               label("lock", "未達條件", (0, 0), (170, 40), 24, WHITE)])])]),
        # What the two numbers are: the points the ending asks of the player's own and the partners' score,
        # clear of the picture's foot.
        label("score_title", "需要分數（個人＋夥伴）", (0, -142), (280, 24), 17),
        label("score", "分數達成後開啟", (0, -170), (280, 36), 22), label("content", "", (0, -238), (280, 96), 20),])


def branch_window():
    screen("window_plotactivity_branch", "WindowPlotActivityBranch", [
        full("space", comps=[img(None, [0, 0, 0, 0.45], ray=True)]),
        node("window", (0, 0), (680, 760), [img("panel_window", WHITE, True, True)], [
            label("title", "選擇結局", (0, 330), (600, 50), 30),
            ending("happy_end", -165, "幸福結局", "ev_route"), ending("normal_end", 165, "普通結局", "ev_route_b"),
            close_btn((300, 340)),]),], window=True)


# --- partners ---
def partner_row(caption):
    """A player's row; `caption` names its number: the cards collected, or the event score."""
    return node("item", (0, 0), (640, 150), [img("panel_round", CREAM, False, True)], [
        node("card", (-250, 0), (110, 130), [], [node("bg", (0, 0), (110, 130), [img(None, [0.9, 0.9, 0.95, 1])]),
            node("image", (0, 0), (100, 120), [img()]), node("attr", (-38, 48), (36, 36), [img()]),
            node("frame", (0, 0), (110, 130), [img(None, [1, 1, 1, 0])]),
            # the dark band at the card's foot: its stars on the left, its level on the right
            node("foot", (0, -49), (100, 24), [img("panel_round", (0.25, 0.18, 0.28, 0.65), sliced=True)]),
            label("level", "", (30, -49), (40, 24), 16, WHITE),
            node("stars", (-18, -49), (60, 20), [hlayout(1, 4)], [node("star", (0, 0), (16, 16), [img("star_on", WHITE)], active=False)]),
        ]), node("avatar", (-140, 30), (60, 60), [img()]), label("level", "", (-140, -22), (100, 26), 18),
        # the texts a little right of the avatar, not against it
        label("name", "", (26, 40), (232, 32), 24, align=3), label("greeting", "", (46, 0), (272, 30), 18, align=3),
        label("login", "", (10, -40), (200, 26), 18, align=3), label("score_title", caption, (200, 58), (120, 22), 15),
        label("score", "", (200, 28), (100, 40), 24),
        # a check box: a white well in a pink rim, the pink tick once chosen
        node("toggle", (250, -30), (56, 56), [img("panel_round", (0.93, 0.55, 0.7, 1), True, True),
                                              {"type": "Toggle", "fields": {"m_TargetGraphic": "@", "m_Graphic": "@/on", "m_IsOn": False}}], [
            node("well", (0, 0), (48, 48), [img("panel_round", WHITE, sliced=True)]),
            node("on", (0, 0), (44, 44), [img("claimed", WHITE)])]),
    ])


def plist(name, pos, size, row):
    """The players, as many as the server sends, in a recycling list."""
    return recycled(name, pos, size, row, (640, 150), math.ceil(size[1] / 158), space=(10, 8), top=0,
                    bg=img(None, [1, 1, 1, 0.35], ray=True))


def partner_screen():
    row, scored = partner_row("收集卡片"), partner_row("活動分數")
    screen("ui_plotactivity_partner", "PlotActivityPartnerUI", [full("screen", comps=[img(None, [0.95, 0.93, 0.97, 1])], children=[
        node("background", (0, 0), (720, 1280), [img(None, [0.96, 0.92, 0.95, 1])], [node("image", (0, 0), (720, 1280), [img(None, [1, 1, 1, 0.35])])]),
        # the event's picture stays behind an opaque veil: seen through the lists, its faces sat under the rows and buttons
        node("veil", (0, 0), (720, 1280), [img(None, [0.95, 0.93, 0.97, 1])]),
        # every frame bar is off here, the frame's back button with them: the screen's own
        button("btn_back", (-290, 590), (110, 64), "返回"), label("title", "活動夥伴", (0, 590), (400, 50), 32),
        # each list three whole rows (more scroll), the count and 確認 below them
        full("page_select", children=[label("label_friends", "好友", (-180, 530), (300, 36), 24),
            plist("friends", (0, 270), (660, 470), row),
            label("label_strangers", "推薦玩家", (-180, -5), (300, 36), 24),
            plist("strangers", (0, -280), (660, 470), row), label("count", "", (-170, -570), (300, 40), 24),
            button("button_confirm", (170, -570), (200, 70), "確認"),
            # while the refresh waits, its caption stays beside the time left
            node("button_refresh", (170, -5), (200, 60), [img("btn_round", ACCENT, True, True), click()], [
                label("text", "", (44, 0), (100, 60), 22, WHITE), label("wait", "重新整理", (-44, 0), (100, 60), 20, WHITE, active=False),
                node("icon", (0, 0), (180, 50), [text("重新整理", 22)])]),]),
        full("page_partner", active=False, children=[plist("list", (0, -20), (660, 980), scored)]),])])


# --- memories ---
def memory_screen():
    badges = pictures(["img_TitleDiamon0%d" % (i + 1) for i in range(3)], (70, 70), "ev_badge")
    row = node("memory_item", (0, 0), (640, 150), [img("panel_round", CREAM, False, True)], [
        node("number", (-265, 0), (80, 80), [], [node("image", (0, 0), (70, 70), [img("ev_badge_1", WHITE)], badges),
                                                  label("text", "", (0, 0), (80, 40), 24)]),
        node("title", (-20, 0), (360, 90), [], [label("main", "", (0, 18), (360, 40), 24, align=3),
                                                 label("sub", "", (0, -22), (360, 32), 18, align=3)]),
        button("button_read", (230, 0), (140, 56), "閱讀"),])
    banners = pictures(["img_PlotMemoryBanner0%d" % (i + 1) for i in range(5)], (680, 220), "ev_banner")
    screen("ui_plotactivity_memory", "PlotActivityMemoryUI", [full("screen", comps=[img(None, [0.95, 0.93, 0.97, 1])], children=[
        node("banner", (0, 420), (680, 240), [], [
            node("background", (0, 0), (680, 220), [], [node("image", (0, 0), (680, 220), [img("ev_banner_1", WHITE)])] + banners),
            label("name", "", (0, -80), (400, 50), 30, WHITE),]),
        # the list right under the banner, its rows tall enough that a route's four fill most of it
        scroll("scrollview", (0, -100), (660, 780), "memory_item", row, 14),])])


# --- shop ---
def shop_screen():
    stars = node("stars", (0, -80), (160, 22), [hlayout(2, 4)], [node("star00", (0, 0), (20, 20), [img("star_off", WHITE), {"type": "Toggle", "fields": {"m_Graphic": "@/on"}}], [node("on", (0, 0), (20, 20), [img("star_on", WHITE)])])])
    # the picture stops above the stars' strip at the foot of the tile, so they cover no feet
    # the chosen goods shows on a pink tile behind its picture, which stays as bright as the others
    cell = node("item00", (0, 0), (200, 280), [img("panel_char", CREAM, True, True), click()], [
        node("use", (0, 0), (200, 280), [img("panel_char", ACCENT, True, True)]),
        node("card", (0, 25), (180, 200), [], [
            # the card pages' look: the whole figure on its attribute's ground, which fills the tile
            # (cut at the ends, not squeezed)
            node("img_bg", (0, 0), (170, 190), [{"type": "RectMask2D"}], [node("img_bg", (0, 0), (178, 245), [img(None, [0.9, 0.9, 0.95, 1])]),
                                                    node("img_card", (0, 13), (160, 164), [img(aspect=True)]),
                                                    node("clip", (60, 70), (40, 40), [img("wish_clip", WHITE)])]),
            node("img_frame", (0, 0), (180, 200), [img(None, [1, 1, 1, 0])]),
            node("img_attr", (-62, 72), (36, 36), [img()]), stars,]),
        node("item", (0, 25), (180, 200), [], [node("icon", (0, 0), (120, 120), [img()])]),
        label("txt_name", "", (0, -95), (190, 30), 18),
        node("price", (0, -122), (190, 36), [], [node("icon", (-40, 0), (30, 30), [img()]), label("txt", "", (20, 0), (100, 30), 20)]),
        node("soldout", (0, 30), (200, 80), [img(None, [0.2, 0.2, 0.2, 0.7])], [label("t", "售完", (0, 0), (200, 80), 30, WHITE)]),
        # on the tile's top edge, between the attribute and the clip
        node("timelimit", (0, 130), (80, 32), [img("ribbon", [0.98, 0.5, 0.5, 1], False, True)], [label("t", "限時", (0, 0), (80, 32), 18, WHITE)]),
    ])
    # each value under its attribute's name
    attrs = [attr_label("name%d" % (i + 1), i + 1, (-88 + (i % 2) * 120, 20 - (i // 2) * 34), (50, 30), 16, (0.55, 0.45, 0.52, 1), 3) for i in range(4)] + \
            [label("txt_attr%d" % (i + 1), "", (-28 + (i % 2) * 120, 20 - (i // 2) * 34), (50, 30), 20, align=5) for i in range(4)]
    # all, the four leads by their names in the text table, everyone else
    toggles = [captioned(toggle("toggle0%d" % i, (-280 + i * 112, 0), (108, 56), lbl, on=i == 0, group="toggles"), tid, lbl)
               for i, (tid, lbl) in enumerate([(705, "全部"), (311, "林柏宇"), (312, "沈知遠"), (313, "顧星辰"), (314, "韓以澈"), (709, "其他")])]
    screen("ui_plotactivity_shop", "PlotActivityShopUI", [full("bg", comps=[img(None, [0.95, 0.93, 0.97, 1])]),
        node("currency", (230, 530), (240, 56), [img("panel_round", CREAM, False, True)], [
            node("icon", (-90, 0), (40, 40), [img()]), label("txt", "0", (0, 0), (140, 40), 24),
            button("btn_getway", (95, 0), (44, 44), "+", font=28)]),
        node("top", (0, 290), (680, 400), [img("panel_window", WHITE, False, True)], [
            node("item", (-220, 40), (200, 200), [], [node("img_item", (0, 10), (160, 160), [img()]), label("num", "", (0, -90), (200, 30), 20)]),
            node("card", (-200, 10), (240, 340), [], [
                node("img_bg", (0, 30), (200, 260), [], [node("img_bg", (0, 0), (200, 260), [img(None, [0.9, 0.9, 0.95, 1])]),
                                                          node("img_card", (0, 0), (190, 250), [img()])]),
                node("img_frame", (0, 30), (200, 260), [img(None, [1, 1, 1, 0])]),
                node("card_attr", (0, -140), (240, 80), [], attrs),]),
            label("name", "", (120, 150), (380, 40), 26, align=3),
            node("have", (120, 110), (380, 30), [], [label("txt", "", (0, 0), (380, 30), 20, align=3)]),
            label("txt", "", (120, 45), (380, 70), 20, align=0),
            # the card's own line, as its owner says it (shown by the shops that give it)
            node("quote", (120, -25), (380, 52), [img("panel_round", [1, 0.92, 0.95, 1], False, True)], [
                label("txt", "", (0, 0), (356, 40), 20, (0.62, 0.36, 0.50, 1), align=3)], active=False),
            label("off_time", "", (120, -80), (380, 30), 20, align=3),
            node("btn_get", (160, -150), (220, 70), [img("btn_round", ACCENT, True, True), click()], [node("img", (-70, 0), (36, 36), [img()]), label("txt", "", (20, 0), (150, 60), 24, WHITE)]),
        ]),
        node("toggles", (0, 50), (680, 60), [{"type": "ToggleGroup", "fields": {"m_AllowSwitchOff": False}}], toggles),
        scroll("scrollview", (0, -290), (680, 600), "item00", cell, 10, grid=(200, 280)),
        button("refresh_btn", (-130, 530), (190, 56), "刷新商品"),])


# --- board windows ---
def medals(prefix=""):
    return pictures([prefix + "medal%d" % (i + 1) for i in range(4)], (40, 40), "ev_medal")


def numbered_medals():
    """The medals of a board that prints no number over the top three: theirs carry it."""
    return [node("medal%d" % (i + 1), (0, 0), (40, 40), [img(sprite, WHITE)], active=False)
            for i, sprite in enumerate(["ev_medal_n1", "ev_medal_n2", "ev_medal_n3", "ev_medal_4"])]


def rank_row(frame=False, medal_images=False):
    rank_kids = [fitted(label("text", "", (0, 0), (64, 40), 22), 14)]
    if medal_images:
        rank_kids = numbered_medals() + rank_kids
    avatar_kids = [node("frame", (0, 0), (64, 64), [img(None, [1, 1, 1, 0])])] if frame else []
    return node("item", (0, 0), (600, 80), [img("panel_round", CREAM, False, True)], [
        node("rank", (-260, 0), (60, 60), [], [node("image", (0, 0), (48, 48), [img("ev_medal_4", WHITE)])] + rank_kids),
        node("avatar", (-180, 0), (60, 60), [img()], avatar_kids), fitted(label("name", "", (0, 14), (260, 32), 22, align=3), 14),
        label("level", "", (-20, -16), (220, 26), 18, align=3), label("score", "", (220, 0), (140, 40), 24),])


def self_row(row):
    """The player's own row: a rank row on a pink panel, so it reads apart from the board above it."""
    row = dict(row, name="self")
    row["components"] = [img("panel_round", [1, 0.88, 0.92, 1], False, True)] + row["components"][1:]
    return row


def ranks():
    """The ranks a reward tier runs from and to."""
    # the medals at the size of the rank rows', so a top-three medal's own number sits under the printed one
    return [node("from", (-250, 0), (80, 60), [], [node("image", (0, 0), (48, 48), [img()]), label("text", "", (0, 0), (60, 40), 22)]),
            node("to", (-150, 0), (120, 60), [], [label("dash", "~", (-45, 0), (30, 40), 24), node("image", (10, 0), (48, 48), [img()]),
                                                  label("text", "", (10, 0), (60, 40), 22)])]


def tier_row():
    return node("item", (0, 0), (600, 90), [img("panel_round", CREAM, False, True)], ranks() + [
        node("reward", (150, 0), (240, 80), [], [node("image", (-60, 0), (64, 64), [img()]), label("text", "", (40, 0), (100, 40), 22),
                                                  button("info", (100, 0), (44, 44), "i")]),])


def rank_window(name, cls, title, fs, buttons_y, frame, medal_images=False, top_three=False):
    """An event's ranking window: the ranking with the player's own row under it, and the reward tiers;
    the rank button shows on the reward page only. A board that asks for its top three only gets a
    window sized for three rows, the player's own right under them."""
    row = rank_row(frame=frame, medal_images=medal_images)
    if top_three:
        h, title_y, buttons_y, list_y, list_h, self_y, reward_y, reward_h = 580, 240, 180, 44, 264, -150, -17, 386
    else:  # eight whole rows (80 high, 8 apart) under the page buttons, the player's own row below
        h, title_y, list_y, list_h, self_y, reward_y, reward_h = 1060, 480, 72, 704, -390, 0, 860
    screen(name, cls, [
        full("space", comps=[img(None, [0, 0, 0, 0.45], ray=True)]),
        node("window", (0, 0), (680, h), [img("panel_window", WHITE, True, True)], [
            label("title", title, (0, title_y), (400, 50), fs), button("button_reward", (-220, buttons_y), (160, 56), "排行獎勵"),
            dict(button("button_rank", (-220, buttons_y), (160, 56), "排行榜"), active=False),
            close_btn((300, title_y + 10)),
            node("page_rank", (0, -40), (660, h - 160), [], [
                scroll("list", (0, list_y), (640, list_h), "item", row),
                dict(self_row(rank_row(frame=frame, medal_images=medal_images)),
                     rect={"m_SizeDelta": [600, 80], "m_AnchoredPosition": [0, self_y]})]),
            node("page_reward", (0, -40), (660, h - 160), [], [scroll("list", (0, reward_y), (640, reward_h), "item", tier_row())],
                 active=False)])], window=True)


def rank_windows():
    rank_window("window_plotactivity_rank", "WindowPlotActivityRank", "活動排行", 30, 480, False)
    # the complex board prints no number over its top three: their medals carry it
    rank_window("window_complexactivity_rank", "WindowComplexActivityRank", "", 28, 420, True, True, True)
    score_tier = node("item", (0, 0), (600, 110), [img("panel_round", CREAM, False, True)], ranks() + medals() + [
        node("rewards", (120, 0), (340, 90), [hlayout(6, 4)], [
            # each reward in its rarity's frame, a card with its rarity badge, as the reward window shows them
            # the frame over the picture (its middle is clear): a card's picture, grown to the frame, stays inside it
            node("reward00", (0, 0), (90, 90), [], [node("image", (0, 14), (46, 46), [img()]),
                                                    node("frame", (0, 14), (66, 66), [img()]),
                                                    node("rarity", (-22, 40), (40, 20), [img()], badges((40, 20))),
                                                    label("text", "", (0, -40), (90, 24), 18),
                                                    button("info", (34, 34), (32, 32), "i", font=18)])]),])
    screen("window_scoreactivity_rank", "WindowScoreActivityRank", [
        full("space", comps=[img(None, [0, 0, 0, 0.45], ray=True)]),
        node("window", (0, 0), (680, 1160), [img("panel_window", WHITE, True, True)], [
            label("title", "", (0, 530), (500, 50), 28), close_btn((300, 540)),
            # five whole rows, the player's own row, then four whole tiers (110 high, 8 apart)
            scroll("ranks", (0, 274), (640, 432), "item", rank_row(frame=True, medal_images=True)),
            dict(self_row(rank_row(frame=True, medal_images=True)), rect={"m_SizeDelta": [600, 80], "m_AnchoredPosition": [0, -4]}),
            scroll("rewards", (0, -292), (640, 464), "item", score_tier),]),], window=True)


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
def slider_bar(name, pos, size, children=None):
    """A bar of range 0 to 1 the code fills."""
    return gauge(name, pos, size, [0.96, 0.66, 0.76, 1], children=children, m_Interactable=False)


def dot(pos=(0, 0)):
    return hint(pos, size=(26, 26))


def preview_element(name, pos):
    """A board preview row of the complex and score screens: preview n shows rank n, its medal on its corner."""
    return node(name, pos, (136, 200), [img("panel_round", CREAM, False, True)], [
        node("medal", (-50, 86), (34, 34), [img("ev_medal_n" + name[-1], WHITE)]),
        # the card's attribute grounds ("bg") stay hidden on every avatar: a square on a round face reads as a fault
        node("avatar", (0, 30), (96, 96), [img()], [node("bg", (38, -38), (28, 28), [img()], active=False),
                                                    node("frame", (0, 0), (110, 110), [img(None, [1, 1, 1, 0])])]),
        label("name", "", (0, -45), (130, 32), 20), label("score", "", (0, -78), (130, 30), 20),])


def popup(name, cls, size, title, children, comps=()):
    screen(name, cls, [full("space", comps=[img(None, [0, 0, 0, 0.45], ray=True)]),
        node("window", (0, 0), size, [img("panel_window", WHITE, True, True)] + list(comps), [
            label("title", title, (0, size[1] // 2 - 50), (size[0] - 160, 50), 30),
            close_btn((size[0] // 2 - 40, size[1] // 2 - 40)),] + children),
    ], window=True)


def complex_screen():
    # a milestone reached and not yet claimed has its button enabled: the button tints its red dot,
    # which a disabled button fades out, so only a claimable milestone carries one
    cells = [node("item0%d" % (i + 1), (-240 + i * 120, 0), (96, 96), [img("panel_round", WHITE, True, True),
                  click("@/ready", m_DisabledColor=[1, 1, 1, 0])], [
        node("notget", (0, 0), (96, 96), [img("ev_milestone", WHITE)], [label("txt", "", (0, -27), (70, 28), 18)]),
        node("get", (0, 0), (96, 96), [img("claimed", WHITE)], active=False),
        node("ready", (38, 38), (26, 26), [img("dot_red")])]) for i in range(5)]
    screen("ui_complexactivity", "ComplexActivityUI", [full("screen", comps=[img(None, [0.95, 0.93, 0.97, 1])], children=[
        # the picture a little higher, so the event's title fits between it and the runs line
        node("main_img", (0, 358), (720, 520), [img(None, [0.93, 0.86, 0.92, 1])], [node("img", (0, 0), (720, 520), [img()])]),
        label("title", "", (0, 70), (600, 44), 28),
        # held count and shop under the top bar, clear of the back button
        node("item", (-200, 480), (260, 60), [img("panel_round", CREAM, False, True)], [
            node("icon", (-95, 0), (44, 44), [img()]), label("txt", "", (25, 0), (190, 44), 22)]),
        button("shop_btn", (250, 480), (150, 60), "兌換", children=[dot((65, 22))]),
        node("content", (0, 70), (660, 50), [], [label("txt", "", (0, 0), (660, 44), 20)]),
        node("finish", (0, 20), (660, 50), [], [label("txt", "", (0, 0), (660, 44), 22)]),
        slider_bar("progress_score", (0, -60), (600, 20), cells),
        node("event_btn", (-170, -160), (300, 64), [img("btn_round", ACCENT, True, True), click()], [label("txt", "", (0, 0), (280, 50), 22, WHITE), dot((140, 24))]),
        button("memory_btn", (90, -160), (150, 64), "信件", children=[dot((65, 24))]),
        button("history_btn", (250, -160), (150, 64), "回憶"),
        node("Rank", (0, -360), (680, 300), [img("panel_round", [1, 1, 1, 0.6], False, True)], [
            node("char_self", (-230, 0), (200, 260), [img("panel_round", CREAM, False, True)], [
                node("char", (0, 60), (96, 96), [], [node("img", (0, 0), (96, 96), [img()]), node("bg", (38, -38), (28, 28), [img()], active=False)]),
                node("frame", (0, 60), (110, 110), [img(None, [1, 1, 1, 0])]),
                node("name_img", (0, -10), (190, 34), [], [label("txt_name", "", (0, 0), (190, 34), 20)]),
                # each value after its caption: the event score, and the share of players ranked at or above
                node("rank_img", (0, -50), (190, 34), [], [label("cap", "分數", (-50, 0), (80, 30), 18, (0.55, 0.45, 0.52, 1), align=3),
                                                           label("txt_rank", "", (30, 0), (120, 34), 22, align=5)]),
                node("percent", (0, -90), (190, 34), [], [label("cap", "排名前", (-50, 0), (80, 30), 18, (0.55, 0.45, 0.52, 1), align=3),
                                                          label("txt", "", (30, 0), (120, 34), 20, align=5)]),]),
            preview_element("char_rank01", (-40, 30)), preview_element("char_rank02", (106, 30)),
            preview_element("char_rank03", (252, 30)), button("more_btn", (120, -115), (180, 50), "更多排行", font=20),]),
        button("stage_btn", (-230, -560), (200, 70), "活動關卡"), button("extra_btn", (230, -560), (200, 70), "額外任務"),])])


def complex_windows():
    # each mail an envelope and its title; the window just holds its six
    mail_cells = [node("item0%d" % (i + 1), (-150 + (i % 2) * 300, 200 - (i // 2) * 110), (280, 90), [img("panel_round", CREAM, True, True), click()], [
                  node("letter", (-100, 0), (48, 48), [img("ev_letter", WHITE)]), label("txt", "", (30, 0), (200, 40), 22), dot((125, 30))])
                  for i in range(6)]
    popup("window_complexactivity_mail", "WindowComplexActivityMail", (680, 460), "信件",
          [node("items", (0, -112), (640, 480), [], mail_cells)])
    memory = node("event00", (0, 0), (600, 80), [img("panel_round", CREAM, False, True)], [
        node("open", (0, 0), (600, 80), [], [label("name", "", (-90, 0), (380, 40), 22, align=3),
                                             button("btn_replay", (210, 0), (140, 54), "重播", font=22)])])
    # the collection goal over the outings seen so far, in a window of their size
    popup("window_complexactivity_event", "WindowComplexActivityEvent", (680, 620), "", [
        node("event", (0, 130), (640, 200), [], [label("txt", "", (-100, 60), (400, 40), 22),
            slider_bar("progress_score", (-100, 10), (400, 20)),
            node("item", (220, 0), (180, 180), [img("panel_round", CREAM, False, True)], [
                node("img", (0, 20), (100, 100), [], [node("img", (0, 0), (100, 100), [img()])]),
                # how many the goal gives, at the picture's foot
                label("num", "", (46, -22), (70, 28), 18, align=5),
                label("name", "", (0, -55), (170, 30), 18),
                node("notfinish", (0, -20), (150, 40), [img("ribbon", [0.98, 0.5, 0.5, 0.9], False, True)], [label("t", "已達成", (0, 0), (150, 40), 20, WHITE)], active=False),
                node("get", (0, 20), (100, 100), [img("claimed", WHITE)], active=False),]),]),
        scroll("scrollview", (0, -150), (620, 280), "event00", memory),])
    steps = [node("item0%d" % (i + 1), (-225 + i * 150, -90), (130, 120), [img("panel_round", CREAM, False, True)], [
        label("content", "", (0, 10), (124, 70), 16), node("tag", (0, -40), (110, 30), [img("btn_round", PINK, False, True)], [label("txt", "", (0, 0), (110, 30), 18)]),
        # a step the score has passed: its reward holds
        node("reached", (0, 54), (110, 28), [img("ribbon", [0.98, 0.5, 0.5, 0.9], False, True)], [label("t", "已達成", (0, 0), (110, 28), 16, WHITE)], active=False)]) for i in range(4)]
    mission = node("event00", (0, 0), (600, 80), [img("panel_round", CREAM, False, True)], [
        label("txt", "", (-90, 0), (380, 40), 20, align=3), label("score", "", (170, 0), (120, 40), 20),
        node("finish", (260, 0), (60, 60), [img("claimed", WHITE)], active=False)])
    # the missions right under the milestones, the window as tall as five of them
    popup("window_complexactivity_extra", "WindowComplexActivityExtra", (680, 790), "額外任務", [
        slider_bar("progress", (0, 255), (600, 20), [label("num", "", (0, 34), (200, 40), 22)] + steps),
        scroll("scrollview", (0, -135), (620, 450), "event00", mission),])
    cell = node("item00", (0, 0), (190, 260), [img("panel_char", CREAM, True, True), click()], [
        node("img", (0, 50), (110, 110), [img()]), label("name", "", (0, -20), (180, 30), 18),
        node("price_icon", (-40, -60), (30, 30), [img()]), label("price", "", (20, -60), (90, 30), 20),
        label("limittime", "", (0, -100), (180, 30), 16),
        node("soldout", (0, 40), (190, 80), [img(None, [0.2, 0.2, 0.2, 0.7])], [label("t", "售完", (0, 0), (190, 80), 28, WHITE)], active=False),
    ])
    # sized for the shop's two rows of three goods
    popup("window_complexactivity_shop", "WindowComplexActivityShop", (680, 720), "兌換商店", [
        node("currency", (-180, 250), (240, 56), [img("panel_round", CREAM, False, True)], [
            node("icon", (-90, 0), (40, 40), [img()]), label("txt", "0", (10, 0), (160, 40), 24)]),
        scroll("scrollview", (0, -65), (640, 540), "item00", cell, 10, grid=(190, 260)),])


def score_screen():
    screen("ui_scoreactivity", "ScoreActivityUI", [full("screen", comps=[img(None, [0.95, 0.93, 0.97, 1])], children=[
        # the title clear of the top bar
        full("window", children=[label("title", "", (0, 492), (600, 56), 34),
            label("time", "", (0, 444), (600, 36), 20), label("content", "", (0, 385), (640, 70), 20),
            node("self", (0, 220), (660, 200), [img("panel_round", CREAM, False, True)], [
                node("avatar", (-240, 10), (120, 120), [img()]), node("bg", (-195, -35), (32, 32), [img()], active=False),
                node("frame", (-240, 10), (136, 136), [img(None, [1, 1, 1, 0])]),
                # the name over the level beside the avatar
                fitted(label("name", "", (-75, 24), (180, 40), 24, align=3), 16),
                label("level", "", (-75, -18), (180, 32), 20, [0.55, 0.45, 0.52, 1], align=3),
                # the medal comes with the rank; from the fourth on the rank is printed on it; each value under its caption
                label("rank_caption", "排名", (100, 34), (140, 28), 18, [0.55, 0.45, 0.52, 1]),
                label("score_caption", "活動分數", (240, 34), (160, 28), 18, [0.55, 0.45, 0.52, 1]),
                node("star", (100, -16), (64, 64), [img()]),
                fitted(label("rank", "", (100, -16), (50, 36), 24), 12), label("score", "0", (240, -16), (160, 44), 28),]),
            node("goal", (0, 40), (660, 120), [], [
                node("bar", (0, 20), (600, 24), [img("btn_round", [0.88, 0.84, 0.9, 1], False, True)], [
                    node("fill", (0, 0), (600, 24), [img(None, [0.96, 0.66, 0.76, 1], filled=True, m_FillAmount=0)])]),
                label("txt", "", (0, -20), (300, 36), 22), label("lock", "未達成目標", (0, -52), (300, 36), 20),
                label("unlock", "已達成目標", (0, -52), (300, 36), 20, [0.85, 0.35, 0.5, 1]),]),
            node("rank", (0, -200), (680, 330), [img("panel_round", [1, 1, 1, 0.6], False, True)], [
                preview_element("char_rank01", (-220, 30)), preview_element("char_rank02", (0, 30)),
                preview_element("char_rank03", (220, 30)), button("more_btn", (0, -130), (200, 54), "更多排行", font=20),]),
            # the buttons shown, centred: the story one only when the event has a guide story
            node("buttons", (0, -440), (680, 70), [hlayout(30, 4)], [
                button("stage_btn", (0, 0), (200, 70), "活動關卡"),
                button("reward_btn", (0, 0), (200, 70), "獎勵", children=[dot((90, 28))]),
                button("story_btn", (0, 0), (200, 70), "劇情"),]),]),])])


def score_reward_window():
    cell = node("item00", (0, 0), (130, 170), [], [node("frame", (0, 25), (110, 110), [img()]),
        node("mask", (0, 25), (100, 100), [{"type": "RectMask2D"}], [node("icon", (0, 0), (96, 96), [img()])]),
        node("icon", (0, 25), (96, 96), [img()]), node("rarity", (-30, 70), (50, 24), [img()], badges((50, 24))),
        label("name", "", (0, -45), (130, 30), 18), label("num", "", (0, -72), (130, 28), 18),])
    # the rewards close under the tip, the bar and the button close under them
    popup("window_scoreactivity_reward", "WindowScoreActivityReward", (680, 660), "活動獎勵", [
        label("tip", "", (0, 225), (600, 40), 22), node("card", (0, 60), (600, 300), [], [
            label("name", "", (0, 130), (560, 36), 22),
            node("before", (-120, -20), (200, 250), [], [node("img", (0, 0), (180, 230), [img()]), node("rarity", (-60, 100), (60, 28), [img()])]),
            node("after", (120, -20), (200, 250), [], [node("img", (0, 0), (180, 230), [img()]), node("rarity", (-60, 100), (60, 28), [img()])]),
        ], active=False), node("items", (0, 60), (600, 200), [hlayout(10, 4)], [cell]),
        label("short", "", (0, -100), (600, 36), 20),
        slider_bar("progress", (0, -135), (520, 22), [label("txt", "", (0, -30), (200, 34), 20)]),
        button("get_btn", (0, -245), (220, 70), ""), button("prev_btn", (-290, 60), (70, 70), "<", font=30),
        button("next_btn", (290, 60), (70, 70), ">", font=30),
    ], [comp("SlideActionDetect")])  # the swipe detector sits on the window element


def mission_screen():
    def chain(name, y, caption):
        return node(name, (0, y), (660, 150), [img("panel_round", CREAM, False, True)], [
            label("label", caption, (-250, 45), (120, 36), 20), label("text", "", (25, 45), (300, 40), 22, align=3),
            slider_bar("slider", (-60, -10), (420, 20), [label("text", "", (0, -30), (200, 30), 18)]),
            node("reward", (250, 0), (110, 110), [], [node("icon", (0, 10), (80, 80), [img()]), label("num", "", (0, -45), (100, 30), 20)]),
        ])
    # the offers a little taller and lower, so the page has no empty foot above the menu
    cells = [node("item0%d" % (i + 1), (-240 + i * 160, -300), (150, 260), [img("panel_char", CREAM, True, True), click()], [
        # the picture in a window inside the frame, the tag on the frame's corner: a card keeps its head in view
        node("reward", (0, 60), (110, 110), [], [node("frame", (0, 0), (100, 100), [img()]),
            head_safe_icon((0, 0), (86, 86), [node("mask", (0, 0), (86, 86), [img(None, (0.25, 0.2, 0.35, 0.25))], active=False)]),
            node("rarity", (-30, 52), (40, 20), [img()], badges((40, 20))),]),
        label("name", "", (0, -14), (140, 28), 16), label("num", "", (0, -41), (140, 26), 16),
        node("price_icon", (-30, -76), (26, 26), [img()]), label("price", "", (15, -76), (70, 28), 18),
        label("count", "", (0, -108), (140, 26), 16),]) for i in range(4)]
    screen("ui_missionactivity", "MissionActivityUI", [full("window", comps=[img(None, [0.95, 0.93, 0.97, 1])], children=[
        node("background", (0, 420), (720, 360), [img(None, [0.93, 0.86, 0.92, 1])]),
        # the title clear of the top bar, the missions close under the text
        label("title", "", (0, 496), (600, 56), 34), label("time", "", (0, 448), (600, 36), 20),
        label("content", "", (0, 396), (640, 60), 20), chain("mission01", 262, "任務一"), chain("mission02", 92, "任務二"),
        node("currency", (-150, -90), (320, 60), [img("panel_round", CREAM, False, True)], [
            node("icon", (-130, 0), (44, 44), [img()]), label("num", "0", (-40, 0), (120, 40), 24),
            button("reward_btn", (90, 0), (120, 50), "獎勵一覽", font=18)]),
        button("challenge_btn", (210, -90), (200, 64), "挑戰"), node("items", (0, 0), (680, 300), [], cells),])])


def mission_reward_window():
    row = node("item", (0, 0), (600, 90), [img("panel_round", CREAM, False, True)], [
        node("icon", (-250, 0), (70, 70), [img()]), label("num", "", (-170, 0), (80, 30), 20),
        label("text", "", (40, 0), (340, 40), 20, align=3),
        node("complete", (250, 0), (70, 70), [img("claimed", WHITE)], active=False),
        # where the mark goes, how far an unpaid mission has come
        label("progress", "", (250, 0), (100, 36), 22, [0.8, 0.3, 0.45, 1], active=False)])
    popup("window_missionactivity_reward", "WindowMissionActivityReward", (680, 1000), "任務獎勵", [
        # Each list holds a task's four rewards whole; its heading starts where the rows do.
        label("label_top", "任務一", (-150, 400), (300, 36), 22, align=3), scroll("top", (0, 168), (620, 414), "item", row),
        label("label_bottom", "任務二", (-150, -72), (300, 36), 22, align=3), scroll("bottom", (0, -292), (620, 396), "item", row),
    ])


complex_screen()
complex_windows()
score_screen()
score_reward_window()
mission_screen()
mission_reward_window()
