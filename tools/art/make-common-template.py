#!/usr/bin/env python3
"""Writes the common windows' templates into content/ui/: where to get (card
fragments, item, memory, avatar frame), names and profile text, settings and
options, filter, help and notice; and the random name's die
(content/ui/resources/Dynamic/icon_dice.png) and the album's mark of a sealed memory
(content/ui/resources/Dynamic/memory_seal.png). Run from the repository root:
python3 tools/art/make-common-template.py"""
from artkit.draw import ICON, gradient, picture, save, shapes
from artkit.ui import *

INK = (0.32, 0.2, 0.34, 1)
SOFT = (0.5, 0.42, 0.5, 1)
PINK = (1, 0.7, 0.82, 1)
GREY = (0.78, 0.76, 0.8, 1)
palette(ink=INK, accent=PINK)
def button(name, pos, size, caption=None, color=PINK, fs=26, tc=WHITE, sprite="btn_round", active=True, children=None):
    kids = [label("txt", caption, (0, 0), size, fs, tc)] if caption is not None else []
    return node(name, pos, size, [img(sprite, color, True, True), click()], kids + (children or []), active)
def toggle(name, pos, caption, on=False, size=(150, 56), interactable=True):
    f = {"m_IsOn": on, "m_Graphic": "@/check", "m_TargetGraphic": "@"}
    if not interactable: f["m_Interactable"] = False
    return node(name, pos, size, [img("panel_round", (0.96, 0.93, 0.96, 1), True, True), {"type": "Toggle", "fields": f}], [
        # An empty well where the check shows when off: every option's label keeps one place.
        node("well", (-size[0] / 2 + 24, 0), (26, 26), [img("circle", (0.86, 0.82, 0.87, 1))]),
        node("check", (-size[0] / 2 + 24, 0), (26, 26), [img("circle", (0.9, 0.45, 0.62, 1))]),
        label("label", caption, (14, 0), (size[0] - 40, 40), 22, INK)])
def slider(pos, width, maxv, whole=True):
    return node("Slider", pos, (width, 36), [img("bar_track", WHITE, True, True),
        comp("Slider", m_FillRect="@/fill", m_HandleRect="@/handle", m_MaxValue=maxv, m_WholeNumbers=whole, m_TargetGraphic="@/handle")], [
        full("fill", [img("bar_fill", PINK, sliced=True)]),
        node("handle", (0, 0), (44, 44), [img("circle", WHITE, True)])])
def input_field(name, pos, size, placeholder="", limit=0):
    f = {"m_TextComponent": "@/text", "m_Placeholder": "@/placeholder"}
    if limit: f["m_CharacterLimit"] = limit
    return node(name, pos, size, [img("panel_round", (0.97, 0.95, 0.97, 1), True, True), {"type": "InputField", "fields": f}], [
        label("text", "", (0, 0), (size[0] - 24, size[1] - 8), 26, INK, 3),
        label("placeholder", placeholder, (0, 0), (size[0] - 24, size[1] - 8), 24, GREY, 3)])
def window(name, cls, size, children, order=100):
    return window_root(name, cls, [node("window", (0, 0), size, [img("panel_window", WHITE, True, True)], children)], order,
                       (0, 0, 0, 0.6))
def title(t, y):
    return node("title_bar", (0, y), (460, 64), [img("ribbon", WHITE, sliced=True)], [label("txt", t, (0, 0), (440, 50), 30, WHITE)])
