#!/usr/bin/env python3
"""Writes the notebook's templates: content/ui/ui_notebook.json (tabs mail, friends
and training, the friend sub-tabs, the mail list with its cell), window_mail.json
(one mail with up to four attachments and the claim button) and
window_getallmail.json (what a take-all brought), the training windows
window_select_trainingtime.json and window_getsalary.json. Pictures come from
make-sample-art.py and make-notebook-art.py. Run from the repository root:
python3 tools/art/make-notebook-template.py"""
from artkit.ui import *

INK = (0.36, 0.25, 0.33, 1)
SOFT = (0.55, 0.45, 0.52, 1)
palette(ink=INK, fs=26, accent=(0.96, 0.68, 0.78, 1))
def book_tab(name, pos, size, text, on, group, page):
    return tab(name, pos, size, text, on, group, page, ("btn_round", (0.88, 0.84, 0.9, 1)), ("btn_round", (0.96, 0.62, 0.74, 1)),
               ink=(1, 1, 1, 1), dot=(size[0] / 2 - 10, size[1] / 2 - 8))
def scroll(cell, pos, size, cellsize, spacing=10, cols=1):
    return glist("list", pos, size, cell, cellsize, spacing, cols)
def friends(pos, size, rows):
    return recycled("list", pos, size, friend_cell("item"), (620, 176), rows)

def item_cell(name, pos=(0, 0)):
    # frame, icon with its mask, the card-clip mark, the rarity badge over five hidden badges, name and amount
    return node(name, pos, (124, 170), [], [node("frame", (0, 26), (112, 112), [img(None)]),
        node("icon", (0, 26), (96, 96), [img(None)], [node("mask", (0, 0), (96, 96), [img(None, (0.25, 0.2, 0.35, 0.25))], active=False)]),
        node("clip", (38, -12), (34, 22), [img("btn_round", (0.55, 0.75, 0.95, 1), sliced=True)], [label("text", "碎片", (0, 0), (34, 22), 12, (1, 1, 1, 1))], active=False),
        rarity((-40, 70), (44, 22), (44, 22), False),
        label("txt_name", "", (0, -50), (124, 30), 18, INK), label("txt_num", "", (0, -74), (124, 26), 18, SOFT)])

def close_btn(w, h):
    return corner_close(w, h)

# --- ui_notebook ---
mail_cell = node("mail00", (0, 0), (620, 132), [img("panel_round", (1, 0.98, 0.96, 1), True, True), click()], [
    node("icon_bg", (-240, 0), (104, 104), [img("circle", (0.98, 0.9, 0.93, 1))]),
    node("img_icon", (-240, 0), (88, 88), [img(None)]), label("txt_title", "", (50, 30), (440, 40), 26, INK, 3),
    label("txt_sender", "", (50, -8), (440, 32), 20, SOFT, 3),
    label("txt_time", "", (50, -40), (440, 30), 18, (0.8, 0.45, 0.55, 1), 3)])
page_mail = node("page_mail", (0, -80), (680, 800), [], [label("txt_limit", "", (0, 372), (640, 34), 20, SOFT),
    recycled("list", (0, -30), (640, 740), mail_cell, (620, 132), 6),
    node("no_mail", (0, 60), (400, 200), [], [node("icon", (0, 40), (120, 120), [img("circle", (0.95, 0.9, 0.93, 1))]),
         label("text", "目前沒有信件", (0, -60), (400, 40), 26, SOFT)], active=False),
    pill("btn_getall", (0, -380), (240, 64), "全部領取", active=False)])

def small_button(name, pos, size, text, color, active=True):
    return pill(name, pos, size, text, color, 20, active)

def foot_plate(pos, size):
    # the dark band at a card's foot its white level and stars read on
    return node("foot", pos, size, [img("panel_round", (0.25, 0.18, 0.28, 0.65), sliced=True)])
