#!/usr/bin/env python3
"""Writes the lessons screen's template content/ui/ui_part.json (attribute panels,
character figures, six lesson slots, the lesson chooser), the profile screen's
content/ui/ui_company.json (record, attributes, avatar, circle strip, picker window)
and the AR camera's content/ui/ui_ar.json (picture pages, live preview, overlay
with its corner handles, buttons). Pictures come from make-sample-art.py. Run from
the repository root: python3 tools/art/make-profile-template.py"""
from artkit.ui import *

INK = (0.36, 0.25, 0.33, 1)
SOFT = (0.55, 0.45, 0.52, 1)
PINK = (0.96, 0.66, 0.76, 1)
GREY = (0.78, 0.76, 0.8, 1)
GOLD = (0.98, 0.75, 0.35, 1)
RIM = (0.93, 0.72, 0.8, 1)  # the rim round a face without a frame of its own
PANEL = (1, 0.98, 0.96, 1)

palette(ink=INK, accent=PINK, fs=24)
def mark(name, pos, size, text, color, active=False, fs=18):
    return node(name, pos, size, [img("btn_round", color, False, True)], [label("text", text, (0, 0), size, fs, WHITE)], active)
def bar(name, pos, size, color):
    return node(name, pos, size, [img("bar_track", (1, 1, 1, 1), False, True)], [
        full("preview", [img(None, (color[0], color[1], color[2], 0.45), filled=True)]),
        full("exp", [img(None, color, filled=True)])])
def grid(path, name, pos, size, cells, cellsize, count, spacing=12, vertical=True, active=True):
    return node(name, pos, size, [img(None, (1, 1, 1, 0.01), True),
        comp("ScrollRect", m_Content=path + "/viewport/content", m_Viewport=path + "/viewport", m_Horizontal=not vertical, m_Vertical=vertical)], [
        full("viewport", [MASK], [node("content", rect=TOP,
                 comps=[comp("GridLayoutGroup", m_CellSize=list(cellsize), m_Spacing=[spacing, spacing], m_Constraint=1, m_ConstraintCount=count, m_ChildAlignment=1, m_Padding=[0, 0, 8, 8]),
                        fitter()], children=cells)])], active)
canvas = root

# --- lessons ---
ATTRS = [("charm", "決斷", (0.97, 0.44, 0.71, 1)), ("sing", "創意", (0.29, 0.62, 0.87, 1)),
         ("dance", "親和", (1, 0.71, 0.49, 1)), ("action", "行動", (0.59, 0.43, 0.9, 1))]
def attr_row(i):
    key, text, color = ATTRS[i]
    return node(key, (0, 105 - 70 * i), (660, 62), [img("panel_round", PANEL, False, True)], [
        attr_label("txt_attrname", i + 1, (-270, 0), (100, 40), 24, INK),
        label("txt_lv_head", "Lv", (-195, 0), (40, 36), 20, SOFT), label("txt_lv", "1", (-160, 0), (50, 40), 24, INK),
        bar("bar", (20, 0), (280, 18), color), label("txt_value", "0", (215, 0), (80, 40), 24, INK),
        # the gain and its arrow inside the row's rounded end, the arrow at its picture's 2:1
        label("txt_add", "", (268, 0), (70, 36), 20, (0.9, 0.35, 0.5, 1), active=False),
        node("img_up", (310, 0), (22, 11), [img("wish_arrow", (0.9, 0.35, 0.5, 1))], active=False)])
FIG = [("qc002", "休息中", GREY, "rest"), ("qc007", "決斷課", ATTRS[0][2], "charm"), ("qc009", "創意課", ATTRS[1][2], "sing"),
       ("qc011", "親和課", ATTRS[2][2], "dance"), ("qc010", "行動課", ATTRS[3][2], "acting")]
def figure(i):
    # the player at the lesson (make-lesson-art.py), its name on a tag beside the picture
    key, text, color, pic = FIG[i]
    return node(key, (0, 0), (150, 150), [img("lesson_fig_" + pic)], [
        mark("tag", (150, -40), (110, 38), text, color, True, 22)], active=(i == 0))