def scrollview(pos, size, item, spacing=12, bar=False):
    comps = [img(None, (1, 1, 1, 0)), {"type": "ScrollRect", "fields": dict({"m_Content": "@/viewport/content", "m_Viewport": "@/viewport", "m_Horizontal": False},
             **({"m_VerticalScrollbar": "@/scrollbar", "m_VerticalScrollbarVisibility": 1} if bar else {}))}]
    kids = [full("viewport", [MASK, img(None, (1, 1, 1, 0.01), True)], [node("content", rect=TOP,
             comps=[comp("VerticalLayoutGroup", m_ChildAlignment=1, m_Spacing=spacing, m_ChildControlWidth=False, m_ChildControlHeight=True, m_ChildForceExpandWidth=False, m_ChildForceExpandHeight=False), fitter()],
             children=[item])])]
    if bar:
        kids.append(node("scrollbar", rect=anchored((1, 0), (1, 1), (12, 0), (-6, 0)),
                         comps=[img("bar_track", WHITE, True, True), comp("Scrollbar", m_Direction=2, m_HandleRect="@/handle", m_Value=1)],
                         children=[full("handle", [img("bar_fill", PINK, sliced=True)])]))
    return node("scrollview", pos, size, comps, kids)

# --- where to get ---
def way_row(name):
    # a source that cannot be used yet turns the row's own image black: the veil over it keeps that a dimmed grey
    return node(name, (0, 0), (540, 72), [img("panel_round", WHITE, True, True), comp("LayoutElement", m_PreferredHeight=72), click()], [
        full("veil", [img("panel_round", (1, 1, 1, 0.7), sliced=True)]), label("txt", "", (-30, 0), (460, 44), 24, (0.62, 0.46, 0.64, 1), 3), label("go", "前往 >", (220, 0), (90, 40), 22, (0.85, 0.4, 0.6, 1))], active=False)
card = node("card", (0, 190), (580, 260), [], [
    node("img_bg", (-170, 0), (180, 240), [img("panel_round", (1, 0.86, 0.92, 1), sliced=True)], [full("img_card", [img(aspect=True)])]),
    node("img_frame", (-170, 0), (190, 250), [img()]), node("img_attr", (-240, 100), (48, 48), [img(aspect=True)]),
    label("chrCardName", "", (110, 70), (330, 44), 28, INK, 3), label("chrName", "", (110, 20), (330, 40), 22, SOFT, 3),
    node("slider", (110, -50), (330, 30), [img("bar_track", WHITE, sliced=True), comp("Slider", m_FillRect="@/fill", m_Interactable=False)], [
        full("fill", [img("bar_fill", PINK, sliced=True)]), label("txt_num", "", (0, 0), (330, 30), 20, INK)])])
# The source lists hold four rows (72 high, 12 apart) before they scroll, and the windows end below them.
WAYS = (580, 336)
write(window("window_getway", "WindowGetWay", (640, 780), [
    title("獲取途徑", 350), card, label("txt_way", "可在以下地方獲得", (0, 20), (560, 40), 24, SOFT, 3),
    scrollview((0, -178), WAYS, way_row("get_way")), corner_close(640, 780)]))
item = node("item", (0, 148), (580, 220), [], [node("img_Item", (-200, 30), (140, 140), [img(aspect=True)]),
    label("Item_name", "", (90, 80), (380, 44), 28, INK, 3), label("Item_number", "", (90, 36), (380, 40), 22, SOFT, 3),
    label("txt_info", "", (90, -30), (380, 90), 20, SOFT, 0)])
write(window("window_getway_item", "WindowGetWayItem", (640, 760), [
    title("獲取途徑", 340), item, label("txt_way", "可在以下地方獲得", (0, 20), (560, 40), 24, SOFT, 3),
    scrollview((0, -168), WAYS, way_row("btn_get_way")), corner_close(640, 760)]))
# A memory has no picture of its own: the window shows the album's sealed-memory mark beside its name,
# and is no taller than its one source needs.
memory = node("item", (0, 50), (560, 130), [img("panel_round", (1, 0.94, 0.97, 1), sliced=True)], [
    node("seal", (-200, 0), (110, 110), [img("memory_seal", aspect=True)]),
    label("Item_name", "", (70, 18), (380, 50), 30, INK, 3), label("txt_state", "尚未解鎖的回憶", (70, -28), (380, 34), 20, SOFT, 3)])
