#!/usr/bin/env python3
"""Writes the wish templates into content/ui/: ui_wish (three banner pages with
their slide and fade tweens), ui_wish_performance (the five layers of the draw
show), window_wish_selectcurrency, window_getcard, ui_wish_allinfo and
ui_wish_limitinfo. Run from the repository root: python3 tools/art/make-wish-template.py"""
from artkit.ui import *

INK = (0.32, 0.2, 0.34, 1)
GOLD = (1, 0.86, 0.45, 1)
palette(ink=INK)
def tap(name="btn_tap"):
    return full(name, [img(None, (1, 1, 1, 0), True), click()])

# --- ui_wish ---
def page(name, x):
    slides = [tween("TweenAnchoredPosition", [0, -40], [720, -40], 0.5), tween("TweenAnchoredPosition", [720, -40], [0, -40], 0.5),
              tween("TweenAnchoredPosition", [0, -40], [-720, -40], 0.5), tween("TweenAnchoredPosition", [-720, -40], [0, -40], 0.5)]
    def price():
        # the gem clear of the digits
        return node("price", (0, -26), (220, 40), [], [node("icon", (-60, 0), (38, 38), [img(aspect=True)]),
                                                       label("txt_price", "", (32, 0), (120, 38), 24, WHITE, 3)])
    one = button("btn_one", (-160, -350), (280, 120), "wish_btn_one", sliced=False, children=[
        node("glow", (0, 0), (320, 160), [img("wish_glow", (1, 0.85, 0.95, 0.9))], active=False),
        label("txt_name", "許願1次", (0, 22), (260, 40), 30, WHITE), price(),
        node("free", (0, -26), (220, 40), [], [label("txt_free", "免費", (0, 0), (220, 38), 24, GOLD)], active=False),
        label("txt_cd", "", (0, -78), (260, 30), 20, INK, active=False),
        node("hint", (126, 48), (26, 26), [img("dot_red")], active=False)])
    ten = button("btn_ten", (160, -350), (280, 120), "wish_btn_ten", sliced=False, children=[
        node("glow", (0, 0), (320, 160), [img("wish_glow", (1, 0.9, 0.6, 0.9))], active=False),
        label("txt_name", "許願10次", (0, 22), (260, 40), 30, WHITE), price(),
        node("hint", (126, 48), (26, 26), [img("dot_red")], active=False),
        node("tag_sr", (-104, 70), (110, 40), [img("wish_tag", (0.95, 0.45, 0.6, 1))], [label("text", "必得SR", (0, 0), (110, 36), 20, WHITE)], active=False),
        node("tag_discount", (104, 70), (110, 40), [img("wish_tag", (1, 0.62, 0.2, 1))], [label("text", "限時優惠", (0, 0), (110, 36), 20, WHITE)], active=False)])
    # the row of three buttons under the banner's frame, clear of it and of the counter, one size
    small = lambda n, t, pos: button(n, pos, (170, 70), color=(1, 1, 1, 0.92), children=[label("text", t, (0, 0), (170, 40), 22)])
    limited = button("btn_limited", (-220, -26), (170, 70), color=(1, 1, 1, 0.92), children=[
        label("text", "獎池一覽", (0, 11), (170, 32), 22), label("txt_owned", "0/0", (0, -16), (170, 26), 19, (0.75, 0.35, 0.55, 1))])
    buttons = full("buttons", [comp("CanvasGroup"), tween("TweenAlpha", 0, 1, 0.3), tween("TweenAlpha", 1, 0, 0.2)], [
        one, ten, limited, small("btn_limitup", "機率提升", (0, -26)), small("btn_shop", "兌換商店", (220, -26)),
        button("btn_add", (230, -215), (48, 48), "circle", (1, 0.7, 0.82, 1), sliced=False,
               children=[label("text", "+", (0, 2), (48, 44), 30, WHITE)], active=False)])
    banner = node("banner", (0, 250), (680, 460), [img(None, WHITE, aspect=False)], [
        full("change", [img(), tween("TweenAlpha", 0, 1, 0.6)]),
        full("frame", [img("wish_banner_frame", WHITE, sliced=True)])])
    counter = node("counter", (0, -110), (640, 60), [img("panel_round", (1, 1, 1, 0.85), sliced=True)], [
        label("txt_count", "", (-150, 0), (300, 40), 22, INK), label("txt_pity", "", (150, 0), (300, 40), 22, (0.8, 0.3, 0.5, 1))], active=False)
    ticket = node("ticket", (-40, -215), (420, 56), [img("panel_round", (1, 1, 1, 0.85), sliced=True)], [
        node("icon", (-176, 0), (44, 44), [img(aspect=True)]),
        label("txt_name", "", (-60, 0), (180, 40), 22, INK, 3), label("txt_num", "", (120, 0), (140, 40), 24, (0.75, 0.35, 0.55, 1), 5)])
    left = label("txt_left", "", (0, -162), (600, 40), 22, INK)
    return node(name, (x, -40), (720, 1100), slides, [banner, counter, ticket, left, buttons])