def slot(i):
    return node("trainingItem0%d" % (i + 1), (0, 0), (200, 200), [img("panel_round", PANEL, True, True), click()], [
        full("notuse", children=[label("text", "＋ 安排課程", (0, 0), (180, 40), 22, SOFT)]),
        node("use", rect=STRETCH, active=False, children=[node("img", (0, 36), (70, 70), [img(None)]),
            label("txt_name", "", (0, -14), (190, 30), 18, INK), node("attr", (0, -42), (190, 30), [], [
                # the mark just before its gain, the pair about the slot's middle
                node("icon", (-48, 0), (28, 28), [img(None)]), label("txt_attr", "", (28, 0), (108, 30), 18, INK, 3),
                node("image", rect=STRETCH, active=False, children=[
                    node(k, comps=[img("lesson_" + s)]) for k, s in (("charm", "charm"), ("sing", "sing"), ("dance", "dance"), ("action", "acting"))])]),
            label("txt_time", "", (0, -74), (190, 30), 22, SOFT), mark("completed", (0, -74), (120, 32), "已完成", GOLD),
            # above the lesson's picture, not on its corner
            mark("using", (-52, 82), (86, 26), "進行中", PINK, fs=16),
            pill("btn_cancel", (78, 80), (36, 36), "×", GREY, 20)])])
part_item = node("item", (0, 0), (150, 196), [img("panel_round", PANEL, True, True), click()], [
    node("img", (0, 34), (88, 88), [img(None)]), label("txt_count", "", (50, 70), (50, 28), 18, SOFT),
    label("txt_name", "", (0, -32), (144, 30), 18, INK), label("txt_time", "", (0, -66), (144, 28), 18, SOFT)])
part = canvas("ui_part", "PartUI", [full("screen", [img(None, (0.95, 0.93, 0.97, 1))], [
        label("txt_title", "課程培訓", (0, 500), (400, 60), 34, INK),
        node("characters", (0, 380), (160, 160), [], [figure(i) for i in range(5)]),
        # what the rows count: the profile adds the experts' bonus after a "+"; a bar's pale part
        # is the experience of every lesson in the queue (waiting, running or done), and a row they lift a level shows that level, the
        # value it adds and the arrow
        node("attrs", (0, 145), (680, 300), [], [attr_row(i) for i in range(4)] + [
            label("txt_base", "數值不含專家加成", (-215, 156), (250, 26), 16, SOFT, 3),
            node("pending", (-95, 156), (150, 26), [], [
                # a small bar: the experience held, then the pale part the queued lessons add
                node("swatch", (-56, 0), (40, 12), [img("bar_track", (1, 1, 1, 1), False, True)], [
                    node("exp", (-12, 0), (16, 12), [img(None, ATTRS[0][2])]),
                    node("pale", (4, 0), (16, 12), [img(None, ATTRS[0][2][:3] + (0.45,))])]),
                label("text", "已安排課程的經驗", (26, 0), (140, 26), 16, SOFT, 3)]),
            node("legend", (226, 156), (228, 26), [], [
                node("img_up", (-103, 0), (22, 11), [img("wish_arrow", (0.9, 0.35, 0.5, 1))]),
                label("text", "領取後升級的等級與加值", (14, 0), (200, 26), 16, SOFT, 3)])]),
        node("training", (0, -260), (700, 500), [img("panel_round", (0.98, 0.95, 0.97, 1), False, True)], [
            label("txt_count", "", (-200, 214), (260, 40), 22, INK, 3),
            # the two buttons end where the slots do, clear of the panel's edge
            pill("btn_getall", (90, 214), (140, 54), "全部領取", PINK, 20),
            pill("btn_finish", (242, 214), (140, 54), "立即完成", BLUE, 20),
            grid("screen/training/scroll", "scroll", (0, -30), (660, 430), [slot(i) for i in range(6)], (200, 200), 3)]),
        # the chooser over a veil, as windows are; its panel as tall as a row of lessons (more scroll),
        # in the middle of the room the hidden panels leave
        full("partarea", [img(None, DIM, True)], [
            node("frame", (0, 230), (680, 320), [img("panel_window", (1, 1, 1, 1), True, True)]),
            label("txt_title", "選擇課程", (0, 350), (300, 50), 28, INK),
            close_btn((290, 350)),
            grid("screen/partarea/scroll", "scroll", (0, 194), (640, 220), [part_item], (150, 196), 4),
            node("empty", (0, 200), (500, 200), [], [label("text", "沒有課程道具", (0, 40), (400, 40), 24, SOFT),
                pill("btn_add", (0, -40), (200, 60), "前往商城", PINK, 22)], active=False)], active=False),])])

