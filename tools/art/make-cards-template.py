#!/usr/bin/env python3
"""Writes the wish exchange shop ui_wish_shop (currency split in hundreds, detail
panel, six sort tabs, goods cells with star marks) and the card discussion
windows window_card_discuss (title, message cells, empty notice, input) and
window_card_report (four reasons, comment, send and cancel) into content/ui/.
Run from the repository root: python3 tools/art/make-cards-template.py"""
from artkit.ui import *
from artkit.parts import level_plate, team_list_cell

INK = (0.32, 0.2, 0.34, 1)
PINK = (0.75, 0.35, 0.55, 1)
palette(ink=INK, accent=PINK)
def input_field(name, pos, size, hint, limit):
    return node(name, pos, size, [img("panel_round", WHITE, True, True),
        comp("InputField", m_TextComponent="@/text", m_Placeholder="@/placeholder", m_CharacterLimit=limit)], [
        label("placeholder", hint, (0, 0), (size[0] - 30, 40), 20, (0.7, 0.65, 0.7, 1), 3),
        label("text", "", (0, 0), (size[0] - 30, 40), 20, INK, 3)])
def column(children, size, spacing=12, comps=()):
    """A list's content of the list's width, a column of rows from its top."""
    return content(children, [vlayout(spacing, 1, [0, 0, 8, 8])] + list(comps), anchored((0.5, 1), (0.5, 1), size, pivot=(0.5, 1)))

# --- ui_wish_shop ---
T = "tabs/"
tabs = node("tabs", (0, -70), (700, 64), [comp("ToggleGroup", m_AllowSwitchOff=False)], [
    node("%02d" % i, (-290 + i * 116, 0), (108, 56), [img("btn_round", (0.88, 0.84, 0.9, 1), True, True),
         comp("Toggle", m_IsOn=i == 0, m_Group="tabs", m_Graphic=T + "%02d/on" % i)], [
        node("on", (0, 0), (108, 56), [img("btn_round", (0.96, 0.62, 0.74, 1), False, True)]),
        label("text", t, (0, 0), (108, 40), 22, WHITE)]) for i, t in enumerate(["全部", "林柏宇", "沈知遠", "顧星辰", "韓以澈", "其他"])])
star = node("star", (0, 0), (22, 22), [img("star_off", WHITE), comp("Toggle", m_Graphic="list/viewport/content/item00/stars/star/on")],
            [full("on", [img("star_on", WHITE)])])
cell = node("item00", (0, 0), (200, 300), [img("panel_round", (1, 1, 1, 0.95), True, True), click("list/viewport/content/item00")], [
    # the picture between the top edge (attribute, owned tag) and the stars' strip, under neither
    node("bg", (0, 40), (170, 200), [img()], [node("card", (0, -2), (170, 140), [img(aspect=True)])]),
    node("frame", (0, 40), (178, 208), [img()]), node("attr", (-70, 124), (30, 30), [img(aspect=True)]),
    node("stars", (0, -50), (180, 24), [hlayout(2, 4)], [star]),
    node("clip", (66, -30), (34, 34), [img("wish_clip", WHITE)], active=False),
    node("get", (56, 124), (80, 30), [img("wish_tag", (0.45, 0.75, 0.55, 1))], [label("text", "已擁有", (0, 0), (80, 28), 16, WHITE)], active=False),
    full("use", [img("wish_select_frame", (1, 0.5, 0.68, 1), sliced=True)], active=False),
    label("txt_name", "", (0, -84), (190, 30), 18),
    node("price", (0, -122), (170, 36), [img("panel_round", (1, 0.9, 0.95, 1), sliced=True)], [
        node("icon", (-50, 0), (30, 30), [img(aspect=True)]), label("txt_price", "", (34, 0), (100, 30), 20, PINK, 3)])])
# A framed box from just under the tabs to above the bottom menu bar (the screen's last 110 px):
# the next row shows cut by the box's own edge, with a scroll bar, so it reads as more to scroll.
goods_bg = node("list_bg", (0, -312), (712, 408), [img("panel_round", (1, 1, 1, 0.6), True, True)])
goods = scroll("list", (0, -312), (700, 392), content([cell], [grid((200, 300), (20, 16), 1, m_Padding=[10, 10, 10, 10])],
                                                      anchored((0.5, 1), (0.5, 1), (700, 1200), pivot=(0.5, 1))),
               m_VerticalScrollbar="@/scrollbar",
               extra=[node("scrollbar", rect=anchored((1, 0), (1, 1), (8, -24), (2, 0)),
                           comps=[img("bar_track", (1, 1, 1, 0.8), True, True), comp("Scrollbar", m_Direction=2, m_HandleRect="@/handle", m_Value=1)],
                           children=[full("handle", [img("bar_fill", (0.96, 0.62, 0.74, 1), sliced=True)])])])
