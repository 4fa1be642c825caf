#!/usr/bin/env python3
"""Writes the templates of the stage window and its neighbours: content/ui/window_map.json
(stage window: tips, title, drop strip with its four cells and cell template, stars,
auto buttons, character, cost, play limit, attributes, kizuna, add button),
window_getitem.json (auto-clear summary), window_iteminfo.json (lucky bag contents),
window_novice_teaching.json (the code-driven hint window) and ui_mainstage.json (team choice).
Run from the repository root: python3 tools/art/make-stage-template.py"""
from artkit.ui import *
from artkit.parts import drop_cell, got_marks, team_list_cell

def strip(cells, w, h):
    # A horizontal strip: scroll view, viewport, content with a row layout, two arrows.
    return scroll("scrollview", (0, 0), (w, h), content(cells, [hlayout(8, 3, [10, 10, 0, 0]), fitter(False)], LEFT),
                  bg=EMPTY, m_Vertical=False, m_MovementType=2, extra=[
        node("hint_left", (-w / 2 - 6, 0), (28, 44), [img("panel_round", (1, 1, 1, 0.9), sliced=True)],  # on its plate at the strip's edge, clear of the cells
             [label("text", "◀", (0, 0), (28, 40), 26, PINK)], active=False),
        node("hint_right", (w / 2 + 6, 0), (28, 44), [img("panel_round", (1, 1, 1, 0.9), sliced=True)],
             [label("text", "▶", (0, 0), (28, 40), 26, PINK)], active=False)])

# --- the stage window ---
W = "window"
def place(n, pos, size, fs=None):
    n["rect"]["m_AnchoredPosition"], n["rect"]["m_SizeDelta"] = list(pos), list(size)
    if fs:
        n["components"][0]["fields"]["m_FontSize"] = fs
def stage_drop(name, active=True):
    # Five cells fit the strip; the reward tags sit above the picture, the name and the held
    # count under it, the got stamp and the extra ribbon small on its lower corners.
    cell = drop_cell(name, comps=[element(108, 150)], active=active, extra=[
        node("firstpass", (-26, 63), (52, 22), [img("panel_round", PINK, sliced=True)], [label("text", "", (0, 0), (52, 22), 13, WHITE)], active=False),
        node("3star", (26, 63), (52, 22), [img("panel_round", (0.95, 0.75, 0.3, 1), sliced=True)], [label("text", "", (0, 0), (52, 22), 13, WHITE)], active=False)]
        + got_marks() + [button("item_info", (36, 40), (28, 28), "circle", BLUE,
                                [label("t", "i", (0, 0), (26, 26), 18, WHITE)], sliced=False, active=False)])
    cell["rect"]["m_SizeDelta"] = [108, 150]
    place(find(cell, "rarity_frame"), (0, 8), (84, 84))
    pic = find(cell, "img")
    place(pic, (0, 8), (80, 80))
    place(find(pic, "mask"), (0, 0), (78, 78))
    place(find(pic, "mask/img"), (0, 0), (74, 74))
    place(find(pic, "mask/clip"), (17, 27), (16, 16))  # over the clip picture's own mark, scaled to the smaller picture
    place(find(pic, "rarity"), (-28, 28), (34, 18))
    # A six-character name (a lead's shards) shrinks to fit under the picture.
    place(find(pic, "item_name"), (0, -56), (104, 24), 16)
    fitted(find(pic, "item_name"), 12)
    place(find(pic, "num_bg"), (0, -76), (100, 20))
    find(pic, "num_bg")["components"][0]["fields"]["m_Color"] = [0.2, 0.15, 0.2, 0.75]
    place(find(pic, "item_number"), (0, -76), (100, 20), 13)
    # The marks keep off the picture and the name: the got stamp closes the first-pass tag it
    # answers, the info button and the extra ribbon sit in the tag row above.
    place(find(cell, "get"), (-12, 63), (16, 16))
    place(find(cell, "firstpass/text"), (-8, 0), (36, 22))
    place(find(cell, "item_info"), (40, 63), (22, 22))
    place(find(cell, "item_info/t"), (0, 0), (22, 22), 13)
    place(find(cell, "Extra"), (0, 63), (44, 20))
    place(find(cell, "Extra/t"), (0, 0), (44, 20), 12)
    return cell
