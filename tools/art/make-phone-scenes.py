#!/usr/bin/env python3
"""Writes the phone's scenes and notice pop-ups:
   content/ui/LineSystem.scene   the chat scene (LineSystemUI) with its two bubble templates
   content/ui/PhoneSystem.scene  the call scene (PhoneSystemUI)
   content/ui/window_line.json, window_phone.json, window_out_door.json  the three banners
each on a 720x1280 canvas with its controls at the paths the screens bind.
Run from the repository root: python3 tools/art/make-phone-scenes.py"""
from artkit.scene import *

PINK = [0.96, 0.62, 0.76, 1]
SOFT = [0.6, 0.55, 0.65, 1]

# --- the chat scene ---------------------------------------------------------------------

def bubble(name, player):
    """A bubble: the avatar on its side, the balloon, the typing dots, a sticker and a photo."""
    side = 1 if player else -1
    tint = [0.99, 0.86, 0.92, 1] if player else [1, 1, 1, 1]
    return node(name, top_strip(100),
                [comp("LineChatBox"), comp("LayoutElement", m_PreferredHeight=100)], [
        node("avatar", rect(76, 76, side * 290, -50, (0.5, 1)), [image(None)]),
        node("balloon", rect(480, 92, 0, -50, (0.5, 1)), [image("panel_round", tint, sliced=True)],
             [node("txt", inset(-36, -10),
                   [text("", 23, INK, 3)])]),
        node("inputing", rect(120, 60, side * 170, -50, (0.5, 1)), [image("panel_round", tint, sliced=True)],
             [node("dots", FULL, [text("• • •", 26, SOFT)])], active=False),
        # a sticker's top level with its avatar's and its inner edge with a balloon's, filling its
        # 400-high bubble as a balloon fills its own
        node("texture", rect(376, 376, side * 52, -200, (0.5, 1)), children=[node("img", FULL, [image(None)])],
             active=False),
        node("photo", rect(420, 300, side * 30, -200, (0.5, 1)), [image("panel_round", WHITE, sliced=True)],
             [node("img", inset(-16, -16),
                   [image(None, WHITE, True), button()])], active=False),], active=False)

def tabs(prefix):
    names = [("btn_All", "全部"), ("btn_Plot", "劇情"), ("btn_Fetters", "羈絆"), ("btn_Life", "日常")]
    return node("tabs", rect(640, 70, 0, -60, (0.5, 1)), children=[
        label_button(n, c, 150, 60, -240 + 160 * i, 0, size=24) for i, (n, c) in enumerate(names)])

def list_row():
    return node("item", rect(620, 90), [image("panel_round", [1, 1, 1, 0.95], True, True), button()], [
        node("img_type", rect(56, 56, -260, 0), [image(None)]),
        node("txt_name", rect(420, 60, 10, 0), [text("", 28, INK, 3)]),
        node("lock", rect(40, 40, 270, 0), [text("鎖", 24, SOFT)], active=False),
        node("dot", rect(20, 20, 295, 30), [image("panel_round", [0.95, 0.3, 0.4, 1], sliced=True)], active=False),])

def panel(name, y, h, nodata):
    kids = [tabs(name), node("list", rect(640, h - 160, 0, -30), [vlayout(10, 1)], [list_row()])]
    if nodata:
        kids.append(node("nodata", rect(600, 80), [text("還沒有對話", 30, SOFT)], active=False))
    return node(name, rect(680, h, 0, y), [image("panel_round", [0.97, 0.95, 1, 0.98], True, True)], kids, active=False)

