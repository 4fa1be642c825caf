#!/usr/bin/env python3
"""Writes the pet hub's templates into content/ui/: the hub ui_cat (the room with
its pet template and reward bubble template, the arrows, the three treasure
boxes, the status and the buttons), the outing window window_cat_out, the two
reward information windows window_cat_outinfo and window_cat_innerinfo, the
exterior change screen ui_cat_change and the where-to-get window
window_getway_petexterior. Run from the repository root:
python3 tools/art/make-pet-hub-template.py"""
from artkit.ui import *
from artkit.parts import treasure_box

INK = (0.36, 0.25, 0.33, 1)
SOFT = (0.55, 0.45, 0.52, 1)
PINK = (0.96, 0.66, 0.76, 1)
GREEN = (0.55, 0.8, 0.6, 1)
CREAM = (1, 0.98, 0.96, 1)

palette(ink=INK, accent=PINK, fs=24)
def figure(name, pos, size, scale):
    return dict(node(name, pos, size, [comp("SkeletonGraphic", {}), comp("CatGraphic")]), scale=[scale, scale, 1])

# --- the hub: a room twice the screen's width ---
ROOM_W = 1440
WALK = [(-500, -420), (-240, -380), (40, -430), (320, -390), (540, -440), (-400, -300), (0, -300), (400, -310), (640, -250)]
JUMP = [(-480, -120), (120, -60)]
# the reward bubbles stand on the floor or the bare wall, clear of the furniture
REWARDS = [(-560, -180), (-625, 5), (420, -180)]
pet = node("pet", (0, 0), (160, 160), [img(None, (1, 1, 1, 0.01), True), comp("Button", {}), comp("CatControl", m_AreaTypes=[1], m_WalkNodes=[[x, y, 0] for x, y in WALK], m_JumpNodes=[[x, y, 0] for x, y in JUMP], m_JumpMap=[[5, 9, 0], [6, 10, 0]], m_InnerRewardNodes=[[x, y, 0] for x, y in REWARDS], m_OutDoorNodeIndex=[8])], [
    # the figure's picture: its feet (at -300 in the figure's canvas) on the pet's point
    node("rawImage", (0, 300), (1024, 1024), [comp("RawImage", m_RaycastTarget=False)]),
    node("tweener_fadeout", rect={}, comps=[comp("TweenAlpha", enabled=False, m_From=1, m_To=0, m_Duration=0.3)]),
    node("tweener_fadein", rect={}, comps=[comp("TweenAlpha", enabled=False, m_From=0, m_To=1, m_Duration=0.3)]),
    node("reward", (0, 150), (70, 70), [img("circle", (0.98, 0.8, 0.3, 1))], [label("text", "!", (0, 0), (70, 70), 40, WHITE)], active=False)],
    active=False)
bubble = node("rewardItem", (0, 0), (100, 100), [img(None, WHITE, True), comp("Button", {})], [
    node("count", (34, 34), (44, 44), [img("circle", (0.95, 0.45, 0.5, 1))]),
    label("text", "", (34, 34), (44, 44), 22, WHITE)], active=False)
room = node("content", rect=anchored((0, 0), (0, 1), (ROOM_W, 0), pivot=(0, 0.5)), children=[
    full("wall", [img(None, (0.96, 0.90, 0.82, 1))]),
    node("stripe", (0, -60), (ROOM_W, 30), [img(None, (0.9, 0.8, 0.7, 1))]),
    node("window_l", (-420, 60), (220, 180), [img("cat_window")]),
    node("window_r", (380, 60), (220, 180), [img("cat_window")]),
    # the pictures on the wall left of the window, the cat tree left of the right-hand buttons and hints
    node("frames", (-630, 110), (144, 80), [img("cat_frames")]),
    node("floor", (0, -400), (ROOM_W, 480), [img(None, (0.86, 0.74, 0.62, 1))]),
    node("skirting", (0, -166), (ROOM_W, 14), [img(None, (0.78, 0.62, 0.5, 1))]),
    node("rug", (0, -420), (600, 160), [img("cat_rug")]),
    node("door", (640, -170), (100, 240), [img("cat_door")]),
    node("sofa", (-480, -195), (260, 150), [img("cat_sofa")]),
    node("shelf", (120, -40), (220, 140), [img("cat_shelf")]),
    node("tower", (-190, -170), (160, 260), [img("cat_tower")]),
    full("pets", children=[pet]), full("inner_rewards", children=[bubble])])