write(window_root("window_map", "WindowMapInfo", [
    node(W, (0, 0), (640, 1000), [img("panel_window", WHITE, True, True)], [
        node("head", (0, 462), (420, 70), [img("ribbon", WHITE, sliced=True)], [label("text", "關卡資訊", (0, 2), (380, 50), 30, WHITE)]),
        node("mask", (-150, 270), (280, 300), [img("panel_char", WHITE, sliced=True), MASK], [
            node("char_img", (0, 0), (270, 290), [img(aspect=True)])]),
        label("title_txt", "", (150, 380), (300, 48), 30), label("content", "", (150, 290), (300, 130), 20, INK, 0),
        node("tip", (150, 200), (300, 40), children=[
            node("music", (-70, 0), (140, 40), [img("type_music", WHITE, aspect=True)], [label("t", "節奏遊戲", (30, 0), (100, 30), 16)], active=False),
            node("bulletscreen", (70, 0), (140, 40), [img("type_message", WHITE, aspect=True)], [label("t", "彈幕遊戲", (30, 0), (100, 30), 16)], active=False)]),
        node("tags", (150, 150), (300, 50), children=[node("main_type", (0, 0), (300, 50), children=[
                label("label", "主屬性", (-100, 0), (100, 40), 20), node("type1", (10, 0), (90, 40), [img(aspect=True)]),
                node("type2", (110, 0), (90, 40), [img(aspect=True)])])]),
        node("star", (150, 100), (240, 50), children=[
            node("bg%d" % i, (-70 + 70 * (i - 1), 0), (46, 46), [img("star_off")]) for i in (1, 2, 3)] + [
            node("star0%d" % i, (-70 + 70 * (i - 1), 0), (46, 46), [img("star_on")]) for i in (1, 2, 3)], active=False),
        label("drops_label", "掉落物品", (-220, 60), (160, 40), 22),
        node("items", (0, -40), (600, 170), [img("panel_round", (0.97, 0.94, 0.96, 1), sliced=True)], [strip([stage_drop("item00", False)] + [stage_drop("item%d" % i) for i in (1, 2, 3, 4)], 600, 170)]),
        node("energy", (-180, -170), (220, 44), children=[
            node("icon", (-90, 0), (40, 40), [img("icon_energy", WHITE, aspect=True)]),
            label("cost", "", (20, 0), (180, 40), 22, INK, 3)]),
        label("limit_time", "", (160, -170), (280, 40), 22, INK, 5, active=False),
        node("kizu", (-180, -220), (220, 44), children=[label("label", "羈絆", (-60, 0), (80, 40), 20),
            label("txt_kizu", "", (30, 0), (100, 40), 22, PINK, 3)], active=False),
        button("add_btn", (230, -220), (140, 52), "btn_round", BLUE, [label("t", "增加次數", (0, 0), (130, 40), 20, WHITE)], active=False),
        node("auto", (0, -310), (600, 90), children=[
            button("auto_once_btn", (-150, 0), (260, 80), "btn_round", BLUE, [label("text", "掃蕩1次", (0, 0), (240, 44), 24, WHITE)]),
            button("auto_multiple_times_btn", (150, 0), (260, 80), "btn_round", BLUE, [label("text", "", (0, 0), (240, 44), 24, WHITE)])], active=False),
        node("noauto", (0, -310), (600, 90), children=[label("text", "三星通關後可掃蕩", (0, 0), (560, 44), 22, GREY)]),
        button("start_btn", (0, -420), (320, 90), "btn_round", PINK, [label("text", "開始演出", (0, 0), (300, 50), 32, WHITE)]),
        close_btn((300, 470))])]))

