#!/usr/bin/env python3
"""Writes the notebook's templates: content/ui/ui_notebook.json (tabs mail, friends
and training, the friend sub-tabs, the mail list with its cell), window_mail.json
(one mail with up to four attachments and the claim button) and
window_getallmail.json (what a take-all brought). Pictures come from
make-sample-art.py and make-notebook-art.py. Run from the repository root:
python3 tools/art/make-notebook-template.py"""
import json

INK = (0.36, 0.25, 0.33, 1)
SOFT = (0.55, 0.45, 0.52, 1)
def node(name, pos=(0, 0), size=(100, 100), comps=None, children=None, active=True, rect=None):
    n = {"name": name}
    if not active: n["active"] = False
    n["rect"] = rect if rect is not None else {"m_SizeDelta": list(size), "m_AnchoredPosition": list(pos)}
    n["components"] = comps or []
    if children: n["children"] = children
    return n
STRETCH = {"m_AnchorMin": [0, 0], "m_AnchorMax": [1, 1], "m_SizeDelta": [0, 0]}
def img(sprite=None, color=(1, 1, 1, 1), ray=False, sliced=False):
    f = {"m_Color": list(color), "m_RaycastTarget": ray}
    if sprite: f["m_Sprite"] = "sprite:" + sprite
    if sliced: f["m_Type"] = 1
    return {"type": "Image", "fields": f}
def label(name, t, pos, size, fs=24, color=INK, align=4):
    size = (size[0], max(size[1], int(fs * 1.6 + 0.5)))
    return node(name, pos, size, [{"type": "Text", "fields": {"m_Text": t, "m_FontSize": fs, "m_Alignment": align,
                                                              "m_Color": list(color), "m_RaycastTarget": False}}])
def button(path, name, pos, size, text, color=(0.96, 0.68, 0.78, 1), fs=26, active=True):
    return node(name, pos, size, [img("btn_round", color, True, True), {"type": "Button", "fields": {"m_TargetGraphic": path}}],
                [label("text", text, (0, 0), size, fs, (1, 1, 1, 1))], active)
def hint(pos):
    return node("hint", pos, (24, 24), [img("dot_red")], active=False)
def tab(path, name, pos, size, text, on, group, page):
    comps = [img("btn_round", (0.88, 0.84, 0.9, 1), True, True),
             {"type": "Toggle", "fields": {"m_IsOn": on, "m_Group": group, "m_Graphic": path + "/on"}}]
    if page: comps.append({"type": "ToggleControl", "fields": {"m_OnGameObj": page}})
    return node(name, pos, size, comps, [
        node("on", (0, 0), size, [img("btn_round", (0.96, 0.62, 0.74, 1), False, True)]),
        label("text", text, (0, 0), size, 24, (1, 1, 1, 1)), hint((size[0] / 2 - 10, size[1] / 2 - 8))])
def scroll(path, pos, size, cell, spacing=10, cols=1):
    return node("list", pos, size, [img(None, (1, 1, 1, 0.01), True),
        {"type": "ScrollRect", "fields": {"m_Content": path + "/viewport/content", "m_Viewport": path + "/viewport",
                                          "m_Horizontal": False, "m_Vertical": True}}], [
        node("viewport", rect=STRETCH, comps=[{"type": "RectMask2D"}], children=[
            node("content", rect={"m_AnchorMin": [0, 1], "m_AnchorMax": [1, 1], "m_Pivot": [0.5, 1], "m_SizeDelta": [0, 0]},
                 comps=[{"type": "GridLayoutGroup", "fields": {"m_CellSize": list(cell), "m_Spacing": [spacing, spacing],
                         "m_Constraint": 1, "m_ConstraintCount": cols, "m_ChildAlignment": 1, "m_Padding": [0, 0, 6, 6]}},
                        {"type": "ContentSizeFitter", "fields": {"m_VerticalFit": 2}}],
                 children=[cell_node for cell_node in [CELLS[path]]])])])
CELLS = {}