scrollview = full("scrollview", [img(None, (1, 1, 1, 0.01), False),
    comp("ScrollRect", m_Content="@/viewport/content", m_Viewport="@/viewport", m_Horizontal=False, m_Vertical=False)],
    children=[full("viewport", [MASK], [room])])

def side_btn(name, pos, text, color, active=True):
    return pill(name, pos, (130, 64), text, color, 22, active)

write(root("ui_cat", "CatUI", [full("screen", [img(None, (0.95, 0.93, 0.97, 1))], [scrollview,
    full("inner_reward_hints", children=[
        # a reward waits in the part of the room off the screen
        pill("left_hint", (-296, 0), (110, 54), "◀ 獎勵", (0.98, 0.7, 0.3, 1), 20, active=False),
        pill("right_hint", (296, 0), (110, 54), "獎勵 ▶", (0.98, 0.7, 0.3, 1), 20, active=False)]),
    node("treasures", (0, 300), (720, 180), [], [treasure_box("treasure0%d" % (i + 1), (-220 + 220 * i, 0), 0.95)
                                                for i in range(3)]),
    node("status", (-120, 500), (440, 120), [img("panel_round", (1, 1, 1, 0.9), sliced=True)], [
        label("txt_name", "", (-80, 28), (240, 40), 28, (0.62, 0.22, 0.38, 1), 3),
        pill("btn_changename", (150, 28), (90, 44), "改名", BLUE, 20),
        label("food", "飽足度", (-160, -24), (90, 30), 18, SOFT),
        node("slider_food", (0, -24), (200, 20), [img("btn_round", (0.88, 0.84, 0.9, 1), sliced=True),
            comp("Slider", m_FillRect="@/fill_area/fill", m_MinValue=0, m_MaxValue=1, m_Value=0)],
            [full("fill_area", children=[full("fill", [img("btn_round", (0.98, 0.7, 0.4, 1), sliced=True)])])]),
        label("txt_food", "", (150, -24), (80, 30), 20, INK),
        node("line", (0, 0), (400, 2), [img(None, SOFT)], active=False)]), node("right", (280, 80), (140, 300), [], [
        side_btn("btn_change", (0, 90), "換裝", PINK), side_btn("btn_event", (0, 10), "對話", (0.7, 0.6, 0.9, 1), False),
        side_btn("btn_innerinfo", (0, -70), "家中獎勵", GREEN)]), node("bottom", (0, -560), (720, 120), [], [
        pill("btn_state", (-220, 0), (190, 84), "餵食", PINK, 28), pill("btn_record", (0, 0), (190, 84), "日記", BLUE, 28),
        pill("btn_outdoor", (220, 0), (190, 84), "外出", GREEN, 28, children=[
            node("hint", (80, 32), (24, 24), [img("dot_red")], active=False),
            node("hint2", (-70, 36), (60, 30), [img("ribbon", (1, 0.85, 0.4, 1), sliced=True)], [label("text", "旅行中", (0, 0), (60, 30), 14, INK)], active=False)])]),
    pill("btn_petlist", (-300, 380), (80, 80), None, BLUE, active=False),
    node("petlist", (-300, 300), (100, 100), [], [node("item", (0, 0), (90, 90), [img("circle")], active=False)])])]))

# --- the outing window ---
W, H = 660, 1000

def equip_slot(i):
    return node("slot%d" % i, (-200 + 200 * i, 0), (170, 130), [img("panel_round", (0.98, 0.92, 0.95, 1), sliced=True)], [
        pill("btn_add", (0, 0), (80, 80), "+", PINK, 40, sprite="circle"),
        node("equip", (0, 0), (170, 130), [], [node("icon", (0, 14), (72, 72), [img(None)]),
                                               label("txt_amount", "", (0, -46), (160, 28), 18, SOFT)], active=False)])

def half_layer(name, sprite, y, h):
    # twice the picture side by side: a move by half its width looks the same (the
    # back layer's picture is the pet's own, loaded by the window)
    return node(name, rect=anchored((0, 0.5), (0, 0.5), (1440, h), (0, y), (0.5, 0.5)), children=[
        node("bg0", (-360, 0), (720, h), [img(sprite)]), node("bg1", (360, 0), (720, h), [img(sprite)])])

