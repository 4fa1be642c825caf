#!/usr/bin/env python3
"""Writes the lessons screen's template content/ui/ui_part.json (attribute panels,
character figures, six lesson slots, the lesson chooser), the profile screen's
content/ui/ui_company.json (record, attributes, avatar, circle strip, picker window)
and the AR camera's content/ui/ui_ar.json (picture pages, live preview, overlay
with its corner handles, buttons). Pictures come from make-sample-art.py. Run from
the repository root: python3 tools/art/make-profile-template.py"""
import json

INK = (0.36, 0.25, 0.33, 1)
SOFT = (0.55, 0.45, 0.52, 1)
WHITE = (1, 1, 1, 1)
PINK = (0.96, 0.66, 0.76, 1)
BLUE = (0.55, 0.75, 0.95, 1)
GREY = (0.78, 0.76, 0.8, 1)
GOLD = (0.98, 0.75, 0.35, 1)
PANEL = (1, 0.98, 0.96, 1)
STRETCH = {"m_AnchorMin": [0, 0], "m_AnchorMax": [1, 1], "m_SizeDelta": [0, 0]}

def node(name, pos=(0, 0), size=(100, 100), comps=None, children=None, active=True, rect=None):
    n = {"name": name}
    if not active: n["active"] = False
    n["rect"] = rect if rect is not None else {"m_SizeDelta": list(size), "m_AnchoredPosition": list(pos)}
    n["components"] = comps or []
    if children: n["children"] = children
    return n
def img(sprite=None, color=WHITE, ray=False, sliced=False, filled=False):
    f = {"m_Color": list(color), "m_RaycastTarget": ray}
    if sprite: f["m_Sprite"] = "sprite:" + sprite
    if sliced: f["m_Type"] = 1
    if filled: f.update({"m_Type": 3, "m_FillMethod": 0, "m_FillAmount": 1})
    return {"type": "Image", "fields": f}
def label(name, t, pos, size, fs=24, color=INK, align=4, active=True):
    size = (size[0], max(size[1], int(fs * 1.6 + 0.5)))
    return node(name, pos, size, [{"type": "Text", "fields": {"m_Text": t, "m_FontSize": fs, "m_Alignment": align,
                                                              "m_Color": list(color), "m_RaycastTarget": False}}], active=active)
def button(path, name, pos, size, text, color=PINK, fs=24, active=True):
    return node(name, pos, size, [img("btn_round", color, True, True), {"type": "Button", "fields": {"m_TargetGraphic": path}}],
                [label("text", text, (0, 0), size, fs, WHITE)], active)
def mark(name, pos, size, text, color, active=False, fs=18):
    return node(name, pos, size, [img("btn_round", color, False, True)], [label("text", text, (0, 0), size, fs, WHITE)], active)
def hint(pos, name="hint"):
    return node(name, pos, (24, 24), [img("dot_red")], active=False)
def bar(name, pos, size, color):
    return node(name, pos, size, [img("bar_track", (1, 1, 1, 1), False, True)], [
        node("preview", rect=STRETCH, comps=[img(None, (color[0], color[1], color[2], 0.45), filled=True)]),
        node("exp", rect=STRETCH, comps=[img(None, color, filled=True)])])
def grid(path, name, pos, size, cells, cellsize, count, spacing=12, vertical=True, active=True):
    return node(name, pos, size, [img(None, (1, 1, 1, 0.01), True),
        {"type": "ScrollRect", "fields": {"m_Content": path + "/viewport/content", "m_Viewport": path + "/viewport",
                                          "m_Horizontal": not vertical, "m_Vertical": vertical}}], [
        node("viewport", rect=STRETCH, comps=[{"type": "RectMask2D"}], children=[
            node("content", rect={"m_AnchorMin": [0, 1], "m_AnchorMax": [1, 1], "m_Pivot": [0.5, 1], "m_SizeDelta": [0, 0]},
                 comps=[{"type": "GridLayoutGroup", "fields": {"m_CellSize": list(cellsize), "m_Spacing": [spacing, spacing],
                         "m_Constraint": 1, "m_ConstraintCount": count, "m_ChildAlignment": 1, "m_Padding": [0, 0, 8, 8]}},
                        {"type": "ContentSizeFitter", "fields": {"m_VerticalFit": 2}}], children=cells)])], active)
def canvas(name, comp, children):
    return {"name": name, "rect": {}, "components": [
        {"type": "Canvas", "fields": {}},
        {"type": "CanvasScaler", "fields": {"m_UiScaleMode": 1, "m_ReferenceResolution": [720, 1280]}},
        {"type": "GraphicRaycaster"}, {"type": comp}], "children": children}
def back(path="screen/btn_back"):
    return button(path, "btn_back", (-290, 560), (110, 64), "返回", PINK, 24)

# --- lessons ---
ATTRS = [("charm", "決斷", (0.97, 0.44, 0.71, 1)), ("sing", "創意", (0.29, 0.62, 0.87, 1)),
         ("dance", "親和", (1, 0.71, 0.49, 1)), ("action", "行動", (0.52, 0.89, 0.84, 1))]
