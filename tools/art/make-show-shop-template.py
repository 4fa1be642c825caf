#!/usr/bin/env python3
"""Writes the show shop template content/ui/ui_show_shop.json: the show coins with
their where-to-get button, the top panel of the current expert (picture, name, six
tag slots, the four main-attribute markers with the value, description, buy button,
rank gate and owned marker) and the experts in a recycled two-column list (picture,
name, tags, rank gate, selection and owned markers). Element paths are the screen's
contract with the code. Run from the repository root:
python3 tools/art/make-show-shop-template.py"""
from artkit.ui import *

SOFT = (0.55, 0.45, 0.52, 1)
GREEN = (0.45, 0.75, 0.55, 1)
ATTR = [(ATTR_NAMES[0], (0.93, 0.45, 0.55, 1)), (ATTR_NAMES[1], (0.45, 0.6, 0.95, 1)), (ATTR_NAMES[2], (0.95, 0.7, 0.3, 1)),
        (ATTR_NAMES[3], (0.6, 0.45, 0.85, 1))]
def tag(name, size=(96, 28), fs=15, active=True):
    return node(name, (0, 0), size, [], [full("img", [img("btn_round", (0.8, 0.8, 0.85, 1), sliced=True)]),
                                         label("txt", "", (0, 0), size, fs, WHITE)], active=active)
def grid(name, pos, size, cell, cols, children):
    return node(name, pos, size, [comp("GridLayoutGroup", m_CellSize=list(cell), m_Spacing=[6, 6], m_Constraint=1, m_ConstraintCount=cols, m_ChildAlignment=0)], children)
def marker(name, pos, size, t, color, fs=20, active=False):
    return node(name, pos, size, [img("btn_round", color, sliced=True)], [label("txt", t, (0, 0), size, fs, WHITE)], active=active)

S = "screen"
item = node("item", (0, 0), (330, 180), [img("panel_round", (1, 0.98, 0.99, 1), True, True), click()], [
    node("img_bg", (-100, 6), (130, 130), [img("circle", (0.96, 0.9, 0.94, 1))]),
    node("img_expert", (-100, 6), (120, 120), [img(aspect=True)]),
    label("txt_name", "", (60, 60), (190, 32), 20, INK, 3),
    # three tags a row, with room to the cell's border
    grid("tags", (54, -2), (180, 90), (56, 24), 3, [tag("tag00", (56, 24), 13)]),
    marker("limit", (60, -66), (190, 30), "", (0.55, 0.5, 0.58, 1), 15),
    marker("owned", (60, -66), (190, 30), "已擁有", GREEN, 15),
    full("select", [img("btn_round", (0.96, 0.5, 0.65, 0.3), sliced=True)], active=False)])

top = node("top", (0, 185), (690, 430), [img("panel_round", (1, 0.97, 0.99, 1), sliced=True)], [
    node("img_bg", (-200, 50), (240, 240), [img("circle", (0.96, 0.9, 0.94, 1))]),
    node("img_expert", (-200, 50), (220, 220), [img(aspect=True)]),
    label("txt_name", "", (120, 170), (400, 44), 30, INK, 3), node("main", (120, 118), (400, 50), [], [
        attr_caption(marker("type%d" % (k + 1), (-140, 0), (90, 36), ATTR[k][0], ATTR[k][1], 20), k + 1, "txt") for k in range(4)] + [
        label("t", "專家數值", (10, 0), (120, 36), 20, SOFT, 3), label("txt_value", "", (130, 0), (120, 40), 26, (0.85, 0.35, 0.55, 1), 3)]),
    grid("tags", (120, 25), (400, 80), (126, 32), 3, [tag("tag0%d" % i, (126, 32), 16, False) for i in range(6)]),
    label("txt_info", "", (0, -105), (640, 60), 20, INK),
    node("btn_buy", (180, -170), (240, 70), [img("btn_round", PINK, True, True), click()], [
        node("icon", (-80, 0), (40, 40), [img(aspect=True)]), label("txt", "", (20, 0), (160, 50), 24, WHITE)]),
    marker("limit", (180, -170), (280, 60), "", (0.55, 0.5, 0.58, 1), 22),
    marker("owned", (180, -170), (240, 60), "已招募", GREEN, 24)], active=False)

write(root("ui_show_shop", "ShowShopUI", [full(S, [img(None, (0.95, 0.93, 0.97, 1))], [
        # centred under the top line, clear of the back button's corner
        node("title", (0, 524), (360, 72), [img("btn_round", GOLD, sliced=True)], [label("txt", "通告商店", (0, 0), (360, 60), 32, WHITE)]),
        node("currency", (0, 450), (280, 56), [img("panel_round", (1, 1, 1, 0.9), sliced=True)], [
            node("icon", (-105, 0), (40, 40), [img(aspect=True)]), label("txt", "", (5, 0), (170, 40), 22, INK, 3),
            node("btn_getway", (110, 0), (44, 44), [img("circle", PINK, True), click()], [
                label("t", "+", (0, 2), (44, 44), 28, WHITE)])]), top,
        recycled("list", (0, -360), (700, 540), item, (330, 180), 3, 2, (16, 12), 10, 12, img("panel_round", (1, 1, 1, 0.7), True, True))])]))

