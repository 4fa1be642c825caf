#!/usr/bin/env python3
"""Writes the fans and gift templates: content/ui/ui_fans.json (the fans and main
tabs with their recycled lists), window_fans.json (the fan page and the
main-actor page with the way block and its three way items) and ui_gift.json
(the actor, the favor items and the item panel). Pictures come from
make-sample-art.py, make-notebook-art.py and make-social-art.py. Run from the
repository root: python3 tools/art/make-fans-template.py"""
from artkit.ui import *

INK = (0.36, 0.25, 0.33, 1)
SOFT = (0.55, 0.45, 0.52, 1)
PINK = (0.96, 0.62, 0.74, 1)

palette(ink=INK, accent=PINK, fs=22)
def fans_tab(name, pos, size, text, on, group):
    return tab(name, pos, size, text, on, group, None, ("btn_round", (0.88, 0.84, 0.9, 1)), ("btn_round", PINK), ink=WHITE,
               dot=(size[0] / 2 - 10, size[1] / 2 - 8))
def rlist(pos, size, item, item_size, rows, cols=1):
    # the column count and spacing are written even for one column
    return recycled("list", pos, size, item, item_size, rows, cols, m_Columns=cols, m_SpaceX=10)
def tags(pos, w=420, cols=5, cell=(78, 24), size=14, align=0, gap=4):
    # nine tag slots: clones of tag00 in a grid of `cols` columns
    return node("tags", pos, (w, cell[1] * 2 + 8), [comp("GridLayoutGroup", m_CellSize=list(cell), m_Spacing=[gap, gap], m_Constraint=1, m_ConstraintCount=cols, m_ChildAlignment=align)], [
        node("tag00", (0, 0), cell, [], [full("img", [img("btn_round", (0.8, 0.8, 0.85, 1), sliced=True)]),
                                         label("txt", "", (0, 0), cell, size, WHITE)])])
def heart(pos, size=64, caption=False):
    # the same heart the phone screens fill for the intimacy level; `caption` names it under it
    return node("heart", pos, (size, size), [img("heart", (0.93, 0.66, 0.76, 1))], [
        node("fill", (0, 0), (size, size), [img("heart", (0.9, 0.3, 0.46, 1), filled=True)]),
        # white on a rose heart, filled or not, as the phone's hearts
        label("txt_lv", "", (0, 0), (size, size), 22, WHITE)] +
        ([label("caption", "好感度", (0, -size / 2 - 12), (100, 22), 15, SOFT)] if caption else []))
def screen_root(name, cls, children):
    return root(name, cls, [full("screen", [img("notebook_bg")], children)])
def title(text):
    return node("title_bg", (0, 470), (300, 64), [img("panel_round", (0.98, 0.86, 0.9, 1), sliced=True)],
                [label("txt_title", text, (0, 0), (300, 64), 32, INK)])

# --- ui_fans ---
fan_item = node("item", (0, 0), (620, 150), [img("panel_round", (1, 0.98, 0.96, 1), True, True), click()], [
    node("avatar_bg", (-250, 12), (104, 104), [img("circle", (0.98, 0.9, 0.93, 1))]),
    node("avatar", (-250, 12), (96, 96), [img(None)]), label("txt_lv", "", (-250, -56), (110, 28), 17, SOFT),
    label("txt_name", "", (-20, 46), (300, 36), 24, INK, 3), node("attr", (-155, 6), (30, 30), [img(None)]),
    label("txt_value", "", (-60, 6), (150, 30), 20, (0.8, 0.45, 0.55, 1), 3), tags((60, -38)),
    node("have", (240, 46), (100, 34), [img("btn_round", (0.55, 0.8, 0.6, 1), sliced=True)], [label("text", "已擁有", (0, 0), (100, 34), 16, WHITE)], active=False),
    pill("btn_nohave", (240, 40), (100, 46), "獲取", (0.55, 0.75, 0.95, 1), 18, False)])
main_item = node("item", (0, 0), (620, 128), [img("panel_round", (1, 0.98, 0.96, 1), True, True), click()], [
    node("avatar", (-250, 0), (100, 100), [], [node("img", (0, 0), (90, 90), [img(None)]), node("frame", (0, 0), (104, 104), [img(None)], active=False)]),
    label("txt_name", "", (-40, 40), (300, 36), 24, INK, 3), label("txt_job", "", (-40, 6), (300, 28), 18, SOFT, 3),
    label("txt_content", "", (-10, -36), (360, 30), 17, INK, 3), heart((245, 16), 64, caption=True), hint((280, 52)),
    pill("btn_gift", (245, -46), (90, 36), "送禮", PINK, 16, False)])
