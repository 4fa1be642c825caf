#!/usr/bin/env python3
"""Writes the home screen template content/ui/ui_menu.json: the room, the home page
with its feature buttons, event slots, shelf, banner, packages and daily gift, the
bottom menu and the currency and name bars (the three frame groups each with an
override-sorting canvas and a raycaster of their own). Run from the repository
root: python3 tools/art/make-home-template.py"""
import json
from artkit.ui import *
palette(ink=(0.3, 0.22, 0.3, 1))
def hints(pos):
    return node("Hints", pos, (24,24), [img("dot_red")], active=False)
def group_canvas():
    return [comp("Canvas", m_OverrideSorting=True, m_SortingOrder=20), comp("GraphicRaycaster")]

FEATURES = [("Left", "btn_Ring", "menu_wish", "許願"), ("Left", "btn_Wish", "menu_card", "卡牌"),
            ("Left", "btn_Phone", "menu_phone", "手機"), ("Left", "btn_Outside", "menu_outside", "外出"),
            ("Right", "btn_CityCat", "menu_cat", "貓咪"), ("Right", "btn_Stroke", "menu_variety", "娛樂通告"),
            ("Right", "btn_RedCarpet", "menu_star", "星光大道"), ("Right", "btn_CharacterNote", "menu_date", "約會"),
            ("Right", "btn_Album", "menu_album", "成就")]
left_y = [330, 200, 70, -60]; right_y = [330, 210, 90, -30, -150]
def feature(side, name, picture, lbl, y):
    # each button a picture of where it leads (make-menu-icons-art.py), its name under it
    path = "Homepage_main/%s/%s" % (side, name)
    return node(name, (0, y), (88, 88), [img(picture, (1,1,1,1), True, aspect=True), click(path)], [
        node("label", (0, -56), (120, 30), [img("panel_round", (1,1,1,0.85), sliced=True)], [label("text", lbl, (0,0), (120,30), 20)]),
        hints((36, 36)),
        # shown while the feature is still locked (the button is then greyed out)
        node("lockmark", (32, -16), (40, 40), [img("menu_lock")], active=False)])
left = [feature(*f, left_y[i]) for i, f in enumerate(FEATURES[:4])]
right = [feature(*f, right_y[i]) for i, f in enumerate(FEATURES[4:])]

# The banner stands in the room's lower right corner, under the right-hand buttons and clear of
# the performer in the middle: its pages, and under them the arrows with the dots between.
cell = node("cell", (0,0), (210,92), [img(None, (1,1,1,1), True, aspect=False), click("Homepage_main/banner/banner/scroll_banner/cell"),
            comp("BannerLoopTableViewCell"), comp("ElementBanner")])
banner = node("banner", (245, -350), (220, 140), [], [node("banner", (0,0), (220,140), [], [
    # the mask is one page wide: the pages beside the shown one stay hidden
    node("scroll_banner", (0, 18), (210, 92), [EMPTY, comp("RectMask2D"),
        comp("PagePoint", m_UnselectedPage="sprite:dot_off", m_SelectedPage="sprite:dot_on"),
        comp("BannerLoopTableViewController", m_CellBase="Homepage_main/banner/banner/scroll_banner/cell")], [cell]),
    button("btn_prev", (-90, -48), (30, 30), color=(0.85,0.7,0.8,0.9), children=[label("txt", "<", (0,1), (30,30), 20, (1,1,1,1))]),
    button("btn_next", (90, -48), (30, 30), color=(0.85,0.7,0.8,0.9), children=[label("txt", ">", (0,1), (30,30), 20, (1,1,1,1))]),
    node("page", (0, -48), (140, 16), [hlayout(6, 4)],
        [node("page01", (0,0), (12,12), [img("dot_off")], active=False)])])])

def slot(name, x):
    return node(name, (x, 0), (100, 100), [img(None, (1,1,1,1), True, aspect=True), click("Homepage_main/activity/" + name)],
                [hints((40, 40))], active=False)
