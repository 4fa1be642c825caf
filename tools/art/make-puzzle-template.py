#!/usr/bin/env python3
"""Writes the puzzle gacha screen ui_puzzle_gacha into content/ui/: the main page
(picture under a grid of 12 covered pieces, the draw buttons, the cannot-buy
cover), the reward list, the one- and ten-draw results, the shop page and the
show overlay. Run from the repository root: python3 tools/art/make-puzzle-template.py"""
from artkit.ui import *

INK = (0.32, 0.2, 0.34, 1)
GOLD = (1, 0.86, 0.45, 1)
PINK = (0.75, 0.35, 0.55, 1)

S = "screen/"
GRADE = [(0.7, 0.85, 1, 1), (1, 0.75, 0.95, 1), (1, 0.86, 0.4, 1)]
palette(ink=INK, accent=PINK)
def grades(size=22, y=0):
    return [node("grade%d" % i, (0, y), (size, size), [img("wish_star", GRADE[i])], active=False) for i in range(3)]
def picture(size):
    return [node("frame", (0, 0), (size, size), [img()]),
            node("icon", (0, 0), (size - 16, size - 16), [img(aspect=True)]),
            # the clip mark over the clip picture's own mark
            node("clip", (round((size - 16) * 0.234), round((size - 16) * 0.36)), (round((size - 16) * 0.22),) * 2, [img("wish_clip", WHITE)],
                 active=False), rarity((-34, 34), (44, 22), (2, 2))]

# --- main page: the picture 600 x 450 under a 4 x 3 grid of 150 x 150 pieces ---
cells = []
for i in range(12):
    col, row = i % 4, i // 4
    x, y = -225 + col * 150, 150 - row * 150
    cells.append(node("%02d" % (i + 1), (x, y), (150, 150), [], [
        full("cover", [img("panel_round", (0.86, 0.8, 0.95, 1), sliced=True)], [
            label("mark", "?", (0, 10), (140, 80), 56, (1, 1, 1, 0.85))] + grades(30, -44)),
        node("effect", (0, 0), (170, 170), [img("wish_glow", (1, 0.9, 0.6, 1))], active=False)]))
def draw_button(name, caption, pos, sprite, ten):
    kids = [node("glow", (0, 0), (300, 150), [img("wish_glow", (1, 0.85, 0.95, 0.9))], active=False),
            label("txt_name", caption, (0, 20), (240, 40), 28, WHITE),
            node("price", (0, -24), (220, 40), [], [node("icon", (-50, 0), (36, 36), [img(aspect=True)]),
                                                   label("txt_price", "", (32, 0), (120, 38), 22, WHITE, 3)])]
    if ten:
        kids += [node("tag_sr", (-90, 62), (100, 36), [img("wish_tag", (0.95, 0.45, 0.6, 1))], [label("text", "必得SR", (0, 0), (100, 34), 18, WHITE)], active=False),
                 node("tag_discount", (90, 62), (100, 36), [img("wish_tag", (1, 0.62, 0.2, 1))], [label("text", "限時優惠", (0, 0), (100, 34), 18, WHITE)], active=False)]
    else:
        kids += [node("free", (0, -24), (220, 40), [], [label("txt_free", "免費", (0, 0), (220, 38), 22, GOLD)], active=False),
                 label("txt_cd", "", (0, -74), (240, 30), 20, INK, active=False)]
    return button(name, pos, (260, 110), sprite, sliced=False, children=kids)
def coins(pos, size):
    # the puzzle coins the player holds, in the title bar on every page
    return node("currency", pos, size, [img("panel_round", (1, 1, 1, 0.9), sliced=True)], [
        node("icon", (-size[0] / 2 + 34, 0), (size[1] - 12,) * 2, [img(aspect=True)]),
        label("txt_num", "0", (20, 0), (size[0] - 80, size[1] - 12), 26, PINK, 5)])
PIC_Y = 180
main = full("main", children=[node("picture", (0, PIC_Y), (600, 450), [img()], [full("grid", children=cells)]),
    node("info", (0, -110), (640, 80), [img("panel_round", (1, 1, 1, 0.85), sliced=True)], [label("txt_info", "", (0, 0), (600, 60), 22)]),
    draw_button("btn_one", "抽1片", (-150, -270), "wish_btn_one", False),
    draw_button("btn_ten", "抽10片", (150, -270), "wish_btn_ten", True),
    button("btn_list", (-150, -420), (220, 80), color=(1, 1, 1, 0.92), children=[
        label("text", "獎勵一覽", (0, 12), (220, 34), 22), label("txt_count", "0/99", (0, -18), (220, 30), 20, PINK)]),
    button("btn_shop", (150, -420), (220, 80), color=(1, 1, 1, 0.92), children=[label("text", "拼圖商店", (0, 0), (220, 40), 24)]),
    # Over the buttons: it takes their touches while the row is out of the player's route.
    node("cover", (0, -150), (720, 860), [img(None, (0.1, 0.05, 0.15, 0.55), True)], [
        label("text", "尚未進入此路線", (0, 90), (600, 60), 30, WHITE)], active=False)])

# --- reward list page ---
row = node("row", (0, 0), (640, 120), [img("panel_round", (1, 1, 1, 0.9), sliced=True)], [
    node("item", (-250, 0), (100, 100), [], picture(100)), label("txt_name", "", (-40, 18), (280, 40), 24, INK, 3),
    label("txt_amount", "", (-40, -22), (280, 34), 20, PINK, 3), node("marks", (170, 0), (40, 40), [], grades(34)),
    node("got", (255, 0), (90, 40), [img("wish_tag", (0.45, 0.75, 0.55, 1))], [label("text", "已獲得", (0, 0), (90, 34), 18, WHITE)], active=False)])