# --- profile ---
def attr_box(i):
    key, text, color = ATTRS[i]
    x, y = (-170 if i % 2 == 0 else 170), (40 if i < 2 else -40)
    return node("attr%d" % (i + 1), (x, y), (330, 70), [img("panel_round", PANEL, False, True)], [
        attr_label("txt_name", i + 1, (-120, 12), (80, 34), 22, INK),
        label("txt_lvhead", "Lv", (-120, -18), (60, 28), 16, SOFT), label("txt_lv", "1", (-88, -18), (50, 28), 18, INK),
        node("bar", (20, -18), (150, 12), [img("bar_track", WHITE, False, True)], [
            full("fill", [img(None, color, filled=True)])]), label("txt_value", "", (60, 12), (190, 34), 22, INK, 5)])
def mini(i):
    x, y = (-170 if i % 2 == 0 else 170), (62 if i < 2 else -100)
    return node("cell%d" % (i + 1), (x, y), (330, 150), [img("panel_round", PANEL, False, True)], [
        full("man", [img(None, (1, 1, 1, 0.01), True), comp("Button", {})], active=False, children=[
            # a rim round the face, as the friend's face has its frame
            node("rim", (-110, 10), (98, 98), [img("circle", RIM)]),
            node("avatar", (-110, 10), (90, 90), [img(None)]), label("txt_name", "", (40, 48), (200, 32), 22, INK, 3),
            label("txt_title", "", (40, 16), (200, 28), 18, SOFT, 3),
            fitted(label("txt_content", "", (50, -20), (220, 40), 16, SOFT, 3)),
            # the bond's level after a heart, so the number says what it counts
            node("heart", (-110, -56), (90, 20), [img("bar_track", WHITE, False, True)], [
                full("fill", [img(None, PINK, filled=True)]), node("mark", (60, 0), (22, 22), [img("heart", (1, 0.45, 0.6, 1), aspect=True)]),
                label("txt_lv", "", (90, 0), (36, 24), 16, INK, 3)])]),
        full("fan", [img(None, (1, 1, 1, 0.01), True), comp("Button", {})], active=False, children=[
            # the attribute mark leads the name, off the face; the button sits below the face
            node("rim", (-110, 20), (92, 92), [img("circle", RIM)]),
            node("avatar", (-110, 20), (84, 84), [img(None)]), node("attr", (-47, 50), (26, 26), [img(None)]),
            fitted(label("txt_name", "", (64, 50), (196, 32), 22, INK, 3), 16),
            label("txt_lv", "", (0, 20), (120, 28), 18, SOFT, 3),
            # what an owned fan adds to that attribute, said as such
            label("txt_value", "", (126, 20), (68, 28), 18, (0.8, 0.45, 0.55, 1), 3, children=[
                label("prefix", "屬性 +", (-62, 0), (56, 28), 18, SOFT, 5)]),
            node("tags", (50, -34), (220, 48), [comp("GridLayoutGroup", m_CellSize=[40, 22], m_Spacing=[4, 4], m_ChildAlignment=0, m_Constraint=1, m_ConstraintCount=5)], [
                node("tag00", (0, 0), (40, 22), [img("btn_round", BLUE, False, True)],
                     [full("txt", [text("", 12, WHITE)])], active=False)]),
            mark("have", (-110, -54), (90, 30), "已擁有", GOLD),
            pill("btn_nohave", (-110, -54), (90, 30), "獲取", BLUE, 16, False)]),
        node("friend", rect=STRETCH, active=False, children=[
            # cut round at the frame's rim: the square background stays inside the ring
            node("avatar", (-110, 10), (96, 96), [img("circle", WHITE), comp("Mask", m_ShowMaskGraphic=False)], [
                node("bg", (0, 0), (90, 90), [img(None)]), node("img", (0, 0), (80, 80), [img(None)]),
                                                    node("frame", (0, 0), (96, 96), [img(None)])]),
            label("txt_name", "", (40, 48), (200, 32), 22, INK, 3),
            label("txt_lv", "", (40, 16), (200, 28), 18, SOFT, 3),
            fitted(label("txt_content", "", (50, -24), (220, 40), 16, SOFT, 3))])])