attrs = node("attrs", (0, 350), (640, 60), [], [
    node("attr0%d" % (n + 1), (-240 + n * 160, 0), (150, 56), [img("panel_round", (1, 0.96, 0.9, 1), sliced=True)], [
        attr_label("name", n + 1, (-34, 0), (70, 40), 18, SOFT), label("value", "0", (34, 0), (80, 40), 24, (0.8, 0.45, 0.55, 1))])
    for n in range(4)])
page_fans = node("page_fans", (0, 0), (680, 800), [], [attrs, rlist((0, -40), (640, 700), fan_item, (620, 150), 5)])
# the list runs down to the menu bar and holds six rows whole
page_main = node("page_main", (0, 0), (680, 800), [], [rlist((0, -25), (640, 830), main_item, (620, 128), 6),
    node("no_data", (0, 60), (400, 60), [], [label("text", "目前沒有主角與好友", (0, 0), (400, 40), 24, SOFT)], active=False)], active=False)
fans = screen_root("ui_fans", "FansUI", [title("粉絲"),
    node("tabs", (0, 385), (440, 72), [comp("ToggleGroup", m_AllowSwitchOff=False)], [
        fans_tab("tab_fans", (-110, 0), (200, 68), "粉絲", True, "screen/tabs"),
        fans_tab("tab_main", (110, 0), (200, 68), "主角與好友", False, "screen/tabs")]),
    node("pages", (0, -80), (680, 800), [], [page_fans, page_main])])
write(fans)

# --- window_fans ---
W, H = 640, 1000
def way_item(k, x):
    return node("item0%d" % k, (x, 0), (120, 150), [img(None, (1, 1, 1, 0.01), True),
        comp("LongPress", m_LeadTime=0.5, m_Period=0.2)], [node("frame", (0, 16), (110, 110), [img(None)]),
        node("icon", (0, 16), (80, 80), [img(None)]), label("txt_num", "0", (18, -22), (60, 28), 18, INK, 5),
        label("txt_way", ["路線一", "路線二", "雙路線"][k - 1], (0, -62), (120, 28), 16, SOFT)])
def way_bar(n, y):
    p = "window/man/way/way%d" % n
    return node("way%d" % n, (0, y), (560, 40), [], [
        label("name", ["幸福度", "甜蜜度"][n - 1], (-220, 0), (120, 34), 18, SOFT, 3),
        node("slider", (20, 0), (320, 24), [img("bar_track", WHITE, sliced=True),
             comp("Slider", m_FillRect=p + "/slider/fill", m_Interactable=False)], [
             full("fill", [img("bar_fill", PINK, sliced=True)])]),
        label("txt_value", "0", (230, 0), (80, 34), 20, INK)])
# The title sits beside the close button and the banner under both; the texts, tags and button share the height below it.
fan_part = node("fan", (0, 0), (W, H), [], [label("title", "粉絲資料", (0, 455), (360, 50), 30, INK),
    node("top", (0, 320), (600, 200), [img(None)]),
    node("avatar_bg", (-200, 115), (150, 150), [img("circle", (0.98, 0.9, 0.93, 1))]),
    node("avatar", (-200, 115), (136, 136), [img(None)]), label("txt_name", "", (80, 155), (360, 44), 28, INK, 3),
    label("txt_lv", "", (80, 111), (360, 34), 22, SOFT, 3), node("attr", (-84, 71), (32, 32), [img(None)]),
    label("txt_value", "", (-4, 71), (120, 34), 22, (0.8, 0.45, 0.55, 1), 3),
    label("txt_info", "", (0, -25), (560, 60), 20, INK), label("txt_desc", "", (0, -90), (560, 60), 18, SOFT),
    # a fan's six tags on one row, centred under the texts
    tags((0, -190), 600, 6, (92, 34), 17, 1, 6),
    node("btn_lvup", (0, -345), (260, 80), [img("btn_round", PINK, True, True), click("window/fan/btn_lvup")], [
        label("text", "升級", (0, 14), (260, 40), 26, WHITE),
        node("gold", (-40, -18), (26, 26), [img("icon_coin", WHITE, aspect=True)]),
        label("txt_cost", "", (54, -18), (120, 30), 18, WHITE, 3)])])
