#!/usr/bin/env python3
"""Writes the show game's and the show result's templates: content/ui/ui_show_game.json
(stage with four performers and two rabbits, nine spawn points, the bubble and effect
templates, the end line, tallies, bonus gauge, 23 progress points, count-downs, the
extra-mode transition and panel), content/ui/ui_show_end.json (performer, perfect and
finish marks, experience and show coins, gold, drops, extra items), the extra-mode
characters content/ui/r401.json, r421.json, r441.json and r461.json and their animator controller
content/ui/show_char.controller. Element paths are the screens' contract with the code.
Run from the repository root: python3 tools/art/make-show-game-template.py"""
from artkit.ui import *

def tween(kind, fields, enabled=False):
    return {"type": kind, "enabled": enabled, "fields": fields}
def skeleton(name, pos, data, skin, anim, scale, active=True):
    return node(name, pos, (200, 260), [comp("SkeletonGraphic", initialSkinName=skin, startingAnimation=anim, startingLoop=True),
        comp("ShowFigure", m_SkeletonName=data)], active=active, scale=(scale, scale, 1))

# --- the show game ---
S = "screen"
END_Y = 170
SPAWN_Y = -470
PERFORMER_SKINS = {3: "red", 4: "blue", 5: "green", 6: "gold"}
bubble = node("bubble", (0, 0), (96, 96), [img("bubble_note", WHITE, True, aspect=True), click(S + "/bubble")], [
    node("gift", (0, 0), (96, 96), [img("bubble_gift", WHITE, aspect=True)], active=False),
    node("star", (0, 0), (96, 96), [img("bubble_star", WHITE, aspect=True)], active=False),
    node("note", (0, 0), (96, 96), [img("bubble_note", WHITE, aspect=True)], active=False)], active=False)
effects = node("effects", (0, 0), (10, 10), children=[
    node("disappear", (0, 0), (120, 120), [img("circle", (1, 1, 1, 0.5)),
                                           tween("TweenScale", {"m_From": [0.6, 0.6, 1], "m_To": [1.4, 1.4, 1], "m_Duration": 0.4}, True)], active=False),
    node("good", (0, 0), (160, 50), [text("Good!", 34, GOLD)], active=False),
    node("miss", (0, 0), (160, 50), [text("Miss", 30, (0.6, 0.6, 0.7, 1))], active=False)])
spawn = node("spawn", (0, 0), (10, 10), children=[node("point%d" % i, (-280 + 70 * (i - 1), SPAWN_Y), (10, 10)) for i in range(1, 10)])
stage = node("stage", (0, 390), (720, 420), [img("panel_round", (0.35, 0.22, 0.40, 1), sliced=True)], [
    node("spot", (0, -20), (460, 320), [img("wish_glow", (1, 0.95, 0.75, 0.55))]),
    skeleton("rabbit_left", (-250, -140), "show_rabbit_SkeletonData", "default", "hop01", 1.0, active=False),
    skeleton("rabbit_right", (250, -140), "show_rabbit_SkeletonData", "default", "hop01", 1.0, active=False)] +
    [skeleton("performer%d" % p, (0, -160), "show_performer_SkeletonData", PERFORMER_SKINS[p], "dance01", 1.8) for p in (3, 4, 5, 6)])
progress = node("progress", (0, 155), (660, 26), [img("panel_round", (0.25, 0.2, 0.3, 0.8), sliced=True)],
                [node("point%d" % i, (-308 + 28 * (i - 1), 0), (22, 18), [img("circle", PINK)]) for i in range(1, 24)])