# --- the auto-clear summary ---
def get_cell(name, active=True):
    return node(name, (0, 0), (118, 160), [element(118, 160)], [
        # The picture on top, its amount and name under it, off the picture.
        node("rarity_frame", (0, 24), (104, 104), [img()], active=False), node("img", (0, 24), (98, 98), children=[
            node("mask", (0, 0), (94, 94), [img("panel_round", WHITE, sliced=True), MASK], [
                node("img", (0, 0), (90, 90), [img(aspect=True)]),
                node("clip", (21, 32), (20, 20), [img("wish_clip")], active=False)]),  # over the clip picture's own mark
            node("item_swap", (30, 36), (40, 22), [img("panel_round", BLUE, sliced=True)], [label("t", "掃蕩", (0, 0), (40, 22), 12, WHITE)], active=False),
            node("rarity", (-34, 34), (40, 22), [img("badge_r")], badges(), active=False),
            node("num_bg", (0, -64), (90, 22), [img("panel_round", (0.2, 0.15, 0.2, 0.55), sliced=True)]),
            label("item_number", "", (0, -64), (90, 22), 15, WHITE),
            label("item_name", "", (0, -90), (118, 28), 18)])], active=active)
write(window_root("window_getitem", "WindowGetItem", [
    # The window is as tall as the gains and the strip of drops under them.
    node(W, (0, 0), (640, 540), [img("panel_window", WHITE, True, True)], [
        node("head", (0, 232), (420, 70), [img("ribbon", WHITE, sliced=True)], [label("text", "掃蕩結果", (0, 2), (380, 50), 30, WHITE)]),
        node("reward", (0, 0), (600, 480), children=[label("reward_num", "", (0, 160), (560, 44), 26),
            label("txt_exp", "", (0, 104), (560, 40), 22), label("txt_gold", "", (0, 62), (560, 40), 22),
            label("txt_kizuna", "", (0, 20), (560, 40), 22, PINK),
            node("items", (0, -126), (600, 190), [img("panel_round", (0.97, 0.94, 0.96, 1), sliced=True)], [
                strip([get_cell("item00", False)] + [get_cell("item0%d" % i) for i in (1, 2, 3, 4)], 600, 190)])]),
        close_btn((300, 250))])]))

# --- the lucky bag's contents ---
def info_entry():
    return node("item00", (0, 0), (560, 120), [element(560, 120),
                                               img("panel_round", (0.97, 0.94, 0.96, 1), sliced=True)], [
        # the rarity tag on the frame's top edge, off a card's head
        # the picture fills the frame as in the other reward cells; a card's, 1.4 times larger,
        # is cut square by the frame's inside
        node("item", (-210, -4), (110, 110), children=[node("rarity_frame", (0, 0), (100, 100), [img()]),
            node("img", (0, 0), (94, 94), [MASK], [
                node("img", (0, 0), (76, 76), [img(aspect=True)]),
                node("clipmask", (25, 37), (20, 20), [img("wish_clip")], active=False)]),  # over the clip picture's own mark
            node("rarity", (-30, 52), (40, 20), [img("badge_r")], badges((40, 20)), active=False)]),
        # the amount at the row's end, after a times sign, as a count rather than a stray digit
        label("times", "×", (222, 0), (30, 40), 24, PINK), label("num", "", (252, 0), (44, 40), 26, PINK, 3),
        label("txt", "", (40, 30), (340, 36), 24, INK, 3),
        label("txt_content", "", (40, -20), (340, 60), 18, GREY, 0)], active=False)
write(window_root("window_iteminfo", "WindowItemInfo", [
    # tall enough for a bag's five kinds of contents, whole
    node(W, (0, 0), (620, 860), [img("panel_window", WHITE, True, True)], [
        node("head", (0, 392), (420, 70), [img("ribbon", WHITE, sliced=True)]),
        label("title", "", (0, 394), (380, 50), 30, WHITE),
        vlist("scrollview", (0, 21), (580, 648), [info_entry()], 8, padding=[0, 0, 6, 6], bg=EMPTY, m_MovementType=2),
        button("btn_buy", (0, -360), (240, 76), "btn_round", PINK, [label("text", "確定", (0, 0), (220, 50), 28, WHITE)])])]))