man_part = node("man", (0, 0), (W, H), [], [node("top", (0, 360), (600, 220), [img(None)]),
    node("avatar_bg", (-200, 170), (150, 150), [img("circle", (0.98, 0.9, 0.93, 1))]),
    node("avatar", (-200, 170), (136, 136), [img(None)]), label("txt_name", "", (80, 210), (360, 44), 28, INK, 3),
    label("txt_job", "", (80, 166), (360, 34), 22, SOFT, 3), label("txt_info", "", (0, 110), (560, 40), 18, SOFT),
    label("txt_content", "", (0, 70), (560, 60), 20, INK), node("favor", (0, 10), (560, 70), [], [
        heart((-230, 0), 64), label("title", "好感度", (-120, 14), (120, 30), 18, SOFT, 3),
        label("txt_exp", "", (-60, -16), (240, 30), 18, INK, 3)]),
    node("way", (0, -190), (600, 330), [img("panel_round", (1, 0.96, 0.9, 1), sliced=True)], [
        way_bar(1, 130), way_bar(2, 80),
        node("items", (0, -60), (560, 160), [], [way_item(1, -180), way_item(2, 0), way_item(3, 180)])]),
    label("txt_cost", "", (0, -380), (300, 30), 18, SOFT),
    pill("btn_change", (-150, -420), (220, 70), "更換主角", (0.55, 0.75, 0.95, 1)),
    pill("btn_storyroad", (150, -420), (220, 70), "故事之路"),
    pill("btn_gift", (0, -420), (160, 60), "送禮", PINK, 20, False)], active=False)
window = popup("window_fans", "WindowFans", (W, H), [full("bg", [img(None, (1, 1, 1, 0.25))]), fan_part, man_part,
    corner_close(W, H)])
write(window)

# --- ui_gift ---
gift_item = node("item", (0, 0), (150, 180), [img("panel_round", (1, 0.98, 0.96, 1), True, True), click()], [
    node("icon", (0, 20), (90, 90), [img(None)]), label("txt_num", "", (40, -20), (60, 26), 16, INK, 5),
    label("txt_name", "", (0, -60), (150, 30), 17, INK),
    full("select", [img("btn_round", (0.96, 0.5, 0.65, 0.35), sliced=True)], active=False),
    node("heart", (-52, 66), (30, 30), [img("circle", (0.95, 0.45, 0.6, 1))], [label("t", "♥", (0, 0), (30, 30), 16, WHITE)], active=False)])
pictures = node("pictures", (0, 30), (280, 280), [], [
    node("actor0%d" % k, (0, 0), (280, 280), [img("actor_head_%d" % k)], active=False) for k in range(1, 5)])
actor = node("actor", (0, 200), (680, 440), [], [pictures, label("txt_name", "", (0, 214), (300, 44), 30, INK),
    dict(heart((-230, 150), 80), components=[img("heart", (0.95, 0.85, 0.9, 1)),
         comp("TweenScale", m_From=[1.3, 1.3, 1], m_To=[1, 1, 1], m_Duration=0.4)]),
    label("txt_value", "", (-230, 90), (160, 30), 18, INK),
    node("talk", (170, 170), (300, 110), [img("panel_round", (1, 0.96, 0.82, 1), sliced=True)], [
        label("text", "", (0, 0), (280, 100), 18, INK, 0)], active=False)])
panel = node("panel", (0, -640), (680, 260), [img("panel_round", WHITE, True, True),
    comp("TweenAnchoredPosition", m_From=[0, -760], m_To=[0, -420], m_Duration=0.25)], [
    node("icon", (-250, 40), (110, 110), [img(None)]), label("txt_name", "", (-40, 80), (280, 36), 24, INK, 3),
    label("txt_info", "", (-40, 40), (280, 40), 17, SOFT, 3), label("txt_have", "", (-250, -40), (160, 30), 18, SOFT),
    pill("btn_sub", (-120, -80), (60, 56), "－"), label("txt_amount", "1", (-40, -80), (90, 40), 26, INK),
    pill("btn_add", (40, -80), (60, 56), "＋"), pill("btn_max", (130, -80), (90, 56), "最大", (0.55, 0.75, 0.95, 1)),
    pill("btn_send", (250, 40), (140, 120), "送出", PINK, 26)], active=False)
gift = screen_root("ui_gift", "GiftUI", [title("送禮"), actor,
    # the card screen's arrows, so one control looks one way everywhere
    pill("btn_prev", (-300, 240), (64, 120), "‹", (0.75, 0.35, 0.55, 1), 48),
    pill("btn_next", (300, 240), (64, 120), "›", (0.75, 0.35, 0.55, 1), 48),
    rlist((0, -250), (660, 380), gift_item, (150, 180), 2, 4),
    node("no_item", (0, -250), (400, 60), [], [label("text", "目前沒有可以送的禮物", (0, 0), (400, 40), 24, SOFT)], active=False),
    panel])
write(gift)
