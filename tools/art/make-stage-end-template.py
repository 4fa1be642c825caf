#!/usr/bin/env python3
"""Writes the stage result screen's template content/ui/ui_mainstage_end.json: title, total
score with stars and failure mark, the magazine page, the score page (appraising character
and line), the get page (player and card experience, kizuna, drop strip, again and end
buttons, the four shortcuts below three stars) and the five page tweens under
screen/tweeners. The tweens there are drivers: what each starts inside its page (fades,
slides, the dialog pop, the next driver) is wired here as persistent calls.
Run from the repository root: python3 tools/art/make-stage-end-template.py"""
from artkit.ui import *
from artkit.parts import drop_cell

GOLD = (1, 0.82, 0.3, 1)
def call(target, kind, method):
    return {"target": target, "type": kind, "method": method}

S = "screen"
G = S + "/page_get"
T = S + "/tweeners"

def bar(name, pos, size, color=PINK):
    return node(name, pos, size, [comp("Slider", m_FillRect="@/area/fill", m_MinValue=0, m_MaxValue=1, m_Value=0, m_Interactable=False)], [
        full("bg", [img("panel_round", (0.85, 0.8, 0.88, 1), sliced=True)]),
        node("area", rect=anchored((0, 0), (1, 1), (-6, -6)), children=[
            node("fill", rect=anchored((0, 0), (0, 1), (0, 0)), comps=[img("panel_round", color, sliced=True)])])])

def card_cell(i):
    cell = node("card0%d" % i, (-215 + 215 * (i - 1), -60), (190, 250), [img("panel_round", (1, 1, 1, 0.92), sliced=True)], [
        node("img_bg", (0, 30), (150, 170), children=[full("img_bg", [img(None, (0.95, 0.92, 0.96, 1))]),
            node("img_card", (0, 0), (146, 166), [img(aspect=True)])]),
        node("img_frame", (0, 30), (156, 176), [img(None, (1, 1, 1, 0.9))]),
        node("img_attr", (-58, 104), (34, 34), [img(aspect=True)]),
        label("txt_lv", "", (44, 104), (90, 28), 18, INK, 5), node("stars", (0, -66), (170, 22), [hlayout(1, 4)], [
            node("star00", (0, 0), (20, 20), [img("star_on", WHITE, aspect=True)])]),
        bar("slider", (0, -92), (170, 18), BLUE)])
    cell["children"][-1].setdefault("children", []).append(label("txt_exp", "", (0, -22), (180, 26), 16, INK))
    return cell

def end_drop(name):
    return drop_cell(name, comps=[element(118, 150)])
def strip(w, h):
    return node("scrollview", (0, 0), (w, h), [EMPTY, comp("ScrollRect", m_Content="@/viewport/content", m_Viewport="@/viewport", m_Horizontal=False, m_Vertical=False, m_MovementType=2)], [
        full("viewport", [MASK], [node("content", rect=LEFT, comps=[hlayout(14, 3, [20, 20, 0, 0]),
                fitter(False)], children=[end_drop("item1")])]),
        node("hint_left", (-w / 2 - 6, 0), (28, 44), [img("panel_round", (1, 1, 1, 0.9), sliced=True)],  # on its plate at the strip's edge, clear of the cells
             [label("text", "◀", (0, 0), (28, 40), 26, PINK)], active=False),
        node("hint_right", (w / 2 + 6, 0), (28, 44), [img("panel_round", (1, 1, 1, 0.9), sliced=True)],
             [label("text", "▶", (0, 0), (28, 40), 26, PINK)], active=False)])

def shortcut(name, picture, lbl, x, color):
    # a picture of where it leads (make-menu-icons-art.py) over its name
    return button(name, (x, 0), (150, 110), "btn_round", color, [
        node("icon", (0, 16), (64, 64), [img(picture, WHITE, aspect=True)]), label("t", lbl, (0, -34), (140, 30), 18, WHITE)])

# The magazine and score pages move on with a tap anywhere: each says so.
TAP_CUE = lambda y: label("tap", "點擊畫面繼續 ▶", (0, y), (600, 40), 24, INK)
# Page tweens: fades and slides on the pages, started by the drivers.
FADE = lambda dur: tween("TweenAlpha", 0, 1, dur)
mag = node("mag", (0, 40), (640, 760), [comp("CanvasGroup", m_Alpha=0, m_BlocksRaycasts=False), FADE(0.5)], [
    full("paper", [img("panel_window", (1, 0.97, 0.9, 1), sliced=True)]),
    label("head", "ZY WEEKLY", (0, 330), (600, 60), 40, PINK),
    # A soft panel until (or unless) the appraisal's picture is loaded.
    node("char", (0, 40), (560, 480), [img("panel_char", WHITE, aspect=True)]),
    node("frame", (0, -270), (600, 180), [img("panel_round", (0.2, 0.14, 0.22, 0.75), sliced=True)], [
        label("content01", "", (0, 45), (560, 50), 32, GOLD), label("content02", "", (0, -30), (560, 80), 24, WHITE)]),
    TAP_CUE(-405)])
