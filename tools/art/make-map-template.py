#!/usr/bin/env python3
"""Writes the story map's templates: content/ui/ui_map.json (mode toggles, chapter
drop-down, stage list with its cell template, next-chapter and route-reset buttons,
route and bond panel with its fold tweens, the hidden star panel, shortcuts),
content/ui/ui_op.json (the opening video and its skip button) and the two windows
window_staramount_reward.json and window_collection_item.json.
Run from the repository root: python3 tools/art/make-map-template.py"""
from artkit.ui import *
from artkit.parts import springy

# --- the story map ---
S = "screen"
def toggle(name, lbl, x):
    return node(name, (x, 0), (120, 60), [img("tab_off", WHITE, True, True), comp("Toggle", m_TargetGraphic="@", m_Graphic="@/on", m_Group="@..")], [
        node("on", (0, 0), (120, 60), [img("tab_on", WHITE, False, True)]),
        label("label", lbl, (0, 0), (120, 44), 26, (1, 1, 1, 1))])
def shortcut(name, picture, lbl, y):
    # A column on the right of the stage list, below the chapter bar: a picture of where each leads.
    # The picture and its name plate keep a clear gap to the next shortcut below.
    return node(name, (300, y), (68, 68), [img(picture, WHITE, True, aspect=True), click()], [
        node("label", (0, -45), (84, 24), [img("panel_round", (1, 1, 1, 0.9), sliced=True)], [label("text", lbl, (0, 0), (84, 24), 15)]),
        node("hint", (25, 25), (18, 18), [img("dot_red")], active=False)])
dropdown = node("dropdownlist_chapter", (190, 0), (280, 60), [img("panel_round", WHITE, True, True),
    comp("Dropdown", m_TargetGraphic="@", m_Template="@/template", m_CaptionText="@/label", m_ItemText="@/template/viewport/content/item/item_label")], [
    label("label", "", (-16, 0), (230, 44), 22), label("arrow", "▼", (115, 0), (40, 40), 20, (0.75, 0.45, 0.6, 1)),
    node("template", (0, -200), (250, 330), [img("panel_round", WHITE, True, True),
        comp("ScrollRect", m_Content="@/viewport/content", m_Viewport="@/viewport", m_Horizontal=False)], [
        full("viewport", [MASK], [node("content", rect=anchored((0, 1), (1, 1), (0, 60), pivot=(0.5, 1)), children=[
                node("item", rect=anchored((0, 0.5), (1, 0.5), (0, 56)), comps=[img(None, (1, 0.95, 0.97, 1), True),
                    comp("Toggle", m_TargetGraphic="@")], children=[
                    label("item_label", "", (0, 0), (230, 44), 22)])])])], active=False)])
chapter = node("chapter", (0, 0), (700, 76), [comp("ToggleGroup", m_AllowSwitchOff=False)], [
    node("bar", (0, 0), (710, 76), [img("panel_round", (1, 1, 1, 0.92), sliced=True)]),
    toggle("btn_normal", "主線", -280), toggle("btn_hard", "困難", -155), toggle("btn_daily", "每日", -30), dropdown,
    # The chapter's name sits in the free space of the top line, between the back button and the currencies.
    node("name_plate", (-130, 75), (220, 40), [img("ribbon", WHITE, sliced=True)]),
    label("txt_chapter", "", (-130, 75), (210, 40), 20, WHITE),
    shortcut("btn_phone", "menu_phone", "手機", -110),
    shortcut("btn_outdoor", "menu_outside", "外出", -215),
    shortcut("btn_puzzlegacha", "menu_puzzle", "拼圖", -320),
    shortcut("btn_card", "menu_card", "卡牌", -425),
    shortcut("btn_character", "menu_idol", "藝人", -530)])
chapter["rect"] = anchored((0.5, 1), (0.5, 1), (700, 76), (0, -124))

def mission(name, sprite):
    return node(name, (0, 0), (72, 72), [img(sprite)], active=False)
