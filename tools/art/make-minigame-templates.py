#!/usr/bin/env python3
"""Writes the stage mini-games' templates: content/ui/ui_mainstage_selection.json (answer
selection), ui_mainstage_option.json (picture option), ui_mainstage_random.json (bubble
tapping, with its count-down controller) and ui_mainstage_bulletscreen.json (message
elimination, with its add-score controller). The extra-score pop-up uses the performance's
controller mainstage_performance_pop.
Run from the repository root: python3 tools/art/make-minigame-templates.py"""
from artkit.ui import *

GOLD = (1, 0.85, 0.35, 1)
DIM = (0.08, 0.05, 0.10, 0.78)
def result_marks(pos=(0, 0)):
    # "perfect", "normal" and the extra-score pop-up with its text, all hidden until the result.
    return [
        node("perfect", (pos[0], pos[1] + 60), (260, 70), [img("ribbon", GOLD, sliced=True)], [label("t", "PERFECT", (0, 0), (240, 56), 34, WHITE)], active=False),
        node("normal", (pos[0], pos[1] + 60), (260, 70), [img("ribbon", BLUE, sliced=True)], [label("t", "GOOD", (0, 0), (240, 56), 34, WHITE)], active=False),
        node("extrascore", (pos[0], pos[1] - 20), (300, 70), [anim("mainstage_performance_pop")], [label("text", "", (0, 0), (300, 64), 40, GOLD)])]

# --- answer selection ---
SEL = "e1007/bg1/selections/selection0%d"
def selection(i):
    return node("selection0%d" % i, (0, 150 - 150 * (i - 1)), (560, 110), [img("btn_round", (1, 1, 1, 0.95), True, True), click(SEL % i)], [
        label("text", "", (0, 0), (520, 80), 28, INK)])
def sel_result(i):
    return node("result0%d" % i, (200, 150 - 150 * (i - 1)), (300, 110), children=[
        node("perfect", (0, 40), (170, 48), [img("ribbon", GOLD, sliced=True)], [label("t", "PERFECT", (0, 0), (160, 40), 24, WHITE)], active=False),
        node("normal", (0, 40), (170, 48), [img("ribbon", BLUE, sliced=True)], [label("t", "GOOD", (0, 0), (160, 40), 24, WHITE)], active=False),
        node("extrascore", (40, -10), (200, 50), [anim("mainstage_performance_pop")], [label("text", "", (0, 0), (200, 48), 32, GOLD, 5)])], active=False)
write(root("ui_mainstage_selection", "MainStageSelectionUI", [full("e1007", [img(None, DIM, True)], [
        node("bg1", (0, -20), (640, 820), [img("panel_round", (0.98, 0.95, 0.98, 1), sliced=True)], [
            node("title", (0, 360), (320, 70), [img("ribbon", PINK, sliced=True)], [label("t", "回答問題", (0, 0), (300, 56), 30, WHITE)]),
            label("question", "", (0, 250), (580, 100), 30, INK),
            node("selections", (0, -60), (600, 480), children=[selection(i) for i in (1, 2, 3)]),
            node("results", (0, -60), (600, 480), children=[sel_result(i) for i in (1, 2, 3)])])])]), "content/ui/ui_mainstage_selection.json")

# --- picture option ---
# One framed card as the answer game's: the title, the question's picture and text, then the
# three pictures, each named under it.
OPT = "options/option%d"
def option(i):
    return node("option%d" % i, (-210 + 210 * (i - 1), -305), (190, 300), [img("panel_round", WHITE, True, True), click(OPT % i)], [
        node("mask", (0, 35), (172, 210), [img("panel_round", WHITE, sliced=True), comp("Mask", m_ShowMaskGraphic=False)], [
            node("image", (0, 0), (172, 210), [img(aspect=True)])]),
        label("no", str(i), (-70, -115), (36, 40), 24, PINK),
        fitted(label("name", "", (8, -115), (140, 50), 28, INK), 18)])