def avatar_cell():
    return node("item", rect=anchored((0, 1), (0, 1), (130, 130), (75, -75)),
                comps=[EMPTY, comp("Button", {})], children=[
        node("portrait", (0, 0), (100, 100), [img(None)]), node("frame", (0, 0), (124, 124), [img(None)]),
        mark("selected", (0, -50), (90, 28), "使用中", PINK, fs=14),
        node("lock", (40, 40), (36, 36), [img("circle", (0.3, 0.28, 0.32, 0.85))], [label("text", "鎖", (0, 0), (36, 30), 16, WHITE)], active=False)])
def avatars(pos, size):
    """The window's pages: a list of four columns of avatar cells the code places."""
    return node("list", pos, size, [img(None, (1, 1, 1, 0.01), True), comp("ScrollView", m_Content="@/viewport/content", m_Viewport="@/viewport", m_DefaultItem="@/viewport/content/item", m_Horizontal=False, m_Vertical=True, m_MovementType=1, m_LayoutType=2, m_Columns=4, m_Rows=4, m_SpaceX=14, m_SpaceY=14, m_Top=8, m_Left=10)], [
        full("viewport", [MASK], [node("content", rect=anchored((0, 1), (0, 1), (size[0], 0), pivot=(0, 1)), children=[avatar_cell()])])])
def page_toggle(name, pos, text, page, on):
    return node(name, pos, (200, 60), [img("tab_off", WHITE, True, True), comp("Toggle", m_IsOn=on, m_Group="@..", m_Graphic="@/on"),
        comp("ToggleControl", m_OnGameObj="window_avatar/panel/" + page)], [
        node("on", (0, 0), (200, 60), [img("tab_on", WHITE, False, True)]), label("text", text, (0, 0), (200, 60), 22, INK)])
dropdown = node("dropdown", (-150, 300), (240, 56), [img("btn_round", BLUE, True, True),
    comp("DropDownControl", m_Template="@/template", m_CaptionText="@/label", m_ItemText="@/template/viewport/content/item/label")], [
    label("label", "", (-14, 0), (180, 50), 22, WHITE), label("arrow", "▼", (94, 0), (30, 40), 16, WHITE),
    node("template", (0, -300), (240, 560), [img("panel_round", PANEL, True, True)], active=False, children=[
        full("viewport", children=[node("content", rect=anchored((0, 1), (1, 1), (0, 560), pivot=(0.5, 1)), children=[
                node("item", rect=anchored((0, 1), (1, 1), (0, 54), (0, -27)),
                     comps=[comp("Toggle", m_Graphic="@/on")], children=[
                    full("bg", [img(None, (1, 1, 1, 0.01), True)]), full("on", [img(None, (0.96, 0.66, 0.76, 0.4))]),
                    label("label", "", (0, 0), (220, 50), 22, INK)])])])])])
