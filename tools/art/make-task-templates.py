#!/usr/bin/env python3
"""Writes the templates of the task events and the calendar: content/ui/ui_bookmark.json
(header, counter, tabs, task rows with reward strips and two bars), ui_step.json (one
step with seven reward cells), ui_calendar.json (daily, weekly, events and sign-in
pages, the day cell with its animator and effect, the cover, the full-size card and
the sign-in tween) and the day cell's controller ui_calendar_signin.controller.
Pictures come from make-sample-art.py. Run from the repository root:
python3 tools/art/make-task-templates.py"""
from artkit.ui import *

INK = (0.36, 0.25, 0.33, 1)
SOFT = (0.55, 0.45, 0.52, 1)
PINK = (0.96, 0.66, 0.76, 1)

palette(ink=INK, accent=PINK, fs=24)
def mark(name, pos, size, text, color, active=False):
    return node(name, pos, size, [img("btn_round", color, False, True)], [label("text", text, (0, 0), size, 22, WHITE)], active)
def screen_root(name, cls, children, color=(0.96, 0.94, 0.97, 1)):
    return root(name, cls, [full("screen", [img(None, color)], children)])
def reward_cell(name, pos=(0, 0)):
    # rarity frame, masked icon, card-clip overlay, rarity badge over its five template badges, buff button, amount
    return node(name, pos, (100, 120), [], [node("frame", (0, 14), (92, 92), [img(None, (0.98, 0.93, 0.96, 1))]),
        # the icon hangs from the mask's top: a card grown to 1.4 keeps its head and loses its legs
        node("mask", (0, 14), (80, 80), [MASK], [node("icon", rect=anchored((0.5, 1), (0.5, 1), (80, 80), (0, 0), (0.5, 1)),
                                                     comps=[img(None)], active=False)]),
        node("clip", (28, -20), (34, 22), [img("btn_round", (0.55, 0.75, 0.95, 1), sliced=True)],
             [label("text", "碎片", (0, 0), (34, 22), 12, WHITE)], active=False),
        rarity((-30, 62), (44, 22), (44, 22), False),  # on the frame's top edge, clear of a card's head
        node("btn_buff", (0, 14), (70, 70), [img("reward_buff", WHITE, True), comp("Button", {})], active=False),  # inside its frame
        label("txt_num", "", (0, -46), (100, 28), 18, SOFT)])

def bar(name, pos, width=600):
    return node(name, pos, (width, 64), [], [label("txt_condition", "", (0, 18), (width, 30), 18, INK, 3),
        gauge("slider", (-60, -14), (width - 130, 18)),
        label("txt_num", "", (width / 2 - 60, -14), (120, 28), 18, SOFT, 5)])

def header():
    return node("header", (0, 400), (680, 290), [img("panel_round", (1, 1, 1, 0.88), False, True)], [
        label("txt_title", "", (0, 110), (640, 50), 32, INK), label("txt_date", "", (0, 64), (640, 32), 20, SOFT),
        label("txt_content", "", (0, 0), (620, 80), 20, INK),
        pill("btn_preview", (250, -100), (140, 56), "卡牌預覽", (0.55, 0.75, 0.95, 1), 20, False),
        node("currency", (-140, -100), (360, 56), [img("btn_round", (0.98, 0.94, 0.86, 1), False, True)], [
            node("icon", (-150, 0), (40, 40), [img("icon_gem")]),
            label("txt", "", (20, 0), (300, 40), 20, INK)], active=False)])

# --- ui_bookmark ---
task_row = node("task00", (0, 0), (660, 310), [img("panel_round", (1, 0.98, 0.96, 1), True, True)], [
    label("txt_title", "", (-70, 128), (480, 40), 26, INK, 3),
    label("txt_content", "", (-70, 96), (480, 30), 18, SOFT, 3),
    scroll("rewards", (-50, 20), (500, 124), content([reward_cell("item00")], [hlayout(8, 3, (6, 6, 0, 0)), fitter(False)], LEFT), horizontal=True, extra=[
        node("arrow_left", (-266, 0), (24, 48), [img("wish_arrow", (1, 1, 1, 1))], active=False),
        node("arrow_right", (266, 0), (24, 48), [img("wish_arrow", (1, 1, 1, 1))], active=False)]),
    bar("progress1", (-40, -76), 540), bar("progress2", (-40, -124), 540),
    pill("btn_get", (258, 0), (110, 60), "領取", PINK, 22, False),
    mark("img_got", (258, 0), (110, 60), "已領取", (0.75, 0.72, 0.8, 1)),
    pill("btn_go", (258, 0), (110, 60), "前往", (0.55, 0.75, 0.95, 1), 22, False),
    mark("img_go_off", (258, 0), (110, 60), "未完成", (0.8, 0.8, 0.82, 1))])