write(window("window_getway_memory", "WindowGetWayMemory", (620, 420), [
    title("獲取途徑", 170), memory, label("txt_way", "解鎖方式", (0, -46), (540, 36), 22, SOFT, 3),
    button("btn_get_way", (0, -112), (540, 76), "", WHITE, 24, (0.62, 0.46, 0.64, 1), "panel_round"), corner_close(620, 420)]))
# as tall as the frame, its name and a line or two of how to get it
write(window("window_getway_avatar", "WindowGetWayAvatar", (620, 430), [node("avatar", (0, 95), (200, 200), [], [
        # The bust clipped to the disc inside the frame's ring, not to its square.
        node("mask", (0, 0), (150, 150), [img("circle", (0.95, 0.9, 0.95, 1)), comp("Mask")], [full("image", [img(aspect=True)])]),
        node("frame", (0, 0), (200, 200), [img(aspect=True)])]),
    label("title", "", (0, -34), (540, 50), 30, INK), label("content", "", (0, -102), (540, 70), 22, SOFT),
    corner_close(620, 430)]))

# --- names and profile text ---
write(window("window_changename", "WindowChangeName", (620, 480), [
    label("title", "", (0, 180), (540, 50), 32, INK), label("content", "", (0, 112), (540, 44), 24, SOFT),
    # family name, given name and the dice for a random one, centred as a row, each field captioned
    node("char", (0, 0), (560, 120), [], [
        label("cap_family", "姓", (-168, 54), (180, 26), 18, SOFT, 3),
        label("cap_given", "名", (62, 54), (240, 26), 18, SOFT, 3),
        input_field("InputField00", (-168, 0), (180, 72), "姓"),
        input_field("InputField01", (62, 0), (240, 72), "名"),
        button("random_btn", (222, 0), (72, 72), None, (0.6, 0.75, 1, 1), children=[node("dice", (0, 0), (52, 52), [img("icon_dice")])])]),
    node("cat", (0, 10), (560, 120), [], [input_field("InputField", (0, 0), (420, 72), "貓咪名字")], active=False),
    node("team", (0, 10), (560, 120), [], [input_field("InputField", (0, 0), (420, 72), "隊伍名稱")], active=False),
    button("cancel_btn", (-130, -150), (220, 80), "取消", (0.8, 0.78, 0.84, 1)),
    button("ok_btn", (130, -150), (220, 80), "確定")]))
write(window("window_setselfinfo", "WindowSetSelfInfo", (620, 520), [title("個人簡介", 230),
    input_field("InputField", (0, 40), (540, 200), "輸入個人簡介"),
    button("btn_cancel", (-130, -180), (220, 80), "取消", (0.8, 0.78, 0.84, 1)),
    button("btn_ok", (130, -180), (220, 80), "確定")]))

# --- settings and options ---
def setting_row(name, caption, y, maxv, whole=True, number=True):
    kids = [label("caption", caption, (-200, 0), (160, 44), 26, INK, 3), slider((40, 0), (300), maxv, whole)]
    # The knob (44 high, 44 wide) overhangs the track's ends: the end labels sit below its reach
    # and the number clear of it, so the knob at either end covers no text.
    if number: kids.append(label("num", "", (250, 0), (80, 44), 26, (0.8, 0.35, 0.55, 1)))
    else: kids += [label("slow", "慢", (-130, -50), (60, 30), 18, SOFT), label("fast", "快", (190, -50), (60, 30), 18, SOFT)]
    return node(name, (0, y), (580, 90), [], kids)