# --- the hint window: everything starts hidden ---
write(window_root("window_novice_teaching", "WindowNoviceTeaching", [
    full("background", [EMPTY, click(m_Transition=0)], active=False),
    full("highlight", [img(None, (0, 0, 0, 0), False)]), node("effect_hint", (0, 0), (160, 160), children=[
        node("e0008", (0, 0), (150, 150), [img("cell_glow", (1, 0.85, 0.3, 0.9), sliced=True)], active=False),
        node("e0009", (0, 0), (150, 150), [img("circle", (1, 0.5, 0.7, 0.6))], active=False)], active=False),
    # The bubble is as large as its padding and the whole text (the see-through placeholder) ask.
    node("text_hint", (0, -300), (560, 170), [img("panel_round", WHITE, sliced=True),
        {"type": "HorizontalLayoutGroup", "fields": {"m_ChildAlignment": 0, "m_Padding": [48, 43, 31, 41], "m_ChildControlWidth": False,
            "m_ChildControlHeight": False, "m_ChildForceExpandWidth": False, "m_ChildForceExpandHeight": False}},
        comp("ContentSizeFitter", m_HorizontalFit=2, m_VerticalFit=2)], [
        # the two bubble pictures the code hands the bubble: dark under white text, light under black
        node("novice_bg00", (0, 0), (10, 10), [img("panel_dark", WHITE, sliced=True)], active=False),
        node("novice_bg01", (0, 0), (10, 10), [img("panel_window", WHITE, sliced=True)], active=False),
        # as tall as the text it holds, so a two-line hint leaves no empty half under it
        node("placeholder", rect=anchored((0, 1), (0, 1), (420, 100), (48, -31), (0, 1)),
             comps=[comp("CanvasGroup", m_Alpha=0), text("", 24, (0, 0, 0, 0), 0), comp("ContentSizeFitter", m_VerticalFit=2)]),
        node("text", rect=anchored((0, 1), (0, 1), (420, 100), (48, -31), (0, 1)),
             comps=[comp("LayoutElement", m_IgnoreLayout=True), text("", 24, WHITE, 0)]),
        node("image", rect=anchored((0, 0.5), (0, 0.5), (150, 150), (85, 10)),
             comps=[comp("LayoutElement", m_IgnoreLayout=True), img(aspect=True)], children=[
            node("novice_01", (0, 0), (10, 10), [img("loading_char")], active=False)]),
        node("hint", rect=anchored((1, 0), (1, 0), (34, 36), (-30, 24)),
             comps=[comp("LayoutElement", m_IgnoreLayout=True), text("▼", 22, PINK)], active=False)], active=False),
    button("skip_button", (270, 580), (140, 56), "btn_round", (0.2, 0.15, 0.2, 0.6), [label("text", "略過 ▶▶", (0, 0), (130, 40), 22, WHITE)], active=False)],
    space=False, order=200))

# --- the team choice screen ---
S = "screen"
def tw(name, fr, to):
    # Played by the code only (a normalised time, a direction, an end event).
    return node(name, (0, 0), (10, 10), [comp("TweenAnchoredPosition", enabled=False, m_From=fr, m_To=to, m_Duration=0.3)])
def team_card(name, x, support=False):
    # Level, picture over its background, attribute and rarity frames, stars, card and character names.
    return node(name, (x, 0), (150, 220), [img("panel_round", (1, 1, 1, 0.95), True, True), click()], [
        node("rare_frame", (0, 30), (140, 150), [img("panel_round", (0.85, 0.8, 0.9, 1), sliced=True)]),
        node("img_card", (0, 30), (130, 140), [img("panel_round", WHITE, sliced=True)], [
            full("img_bg", [img()]), full("img", [img(aspect=True)])]),
        node("attr_img", (-50, 86), (34, 34), [img("attr_1")]),
        label("LvNumber", "", (-50, -56), (44, 20), 14, (0.75, 0.35, 0.55, 1)),
        node("star", (16, -56), (110, 14), [hlayout(1, 4)],
             [node("star0%d" % (i + 1), (0, 0), (14, 14), [img("star_on")], active=False) for i in range(7)]),
        label("Card_name", "", (0, -74), (148, 22), 15),
        label("Card_ChrName", "", (0, -95), (148, 20), 13, (0.55, 0.45, 0.55, 1)),
        node("empty", (0, 0), (150, 220), children=[label("plus", "＋", (0, 10), (80, 80), 56, GREY)], active=False),
        # The support tag sits beside the character's name, clear of the picture and inside the card.
        node("support", (51, -95), (40, 20), [img("panel_round", BLUE, sliced=True)], [label("t", "支援", (0, 0), (40, 20), 12, WHITE)], active=False)])