extra = full("extra", [img(None, (0.15, 0.08, 0.2, 0.85))], [label("title", "加場時間！", (0, 540), (600, 60), 44, GOLD),
    node("character", (0, 180), (400, 520), children=[
        node("tweener_closer%d" % k, (0, 0), (300 + 40 * k, 300 + 40 * k), [img("wish_glow", (1, 0.8, 0.9, 0.15 + 0.08 * k)),
             tween("TweenScale", {"m_From": [0.8, 0.8, 1], "m_To": [1.0 + 0.08 * k, 1.0 + 0.08 * k, 1], "m_Duration": 0.4})])
        for k in range(1, 6)]), node("talk", (0, -160), (560, 120), [img("panel_round", WHITE, sliced=True)], [
        label("txt_talk", "", (0, 0), (520, 100), 26, INK)], active=False),
    button("click", (0, -380), (680, 300), "panel_round", (1, 1, 1, 0.15), [
        label("hint", "快速點擊！", (0, 0), (600, 60), 40, WHITE),
        node("effect", (0, 0), (90, 90), [img("bubble_star", WHITE, aspect=True),
                                          tween("TweenScale", {"m_From": [0.4, 0.4, 1], "m_To": [1.3, 1.3, 1], "m_Duration": 0.3}, True)], active=False)]),
    full("back", [img(None, (0, 0, 0, 0)), tween("TweenAlpha", {"m_From": 0, "m_To": 0.8, "m_Duration": 0.5})])],
    active=False)
game = screen_root("ui_show_game", "ShowGameUI", [full(S, [img(None, (0.22, 0.16, 0.30, 1))], [stage,
        node("line_top", (0, END_Y), (720, 6), [img(None, (1, 0.85, 0.4, 0.9))]),
        node("line_bottom", (0, SPAWN_Y - 60), (720, 6), [img(None, (1, 0.85, 0.4, 0.9))]),
        node("endline", (0, END_Y), (10, 10)), progress, spawn, bubble, effects,
        node("end_countdown", (260, 570), (160, 70), [img("panel_round", DARK, sliced=True)], [
            label("t", "剩餘秒數", (0, 18), (150, 26), 16, WHITE), label("txt_time", "0", (0, -10), (150, 40), 30, WHITE)]),
        node("tally", (-60, 570), (300, 70), [img("panel_round", DARK, sliced=True)], [
            label("t_gold", "金幣", (-110, 0), (70, 30), 18, WHITE), label("txt_gold", "0", (-40, 0), (80, 36), 24, GOLD, 3),
            label("t_item", "道具", (40, 0), (70, 30), 18, WHITE), label("txt_item", "0", (110, 0), (80, 36), 24, BLUE, 3)]),
        node("bonus", (40, -560), (560, 40), [img("panel_round", (0.3, 0.25, 0.35, 1), sliced=True)], [
            node("fill", (0, 0), (548, 28), [img(None, GOLD, m_Type=3, m_FillMethod=0, m_FillOrigin=0, m_FillAmount=0)]),
            label("t", "加場", (-320, 0), (70, 34), 20, WHITE), label("txt_time", "", (320, 0), (70, 34), 24, GOLD)]),
        node("countdown", (0, 0), (360, 200), [img("panel_round", DARK, sliced=True), comp("Animator")], [
            label("title", "演出即將開始", (0, 40), (340, 50), 32, WHITE),
            label("time", "準備", (0, -30), (340, 70), 44, GOLD, active=False)], active=False),
        full("change", [img(None, (1, 0.75, 0.85, 0.9)),
                                            tween("TweenScale", {"m_From": [0, 0, 1], "m_To": [1, 1, 1], "m_Duration": 0.4})], scale=(0, 0, 1)),
        extra,
        # the back button where every screen keeps it, top left
        text_button("btn_back", (-300, 590), (110, 60), "返回", PINK, 26)])])
write(game)

# --- the show result ---
def drop_cell(name, pos, active=True, appear=False):
    comps = [img("panel_round", (0.97, 0.94, 0.98, 1), sliced=True)]
    if appear: comps.append(tween("TweenScale", {"m_From": [0, 0, 1], "m_To": [1, 1, 1], "m_Duration": 0.3}))
    return node(name, pos, (100, 100), comps, [node("icon", (0, 4), (80, 80), [img(aspect=True)]),
        node("frame", (0, 0), (104, 104), [img(None, (1, 1, 1, 0.9))]),
        label("txt_num", "", (16, -34), (70, 24), 18, INK, 5)], active=active, scale=(0, 0, 1) if appear else None)