write(root("ui_mainstage_option", "MainStageOptionUI", [full("bg", [img(None, DIM, True)]),
    node("frame", (0, 0), (660, 1010), [img("panel_round", (0.98, 0.95, 0.98, 1), sliced=True)], [
        node("title", (0, 455), (320, 70), [img("ribbon", PINK, sliced=True)], [label("t", "回答問題", (0, 0), (300, 56), 30, WHITE)])]),
    node("question", (0, 150), (640, 560), children=[
        node("image", (0, 50), (600, 400), [img("panel_round", (0.9, 0.86, 0.92, 1), sliced=True)], [
            full("mask", [img("panel_round", WHITE, sliced=True), comp("Mask", m_ShowMaskGraphic=False)], [
                node("content", (0, 0), (600, 400), [img(aspect=True)])])]),
        node("text", (0, -210), (600, 100), children=[label("content", "", (0, 0), (580, 90), 28, INK)])]),
    node("options", (0, 0), (720, 300), children=[option(i) for i in (1, 2, 3)]),
    node("result", (0, 205), (400, 200), children=result_marks())]), "content/ui/ui_mainstage_option.json")

# --- bubble tapping ---
def progress_point(i):
    # A dim star a lit one covers, as the bubbles' own stars; the row stays clear of the
    # screen's left edge and of the timer.
    x = -264 + 24 * (i - 1)
    return node("progress_point%02d" % i, (x, 0), (22, 22), [img("star_off", WHITE, aspect=True)], [
        node("ProgressBar_Triangle_ison", (0, 0), (22, 22), [img("star_on", WHITE, aspect=True)], active=False)])
def spawn_point(i):
    return node("point%02d" % i, (-320 + 80 * (i - 1), -560), (10, 10))
def count_item(name, t):
    return node(name, (0, 0), (300, 200), [], [label("t", t, (0, 0), (300, 200), 120, GOLD)], active=False)
bubble = node("bubble", (0, 0), (110, 110), [img("circle", (1, 1, 1, 0.9), True)], [
    node("star", (0, 0), (80, 80), [img("bubble_star", WHITE, aspect=True)], active=False),
    node("note", (0, 0), (80, 80), [img("bubble_note", WHITE, aspect=True)], active=False)], active=False)
def burst(name, t, color):
    return node(name, (0, 0), (160, 60), [], [label("t", t, (0, 0), (160, 50), 30, color)], active=False)
write(root("ui_mainstage_random", "MainStageRandomUI", [full("bg", [img("random_stage", WHITE, True)]),
    node("end_countdown", (290, 560), (120, 80), [img("panel_round", (0.2, 0.14, 0.26, 1), sliced=True)], [
        label("time", "", (0, 0), (120, 64), 40, WHITE),
        label("title", "剩餘秒數", (0, -58), (140, 30), 18, WHITE)]),
    # the stars to win sit in a gauge of their own, as the timer does
    node("progress_bg", (-63, 560), (566, 46), [img("panel_round", (0.2, 0.14, 0.26, 0.85), sliced=True)]),
    node("progressbar", (-63, 560), (556, 50), [], [progress_point(i) for i in range(1, 24)]),
    # the line the bubbles rise to: a lit rail with its glow
    node("endline", (0, 440), (720, 6), [img(None, (1, 0.86, 0.5, 0.85))], [
        node("glow", (0, 0), (720, 28), [img(None, (1, 0.86, 0.5, 0.16))])]),
    full("spawnarea", children=[spawn_point(i) for i in range(1, 10)] + [bubble,
        node("effect", (0, 0), (140, 140), [img("circle", (1, 1, 0.8, 0.35))], active=False),
        burst("good", "GOOD", GOLD), burst("miss", "MISS", (0.7, 0.7, 0.8, 1))]),
    node("start_countdown", (0, 0), (300, 200), [], [
        count_item("Reciprocal_3", "3"), count_item("Reciprocal_2", "2"), count_item("Reciprocal_1", "1"),
        count_item("Reciprocal_Start", "START")], active=False),
    node("result", (0, 100), (400, 200), children=result_marks())]), "content/ui/ui_mainstage_random.json")

# --- message elimination ---
template = node("bullet_template", (0, 0), (10, 50), [text("", 30, WHITE, 4, m_RaycastTarget=True),
        fitter(False), comp("EventTrigger")], [node("e1401", (0, 0), (10, 12), [], [
        node("line", (0, 0), (10, 8), [img(None, (1, 0.9, 0.5, 0.9))], [node("line", (0, 0), (10, 3), [img()])])], active=False),
    node("e1401_2", (0, 0), (80, 80), [img("circle", (1, 0.9, 0.6, 0.6))], active=False),
    node("add_score", (0, 50), (200, 50), [anim("mainstage_bulletscreen_addscore")], [label("text", "", (0, 0), (200, 46), 30, GOLD)]),
    node("sub_score", (0, 50), (200, 50), [], [label("text", "", (0, 0), (200, 46), 30, (1, 0.45, 0.45, 1)),
        node("sub_score_tweener", (0, 0), (10, 10), [comp("TweenScale", enabled=False, m_From=[1.4, 1.4, 1], m_To=[1, 1, 1], m_Duration=0.3)]),
        node("sub_score_effect", (0, 0), (200, 50), [], [label("text", "", (0, 0), (200, 46), 30, (1, 0.7, 0.7, 0.6))])])], active=False)
