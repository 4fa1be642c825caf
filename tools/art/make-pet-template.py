#!/usr/bin/env python3
"""Writes the pet's templates into content/ui/: the feeding and outfit window
window_cat, the record window window_cat_record, the treasure box and record
row cells (cat_treasure_item, cat_record_item) and the figure cat_graphic (a
camera and the figure under "canvas/cat"). Pictures are the built-in ones of
make-sample-art.py. Run from the repository root:
python3 tools/art/make-pet-template.py"""
from artkit.ui import *
from artkit.parts import treasure_box

INK = (0.36, 0.25, 0.33, 1)
SOFT = (0.55, 0.45, 0.52, 1)
PINK = (0.96, 0.66, 0.76, 1)
CREAM = (1, 0.98, 0.96, 1)

palette(ink=INK, accent=PINK, fs=24)
def picture(pos, size):
    # frame, icon with its clip mask, rarity badge over its five pictures
    x, y = pos
    return [node("frame", pos, (size + 8, size + 8), [img(None, (1, 1, 1, 0.9))]),
            node("icon", pos, (size, size), [img(None)], [node("mask", (0, 0), (size, size), [img(None, (0.25, 0.2, 0.35, 0.25))], active=False)]),
            node("rarity", (x - size / 2 + 14, y + size / 2 - 8), (40, 20), [img("badge_n")], badges((40, 20)), active=False)]

def record_row(size):
    w, h = size
    return node("item", (0, 0), size, [img("panel_round", (0.98, 0.94, 0.96, 1), sliced=True)], [
        label("time", "", (-w / 2 + 70, 0), (120, 40), 22, (0.8, 0.45, 0.55, 1)),
        label("content", "", (60, 0), (w - 150, h - 10), 20, INK, 3)])

# --- the record window ---
W, H = 640, 900
RW, RH = 600, 96
write(popup("window_cat_record", "WindowCatRecord", (W, H), [
    label("title", "貓咪日記", (0, H / 2 - 50), (400, 50), 32, (0.8, 0.45, 0.55, 1)),
    label("txt_name", "", (0, H / 2 - 100), (400, 40), 24, SOFT),
    label("txt_date", "", (0, H / 2 - 150), (300, 44), 28, INK),
    pill("btn_prev", (-W / 2 + 70, H / 2 - 150), (90, 56), "◀", PINK),
    pill("btn_next", (W / 2 - 70, H / 2 - 150), (90, 56), "▶", PINK),
    scroll("list", (0, -60), (W - 20, H - 260), content([record_row((RW, RH))], [
        grid((RW, RH), 10, 1, m_Padding=[6, 6, 6, 6], m_Constraint=1, m_ConstraintCount=1), fitter()])),
    node("nodata", (0, -60), (400, 200), [], [label("text", "這幾天沒有紀錄", (0, 0), (400, 50), 26, SOFT)], active=False),
    corner_close(W, H)]))

# --- the cells ---
write(root("cat_record_item", None, [record_row((RW, RH))]))
write(root("cat_treasure_item", None, [treasure_box("box", (0, 0))]))

# --- the figure: a camera and the pet under "canvas/cat" ---
write({"name": "cat_graphic", "rect": {}, "components": [], "children": [
    node("camera", rect={}, comps=[comp("Camera", {})]),
    # drawn for the camera; kept below every screen
    node("canvas", rect={"m_SizeDelta": [1024, 1024]}, comps=[comp("Canvas", m_RenderMode=1, m_Camera="camera", m_SortingOrder=-100)], children=[
        dict(node("cat", (0, -300), (400, 400), [comp("SkeletonGraphic", {}), comp("CatGraphic")]), scale=[3, 3, 1])])]})