cell = node("stage", (0, 0), (570, 115), [comp("LayoutElement", m_PreferredHeight=115)], [
    node("tweener_open", (0, 0), (10, 10), [tween("TweenScale", [0.6, 0.6, 1], [1, 1, 1], 0.35)]),
    node("effect", (0, 0), (570, 112), [img("cell_glow", WHITE, sliced=True)], active=False),
    node("stage", (0, 0), (550, 100), [img("cell_stage", WHITE, True, True), click()], [
        node("mission_type", (-215, 0), (76, 76), [img("type_normal")], [
            mission("normal", "type_normal"), mission("music", "type_music"), mission("message_eliminate", "type_message"),
            mission("daily_gold", "type_gold"), mission("daily_exp", "type_exp"), mission("daily_material", "type_material")]),
        label("chapter", "", (-95, 18), (140, 40), 26, (0.75, 0.35, 0.5, 1)),
        label("title", "", (-30, -20), (260, 40), 24, INK, 3),
        node("star01", (130, 0), (40, 40), [img("star_on")], active=False),
        node("star02", (172, 0), (40, 40), [img("star_on")], active=False),
        node("star03", (214, 0), (40, 40), [img("star_on")], active=False),
        # The lock's reason above the stars (a locked stage still shows those it earned), clear of
        # the stage's number and name.
        # A light veil, so the locked stage's number and name stay readable under it.
        node("mask", (0, 0), (550, 100), [img("cell_mask", (1, 1, 1, 0.45), True, True)], [label("text", "", (160, 31), (210, 28), 20, (0.3, 0.15, 0.3, 1), 5)], active=False)]),
    node("story", (0, 0), (550, 100), [img("cell_story", WHITE, True, True), click()], [
        node("icon", (-215, 0), (76, 76), [img("type_story")]),
        label("chapter", "", (-95, 18), (140, 40), 26, (0.45, 0.35, 0.65, 1)),
        label("title", "", (-30, -20), (260, 40), 24, INK, 3),
        label("mark", "劇情", (210, 0), (100, 40), 22, (0.55, 0.45, 0.75, 1))])], active=False)
next_btn = node("stage_next", (0, 0), (550, 95), [img("cell_next", WHITE, True, True), click(),
    comp("LayoutElement", m_PreferredHeight=95)], [label("text", "下一章 ▶", (0, 0), (400, 44), 28, WHITE),
    node("select", (220, 0), (50, 50), [img("star_on")], active=False)], active=False)
reset_btn = node("stage_reset", (0, 0), (550, 95), [img("cell_reset", WHITE, True, True), click(),
    comp("LayoutElement", m_PreferredHeight=95)], [label("text", "重置路線", (0, 0), (400, 44), 28, WHITE)], active=False)
stages = springy("scrollview", None, None, [cell, next_btn, reset_btn], 0, anchored((1, 0), (1, 1), (10, 0), (10, 0)), (1, 1, 1, 0.3),
                 rect=anchored((0, 0), (1, 1), (-140, -570), (-50, 25)), extra=[
    node("btn_DownArrow", rect=anchored((0.5, 0), (0.5, 0), (60, 40), (0, 10)),
        comps=[text("▼", 30, (1, 1, 1, 0.9))], active=False),
    node("btn_TopArrow", rect=anchored((0.5, 1), (0.5, 1), (60, 40), (0, -10)),
        comps=[text("▲", 30, (1, 1, 1, 0.9))], active=False)])
# The bar shows only when the stages outgrow the list.
next(c for c in stages["components"] if c["type"] == "ScrollRect")["fields"]["m_VerticalScrollbarVisibility"] = 1

def way(name, lbl, y, color):
    return node(name, (40, y), (300, 24), [comp("Slider", m_FillRect="@/fill", m_Interactable=False)], [
        full("bg", [img("bar_track", WHITE, sliced=True)]), full("fill", [img("bar_fill", color, sliced=True)]),
        label("name", lbl, (-200, 0), (90, 36), 20), label("value", "0", (190, 0), (70, 36), 20)])
