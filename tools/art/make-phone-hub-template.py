#!/usr/bin/env python3
"""Writes the phone hub's templates: content/ui/ui_phone.json (the five tabs with
their pages, cell templates, the news content page, the live pages and the feed's
four pages with the choice window), window_live.json (the gift window) and
window_live_change.json (the channel-choice window). Pictures come from
make-sample-art.py, make-phone-art.py and make-phone-hub-art.py. Run from the
repository root: python3 tools/art/make-phone-hub-template.py"""
from artkit.ui import *

INK = (0.33, 0.25, 0.36, 1)
SOFT = (0.55, 0.47, 0.58, 1)
PINK = (0.95, 0.6, 0.74, 1)
BLUE = (0.55, 0.72, 0.95, 1)
CARD = (1, 0.98, 0.99, 1)

palette(ink=INK, accent=PINK, fs=22)
def heart(pos, size=56):
    return node("heart", pos, (size, size), [img("heart", (0.98, 0.86, 0.9, 1))], [
        node("fill", (0, 0), (size, size), [img("heart", (0.95, 0.42, 0.58, 1), filled=True)]),
        label("txt_lv", "1", (0, 0), (size, size), 18, WHITE)])

def scrollbar():
    """A page's scrollbar along its right edge."""
    return node("scrollbar", rect=anchored((1, 0), (1, 1), (10, 0), (-5, 0)), comps=[img("bar_track", WHITE, True, True),
        comp("Scrollbar", m_Direction=2, m_HandleRect="@/handle", m_Value=1)], children=[full("handle", [img("bar_fill", PINK, sliced=True)])])

def vlist(name, pos, size, cell, cellsize, spacing=12, bar=False):
    """A column of like rows (with a scrollbar when `bar`)."""
    rows = comp("GridLayoutGroup", m_CellSize=list(cellsize), m_Spacing=[spacing, spacing], m_Constraint=1, m_ConstraintCount=1,
                m_ChildAlignment=1, m_Padding=[0, 0, 8, 8])
    bars = {"m_VerticalScrollbar": "@/scrollbar", "extra": [scrollbar()]} if bar else {}
    return scroll(name, pos, size, content([cell], [rows, fitter()]), **bars)

def no_data(text, pos=(0, 120)):
    return node("no_data", pos, (460, 60), [], [label("text", text, (0, 0), (460, 44), 24, SOFT)], active=False)

W, H = 680, 1020  # the page area

# --- chats and call records ---------------------------------------------------------------------

def talk_item():
    return node("item", (0, 0), (640, 130), [img("panel_round", CARD, True, True), click()], [
        node("avatar_bg", (-255, 0), (104, 104), [img("circle", (0.98, 0.88, 0.93, 1))]),
        node("avatar", (-255, 0), (96, 96), [img(None)]), label("txt_talker", "", (-40, 26), (320, 36), 24, INK, 3),
        label("txt_content", "", (-40, -22), (320, 32), 19, SOFT, 3), heart((250, 6)), hint((290, 46), "unread")])

def talk_page(name, empty, recycling=False):
    """A page of chats or call records; the call records, as many as the server keeps, in a recycling list."""
    rows = recycled("list", (0, 0), (W, H), talk_item(), (640, 130), 8, space=(12, 12), top=8, left=20, bg=img(None, CLEAR, True)) \
        if recycling else vlist("list", (0, 0), (W, H), talk_item(), (640, 130))
    return node(name, (0, 0), (W, H), [], [rows, no_data(empty)])

# --- news -------------------------------------------------------------------------------------------

news_item = node("item", (0, 0), (640, 150), [img("panel_round", CARD, True, True), click()], [
    node("icon", (-250, 0), (110, 110), [img(None)]), label("txt_title", "", (-10, 34), (320, 36), 24, INK, 3),
    label("txt_content", "", (45, -18), (430, 60), 20, SOFT, 3), hint((296, 54), "unread")])
news_history_item = node("item", (0, 0), (640, 110), [img("panel_round", CARD, True, True), click()], [
    node("icon", (-260, 0), (90, 80), [img(None)]), label("txt_title", "", (40, 0), (500, 60), 21, INK, 3)])

def comment(k, y):
    return node("comment0%d" % k, (0, y), (620, 96), [img("panel_round", (0.98, 0.96, 0.98, 1), sliced=True)], [
        node("avatar", (-262, 0), (70, 70), [img(None)]), label("txt_name", "", (-80, 24), (280, 30), 18, SOFT, 3),
        label("txt_content", "", (-20, -14), (400, 40), 19, INK, 3),
        node("heart_icon", (222, 0), (26, 26), [img("heart", (0.95, 0.5, 0.62, 1))]),
        label("txt_good", "0", (272, 0), (60, 30), 17, SOFT, 3)])

