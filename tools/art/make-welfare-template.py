#!/usr/bin/env python3
"""Writes the templates of the season pass, lucky tree, bingo card, material
exchange, online-time rewards, daily draw, daily energy and code-entry screens
and windows into content/ui/. Pictures are the built-in ones of
make-sample-art.py. Run from the repository root:
python3 tools/art/make-welfare-template.py"""
from artkit.ui import *
from artkit.ui import grid as ui_grid, scroll as ui_scroll

INK = (0.36, 0.25, 0.33, 1)
SOFT = (0.55, 0.45, 0.52, 1)
PINK = (0.96, 0.66, 0.76, 1)

palette(ink=INK, accent=PINK, fs=24)
def panel(name, pos, size, color=(1, 0.98, 0.96, 1), children=None, ray=False, active=True):
    return node(name, pos, size, [img("panel_round", color, ray, True)], children, active)
def bar(name, pos, size):
    return node(name, pos, size, [comp("Slider", m_FillRect="@/fill_area/fill", m_MinValue=0, m_MaxValue=1, m_Value=0)], [
        full("track", [img("bar_track", (0.9, 0.86, 0.9, 1), sliced=True)]),
        full("fill_area", children=[node("fill", rect=anchored((0, 0), (0, 1), (0, 0)),
                                                         comps=[img("bar_fill", PINK, sliced=True)])])])
def item(name, pos, size=96, extra=None, comps=None, active=True, crop=False):
    # frame, icon with its clip mask, rarity badge over its five pictures, amount; a cropped cell keeps
    # a card's picture inside its frame and its tag on the frame's corner, off the face
    inner = size - 14
    clip = [node("mask", (0, 0), (inner, inner), [img(None, (0.25, 0.2, 0.35, 0.25))], active=False)]
    picture = (head_safe_icon((0, 15), (inner, inner), clip) if crop else
               node("icon", (0, 15), (inner, inner), [img(None)], clip))
    tag = (node("rarity", (-size / 2 + 20, size / 2 + 16), (40, 20), [img("badge_n")], badges((40, 20)), active=False) if crop else
           node("rarity", (-size / 2 + 20, size / 2 - 4), (44, 22), [img("badge_n")], badges((44, 22)), active=False))
    return node(name, pos, (size, size + 30), comps or [], [
        node("frame", (0, 15), (size, size), [img(None, (1, 1, 1, 0.9))]), picture, tag,
        label("txt_amount", "", (0, -size / 2 - 2), (size + 20, 26), 18, SOFT)] + (extra or []), active)
def scroll(pos, size, cell, cell_size, horizontal=False, spacing=10, extra=None):
    # a horizontal list leaves room before its first cell: the pass window scrolls the level reached there
    layout = ui_grid(cell_size, spacing, 3 if horizontal else 1, m_Padding=[96 if horizontal else 6, 6, 6, 6],
                  **({"m_Constraint": 2, "m_ConstraintCount": 1, "m_StartAxis": 1} if horizontal else {"m_Constraint": 1, "m_ConstraintCount": 1}))
    return ui_scroll("list", pos, size, content([cell], [layout, fitter(not horizontal)], LEFT if horizontal else TOP),
                     horizontal=horizontal, extra=extra)
def banner(base, pos, size, extra=None):
    w, h = size
    return panel("banner", pos, size, (0.98, 0.88, 0.9, 1), [label("txt_title", "", (0, h / 2 - 30), (w - 40, 40), 28),
        label("txt_time", "", (0, h / 2 - 64), (w - 40, 28), 18, SOFT),
        label("txt_content", "", (0, h / 2 - 110), (w - 40, 60), 20)] + (extra or []))
def screen(name, cls, children):
    return root(name, cls, [full("screen", [img("login_bg", (0.95, 0.93, 0.97, 1))], children)])

# --- window_pass ---
W, H = 680, 1160
def reward_element(name, pos):
    return item(name, pos, 90, [node("taken", (0, 15), (70, 40), [img("claimed")], active=False)],
                [img(None, (1, 1, 1, 0.01), True), comp("CanvasGroup"), click()])