char = node("char", rect=anchored((0.5, 0), (0.5, 0), (680, 150), (0, 220)), children=[
    node("tween_close", (0, 0), (10, 10), [tween("TweenScale", [1, 1, 1], [1, 0.6, 1], 0.2)]),
    node("tween_open", (0, 0), (10, 10), [tween("TweenScale", [1, 0.6, 1], [1, 1, 1], 0.2)]),
    node("tween_size", (0, 0), (680, 150), children=[
        node("img_CharFrame", (0, 0), (680, 140), [img("panel_char", WHITE, True, True), click()], [
            way("Slider_way1", "溫柔", 22, (0.95, 0.55, 0.70, 1)), way("Slider_way2", "熱情", -22, (0.55, 0.65, 0.95, 1))])]),
    node("charavatar", (-270, 0), (120, 120), [img("circle", (1, 0.9, 0.94, 1))], [node("avatar", (0, 0), (108, 108), [img("loading_char", WHITE, aspect=True)])]),
    node("kizu", (-270, -72), (120, 30), [img("panel_round", (1, 1, 1, 0.9), sliced=True)], [label("text", "羈絆", (-30, 0), (60, 30), 18)]),
    label("kizu_value", "0", (-240, -72), (60, 30), 20, (0.85, 0.35, 0.5, 1)),
    button("btn_showway", (300, 50), (56, 56), children=[label("t", "⇅", (0, 0), (56, 56), 28, WHITE)])], active=False)
def gift(name, x):
    return node(name, (x, 0), (80, 80), [img("circle", (1, 0.95, 0.7, 1), True), click()], [
        node("hint", (28, 28), (20, 20), [img("dot_red")], active=False), node("finish", (0, 0), (40, 40), [img("star_on")], active=False),
        node("nofinish", (0, 0), (40, 40), [img("star_off")]), label("text", "0", (0, -50), (80, 30), 18)])
star = node("staramount", rect=anchored((0.5, 0), (0.5, 0), (680, 100), (0, 250)), children=[
    node("closepart", (60, 0), (520, 90), children=[
        node("slider", (0, 0), (400, 16), [comp("Slider", m_FillRect="@/fill")], [full("fill", [img("bar_fill")])]),
        gift("gift01", -150), gift("gift02", 0), gift("gift03", 150)]),
    node("total", (-280, 0), (110, 90), [img("circle", WHITE, True), click()], [
        label("amount", "", (0, 0), (100, 40), 22), node("finish", (0, 30), (30, 30), [img("star_on")], active=False),
        node("notfinish", (0, 30), (30, 30), [img("star_off")], active=False)])], active=False)
write(root("ui_map", "MapUI", [full(S, [img(None, (0.96, 0.92, 0.95, 1))], [
        full("background", [img(None, (1, 1, 1, 1))]), chapter, stages, char, star])]))

# --- the opening video ---
write(root("ui_op", "OpUI", [full("Video_Player", [comp("VideoPlayer", {}), comp("AudioSource", {})]),
    node("btn_skip", rect=anchored((1, 1), (1, 1), (150, 64), (-100, -60)),
         comps=[img("btn_round", (0.2, 0.15, 0.2, 0.6), True, True), click("btn_skip")],
         children=[label("text", "略過 ▶▶", (0, 0), (140, 44), 24, WHITE)])]))