chat_screen = node("screen", FULL, children=[node("bg", FULL, [image(None, [0.95, 0.93, 0.98, 1])]),
    # a deep rose bar the white name reads on, even under the reply sheet's dimming
    node("top", top_strip(120), [image(None, [0.8, 0.38, 0.56, 1])], [
        label_button("back_btn", "返回", 120, 64, 80, -60, (0, 1), size=26),
        node("name_btn", rect(400, 80, 0, -60, (0.5, 1)), [image(None, [1, 1, 1, 0], True), button()],
             [node("txt", FULL, [text("", 34, WHITE)])]),
        label_button("history_btn", "紀錄", 120, 64, -80, -60, (1, 1), size=26),]),
    node("group_bar", rect(680, 120, 0, -190, (0.5, 1)), [image("panel_round", [1, 1, 1, 0.95], True, True),
        comp("ScrollView", m_Content="screen/group_bar/viewport/content", m_Viewport="screen/group_bar/viewport", m_Horizontal=True, m_Vertical=False, m_LayoutType=0, m_SpaceX=10, m_DefaultItem="screen/group_bar/viewport/content/item")], [
        node("viewport", FULL, [MASK], [
            node("content", {"m_AnchorMin": [0, 1], "m_AnchorMax": [0, 1], "m_Pivot": [0, 1], "m_SizeDelta": [0, 120]},
                 children=[node("item", rect(110, 110), children=[node("avatar", rect(70, 70, 0, 14), [image(None)]),
                     node("txt_name", rect(110, 30, 0, -40), [text("", 20)]),])]),]),], active=False),
    # clear of the top bar and of the reply bar, with a gap to each
    node("message", inset(-20, -300, (0, -10)),
         [comp("ScrollRect", m_Content="screen/message/viewport/content", m_Viewport="screen/message/viewport", m_Horizontal=False, m_Vertical=True)], [node("viewport", FULL, [MASK], [
            node("content", top_strip(0),
                 [comp("VerticalLayoutGroup", m_ChildAlignment=1, m_Spacing=12, m_ChildControlWidth=True, m_ChildControlHeight=False, m_ChildForceExpandWidth=True, m_ChildForceExpandHeight=False), fitter()], [
                     # The end of the chat: its marker as a small tag between two rules.
                     node("end", {"m_AnchorMin": [0, 1], "m_AnchorMax": [1, 1], "m_SizeDelta": [0, 70]},
                          [comp("LayoutElement", m_PreferredHeight=70)],
                          [node("line_l", rect(120, 2, -260, 0), [image(None, SOFT)]),
                           node("line_r", rect(120, 2, 260, 0), [image(None, SOFT)]),
                           node("tag", rect(360, 44), [image("panel_round", [1, 1, 1, 0.5], sliced=True)]),
                           node("txt", rect(340, 44), [text("", 20, SOFT)])], active=False),]),]), bubble("chat_self", True),
        bubble("chat_other", False),]), node("photo_view", FULL, [image(None, [0.05, 0.04, 0.08, 0.92], True)], [
        node("img", rect(680, 900), [image(None)]), label_button("close_btn", "關閉", 160, 70, 0, 120, (0.5, 0)),
    ], active=False), node("talk_mask", FULL, [image(None, [0.1, 0.05, 0.12, 0.35], True), button()], active=False),
    # One slide per option count (1, 2, 3), all on the panel: up from below the screen, as far as
    # its options need; the unused slots stay behind the reply bar and below the screen.
    node("option_panel", rect(680, 340, 0, 150, (0.5, 0), pivot=(0.5, 0)), [
        image("panel_round", [1, 1, 1, 0.98], True, True), tween("TweenAnchoredPosition", [0, -360], [0, -70], 0.2),
        tween("TweenAnchoredPosition", [0, -360], [0, 40], 0.25),
        tween("TweenAnchoredPosition", [0, -360], [0, 150], 0.3)], [label_button("opt1", "", 620, 90, 0, 110, size=28),
        label_button("opt2", "", 620, 90, 0, 0, size=28), label_button("opt3", "", 620, 90, 0, -110, size=28),
    ], active=False), panel("post_panel", 40, 700, False), panel("history_panel", -40, 900, True),
    node("talk_area", rect(680, 80, 0, 40, (0.5, 0), pivot=(0.5, 0)),
         [image("panel_round", [1, 1, 1, 1], True, True), button()], [
        node("txt", inset(-170, -10, (-60, 0)), [text("", 26, INK, 3)]),
        node("talk_hint", inset(-170, -10, (-60, 0)), [text("點這裡選擇回覆", 26, SOFT, 3)], active=False),
        label_button("send_btn", "傳送", 120, 60, -70, 0, (1, 0.5), color=PINK, size=26),
        node("send_hint", rect(24, 24, -20, 30, (1, 0.5)), [image("panel_round", [0.95, 0.3, 0.4, 1], sliced=True)], active=False),
    ]),])

line_root = scene_root("LineSystemUI", [chat_screen], IsEditorMode=False)

# --- the call scene ---------------------------------------------------------------------

call_screen = node("screen", FULL, children=[node("background", FULL, [image(None, [0.1, 0.08, 0.14, 1])], [
        node("bg_img", FULL, [image(None, WHITE)]),]),
    node("tap", FULL, [comp("EmptyGraphic", m_RaycastTarget=True), button()]),
    # a soft plate keeps the white name legible on a pale picture
    node("name_plate", rect(440, 140, 0, -180, (0.5, 1)), [image("panel_round", [0.12, 0.07, 0.16, 0.4], sliced=True)]),
    node("NameTxt", rect(600, 80, 0, -150, (0.5, 1)), [text("", 44, WHITE)]),
    node("calling", rect(600, 50, 0, -210, (0.5, 1)), [text("通話中…", 28, [0.95, 0.9, 1, 1])]),
    node("talk_area", rect(680, 210, 0, 210, (0.5, 0), pivot=(0.5, 0)), children=[
        node("NPCTalk", FULL, [image("panel_round", [1, 1, 1, 1], sliced=True)],
             [node("txt", inset(-60, -40),
                   [text("", 30, INK, 0)])]),
        node("PlayerTalk", FULL, [image("panel_round", [0.99, 0.86, 0.92, 1], sliced=True)], [
            node("player_name", rect(300, 50, 170, -10, (0, 1)), [text("", 26, [0.85, 0.4, 0.6, 1], 3)]),
            node("txt_obj", inset(-60, -80, (0, -15)), children=[node("txt", FULL, [text("", 30, INK, 0)])]),
        ], active=False),]), node("select_area", FULL, [image(None, [0.1, 0.05, 0.12, 0.4], True)], [
        node("select_group", rect(600, 500, 0, 60), [vlayout(30, 4)], [
            node("Toggle", rect(560, 100), [image("btn_round", [1, 0.93, 0.96, 0.97], True, True), button()],
                 [node("toggle_txt", FULL, [text("", 32)])]),]),], active=False),
    node("end_btn", rect(240, 90, 0, 110, (0.5, 0)), [image("btn_round", [0.9, 0.3, 0.35, 1], True, True), button()],
         [node("txt", FULL, [text("掛斷", 30, WHITE)])]),])