def friend_cell(name):
    # avatar, name, level, last login, card count, self-introduction, main card with its buff bubble, buttons
    return node(name, (0, 0), (620, 176), [img("panel_round", (1, 0.98, 0.96, 1), True, True)], [
        node("avatar", (-250, 26), (96, 96), [], [node("card", (0, 0), (84, 84), [img(None)]), node("frame", (0, 0), (100, 100), [img(None)])]),
        label("txt_lv", "", (-250, -40), (110, 28), 18, SOFT), label("txt_name", "", (-60, 54), (250, 36), 24, INK, 3),
        label("txt_login", "", (-60, 20), (250, 28), 17, SOFT, 3),
        node("cards_icon", (-164, -14), (40, 20), [img("badge_sr")]),
        label("txt_cards", "", (-84, -14), (110, 28), 18, SOFT, 3),  # starts clear of the badge
        label("txt_info", "", (-40, -56), (290, 28), 17, INK, 3),
        node("main_card", (128, 10), (84, 120), [img("btn_round", (0.98, 0.86, 0.92, 1), True, True), click()], [
             node("bg", (0, 0), (76, 112), [img(None)]), node("img", (0, 0), (76, 112), [img(None)]),
             node("frame", (0, 0), (84, 120), [img(None)]), node("attr", (-28, 46), (22, 22), [img(None)]),
             foot_plate((0, -42), (72, 40)), label("txt_lv", "", (0, -48), (84, 22), 13, (1, 1, 1, 1)),
             node("stars", (0, -30), (84, 14), [hlayout(1, 4)],
                  [node("star00", (0, 0), (14, 14), [img("star_on", aspect=True)])])]),
        node("buff", (80, 110), (300, 60), [img("panel_round", (1, 0.96, 0.82, 1), sliced=True)],
             [label("text", "", (0, 0), (280, 56), 17, INK)], active=False),
        small_button("btn_delete", (240, 48), (100, 50), "刪除", (0.75, 0.72, 0.8, 1)),
        small_button("btn_sendkey", (240, -20), (100, 50), "送鑰匙", (0.96, 0.66, 0.76, 1)),
        small_button("btn_apply", (240, -20), (100, 50), "申請", (0.55, 0.75, 0.95, 1)),
        small_button("btn_accept", (240, -20), (100, 50), "接受", (0.55, 0.8, 0.6, 1))])

FP = "screen/page_friend/"
key_cell = node("key00", (0, 0), (620, 120), [img("panel_round", (1, 0.98, 0.96, 1), True, True)], [
    node("avatar", (-250, 0), (90, 90), [], [node("card", (0, 0), (80, 80), [img(None)]), node("frame", (0, 0), (94, 94), [img(None)])]),
    label("txt_name", "", (-40, 18), (300, 36), 24, INK, 3), label("txt_time", "", (-40, -22), (300, 28), 18, SOFT, 3),
    node("key_icon", (140, 0), (44, 44), [img("menu_key", (1, 1, 1, 1), aspect=True)]),
    small_button("btn_get", (240, 0), (100, 54), "領取", (0.96, 0.66, 0.76, 1))])

def wait_section(name, pos, title):
    # The two sections lie apart: a title over a list of its own that scrolls.
    return node(name, pos, (640, 340), [], [label("title", title, (0, 153), (620, 34), 22, (0.8, 0.45, 0.55, 1), 3),
        recycled("list", (0, -19), (640, 302), friend_cell("item"), (620, 176), 2, top=0)])

friend_tabs = node("tabs", (0, 372), (660, 64), [comp("ToggleGroup", m_AllowSwitchOff=False)], [
    book_tab(n, (x, 0), (156, 60), t, on, FP + "tabs", FP + p)
    for n, x, t, on, p in [("tab_all", -246, "全部好友", True, "page_all"), ("tab_getkey", -82, "收到鑰匙", False, "page_getkey"),
                           ("tab_apply", 82, "搜尋推薦", False, "page_apply"), ("tab_wait", 246, "等待清單", False, "page_wait")]])
page_all = node("page_all", (0, 0), (680, 800), [], [label("txt_id", "", (-170, 276), (300, 32), 20, SOFT, 3),
    friends((0, -102), (640, 664), 4),  # three whole rows and the top of the next, so more reads as scrolling
    node("no_friend", (0, 0), (400, 60), [], [label("text", "還沒有好友，去搜尋看看吧", (0, 0), (400, 40), 24, SOFT)], active=False),
    small_button("btn_sendall", (230, 276), (170, 52), "全部送出", (0.96, 0.66, 0.76, 1))])