write(window("window_system", "WindowSystem", (640, 720), [title("設定", 320),
    setting_row("BGM", "音樂", 190, 100), setting_row("sound", "音效", 80, 100),
    setting_row("txtspeed", "文字速度", -30, 1, False, False), node("toggle_friend", (0, -150), (580, 70), [], [
        label("caption", "今日不再提示加好友", (-90, 0), (380, 44), 26, INK, 3),
        node("toggle", (240, 0), (48, 48), [img("panel_round", (0.96, 0.93, 0.96, 1), True, True),
                                            comp("Toggle", m_Graphic="@/check", m_TargetGraphic="@")],
             [node("check", (0, 0), (28, 28), [img("circle", (0.9, 0.45, 0.62, 1))])])]),
    button("btn_ok", (0, -280), (260, 84), "確定"),
    # The help button opens the accordion on the settings tip.
    node("btn_help", (270, 320), (56, 56), [img("circle", (0.6, 0.75, 1, 1), True), click(),
                                            comp("HelperBtn", id=11)], [label("txt", "?", (0, 2), (56, 50), 30, WHITE)])]))
opts = [("btn_notice", "公告"), ("btn_exchange", "序號兌換"), ("btn_system", "設定"), ("btn_account", "帳號"),
        ("btn_rule", "使用條款"), ("btn_op", "開場影片"), ("btn_web", "問卷"), ("btn_backlogin", "回到登入")]
# The panel fits the six buttons a player is shown (the terms and the survey stay hidden).
write(window("window_option", "WindowOption", (600, 660), [title("選項", 290),
    node("btns", (0, -37), (520, 514), [vlayout(14, 1)],
         [button(n, (0, 0), (420, 74), c, (0.96, 0.9, 0.95, 1), 26, INK, "panel_round") for n, c in opts]),
    close_btn((266, 290))]))

