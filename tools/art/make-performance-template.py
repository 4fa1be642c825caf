#!/usr/bin/env python3
"""Writes the staged performance's templates: content/ui/ui_mainstage_performance.json (the
screen: top score bar with stars and glow, skip button, card and expert pictures, score pop-up,
tap layer) and the effect object content/effect/mainstage_performance.json with its animator
mainstage_performance.controller (one state per clip; each clip shows its own group).
Run from the repository root: python3 tools/art/make-performance-template.py"""
from artkit.ui import *

GOLD = (1, 0.85, 0.35, 1)

S = "screen"
# Each star's score on the bar: a tick under a dim star, lit once the score passes it. The
# stars sit low enough to stay clear of the skip button.
def star(i, x):
    return node("star%d_line" % i, (x, 0), (4, 40), [img(None, (1, 1, 1, 0.6))], [
        node("star_off", (0, 28), (26, 26), [img("star_off", WHITE, aspect=True)]),
        node("star", (0, 28), (26, 26), [img("star_on", WHITE, aspect=True)], active=False)])
screen = root("ui_mainstage_performance", "MainStagePerformanceUI", [
    full(S, [img(None, (0.12, 0.08, 0.16, 1), True), comp("Button", m_TargetGraphic=S, m_Transition=0)], [
        full("images", children=[full("bg", [img("stage_backdrop", (0.62, 0.55, 0.7, 1))]),
            # The performers stand below the band the hints take under the score pop-up, the
            # team and the partner in one row on the stage's floor, clear of the prompt under it.
            node("card01", (-264, -200), (176, 260), [img(aspect=True)]),
            node("card02", (-88, -200), (176, 260), [img(aspect=True)]),
            node("card03", (88, -200), (176, 260), [img(aspect=True)]),
            node("card04", (264, -200), (176, 260), [img(aspect=True)])] +
            [node("fan0%dbg" % (i + 1), (-200 + 200 * i, 330), (110, 110), [img(None, (1, 1, 1, 0))]) for i in range(3)] +
            [node("fan0%d" % (i + 1), (-200 + 200 * i, 330), (100, 100), [img(None, (1, 1, 1, 0), aspect=True)]) for i in range(3)]),
        node("topscore", (0, 560), (720, 150), [img("panel_round", (0.1, 0.06, 0.12, 0.75), sliced=True)], [
            label("title", "總分", (-300, 40), (100, 40), 22, WHITE),
            label("topscore_txt01", "0", (-80, 40), (300, 56), 40, GOLD, 3),
            node("progress_score", (0, -30), (710, 62), [comp("Slider", m_FillRect="@/area_fill/fill", m_MinValue=0, m_MaxValue=1, m_Value=0, m_Interactable=False)], [
                node("bg", (0, 0), (700, 30), [img("panel_round", (0.3, 0.25, 0.35, 1), sliced=True)]),
                # A flat fill inside the track's rounded ends: a rounded one shrinks to a blob near zero.
                node("area_fill", rect=anchored((0, 0), (1, 1), (-26, -38)), children=[
                    node("fill", rect=anchored((0, 0), (0, 1), (0, 0)), comps=[img(None, PINK)]),
                    # The bar's head: a spark the score moves along, centred on the track.
                    node("e0004", rect=anchored((0, 0), (0, 0), (36, 36), (5, 5)), children=[
                        node("spark", (0, 7), (36, 36), [img("wish_star", (1, 0.93, 0.7, 1), aspect=True)])])]),
                star(1, 280 * 0.8 * 2 - 280 - 2), star(2, 280 * 0.9 * 2 - 280 - 2), star(3, 280 - 4)]),
            node("skip_btn", (290, 40), (120, 56), [img("btn_round", BLUE, True, True), click(S + "/topscore/skip_btn")], [
                label("t", "跳過", (0, 0), (110, 44), 24, WHITE)])]),
        node("extrascore", (0, 200), (400, 90), [comp("Animator", m_Controller="AnimatorController:mainstage_performance_pop")], [
            label("text", "", (0, 0), (400, 80), 56, GOLD)]),
        node("touch", (0, -608), (400, 50), [], [label("t", "點擊畫面繼續", (0, 0), (400, 44), 24, (1, 1, 1, 0.85))], active=False)])])
