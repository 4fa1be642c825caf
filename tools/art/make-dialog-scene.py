#!/usr/bin/env python3
"""Writes the dialogue scene's layout, content/ui/DialogScene.scene: one screen
(DialogSystemUI) on a 720x1280 canvas with its controls at the paths the screen
binds, and the script runner on the child "statemachine".
Run from the repository root: python3 tools/art/make-dialog-scene.py"""
from artkit.scene import *
from artkit.ui import text as ui_text

bg = node("bg", FULL, children=[node("rect", FULL, [comp("AspectRatioFitter", m_AspectMode=0, m_AspectRatio=0.5625),
                        tween("TweenAnchoredPosition", [-14, 0], [14, 0], 0.6, SHAKE)], [node("shake", FULL, children=[
            node("bg0", FULL, [image(None, [0.12, 0.1, 0.14, 1]), comp("AspectRatioFitter", m_AspectMode=1, m_AspectRatio=0.5625)]),
            node("bg1", FULL, [image(None), comp("CanvasGroup", m_Alpha=0, m_BlocksRaycasts=False),
                               comp("AspectRatioFitter", m_AspectMode=1, m_AspectRatio=0.5625),
                               tween("TweenAlpha", 0, 1, 1.0)]),]),]),
    node("spine", rect(720, 1280), [comp("SkeletonGraphic", m_RaycastTarget=False)], active=False),])

chars = char_slots(300)
tap = node("tap", FULL, [comp("EmptyGraphic", m_RaycastTarget=True), button()])

images = node("image", FULL, [comp("CanvasGroup", m_Alpha=1, m_BlocksRaycasts=False),
                              tween("TweenAlpha", 0, 1, 0.5)], [node("img0", rect(300, 300, 0, 200), [image(None)]),
    node("img1", rect(300, 300, 0, 200), [image(None)]),
    node("img2", rect(600, 400, 0, 200), [image("panel_round", [1, 1, 1, 1], sliced=True)],
         [node("info%d" % i, FULL, [text("", 30)], active=False) for i in range(1, 5)]),
    node("img3", rect(300, 300, 0, 200), [image(None)]),])

fulltext = node("text", FULL, [image(None, [0.05, 0.04, 0.08, 0.88]), tween("TweenAlpha", 0, 1, 0.8)], [
    node("txt1", rect(600, 300, 0, 0), [text("", 34, WHITE)]),
    node("txt2", rect(600, 100, 0, 140), [text("", 32, WHITE)]),
    node("txt3", rect(600, 100, 0, 0), [text("", 32, WHITE)]),
    node("txt4", rect(600, 100, 0, -140), [text("", 32, WHITE)]),
    node("txt5", rect(600, 200, 0, 0), [text("", 44, WHITE)]),], active=False)

effects = node("effect", FULL, children=[
    node("e%d" % i, rect(60, 60, -250 + 100 * (i - 1), 520), [text("✦", 48, [1, 0.95, 0.6, 1])], active=False)
    for i in range(1, 7)])

msg_item = lambda name, x, align: node(name, rect(600, 96, 0, 0, (0.5, 1), pivot=(0.5, 1)), children=[
    node("icon", rect(72, 72, x, -48, (0.5, 1)), children=[node("img", FULL, [image(None)])]),
    node("bubble", rect(440, 80, -x * 0.2, -48, (0.5, 1)), [image("panel_round", [1, 0.95, 0.97, 1], sliced=True)],
         [node("txt", inset(-28, 0), [text("", 26, INK, align)])], active=False),], active=False)
message = node("message", rect(660, 580, 0, 80), [image("panel_round", [0.97, 0.95, 1, 1], sliced=True)], [
    node("title", rect(600, 60, 0, 250), [text("", 30)]),
    # four rows of 100 fill the list; more scroll
    node("scroll", rect(620, 420, 0, -10), [comp("ScrollRect", m_Content="message/scroll/viewport/content", m_Viewport="message/scroll/viewport", m_Horizontal=False, m_Vertical=True, m_VerticalScrollbar="message/scroll/scrollbar")], [
        node("viewport", FULL, [MASK], [
            # A row of 100 a message: the screen grows the content by that much for each.
            node("content", top_strip(0), [comp("VerticalLayoutGroup", m_Spacing=4, m_ChildAlignment=1, m_ChildControlWidth=False,
                 m_ChildControlHeight=False, m_ChildForceExpandWidth=False, m_ChildForceExpandHeight=False)],
                 [msg_item("self", 250, 5), msg_item("other", -250, 3)]),]),
        node("scrollbar", rect(8, 420, 306, 0), [image(None, [0.8, 0.7, 0.85, 0.6]),
                                                 comp("Scrollbar", m_Direction=2)]),]),
    node("hint", rect(44, 48, 290, -255), [text("▼", 28)]),], active=False)