bookmark = screen_root("ui_bookmark", "BookmarkUI", [full("bg", [img(None, (0.99, 0.9, 0.94, 1))]),
    # the numberings' tabs and the selected one's tasks, as many as the server sends, in recycling lists
    header(), recycled("tabs", (0, 225), (680, 60), node("toggle00", (0, 0), (92, 56), [img("tab_off", WHITE, True, True),
             comp("Toggle", m_IsOn=False, m_Graphic="@/on")], [
             node("on", (0, 0), (92, 56), [img("tab_on", WHITE, False, True)]),
             label("text", "", (0, 0), (92, 56), 20, INK)]), (92, 56), None, space=(6, 10), top=2, left=0,
             m_Horizontal=True, m_Vertical=False, m_LayoutType=0, m_Columns=7),
    recycled("list", (0, -225), (680, 800), task_row, (660, 310), 3, top=6)])

# --- ui_step ---
step = screen_root("ui_step", "StepUI", [full("bg", [img(None, (0.93, 0.95, 0.99, 1))]),
    header(), node("panel", (0, -80), (680, 440), [img("panel_round", (1, 1, 1, 0.92), False, True)]),
    bar("progress1", (0, 100), 600), bar("progress2", (0, 20), 600),
    # the rewards under the bars, the button at the panel's foot: a panel as tall as a step's two
    # bars, its rewards and its button
    node("items", (0, -90), (660, 130), [hlayout(6)], [reward_cell("item%02d" % i) for i in range(7)]),
    pill("btn_get", (0, -240), (220, 72), "領取", PINK, 26, False),
    mark("img_got", (0, -240), (220, 72), "已領取", (0.75, 0.72, 0.8, 1)),
    pill("btn_go", (0, -240), (220, 72), "前往", (0.55, 0.75, 0.95, 1), 26, False)])

# --- ui_calendar ---
def toggle(name, pos, text, page, on):
    return tab(name, pos, (160, 60), text, on, "screen/toggles", "screen/pages/" + page, ink=INK, dot=(70, 22))
def point(name, x):
    return node(name, (x, -14), (96, 96), [img("btn_round", (0.98, 0.9, 0.94, 1), True, True), comp("Button", {})], [
        node("img_diamond", (0, 12), (54, 54), [img("icon_gem")]),
        label("get_diamond", "", (0, -30), (96, 26), 18, INK),
        node("need", (0, -66), (64, 28), [img("btn_round", (0.72, 0.52, 0.64, 1), False, True)]),
        label("get_activity", "", (0, -66), (64, 28), 16, WHITE),
        hint((34, 34)), node("img_received", (0, 12), (56, 56), [img("claimed")], active=False)])
def points_bar():
    return node("progress", (0, 300), (620, 150), [], [gauge("bar", (0, 50), (600, 20)),
        node("fill_marks", (0, 0), (10, 10))] + [point("point0%d" % k, -240 + 120 * (k - 1)) for k in range(1, 6)])