row = panel("row00", (0, 0), (150, 470), (1, 0.97, 0.95, 1), [
    label("txt_lv", "", (0, 205), (140, 34), 22, (0.8, 0.45, 0.55, 1)),
    reward_element("paid00", (0, 110)), reward_element("paid01", (0, -15)),
    node("line", (0, -85), (130, 4), [img(None, (0.9, 0.8, 0.85, 1))]),
    reward_element("normal", (0, -160))])
def lv_block(pos):
    return node("lv", pos, (620, 80), [], [label("txt_lv", "", (-220, 10), (180, 40), 26, (0.8, 0.45, 0.55, 1), 3),
        bar("bar", (60, 10), (340, 22)), label("txt_progress", "", (260, 10), (110, 34), 20, SOFT, 5)])
page_reward = node("reward", (0, -120), (660, 880), [], [lv_block((0, 390)),
    node("vip", (-240, 320), (150, 44), [img("ribbon", (0.98, 0.78, 0.35, 1), sliced=True)], [label("t", "VIP通行證", (0, 0), (150, 44), 20, WHITE)]),
    node("vvip", (-240, 320), (150, 44), [img("ribbon", (0.75, 0.55, 0.95, 1), sliced=True)], [label("t", "高級通行證", (0, 0), (150, 44), 20, WHITE)], active=False),
    pill("btn_up", (-70, 320), (150, 50), "看高級 ▲", BLUE, 20),
    pill("btn_down", (-70, 320), (150, 50), "看VIP ▼", BLUE, 20, active=False),
    node("btn_buy", (160, 320), (220, 60), [img("btn_round", (0.98, 0.7, 0.4, 1), True, True), click()], [
        # the code writes only the price: the word says what the price is for
        full("can_buy", children=[label("caption", "購買", (-50, 0), (64, 50), 24, WHITE),
                                  node("icon", (2, 0), (40, 40), [img("icon_gem")], active=False),
                                  label("text", "", (76, 0), (100, 50), 24, WHITE, 3)]),
        label("bought", "", (0, 0), (200, 50), 24, WHITE, active=False)]),
    node("track_names", (-250, 0), (110, 470), [], [label("paid", "付費", (0, 120), (110, 40), 22, (0.8, 0.45, 0.55, 1)),
                                                    label("free", "免費", (0, -160), (110, 40), 22, SOFT)]),
    scroll((60, 0), (540, 490), row, (150, 470), True, 10,
           [node("btn_left", (-280, 0), (30, 60), [img("btn_round", BLUE, sliced=True)], [label("t", "<", (0, 0), (30, 60), 22, WHITE)], active=False),
            node("btn_right", (280, 0), (30, 60), [img("btn_round", BLUE, sliced=True)], [label("t", ">", (0, 0), (30, 60), 22, WHITE)], active=False)]),
    pill("btn_addexp", (-150, -320), (240, 64), "提升等級", BLUE), pill("btn_getall", (150, -320), (240, 64), "全部領取")])
mission = panel("mission00", (0, 0), (620, 170), (1, 0.97, 0.95, 1), [
    label("txt_title", "", (-80, 58), (420, 36), 24, INK, 3),
    node("progress", (-80, -10), (440, 100), [vlayout(4, 1)], [
        node("line", (0, 0), (430, 44), [], [label("txt_title", "", (-70, 8), (290, 28), 17, SOFT, 3), bar("bar", (-70, -14), (290, 12)),
                                            label("txt_value", "", (130, 0), (90, 30), 18, INK, 5)])]),
    node("reward", (182, 10), (80, 80), [], [node("frame", (0, 0), (80, 80), [img("panel_round", (0.98, 0.9, 0.93, 1), sliced=True)]),
                                            node("icon", (0, 0), (64, 64), [img(None)]), label("txt_amount", "", (0, -48), (90, 26), 18, SOFT)]),
    pill("btn", (262, 0), (88, 56), "前往", PINK, 20)])
page_mission = node("mission", (0, -120), (660, 880), [], [lv_block((0, 390)),
    scroll((0, 0), (640, 680), mission, (620, 170)),
    pill("btn_addexp", (-150, -380), (240, 64), "提升等級", BLUE),
    pill("btn_getall", (150, -380), (240, 64), "全部領取")], active=False)