fb = node("fb", rect(620, 200, 0, 300), [image("panel_round", [1, 1, 1, 1], sliced=True)], [
    node("name_frame", rect(220, 50, -180, 70), [image("btn_round", [0.95, 0.75, 0.85, 1], sliced=True)],
         [node("txt", FULL, [text("", 26)])]), node("txt_content", rect(560, 110, 0, -20), [text("", 28, INK, 3)]),
], active=False)

chat = talk_box(300, 170, inset(-80, -110, (0, -20)), 32, 60, 30, extra=[
    node("hint", rect(44, 48, -40, 30, (1, 0)), [text("▼", 30, [0.85, 0.45, 0.6, 1])], active=False),
    node("voice", rect(40, 40, -90, 30, (1, 0)), [text("♪", 30, [0.85, 0.45, 0.6, 1])], active=False),
    node("auto", rect(100, 40, -90, -30, (1, 1)), [text("AUTO", 24, [0.85, 0.45, 0.6, 1])], active=False),
    node("char_hint", rect(10, 10, 0, 0), [tween("TweenAlpha", 0, 1, 0.5)])])

select = node("select", FULL, children=[node("group", rect(600, 600, 0, 120), [vlayout(36, 4)], [
        node("Toggle0", rect(560, 100), [image("btn_round", [1, 0.93, 0.96, 0.97], True, True), button()], [
            node("toggle_txt", FULL, [text("", 32)]),
            node("isSelect", rect(40, 40, -240, 0), [text("★", 30, [0.95, 0.5, 0.65, 1])], active=False),
        ], active=False),]),], active=False)

select_pic0 = node("select_pic0", FULL, children=[
    node("question_bg", rect(640, 100, 0, 420), [image("panel_round", [1, 1, 1, 1], sliced=True)]),
    node("txt_question", rect(600, 100, 0, 420), [text("", 30)]),
] + [node("btn%d" % i, rect(200, 200, -220 + 220 * i, 200), [image(None, WHITE, True), button()]) for i in range(3)],
    active=False)