waiting = full("waiting", children=[label("txt_title", "", (0, 420), (500, 44), 30, (0.8, 0.45, 0.55, 1)),
    node("sketch", (0, 270), (220, 220), [img(None)]), label("txt_content", "", (0, 130), (560, 60), 22, SOFT),
    label("txt_food", "", (-140, 60), (260, 40), 24, INK), pill("btn_feed", (160, 60), (160, 56), "餵食", PINK, 22),
    node("slots", (0, -60), (620, 130), [], [equip_slot(i) for i in range(3)]),
    node("times", (0, -210), (560, 80), [], [label("caption", "次數", (-220, 0), (100, 40), 22, SOFT),
        pill("btn_minus", (-110, 0), (64, 64), "－", BLUE, 30, sprite="circle"),
        label("txt_times", "1", (0, 0), (100, 50), 32, INK),
        pill("btn_plus", (110, 0), (64, 64), "＋", BLUE, 30, sprite="circle"),
        pill("btn_max", (220, 0), (90, 56), "最大", BLUE, 22)]),
    label("cost", "每次外出消耗 10 飽足度", (0, -280), (400, 30), 18, SOFT),
    node("auto", (200, -330), (160, 50), [], [label("text", "自動", (0, 0), (160, 40), 20, SOFT)], active=False),
    pill("btn_info", (-260, 420), (64, 64), "i", (0.98, 0.7, 0.3, 1), 30, sprite="circle"),
    pill("btn_tip", (-180, 420), (64, 64), "?", (0.7, 0.6, 0.9, 1), 30, sprite="circle"),
    pill("btn_confirm", (0, -400), (260, 84), "出發", GREEN, 30)])
moving = node("moving", rect=STRETCH, active=False, children=[
    label("title", "旅行中", (0, 420), (400, 44), 30, (0.8, 0.45, 0.55, 1)),
    node("scene", (0, 170), (620, 420), [img(None, (0.8, 0.9, 1, 1)), MASK], [
        half_layer("background", None, 0, 420), half_layer("foreground", "pet_bg_front", -140, 140)]),
    node("catbox", (0, 40), (300, 300), [comp("CanvasGroup", {})], [figure("cat", (0, 0), (200, 200), 1.0)]),
    label("caption", "剩餘時間", (0, -90), (300, 36), 22, SOFT), label("txt_time", "", (0, -150), (400, 60), 40, INK),
    pill("btn_info", (-260, 420), (64, 64), "i", (0.98, 0.7, 0.3, 1), 30, sprite="circle"),
    pill("btn_cancel", (0, -380), (260, 84), "取消外出", (0.9, 0.6, 0.7, 1), 28),
    pill("btn_get", (0, -380), (260, 84), "領取", GREEN, 30, active=False)])
write(popup("window_cat_out", "WindowCatOut", (W, H), [waiting, moving,
    pill("btn_prevpet", (-300, 0), (60, 80), "◀", BLUE, active=False),
    pill("btn_nextpet", (300, 0), (60, 80), "▶", BLUE, active=False), corner_close(W, H)]))

# --- the two reward information windows ---
IW, RW, RH = 600, 540, 100

def info_window(name, cls, title, rows):
    # as tall as the sample world's rows of the kind (more scroll)
    IH = 140 + 12 + rows * (RH + 10)
    row = node("rewardItem", (0, 0), (RW, RH), [img("panel_round", CREAM, sliced=True)], [
        # an item's picture sits inside the disc with a margin; the line, feed and news marks keep their size
        node("item", (-RW / 2 + 60, 0), (84, 84), [img("circle", (0.96, 0.93, 0.97, 1))], [
            node("image", (0, 0), (62, 62), [img(None)], [
                node("line", (0, 0), (72, 72), [img("pet_reward_line")], active=False),
                node("fb", (0, 0), (72, 72), [img("pet_reward_fb")], active=False),
                node("news", (0, 0), (72, 72), [img("pet_reward_news")], active=False)])]),
        label("txt_name", "", (50, 0), (RW - 160, 40), 24, INK, 3)])
    return popup(name, cls, (IW, IH), [label("title", title, (0, IH / 2 - 50), (400, 50), 30, (0.8, 0.45, 0.55, 1)),
        scroll("list", (0, -30), (IW - 30, IH - 140), content([row], [
            grid((RW, RH), 10, 1, m_Padding=[6, 6, 6, 6], m_Constraint=1, m_ConstraintCount=1), fitter()])), corner_close(IW, IH)])

write(info_window("window_cat_outinfo", "WindowCatOutInfo", "外出可能獲得", 5))
write(info_window("window_cat_innerinfo", "WindowCatInnerInfo", "在家可能獲得", 4))