goods = panel("goods00", (0, 0), (190, 260), (1, 0.97, 0.95, 1), [node("img_goods", (0, 40), (120, 120), [img(None)]),
    label("txt_name", "", (0, -40), (180, 30), 18, INK),
    node("price", (0, -90), (180, 40), [], [node("icon", (-50, 0), (32, 32), [img(None)]), label("txt_currency", "", (-50, 0), (40, 30), 16, SOFT, active=False),
                                           label("txt_price", "", (20, 0), (110, 34), 20, INK)]),
    node("discount", (0, -62), (180, 30), [], [node("icon", (-50, 0), (24, 24), [img(None)], active=False), label("txt_currency", "", (-50, 0), (40, 24), 14, SOFT, active=False),
                                              label("txt_price", "", (20, 0), (110, 26), 16, SOFT)], active=False),
    label("limit", "", (0, 112), (180, 26), 15, (0.8, 0.45, 0.55, 1), active=False),
    node("tag", (-62, 112), (70, 30), [], [node(n, (0, 0), (70, 30), [img("ribbon", c, sliced=True)], [label("t", t, (0, 0), (70, 30), 14, WHITE)], active=False)
                                          for n, t, c in (("new", "新品", PINK), ("recommend", "推薦", BLUE), ("onsale", "特價", (0.98, 0.7, 0.4, 1)), ("limit", "限購", (0.75, 0.55, 0.95, 1)))], active=False),
    full("cover", [img("panel_round", (0.2, 0.15, 0.2, 0.5), sliced=True)], [
        label("soldout", "已售完", (0, 0), (180, 40), 26, WHITE, active=False), label("vip", "VIP", (0, 0), (180, 40), 26, WHITE, active=False)], active=False)])
goods["components"] += [click()]
goods["components"][0]["fields"]["m_RaycastTarget"] = True
goods["children"][3]["children"][0]["components"] = [comp("Text", m_Text="", m_FontSize=15, m_Alignment=4, m_Color=[0.8, 0.45, 0.55, 1], m_RaycastTarget=False)]
page_shop = node("shop", (0, -120), (660, 880), [], [
    node("coin", (200, 390), (200, 50), [img("panel_round", (0.98, 0.9, 0.93, 1), sliced=True)], [node("icon", (-70, 0), (36, 36), [img(None)]),
                                                                                           label("txt", "0", (20, 0), (130, 40), 22, INK)]),
    node("list", (0, -30), (640, 780), [], [])], active=False)
page_shop["children"][1] = scroll((0, -30), (640, 780), goods, (190, 260))
page_shop["children"][1]["children"][0]["children"][0]["components"][0]["fields"].update({"m_Constraint": 1, "m_ConstraintCount": 3})
def page_tab(name, pos, text, on, page):
    return node(name, pos, (200, 60), [img("tab_off", (0.88, 0.84, 0.9, 1), True, True),
        comp("Toggle", m_IsOn=on, m_Group="@..", m_Graphic="@/on"),
        comp("ToggleControl", m_OnGameObj=page)], [
        node("on", (0, 0), (200, 60), [img("tab_on", (0.96, 0.62, 0.74, 1), False, True)]), label("text", text, (0, 0), (200, 60), 24, WHITE)])
write(popup("window_pass", "WindowPass", (W, H), [
    banner("window", (0, 460), (640, 200), [pill("btn_preview", (240, -60), (120, 50), "預覽", BLUE, 20, active=False)]),
    node("tabs", (0, 330), (640, 64), [comp("ToggleGroup", m_AllowSwitchOff=False)], [
        page_tab("tab_reward", (-215, 0), "獎勵", True, "window/pages/reward"),
        page_tab("tab_mission", (0, 0), "任務", False, "window/pages/mission"),
        page_tab("tab_shop", (215, 0), "商店", False, "window/pages/shop")]),
    node("pages", (0, 0), (660, 1160), [], [page_reward, page_mission, page_shop]), corner_close(W, H)]))

# --- lucky tree windows ---
W, H = 680, 1120
cells = []
for i in range(1, 14):
    col, rowi = (i - 1) % 4, (i - 1) // 4
    # clear of the page arrows at the sides; the outer prizes hang lower on the crown's round edge
    x, y = -210 + col * 140, 130 - rowi * 150 - (36 if col in (0, 3) else 0)
    if i == 13: x, y = 0, 130 - 3 * 150
    cells.append(item("item%02d" % i, (x, y), 96, crop=True, extra=[node("special", (0, 15), (104, 104), [img("cell_glow", (0.98, 0.85, 0.4, 0.8), sliced=True)], active=False),
                                                   node("got", (0, 15), (80, 44), [img("claimed")], active=False)]))