select_pic1 = node("select_pic1", FULL, children=[
    node("btn%d" % i, rect(300, 90, -160 + 320 * (i % 2), 360 - 120 * (i // 2)),
         [image("btn_round", [1, 0.93, 0.96, 1], True, True), button()], [node("txt", FULL, [text("", 28)])])
    for i in range(6)], active=False)

def field(name, caption, y, limit):
    return node(name, rect(420, 80, 60, y), [image("btn_round", [0.98, 0.96, 0.99, 1], True, True), comp("InputField", m_TextComponent="getname/window/%s/text" % name, m_Placeholder="getname/window/%s/placeholder" % name, m_CharacterLimit=limit)], [
        node("placeholder", FULL, [text(caption, 28, [0.6, 0.55, 0.65, 1])]), node("text", FULL, [text("", 32)]),])

getname = node("getname", FULL, [image(None, [0.1, 0.05, 0.12, 0.55], True)], [
    node("window", rect(640, 560, 0, 60), [image("panel_round", WHITE, True, True)], [
        node("title", rect(560, 70, 0, 210), [text("請為自己取個名字", 36)]),
        node("lbl_sur", rect(110, 80, -230, 90), [text("姓", 32)]), field("surname", "最多三個字", 90, 0),
        node("lbl_given", rect(110, 80, -230, -20), [text("名", 32)]), field("givenname", "最多四個字", -20, 0),
        label_button("btn_random", "隨機", 170, 80, -200, -170), label_button("btn_default", "預設", 170, 80, 0, -170),
        label_button("btn_ok", "確定", 170, 80, 200, -170, color=(0.96, 0.62, 0.76, 1)),]),], active=False)

front = curtains(720, [node("blink", FULL, [image(None, [0.03, 0.02, 0.05, 0.92])], active=False),
                       node("end_fade_out", FULL, [image(None, [0, 0, 0, 0]), tween("TweenAlpha", 1, 0, 0.5)])])

menu = node("menu", top_strip(120), children=[
    label_button("btn_back", "返回", 130, 64, 90, -60, (0, 1), size=26),
    label_button("btn_auto_play", "自動", 130, 64, -240, -60, (1, 1), size=26),
    label_button("btn_auto_stop", "停止", 130, 64, -240, -60, (1, 1), size=26),
    label_button("btn_menu", "選單", 130, 64, -90, -60, (1, 1), size=26),
    node("menu_open", rect(150, 260, -90, -230, (1, 1)), [image("panel_round", [1, 1, 1, 0.92], sliced=True)], [
        label_button("btn_history", "紀錄", 130, 64, 0, 80, size=26),
        label_button("btn_skip", "跳過", 130, 64, 0, 0, size=26),
        label_button("btn_setting", "設定", 130, 64, 0, -80, size=26),], active=False),])

hist_item = node("item", rect(640, 130), children=[node("name", rect(300, 44, -160, 40), children=[
        node("icon_player", rect(36, 36, -130, 0), [text("♥", 28, [0.95, 0.55, 0.7, 1])]),
        node("icon_star", rect(36, 36, -130, 0), [text("★", 28, [1, 0.8, 0.3, 1])]),
        node("txt_name", rect(240, 44, 20, 0), [text("", 28, WHITE, 3)]),]),
    node("icon_voice", rect(36, 36, 290, 40), [text("♪", 28, WHITE)]),
    node("txt_content", rect(600, 80, 0, -20), [text("", 26, [0.92, 0.9, 0.95, 1], 0)]),], active=False)
history = node("history", FULL, [image(None, [0.08, 0.05, 0.1, 0.9], True), button()], [
    node("scroll", rect(660, 1000, 0, -20), [comp("ScrollRect", m_Content="history/scroll/viewport/content", m_Viewport="history/scroll/viewport", m_Horizontal=False, m_Vertical=True)], [node("viewport", FULL, [MASK], [
            node("content", top_strip(0), [vlayout(10, 1), fitter()], [hist_item]),]),]), node("txt_nodata", rect(600, 80), [text("還沒有對話紀錄", 30, WHITE)]),
], active=False)

# The tutorial over the scene: a tap mask, the hint panel with its two looks, a picture and a glow.
def sized(w, h, pos=None):
    return dict({"m_SizeDelta": [w, h]}, **({"m_AnchoredPosition": list(pos)} if pos else {}))
novice = node("novice", FULL, [], [
    node("mask", FULL, [image(None, [0, 0, 0, 0.6], True), click("novice/mask", m_Transition=0)], active=False),
    node("hint", sized(400, 140), [image("panel_round", sliced=True)], [
        node("bg00", sized(0, 0), [image("panel_round", [0.35, 0.25, 0.4, 0.92], sliced=True)], active=False),
        node("bg01", sized(0, 0), [image("panel_window", [1, 0.97, 0.9, 1], sliced=True)], active=False),
        node("img", sized(96, 96, (-250, 0)), [image("loading_char", WHITE, aspect=True)], active=False),
        node("txt", sized(360, 120), [ui_text("", 26, WHITE, 0)])], active=False),
    node("e0009", sized(150, 150), [image("circle", [1, 0.5, 0.7, 0.6])], active=False)])

# The prologue video's pause points: a continue button each (a bar under it counts down), skips.
def video_button(path, caption, w, y):
    return node(path.rsplit("/", 1)[1], sized(w, 80 if w > 200 else 60, (0, y) if w > 200 else (280, y)),
                [image("btn_round", [1, 1, 1, 0.92], True, True), click(path)], [
        node("text", sized(w, 80 if w > 200 else 60), [ui_text(caption, 26, [0.35, 0.25, 0.35, 1])]),
        node("bar", sized(w - 20, 8, (0, -32.0 if w > 200 else -22.0)), [image(None, [0.95, 0.45, 0.6, 1])])])
def pause_point(i):
    kids = [video_button("prologue/state%d/btn" % i, "繼續", 260, -420)]
    if i == 0:
        skip = video_button("prologue/state0/skip", "略過序章", 260, -530)
        skip["children"] += [node("hint%d" % k, sized(300, 40, (0, 60)), [ui_text(t, 22, WHITE)], active=k == 0)
                             for k, t in enumerate(("點兩下略過序章", "再點一次略過"))]
        kids.append(skip)
    if i == 4: kids.append(video_button("prologue/state4/btn2", "繼續", 260, -530))
    return node("state%d" % i, FULL, [], kids, active=False)
# The prologue covers the scene: the video's picture fitted in black, the pause points' offers
# over it, and its skip low on the right, clear of the offers' buttons and of the banners that
# come down from the top (a call, a chat).
prologue = node("prologue", FULL, [image(None, [0, 0, 0, 1], True)], [
    node("video", FULL, [comp("RawImage", m_Color=[1, 1, 1, 1], m_RaycastTarget=False),
                         comp("AspectRatioFitter", m_AspectMode=3, m_AspectRatio=0.5625)])] +
    [pause_point(i) for i in range(7)] + [dict(video_button("prologue/skip", "略過", 140, -590), active=False)], active=False)
film = node("film", FULL, [image(None, [0, 0, 0, 1], True)], [node("content", FULL), video_button("film/skip", "略過", 140, 580)],
            active=False)

write_scene("DialogScene", scene_root("DialogSystemUI", [
    bg, chars, tap, images, fulltext, effects, message, fb, chat, select, select_pic0, select_pic1, getname,
    front, menu, history, novice, prologue, film], IsEditorMode=False))