# --- the exterior change screen ---
def grid_list(name, pos, size, cell, columns, rows, cell_size, horizontal=False):
    w, h = size
    return node(name, pos, size, [img(None, (1, 1, 1, 0.01), True), comp("ScrollView", m_Content="@/viewport/content", m_Viewport="@/viewport", m_DefaultItem="@/viewport/content/item", m_Horizontal=horizontal, m_Vertical=not horizontal, m_MovementType=1, m_LayoutType=0 if horizontal else 2, m_Columns=columns, m_Rows=rows, m_SpaceX=16, m_SpaceY=16, m_Left=20, m_Top=10)], [
        full("viewport", [MASK], [node("content", rect=anchored((0, 1), (0, 1), (w, h), pivot=(0, 1)), children=[
                dict(cell, rect=anchored((0, 1), (0, 1), list(cell_size), (20 + cell_size[0] / 2, -10 - cell_size[1] / 2)))])])])

class_cell = node("item", (0, 0), (110, 110), [img("circle", (0.9, 0.86, 0.94, 1), True),
    comp("Toggle", m_IsOn=False, m_Graphic="@/on")], [
    node("on", (0, 0), (110, 110), [img("circle", (0.96, 0.62, 0.74, 1))]),
    node("cat", (0, 0), (86, 86), [img("menu_cat", WHITE, aspect=True)])])
ext_cell = node("item", (0, 0), (150, 190), [img("panel_round", CREAM, True, True), comp("Button", {})], [
    node("select", (0, 0), (160, 200), [img("cell_glow", (0.98, 0.6, 0.7, 0.9), sliced=True)], active=False),
    # the picture between the name and the tag on the cell's top edge, clear of both
    node("icon", (0, 8), (100, 100), [img(None)]), label("txt_name", "", (0, -62), (150, 32), 20, INK),
    node("lock", (0, 8), (100, 100), [img("circle", (0.2, 0.15, 0.25, 0.55))], [
        # a tag on the cell's top edge, where 使用中 sits, so the dimmed face stays in sight
        node("tag", (0, 72), (110, 32), [img("ribbon", (0.5, 0.46, 0.55, 1), sliced=True)], [label("text", "未擁有", (0, 0), (110, 32), 18, WHITE)])], active=False),
    node("using", (0, 80), (110, 32), [img("ribbon", (0.55, 0.8, 0.6, 1), sliced=True)], [label("text", "使用中", (0, 0), (110, 32), 18, WHITE)], active=False)])
write(root("ui_cat_change", "CatChangeUI", [full("screen", [img(None, (0.95, 0.93, 0.97, 1))], [
    label("txt_title", "換裝", (0, 520), (300, 60), 34, (0.8, 0.45, 0.55, 1)),
    grid_list("classes", (0, 420), (680, 130), class_cell, 1, 1, (110, 110), True),
    # the preview takes the screen's middle; the cards start below its lower edge
    node("pet", (0, 95), (640, 500), [img("panel_round", (1, 0.97, 0.93, 1), sliced=True)], [
        node("floor", (0, -48), (340, 66), [img("glow_oval", (0.84, 0.72, 0.6, 1))]),
        figure("cat", (0, -40), (200, 200), 1.8),
        pill("btn_get", (220, -210), (160, 64), "獲取途徑", (0.98, 0.7, 0.3, 1), 22, active=False)]),
    grid_list("exteriors", (0, -330), (680, 300), ext_cell, 4, 2, (150, 190)),
    pill("btn_cancel", (-140, -540), (220, 80), "取消", BLUE, 28, active=False),
    pill("btn_confirm", (140, -540), (220, 80), "確認", PINK, 28, active=False)])]))

# --- the where-to-get window ---
# framed and titled as the other where-to-get windows, and no taller than the look and its one button
GW, GH = 560, 500
write(popup("window_getway_petexterior", "WindowGetWayPetExterior", (GW, GH), [
    node("title_bar", (0, GH / 2 - 40), (420, 64), [img("ribbon", WHITE, sliced=True)], [label("txt", "獲取途徑", (0, 0), (400, 50), 30, WHITE)]),
    node("frame", (0, 66), (170, 170), [img("circle", (0.96, 0.93, 0.97, 1))]),
    node("icon", (0, 66), (140, 140), [img(None)]), label("txt_name", "", (0, -48), (400, 44), 28, INK),
    pill("btn_getway", (0, -150), (400, 80), None, (0.9, 0.86, 0.94, 1), children=[
        label("text", "", (0, 0), (380, 60), 24, INK)], active=False),
    pill("btn_buy", (0, -150), (260, 80), None, PINK, children=[
        node("icon", (-60, 0), (44, 44), [img(None)]), label("txt_price", "", (24, 0), (140, 50), 28, WHITE)], active=False),
    corner_close(GW, GH)], sprite="panel_window"))
print("pet hub templates written")