# --- the pet's room: the cat layout (layout 0), nine walk points on the floor, two
# jump points (the sofa's back and the shelf) and the door (walk point 8) ---
WALK = [(-250, -420), (-120, -380), (20, -430), (160, -390), (270, -440), (-200, -300), (0, -300), (200, -310), (320, -250)]
JUMP = [(-240, -120), (60, -60)]
room_pet = node("pet", (0, 0), (10, 10), [comp("CatControl", m_AreaTypes=[1], m_WalkNodes=[[x, y, 0] for x, y in WALK], m_JumpNodes=[[x, y, 0] for x, y in JUMP], m_JumpMap=[[5, 9, 0], [6, 10, 0]], m_InnerRewardNodes=[[-250, -200, 0], [0, -150, 0], [250, -200, 0]], m_OutDoorNodeIndex=[8])], [
    # the figure's picture: its feet (at -300 in the figure's canvas) on the pet's point
    node("rawImage", (0, 300), (1024, 1024), [comp("RawImage", m_RaycastTarget=False)]),
    node("tweener_fadeout", rect={}, comps=[comp("TweenAlpha", enabled=False, m_From=1, m_To=0, m_Duration=0.3)]),
    node("tweener_fadein", rect={}, comps=[comp("TweenAlpha", enabled=False, m_From=0, m_To=1, m_Duration=0.3)]),
    node("reward", (0, 200), (60, 60), [img("circle", (0.98, 0.8, 0.3, 1))], active=False)])
room = full("room", [img(None, (0.96, 0.90, 0.82, 1))], [
    node("floor", (0, -380), (720, 520), [img(None, (0.86, 0.74, 0.62, 1))]),
    node("door", (320, -170), (90, 220), [img("panel_round", (0.62, 0.45, 0.35, 1), sliced=True)]),
    node("sofa", (-240, -200), (220, 130), [img("panel_round", (0.75, 0.55, 0.65, 1), sliced=True)]),
    node("shelf", (60, -100), (200, 40), [img("panel_round", (0.6, 0.5, 0.42, 1), sliced=True)]), room_pet])
write(root("cat_room", None, [room], 50))

# --- the feeding and outfit window ---
W, H = 680, 990
PAGE_W = 660

def slot(i):
    return node("slot%d" % i, (-210 + 210 * i, 0), (180, 110), [img("panel_round", (0.98, 0.92, 0.95, 1), sliced=True)], [
        node("bg", (0, 10), (74, 74), [img("cat_slot_empty")]), node("icon", (0, 10), (64, 64), [img(None)]),
        label("txt_amount", "", (0, -38), (170, 30), 18, SOFT)])

def pet_cell():
    return node("item", (0, 0), (140, 190), [img("panel_round", CREAM, sliced=True)], picture((0, 30), 88) + [
        label("txt_name", "", (0, -40), (140, 30), 18, INK), label("txt_amount", "", (0, -70), (140, 28), 18, SOFT),
        full("button", [img(None, (1, 1, 1, 0.01), True), comp("Button", {})])])

def shop_cell():
    return node("item", (0, 0), (140, 180), [img("panel_round", CREAM, True, True), comp("Button", {})], [
        node("e0008", (0, 0), (148, 188), [img("cell_glow", (0.98, 0.6, 0.7, 0.9), sliced=True)], active=False)] + picture((0, 40), 80) + [
        label("txt_name", "", (0, -22), (140, 30), 18, INK),
        node("price", (0, -62), (130, 34), [], [node("icon", (-40, 0), (30, 30), [img(None)]),
                                               label("txt_price", "", (14, 0), (80, 30), 18, INK)])])

def pet_tab(name, pos, text, on, page):
    return tab(name, pos, (220, 60), text, on, "window/bottom/toggles", page, ("tab_off", (0.88, 0.84, 0.9, 1)),
               ("tab_on", (0.96, 0.62, 0.74, 1)), ink=WHITE)