write(screen, "content/ui/ui_mainstage_performance.json")

# --- the effect object ---
def ctext(name, t, pos, size, fs, color=WHITE, active=True, children=None, comps=None):
    return node(name, pos, size, [text(t, fs, color)] + (comps or []), children, active=active)
def fan_cell(i):
    return node("fan%d" % i, (-200 + 200 * (i - 1), 330), (120, 120), children=[
        node("e1023_3", (0, 0), (100, 100), [img("circle", (1, 1, 1, 0.25))], [
            node("dot", (0, 0), (10, 10)), node("Particle System", (0, 0), (10, 10)), node("ring", (0, 0), (10, 10))]),
        node("e1023_4", (0, 0), (110, 110), [anim("mainstage_performance_fan")], [
            node("scale_all", (0, 0), (110, 110), children=[
                node("user_mask", (0, 0), (100, 100), [img("circle", WHITE)], [
                    node("user", (0, 0), (100, 100), [img(aspect=True)])])])], active=False)])
effect = {"name": "mainstage_performance", "components": [anim("mainstage_performance")], "children": [
    node("bg", (0, 0), (10, 10), [comp("SpriteRenderer", {})]), node("e1018", (0, 0), (10, 10)),
    node("e1009_B", (0, 0), (10, 10), [anim("mainstage_performance_card")], [node("Plane", (0, 0), (10, 10))], active=False),
    node("e1012", (0, 0), (10, 10), [anim("mainstage_performance_card"), comp("SpriteRenderer", {})], [
        node("e1012_25", (0, 0), (10, 10), [comp("SpriteRenderer", {})])], active=False),
    node("Canvus", rect={}, comps=[comp("Canvas", {}),
                                   comp("CanvasScaler", m_UiScaleMode=1, m_ReferenceResolution=[720, 1280])], children=[
        node("e1002_B", (0, 120), (600, 200), [], [
            node("showstart", (0, 0), (600, 200), [img("ribbon", WHITE, sliced=True)], [
                ctext("title", "", (0, 30), (560, 60), 36), node("main_type", (0, -50), (300, 50), children=[
                    node("type1", (-60, 0), (90, 40), [img(aspect=True)]),
                    node("type2", (60, 0), (90, 40), [img(aspect=True)])])])], active=False),
        # the character score's caption above the score that floats up under it
        node("e1005", (0, 300), (520, 100), [], [
            node("BG", (0, 0), (520, 100), [img("panel_round", (0.1, 0.06, 0.12, 0.8), sliced=True)], [
                ctext("Text01", "", (0, 0), (500, 60), 32, GOLD)])], active=False),
        node("e1006", (0, 120), (560, 100), [], [ctext("t", "特別活動", (0, 0), (540, 60), 36, GOLD)], active=False),
        node("e1007", (0, 120), (560, 100), [], [ctext("t", "卡牌登場", (0, 0), (540, 60), 36, GOLD)], active=False),
        node("e1010", (0, 140), (600, 90), [anim("mainstage_performance_cardtext")], [
            ctext("txt", "", (0, 0), (580, 50), 26),
            node("support", (220, 40), (100, 34), [img("panel_round", BLUE, sliced=True)], [ctext("t", "支援", (0, 0), (90, 30), 18)], active=False)], active=False),
        node("e1013", (0, 140), (600, 90), [anim("mainstage_performance_cardtext")], [
            ctext("txt", "", (0, 0), (580, 50), 26, GOLD),
            node("support", (220, 40), (100, 34), [img("panel_round", BLUE, sliced=True)], [ctext("t", "支援", (0, 0), (90, 30), 18)], active=False)], active=False),
        node("fan", (0, 0), (720, 1280), children=[
            node("e1023_2", (0, 330), (640, 160), [anim("mainstage_performance_fan")])] + [fan_cell(i) for i in (1, 2, 3)], active=False),
        node("txt", (0, 170), (600, 180), [img("panel_round", (0.1, 0.06, 0.12, 0.8), sliced=True)], [
            ctext("txt_add", "", (200, 60), (160, 50), 32, GOLD, active=False)] + [
            ctext("txt_attr%d" % (i + 1), "", (-60, 55 - 55 * i), (300, 44), 24, WHITE, children=[
                ctext("fail", "未達成", (200, 0), (100, 40), 20, (1, 0.5, 0.5, 1), active=False)]) for i in range(3)], active=False)])]}