# The row's grade marks sit under "marks" but the cell looks for grade0..2 at its root.
row["children"] = [c for c in row["children"] if c["name"] != "marks"] + [
    node("grade%d" % i, (170, 0), (34, 34), [img("wish_star", GRADE[i])], active=False) for i in range(3)]
lst = node("list", rect=STRETCH, active=False, children=[
    node("view", (0, -110), (660, 1060), [comp("ScrollRect", m_Content=S + "list/view/viewport/content", m_Viewport=S + "list/view/viewport", m_Horizontal=False, m_Vertical=True)], [
        full("viewport", [MASK], [
            node("content", rect=anchored((0.5, 1), (0.5, 1), (660, 1600), pivot=(0.5, 1)), comps=[vlayout(12, 1)], children=[row])])])])

# --- results page ---
def result_cell(name, pos):
    return node(name, pos, (130, 190), [], [
        # the picture inset from the frame, so a round picture keeps clear of its border
        node("mask", (0, 20), (100, 100), [MASK], [node("icon", (0, 0), (88, 88), [img(aspect=True)])]),
        node("frame", (0, 20), (106, 106), [img()]),
        node("clip", (23, 56), (22, 22), [img("wish_clip", WHITE)], active=False),  # over the clip picture's own mark
        rarity((-30, 60), (44, 22), (2, 2)),
        label("txt_amount", "", (20, -18), (70, 26), 18, WHITE, 5),
        label("txt_name", "", (0, -70), (140, 30), 18, WHITE)])
ten = [result_cell("cell%02d" % (i + 1), (-260 + (i % 5) * 130, 120 - (i // 5) * 220)) for i in range(10)]
result = node("result", rect=STRETCH, active=False, children=[
    node("panel", (0, 60), (680, 640), [img("panel_round", (0.18, 0.1, 0.28, 0.8), sliced=True)], [label("title", "抽取結果", (0, 290), (400, 50), 34, GOLD)]),
    node("single", (0, 60), (680, 560), [], [result_cell("cell", (0, 0))], active=False),
    node("ten", (0, 60), (680, 560), [], ten, active=False)])

# --- shop page ---
item = node("item", (0, 0), (200, 280), [img("panel_round", (1, 1, 1, 0.95), True, True), click(S + "shop/view/viewport/content/item")], [
    # the picture sits 20 px low so the limit tab on the cell's top stays clear of its frame and rarity tag
    node("frame", (0, 30), (130, 130), [img()]), node("icon", (0, 30), (114, 114), [img(aspect=True)]),
    node("clip", (27, 71), (25, 25), [img("wish_clip", WHITE)], active=False),  # over the clip picture's own mark
    rarity((-44, 95), (40, 20), (2, 2)),  # on the frame's top edge, off a card's head
    # the amount on the frame's lower corner, inside it
    node("num_bg", (44, -20), (40, 26), [img("panel_round", (0.32, 0.2, 0.34, 0.72), sliced=True)]),
    label("txt_num", "", (44, -20), (40, 26), 18, WHITE), label("txt_name", "", (0, -60), (190, 30), 20),
    node("price", (0, -100), (180, 40), [img("panel_round", (1, 0.9, 0.95, 1), sliced=True)], [
        node("icon", (-50, 0), (32, 32), [img(aspect=True)]), label("txt_price", "", (28, 0), (110, 34), 20, PINK, 3)]),
    node("limit", (0, 124), (150, 32), [img("wish_tag", (0.55, 0.7, 1, 1))], [label("txt_limit", "", (0, 0), (150, 30), 18, WHITE)])])
shop = node("shop", rect=STRETCH, active=False, children=[
    node("view", (0, -60), (680, 900), [comp("ScrollRect", m_Content=S + "shop/view/viewport/content", m_Viewport=S + "shop/view/viewport", m_Horizontal=False, m_Vertical=True)], [
        full("viewport", [MASK], [
            node("content", rect={"m_SizeDelta": [680, 900]}, comps=[comp("GridLayoutGroup", m_CellSize=[200, 280], m_Spacing=[20, 20], m_ChildAlignment=1, m_Padding=[10, 10, 10, 10])], children=[item])])])])

show = full("show", [img(None, (0, 0, 0, 0.01), True)], active=False)
ui = root("ui_puzzle_gacha", "PuzzleGachaUI", [full("screen", [img("wish_bg", WHITE, True), comp("SlideActionDetect")], [
    main, lst, result, shop,
    node("title", (0, 490), (720, 80), [img("bar_top", (1, 1, 1, 0.95), sliced=True)], [label("txt_title", "", (0, 0), (420, 60), 34),
        coins((240, 0), (200, 52))]),
    button("btn_prev", (-330, PIC_Y), (50, 100), color=(1, 1, 1, 0.8), children=[label("text", "<", (0, 0), (50, 60), 40, PINK)]),
    button("btn_next", (330, PIC_Y), (50, 100), color=(1, 1, 1, 0.8), children=[label("text", ">", (0, 0), (50, 60), 40, PINK)]),
    # A sub-page's way back to the picture: an arrow in the title bar, told apart from the frame's 返回 that leaves.
    button("btn_return", (-290, 490), (120, 60), color=(1, 1, 1, 0.9), children=[
        label("arrow", "<", (-36, 2), (30, 50), 34, PINK), label("text", "拼圖", (14, 0), (70, 40), 24, PINK)], active=False),
    button("btn_back", (-290, 490), (120, 64), color=(1, 0.78, 0.86, 1), children=[label("text", "離開", (0, 0), (120, 40), 24, WHITE)]),
    show])])
write(ui)