def trail(i):
    # The comments fly in the band above the lead's head, clear of the count-down.
    return node("trail_pos%d" % i, (0, 500 - 52 * (i - 1)), (10, 52))
talk_bubble = node("bubble", (0, 0), (60, 60), children=[
    node("tweener_move", (0, 0), (60, 60), [comp("TweenAnchoredPosition", enabled=False, m_From=[0, 0], m_To=[0, 240], m_Duration=4.0)], [
        node("tweener_disappear", (0, 0), (60, 60), [comp("CanvasGroup", m_Alpha=1),
                comp("TweenAlpha", enabled=False, m_From=1, m_To=0, m_Duration=0.4)], [
            node("tweener_appear", (0, 0), (60, 60), [comp("TweenScale", enabled=False, m_From=[0.2, 0.2, 1], m_To=[1, 1, 1], m_Duration=0.3)], [
                node("img", (0, 0), (60, 60), [comp("CanvasGroup", m_Alpha=0)], [
                    node("img0", (0, 0), (56, 56), [img("bubble_heart", WHITE, aspect=True)], active=False),
                    node("img1", (0, 0), (56, 56), [img("bubble_note", WHITE, aspect=True)], active=False)])])])])], active=False)
write(root("ui_mainstage_bulletscreen", "MainStageBulletScreenUI", [
    full("bg", [img("bullet_room", WHITE, True)]),
    node("char_bg", (0, -173), (560, 700), [img(None, WHITE, aspect=True)]),
    node("end_countdown", (270, 580), (160, 80), [img("panel_round", (0.2, 0.14, 0.26, 1), sliced=True)], [
        node("seconds", (0, 0), (150, 70), children=[node("sec_h", (-36, 0), (44, 64), [img(aspect=True)]),
            node("sec_t", (0, 0), (44, 64), [img(aspect=True)]),
            node("sec_u", (36, 0), (44, 64), [img(aspect=True)])])]), full("bullet_screen", children=[
        node("bullet_pool", (0, 0), (10, 10)), template,
        node("trails", (0, 0), (10, 10), children=[trail(i) for i in range(1, 9)])]),
    node("talk_area", (0, -515), (680, 220), [img("panel_round", (0.98, 0.95, 0.98, 0.95), sliced=True)], [
        node("bubbles", (240, 90), (160, 60), children=[talk_bubble]),
        label("hint_txt", "點擊彩色留言來回覆", (-80, 30), (480, 60), 26, (0.55, 0.45, 0.55, 1), 3),
        label("talk_txt", "", (-80, 30), (480, 60), 26, INK, 3, active=False),
        node("send_btn", (240, 30), (150, 70), [img("btn_round", PINK, True, True), click("talk_area/send_btn")], [
            label("t", "送出", (0, 0), (140, 56), 28, WHITE)]), node("look", (0, -55), (400, 60), children=[
            label("label", "分數", (-120, 0), (100, 50), 24, INK),
            label("num", "0", (40, 0), (220, 56), 34, PINK, 3)])])]), "content/ui/ui_mainstage_bulletscreen.json")

def small(clipname, length, fromscale):
    return {"parameters": [], "clips": [{"name": clipname, "curves": [
        {"path": "", "type": "Transform", "property": "m_LocalScale.x", "keys": [[0, fromscale], [length, 1]]},
        {"path": "", "type": "Transform", "property": "m_LocalScale.y", "keys": [[0, fromscale], [length, 1]]}]}],
        "layers": [{"name": "Base Layer", "defaultState": "idle", "states": [{"name": "idle"}, {"name": clipname, "clip": clipname}], "transitions": []}]}
write_controller(small("mainstagebulletscreen_addscore", 0.4, 1.4), "content/ui/mainstage_bulletscreen_addscore.controller")