wish = root("ui_wish", "WishUI", [full("screen", [img("wish_bg", WHITE, True), comp("SlideActionDetect")], [
    page("previous_page", -720), page("current_page", 0), page("next_page", 720),
    node("arrows", (0, 170), (720, 100), [comp("CanvasGroup")], [
        button("btn_prev", (-320, 0), (60, 100), color=(1, 1, 1, 0.8), children=[label("text", "<", (0, 0), (60, 60), 40, (0.75, 0.35, 0.55, 1))]),
        button("btn_next", (320, 0), (60, 100), color=(1, 1, 1, 0.8), children=[label("text", ">", (0, 0), (60, 60), 40, (0.75, 0.35, 0.55, 1))])]),
    # The arrows' two tweens: they fade out as the pages slide and stay away (the switch),
    # then pop back once shown again (the end); both rest where the arrows look as drawn.
    node("tweener_button_switch", (0, 0), (10, 10), [tween("TweenAlpha", 1, 0, 0.6, m_Target="@../arrows",
        m_Curve=[[0, 0, 0, 4], [0.25, 1, 4, 0], [1, 1, 0, 0]])]),
    node("tweener_button_switch_end", (0, 0), (10, 10), [tween("TweenScale", [1, 1, 1], [1.25, 1.25, 1], 0.3, m_Target="@../arrows",
        m_Curve=[[0, 0, 0, 2.5], [0.4, 1, 0, 0], [1, 0, 0, 0]])]),
    # the title under the frame's currency bar; the frame's back button is the screen's
    node("title", (0, 520), (300, 60), [], [label("text", "許願", (0, 0), (300, 60), 38, INK)])])])
write(wish)

# --- ui_wish_performance ---
stars = [node("star_" + k, (0, 0), (s, s), [img("wish_star", c)], active=False)
         for k, s, c in (("r", 70, (0.7, 0.85, 1, 1)), ("sr", 90, (1, 0.75, 0.95, 1)), ("ssr", 120, (1, 0.88, 0.4, 1)))]
spots = [(-220, 330), (0, 420), (220, 330), (-280, 120), (-90, 200), (90, 200), (280, 120), (-200, -80), (0, -10), (200, -80)]
anchors = full("anchors", children=[node("a%d" % i, p, (10, 10)) for i, p in enumerate(spots)])
p1 = full("p1", children=[tap(),
    node("effect1", (0, 80), (640, 640), [img("wish_glow", (1, 0.8, 0.95, 0.9))], [
        node("ring", (0, 0), (420, 420), [img("wish_ring", WHITE)]),
        label("text", "心願傳達中…", (0, -300), (500, 50), 32, WHITE)], active=False),
    node("effect2", (0, -380), (460, 90), [img("panel_round", (0.2, 0.12, 0.3, 0.75), sliced=True)], [
        node("icon", (-170, 0), (64, 64), [img(aspect=True)]),
        label("txt_currency", "", (40, 0), (340, 50), 28, GOLD, 3)], active=False),
    button("btn_skip", (280, 570), (130, 60), color=(1, 1, 1, 0.75), children=[label("text", "跳過", (0, 0), (130, 40), 24)])])
p2 = node("p2", rect=STRETCH, active=False, children=[tap(),
    node("effect", (0, 60), (700, 700), [img("wish_ring", (1, 0.9, 0.6, 1))], [label("text", "星光降臨", (0, 0), (400, 60), 40, WHITE)], active=False)])
p3 = node("p3", rect=STRETCH, active=False, children=[
    full("black", [img(None, (0.02, 0.0, 0.08, 0.55))], active=False), anchors] + stars)
share = node("share", rect=STRETCH, active=False, comps=[img(None, (0, 0, 0, 0.75), True), click()], children=[
    node("card_bg", (0, 120), (480, 720), [img()], [full("card", [img(aspect=True)])]),
    label("text", "星夢少年團・許願紀念", (0, -280), (600, 50), 30, WHITE),
    button("btn_social", (-130, -380), (220, 80), color=(0.55, 0.7, 1, 1), children=[label("text", "分享", (0, 0), (220, 44), 28, WHITE)]),
    button("btn_save", (130, -380), (220, 80), color=(1, 0.7, 0.82, 1), children=[label("text", "儲存照片", (0, 0), (220, 44), 28, WHITE)])])