detail = node("detail", (0, 170), (700, 400), [img("panel_round", (1, 1, 1, 0.9), True, True)], [
    node("bg", (-200, 0), (230, 360), [img()], [full("card", [img(aspect=True)])]),
    node("frame", (-200, 0), (238, 368), [img()]), label("txt_name", "", (130, 160), (400, 40), 28, INK, 3),
    label("have_title", "已擁有", (130, 120), (400, 30), 20, INK, 3), label("txt_have", "", (200, 120), (400, 30), 20, PINK, 3),
    node("attrs", (130, 55), (400, 90), [], [
        attr_label("n%d" % (i + 1), i + 1, (-150 + (i % 2) * 200, 22 - (i // 2) * 44), (90, 36), 20, INK, 3)
        for i in range(4)] + [
        label("attr%d" % (i + 1), "", (-50 + (i % 2) * 200, 22 - (i // 2) * 44), (90, 36), 22, PINK, 5)
        for i in range(4)]), label("txt_info", "", (130, -45), (400, 90), 18, INK, 0),
    label("txt_num", "", (30, -150), (200, 36), 22, INK, 3),
    button("btn_buy", (230, -150), (180, 64), color=(0.96, 0.62, 0.74, 1), children=[
        node("icon", (-60, 0), (40, 40), [img(aspect=True)]), label("txt_price", "", (20, 0), (110, 44), 28, WHITE, 3)])])
top = full("top", children=[
    node("title", (0, 500), (720, 80), [img("bar_top", (1, 1, 1, 0.95), sliced=True)], [label("text", "兌換商店", (0, 0), (300, 56), 32)]),
    node("currency", (-190, 420), (300, 56), [img("panel_round", WHITE, sliced=True)], [
        node("icon_100", (-110, 0), (40, 40), [img(aspect=True)]), label("txt_100", "0", (-50, 0), (70, 40), 24, PINK, 3),
        node("icon_1", (30, 0), (40, 40), [img(aspect=True)]), label("txt_1", "0", (90, 0), (70, 40), 24, PINK, 3)])])
shop = root("ui_wish_shop", "WishShopUI", [full("screen", [img("wish_bg", WHITE, True)]), detail, tabs, goods_bg, goods, top])
# The shop's paths are from the root: children straight under it.
write(shop)

# --- window_card_discuss ---
msg = node("item", (0, 0), (600, 126), [img("panel_round", (1, 0.97, 0.99, 1), True, True)], [
    label("txt_name", "", (-130, 40), (320, 34), 20, PINK, 3),
    label("txt_content", "", (-40, -10), (500, 60), 22, INK, 3),
    node("hot", (250, 44), (70, 30), [img("wish_tag", (1, 0.5, 0.35, 1))], [label("text", "熱門", (0, 0), (70, 28), 16, WHITE)], active=False),
    button("btn_like", (240, -24), (90, 44), color=WHITE, children=[
        label("text", "♥", (-24, 0), (30, 36), 22, PINK), label("txt_likes", "0", (16, 0), (50, 36), 20, INK, 3)]),
    button("btn_report", (150, -24), (80, 44), color=(0.92, 0.9, 0.95, 1), children=[
        label("text", "檢舉", (0, 0), (80, 36), 18, INK)]),
    label("reported", "已檢舉", (150, -24), (80, 36), 18, (0.6, 0.55, 0.6, 1), active=False)])
discuss = root("window_card_discuss", "WindowCardDiscuss", [full("space", [img(None, (0, 0, 0, 0.6), True)]),
    node("window", (0, 0), (660, 1000), [img("panel_window", WHITE, True, True)], [
        # the band inside the window's rounded frame, its corners rounded as the frame's
        node("title", (0, 444), (628, 80), [img("panel_round", (1, 0.85, 0.9, 1), sliced=True)], [label("txt_title", "", (0, 0), (540, 50), 28)]),
        close_btn((295, 450)),
        # the list in a framed box from under the title band to just above the input: the next
        # row shows cut by the box's own edge, beside a scroll bar, so it reads as more to scroll
        node("list_bg", (0, 11), (636, 774), [img("panel_round", (1, 1, 1, 0.6), True, True)]),
        scroll("list", (0, 11), (620, 762), column([msg], (620, 1400)), m_VerticalScrollbar="@/scrollbar",
               extra=[node("scrollbar", rect=anchored((1, 0), (1, 1), (6, -24), (2, 0)),
                           comps=[img("bar_track", (1, 1, 1, 0.8), True, True), comp("Scrollbar", m_Direction=2, m_HandleRect="@/handle", m_Value=1)],
                           children=[full("handle", [img("bar_fill", (0.96, 0.62, 0.74, 1), sliced=True)])])]),
        label("empty", "還沒有人留言，來當第一個吧！", (0, 100), (560, 50), 24, (0.6, 0.55, 0.6, 1), active=False),
        input_field("input", (-80, -420), (440, 70), "留下你的想法（25字以內）", 0),
        button("btn_send", (230, -420), (140, 70), color=(0.96, 0.62, 0.74, 1), children=[label("text", "送出", (0, 0), (140, 44), 26, WHITE)])])], 100)
write(discuss)

# --- window_card_report ---
def reason(name, t, y):
    return node(name, (0, y), (480, 60), [img("panel_round", (0.96, 0.93, 0.96, 1), True, True),
        comp("Toggle", m_IsOn=False, m_Group="@..", m_Graphic="@/box/check")], [
        node("box", (-200, 0), (36, 36), [img("panel_round", WHITE, sliced=True)], [node("check", (0, 0), (26, 26), [img("circle", (0.96, 0.5, 0.66, 1))])]),
        label("text", t, (30, 0), (380, 40), 24, INK, 3)])
report = root("window_card_report", "WindowCardReport", [full("space", [img(None, (0, 0, 0, 0.6), True)]),
    # the title band rounded and inside the panel's corners; the panel fits what it holds
    node("window", (0, 0), (600, 680), [img("panel_window", WHITE, True, True)], [
        node("title", (0, 290), (560, 72), [img("panel_round", (1, 0.85, 0.9, 1), sliced=True)], [label("text", "檢舉留言", (0, 0), (400, 50), 28)]),
        node("reasons", (0, 100), (480, 300), [comp("ToggleGroup", m_AllowSwitchOff=True)], [
            reason("toggle_abuse", "謾罵攻擊", 105), reason("toggle_violence", "暴力色情", 35),
            reason("toggle_ad_garbage", "廣告垃圾訊息", -35), reason("toggle_story", "劇透", -105)]),
        input_field("input", (0, -110), (480, 90), "補充說明（40字以內）", 0),
        button("btn_cancel", (-130, -245), (200, 70), color=(0.9, 0.88, 0.92, 1), children=[label("text", "取消", (0, 0), (200, 44), 26, INK)]),
        button("btn_send", (130, -245), (200, 70), color=(0.96, 0.62, 0.74, 1), children=[label("text", "送出", (0, 0), (200, 44), 26, WHITE)])])], 110)
write(report)

# --- ui_card: four tabs, the card list page (the other pages' roots are the tabs' own) ---
S = "screen/"
def card_tab(i, key, t):
    return tab(key, (-255 + i * 170, 0), (160, 64), t, False, S + "tabs", S + "page_" + key, ("btn_round", (0.88, 0.84, 0.9, 1)),
               ("btn_round", (0.96, 0.62, 0.74, 1)), ink=WHITE, text_size=(150, 40), m_TargetGraphic="@")
card_cell = node("item", (0, 0), (150, 220), [img(None, (1, 1, 1, 0.01), True), comp("Button", m_TargetGraphic="@", m_Transition=0)], [
    node("img_bg", (0, 10), (140, 190), [img("panel_round", (0.95, 0.92, 0.96, 1), sliced=True)], [
        node("img_card", (0, 0), (124, 150), [img(aspect=True)])]),
    node("img_frame", (0, 10), (146, 196), [img(None, (1, 1, 1, 0.9))]),
    # the level's plate and text inside the picture's right edge, so "Lv.25" ends on its plate
    node("img_attr", (-50, 82), (34, 34), [img(aspect=True)]), level_plate((36, 82), (62, 24)),
    label("txt_lv", "", (36, 82), (58, 28), 16, INK, 4),
    # in the band between the picture's foot and the name, off the character's feet: seven fit the picture's width
    node("stars", (0, -75), (140, 18), [hlayout(1, 4)],
         [node("star00", (0, 0), (16, 16), [img("star_off")], [full("star00_light", [img("star_on")])], active=False)]),
    label("txt_name", "", (0, -100), (150, 28), 18)])
def grid_list(pos, h, cell, w=680, left=22):
    """The card lists: four columns of cells the code places, as many rows made as the view shows."""
    return recycled("list", pos, (w, h), cell, (150, 220), -(-h // 232), 4, (12, 12), 6, left, first=(left + 75, -116))
def compose_cell():
    return node("item", (0, 0), (150, 220), [img(None, (1, 1, 1, 0.01), True), comp("Button", m_TargetGraphic="@", m_Transition=0)], [
        node("img_bg", (0, 10), (140, 190), [img("panel_round", (0.95, 0.92, 0.96, 1), sliced=True)], [
            node("img_card", (0, 0), (124, 150), [img(aspect=True)])]),
        node("img_frame", (0, 10), (146, 196), [img(None, (1, 1, 1, 0.9))]),
        node("img_attr", (-50, 82), (34, 34), [img(aspect=True)]),
        node("slider", (0, -70), (130, 24), [img("panel_round", (0.85, 0.8, 0.88, 1), sliced=True), comp("Slider", m_FillRect="@/fill", m_Interactable=False)], [
            full("fill", [img("panel_round", PINK, sliced=True)]), label("txt_num", "", (0, 0), (130, 24), 16, WHITE)]),
        label("txt_name", "", (0, -100), (150, 28), 18)])
def decompose_cell():
    return node("item", (0, 0), (150, 220), [img(None, (1, 1, 1, 0.01))], [
        node("img_bg", (0, 10), (140, 190), [img("panel_round", (0.95, 0.92, 0.96, 1), True, True), comp("Button", m_TargetGraphic="@", m_Transition=0)], [
            node("img_card", (0, 0), (124, 150), [img(aspect=True)])]),
        node("img_frame", (0, 10), (146, 196), [img(None, (1, 1, 1, 0.9))]),
        node("badge", (0, 10), (90, 40), [img("panel_round", (0.3, 0.2, 0.35, 0.75), sliced=True)], [label("txt", "", (0, 0), (90, 36), 22, WHITE)], active=False),
        button("btn_decrease", (52, 84), (40, 40), "btn_round", PINK, [label("t", "－", (0, 0), (40, 36), 24, WHITE)], active=False),
        label("txt_num", "", (0, -72), (140, 26), 16, INK), label("txt_name", "", (0, -100), (150, 28), 18)])
GREY = (0.6, 0.58, 0.64, 1)
BLUE = (0.45, 0.6, 0.9, 1)
def ptw(fr, to):
    return comp("TweenAnchoredPosition", enabled=False, m_From=fr, m_To=to, m_Duration=0.3)
def member(name, x):
    return node(name, (x, 0), (210, 440), [img(None, (1, 1, 1, 0.01), True), comp("Button", m_TargetGraphic="@", m_Transition=0),
                                          comp("LongPress", m_LeadTime=0.5, m_Period=0.2)], [
        # three cards and the paging arrows beside them fit the screen's width without overlapping
        node("img_bg", (0, 60), (184, 264), [img("panel_round", (0.95, 0.92, 0.96, 1), sliced=True)]),
        node("img_card", (0, 60), (170, 248), [img(aspect=True)]),
        node("img_frame", (0, 60), (194, 274), [img(None, (1, 1, 1, 0.9))]),
        # The level beside the stars under the picture, off the character's hair.
        level_plate((50, -102), (84, 26)), label("txt_lv", "", (50, -102), (80, 30), 18, INK, 4),
        node("stars", (-42, -102), (116, 24), [hlayout(2, 4)],
             [node("star00", (0, 0), (22, 22), [img("star_on")], active=False)]),
        label("txt_name", "", (0, -130), (210, 30), 20, INK), label("txt_char", "", (0, -158), (210, 28), 17, PINK),
        # each value beside its attribute's mark, as in the team's totals under the cards
        node("values", (0, -198), (196, 56), [img("panel_round", (0.35, 0.28, 0.38, 0.85), sliced=True)],
            [node("icon%d" % (k + 1), (-72 + 98 * (k % 2), 13 - 26 * (k // 2)), (20, 20), [img("attr_%d" % (k + 1))]) for k in range(4)] + [
            label("value%d" % (k + 1), "", (-20 + 98 * (k % 2), 13 - 26 * (k // 2)), (64, 26), 16, WHITE, 3) for k in range(4)])])
def team_panel(name, x):
    return node(name, (x, 0), (680, 820), [ptw([0, 0], [720, 0]), ptw([720, 0], [0, 0]), ptw([0, 0], [-720, 0]), ptw([-720, 0], [0, 0])], [
        node("name_area", (0, 322), (680, 64), children=[
            node("ribbon", (-200, 0), (240, 56), [img("ribbon", WHITE, sliced=True)]),
            node("team_name", (-200, 0), (230, 44), [text("", 26, WHITE), comp("Button", m_TargetGraphic="@", m_Transition=0)])]),
        node("team_area", (0, 90), (680, 460), children=[member("card0%d" % (i + 1), -204 + 204 * i) for i in range(3)]),
        node("attr_area", (0, -175), (680, 50), children=[
            node("attr0%d" % (k + 1), (-255 + 170 * k, 0), (150, 44), [img("panel_round", (0.35, 0.28, 0.38, 0.85), sliced=True)], [
                node("icon", (-52, 0), (26, 26), [img("attr_%d" % (k + 1))]),
                label("number", "0", (30, 0), (80, 36), 22, WHITE, 5)]) for k in range(4)]),
        # the bubble's tail points at the member who speaks (make-cards-art.py draws the three)
        node("talk_area", (0, -322), (680, 130), children=[
            node("bubble", (0, 0), (640, 130), [img("talk_left")], [label("txt_talk", "", (0, -13), (600, 80), 24, INK)]),
            node("shapes", (0, 0), (10, 10), children=[node(n, (0, 0), (10, 10), [img("talk_" + n)]) for n in ("left", "middle", "right")], active=False)])])
WT = "window_team/window"
def pick_cell():
    return team_list_cell(PINK, INK)
window_team = full("window_team", [img(None, (0.1, 0.05, 0.1, 0.5), True)], [
    node("window", (0, -175), (700, 700), [img("panel_window", WHITE, True, True), ptw([0, -175], [0, -1500])], [
        node("select01", (-40, 300), (600, 60), [comp("ToggleGroup", m_AllowSwitchOff=False)], [
            node("toggle0%d" % (i + 1), (-220 + 110 * i, 0), (100, 50), [img("btn_round", (0.88, 0.84, 0.9, 1), True, True),
                comp("Toggle", m_TargetGraphic=WT + "/select01/toggle0%d" % (i + 1), m_Graphic=WT + "/select01/toggle0%d/on" % (i + 1), m_Group=WT + "/select01", m_IsOn=i == 0)], [
                node("on", (0, 0), (100, 50), [img("btn_round", (0.96, 0.62, 0.74, 1), False, True)]),
                label("label", "總和", (0, 0), (96, 40), 20, WHITE) if i == 0 else attr_label("label", i, (0, 0), (96, 40), 20, WHITE)])
            for i in range(5)]),
        node("select02", (300, 300), (80, 50), [img("btn_round", BLUE, True, True), comp("Toggle", m_TargetGraphic=WT + "/select02", m_Graphic=WT + "/select02/on")], [
            node("on", (0, 0), (80, 50), [img("btn_round", PINK, False, True)]), label("t", "↕", (0, 0), (70, 40), 26, WHITE)]),
        dict(grid_list((0, 10), 460, pick_cell(), 660, 12), name="scrollview"),
        node("cardvalue", (0, 240), (660, 60), [img("panel_round", (0.3, 0.25, 0.35, 0.9), sliced=True)], [
            label("value%d" % (k + 1), "", (-240 + 160 * k, 0), (150, 40), 22, WHITE) for k in range(4)], active=False),
        button("btn_cancel", (-140, -290), (220, 76), "btn_round", GREY, [label("t", "取消", (0, 0), (200, 44), 26, WHITE)]),
        button("btn_ok", (140, -290), (220, 76), "btn_round", PINK, [label("t", "確定", (0, 0), (200, 44), 26, WHITE)])])], active=False)
def page(name, children, active=False):
    return node(name, (0, -60), (720, 1100), [], children, active=active)
write(root("ui_card", "CardUI", [full("screen", [img(None, (0.95, 0.93, 0.97, 1))], [
        label("txt_title", "卡片", (0, 520), (300, 60), 36),
        node("tabs", (0, 390), (700, 70), [comp("ToggleGroup", m_AllowSwitchOff=False)],
             [card_tab(i, k, t) for i, (k, t) in enumerate([("team", "隊伍"), ("card", "卡片"), ("compose", "合成"), ("decompose", "分解")])]),
        page("page_team", [node("team", (0, 40), (720, 820), [EMPTY, comp("SlideActionDetect")],
                 [team_panel("previous_team", -720), team_panel("current_team", 0), team_panel("next_team", 720)]),
            button("btn_prev", (-336, 100), (40, 130), "btn_round", (0.8, 0.6, 0.7, 0.9), [label("t", "◀", (0, 0), (36, 60), 24, WHITE)]),
            button("btn_next", (336, 100), (40, 130), "btn_round", (0.8, 0.6, 0.7, 0.9), [label("t", "▶", (0, 0), (36, 60), 24, WHITE)])]),
        page("page_card", [
            button("btn_filter", (270, 340), (140, 60), "btn_round", PINK, [label("t", "篩選", (0, 0), (130, 40), 24, WHITE)]),
            grid_list((0, -130), 880, card_cell)]),
        page("page_compose", [
            button("btn_filter", (270, 340), (140, 60), "btn_round", PINK, [label("t", "篩選", (0, 0), (130, 40), 24, WHITE)]),
            grid_list((0, -130), 880, compose_cell()),
            label("empty", "沒有可合成的碎片", (0, 0), (500, 40), 24, INK, active=False)]), page("page_decompose", [
            button("btn_filter", (270, 340), (140, 60), "btn_round", PINK, [label("t", "篩選", (0, 0), (130, 40), 24, WHITE)]),
            grid_list((0, -10), 640, decompose_cell()),
            label("empty", "沒有可分解的卡片", (0, 0), (500, 40), 24, INK, active=False),
            node("bar", (0, -385), (700, 90), [img("panel_round", (1, 1, 1, 0.95), sliced=True)]),
            label("txt_select", "", (-250, -367), (180, 30), 20, INK),
            label("dust", "星光結晶", (-290, -403), (100, 30), 18, INK),
            label("txt_held", "", (-200, -403), (80, 30), 18, PINK),
            label("txt_preview", "", (-110, -403), (100, 30), 18, PINK, 3),
            button("btn_selectall", (100, -385), (150, 64), "btn_round", (0.6, 0.55, 0.75, 1), [
                label("select", "全選", (0, 0), (140, 40), 24, WHITE), label("cancel", "取消全選", (0, 0), (140, 40), 22, WHITE, active=False)]),
            button("btn_confirm", (265, -385), (150, 64), "btn_round", PINK, [label("t", "分解", (0, 0), (140, 40), 24, WHITE)])])]),
    window_team]))

# --- ui_card_detail: card block, paging, level tab with three exp cells ---
def exp_cell(name, x):
    # 12 px above the 一鍵升級 button and its glow
    return node(name, (x, -85), (210, 130), [img("panel_round", (1, 1, 1, 0.95), sliced=True)], [
        label("txt_info", "", (0, 48), (200, 26), 15, INK), node("frame", (-55, -2), (70, 70), [img()]),
        node("icon", (-55, -2), (60, 60), [img(aspect=True)]), label("txt_num", "0", (-55, -50), (90, 26), 17, INK),
        node("btn_add", (50, -15), (86, 56), [img("btn_round", PINK, True, True), comp("LongPress", m_LeadTime=0.5, m_Period=0.15)],
             [label("t", "使用", (0, 0), (80, 40), 20, WHITE)])])
GREEN = (0.2, 0.65, 0.35, 1)
def mat_cell(path, name, x):
    return node(name, (x, 0), (210, 140), [img("panel_round", (1, 1, 1, 0.95), sliced=True)], [
        node("frame", (-55, 8), (76, 76), [img()]), node("icon", (-55, 8), (64, 64), [img(aspect=True)]),
        label("txt_name", "", (40, 35), (120, 28), 16, INK), label("txt_num", "", (40, 5), (120, 28), 18, PINK),
        button("btn_add", (40, -40), (100, 44), "btn_round", BLUE, [label("t", "取得", (0, 0), (90, 36), 18, WHITE)])])
def dtab(i, key, t):
    # the three tabs centred on the panel
    return node(key, (-150 + i * 150, 0), (140, 60), [img("btn_round", (0.88, 0.84, 0.9, 1), True, True),
        comp("Toggle", m_IsOn=i == 0, m_Group="bot/tabs", m_Graphic="bot/tabs/%s/on" % key, m_TargetGraphic="bot/tabs/" + key),
        comp("ToggleControl", m_OnGameObj="bot/" + key)], [
        node("on", (0, 0), (140, 60), [img("btn_round", (0.96, 0.62, 0.74, 1), False, True)]),
        label("text", t, (0, 0), (130, 40), 22, WHITE)])
def dstar(i):
    return node("star%d" % i, (-150 + i * 50, 0), (40, 40), [img("star_off"), comp("Toggle", m_Graphic="bg/stars/star%d/on" % i)],
                [full("on", [img("star_on")]), full("e0014", [], active=False)])
# the card's top clear of the top bar's fade
write(root("ui_card_detail", "CardDetailUI", [node("bg", (0, 230), (720, 820), [img(None, (0.97, 0.94, 0.98, 1))], [
        node("card", (0, 26), (424, 540), [MASK], [full("img_bg", [img(None, (0.9, 0.86, 0.93, 1))]),
            full("img_card", [img(aspect=True)])]), node("frame", (0, 26), (436, 552), [img(None)]),
        node("slide", (0, 26), (424, 540), [img(None, (1, 1, 1, 0.01), True), comp("Button", m_Transition=0), comp("SlideActionDetect")]),
        label("txt_name", "", (0, -270), (600, 44), 28),
        # a card shows only the stars it can reach: the row keeps them centred under its name
        node("stars", (0, -315), (360, 44), [comp("HorizontalLayoutGroup", m_Spacing=10, m_ChildAlignment=4, m_ChildControlWidth=False,
            m_ChildControlHeight=False, m_ChildForceExpandWidth=False, m_ChildForceExpandHeight=False)], [dstar(i) for i in range(7)]),
        button("btn_prev", (-310, 40), (64, 120), "btn_round", PINK, [label("t", "‹", (0, 0), (60, 80), 48, WHITE)]),
        button("btn_next", (310, 40), (64, 120), "btn_round", PINK, [label("t", "›", (0, 0), (60, 80), 48, WHITE)]),
        button("btn_event", (-290, -250), (110, 56), "btn_round", BLUE, [label("t", "事件", (0, 0), (100, 40), 22, WHITE)]),
        button("btn_discuss", (290, -250), (110, 56), "btn_round", BLUE, [label("t", "討論", (0, 0), (100, 40), 22, WHITE)]),
        full("e0013", [], active=False)]),
    node("bot", (0, -390), (720, 500), [img("panel_window", WHITE, True, True)], [
        node("tabs", (0, 210), (700, 64), [comp("ToggleGroup", m_AllowSwitchOff=False)],
             [dtab(i, k, t) for i, (k, t) in enumerate([("level", "升級"), ("star", "升星"), ("evolve", "進化")])]),
        node("level", (0, -20), (700, 400), [], [
            node("attrs", (0, 150), (680, 70), [], [attr_label("name%d" % (i + 1), i + 1, (-255 + i * 170, 18), (160, 28), 17, GREY)
                for i in range(4)] + [label(k, "0", (-255 + i * 170, -12), (160, 36), 22, INK) for i, k in
                enumerate(["attr1_charm", "attr2_sing", "attr3_dance", "attr4_acting"])]),
            label("txt_coop", "", (0, 105), (660, 36), 20, INK),
            label("lvhead", "等級", (-285, 60), (70, 32), 18, GREY, 5), label("txt_lv", "", (-168, 60), (150, 36), 22, INK, 3),
            label("exphead", "經驗值", (155, 60), (100, 32), 18, GREY, 5), label("txt_exp", "", (287, 60), (150, 36), 22, INK, 3),
            node("bar", (0, 25), (640, 24), [img("panel_round", (0.85, 0.8, 0.88, 1), sliced=True), comp("Slider", m_FillRect="bot/level/bar/fill", m_Interactable=False)], [
                full("fill", [comp("RawImage", m_Color=[0.96, 0.62, 0.74, 1], m_RaycastTarget=False)])]),
            exp_cell("item1", -235), exp_cell("item2", 0), exp_cell("item3", 235),
            button("btn_confirm", (0, -192), (260, 60), "btn_round", PINK, [
                node("glow", (0, 0), (280, 70), [img("cell_glow", (1, 0.8, 0.3, 0.5), sliced=True)], active=False),
                label("t", "一鍵升級", (0, 0), (240, 44), 26, WHITE)])]), node("star", (0, -20), (700, 400), [], [
            full("use", children=[node("attrs", (0, 150), (680, 70), [], [n for k in range(4) for n in (
                    attr_label("name%d" % (k + 1), k + 1, (-255 + 170 * k, 18), (160, 28), 17, GREY),
                    label("cur%d" % (k + 1), "0", (-292 + 170 * k, -12), (70, 32), 22, INK, 5),
                    label("add%d" % (k + 1), "", (-215 + 170 * k, -12), (70, 32), 20, GREEN, 3))]),
                node("items", (0, 20), (700, 150), [], [mat_cell("bot/star/use/items", "item%d" % (i + 1), -235 + 235 * i) for i in range(3)]),
                label("needlv", "需要等級", (-230, -85), (140, 32), 20, GREY, 5),
                label("txt_needlv", "", (-120, -85), (80, 32), 22, INK, 3),
                label("txt_gold", "", (160, -85), (300, 32), 22, INK),
                button("btn_confirm", (0, -150), (260, 60), "btn_round", PINK, [
                    node("glow", (0, 0), (280, 80), [img("cell_glow", (1, 0.8, 0.3, 0.5), sliced=True)], active=False),
                    label("t", "升星", (0, 0), (240, 44), 26, WHITE)])]),
            full("end", children=[label("t", "已達到最高星級", (0, 0), (600, 44), 26, PINK)], active=False)], active=False),
        node("evolve", (0, -20), (700, 400), [], [full("use", children=[
                label("cap", "等級上限", (-200, 160), (160, 34), 20, GREY, 5),
                label("txt_capnow", "", (-80, 160), (80, 34), 24, INK),
                label("arrow", "→", (0, 160), (60, 34), 24, PINK),
                label("txt_capafter", "", (80, 160), (80, 34), 24, GREEN),
                node("pct", (0, 110), (680, 60), [], [n for k in range(4) for n in (
                    attr_label("name%d" % (k + 1), k + 1, (-290 + 170 * k, 0), (80, 30), 17, GREY, 5),
                    label("p%d" % (k + 1), "", (-205 + 170 * k, 0), (80, 30), 20, GREEN, 3))]),
                node("items", (0, 5), (700, 150), [], [mat_cell("bot/evolve/use/items", "item%d" % (i + 1), -235 + 235 * i) for i in range(3)]),
                label("txt_gold", "", (0, -90), (400, 32), 22, INK),
                button("btn_confirm", (0, -150), (300, 60), "btn_round", PINK, [
                    node("glow", (0, 0), (320, 80), [img("cell_glow", (1, 0.8, 0.3, 0.5), sliced=True)], active=False),
                    label("t", "", (0, 0), (280, 44), 24, WHITE)])]), full("end", children=[
                label("t", "已進化", (0, 60), (600, 44), 26, PINK),
                node("toggle_show", (0, -20), (360, 60), [img("btn_round", (0.88, 0.84, 0.9, 1), True, True),
                    comp("Toggle", m_IsOn=True, m_Graphic="bot/evolve/end/toggle_show/on", m_TargetGraphic="bot/evolve/end/toggle_show")], [
                    node("on", (-150, 0), (40, 40), [img("star_on")]),
                    label("t", "顯示進化後的圖", (20, 0), (280, 40), 22, INK)])], active=False)], active=False)]),
    full("e0015", [], active=False), full("e0016", [], active=False)]))

# --- ui_card_event: the star hearts and the card's story events ---
def heart_star(i):
    return node("star%d" % i, (0, 0), (100, 90), [img("panel_round", (1, 1, 1, 0.9), sliced=True)], [
        label("star", "★%d" % (i + 1), (0, 28), (90, 28), 18, PINK),
        node("heart_dim", (-22, -12), (36, 36), [img("heart", WHITE, aspect=True)], [
            full("heart", [img("heart", (1, 0.35, 0.55, 1), aspect=True)])]),
        label("txt_num", "", (30, -12), (50, 30), 20, INK, 3)])
# a card has its four events (message, news, call, feed): the list is as tall as four rows and
# reaches down near the screen's bottom
EVENT_H = 206
event_cell = node("item00", (0, 0), (660, EVENT_H), [img("panel_round", (1, 1, 1, 0.95), sliced=True), element(660, EVENT_H)], [
    node("type_img", (-255, 0), (104, 104), [img(aspect=True)]), label("title", "", (20, 54), (420, 36), 26, INK, 3),
    label("txt_content", "", (20, 6), (420, 30), 20, GREY, 3), label("name", "", (20, -46), (420, 32), 22, PINK, 3),
    node("done_img", (260, 0), (100, 60), [img("btn_round", GREEN, sliced=True)], [label("t", "已解鎖", (0, 0), (96, 40), 20, WHITE)], active=False),
    node("lock_img", (260, 0), (100, 60), [img("btn_round", (0.78, 0.76, 0.8, 1), sliced=True)], [label("t", "未解鎖", (0, 0), (96, 40), 20, WHITE)], active=False)])
write(root("ui_card_event", "CardEventUI", [full("screen", [img(None, (0.95, 0.93, 0.97, 1))]),
    # the hearts a card gives at each star, named over their row, which keeps the shown ones centred
    node("top", (0, 420), (720, 260), [], [label("txt_title", "卡片事件", (0, 70), (600, 60), 34),
        label("txt_hearts", "升星獎勵・愛心", (0, 22), (400, 28), 18, GREY),
        node("progress_rate", (0, -40), (700, 100), [comp("HorizontalLayoutGroup", m_Spacing=10, m_ChildAlignment=4, m_ChildControlWidth=False,
            m_ChildControlHeight=False, m_ChildForceExpandWidth=False, m_ChildForceExpandHeight=False)], [heart_star(i) for i in range(1, 7)])]),
    scroll("list", (0, -140), (680, 880), column([event_cell], (680, 880), 14, comps=[fitter()]))]))