write(effect, "content/effect/mainstage_performance.json")

clips = [("mainstageperformance_begin", 1.2, ["Canvus/e1002_B"]),
         ("mainstageperformance_charscore", 1.5, ["Canvus/e1005"]),
         ("mainstageperformance_specialevent", 1.0, ["Canvus/e1006"]),
         ("mainstageperformance_precard", 0.8, ["Canvus/e1007"]),
         ("mainstageperformance_cardnr", 1.0, ["e1009_B", "Canvus/e1010"]),
         ("mainstageperformance_cardsr", 1.0, ["e1012", "Canvus/e1013"]),
         ("mainstageperformance_fans", 2.0, ["Canvus/fan", "Canvus/txt"])]
groups = sorted({g for _, _, gs in clips for g in gs})
def clip(name, length, on):
    return {"name": name, "curves": [
        {"path": g, "type": "GameObject", "property": "m_IsActive", "keys": [[0, 1 if g in on else 0], [length, 1 if g in on else 0]]} for g in groups]}
controller = {"parameters": [], "clips": [clip(n, l, on) for n, l, on in clips],
              "layers": [{"name": "Base Layer", "defaultState": "idle",
                          "states": [{"name": "idle"}] + [{"name": n, "clip": n} for n, _, _ in clips], "transitions": []}]}
write_controller(controller, "content/effect/mainstage_performance.controller")
small = lambda name, clipname, length, path: {"parameters": [], "clips": [{"name": clipname, "curves": [
    {"path": path, "type": "Transform", "property": "m_LocalScale.x", "keys": [[0, 1.3], [length, 1]]},
    {"path": path, "type": "Transform", "property": "m_LocalScale.y", "keys": [[0, 1.3], [length, 1]]}]}],
    "layers": [{"name": "Base Layer", "defaultState": "idle", "states": [{"name": "idle"}, {"name": clipname, "clip": clipname}], "transitions": []}]}
write_controller(small("pop", "mainstageperformance_extrascore", 0.4, ""), "content/ui/mainstage_performance_pop.controller")
write_controller(small("card", "card_in", 0.6, ""), "content/effect/mainstage_performance_card.controller")
write_controller(small("cardtext", "text_in", 0.6, ""), "content/effect/mainstage_performance_cardtext.controller")
fan = small("fan", "ef_e1023_4", 1.0, "")
fan["clips"].append({"name": "ef_e1023_2", "curves": [{"path": "", "type": "Transform", "property": "m_LocalScale.x", "keys": [[0, 0.8], [1, 1]]}]})
fan["layers"][0]["states"].append({"name": "ef_e1023_2", "clip": "ef_e1023_2"})
write_controller(fan, "content/effect/mainstage_performance_fan.controller")