p4 = node("p4", rect=STRETCH, active=False, children=[
    node("card_bg", (0, 40), (720, 1100), [img()], [full("card", [img(aspect=True)])]), tap(),
    node("namebar", (0, -470), (720, 150), [img("wish_namebar", WHITE, sliced=True)]),
    label("txt_card", "", (40, -440), (520, 56), 38, WHITE, 3),
    label("txt_char", "", (40, -500), (520, 40), 26, (1, 0.9, 0.96, 1), 3),
    node("rarity", (-270, -465), (110, 110), [img("wish_star", WHITE, aspect=True)]),
    label("txt_line", "", (0, 430), (620, 50), 30, WHITE),
    node("new", (260, -360), (120, 60), [img("wish_tag", (1, 0.35, 0.5, 1))], [label("text", "NEW", (0, 0), (120, 44), 30, WHITE)], active=False),
    button("btn_share", (280, -360), (120, 56), color=(0.55, 0.7, 1, 1), children=[label("text", "分享", (0, 0), (120, 40), 24, WHITE)], active=False),
    button("btn_skip", (280, 570), (130, 60), color=(1, 1, 1, 0.75), children=[label("text", "跳過", (0, 0), (130, 40), 24)]),
    node("cam0", (0, 0), (10, 10)), node("cam1", (0, 0), (10, 10)), node("cam2", (0, 0), (10, 10)), node("cam3", (0, 0), (10, 10)),
    share])
cell = node("item00", (0, 0), (120, 170), [], [
    node("bg", (0, 10), (110, 150), [img()], [full("card", [img(aspect=True)])]),
    node("frame", (0, 10), (118, 158), [img()]), node("attr", (-40, 66), (30, 30), [img(aspect=True)]),
    node("clip", (36, -40), (36, 36), [img("wish_clip", WHITE)], active=False),
    node("new", (30, 72), (60, 28), [img("wish_tag", (1, 0.35, 0.5, 1))], [label("text", "NEW", (0, 0), (60, 26), 16, WHITE)], active=False),
    label("txt_lv", "", (-30, -48), (60, 28), 16, WHITE, 3), label("txt_name", "", (0, -78), (130, 28), 16, WHITE)])
p5 = node("p5", rect=STRETCH, active=False, children=[
    node("panel", (0, 60), (680, 640), [img("panel_round", (0.18, 0.1, 0.28, 0.8), sliced=True)], [label("title", "許願結果", (0, 290), (400, 50), 34, GOLD)]),
    node("list", (0, 30), (660, 540), [comp("ScrollRect", m_Content="@/viewport/content", m_Viewport="@/viewport", m_Horizontal=False, m_Vertical=True)], [
        full("viewport", [MASK], [
            node("content", rect={"m_SizeDelta": [660, 540]}, comps=[comp("GridLayoutGroup", m_CellSize=[120, 175], m_Spacing=[10, 12], m_ChildAlignment=1, m_Padding=[10, 10, 20, 10])], children=[cell])])]),
    button("btn_ok", (-170, -360), (240, 90), color=(1, 1, 1, 0.95), children=[label("text", "確定", (0, 0), (240, 44), 30)]),
    button("btn_one", (170, -360), (240, 90), "wish_btn_one", sliced=False, children=[label("text", "再許願1次", (0, 0), (240, 44), 28, WHITE)], active=False),
    button("btn_ten", (170, -360), (240, 90), "wish_btn_ten", sliced=False, children=[label("text", "再許願10次", (0, 0), (240, 44), 28, WHITE)], active=False)])
perf = root("ui_wish_performance", "WishPerformanceUI", [full("screen", [img("wish_sky", WHITE, True)], [p1, p2, p3, p4, p5])])
write(perf)

# --- window_wish_selectcurrency ---
def choice(n, x):
    return button(n, (x, -70), (260, 170), color=(1, 0.93, 0.97, 1), children=[
        label("text", "", (0, 52), (240, 40), 24), node("icon", (-50, -10), (60, 60), [img(aspect=True)]),
        label("txt_price", "", (40, -10), (120, 44), 30, (0.75, 0.35, 0.55, 1), 3)])
sel = root("window_wish_selectcurrency", "WindowWishSelectCurrency", [full("space", [img(None, (0, 0, 0, 0.6), True)]),
    node("window", (0, 0), (620, 460), [img("panel_round", WHITE, True, True), tween("TweenScale", [0.9, 0.9, 1], [1, 1, 1], 0.2, True)], [
        node("title", (0, 190), (620, 70), [img("bar_top", (1, 0.85, 0.9, 1), sliced=True)], [label("text", "選擇許願方式", (0, 0), (400, 50), 30)]),
        label("txt_content", "", (0, 90), (560, 60), 26), choice("btn_currency1", -145), choice("btn_currency2", 145),
        close_btn((270, 190))])], 100)
write(sel)