# --- the reward cell of both windows ---
def reward_cell(name, x, path, need=False):
    # The picture on top, its amount and name under it, off the picture; over a threshold's cell
    # the stars it needs.
    kids = [node("need", (0, 118), (150, 36), children=[node("star", (-24, 0), (30, 30), [img("star_on")]),
                                                        label("txt", "", (22, 0), (60, 36), 24, (0.85, 0.35, 0.5, 1), 3)])] if need else []
    # A threshold's cell fades while its stars are not reached.
    return node(name, (x, 0), (150, 190), [comp("CanvasGroup", {})] if need else [], children=kids + [node("rarity_frame", (0, 28), (124, 124), [img()]),
        node("img", (0, 28), (116, 116), children=[node("mask", (0, 0), (112, 112), [MASK], [
                # the picture near its drawn size inside the frame, not blown up soft
                node("img", (0, 0), (88, 88), [img(aspect=True)]),
                # claimed: the picture veiled whole, its stamp small at the corner
                node("get", (0, 0), (112, 112), [img(None, (1, 1, 1, 0.55))],
                     [node("mark", (32, 32), (42, 42), [img("claimed", WHITE)])], active=False)]),
            node("num_bg", (0, -76), (110, 26), [img("panel_round", (0.2, 0.15, 0.2, 0.55), sliced=True)]),
            label("item_number", "", (0, -76), (110, 26), 18, WHITE),
            label("item_name", "", (0, -104), (150, 30), 20)])])
W = "window"
write(window_root("window_staramount_reward", "WindowStarAmountReward", [
    node(W, (0, 0), (620, 600), [img("panel_window", WHITE, True, True)], [
        node("head", (0, 260), (420, 70), [img("ribbon", WHITE, sliced=True)], [label("text", "章節星數獎勵", (0, 2), (380, 50), 30, WHITE)]),
        node("map", (0, 20), (560, 360), children=[node("star", (-60, 130), (48, 48), [img("star_on")]),
            label("hint", "集滿", (-130, 130), (100, 40), 26),
            label("txt", "0", (10, 130), (80, 44), 32, (0.85, 0.35, 0.5, 1)),
            label("hint2", "顆星可領取", (120, 130), (160, 40), 26),
            node("items", (0, -30), (560, 200), children=[reward_cell("item01", 0, "")])]),
        # the stars the chapter holds, so the reached thresholds read at a glance
        node("date", (0, 20), (560, 360), children=[label("hint", "達成星數可領取獎勵", (0, 150), (500, 40), 26),
            node("now", (0, 106), (300, 40), children=[label("hint", "目前已獲得", (-50, 0), (140, 40), 24, (0.45, 0.38, 0.45, 1)),
                node("star", (42, 0), (30, 30), [img("star_on")]),
                label("txt", "0", (94, 0), (70, 40), 26, (0.85, 0.35, 0.5, 1), 3)]),
            node("items", (0, -50), (560, 200), children=[reward_cell("item01", -170, "", True), reward_cell("item02", 0, "", True), reward_cell("item03", 170, "", True)])], active=False),
        button("btn_ok", (0, -235), (240, 76), "btn_round", (0.95, 0.55, 0.70, 1), [label("text", "領取", (0, 0), (220, 50), 28, WHITE)]),
        close_btn((280, 270))])]))
write(window_root("window_collection_item", "WindowCollectionItem", [
    node(W, (0, 0), (620, 520), [img("panel_window", WHITE, True, True)], [
        node("head", (0, 220), (420, 70), [img("ribbon", WHITE, sliced=True)], [label("text", "增加挑戰次數", (0, 2), (380, 50), 30, WHITE)]),
        node("content", (0, 60), (560, 200), children=[
            label("item", "", (0, 40), (540, 80), 24), label("times", "", (0, -40), (540, 44), 24, (0.75, 0.35, 0.5, 1))]),
        node("buttons", (0, -140), (560, 140), children=[
            button("button_buyone", (-140, 0), (240, 110), "btn_round", (0.55, 0.75, 0.95, 1), [
                label("text", "購買1次", (0, 22), (220, 40), 26, WHITE), label("cost", "", (0, -22), (220, 40), 20, WHITE)]),
            button("button_buymultiple", (140, 0), (240, 110), "btn_round", (0.95, 0.55, 0.70, 1), [
                label("text", "購買多次", (0, 22), (220, 40), 26, WHITE), label("cost", "", (0, -22), (220, 40), 20, WHITE)])]),
        close_btn((280, 230))])]))