# --- the partner choice ---
ATTR_INKS = [(0.93, 0.43, 0.59, 1), (0.43, 0.63, 0.93, 1), (0.94, 0.71, 0.27, 1), (0.59, 0.43, 0.86, 1)]
def friend_cell():
    return node("friend0", (0, 0), (680, 200), [img("panel_round", (1, 1, 1, 0.95), True, True), click()], [
        # The avatar and its background are cut round, inside the round frame.
        node("avatar", (-270, 30), (110, 110), children=[node("img", (0, 0), (100, 100), [img("circle"), comp("Mask", m_ShowMaskGraphic=False)], children=[
                node("img_bg", (0, 0), (100, 100), [img("circle", (0.9, 0.85, 0.95, 1))]),
                node("img", (0, 0), (96, 96), [img(aspect=True)])]),
            node("frame", (0, 0), (110, 110), [img(None, (1, 1, 1, 0.9))])]),
        label("txt_name", "", (-100, 60), (200, 36), 24, INK, 3), label("Level", "", (-100, 22), (200, 30), 20, INK, 3),
        node("friend", (-270, -56), (90, 30), [img("panel_round", PINK, sliced=True)], [label("t", "好友", (0, 0), (86, 28), 16, WHITE)], active=False),
        node("card", (210, 10), (150, 170), children=[node("img_bg", (0, 0), (140, 160), children=[
                node("img_bg", (0, 0), (140, 160), [img("panel_round", (0.95, 0.92, 0.96, 1), sliced=True)]),
                node("img_card", (0, 0), (130, 150), [img(aspect=True)]),
                node("img_attr", (-50, 60), (30, 30), [img(aspect=True)])]),
            node("img_frame", (0, 0), (146, 166), [img(None, (1, 1, 1, 0.9))]),
            # the card's level inside the picture, clear of the frame's border
            label("txt_lv", "", (26, 62), (72, 24), 15, INK, 5), node("stars", (0, -70), (140, 20), children=[
                node("star0%d" % (i + 1), (-60 + 20 * i, 0), (18, 18), [img("star_on")], active=False) for i in range(7)])]),
        # Each value beside its attribute's name.
        node("attr", (-40, -30), (300, 40), children=[m for k, n in enumerate(["charm_number", "sing_number", "dance_number", "acting_number"]) for m in (
            attr_label("name%d" % (k + 1), k + 1, (-128 + 75 * k, 0), (36, 30), 14, ATTR_INKS[k], 5),
            label(n, "0", (-88 + 75 * k, 0), (42, 30), 18, ATTR_INKS[k], 3))]),
        label("txt_buff", "", (20, -72), (340, 30), 18, INK, 3)], active=False)
coop = root("ui_cooperation", "CooperationUI", [full("screen", [img(None, (0.95, 0.93, 0.97, 1))], [
        full("bg", [img(None, (0.97, 0.94, 0.98, 1))]),
        # The back button as every screen's: 返回 on pink.
        node("back_btn", (-300, 590), (110, 60), [img("btn_round", (0.95, 0.6, 0.75, 1), True, True), click("screen/back_btn")], [
            label("t", "返回", (0, 0), (110, 60), 24, WHITE)]),
        node("title", (40, 580), (520, 80), [img("ribbon", WHITE, sliced=True)], [
            label("txt_title", "選擇支援夥伴", (0, 2), (420, 50), 30, WHITE), node("tip", (0, -62), (300, 40), children=[
                node("music", (0, 0), (160, 40), [img("type_music", WHITE, aspect=True)], active=False),
                node("bulletscreen", (0, 0), (160, 40), [img("type_message", WHITE, aspect=True)], active=False)])]),
        node("main_type", (-140, 470), (360, 50), children=[label("label", "主屬性", (-120, 0), (100, 40), 20),
            node("main_type", (30, 0), (200, 40), children=[node("type01", (-50, 0), (90, 40), [img(aspect=True)]),
                node("type02", (50, 0), (90, 40), [img(aspect=True)])])]),
        node("btn_change", (250, 470), (180, 60), [img("btn_round", BLUE, True, True), click("screen/btn_change")], [
            node("img_ChangeFriend", (0, 0), (160, 44), [], [label("t", "刷新列表", (0, 0), (160, 40), 22, WHITE)]),
            # While it cools down: the time left, and what it counts down to.
            node("cd", (0, 0), (160, 56), [text("", 22, WHITE, 1)], [label("t", "後可刷新", (0, -16), (160, 22), 14, WHITE)], active=False)]),
        node("scrollview", (0, -110), (700, 1060), [EMPTY, comp("ScrollRect", m_Content="screen/scrollview/viewport/content", m_Viewport="screen/scrollview/viewport", m_Horizontal=False, m_Vertical=True, m_MovementType=2)], [
            full("viewport", [MASK], [node("content", rect=TOP, comps=[vlayout(12, 1, [0, 0, 8, 8]),
                    fitter()], children=[friend_cell()])])])])])
write(coop, "content/ui/ui_cooperation.json")