page_getkey = node("page_getkey", (0, 0), (680, 800), [], [label("txt_keep", "", (0, 290), (640, 30), 18, SOFT),
    label("txt_claim", "", (-130, 256), (380, 30), 20, INK, 3),
    node("toggle_sendback", (130, -350), (240, 44), [img(None, (1, 1, 1, 0.01), True),
         comp("Toggle", m_IsOn=True, m_Graphic="@/box/check")], [
         node("box", (-100, 0), (36, 36), [img("btn_round", (1, 1, 1, 1), sliced=True)], [node("check", (0, 0), (24, 24), [img("circle", (0.96, 0.5, 0.65, 1))])]),
         label("text", "領取並回送", (20, 0), (180, 36), 20, INK, 3)]),
    recycled("list", (0, -40), (640, 560), key_cell, (620, 120), 5),
    node("no_key", (0, 0), (400, 60), [], [label("text", "目前沒有收到鑰匙", (0, 0), (400, 40), 24, SOFT)], active=False),
    small_button("btn_getall", (-130, -350), (200, 56), "全部領取", (0.96, 0.66, 0.76, 1))])
page_apply = node("page_apply", (0, 0), (680, 800), [], [
    node("input_id", (-90, 276), (380, 56), [img("panel_round", (1, 1, 1, 1), True, True),
         comp("InputField", m_TextComponent="@/text", m_Placeholder="@/placeholder", m_ContentType=2, m_CharacterLimit=20)], [
         label("placeholder", "輸入玩家ID", (0, 0), (350, 40), 20, (0.7, 0.65, 0.7, 1), 3), label("text", "", (0, 0), (350, 40), 20, INK, 3)]),
    small_button("btn_search", (160, 276), (110, 54), "搜尋", (0.55, 0.75, 0.95, 1)),
    node("btn_refresh", (270, 276), (100, 54), [img("btn_round", (0.96, 0.66, 0.76, 1), True, True), click()], [
         label("text", "換一批", (0, 0), (100, 54), 20, (1, 1, 1, 1)), label("txt_time", "", (0, 0), (100, 54), 20, (1, 1, 1, 1))]),
    label("title", "推薦好友", (-220, 226), (200, 34), 22, (0.8, 0.45, 0.55, 1), 3), friends((0, -104), (640, 596), 4)])
page_wait = node("page_wait", (0, 0), (680, 800), [], [label("txt_count", "", (200, 276), (200, 32), 20, SOFT, 5),
    wait_section("accept", (0, 110), "收到的邀請"), wait_section("apply", (0, -230), "送出的申請"),
    node("no_data", (0, 0), (400, 60), [], [label("text", "目前沒有等待中的好友", (0, 0), (400, 40), 24, SOFT)], active=False)])
page_friend = node("page_friend", (0, -80), (680, 800), [], [friend_tabs,
    label("txt_count", "", (240, 318), (160, 30), 18, SOFT, 5),
    page_all, dict(page_getkey, active=False), dict(page_apply, active=False), dict(page_wait, active=False)], active=False)
def card_view(size=(120, 160)):
    # picture over its background, the rarity frame, the attribute icon, level and stars
    w, h = size
    return node("card", (0, 0), size, [img(None, (1, 1, 1, 0.01), True), click()], [
        node("bg", (0, 0), size, [img("btn_round", (0.9, 0.85, 0.95, 1), sliced=True)]),
        node("img", (0, 0), (w - 10, h - 10), [img(None)]), node("frame", (0, 0), size, [img(None, (1, 1, 1, 0.9))]),
        node("attr", (-w / 2 + 16, h / 2 - 16), (28, 28), [img(None)]),
        foot_plate((0, -h / 2 + 27), (w - 12, 46)), label("txt_lv", "", (0, -h / 2 + 16), (w, 26), 16, (1, 1, 1, 1)),
        node("stars", (0, -h / 2 + 40), (w, 18), [hlayout(2, 4)],
             [node("star00", (0, 0), (18, 18), [img("star_on", aspect=True)])])])