for c in cells:  # each prize hangs from the leaves by a ribbon with a bow; the special glow goes under the icon
    special = next(x for x in c["children"] if x["name"] == "special")
    c["children"].remove(special)
    c["children"][:0] = [node("ribbon", (0, 78), (4, 34), [img(None, (0.86, 0.3, 0.32, 1))]),
                         node("bow", (0, 70), (30, 20), [img("luckytree_bow")]), special]
    # the amount on a small dark plate, readable on the leaves
    amount = next(x for x in c["children"] if x["name"] == "txt_amount")
    at = c["children"].index(amount)
    c["children"][at:at + 1] = [node("amount_bg", (0, -50), (70, 26), [img("panel_round", (0.18, 0.36, 0.24, 0.78), sliced=True)]),
                                label("txt_amount", "", (0, -50), (70, 26), 18, WHITE)]
write(popup("window_luckytree", "WindowLuckyTree", (W, H), [node("info", (0, 0), (W, H), [], [
        # the gift line right under the event's text: the banner holds four lines, no gap
        banner("window/info", (0, 455), (640, 170), [
            pill("btn_rule", (-260, 55), (90, 44), "規則", BLUE, 18, active=False),
            label("txt_giftgold", "", (0, -62), (600, 30), 20, (0.85, 0.5, 0.3, 1), active=False)]),
        label("txt_name", "", (0, 320), (600, 40), 28, (0.8, 0.45, 0.55, 1)),
        node("price", (-150, -400), (260, 44), [], [node("icon", (-100, 0), (36, 36), [img(None)]), label("text", "", (20, 0), (200, 40), 20, INK, 3)]),
        label("txt_times", "", (160, -400), (280, 36), 20, SOFT), pill("btn_buy", (0, -480), (280, 70), "", PINK, 26)]),
    # the tree stands behind its prizes: still while the window waits, shaking while it draws
    node("idle", (0, -40), (640, 620), [img("luckytree_idle")]),
    node("perform", (0, -40), (640, 620), [img("luckytree_shake"), comp("Animator")], active=False),
    node("items", (0, -40), (640, 620), [comp("Animator")], cells),
    pill("btn_skip", (260, -480), (100, 50), "跳過", BLUE, 20, active=False),
    pill("btn_next", (290, 0), (50, 90), ">", BLUE, 26, active=False),
    pill("btn_pre", (-290, 0), (50, 90), "<", BLUE, 26, active=False),
    pill("btn_preview", (-260, -480), (100, 50), "預覽", BLUE, 20, active=False), corner_close(W, H)]))
write(popup("window_luckytree_reward", "WindowLuckyTreeReward", (460, 420), [
    label("title", "恭喜獲得", (0, 160), (400, 44), 30, (0.8, 0.45, 0.55, 1)),
    node("item", (0, 40), (120, 150), [], [node("frame", (0, 15), (120, 120), [img(None)]), node("icon", (0, 15), (100, 100), [img(None)]),
                                          label("txt_amount", "", (0, -62), (140, 28), 20, SOFT)]),
    label("txt_name", "", (0, -80), (400, 36), 24), pill("btn_ok", (0, -160), (200, 60), "確定")]))
# sized for a rule of a few lines, as the tree's is
write(popup("window_luckytree_rule", "WindowLuckyTreeRule", (560, 370), [
    label("title", "規則說明", (0, 135), (500, 44), 30, (0.8, 0.45, 0.55, 1)),
    node("scroll", (0, 15), (500, 160), [img("panel_round", (0.98, 0.95, 0.96, 1), sliced=True)], [label("txt_content", "", (0, 0), (470, 136), 20, INK, 0)]),
    pill("btn_ok", (0, -125), (200, 60), "確定")]))