LP = "window/bottom/pages/item/list"
item_page = node("item", rect=STRETCH, children=[
    full("list", [img(None, (1, 1, 1, 0.01), True), comp("ScrollView", m_Content=LP + "/viewport/content", m_Viewport=LP + "/viewport", m_DefaultItem=LP + "/viewport/content/item", m_Horizontal=False, m_Vertical=True, m_MovementType=1, m_LayoutType=2, m_Columns=4, m_Rows=3, m_SpaceX=16, m_SpaceY=12, m_Left=24, m_Top=10)], [
        full("viewport", [MASK], [node("content", rect=anchored((0, 1), (0, 1), (PAGE_W, 0), pivot=(0, 1)), children=[
                dict(pet_cell(), rect=anchored((0, 1), (0, 1), (140, 190), (94, -105)))])])])])
shop_page = node("shop", rect=STRETCH, active=False, children=[
    scroll("goods", None, None, content([shop_cell()], [grid((140, 180), (16, 10), 3, m_Padding=[24, 6, 10, 10], m_Constraint=2,
        m_ConstraintCount=1, m_StartAxis=1), fitter(False)], LEFT), horizontal=True, rect=anchored((0, 1), (1, 1), (0, 200), (0, -6), (0.5, 1))),
    node("detail", rect=anchored((0.5, 0), (0.5, 0), (620, 220), (0, 118)),
         comps=[img("panel_round", (0.98, 0.94, 0.96, 1), sliced=True)], children=[
        node("item", (-230, 30), (120, 120), [], picture((0, 0), 96)),
        label("txt_name", "", (40, 80), (360, 36), 26, INK, 3),
        label("txt_food", "", (40, 44), (360, 30), 20, (0.8, 0.45, 0.55, 1), 3),
        label("txt_info", "", (40, 6), (360, 40), 18, SOFT, 3), label("txt_have", "", (-230, -58), (180, 30), 18, SOFT),
        pill("btn_buy", (140, -66), (240, 64), None, children=[
            node("icon", (-60, 0), (40, 40), [img(None)]), label("txt_price", "", (20, 0), (120, 44), 26, WHITE)])])])

write(popup("window_cat", "WindowCat", (W, H), [
    label("txt_name", "", (0, H / 2 - 50), (400, 50), 32, (0.8, 0.45, 0.55, 1)),
    node("status", (200, H / 2 - 50), (120, 40), [img("ribbon")], active=False),
    pill("btn_prevpet", (-250, 285), (70, 70), "◀", BLUE, active=False),
    pill("btn_nextpet", (250, 285), (70, 70), "▶", BLUE, active=False),
    node("stage", (0, 285), (420, 260), [img("panel_round", (0.95, 0.93, 0.97, 1), sliced=True)]),
    dict(node("cat", (0, 165), (200, 200), [comp("SkeletonGraphic", {}), comp("CatGraphic")]), scale=[1.5, 1.5, 1]),
    node("slots", (0, 93), (640, 110), [], [slot(i) for i in range(3)]),
    node("auto", (240, 11), (160, 50), [], [label("text", "自動", (0, 0), (160, 40), 20, SOFT)], active=False),
    # the window sets the toggle bar at (0, 36) and the pages' height 438 under this line, which
    # leaves the panel a margin under the pages as wide as over its name
    node("bottom", (0, -35), (PAGE_W, 0), [], [
        node("toggles", (0, 0), (460, 60), [comp("ToggleGroup", m_AllowSwitchOff=False)], [
            pet_tab("tab_item", (-115, 0), "餵食・裝扮", True, "window/bottom/pages/item"),
            pet_tab("tab_shop", (115, 0), "商店", False, "window/bottom/pages/shop")]),
        node("pages", rect=anchored((0.5, 1), (0.5, 1), (PAGE_W, 400), (0, 0), (0.5, 1)),
             comps=[img("panel_round", (0.97, 0.95, 0.98, 1), sliced=True)], children=[item_page, shop_page])]),
    corner_close(W, H)]))
print("pet templates written")