content_root = node("content", rect=anchored((0, 1), (1, 1), (0, 1100), pivot=(0.5, 1)),
                    comps=[vlayout(14, 1, [0, 0, 10, 10]), fitter()], children=[
    node("top", (0, 0), (640, 640), [img("panel_round", CARD, sliced=True)], [
        label("txt_title", "", (0, 270), (600, 60), 28, INK, 3),
        label("txt_author", "", (-150, 222), (300, 30), 18, SOFT, 3),
        label("txt_good", "", (170, 222), (260, 30), 18, SOFT, 5), node("img", (0, 60), (600, 280), [img(None)]),
        label("txt_content", "", (0, -160), (600, 150), 21, INK, 0), node("like", (0, -280), (600, 60), [], [
            node("btn_like", (-250, 0), (70, 56), [img("btn_round", (0.96, 0.94, 0.98, 1), True, True), click()], [
                node("icon", (0, 0), (36, 36), [img("heart")])]),
            label("txt_read", "0", (-150, 0), (120, 40), 22, INK, 3)])]),
    node("comments", (0, 0), (640, 430), [vlayout(8, 1)], [comment(k, 0) for k in range(1, 5)])])
news_content = node("page_content", (0, 0), (W, H), [], [
    scroll("scroll", (0, 0), (W, H), content_root, m_VerticalScrollbar="@/scrollbar", extra=[scrollbar()])], active=False)
page_news = node("page_news", (0, 0), (W, H), [], [
    node("page_list", (0, 0), (W, H), [], [vlist("list", (0, 0), (W, H), news_item, (640, 150))]), news_content,
    node("page_history", (0, 0), (W, H), [], [vlist("list", (0, 0), (W, H), news_history_item, (640, 110))], active=False)],
    active=False)

# --- live channels --------------------------------------------------------------------------------

def badge(name, text, pos, color, active=False):
    return node(name, pos, (92, 34), [img("btn_round", color, sliced=True)], [label("txt", text, (0, 0), (92, 34), 17, WHITE)], active)

def pay(name, pos):
    return node(name, pos, (96, 34), [img("btn_round", (0.98, 0.78, 0.35, 1), sliced=True)], [
        node("gem", (-30, 0), (24, 24), [img("icon_gem")]), label("txt", "0", (14, 0), (60, 30), 18, WHITE)], active=False)

def channel_cell(name, pos, size, with_name):
    w, h = size
    if with_name:  # a character's newest channel: picture above, tag and name below
        pw, ph = w - 20, int((w - 20) * 0.625)
        pic = (0, h / 2 - 10 - ph / 2)
        tag, who = (0, -h / 2 + 62), (0, -h / 2 + 26)
        price = (w / 2 - 60, pic[1] - ph / 2 + 24)
    else:  # a channel of one character: picture on the left, tag and day on the right
        ph = h - 20
        pw = int(ph * 1.6)
        pic = (-w / 2 + 10 + pw / 2, 0)
        tag, who = (pw / 2 + 10, 20), (pw / 2 + 10, -30)
        price = (w / 2 - 60, -h / 2 + 30)
    kids = [node("img", pic, (pw, ph), [img(None)]),
            # a live channel off the air plays its last broadcast again: told apart from one on air
            badge("live", "重播", (pic[0] - pw / 2 + 52, pic[1] + ph / 2 - 24), (0.66, 0.5, 0.72, 1)),
            badge("film", "影片", (pic[0] - pw / 2 + 52, pic[1] + ph / 2 - 24), (0.5, 0.62, 0.92, 1)),
            # on air, the live tag's own place says so: one tag, not two
            node("online", (pic[0] - pw / 2 + 52, pic[1] + ph / 2 - 24), (92, 34), [img("btn_round", (0.95, 0.3, 0.4, 1), sliced=True)],
                 [label("txt", "直播中", (0, 0), (92, 34), 16, WHITE)], active=False),
            pay("live_pay", price), pay("film_pay", price)]
    if with_name:
        kids += [label("txt_tag", "", tag, (w - 30, 30), 19, INK, 3), label("txt_name", "", who, (w - 30, 30), 20, SOFT, 3)]
    else:
        rest = w - pw - 40
        kids += [label("txt_tag", "", tag, (rest, 30), 21, INK, 3), label("txt_day", "", who, (rest, 30), 18, SOFT, 3)]
    return node(name, pos, size, [img("panel_round", CARD, True, True), click()], kids)