def item_cell(name, pos=(0, 0)):
    # frame, icon with its mask, the card-clip mark, the rarity badge over five hidden badges, name and amount
    badges = [node(n, (0, 0), (30, 30), [img("badge_" + n.lower())], active=False) for n in ("N", "NH", "R", "SR", "SSR")]
    return node(name, pos, (124, 170), [], [
        node("frame", (0, 26), (112, 112), [img(None)]),
        node("icon", (0, 26), (96, 96), [img(None)], [node("mask", (0, 0), (96, 96), [img(None, (0.25, 0.2, 0.35, 0.25))], active=False)]),
        node("clip", (38, -12), (34, 22), [img("btn_round", (0.55, 0.75, 0.95, 1), sliced=True)], [label("text", "碎片", (0, 0), (34, 22), 12, (1, 1, 1, 1))], active=False),
        node("rarity", (-40, 70), (30, 30), [img("badge_n")], badges, active=False),
        label("txt_name", "", (0, -50), (124, 30), 18, INK),
        label("txt_num", "", (0, -74), (124, 26), 18, SOFT)])

def window(name, cls, size, children):
    return {"name": name, "rect": {}, "components": [
        {"type": "Canvas", "fields": {"m_SortingOrder": 100}},
        {"type": "CanvasScaler", "fields": {"m_UiScaleMode": 1, "m_ReferenceResolution": [720, 1280]}},
        {"type": "GraphicRaycaster"}, {"type": cls}], "children": [
        node("space", rect=STRETCH, comps=[img(None, (0, 0, 0, 0.6), True)]),
        node("window", (0, 0), size, [img("panel_round", (1, 1, 1, 1), True, True)], children),
        node("tweener_open", rect={}, comps=[{"type": "TweenScale", "fields": {"m_From": [0.8, 0.8, 1], "m_To": [1, 1, 1], "m_Duration": 0.15}}]),
        node("tweener_close", rect={}, comps=[{"type": "TweenScale", "fields": {"m_From": [1, 1, 1], "m_To": [0.8, 0.8, 1], "m_Duration": 0.15}}])]}

def close_btn(w, h):
    return node("btn_close", (w / 2 - 40, h / 2 - 40), (64, 64), [img("btn_round", (0.9, 0.6, 0.7, 1), True, True),
                {"type": "Button", "fields": {"m_TargetGraphic": "window/btn_close"}}], [label("text", "X", (0, 0), (64, 64), 24, (1, 1, 1, 1))])

# --- ui_notebook ---
mail_path = "screen/page_mail/list"
CELLS[mail_path] = node("mail00", (0, 0), (620, 132), [img("panel_round", (1, 0.98, 0.96, 1), True, True),
    {"type": "Button", "fields": {"m_TargetGraphic": mail_path + "/viewport/content/mail00"}}], [
    node("icon_bg", (-240, 0), (104, 104), [img("circle", (0.98, 0.9, 0.93, 1))]),
    node("img_icon", (-240, 0), (88, 88), [img(None)]),
    label("txt_title", "", (50, 30), (440, 40), 26, INK, 3),
    label("txt_sender", "", (50, -8), (440, 32), 20, SOFT, 3),
    label("txt_time", "", (50, -40), (440, 30), 18, (0.8, 0.45, 0.55, 1), 3)])
page_mail = node("page_mail", (0, -80), (680, 800), [], [
    label("txt_limit", "", (0, 372), (640, 34), 20, SOFT),
    scroll(mail_path, (0, -30), (640, 740), (620, 132)),
    node("no_mail", (0, 60), (400, 200), [], [node("icon", (0, 40), (120, 120), [img("circle", (0.95, 0.9, 0.93, 1))]),
         label("text", "目前沒有信件", (0, -60), (400, 40), 26, SOFT)], active=False),
    button("screen/page_mail/btn_getall", "btn_getall", (0, -380), (240, 64), "全部領取", active=False)])