shelf = node("shelves01", (230, 0), (100, 100), [img(None, (1,1,1,1), True, aspect=True), click("Homepage_main/activity/shelves01")], [
    node("name", (0, -62), (150, 28), [img("panel_round", (1,1,1,0.85), sliced=True)], [label("text", "", (0,0), (150,28), 18)]),
    node("time", (0, -34), (90, 26), [img("panel_round", (0.35,0.25,0.4,0.85), sliced=True)], [label("text", "", (0,0), (90,26), 18, (1,1,1,1))]),
    hints((40, 40))], active=False)
# A little below the top row's middle: the news banners (make-phone-scenes.py) hide the player's
# bar whole and end above these icons' red dots.
activity = node("activity", (0, 430), (720, 120), [], [slot("event01", 110), slot("event02", 230), shelf])

top = node("Top", (0, 450), (720, 80), [], [
    node("btn_DailyEnergy", (-230, 0), (170, 64), [], [button("btn", (0,0), (170, 64), color=(1,0.86,0.45,1), children=[
        label("title", "免費體力", (0, 12), (160, 28), 20), label("text", "", (0, -14), (160, 26), 18)])], active=False),
    button("btn_CatTreasure", (-50, 0), (150, 64), color=(0.95,0.8,0.65,1), children=[label("text", "貓咪寶藏", (0,0), (150,64), 22)], active=False)])

packages = node("DiscountPackages", (0, 360), (420, 100), [], [
    node("btn_DiscountPackage0%d" % i, (-150 + 100 * (i - 1), 0), (90, 90), [img("panel_round", (1,0.9,0.8,1), True, True),
        click("Homepage_main/DiscountPackages/btn_DiscountPackage0%d" % i)],
        # The time left under the name, clear of the package's picture, both on a light plate: the
        # room's window behind them is dark in places and light in others.
        [node("plate", (0, -68), (98, 54), [img("panel_round", (1,1,1,0.85), False, True)]),
         label("text", "", (0, -56), (120, 28), 18), label("time", "", (0, -80), (110, 24), 16, (0.8,0.2,0.38,1))],
        active=False) for i in range(1, 5)], active=False)

gift = node("DailyDialogGift", (-100, -195), (400, 140), [], [
    node("tweener_dailydialog_open", (0,0), (0,0), [comp("TweenScale", enabled=False, m_From=[0.9,0.9,1], m_To=[1,1,1], m_Duration=0.2)]),
    node("tweener_dailydialog_close", (0,0), (0,0), [comp("TweenScale", enabled=False, m_From=[1,1,1], m_To=[0.9,0.9,1], m_Duration=0.2)]),
    node("btn_Avatar", (-130, 0), (110, 110), [img(None, (1,1,1,1), True, aspect=True), click("Homepage_main/DailyDialogGift/btn_Avatar")], [
        # The bubble hangs under the avatar, on the floor beside the lead's legs: to the right it
        # would lie across his arm.
        node("talk", (-10, -76), (214, 76), [img("panel_round", (1,1,1,0.95), True, True), click("Homepage_main/DailyDialogGift/btn_Avatar/talk")], [
            label("text", "", (0, 9), (194, 48), 20), label("btn_click", "點我領取 ▶", (40, -23), (120, 24), 16, (0.85,0.35,0.5,1))])]),
    hints((-90, 45))], active=False)

main = full("Homepage_main", group_canvas(), children=[
    node("Left", (-290, 0), (120, 720), [], left), node("Right", (290, 0), (120, 720), [], right),
    top, activity, packages, banner, gift])

def chip(name, icon, icon_size, x, btn):
    return [node(name + "_bg", (x, 0), (124, 42), [img("panel_round", (1,1,1,0.9), sliced=True)], [node("icon", (-46, 0), icon_size, [img(icon, aspect=True)])]),
            label(name + "_number", "0", (x + 3, 0), (62, 40), 18),
            button(btn, (x + 47, 0), (28, 28), color=(0.95,0.6,0.75,1), children=[label("txt", "+", (0,2), (28,28), 22, (1,1,1,1))])]
currency = node("Currency", (168, 600), (370, 60), [], chip("Energy", "icon_energy", (22, 30), -128, "btn_addEnergy") +
                chip("Money", "icon_coin", (28, 28), 0, "btn_addMoney") + chip("Diamond", "icon_gem", (28, 28), 128, "btn_addDiamond"))