phone_root = scene_root("PhoneSystemUI", [call_screen, node("tweener_flip", {}, [tween("TweenScale", [1, 0, 1], [1, 1, 1], 0.25)])],
                        IsEditorMode=False)

# --- the pop-ups ---------------------------------------------------------------------------
# The banners' height: over the home screen's player bar whole (its avatar's frame ends 147 px
# down), short of the icons under it (their red dots start 158 px down, make-home-template.py).
BANNER_H = 150

def banner_window(name, banner_children, h, slide_in):
    """A banner at the top that slides down (tweener_start) and up again (tweener_end). It spans
    the screen's width and hides the home screen's player bar whole, ending above the icon row."""
    banner = node("banner", rect(720, h), [image("panel_round", [1, 1, 1, 1], True, True), button()],
                  banner_children)
    return node(name, {}, canvas(120), [node("screen", FULL, children=[
            node("tweener_start", rect(720, h, 0, -h / 2, (0.5, 1)),
                 [tween("TweenAnchoredPosition", [0, h], [0, -h / 2], slide_in)], [
                node("tweener_end", rect(720, h), [tween("TweenAnchoredPosition", [0, 0], [0, h + 40], 0.3)], [banner]),
            ]),]),])

# The sender's face, as the call's banner shows the caller's.
window_line = banner_window("window_line", [
    node("mask", rect(96, 96, -260, 0), [image("circle", [1, 0.86, 0.91, 1]), comp("Mask")],
         [node("img_avatar", FULL, [image(None, aspect=True)])]),
    node("txt_talker", rect(520, 44, 60, 24), [text("", 28, INK, 3)]),
    node("txt_content", rect(520, 44, 60, -24), [text("", 24, SOFT, 3)]),], BANNER_H, 0.35)

window_phone = banner_window("window_phone", [
    # The bust clipped to a disc drawn at its shown size (a small dot scaled up is blocky).
    node("mask", rect(96, 96, -260, 0), [image("circle", [1, 0.86, 0.91, 1]), comp("Mask")],
         [node("img_avatar", FULL, [image(None, aspect=True)])]), node("txt_name", rect(300, 50, -40, 20), [text("", 30, INK, 3)]),
    node("txt_state", rect(300, 40, -40, -26), [text("來電", 24, SOFT, 3)]),
    label_button("btn_hangup", "拒接", 100, 70, 160, 0, color=(0.95, 0.45, 0.5, 1), size=24),
    label_button("btn_answer", "接聽", 100, 70, 270, 0, color=(0.45, 0.8, 0.55, 1), size=24),], BANNER_H, 0.35)

# As high as the chat and call banners, clear of the home screen's icons.
outing_banner = node("banner", rect(720, BANNER_H), [image("panel_round", [1, 0.98, 0.9, 1], True, True)], [
    node("img", rect(120, 120, -250, 0), [image(None)]),
    node("txt_title", rect(400, 40, 60, 30), [text("新的外出地點", 24, SOFT, 3)]),
    node("txt_name", rect(400, 50, 60, -20), [text("", 30, INK, 3)]),])
window_out_door = node("window_out_door", {}, canvas(120), [node("tweener_start", rect(720, BANNER_H, 0, -BANNER_H / 2, (0.5, 1)),
         [tween("TweenAnchoredPosition", [-740, -BANNER_H / 2], [0, -BANNER_H / 2], 0.4)], [
        # long enough on screen to read the place and look at its picture
        node("tweener_end", rect(720, BANNER_H), [tween("TweenAnchoredPosition", [0, 0], [760, 0], 0.4, delay=3.2)],
             [outing_banner]),]),])

write_scene("LineSystem", line_root)
write_scene("PhoneSystem", phone_root)
for w in (window_line, window_phone, window_out_door):
    write(w)