def attr_row(i):
    key, text, color = ATTRS[i]
    return node(key, (0, 105 - 70 * i), (660, 62), [img("panel_round", PANEL, False, True)], [
        label("txt_attrname", text, (-270, 0), (100, 40), 24, INK),
        label("txt_lv_head", "Lv", (-195, 0), (40, 36), 20, SOFT),
        label("txt_lv", "1", (-160, 0), (50, 40), 24, INK),
        bar("bar", (20, 0), (280, 18), color),
        label("txt_value", "0", (215, 0), (80, 40), 24, INK),
        label("txt_add", "", (280, 0), (70, 36), 20, (0.9, 0.35, 0.5, 1), active=False),
        node("img_up", (310, 16), (20, 20), [img("wish_arrow", (0.9, 0.35, 0.5, 1))], active=False)])
FIG = [("qc002", "休息中", GREY), ("qc007", "決斷課", ATTRS[0][2]), ("qc009", "創造課", ATTRS[1][2]),
       ("qc011", "親和課", ATTRS[2][2]), ("qc010", "行動課", ATTRS[3][2])]
def figure(i):
    key, text, color = FIG[i]
    return node(key, (0, 0), (140, 140), [img("circle", color)], [label("text", text, (0, 0), (140, 40), 22, WHITE)], active=(i == 0))
SLOT = "screen/training/scroll/viewport/content/"
def slot(i):
    path = SLOT + "trainingItem0%d" % (i + 1)
    return node("trainingItem0%d" % (i + 1), (0, 0), (200, 200), [img("panel_round", PANEL, True, True),
        {"type": "Button", "fields": {"m_TargetGraphic": path}}], [
        node("notuse", rect=STRETCH, children=[label("text", "＋ 安排課程", (0, 0), (180, 40), 22, SOFT)]),
        node("use", rect=STRETCH, active=False, children=[
            node("img", (0, 42), (76, 76), [img(None)]),
            label("txt_name", "", (0, -14), (190, 30), 18, INK),
            node("attr", (0, -42), (190, 30), [], [
                node("icon", (-70, 0), (28, 28), [img(None)]),
                label("txt_attr", "", (14, 0), (150, 30), 18, INK),
                node("image", rect=STRETCH, active=False, children=[
                    node(k, comps=[img("lesson_" + s)]) for k, s in (("charm", "charm"), ("sing", "sing"), ("dance", "dance"), ("action", "acting"))])]),
            label("txt_time", "", (0, -74), (190, 30), 22, SOFT),
            mark("completed", (0, -74), (120, 32), "已完成", GOLD),
            mark("using", (-52, 80), (86, 28), "進行中", PINK, fs=16),
            button(path + "/use/btn_cancel", "btn_cancel", (78, 80), (36, 36), "×", GREY, 20)])])
PITEM = "screen/partarea/scroll/viewport/content/item"
part_item = node("item", (0, 0), (150, 196), [img("panel_round", PANEL, True, True), {"type": "Button", "fields": {"m_TargetGraphic": PITEM}}], [
    node("img", (0, 34), (88, 88), [img(None)]),
    label("txt_count", "", (50, 70), (50, 28), 18, SOFT),
    label("txt_name", "", (0, -32), (144, 30), 18, INK),
    label("txt_time", "", (0, -66), (144, 28), 18, SOFT)])
part = canvas("ui_part", "PartUI", [
    node("screen", rect=STRETCH, comps=[img(None, (0.95, 0.93, 0.97, 1))], children=[
        label("txt_title", "課程培訓", (0, 500), (400, 60), 34, INK),
        node("characters", (0, 380), (160, 160), [], [figure(i) for i in range(5)]),
        node("attrs", (0, 145), (680, 300), [], [attr_row(i) for i in range(4)]),
        node("training", (0, -260), (700, 500), [img("panel_round", (0.98, 0.95, 0.97, 1), False, True)], [
            label("txt_count", "", (-200, 214), (260, 40), 22, INK, 3),
            button("screen/training/btn_getall", "btn_getall", (110, 214), (150, 54), "全部領取", PINK, 20),
            button("screen/training/btn_finish", "btn_finish", (270, 214), (150, 54), "立即完成", BLUE, 20),
            grid("screen/training/scroll", "scroll", (0, -30), (660, 430), [slot(i) for i in range(6)], (200, 200), 3)]),
        node("partarea", (0, 230), (680, 480), [img("panel_window", (1, 1, 1, 1), True, True)], [
            label("txt_title", "選擇課程", (0, 200), (300, 50), 28, INK),
            button("screen/partarea/btn_close", "btn_close", (290, 200), (60, 60), "×", GREY, 28),
            grid("screen/partarea/scroll", "scroll", (0, -30), (640, 380), [part_item], (150, 196), 4),
            node("empty", (0, -20), (500, 200), [], [
                label("text", "沒有課程道具", (0, 40), (400, 40), 24, SOFT),
                button("screen/partarea/empty/btn_add", "btn_add", (0, -40), (200, 60), "前往商城", PINK, 22)], active=False)],
             active=False),
    ])])

for name, doc in (("ui_part", part),):
    with open("content/ui/%s.json" % name, "w", encoding="utf-8") as f:
        json.dump(doc, f, ensure_ascii=False, indent=1)
        f.write("\n")