# chip() names its numbers "<name>_number": the paths want "Energy_number" etc.
namelv = node("PlayerNameLv", (-200, 555), (320, 130), [], [node("Avatar", (-95, 0), (120, 120), [], [
        node("AvatarMask", (0, 0), (100, 100), [img("circle", (1,1,1,1)), comp("Mask")], [node("card_bg", (0,0), (100,100), [img(None)]), node("card", (0,0), (100,100), [img(None, aspect=True)])]),
        node("AvatarFrame", (0, 0), (124, 124), [img(None, aspect=True)])]),
    node("name_bg", (70, 22), (200, 40), [img("panel_round", (1,1,1,0.9), sliced=True)]),
    label("Name", "", (70, 22), (190, 40), 24),
    node("Friend_bg", (40, -26), (120, 34), [img("panel_round", (0.95,0.6,0.75,1), sliced=True)], [label("Level", "", (0,0), (120,34), 22, (1,1,1,1))]),
    node("btn_CharacterSystem", (-95, 0), (120, 120), [EMPTY, comp("Button")], [hints((46, 46))])])
back = button("Back", (-300, 590), (110, 60), color=(0.95,0.6,0.75,1), children=[label("text", "返回", (0,0), (110,60), 24, (1,1,1,1))], active=False)
playerlist = full("PlayerList", group_canvas(), children=[
    node("bar", (0, 585), (720, 110), [img("bar_top", (1,0.9,0.95,0.7), sliced=False)]), namelv, back, currency])

BOT = [("Calendar", "行事曆", -280), ("Notebook", "記事本", -140), ("Story", "劇情", 0), ("Mall", "商城", 140), ("Menu", "選單", 280)]
bots = [button(n, (x, -585), (128, 86), color=(1,1,1,1), children=[label("text", t, (0,0), (128,86), 26), hints((52, 32))]) for n, t, x in BOT]
bots[2]["components"][0]["fields"]["m_Color"] = [1, 0.75, 0.85, 1]
bots.append(button("Return", (0, -585), (128, 86), color=(1,0.75,0.85,1), children=[label("text", "首頁", (0,0), (128,86), 26)], active=False))
# Over any other screen the way home takes the story button's middle slot, so the bar keeps no hole.
bots.append(button("Return_Small", (0, -585), (128, 86), color=(1,0.75,0.85,1), children=[label("text", "首頁", (0,0), (128,86), 26)], active=False))
bottom = full("Homepage_bottom", group_canvas(), children=[node("bar", (0, -585), (720, 110), [img("panel_round", (1,0.93,0.96,0.92), sliced=True)])] + bots)

card_rect = anchored((0, 0), (1, 1), (720, 0), (0, -150))  # the common form; the code sets it
bg = full("bg", [img("home_bg", (1,1,1,1))], [
    node("bg_card", (0, -20), (440, 820), comps=[img(None, (1,1,1,1))], children=[node("card", rect=card_rect, comps=[img(None, aspect=True)])], active=False)])

tree = finished(root("ui_menu", "MainMenu", [bg, main, bottom, playerlist]))
# One line per object's name and rect and per component, children nested below.
def dump(n, pad):
    one = lambda v: json.dumps(v, ensure_ascii=False)
    head = '{"name": ' + one(n["name"]) + (', "active": false' if n.get("active") is False else "") + ', "rect": ' + one(n["rect"])
    lines = [pad + head + ","]
    comps = n.get("components", [])
    lines.append(pad + ' "components": [' + ("" if comps else "]" + ("," if n.get("children") else "")))
    for i, c in enumerate(comps):
        lines.append(pad + "  " + one(c) + ("," if i + 1 < len(comps) else ""))
    if comps: lines.append(pad + " ]" + ("," if n.get("children") else ""))
    kids = n.get("children", [])
    if kids:
        lines.append(pad + ' "children": [')
        for i, k in enumerate(kids):
            sub = dump(k, pad + "  ")
            if i + 1 < len(kids): sub[-1] += ","
            lines += sub
        lines.append(pad + " ]")
    lines.append(pad + "}")
    return lines
s = "\n".join(dump(tree, ""))
open("content/ui/ui_menu.json", "w").write(s + "\n")