def direction(name, x, t):
    """A sort direction: grey, with its pink "on" shown while it is the list's direction."""
    return button(name, (x, 300), (120, 50), "btn_round", GREY, [
        node("on", (0, 0), (120, 50), [img("btn_round", PINK, False, True)], active=False),
        label("text", t, (0, 0), (120, 50), 20, WHITE)])
window_avatar = node("window_avatar", rect=STRETCH, active=False, children=[
    full("outside", [img(None, (0.1, 0.08, 0.12, 0.6), True), comp("Button", {})]),
    node("panel", (0, 0), (660, 820), [img("panel_window", WHITE, True, True),
        comp("TweenScale", enabled=False, m_From=[0.85, 0.85, 1], m_To=[1, 1, 1], m_Duration=0.15),
        comp("TweenScale", enabled=False, m_From=[1, 1, 1], m_To=[0.85, 0.85, 1], m_Duration=0.15)], [
        node("tabs", (0, 370), (420, 60), [comp("ToggleGroup", m_AllowSwitchOff=False)], [
            page_toggle("tab_avatar", (-105, 0), "頭像", "page_avatar", True), page_toggle("tab_frame", (105, 0), "頭像框", "page_frame", False)]),
        full("page_avatar", children=[dropdown, direction("btn_down", 120, "高→低"), direction("btn_up", 250, "低→高"),
            avatars((0, -30), (600, 580)),
            pill("btn_cancel", (-140, -360), (200, 64), "取消", GREY, 24),
            pill("btn_confirm", (140, -360), (200, 64), "確定", PINK, 24)]),
        node("page_frame", rect=STRETCH, active=False, children=[avatars((0, 0), (600, 640)),
            pill("btn_cancel", (-140, -360), (200, 64), "取消", GREY, 24),
            pill("btn_confirm", (140, -360), (200, 64), "確定", PINK, 24)])])])
company = canvas("ui_company", "CompanyUI", [full("screen", [img(None, (0.95, 0.93, 0.97, 1))], [
        node("info", (0, 345), (680, 200), [img("panel_round", PANEL, False, True)], [
            node("btn_avatar", (-240, 0), (160, 160), [EMPTY, comp("Button", {})], [
                # at the pictures' own sizes: the face is drawn 96 across, the frame 128
                node("portrait", (0, 0), (100, 100), [img(None)]), node("frame", (0, 0), (124, 124), [img(None)])]),
            label("txt_name", "", (20, 60), (260, 44), 30, INK, 3),
            pill("btn_rename", (250, 60), (110, 48), "改名", BLUE, 20),
            label("txt_id", "", (40, 18), (300, 32), 20, SOFT, 3),
            label("txt_lv", "", (-40, -24), (140, 36), 24, INK, 3),
            label("txt_exp", "", (160, -24), (200, 32), 18, SOFT, 5),
            node("slider_exp", (60, -62), (400, 18), [img("bar_track", WHITE, False, True),
                comp("Slider", m_FillRect="@/fill_area/fill", m_MinValue=0, m_MaxValue=1, m_Value=0)],
                [full("fill_area", children=[full("fill", [img("btn_round", PINK, False, True)])])])]),
        node("attrs", (0, 160), (680, 160), [], [attr_box(i) for i in range(4)]),
        node("selfinfo", (0, 40), (680, 64), [img("panel_round", PANEL, False, True)], [
            label("txt_selfinfo", "", (-60, 0), (520, 40), 22, INK, 3),
            pill("btn_edit", (270, 0), (100, 46), "編輯", BLUE, 20)]),
        node("btn_lesson", (-225, -52), (210, 90), [img("btn_round", PINK, True, True), click()], [
            label("text", "課程培訓", (0, 16), (200, 40), 24, WHITE), label("txt_time", "", (0, -20), (200, 32), 18, WHITE), hint((94, 40))]),
        node("btn_expert", (0, -52), (210, 90), [img("btn_round", BLUE, True, True), click()], [
            label("text", "專家", (0, 0), (200, 40), 24, WHITE), hint((94, 40))]),
        pill("btn_camera", (225, -52), (210, 90), "AR 相機", GOLD, 24),
        node("circle", (0, -335), (700, 380), [img("panel_round", (0.98, 0.95, 0.97, 1), False, True)], [
            label("txt_title", "我的圈子", (-220, 164), (220, 36), 22, INK, 3),
            full("cells", children=[mini(i) for i in range(4)]),
            label("txt_empty", "尚無成員", (0, 0), (400, 40), 24, SOFT, active=False)])]), window_avatar])