def grid(name, pos, cell_w, children):
    return node(name, pos, (640, 120), [hlayout(16, 4)], children)
end = screen_root("ui_show_end", "ShowEndUI", [full(S, [img(None, (0.95, 0.93, 0.97, 1))], [
        node("head", (0, 560), (360, 70), [img("btn_round", PINK, sliced=True)], [label("txt", "通告結算", (0, 2), (340, 56), 32, WHITE)]),
        node("chars", (0, 300), (400, 400), [img("circle", (1, 0.85, 0.92, 1))], [
            skeleton("char%d" % p, (0, -170), "show_performer_SkeletonData", PERFORMER_SKINS[p], "dance01", 1.4) for p in (3, 4, 5, 6)]),
        node("perfect", (0, 60), (420, 90), [img("btn_round", GOLD, sliced=True)], [label("t", "完美演出！", (0, 0), (400, 70), 44, WHITE)], active=False),
        node("finish", (0, 60), (420, 90), [img("btn_round", BLUE, sliced=True)], [label("t", "演出完成", (0, 0), (400, 70), 40, WHITE)], active=False),
        node("rewards", (0, -60), (640, 110), [img("panel_round", (1, 1, 1, 0.9), sliced=True)], [
            node("exp", (-160, 0), (300, 100), children=[label("t", "經驗", (-100, 0), (80, 34), 22, INK),
                label("txt_full", "", (0, 12), (110, 40), 30, INK),
                label("txt_half", "", (0, -24), (110, 30), 20, (0.85, 0.2, 0.3, 1))]),
            node("coin", (160, 0), (300, 100), children=[node("icon", (-100, 0), (48, 48), [img(aspect=True)]),
                label("txt_full", "", (0, 12), (110, 40), 30, INK),
                label("txt_half", "", (0, -24), (110, 30), 20, (0.85, 0.2, 0.3, 1))])]),
        node("gold", (0, -150), (300, 60), [img("panel_round", DARK, sliced=True)], [
            node("icon", (-90, 0), (44, 44), [img(aspect=True)]), label("txt_num", "", (20, 0), (160, 44), 30, WHITE)]),
        label("t_drops", "獲得道具", (0, -215), (300, 36), 22, INK),
        grid("drops", (0, -300), 100, [drop_cell("item00", (0, 0), appear=True)]),
        grid("extras", (0, -430), 100, [drop_cell("item", (0, 0), active=False)]),
        text_button("btn_back", (0, -560), (260, 80), "返回", PINK, 30)])])
write(end)

# --- the extra-mode characters: shadow, body, eyes, mouth and item, four with an animator ---
CTRL = "AnimatorController:show_char"
for cid in (401, 421, 441, 461):
    r = "r%d" % cid
    def part(name, pos, size, sprite):
        return node(name, pos, size, [img(sprite, WHITE, aspect=True), comp("Animator", m_Controller=CTRL)])
    write({"name": r, "rect": {"m_SizeDelta": [360, 480]}, "components": [], "children": [
        node("shadow", (0, -230), (260, 50), [img("circle", (0, 0, 0, 0.3))]),
        part("body", (0, -20), (300, 440), r + "_body"), part("eyes", (0, 120), (140, 40), r + "_eyes"),
        part("mouth", (0, 78), (60, 30), r + "_mouth"), part("item", (110, -40), (80, 120), r + "_item")]})

# The four ids the closer states set; one state, so the ids are kept and read back.
params = [{"name": n, "type": "Int", "default": 0} for n in ("eyesid", "mouthid", "bodyid", "itemid")]
write_controller({"parameters": params, "clips": [], "layers": [{"name": "Base Layer", "defaultState": "idle",
                  "states": [{"name": "idle"}], "transitions": []}]}, "content/ui/show_char.controller")