# --- bingo card ---
grid = []
for i in range(1, 10):
    x, y = -150 + ((i - 1) % 3) * 150, 150 - ((i - 1) // 3) * 150
    grid.append(node("grid0%d" % i, (x, y), (146, 146), [], [
        full("out", [img("panel_round", (0.96, 0.72, 0.8, 1), True, True), click()],
             children=[label("t", str(i), (0, 0), (100, 60), 40, WHITE)]),
        full("content", [img("panel_round", (1, 0.97, 0.95, 1), True, True), click()],
             children=[label("text", "", (0, 0), (136, 136), 17)], active=False)]))
def line_cell(j, pos):
    return node("line0%d" % j, pos, (96, 126), [], [item("item", (0, 0), 80, [
        node("not_complete", (0, 15), (80, 80), [img(None, (0.2, 0.15, 0.2, 0.45))]), node("taken", (0, 15), (70, 40), [img("claimed")], active=False)],
        [img(None, (1, 1, 1, 0.01), True), click()])])
# Each line's reward sits level with its row (right of the board) or under its column; the icon
# stands 15 above its cell's middle, so the rows' cells sit 15 lower than the rows.
SQ_X, SQ_Y, SQ_STEP = -60, 150, 150
ROW_X, COL_Y = SQ_X + 300, SQ_Y - 305
lines = [line_cell(j, pos) for j, pos in zip(range(1, 7), [(ROW_X, SQ_Y + SQ_STEP * (1 - r) - 15) for r in range(3)] +
                                             [(SQ_X + SQ_STEP * (c - 1), COL_Y) for c in range(3)])]
write(root("ui_squareup", "SquareupUI", [full("window", [img(None, (0.95, 0.93, 0.97, 1))], [
    full("bg", [img(None, (1, 1, 1, 0.0))]),
    # a tap beside the card goes back, as the frame's back button does
    full("space", [img(None, CLEAR, True), click()]), label("txt_title", "", (0, 520), (640, 50), 32),
    label("txt_content", "", (0, 470), (640, 40), 20, SOFT),
    node("square", (SQ_X, SQ_Y), (460, 460), [img("panel_round", (0.9, 0.86, 0.92, 1), sliced=True)], [
        node("picture", (0, 0), (440, 440), [img("home_bg")]), node("grid", (0, 0), (450, 450), [], grid)]), *lines,
    node("total", (ROW_X, COL_Y + 15), (110, 110), [img("btn_round", (0.98, 0.7, 0.4, 1), True, True), click()], [
        # the lock dims the button, not its caption, which stays readable on it
        full("lock", [img("panel_round", (0.2, 0.15, 0.2, 0.5), sliced=True)]), label("t", "全部完成", (0, 0), (110, 40), 20, WHITE)]),
    node("card", (0, -385), (620, 150), [img("panel_round", (1, 0.97, 0.95, 1), sliced=True)], [
        node("img_bg", (-240, 0), (110, 130), [img(None)]), node("img_card", (-240, 0), (100, 120), [img(None)]), node("img_frame", (-240, 0), (110, 130), [img(None)]),
        node("img_attr", (-170, 50), (36, 36), [img(None)]),
        # what the card is: the prize of the whole board
        label("prize", "全部完成獎勵", (60, 28), (400, 30), 18, SOFT, 3),
        label("txt_name", "", (60, -14), (400, 40), 24, INK, 3)], active=False)])]))

# --- material exchange ---
def ex_item(name, pos):
    return node(name, pos, (96, 150), [], [node("frame", (0, 25), (86, 86), [img(None)]),
        node("icon", (0, 25), (76, 76), [img(None)], [node("mask", (0, 0), (76, 76), [img(None, (0.25, 0.2, 0.35, 0.25))], active=False)]),
        node("rarity", (-34, 62), (44, 22), [img("badge_n")], badges((44, 22)), active=False),
        label("txt_name", "", (0, -32), (110, 26), 15, SOFT), label("txt_amount", "", (0, -58), (120, 26), 17, INK)])
ex_row = panel("exchange_activity_item", (0, 0), (640, 250), (1, 0.97, 0.95, 1), [
    # the texts and the button kept clear of the row's rounded edges
    label("txt_title", "", (-100, 100), (380, 36), 24, INK, 3),
    label("txt_content", "", (-100, 70), (380, 28), 16, SOFT, 3), node("detail", (-40, -30), (560, 160), [], [
        node("exchange_list", (-85, 0), (340, 160), [], [ex_item("exchange_item00", (-120, 0)), label("plus00", "+", (-60, 25), (24, 40), 30, SOFT),
                                                         ex_item("exchange_item01", (0, 0)), label("plus01", "+", (60, 25), (24, 40), 30, SOFT),
                                                         ex_item("exchange_item02", (120, 0))]),
        label("arrow", "→", (100, 25), (40, 40), 32, SOFT), ex_item("reward_item", (170, 0))]),
    node("progress", (238, 60), (120, 60), [], [label("text", "", (0, 12), (120, 30), 18, INK), bar("slider", (0, -14), (110, 12))]),
    pill("button_get", (238, -40), (120, 60), "兌換", PINK, 22)])
# the banner as tall as its three lines, the list right under it
write(screen("ui_exchange_activity", "ExchangeActivityUI", [banner("screen", (0, 420), (680, 160)),
    # this screen's list is "scrollview": a recycling list, as many rows as the event holds
    recycled("scrollview", (0, -115), (680, 860), ex_row, (640, 250), 4, top=6, left=20)]))

# --- online-time rewards ---
online_cell = node("item", (0, 0), (620, 130), [img("panel_round", (1, 0.97, 0.95, 1), True, True), click()], [
    node("rarity_frame", (-240, 0), (104, 104), [img("panel_round", (0.98, 0.91, 0.8, 1), sliced=True)],
         [node(n, (0, 0), (10, 10), [img(sp)], active=False)
          for n, sp in zip(("N", "NH", "R", "SR", "SSR"), ("panel_round", "tab_off", "tab_on", "cell_glow", "btn_round"))]),
    node("icon", (-240, 0), (88, 88), [img(None)], [node("mask", (0, 0), (88, 88), [img(None, (0.2, 0.15, 0.2, 0.45))], active=False)]),
    node("taken", (-240, 0), (80, 44), [img("claimed")], active=False),
    label("txt_name", "", (-25, 22), (270, 36), 24, INK, 3),
    label("txt_amount", "", (-25, -20), (270, 30), 20, SOFT, 3),
    node("time", (210, 0), (150, 54), [img("panel_round", (0.98, 0.9, 0.93, 1), sliced=True)], [label("text", "", (0, 0), (140, 40), 22, (0.8, 0.45, 0.55, 1))], active=False),
    node("claim", (210, 0), (150, 54), [img("btn_round", PINK, sliced=True)], [label("t", "可領取", (0, 0), (150, 40), 22, WHITE)], active=False),
    node("wait", (210, 0), (150, 54), [img("panel_round", (0.93, 0.9, 0.94, 1), sliced=True)], [label("t", "等待中", (0, 0), (150, 40), 20, SOFT)], active=False)])
write(screen("ui_online_reward", "OnlineRewardUI", [banner("screen", (0, 400), (680, 200)),
    recycled("list", (0, -150), (660, 860), online_cell, (620, 130), 8)]))

# --- daily draw ---
draw_cell = node("item", (0, 0), (140, 170), [img("panel_round", (1, 0.97, 0.95, 1), sliced=True)], [
    node("icon", (0, 25), (96, 96), [img(None)]), label("txt_name", "", (0, -45), (130, 28), 16, INK), label("txt_amount", "", (0, -70), (130, 26), 16, SOFT)])
draw_list = node("list", (0, -255), (620, 190), [img(None, (1, 1, 1, 0.01), True), comp("ScrollView", m_Content="@/viewport/content", m_Viewport="@/viewport", m_DefaultItem="@/viewport/content/item", m_Horizontal=True, m_Vertical=False, m_MovementType=1, m_LayoutType=0, m_Columns=4, m_SpaceX=12, m_Top=10, m_Left=8)], [
    full("viewport", [MASK], [node("content", rect=anchored((0, 1), (0, 1), (0, 190), pivot=(0, 1)), children=[
            dict(draw_cell, rect=anchored((0, 1), (0, 1), (140, 170), (78, -95)))])])])
# each dye a flask of its colour on a light plate
dyes = [button("dye%d" % k, (-250 + (k - 1) * 100, 0), (90, 90), "btn_round", (1, 0.98, 0.96, 1),
               [node("icon", (0, 0), (76, 76), [img("dye_%d" % k)])]) for k in range(1, 7)]
write(root("window_daily_draw", "WindowDailyDraw", [full("space", [img(None, (0, 0, 0, 0.6), True)]),
    full("screen", children=[node("window", (0, 0), (680, 900), [img("panel_round", WHITE, True, True)], [
            node("normal", (0, 0), (680, 900), [], [
                label("txt_title", "", (0, 400), (600, 44), 30), label("txt_date", "", (0, 362), (600, 30), 18, SOFT),
                label("txt_content", "", (0, 340), (600, 40), 20), label("txt_left", "", (0, -70), (600, 36), 22, (0.8, 0.45, 0.55, 1)),
                # the pool's prizes, under their caption: one of them is what a wish brings
                label("pool", "可能獲得的獎勵", (0, -122), (600, 30), 18, SOFT), draw_list,
                pill("btn_again", (-130, -400), (220, 60), "再抽一次", PINK, 22, active=False),
                pill("btn_share", (130, -400), (220, 60), "分享", BLUE, 22, active=False)]),
            corner_close(680, 900),
            # the wishing pool itself, the dyes over its water
            node("fountain", (0, 130), (640, 300), [img("dailydraw_pool", WHITE)], [
                # the caption and the dyes in the panel's middle, as much room above as below
                label("hint", "今天的顏色，會帶來什麼好運呢？", (0, 65), (600, 36), 22, SOFT), node("dyes", (0, -32), (640, 100), [], dyes)]),
            node("reward", (0, 130), (640, 300), [img("panel_round", (1, 0.95, 0.85, 1), True, True)], [
                node("icon", (0, 40), (120, 120), [img(None)]), label("txt_name", "", (0, -50), (600, 36), 26),
                label("txt_amount", "", (0, -84), (300, 30), 20, SOFT), label("txt_count", "", (200, 40), (180, 30), 18, SOFT, active=False),
                label("txt_message", "", (0, -120), (600, 30), 18, (0.8, 0.45, 0.55, 1))], active=False)]),
        # the share panel slides in as a whole and out inside it
        node("share", (0, -480), (680, 200), [comp("TweenAnchoredPosition", m_From=[0, -800], m_To=[0, -480], m_Duration=0.2)], [
            node("panel", (0, 0), (680, 200), [img("panel_round", (1, 1, 1, 1), True, True),
                comp("TweenAnchoredPosition", m_From=[0, 0], m_To=[0, -400], m_Duration=0.2)], [
                pill("btn_share1", (-120, 0), (200, 64), "分享一", BLUE, 22),
                pill("btn_share2", (120, 0), (200, 64), "分享二", BLUE, 22)])], active=False)]),
] + pop_tweens(), 100))

# --- daily energy and code entry ---
# The card under the title, clear of the close button; under it when the energy is handed out
# (the two times of the sample world's parameters 803 and 804, two hours each).
write(popup("window_dailyenergy", "WindowDailyEnergy", (520, 560), [
    node("bg", (0, 40), (420, 250), [], [node("img_DailyEnergyBG0%d" % k, (0, 0), (420, 250), [img("panel_round", c, sliced=True)], [label("t", "", (0, 0), (10, 10), 10)], active=False)
                                         for k, c in zip((1, 2, 3), [(1, 0.9, 0.8, 1), (0.9, 0.95, 1, 1), (0.9, 1, 0.9, 1)])]),
    label("title", "免費體力", (0, 220), (360, 44), 30, (0.8, 0.45, 0.55, 1)),
    node("icon", (0, 70), (120, 120), [img("icon_energy")]), label("txt_amount", "", (0, -45), (400, 44), 30),
    label("txt_when", "每天 12:00、18:00 起各兩小時可領取一次", (0, -130), (460, 30), 20, (0.55, 0.45, 0.55, 1)),
    pill("btn_get", (0, -205), (240, 64), "領取"), corner_close(520, 560)]))
write(popup("window_exchange", "WindowExchange", (520, 360), [
    label("title", "序號兌換", (0, 130), (480, 44), 30, (0.8, 0.45, 0.55, 1)),
    node("InputField", (0, 20), (420, 70), [img("panel_round", (0.96, 0.94, 0.96, 1), True, True),
                                            comp("InputField", m_TextComponent="@/text", m_Placeholder="@/placeholder")],
         [label("text", "", (0, 0), (400, 60), 24, INK, 3), label("placeholder", "請輸入序號", (0, 0), (400, 60), 24, (0.7, 0.66, 0.72, 1), 3)]), pill("btn_ok", (0, -110), (200, 60), "確定"),
    corner_close(520, 360)]))
print("welfare templates written")