def page(name, x, active=True):
    return node(name, (x, 0), (680, 330), children=[label("team_name", "", (-250, 150), (160, 40), 26, INK, 3),
        node("cards", (0, 14), (680, 220), children=[team_card("card0%d" % (i + 1), -240 + 160 * i) for i in range(4)], active=active),
        node("attrs", (0, -130), (680, 50), children=[
            node("attr0%d" % (k + 1), (-240 + 160 * k, 0), (150, 44), [img("panel_round", (0.35, 0.28, 0.38, 0.85), sliced=True)], [
                # each total says which attribute it adds up, so it does not read as the card's above
                node("icon", (-56, 0), (28, 28), [img("attr_%d" % (k + 1))]),
                attr_label("name", k + 1, (-16, 0), (52, 36), 18, WHITE),
                label("number", "0", (36, 0), (68, 36), 22, WHITE, 5)]) for k in range(4)]),
        tw("tweener_middle_to_right", [0, 0], [720, 0]), tw("tweener_right_to_middle", [720, 0], [0, 0]),
        tw("tweener_middle_to_left", [0, 0], [-720, 0]), tw("tweener_left_to_middle", [-720, 0], [0, 0])])
def expert_tags(pos, size):
    # The tag template "attr0" in a three-column grid: the code clones one per ability and trait.
    return node("attr", pos, size, [grid((38, 20), (2, 3), 1, m_Constraint=1, m_ConstraintCount=3)], [
        node("attr0", (0, 0), (38, 20), [], [full("img", [img("panel_round", BLUE, sliced=True)]),
                                              label("txt", "", (0, 0), (38, 20), 12, WHITE)])])
def sub_slot(name, x):
    # An owned expert: picture, name and its nine tags; the frame mark when the slot is empty.
    return node(name, (x, 0), (200, 160), [img("panel_round", WHITE, True, True), click()], [
        full("card", children=[
            node("img_bg", (-58, 22), (72, 72), [img("panel_round", (0.95, 0.92, 0.96, 1), sliced=True)], [
                node("img", (0, 0), (66, 66), [img(aspect=True)])]),
            expert_tags((38, 22), (118, 66)),
            label("FanName", "", (0, -50), (196, 26), 16, INK, 4)], active=False),
        full("Fan_Frame", children=[label("plus", "＋", (0, 0), (80, 80), 48, GREY)]),
        node("noneed", (0, 0), (200, 160), [img("panel_round", (0.3, 0.3, 0.3, 0.55), sliced=True)], [label("t", "不需要", (0, 0), (180, 30), 18, WHITE)], active=False)])