mission_cell = node("mission00", (0, 0), (640, 150), [img("panel_round", (1, 0.98, 0.96, 1), True, True)], [
    label("title", "", (-80, 44), (440, 36), 24, INK, 3),
    node("activity", (-230, -2), (130, 30), [], [label("t", "活躍", (-40, 0), (50, 30), 16, SOFT),
         label("txt", "", (30, 0), (80, 30), 18, (0.8, 0.45, 0.55, 1), 3)]),
    node("gold", (-90, -2), (130, 30), [], [node("icon", (-45, 0), (28, 28), [img("icon_coin")]),
         label("txt", "", (30, 0), (80, 30), 18, SOFT, 3)]),
    node("exp", (50, -2), (130, 30), [], [label("t", "經驗", (-40, 0), (50, 30), 16, SOFT),
         label("txt", "", (30, 0), (80, 30), 18, SOFT, 3)]), gauge("Slider", (-110, -44), (380, 16)),
    label("value", "", (150, -44), (100, 28), 18, SOFT, 3),
    pill("btn_go", (240, 0), (120, 60), "前往", (0.55, 0.75, 0.95, 1), 22, False),
    pill("btn_get", (240, 0), (120, 60), "領取", PINK, 22, False),
    mark("btn_haveget", (240, 0), (120, 60), "已領取", (0.75, 0.72, 0.8, 1))])
page_daily = node("page_dialy", (0, 0), (700, 1000), [], [points_bar(),
    node("today", (-210, 380), (260, 36), [], [label("value", "", (0, 0), (260, 36), 20, INK, 3)]),
    glist("scrollview", (0, -150), (660, 700), mission_cell, (640, 150)),
    pill("getall_btn", (230, 380), (160, 56), "全部領取", PINK, 20, False)])
record_cell = node("reward00", (0, 0), (640, 96), [img("panel_round", (1, 0.98, 0.96, 1), False, True)], [
    # the text follows the date closely, so a record of some 25 characters keeps to one line
    node("img", (-270, 0), (60, 60), [img(None)]), label("date", "", (-184, 0), (88, 30), 18, SOFT, 3),
    label("content", "", (85, 0), (450, 60), 18, INK, 3)])
# The week's records, as many as the server keeps, in a recycling list.
weekly_list = recycled("scrollview", (0, -150), (660, 700), record_cell, (640, 96), 7, top=6)
weekly_list["children"].append(label("nodata", "本週尚無紀錄", (0, 0), (400, 40), 24, SOFT, active=False))
page_weekly = node("page_weekly", (0, 0), (700, 1000), [], [points_bar(),
    node("today", (-210, 380), (260, 36), [], [label("txt", "", (0, 0), (260, 36), 20, INK, 3)]),
    weekly_list], active=False)
banner = node("item00", (0, 0), (640, 200), [img(None, (0.98, 0.9, 0.94, 1), True), comp("Button", {})], [
    full("bg", [img("panel_round", (0.97, 0.86, 0.91, 1), sliced=True)]), hint((300, 80))])
# The events on, as many as the server opens, in a recycling list.
rec_list = recycled("scrollview", (0, -60), (660, 860), banner, (640, 200), 5, space=(10, 14), top=6)
rec_list["children"] += [node("btn_top", (0, 420), (48, 24), [img("wish_arrow")], active=False),
                         node("btn_bot", (0, -420), (48, 24), [img("wish_arrow")], active=False)]
page_rec = node("page_recommend", (0, 0), (700, 1000), [], [rec_list], active=False)
day_cell = node("day00", (0, 0), (110, 122), [img("panel_round", (1, 0.98, 0.96, 1), True, True), comp("Button", {}),
    comp("Animator", m_Controller="AnimatorController:ui_calendar_signin")], [
    # the day at the top left, the re-sign badge at the top right, the reward between them and under it its
    # double badge, its amount and its name, each clear of the picture and inside the cell
    label("txt", "", (-36, 44), (40, 30), 18, INK), node("img", (0, 8), (46, 46), [img(None)]),
    label("name", "", (0, -47), (108, 22), 13, SOFT), label("num", "", (26, -28), (44, 22), 15, INK, 5),
    node("vip", (-26, -28), (46, 22), [img("btn_round", (0.98, 0.78, 0.35, 1), False, True)], [label("txt", "", (0, 0), (46, 22), 11, WHITE)], active=False),
    node("supplement", (27, 45), (54, 24), [img("btn_round", (0.55, 0.75, 0.95, 1), False, True)],
         [label("text", "補簽", (0, 0), (54, 24), 13, WHITE)], active=False),
    # a signed day: the cell veiled whole, its stamp small in the top right corner, inside the cell's
    # edge and clear of the texts and the reward's picture
    node("complete", (0, 0), (110, 122), [img("panel_round", (0.96, 0.93, 0.95, 0.6), sliced=True)],
         [node("mark", (36, 42), (32, 32), [img("claimed")])], active=False),
    node("e0008", (0, 0), (140, 140), [img("circle", (1, 0.95, 0.6, 0.5))], active=False)])