# The performer stands tall on the stage from under the score to near the bottom, the line beside.
page_score = node("page_score", (0, 40), (720, 760), [comp("CanvasGroup", m_Alpha=0, m_BlocksRaycasts=False), FADE(0.3)], [
    node("char", (-100, -60), (500, 780), [img("panel_char", WHITE, aspect=True),
        tween("TweenAnchoredPosition", [-480, -60], [-100, -60], 0.4)]),
    # the line in a bubble beside him, its tail pointing at him
    node("e1010", (170, -330), (350, 130), [img("panel_round", (1, 1, 1, 1), sliced=True),
        tween("TweenScale", [0, 0, 1], [1, 1, 1], 0.25)], [
        node("tail", (-150, 80), (40, 48), [img("bubble_tail", WHITE)]),
        label("txt", "", (0, 0), (320, 110), 26)]),
    TAP_CUE(-520)])
page_get = node("page_get", (720, 0), (720, 1280), [tween("TweenAnchoredPosition", [720, 0], [0, 0], 0.35)], [
    node("get_exp", (0, 150), (680, 520), [img("panel_round", (1, 1, 1, 0.88), sliced=True)], [
        label("txt_player", "", (-150, 220), (300, 40), 26, INK, 3),
        label("txt_num", "", (130, 220), (140, 40), 24, INK, 5), bar("Slider", (0, 175), (620, 24)),
        label("txt_exp", "", (-150, 135), (300, 36), 22, PINK, 3),
        label("txt_kizuna", "", (150, 135), (280, 36), 22, PINK, 5),
        card_cell(1), card_cell(2), card_cell(3)]),
    node("get_items", (0, -225), (680, 190), [img("panel_round", (0.97, 0.94, 0.96, 0.95), sliced=True)], [strip(660, 180)]),
    node("lose_obj", (0, -370), (680, 40), [], [label("t", "再加強一下吧！", (0, 0), (660, 36), 22, INK)], active=False),
    node("lose_btns", (0, -455), (680, 120), children=[shortcut("btn_strengh", "menu_upgrade", "卡牌強化", -255, (0.93, 0.5, 0.62, 1)),
        shortcut("btn_gacha", "menu_wish", "許願", -85, (0.95, 0.7, 0.35, 1)),
        shortcut("btn_company", "menu_company", "經紀公司", 85, (0.55, 0.6, 0.9, 1)),
        shortcut("btn_diamond", "menu_shop", "商城", 255, (0.45, 0.75, 0.7, 1))], active=False),
    button("btn_again", (-160, -570), (280, 86), "btn_round", BLUE, [label("t", "再次挑戰", (0, 0), (260, 50), 30, WHITE)]),
    button("btn_end", (160, -570), (280, 86), "btn_round", PINK, [label("t", "返回", (0, 0), (260, 50), 30, WHITE)])])

# The drivers: empty scale tweens that pace the pages and chain them.
def driver(name, dur, start=(), end=()):
    f = {"m_From": [1, 1, 1], "m_To": [1, 1, 1], "m_Duration": dur}
    if start: f["onForwardStart"] = list(start)
    if end: f["onForwardEnd"] = list(end)
    return node(name, (0, 0), (1, 1), [{"type": "TweenScale", "enabled": False, "fields": f}])
tweeners = node("tweeners", (0, 0), (1, 1), children=[
    driver("tweener", 0.5, start=[call(S + "/mag", "TweenAlpha", "PlayForward")]),
    # The score page replaces the magazine (whose driver goes back, so a tap does not start it twice).
    driver("tweener00_0", 0.3, start=[call(S + "/mag", "TweenAlpha", "PlayReverse"), call(T + "/tweener", "TweenScale", "PlayReverse"),
                                      call(S + "/page_score", "TweenAlpha", "PlayForward")],
           end=[call(T + "/tweener01", "TweenScale", "PlayForward")]),
    driver("tweener01", 0.4, start=[call(S + "/page_score/char", "TweenAnchoredPosition", "PlayForward")],
           end=[call(T + "/tweener02", "TweenScale", "PlayForward")]),
    driver("tweener02", 0.25, start=[call(S + "/page_score/e1010", "TweenScale", "PlayForward")]),
    # The get page slides over the score page; the dialog driver goes back for the same reason.
    driver("tweener04", 0.35, start=[call(T + "/tweener02", "TweenScale", "PlayReverse"), call(S + "/page_score", "TweenAlpha", "PlayReverse"),
                                     call(G, "TweenAnchoredPosition", "PlayForward")])])

screen = root("ui_mainstage_end", "MainStageEndUI", [full(S, children=[
        # Takes the taps no button takes (they reach the screen's root).
        full("bg", [img("stage_backdrop", WHITE, True)]),
        node("title", (0, 585), (520, 80), [img("ribbon", WHITE, sliced=True)], [label("txt_title", "", (0, 2), (480, 56), 32, WHITE)]),
        node("stars", (0, 480), (680, 120), [img("panel_round", (0.2, 0.14, 0.22, 0.7), sliced=True)], [
            node("score", (-200, 0), (260, 100), children=[label("txt_value", "", (0, 0), (260, 60), 30, WHITE)])] +
            [node("bg%d" % i, (-20 + 80 * (i - 1), 0), (64, 64), [img("star_off", WHITE, aspect=True)]) for i in (1, 2, 3)] +
            [node("star0%d" % i, (-20 + 80 * (i - 1), 0), (64, 64), [img("star_on", WHITE, aspect=True)], active=False) for i in (1, 2, 3)] +
            # Beside the stars, not over them.
            [label("fail", "未達成", (258, 0), (150, 60), 34, (1, 0.5, 0.55, 1), active=False)]),
        page_score, mag, page_get, tweeners])])
write(screen)