slot_cell = node("slot00", (0, 0), (300, 300), [img("panel_round", (1, 0.98, 0.96, 1), True, True)], [
    label("txt_title", "", (0, 126), (280, 34), 18, INK),
    dict(card_view(), rect={"m_SizeDelta": [120, 160], "m_AnchoredPosition": [0, 24]}),
    label("txt_friend", "", (0, -76), (280, 30), 18, SOFT),
    small_button("btn_start", (0, -122), (150, 48), "開始培訓", (0.96, 0.66, 0.76, 1)),
    node("finish", (0, -122), (280, 50), [], [small_button("btn_get", (0, 0), (150, 48), "領取獎勵", (0.55, 0.8, 0.6, 1))], active=False),
    node("running", (0, -122), (280, 50), [], [label("txt_time", "", (-40, 0), (180, 40), 18, (0.8, 0.45, 0.55, 1)),
        node("mask", (90, 0), (90, 44), [img("btn_round", (0.75, 0.72, 0.8, 1), True, True),
             click()], [label("text", "取消", (0, 0), (90, 44), 18, (1, 1, 1, 1))])], active=False)])
team_item = node("item", (0, 0), (140, 200), [img("panel_round", (1, 0.98, 0.96, 1), True, True), click()], [
    dict(card_view(), rect={"m_SizeDelta": [120, 160], "m_AnchoredPosition": [0, 14]}),
    label("txt_name", "", (0, -84), (140, 28), 15, INK),
    node("select", (0, 0), (140, 200), [img("btn_round", (0.96, 0.5, 0.65, 0.35), sliced=True)], active=False),
    node("using", (0, 60), (120, 30), [img("btn_round", (0.96, 0.5, 0.65, 1), sliced=True)], [label("text", "", (0, 0), (120, 30), 15, (1, 1, 1, 1))], active=False),
    node("recommend", (38, 84), (60, 26), [img("btn_round", (0.96, 0.62, 0.3, 1), sliced=True)],
         [label("text", "推薦", (0, 0), (60, 26), 15, (1, 1, 1, 1))], active=False),
    node("cannot_use", (0, 0), (140, 200), [img(None, (0, 0, 0, 0.4))], active=False)])
team_list = node("list", (0, -20), (640, 440), [img(None, (1, 1, 1, 0.01), True), comp("ScrollView", m_Content="@/viewport/content", m_Viewport="@/viewport", m_DefaultItem="@/viewport/content/item", m_Horizontal=False, m_Vertical=True, m_MovementType=1, m_LayoutType=2, m_Rows=4, m_Columns=4, m_SpaceX=12, m_SpaceY=12, m_Top=6, m_Left=12)], [
    full("viewport", [MASK], [node("content", rect=anchored((0, 1), (0, 1), (640, 0), pivot=(0, 1)), children=[
            dict(team_item, rect=anchored((0, 1), (0, 1), (140, 200), (82, -106)))])])])
sort_names = ["全部"] + ATTR_NAMES
window_team = node("window_team", (0, -60), (680, 700), [img("panel_round", (1, 1, 1, 1), True, True),
    comp("TweenAnchoredPosition", m_From=[0, -60], m_To=[0, -1400], m_Duration=0.25)], [
    node("window", (0, 0), (680, 700), [], [label("title", "選擇培訓卡", (0, 320), (400, 40), 26, INK),
        node("select01", (-60, 264), (520, 50), [comp("ToggleGroup", m_AllowSwitchOff=True)], [
            node("toggle0%d" % (k + 1), (-208 + k * 104, 0), (96, 44), [img("btn_round", (0.88, 0.84, 0.9, 1), True, True),
                 comp("Toggle", m_IsOn=k == 0, m_Group="@..", m_Graphic="@/on")], [
                 node("on", (0, 0), (96, 44), [img("btn_round", (0.96, 0.62, 0.74, 1), False, True)]),
                 label("text", sort_names[k], (0, 0), (96, 44), 18, (1, 1, 1, 1)) if k == 0 else
                 attr_label("text", k, (0, 0), (96, 44), 18, (1, 1, 1, 1))]) for k in range(5)]),
        node("toggle_order", (270, 264), (110, 44), [img("btn_round", (0.88, 0.84, 0.9, 1), True, True),
             comp("Toggle", m_IsOn=False, m_Graphic="@/on")], [
             node("on", (0, 0), (110, 44), [img("btn_round", (0.55, 0.75, 0.95, 1), False, True)]),
             label("text", "升冪", (0, 0), (110, 44), 18, (1, 1, 1, 1))]), team_list,
        small_button("btn_cancel", (-120, -300), (180, 56), "取消", (0.75, 0.72, 0.8, 1)),
        small_button("btn_ok", (120, -300), (180, 56), "確定", (0.96, 0.66, 0.76, 1))])], active=False)