write(root("ui_mainstage", "MainStageUI", [full(S, [img(None, (0.95, 0.93, 0.97, 1))], [
        # The stage's own picture when it names one, else the show's stage.
        full("bg", [img("stage_backdrop", WHITE)]),
        button("back_btn", (-300, 590), (110, 60), "btn_round", (0.95, 0.6, 0.75, 1), [label("t", "返回", (0, 0), (110, 60), 24, WHITE)]),
        node("title", (40, 580), (520, 80), [img("ribbon", WHITE, sliced=True)], [
            label("txt_title", "", (0, 2), (420, 50), 30, WHITE), node("tip", (0, -62), (300, 40), children=[
                node("music", (0, 0), (160, 40), [img("type_music", WHITE, aspect=True)], active=False),
                node("bulletscreen", (0, 0), (160, 40), [img("type_message", WHITE, aspect=True)], active=False)])]),
        node("main", (0, 460), (680, 100), children=[node("main_type", (-180, 0), (300, 50), children=[
                label("label", "主屬性", (-100, 0), (100, 40), 20), node("type1", (10, 0), (90, 40), [img(aspect=True)]),
                node("type2", (110, 0), (90, 40), [img(aspect=True)])]),
            label("Buff", "", (170, 0), (320, 60), 18, INK, 3)]),
        # The stage's event kind, named: a choice to make, or a tap game to play.
        node("stage_select", (250, 400), (170, 40), [img("btn_round", (0.6, 0.5, 0.85, 1), sliced=True)], [label("text", "選擇事件", (0, 0), (170, 40), 20, WHITE)], active=False),
        node("stage_play", (250, 400), (170, 40), [img("btn_round", (0.95, 0.65, 0.3, 1), sliced=True)], [label("text", "點擊遊戲", (0, 0), (170, 40), 20, WHITE)], active=False),
        node("team", (0, 200), (720, 340), [EMPTY, comp("SlideActionDetect")], [
            page("previous_team", -720, False), page("current_team", 0), page("next_team", 720, False)]),
        node("fan_team", (0, -120), (680, 270), [img("panel_round", (1, 1, 1, 0.9), sliced=True)], [
            node("sub", (0, 88), (660, 80), children=[label("hint", "推薦專家", (-260, 0), (120, 36), 20),
                node("sub_type", (60, 0), (500, 60), [hlayout(8, 3)], [
                    node("type0", (0, 0), (110, 40), [], [node("img", (0, 0), (110, 40), [img("panel_round", BLUE, sliced=True)]), label("txt", "", (0, 0), (110, 36), 18, WHITE)])]),
                label("noexpert", "本關不需要專家", (60, 0), (400, 40), 22, GREY, active=False)]),
            node("sub_team", (0, -40), (660, 160), children=[sub_slot("card0%d" % (i + 1), -215 + 215 * i) for i in range(3)]),
            # The locked slots show through a light veil rather than a grey block.
            node("mask_lock", (0, 0), (660, 250), [img("panel_round", (0.93, 0.9, 0.96, 0.88), sliced=True)], [label("t", "專家功能尚未開放", (0, 0), (500, 44), 24, (0.45, 0.35, 0.5, 1))], active=False)]),
        node("concert_helper", (0, -110), (680, 240), [img("panel_round", (1, 1, 1, 0.9), sliced=True)], [
            node("title", (0, 90), (300, 50), [img("ribbon", WHITE, sliced=True)], [label("text", "演出助手", (0, 0), (280, 40), 24, WHITE)]),
            node("helper", (0, -20), (660, 170), children=[
                node("mascot", (-250, 0), (140, 150), [img("loading_char", WHITE, aspect=True)]),
                node("safe", (0, 0), (10, 10), [img("loading_char")], active=False),
                node("danger", (0, 0), (10, 10), [img("loading_char", (1, 0.6, 0.6, 1))], active=False),
                label("min_score", "", (60, 50), (420, 36), 22, INK, 3),
                label("current_score", "", (60, 10), (420, 36), 22, INK, 3),
                label("message", "", (60, -40), (420, 56), 22, PINK, 3)])], active=False),
        button("btn_auto", (-200, -330), (200, 70), "btn_round", BLUE, [label("t", "自動編隊", (0, 0), (180, 44), 24, WHITE)], active=False),
        button("btn_go", (0, -440), (320, 100), "btn_round", PINK, [label("t", "開始演出", (0, 0), (300, 56), 34, WHITE)]),
        # The page arrows stand in the margins beside the cards, not over them.
        button("btn_pre", (-340, 200), (36, 120), "btn_round", (0.8, 0.6, 0.7, 0.9), [label("t", "◀", (0, 0), (36, 60), 24, WHITE)]),
        button("btn_next", (340, 200), (36, 120), "btn_round", (0.8, 0.6, 0.7, 0.9), [label("t", "▶", (0, 0), (36, 60), 24, WHITE)]),
        node("img_AttrFrame", (0, 0), (10, 10), children=[node("img_AttrFrame_%d" % i, (0, 0), (10, 10), [img("attr_%d" % (i + 1))]) for i in range(4)], active=False),
        node("rare_frame", (0, 0), (10, 10), children=[node("rare_%d" % i, (0, 0), (10, 10), [img("panel_round", c, sliced=True)]) for i, c in enumerate([GREY, (0.6, 0.8, 0.6, 1), BLUE, (0.9, 0.6, 0.9, 1), (0.95, 0.8, 0.35, 1)])], active=False)]),
    full("window_team", [img(None, (0.1, 0.05, 0.1, 0.5), True)], [
        node("window", (0, -230), (700, 760), [img("panel_window", WHITE, True, True)], [
            node("select01", (0, 330), (680, 60), children=[
                node("toggle0%d" % (i + 1), (-260 + 104 * i, 0), (96, 50), [img("tab_off", WHITE, True, True),
                    comp("Toggle", m_TargetGraphic="@", m_Graphic="@/on", m_Group="@..", m_IsOn=i == 0)], [
                    node("on", (0, 0), (96, 50), [img("tab_on", WHITE, False, True)]),
                    label("label", "總和", (0, 0), (96, 40), 20, WHITE) if i == 0 else attr_label("label", i, (0, 0), (96, 40), 20, WHITE)])
                for i in range(5)] + [
                node("cardvalue", (0, -70), (660, 60), [img("panel_round", (0.3, 0.25, 0.35, 0.9), sliced=True)], [
                    label("value%d" % (k + 1), "", (-240 + 160 * k, 0), (150, 40), 22, WHITE) for k in range(4)], active=False)],
                comps=[comp("ToggleGroup", m_AllowSwitchOff=False)]),
            node("select02", (290, 330), (80, 50), [img("btn_round", BLUE, True, True), comp("Toggle", m_TargetGraphic="@", m_Graphic="@/on")], [
                node("on", (0, 0), (80, 50), [img("btn_round", PINK, False, True)]), label("t", "↕", (0, 0), (70, 40), 26, WHITE)]),
            recycled("scrollview", (0, 20), (660, 520), team_list_cell(PINK, INK), (150, 220), 3, 4, (12, 12), 6, 12, first=(87, -116)),
            button("btn_cancel", (-140, -320), (220, 76), "btn_round", GREY, [label("t", "取消", (0, 0), (200, 44), 26, WHITE)]),
            button("btn_ok", (140, -320), (220, 76), "btn_round", PINK, [label("t", "確定", (0, 0), (200, 44), 26, WHITE)])]),
        tw("tweener_move", [0, 0], [0, -1280])], active=False),
    full("window_subteam", [img(None, (0.1, 0.05, 0.1, 0.5), True), comp("Button", m_TargetGraphic="@", m_Transition=0)], [
        node("window", (0, -200), (700, 600), [img("panel_window", WHITE, True, True)], [
            label("title", "選擇專家（最多 3 位）", (0, 260), (500, 44), 26),
            scroll("scrollview", (0, 20), (660, 400), bg=EMPTY, m_MovementType=2, content=content(rect=anchored((0, 1), (1, 1), (0, 400), pivot=(0.5, 1)), comps=[
                        comp("GridLayoutGroup", m_CellSize=[200, 196], m_Spacing=[14, 14], m_Padding=[14, 14, 10, 10])], children=[
                        node("card00", (0, 0), (200, 196), [img("panel_round", (0.97, 0.94, 0.96, 1), True, True), click()], [
                            full("card", children=[
                                full("select", [img("cell_glow", (1, 0.8, 0.3, 1), sliced=True)], active=False),
                                node("img_bg", (0, 48), (84, 84), [img("panel_round", (0.93, 0.9, 0.95, 1), sliced=True)], [
                                    node("img", (0, 0), (78, 78), [img(aspect=True)])]),
                                label("FanName", "", (0, -14), (196, 28), 17),
                                expert_tags((0, -62), (118, 66))])], active=False)])),
            button("btn_cancel", (-140, -240), (220, 76), "btn_round", GREY, [label("t", "取消", (0, 0), (200, 44), 26, WHITE)]),
            button("btn_ok", (140, -240), (220, 76), "btn_round", PINK, [label("t", "確定", (0, 0), (200, 44), 26, WHITE)])]),
        tw("tweener_move", [0, 0], [0, -1280])], active=False)]))