# --- window_getcard ---
gc = root("window_getcard", "WindowGetCard", [full("space", [img(None, (0.05, 0.02, 0.1, 0.92), True)]),
    full("card", children=[node("bg", (0, 60), (720, 1100), [img()], [full("art", [img(aspect=True)])]),
        node("frame", (0, 60), (720, 1100), [img("wish_card_frame", WHITE, sliced=True)]),
        node("namebar", (0, -470), (720, 150), [img("wish_namebar", WHITE, sliced=True)]),
        node("rarity", (-270, -465), (110, 110), [img("wish_star", WHITE, aspect=True)]),
        label("txt_card", "", (40, -440), (520, 56), 38, WHITE, 3),
        label("txt_char", "", (40, -500), (520, 40), 26, (1, 0.9, 0.96, 1), 3),
        node("new", (260, -360), (120, 60), [img("wish_tag", (1, 0.35, 0.5, 1))], [label("text", "NEW", (0, 0), (120, 44), 30, WHITE)], active=False),
        label("hint", "點擊繼續", (0, -590), (300, 40), 24, (1, 1, 1, 0.8))]),
    full("btn_next", [img(None, (1, 1, 1, 0), True), click("btn_next")])], 120)
write(gc)

# --- ui_wish_allinfo ---
acell = node("item", rect=anchored((0, 1), (0, 1), (150, 210), (85, -115)), comps=[img(None, (1, 1, 1, 0))], children=[
    node("bg", (0, 14), (140, 180), [img()], [full("card", [img(aspect=True)])]),
    node("frame", (0, 14), (148, 188), [img()]), node("attr", (-50, 86), (32, 32), [img(aspect=True)]),
    node("get", (40, -56), (70, 30), [img("wish_tag", (0.45, 0.75, 0.55, 1))], [label("text", "已擁有", (0, 0), (70, 28), 16, WHITE)], active=False),
    label("txt_name", "", (0, -92), (150, 28), 18)])
allinfo = root("ui_wish_allinfo", "WishAllInfoUI", [full("screen", [img("wish_bg", WHITE, True)], [
    node("title", (0, 580), (720, 90), [img("bar_top", (1, 1, 1, 0.95), sliced=True)], [label("text", "獎池一覽", (0, 0), (300, 60), 36)]),
    button("btn_back", (-300, 580), (110, 64), color=(1, 0.78, 0.86, 1), children=[label("text", "返回", (0, 0), (110, 40), 24, WHITE)]),
    button("btn_sort", (290, 480), (120, 56), color=(1, 1, 1, 0.95), children=[label("text", "篩選", (0, 0), (120, 40), 24)]),
    node("list", (0, -60), (680, 1000), [img(None, (1, 1, 1, 0.35), True), comp("ScrollView", m_Content="@/viewport/content", m_Viewport="@/viewport", m_DefaultItem="@/viewport/content/item", m_Horizontal=False, m_Vertical=True, m_MovementType=1, m_LayoutType=2, m_Columns=4, m_Rows=5, m_SpaceX=16, m_SpaceY=16, m_Left=16, m_Top=16)], [
        full("viewport", [MASK], [
            node("content", rect=anchored((0, 1), (0, 1), (680, 0), pivot=(0, 1)), children=[acell])]),
        node("btn_top", (0, 480), (60, 30), [img("wish_arrow", WHITE)], active=False),
        node("btn_bot", (0, -480), (60, 30), [img("wish_arrow", WHITE)], active=False)])])])
write(allinfo)

# --- ui_wish_limitinfo ---
lcell = node("card00", (0, 0), (640, 380), [img(None, (1, 1, 1, 0.9), True), click()], [
    node("bg", (0, 20), (620, 320), [img()], [full("card", [img(aspect=True)])]),
    node("frame", (0, 20), (630, 330), [img()]), label("txt_name", "", (0, -166), (620, 40), 26),
    label("hint", "點擊切換進化", (220, 150), (200, 30), 18, (0.75, 0.35, 0.55, 1))])
limit = root("ui_wish_limitinfo", "WishLimitInfoUI", [full("screen", [img("wish_bg", WHITE, True)], [
    node("title", (0, 580), (720, 90), [img("bar_top", (1, 1, 1, 0.95), sliced=True)], [label("text", "機率提升", (0, 0), (300, 60), 36)]),
    button("btn_back", (-300, 580), (110, 64), color=(1, 0.78, 0.86, 1), children=[label("text", "返回", (0, 0), (110, 40), 24, WHITE)]),
    node("list", (0, -60), (680, 1040), [comp("ScrollRect", m_Content="@/viewport/content", m_Viewport="@/viewport", m_Horizontal=False, m_Vertical=True)], [
        full("viewport", [MASK], [
            node("content", rect={"m_SizeDelta": [680, 1040]}, comps=[vlayout(20, 1)], children=[lcell])])])])])
write(limit)