page_training = node("page_training", (0, -80), (680, 800), [], [
    node("player", (0, 290), (640, 200), [img("panel_round", (1, 0.96, 0.9, 1), True, True)], [
        label("txt_title", "", (-200, 80), (220, 30), 17, INK),
        dict(card_view((100, 136)), rect={"m_SizeDelta": [100, 136], "m_AnchoredPosition": [-200, -22]}),
        label("name_title", "經紀人", (30, 60), (200, 30), 18, SOFT, 3),
        label("txt_name", "", (30, 26), (260, 36), 24, INK, 3),
        label("salary_title", "待領薪水", (30, -16), (200, 30), 18, SOFT, 3),
        label("txt_salary", "", (30, -52), (200, 36), 26, (0.8, 0.45, 0.55, 1), 3),
        small_button("btn_salary", (230, -52), (140, 50), "領取薪水", (0.98, 0.7, 0.45, 1))]),
    label("txt_count", "", (-180, 166), (260, 34), 20, INK, 3),
    small_button("btn_filter", (240, 166), (120, 46), "篩選", (0.55, 0.75, 0.95, 1)),
    # The list ends over the bottom menu's edge, so no slot hides under it.
    recycled("list", (0, -160), (640, 560), slot_cell, (300, 300), 2, 2, space=(12, 12), top=6, left=14),
    node("no_slot", (0, -180), (400, 60), [], [label("text", "目前沒有好友的培訓卡", (0, 0), (400, 40), 24, SOFT)], active=False),
    window_team], active=False)

tabs = node("tabs", (0, 385), (660, 72), [comp("ToggleGroup", m_AllowSwitchOff=False)], [
    book_tab(n, (x, 0), (200, 68), t, on, "screen/tabs", "screen/" + p)
    for n, x, t, on, p in [("tab_mail", -215, "信件", True, "page_mail"), ("tab_friend", 0, "好友", False, "page_friend"),
                           ("tab_training", 215, "星光培訓", False, "page_training")]])
notebook = root("ui_notebook", "NotebookUI", [full("screen", [img("notebook_bg")], [
        node("title_bg", (0, 470), (300, 64), [img("panel_round", (0.98, 0.86, 0.9, 1), sliced=True)],
             [label("txt_title", "記事本", (0, 0), (300, 64), 32, INK)]), tabs, page_mail, page_friend, page_training])])

# --- window_mail ---
W, H = 640, 900
mail = popup("window_mail", "WindowMail", (W, H), [close_btn(W, H),
    label("txt_title", "", (0, 390), (520, 50), 30, INK), label("txt_from", "", (-30, 340), (540, 32), 22, SOFT, 3),
    label("txt_time", "", (-30, 306), (540, 30), 20, (0.8, 0.45, 0.55, 1), 3),
    node("content", (0, 110), (580, 340), [img("panel_round", (0.99, 0.96, 0.94, 1), sliced=True)],
         [label("txt_content", "", (0, 0), (540, 300), 22, INK, 0)]),
    node("items", (0, -170), (560, 180), [hlayout(12, 4)], [item_cell("item00")]),
    pill("btn_get", (0, -370), (240, 72), "領取")])

# --- window_getallmail ---
W2, H2 = 640, 760
getall = popup("window_getallmail", "WindowGetAllMail", (W2, H2), [close_btn(W2, H2),
    label("txt_title", "領取成功", (0, 320), (400, 50), 30, INK),
    scroll(item_cell("item00"), (0, 0), (580, 520), (124, 170), 14, 4), pill("btn_ok", (0, -310), (220, 68), "確定")])