friend_tabs = node("tabs", (0, 360), (660, 64), [{"type": "ToggleGroup", "fields": {"m_AllowSwitchOff": False}}], [
    tab("screen/page_friend/tabs/" + n, n, (x, 0), (156, 60), t, on, "screen/page_friend/tabs", None)
    for n, x, t, on in [("tab_all", -246, "全部好友", True), ("tab_getkey", -82, "收到鑰匙", False),
                        ("tab_apply", 82, "搜尋推薦", False), ("tab_wait", 246, "等待清單", False)]])
page_friend = node("page_friend", (0, -80), (680, 800), [], [friend_tabs,
    node("board", (0, -40), (640, 700), [img("panel_round", (1, 1, 1, 0.7), sliced=True)])], active=False)
page_training = node("page_training", (0, -80), (680, 800), [], [
    node("board", (0, 0), (640, 780), [img("panel_round", (1, 1, 1, 0.7), sliced=True)])], active=False)

tabs = node("tabs", (0, 385), (660, 72), [{"type": "ToggleGroup", "fields": {"m_AllowSwitchOff": False}}], [
    tab("screen/tabs/" + n, n, (x, 0), (200, 68), t, on, "screen/tabs", "screen/" + p)
    for n, x, t, on, p in [("tab_mail", -215, "信件", True, "page_mail"), ("tab_friend", 0, "好友", False, "page_friend"),
                           ("tab_training", 215, "星光培訓", False, "page_training")]])
notebook = {"name": "ui_notebook", "rect": {}, "components": [
    {"type": "Canvas", "fields": {}},
    {"type": "CanvasScaler", "fields": {"m_UiScaleMode": 1, "m_ReferenceResolution": [720, 1280]}},
    {"type": "GraphicRaycaster"}, {"type": "NotebookUI"}], "children": [
    node("screen", rect=STRETCH, comps=[img("notebook_bg")], children=[
        node("title_bg", (0, 470), (300, 64), [img("panel_round", (0.98, 0.86, 0.9, 1), sliced=True)],
             [label("txt_title", "記事本", (0, 0), (300, 64), 32, INK)]),
        tabs, page_mail, page_friend, page_training])]}

# --- window_mail ---
W, H = 640, 900
mail = window("window_mail", "WindowMail", (W, H), [
    close_btn(W, H),
    label("txt_title", "", (0, 390), (520, 50), 30, INK),
    label("txt_from", "", (-30, 340), (540, 32), 22, SOFT, 3),
    label("txt_time", "", (-30, 306), (540, 30), 20, (0.8, 0.45, 0.55, 1), 3),
    node("content", (0, 110), (580, 340), [img("panel_round", (0.99, 0.96, 0.94, 1), sliced=True)],
         [label("txt_content", "", (0, 0), (540, 300), 22, INK, 0)]),
    node("items", (0, -170), (560, 180), [{"type": "HorizontalLayoutGroup", "fields": {"m_ChildAlignment": 4, "m_Spacing": 12,
        "m_ChildControlWidth": False, "m_ChildControlHeight": False, "m_ChildForceExpandWidth": False, "m_ChildForceExpandHeight": False}}],
         [item_cell("item00")]),
    button("window/btn_get", "btn_get", (0, -370), (240, 72), "領取")])

# --- window_getallmail ---
W2, H2 = 640, 760
CELLS["window/items"] = item_cell("item00")
getall = window("window_getallmail", "WindowGetAllMail", (W2, H2), [
    close_btn(W2, H2),
    label("txt_title", "領取成功", (0, 320), (400, 50), 30, INK),
    scroll("window/items", (0, 0), (580, 520), (124, 170), 14, 4),
    button("window/btn_ok", "btn_ok", (0, -310), (220, 68), "確定")])
getall["children"][1]["children"][2]["name"] = "items"

for doc in (notebook, mail, getall):
    with open("content/ui/%s.json" % doc["name"], "w", encoding="utf-8") as out:
        json.dump(doc, out, ensure_ascii=False, indent=1)
        out.write("\n")