# --- filter ---
def sort_group(name, caption, y, toggles, ons, cols, off=()):
    kids = [label("caption", caption, (-230, 40), (120, 40), 24, INK, 3)]
    # the options 12 px apart, as far from the panel's right edge as the captions from its left
    for i, (n, c) in enumerate(toggles):
        x = -74 + (i % cols) * 148
        yy = 40 - (i // cols) * 66
        if isinstance(c, tuple):  # (text id, its text): the caption read from the text table
            kids.append(captioned(toggle(n, (x, yy), c[1], ons[i], (136, 56)), c[0], c[1]))
        else:
            kids.append(toggle(n, (x, yy), c, ons[i], (136, 56)))
    return node(name, (0, y), (580, 150), [], kids)
# The four leads as the text table names them (texts 311 to 314).
LEADS = ["林柏宇", "沈知遠", "顧星辰", "韓以澈"]
write(window("window_filter", "WindowFilter", (640, 680), [title("排序與篩選", 300),
    sort_group("sort01", "排序", 170, [("toggle_rare", "稀有度"), ("toggle_lv", "等級"), ("toggle_star", "星級")], [True, False, False], 3),
    sort_group("sort02", "屬性", 80, [("toggle_value%02d" % k, (300 + k, ATTR_NAMES[k - 1])) for k in range(1, 5)], [True] * 4, 3),
    # the four leads by their names in the text table, then everyone else
    sort_group("sort03", "角色", -76, [("toggle_char%02d" % k, (310 + k, LEADS[k - 1])) for k in range(1, 5)] +
               [("toggle_char05", (709, "其他"))], [True] * 5, 3),
    button("btn_cancel", (-130, -255), (220, 80), "取消", (0.8, 0.78, 0.84, 1)),
    button("btn_ok", (130, -255), (220, 80), "確定")]))

# --- help and notice ---
tip_item = node("item00", (0, 0), (560, 40), [comp("VerticalLayoutGroup", m_ChildAlignment=1, m_Spacing=0, m_ChildControlWidth=False, m_ChildControlHeight=True, m_ChildForceExpandWidth=False, m_ChildForceExpandHeight=False)], [
    node("title", (0, 0), (560, 40), [img("panel_round", (0.98, 0.9, 0.95, 1), True, True), comp("LayoutElement", m_PreferredHeight=40),
                                       click()], [label("txt", "", (-20, 0), (480, 36), 22, INK, 3),
        label("isOn", "▲", (250, 0), (40, 36), 18, (0.8, 0.35, 0.55, 1)), label("isOff", "▼", (250, 0), (40, 36), 18, SOFT)]),
    node("content", (0, 0), (560, 40), [comp("VerticalLayoutGroup", m_Padding=[16, 16, 8, 8], m_ChildControlWidth=False, m_ChildControlHeight=True, m_ChildForceExpandWidth=False, m_ChildForceExpandHeight=False)], [
        label("txt", "", (0, 0), (528, 30), 20, SOFT, 0)], active=False)])
# ten closed sections fill the list; one opened scrolls it
write(window("window_helper", "WindowHelper", (640, 760), [
    title("小幫手", 340), scrollview((0, -25), (600, 620), tip_item, 20, True), corner_close(640, 760)]))
# The notice: the news of the text table under a banner, closed by a tap beside it or by the
# close button on its corner.
notice = window("window_notice", "WindowNotice", (620, 640), [captioned(title("最新公告", 290), 10051, "最新公告", "txt"),
    node("banner", (0, 160), (560, 176), [img("notice_banner")]),
    node("page", (0, -140), (560, 330), [img("panel_round", (0.98, 0.95, 0.97, 1), sliced=True)], [
        label("txt_greeting", "親愛的製作人：\n感謝您一直以來的支持與陪伴！", (0, 95), (500, 90), 26, INK, 0, comps=[from_text(10052)]),
        label("txt_service", "每週四 10:00～12:00 為例行維護時間，\n期間將暫停遊戲服務，敬請見諒。", (0, -5), (500, 70), 22, SOFT, 0, comps=[from_text(10053)]),
        label("txt_events", "「七日登入」活動進行中，\n連續登入即可領取豐富獎勵！", (0, -95), (500, 70), 22, SOFT, 0, comps=[from_text(10054)])]),
    corner_close(620, 640)])
write(notice)


def notice_banner():
    """The notice's banner: a stage under two spotlights with the news written on it."""
    from artkit.draw import gradient, painted, caption, UI
    im = gradient(560, 176, (255, 196, 220), (196, 170, 240))
    im = painted(im, lambda d: [d.polygon([(x - 20, 0), (x + 20, 0), (280 + (x - 280) * 0.2 + 40, 150),
                                           (280 + (x - 280) * 0.2 - 40, 150)], fill=(255, 255, 255, 70)) for x in (90, 470)])
    im = painted(im, lambda d: [d.ellipse([cx - r, cy - r, cx + r, cy + r], fill=(255, 255, 255, 120))
                                for cx, cy, r in ((60, 40, 6), (150, 24, 4), (420, 30, 5), (500, 60, 4), (250, 18, 3))])
    im = painted(im, lambda d: d.rectangle([0, 148, 559, 175], fill=(150, 90, 140, 255)))

    def curtains(d):
        # two curtains tied back at the sides, with folds, under a scalloped pelmet
        cloth, fold, tie = (200, 80, 120, 245), (160, 55, 95, 255), (250, 200, 90, 255)
        for flip in (False, True):
            X = (lambda x: 559 - x) if flip else (lambda x: x)
            d.polygon([(X(0), 0), (X(84), 0), (X(52), 70), (X(34), 112), (X(46), 160), (X(0), 160)], fill=cloth)
            for top, mid, bottom in ((18, 14, 12), (42, 28, 24), (64, 40, 36)):
                d.line([(X(top), 16), (X(mid), 112), (X(bottom), 158)], fill=fold, width=2)
            d.ellipse([X(34) - 9 if not flip else X(34) - 9, 104, X(34) + 9, 120], fill=tie)
        d.rectangle([0, 0, 559, 12], fill=(180, 65, 105, 255))
        for x in range(0, 560, 40):
            d.ellipse([x, -8, x + 40, 26], fill=(180, 65, 105, 255))
    im = painted(im, curtains)
    caption(im, (280, 84), "最新消息", 54, (255, 255, 255, 255), True, outline=(200, 90, 140, 255), width=3)
    save(UI + "notice_banner.png", im)


notice_banner()

# --- the star crystal's icon (the sample's item with three sources) ---
import math
from PIL import Image
def inside(pts, x, y):
    c = False
    for i in range(len(pts)):
        (x1, y1), (x2, y2) = pts[i], pts[i - 1]
        if (y1 > y) != (y2 > y) and x < (x2 - x1) * (y - y1) / (y2 - y1) + x1: c = not c
    return c
S = 64
star = [(32 + (28 if i % 2 == 0 else 12) * math.sin(i * math.pi / 5), 34 - (28 if i % 2 == 0 else 12) * math.cos(i * math.pi / 5)) for i in range(10)]
inner = [(32 + (p[0] - 32) * 0.6, 34 + (p[1] - 34) * 0.6) for p in star]
def star_at(x, y):
    if inside(inner, x, y): return (255, 244, 170, 255)
    if inside(star, x, y): return (236, 178, 60, 255)
    return (0, 0, 0, 0)
def star_pixel(x, y):
    # Twice the sketch's pixels (windows show it at some 140 px), each of four samples.
    cs = [star_at((x + dx) / 2, (y + dy) / 2) for dx in (0.25, 0.75) for dy in (0.25, 0.75)]
    a = sum(c[3] for c in cs)
    if not a: return (0, 0, 0, 0)
    return tuple(int(sum(c[i] * c[3] for c in cs) / a) for i in range(3)) + (a // 4,)
def star_crystal():
    """A faceted amber crystal holding a star's light: lit facets left, shaded right, a sparkle."""
    K, N = 4, 2 * S
    im = picture(N * K, N * K)
    d = shapes(im)
    P = lambda pts: [(x * K, y * K) for x, y in pts]
    top, ul, ur, ll, lr, bottom, mid = (64, 8), (30, 42), (98, 42), (38, 98), (90, 98), (64, 122), (64, 50)
    d.polygon(P([top, ur, lr, bottom, ll, ul]), fill=(176, 104, 28, 255))  # its outline
    i = lambda p: (64 + (p[0] - 64) * 0.92, 65 + (p[1] - 65) * 0.92)
    top, ul, ur, ll, lr, bottom, mid = map(i, (top, ul, ur, ll, lr, bottom, mid))
    d.polygon(P([top, mid, ul]), fill=(255, 240, 170, 255))
    d.polygon(P([top, ur, mid]), fill=(250, 206, 96, 255))
    d.polygon(P([ul, mid, (64, 104), ll]), fill=(246, 198, 84, 255))
    d.polygon(P([mid, ur, lr, (64, 104)]), fill=(226, 156, 48, 255))
    d.polygon(P([ll, (64, 104), bottom]), fill=(214, 142, 40, 255))
    d.polygon(P([(64, 104), lr, bottom]), fill=(190, 118, 32, 255))
    # the star of light inside and a glint on the lit facet
    pts = []
    for k in range(10):
        r = 15 if k % 2 == 0 else 6
        pts.append((64 + r * math.sin(k * math.pi / 5), 74 - r * math.cos(k * math.pi / 5)))
    d.polygon(P(pts), fill=(255, 250, 220, 235))
    for cx, cy, r in ((44, 34, 7), (104, 22, 5)):
        d.polygon(P([(cx, cy - r), (cx + r * 0.28, cy - r * 0.28), (cx + r, cy), (cx + r * 0.28, cy + r * 0.28),
                     (cx, cy + r), (cx - r * 0.28, cy + r * 0.28), (cx - r, cy), (cx - r * 0.28, cy - r * 0.28)]), fill=(255, 255, 255, 255))
    return im.resize((N, N), Image.LANCZOS)
save(ICON + "item_star.png", star_crystal())


# The random name's button: a die showing five, drawn four times over and averaged down.
def dice():
    K, S = 4, 52
    im = picture(S * K, S * K)
    d = shapes(im)
    d.rounded_rectangle([3 * K, 5 * K, 49 * K, 51 * K], radius=10 * K, fill=(120, 130, 190, 110))
    d.rounded_rectangle([2 * K, 2 * K, 48 * K, 48 * K], radius=10 * K, fill=(255, 255, 255, 255), outline=(150, 160, 210, 255), width=2 * K)
    for x, y in ((14, 14), (36, 14), (25, 25), (14, 36), (36, 36)):
        d.ellipse([(x - 5) * K, (y - 5) * K, (x + 5) * K, (y + 5) * K], fill=(230, 80, 120, 255) if (x, y) == (25, 25) else (70, 80, 130, 255))
    save("content/ui/resources/Dynamic/icon_dice.png", im.convert("RGBa").reduce(K).convert("RGBA"))
dice()


# The album's mark of a memory not yet unlocked: an instant photo of a dusk sky with a heart, sealed.
def memory_seal():
    K, S = 4, 110
    im = picture(S * K, S * K)
    photo = picture(S * K, S * K)
    d = shapes(photo)
    d.rounded_rectangle([18 * K, 12 * K, 92 * K, 100 * K], radius=6 * K, fill=(255, 255, 255, 255), outline=(220, 196, 214, 255), width=2 * K)
    sky = gradient(62 * K, 62 * K, (120, 96, 170), (250, 170, 190))
    photo.alpha_composite(sky, (24 * K, 18 * K))
    d.polygon([(x * K, y * K) for x, y in ((55, 68), (38, 51), (36, 42), (41, 36), (48, 36), (55, 43), (62, 36), (69, 36), (74, 42), (72, 51))], fill=(255, 238, 244, 255))
    for x, y, r in ((32, 26, 1.6), (72, 24, 2.2), (80, 40, 1.4), (44, 30, 1.2)):
        d.ellipse([(x - r) * K, (y - r) * K, (x + r) * K, (y + r) * K], fill=(255, 248, 220, 255))
    photo = photo.rotate(-6, resample=Image.BICUBIC, center=(55 * K, 56 * K))
    shadow = picture(S * K, S * K)
    shapes(shadow).rounded_rectangle([21 * K, 16 * K, 95 * K, 104 * K], radius=6 * K, fill=(120, 80, 110, 60))
    im.alpha_composite(shadow.rotate(-6, resample=Image.BICUBIC, center=(55 * K, 56 * K)))
    im.alpha_composite(photo)
    # the seal: a small padlock on a pink disc at the photo's corner
    d = shapes(im)
    cx, cy = 82, 84
    d.ellipse([(cx - 18) * K, (cy - 18) * K, (cx + 18) * K, (cy + 18) * K], fill=(236, 120, 160, 255), outline=(255, 255, 255, 255), width=3 * K)
    d.arc([(cx - 7) * K, (cy - 13) * K, (cx + 7) * K, (cy + 1) * K], 180, 360, fill=(255, 255, 255, 255), width=3 * K)
    d.line([(cx - 5.5) * K, (cy - 6) * K, (cx - 5.5) * K, (cy - 1) * K], fill=(255, 255, 255, 255), width=3 * K)
    d.line([(cx + 5.5) * K, (cy - 6) * K, (cx + 5.5) * K, (cy - 1) * K], fill=(255, 255, 255, 255), width=3 * K)
    d.rounded_rectangle([(cx - 10) * K, (cy - 2) * K, (cx + 10) * K, (cy + 11) * K], radius=3 * K, fill=(255, 255, 255, 255))
    d.ellipse([(cx - 2) * K, (cy + 2) * K, (cx + 2) * K, (cy + 6) * K], fill=(236, 120, 160, 255))
    save("content/ui/resources/Dynamic/memory_seal.png", im.convert("RGBa").reduce(K).convert("RGBA"))
memory_seal()
