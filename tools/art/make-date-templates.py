#!/usr/bin/env python3
"""Writes the dating and outing templates: content/ui/ui_date.json (the four lead
headers, date keys with the buy button, the chapter list with its cell template of
seven stage slots, star-reward button and row bar, the list arrows),
content/ui/window_date.json (four lead buttons) and content/ui/ui_outdoor.json
(date coins with the where-to-get button, eight places with their dots, the
place panel with its title, hidden relation heart, close button, entry template
and the two slide tweens). Element paths are the screens' contract with the code.
Run from the repository root: python3 tools/art/make-date-templates.py"""
from artkit.ui import *
from artkit.parts import springy

# "screen" is fitted to tall screens: it keeps the reference width.
COLUMN = anchored((0.5, 0), (0.5, 1), (720, 0))
DARK = (0.15, 0.1, 0.15, 0.6)
def arrow(name, glyph, top):
    a = 1 if top else 0
    return node(name, rect=anchored((0.5, a), (0.5, a), (60, 40), (0, -14 if top else 14)), comps=[text(glyph, 30, (0.85, 0.45, 0.6, 0.9))], active=False)

LEADS = ["林柏宇", "沈知遠", "顧星辰", "韓以澈"]
LEAD_COLORS = [(0.98, 0.72, 0.8, 1), (0.7, 0.78, 0.98, 1), (0.98, 0.85, 0.6, 1), (0.72, 0.9, 0.78, 1)]

# --- the dating screen ---
S = "screen"
def slot(name, x, caption):
    special = caption is not None
    return node(name, (x, 0), (120, 170), [img("cell_stage", (1, 0.93, 0.96, 1) if not special else (0.96, 0.9, 1, 1), True, True),
        click(), element(120, 170)], [
        # the card's round picture on a round rim, never a square one
        node("mask", (0, 24), (100, 100), [img("circle", (0.86, 0.76, 0.86, 1)), MASK], [
            node("img_card", (0, 0), (92, 92), [img(aspect=True)])]),
        label("txt_number", caption or "", (0, -40), (104, 26), 21, INK), node("stars", (0, -72), (104, 24), children=[
            node("star0%d" % i, (-30 + 30 * (i - 1), 0), (24, 24), [img("star_on")], active=False) for i in (1, 2, 3)]),
        full("lock", [img("cell_mask", (0.25, 0.2, 0.28, 0.55), False, True)], [
            # the note sits at the foot, where a played stage shows its stars, and leaves the face clear
            node("badge", (0, -72), (84, 24), [img("btn_round", (0.35, 0.28, 0.38, 0.9), sliced=True)], [label("t", "未開放", (0, 0), (80, 24), 16, WHITE)])], active=False),
        node("newest", (36, 72), (56, 28), [img("btn_round", GOLD, sliced=True)], [label("t", "NEW", (0, 0), (54, 24), 16, WHITE)], active=False)])
slots = [slot("btn_Preface", 0, "序章")] + [slot("stage0%d" % i, 0, None) for i in range(1, 6)] + [slot("btn_end", 0, "終章")]
chapter_cell = node("chap00", (0, 0), (660, 280), [img("panel_round", (1, 1, 1, 0.92), sliced=True),
    comp("LayoutElement", m_PreferredHeight=280, m_PreferredWidth=660)], [
    label("txt_chapname", "", (-110, 108), (400, 40), 28, INK, 3),
    button("btn_starreward", (230, 108), (170, 50), "btn_round", GOLD, [
        node("star", (-56, 0), (34, 34), [img("star_on")]), label("txt_star", "", (16, 0), (110, 40), 22, WHITE),
        node("hint", (78, 20), (22, 22), [img("dot_red")], active=False)]),
    springy("scroll", (0, -30), (630, 190), slots, 8, anchored((0, 0), (1, 0), (0, 8), (0, -8)), (0.9, 0.8, 0.88, 0.6), True)])
def lead_group(i):
    return node("char%d" % i, (0, 400), (680, 110), [img("panel_char", LEAD_COLORS[i - 1], sliced=True)], [
        node("head", (-270, 0), (96, 96), [img("actor_head_%d" % i, WHITE, aspect=True)]),
        label("txt_name", LEADS[i - 1], (-90, 16), (260, 44), 32, INK, 3),
        label("txt_route", "約會路線", (-90, -24), (260, 30), 20, (0.5, 0.38, 0.48, 1), 3)], active=(i == 1))
# The backdrop stays at full size; only "screen" is fitted to tall screens.
date_tree = root("ui_date", "DateUI", [full("bg", [img(None, (0.98, 0.93, 0.95, 1))]), node(S, rect=COLUMN, children=[
        node("head", (0, 520), (240, 60), [img("btn_round", PINK, sliced=True)], [label("txt", "約會", (0, 2), (220, 50), 30, WHITE)]),
        lead_group(1), lead_group(2), lead_group(3), lead_group(4),
        node("key", (210, 400), (220, 64), [img("btn_round", (1, 1, 1, 0.95), sliced=True)], [
            node("img_key", (-78, 0), (44, 44), [img("heart", PINK, aspect=True)]),
            label("txt_key", "", (-6, 0), (100, 44), 26, INK),
            text_button("btn_buykey", (76, 0), (50, 50), "+", PINK, 30)]),
        springy("scrollview", None, None, [chapter_cell], 16, anchored((1, 0), (1, 1), (8, 0), (6, 0)), (1, 1, 1, 0.3),
                rect=anchored((0, 0), (1, 0.5), (-40, 140), (0, 244)), extra=[arrow("btn_top", "▲", True), arrow("btn_bot", "▼", False)],
                autohide=True)])])