page_char = node("page_char", (0, 0), (W, H), [], [
    channel_cell("char0%d" % (k + 1), (-165 + (k % 2) * 330, 300 - (k // 2) * 330), (320, 310), True)
    for k in range(4)] + [no_data("目前沒有頻道")])
page_list = node("page_list", (0, 0), (W, H), [], [label("txt_name", "", (-120, 470), (300, 44), 28, INK, 3),
    # which of the four leads' channels this is: his star among three pale dots, as pages are told apart
    node("stars", (200, 470), (200, 40), [], [node("slot0%d" % k, (-60 + (k - 1) * 40, 0), (14, 14), [img("circle", (0.84, 0.8, 0.9, 1))])
                                             for k in range(1, 5)] +
         [node("star0%d" % k, (-60 + (k - 1) * 40, 0), (34, 34), [img("star_on")], active=False) for k in range(1, 5)]),
    vlist("list", (0, -30), (W, H - 70), channel_cell("item", (0, 0), (640, 200), False), (640, 200)),
    no_data("這位角色還沒有頻道")], active=False)
page_live = node("page_live", (0, 0), (W, H), [], [page_char, page_list], active=False)

# --- feed -------------------------------------------------------------------------------------------

def fb_item():
    # the photo, the thread under it and the reply button at the foot, each clear of the next
    lines = [label("line0%d" % (i + 1), "", (0, 64 - i * 32), (560, 32), 18, INK, 3, active=False) for i in range(5)]
    return node("item", (0, 0), (640, 600), [img("panel_round", CARD, sliced=True)], [
        node("avatar", (-262, 250), (80, 80), [img(None, WHITE, True), click()]),
        label("txt_name", "", (-60, 268), (300, 34), 23, INK, 3),
        label("txt_location", "", (-60, 234), (300, 30), 17, SOFT, 3), heart((262, 250), 52),
        label("txt_content", "", (0, 170), (600, 70), 21, INK, 0), node("img", (0, 30), (400, 200), [img(None)]),
        node("message", (0, -165), (600, 170), [img("panel_round", (0.97, 0.95, 0.98, 1), sliced=True)], lines, active=False),
        node("reply", (0, -276), (600, 50), [], [pill("btn_reply", (200, 0), (180, 46), "回覆", PINK, 20)],
             active=False)])

page_fb_all = node("page_all", (0, 0), (W, H), [], [
    node("avatar", (-280, 460), (84, 84), [img(None, WHITE, True), click()]),
    label("txt_hint", "點頭像看我的動態", (-100, 460), (260, 30), 18, SOFT, 3),
    node("btn_post", (230, 460), (190, 64), [img("btn_round", PINK, True, True), click()],
         [label("text", "發布動態", (0, 0), (190, 64), 22, WHITE), hint((86, 24))]),
    vlist("list", (0, -50), (W, H - 100), fb_item(), (640, 600), 14, True),
    no_data("目前沒有動態")])
page_fb_character = node("page_character", (0, 0), (W, H), [], [
    vlist("list", (0, 0), (W, H), fb_item(), (640, 600), 14, True)], active=False)
history_item = node("item", (0, 0), (640, 110), [img("panel_round", CARD, True, True), click()], [
    node("img", (-262, 0), (76, 76), [img("fb_src_all")]),
    node("sources", (0, 0), (10, 10), [], [node(n, (0, 0), (10, 10), [img("fb_src_" + n)]) for n in ("all", "story", "kizuna", "normal")], active=False),
    label("txt_title", "", (10, 0), (440, 40), 22, INK, 3),
    node("lock", (260, 0), (60, 60), [img("circle", (0.6, 0.58, 0.65, 1))], [label("t", "鎖", (0, 0), (60, 60), 22, WHITE)], active=False)])

def filter_toggle(k, text):
    return node("toggle0%d" % k, (-240 + (k - 1) * 160, 0), (150, 56), [img("btn_round", (0.88, 0.84, 0.9, 1), True, True),
        comp("Toggle", m_IsOn=k == 1, m_Group="@..", m_Graphic="@/on")], [
        node("on", (0, 0), (150, 56), [img("btn_round", PINK, False, True)]), label("text", text, (0, 0), (150, 56), 20, WHITE)])

page_fb_history = node("page_history", (0, 0), (W, H), [], [
    node("toggles", (0, 470), (640, 60), [comp("ToggleGroup", m_AllowSwitchOff=False)],
         [filter_toggle(k, t) for k, t in enumerate(["全部", "劇情", "羈絆", "日常"], 1)]),
    vlist("list", (0, -40), (W, H - 90), history_item, (640, 110)), no_data("沒有這類動態")], active=False)
page_fb_post = node("page_post", (0, 0), (W, H), [], [label("txt_title", "", (0, 470), (600, 44), 26, INK),
    dict(fb_item(), rect={"m_SizeDelta": [640, 600], "m_AnchoredPosition": [0, 120]})], active=False)
page_fb = node("page_fb", (0, 0), (W, H), [], [page_fb_all, page_fb_character, page_fb_history, page_fb_post], active=False)

reply_window = full("reply_window", [], [
    full("bg", [img(None, (0, 0, 0, 0.55), True), click()]),
    # three options show whole; more scroll, and the panel closes by its button or the veil; it
    # ends clear above the tab bar and its badges
    node("panel", (0, -300), (660, 440), [img("panel_window", WHITE, True, True)], [
        label("caption_post", "選擇要發布的動態", (0, 180), (500, 44), 26, INK),
        label("caption_reply", "選擇你的回覆", (0, 180), (500, 44), 26, INK, active=False),
        vlist("list", (0, -24), (620, 330), node("item", (0, 0), (600, 96), [img("btn_round", (0.98, 0.9, 0.94, 1), True, True), click()],
              [label("txt", "", (0, 0), (560, 60), 22, INK)]), (600, 96), 12),
        label("slide_down", "往下還有更多", (0, -202), (300, 30), 18, SOFT, active=False), corner_close(660, 440)])], active=False)

# --- the screen -------------------------------------------------------------------------------------

def bottom_tab(k, text):
    # on the tab's top edge at its right, clear of the tab's label
    living = [node("living", (30, 40), (60, 22), [img("btn_round", (0.95, 0.3, 0.4, 1), sliced=True)],
                   [label("t", "直播中", (0, 0), (60, 22), 12, WHITE)], active=False)] if k == 5 else []
    return tab("tab0%d" % k, (-280 + (k - 1) * 140, 0), (132, 84), text, k == 1, "screen/bottom", None,
               ("tab_off", (0.86, 0.82, 0.9, 1)), ("tab_on", PINK), ink=WHITE, dot=(52, 30), children=living)

phone = root("ui_phone", "PhoneUI", [full("screen", [img(None, (0.95, 0.93, 0.97, 1), True)], [
        node("top", (0, 582), (720, 116), [img(None, (0.98, 0.84, 0.9, 1))], [
            label("txt_title", "", (0, 0), (420, 60), 34, INK),
            pill("btn_back", (-290, 0), (110, 70), "返回", (0.78, 0.62, 0.76, 1)),
            pill("btn_history", (290, 0), (110, 70), "切換", BLUE, 22, False)]),
        node("pages", (0, 0), (W, H), [], [talk_page("page_line", "目前沒有訊息"), page_fb, talk_page("page_record", "目前沒有通話紀錄", True),
                                            page_news, page_live]),
        node("bottom", (0, -584), (720, 100), [img(None, (1, 1, 1, 0.9)), comp("ToggleGroup", m_AllowSwitchOff=False)],
             [bottom_tab(k, t) for k, t in enumerate(["訊息", "動態", "電話", "新聞", "頻道"], 1)]), reply_window])])
# the call-record page is hidden at first; the chat page shows
phone["children"][0]["children"][1]["children"][2]["active"] = False
write(phone)

# --- window_live ------------------------------------------------------------------------------------
live = popup("window_live", "WindowLive", (600, 620), sprite="panel_window", children=[
        label("txt_title", "送禮物", (0, 260), (300, 50), 30, INK),
        node("item", (0, 90), (540, 240), [img("panel_round", CARD, sliced=True)], [
            node("icon", (-180, 20), (130, 130), [img(None)]), label("txt_name", "", (60, 70), (300, 40), 26, INK, 3),
            label("txt_info", "", (60, 10), (300, 60), 18, SOFT, 0),
            label("have", "持有", (-200, -84), (80, 30), 18, SOFT),
            label("txt_amount", "0", (-130, -84), (80, 30), 20, INK, 3)]), pill("btn_sub", (-150, -110), (80, 70), "－"),
        label("txt_num", "1", (0, -110), (140, 60), 32, INK), pill("btn_add", (150, -110), (80, 70), "＋"),
        pill("btn_send", (0, -230), (240, 80), "送出", PINK, 26),
        close_btn((250, 260))])
write(live)

# --- window_live_change -----------------------------------------------------------------------------

def select(k, text):
    return tab("select0%d" % k, (0, 150 - (k - 1) * 90), (440, 76), text, off=("btn_round", (0.9, 0.86, 0.92, 1)),
               lit=("btn_round", PINK), fs=26, ink=WHITE)

change = popup("window_live_change", "WindowLiveChange", (540, 640), sprite="panel_window", children=[
        label("txt_title", "選擇頻道", (0, 250), (300, 50), 30, INK),
        node("selects", (0, -40), (460, 480), [], [select(k, t) for k, t in
                                                   enumerate(["林柏宇", "沈知遠", "顧星辰", "韓以澈", "全部角色"], 1)]),
        corner_close(540, 640)])
write(change)