getall["children"][1]["children"][2]["name"] = "items"

# --- window_select_trainingtime and window_getsalary ---
W3, H3 = 560, 620
select_time = popup("window_select_trainingtime", "WindowSelectTrainingTime", (W3, H3), [close_btn(W3, H3),
    label("txt_title", "選擇培訓時間", (0, 250), (400, 50), 30, INK),
    node("toggles", (0, 20), (480, 360), [comp("ToggleGroup", m_AllowSwitchOff=False)], [
        node("select0%d" % (k + 1), (0, 120 - k * 120), (460, 100), [img("panel_round", (0.98, 0.94, 0.96, 1), True, True),
             comp("Toggle", m_IsOn=k == 0, m_Group="window/toggles", m_Graphic="window/toggles/select0%d/on" % (k + 1))], [
             node("on", (0, 0), (460, 100), [img("panel_round", (0.96, 0.62, 0.74, 0.45), False, True)]),
             label("txt_hour", "", (-110, 0), (200, 44), 26, INK, 3),
             node("gold", (90, 0), (34, 34), [img("icon_coin", WHITE, aspect=True)]),
             label("txt_cost", "", (170, 0), (120, 44), 24, INK, 3)]) for k in range(3)]),
    pill("btn_cancel", (-120, -250), (200, 68), "取消", (0.75, 0.72, 0.8, 1)),
    pill("btn_ok", (120, -250), (200, 68), "確定")])
select_time["name"] = "window_select_trainingtime"
W4, H4 = 520, 420
salary = popup("window_getsalary", "WindowGetSalary", (W4, H4), [close_btn(W4, H4),
    label("txt_title", "領取薪水", (0, 150), (400, 50), 30, INK),
    label("txt_hint", "今日已領取的金幣 / 上限", (0, 70), (400, 34), 20, SOFT),
    node("coin", (-110, 10), (48, 48), [img("icon_coin", WHITE, aspect=True)]),
    label("txt_content", "", (30, 10), (260, 60), 36, (0.8, 0.45, 0.55, 1)), pill("btn_ok", (0, -130), (220, 68), "領取")])

# --- window_favor_value and window_favor_lv ---
def favor(name, cls, suffix, rows):
    presets = node("presets", (0, 0), (10, 10), [], [node("img_CharAvatar0%d%s" % (k, suffix), (0, 0), (120, 120), [img("actor_head_%d" % k)], active=False) for k in range(1, 5)])
    doc = popup(name, cls, (460, 300), [presets, node("img_CharAvatar", (-130, 10), (140, 140), [img("actor_head_1")]),
        label("txt_name", "", (80, 80), (260, 40), 28, INK)] + rows)
    doc["children"][0]["components"][0]["fields"]["m_Color"] = [0, 0, 0, 0.25]
    return doc
favor_value = favor("window_favor_value", "WindowFavorValue", "S", [
    label("txt_title", "好感度提升", (80, 30), (260, 36), 22, SOFT),
    node("heart", (20, -40), (40, 40), [img("circle", (0.95, 0.45, 0.6, 1))], [label("t", "♥", (0, 0), (40, 40), 24, (1, 1, 1, 1))]),
    label("txt_plus", "+", (60, -40), (30, 40), 30, (0.9, 0.4, 0.55, 1)),
    label("txt_favor", "", (130, -40), (120, 44), 34, (0.9, 0.4, 0.55, 1), 3)])
favor_lv = favor("window_favor_lv", "WindowFavorLevel", "M", [
    label("txt_title", "好感等級提升！", (80, 30), (260, 36), 22, SOFT), label("txt_from", "", (10, -40), (100, 40), 28, SOFT),
    label("arrow", "→", (80, -40), (40, 40), 28, (0.9, 0.4, 0.55, 1)),
    label("txt_to", "", (150, -40), (100, 40), 32, (0.9, 0.4, 0.55, 1))])

for doc in (notebook, mail, getall, select_time, salary, favor_value, favor_lv):
    write(doc, "content/ui/%s.json" % doc["name"])