write(date_tree)

# --- the lead choice window ---
W = "window"
def lead_button(i):
    x, y = (-150 if i % 2 else 150), (90 if i <= 2 else -150)
    return button("btn_char%d" % i, (x, y), (260, 220), "panel_char", LEAD_COLORS[i - 1], [
        node("head", (0, 24), (130, 130), [img("actor_head_%d" % i, WHITE, aspect=True)]),
        label("txt_name", LEADS[i - 1], (0, -76), (240, 44), 28, INK)])
window_tree = window_root("window_date", "WindowDate", [
    node(W, (0, 0), (620, 640), [img("panel_window", WHITE, True, True)], [
        label("txt_title", "選擇約會對象", (0, 262), (500, 50), 32, INK)] + [lead_button(i) for i in (1, 2, 3, 4)] +
        [corner_close(620, 640)])])
write(window_tree)

# --- the outings screen ---
PLACES = ["林柏宇的家", "沈知遠的家", "顧星辰的家", "韓以澈的家", "咖啡廳", "錄音室", "夜市", "海邊"]
# two to a row, each card clear of the next by some lawn
PLACE_POS = [(-200, 330), (180, 340), (-40, 160), (220, 110), (-220, -40), (70, -80), (-150, -270), (180, -300)]
PLACE_COLORS = [(0.96, 0.7, 0.75, 1), (0.7, 0.8, 0.98, 1), (0.6, 0.85, 0.95, 1), (0.9, 0.8, 0.6, 1),
                (0.55, 0.8, 0.9, 1), (0.8, 0.7, 0.95, 1), (0.98, 0.75, 0.5, 1), (0.7, 0.9, 0.7, 1)]
def place(i):
    return button("loc%d" % i, PLACE_POS[i - 1], (170, 130), "panel_round", PLACE_COLORS[i - 1], [
        node("loc", (0, 16), (156, 84), [img("place_%d" % i)]),
        label("txt_name", PLACES[i - 1], (0, -44), (160, 36), 24, INK),
        node("hint", (72, 52), (24, 24), [img("dot_red")], active=False)], extra=[comp("CanvasGroup", {})])
entry = button("item00", (0, 0), (560, 120), "panel_round", (1, 0.96, 0.98, 1), [
    node("img_icon", (-220, 0), (96, 96), [img("circle", (0.95, 0.8, 0.88, 1), aspect=True)]),
    label("txt_name", "", (-40, 14), (260, 44), 26, INK, 3),
    node("unread", (-130, -30), (70, 28), [img("btn_round", GOLD, sliced=True)], [label("t", "NEW", (0, 0), (66, 24), 16, WHITE)], active=False),
    node("unlock", (190, 0), (150, 70), [img("btn_round", BLUE, sliced=True)], [
        node("img_currency", (-40, 0), (40, 40), [img(aspect=True)]),
        label("txt_cost", "", (16, 0), (70, 40), 26, WHITE),
        label("t", "解鎖", (0, -48), (120, 30), 18, INK)], active=False),
    node("go", (190, 0), (150, 70), [img("btn_round", PINK, sliced=True)], [label("t", "出發", (0, 0), (140, 44), 28, WHITE)], active=False)],
    extra=[comp("LayoutElement", m_PreferredHeight=120, m_PreferredWidth=560)])
OFF = [0, -1600]
info = node("info", rect=anchored((0, 0), (1, 1), (0, 0), OFF), comps=[
    comp("TweenAnchoredPosition", enabled=False, m_From=OFF, m_To=[0, 0], m_Duration=0.25),
    comp("TweenAnchoredPosition", enabled=False, m_From=[0, 0], m_To=OFF, m_Duration=0.25)], children=[
    button("space", (0, 0), (0, 0), None, DARK, [], sliced=False) | {"rect": STRETCH},
    node("panel", (0, -120), (640, 640), [img("panel_window", WHITE, True, True)], [
        label("txt_locname", "", (0, 280), (460, 50), 32, INK), node("heart", (-220, 280), (160, 40), children=[
            node("img", (-60, 0), (36, 36), [img("heart", PINK)]),
            node("slider", (10, 0), (90, 14), [img(None, (0.9, 0.85, 0.9, 1)), comp("Slider", m_FillRect="@/fill", m_Interactable=False)],
                 [full("fill", [img(None, PINK)])]), label("txt_lv", "", (70, 0), (40, 30), 20, INK)], active=False),
        text_button("btn_x", (280, 280), (56, 56), "×", PINK, 26),
        springy("scroll", (0, -30), (600, 520), [entry], 12, anchored((1, 0), (1, 1), (8, 0), (4, 0)), (1, 1, 1, 0.2),
                extra=[arrow("btn_bot", "▼", False)])])])
# in the pink of the game's other screens; the town itself keeps its lawns
outdoor_tree = root("ui_outdoor", "OutDoorUI", [full("bg", [img(None, (0.98, 0.93, 0.95, 1))]),
    node(S, rect=COLUMN, children=[
        node("head", (0, 520), (240, 60), [img("btn_round", PINK, sliced=True)], [label("txt", "外出", (0, 2), (220, 50), 30, WHITE)]),
        node("currency", (200, 430), (240, 64), [img("btn_round", (1, 1, 1, 0.95), sliced=True)], [
            node("img_icon", (-84, 0), (44, 44), [img(aspect=True)]),
            label("txt_value", "", (-6, 0), (110, 44), 26, INK),
            text_button("btn_getway", (86, 0), (50, 50), "+", PINK, 30)]),
        node("map", (0, -60), (700, 880), [img("outdoor_map")], [place(i) for i in range(1, 9)]),
        info])])
write(outdoor_tree)