page_sign = node("page_signin", (0, 0), (700, 1000), [], [
    node("top_area", (0, 240), (660, 300), [img("panel_round", (1, 1, 1, 0.9), False, True)], [
        node("card", (-200, 0), (180, 270), [img(None, WHITE, True), comp("Button", {})], [full("img", [img(None)]),
            full("frame", [img(None)]), node("attr", (-64, 110), (40, 40), [img(None)])]),
        label("name", "", (110, 110), (400, 40), 24, INK, 3),
        label("days_label", "本月已簽到", (40, 60), (200, 30), 20, SOFT, 3),
        label("days", "", (190, 60), (100, 30), 24, (0.8, 0.45, 0.55, 1), 3),
        # the card's attributes as it comes, at level 1, not those of the cards raised on the card screens
        label("attr_label", "卡片 Lv.1 屬性", (120, 20), (400, 28), 18, SOFT, 3), node("attr", (110, -60), (400, 160), [], [
            node("attr%d" % k, (-100 + 200 * ((k - 1) % 2), 40 - 70 * ((k - 1) // 2)), (180, 50), [], [
                attr_label("name", k, (-50, 0), (80, 40), 20, SOFT, 3),
                label("value", "", (40, 0), (100, 40), 22, INK, 3)]) for k in range(1, 5)])]),
    node("bot_area", (0, -250), (660, 560), [], [
        # four weeks of days show whole
        glist("scrollview", (0, 0), (660, 540), day_cell, (110, 122), 12, 5, extra=[
            node("btn_top", (0, 260), (48, 24), [img("wish_arrow")], active=False),
            node("btn_bot", (0, -260), (48, 24), [img("wish_arrow")], active=False)])]),
    full("auto_signin_cover", [img(None, (1, 1, 1, 0.01), True), comp("Button", {})], active=False)], active=False)
calendar = screen_root("ui_calendar", "CalendarUI", [label("txt_title", "行事曆", (0, 525), (400, 60), 34, INK),
    node("toggles", (0, 438), (680, 60), [comp("ToggleGroup", m_AllowSwitchOff=False)], [
        toggle("toggle_daily", (-255, 0), "每日任務", "page_dialy", True),
        toggle("toggle_weekly", (-85, 0), "每週紀錄", "page_weekly", False),
        toggle("toggle_recommend", (85, 0), "活動", "page_recommend", False),
        toggle("toggle_signin", (255, 0), "簽到", "page_signin", False)]),
    node("pages", (0, 0), (720, 1280), [], [page_daily, page_weekly, page_rec, page_sign]),
    full("full", [img(None, (0, 0, 0, 0.8), True), comp("Button", {})], [
        node("card", (0, 0), (600, 900), [img(None)])], active=False),
    node("tweener_signin", rect={}, comps=[comp("TweenScale", m_From=[0.96, 0.96, 1], m_To=[1, 1, 1], m_Duration=0.3)])])

controller = {"parameters": [], "clips": [{"name": "ui_calendar_signin", "curves": [
        {"path": "", "type": "Transform", "property": "m_LocalScale.x", "keys": [[0, 1], [0.25, 1.25], [0.6, 1]]},
        {"path": "", "type": "Transform", "property": "m_LocalScale.y", "keys": [[0, 1], [0.25, 1.25], [0.6, 1]]}]},
        {"name": "ui_calendar_idle", "loop": True, "curves": [
        {"path": "", "type": "Transform", "property": "m_LocalScale.x", "keys": [[0, 1], [1, 1]]}]}],
    "layers": [{"name": "Base Layer", "defaultState": "idle",
        "states": [{"name": "idle", "clip": "ui_calendar_idle"}, {"name": "ui_calendar_signin", "clip": "ui_calendar_signin"}],
        "transitions": []}]}

for name, tree in (("ui_bookmark", bookmark), ("ui_step", step), ("ui_calendar", calendar)):
    write(tree, "content/ui/%s.json" % name)
write_controller(controller, "content/ui/ui_calendar_signin.controller")