# --- AR camera ---
def ar_toggle(j):
    # the screen never shows tab 2, so 知遠's pictures stand with the others on the last tab
    names = ["柏宇", "知遠", "星辰", "以澈", "知遠・其他"]
    x = {1: -240, 2: -80, 3: -80, 4: 80, 5: 240}[j]
    return node("toggle%d" % j, (x, 0), (150, 60), [img("tab_off", WHITE, True, True),
        comp("Toggle", m_IsOn=j == 1, m_Group="@..", m_Graphic="@/on")], [
        node("on", (0, 0), (150, 60), [img("tab_on", WHITE, False, True)]), label("text", names[j - 1], (0, 0), (150, 60), 22, INK)])
def ar_page(j):
    return node("page%d" % j, rect=STRETCH, active=(j == 1), children=[
        node("content", (0, 0), (660, 900), [comp("GridLayoutGroup", m_CellSize=[200, 300], m_Spacing=[20, 20], m_Constraint=1, m_ConstraintCount=3, m_ChildAlignment=1)], [
            node("card00", (0, 0), (200, 300), [img("panel_round", PANEL, True, True), click()], [
                node("img", (0, 20), (180, 240), [img(None)]), label("txt", "", (0, -128), (190, 32), 18, INK)])])])
def handle(name, corner):
    # Anchored at its corner, so it follows the overlay's size.
    return node(name, rect=anchored(list(corner), list(corner), (48, 48), (0, 0)),
                comps=[img("circle", (1, 1, 1, 0.9), True)], children=[node("dot", (0, 0), (20, 20), [img("circle", PINK)])])
ar = canvas("ui_ar", "CameraUI", [full("screen", [img(None, (0.1, 0.09, 0.12, 1))], [
        full("page_select", [img(None, (0.95, 0.93, 0.97, 1))], [
            label("txt_title", "選擇合照角色", (0, 570), (400, 60), 32, INK),  # on the back button's line
            node("toggles", (0, 450), (680, 60), [comp("ToggleGroup", m_AllowSwitchOff=False)], [ar_toggle(j) for j in range(1, 6)]),
            node("pages", (0, -60), (680, 940), [], [ar_page(j) for j in range(1, 6)])]),
        node("page_camera", rect=STRETCH, active=False, children=[
            node("preview", (0, 0), (720, 1280), [comp("RawImage", m_Color=[1, 1, 1, 1])]),
            node("photo", (0, 0), (720, 1280), [img(None)], active=False),
            node("select_img", (0, 0), (512, 1024), [img(None, WHITE, True), comp("ImageRotate")], [
                handle("RotLT", (0, 1)), handle("RotRT", (1, 1)), handle("RotLB", (0, 0)), handle("RotRB", (1, 0))]),
            node("buttons", (0, -540), (700, 120), [], [pill("btn_switch", (-255, 0), (150, 80), "切換", BLUE, 24),
                pill("btn_photo", (-85, 0), (150, 80), "拍照", PINK, 24),
                pill("btn_reset", (85, 0), (150, 80), "重設", GREY, 24),
                pill("btn_rotate", (255, 0), (150, 80), "旋轉", GREY, 24)]),
            pill("btn_next", (0, -540), (240, 80), "繼續拍攝", PINK, 26, False)]),
        pill("btn_back", (-280, 570), (130, 70), "返回", PINK, 26)])])

for name, doc in (("ui_part", part), ("ui_company", company), ("ui_ar", ar)):
    write(doc, "content/ui/%s.json" % name)
