#!/usr/bin/env python3
"""Writes the route templates: content/ui/window_selectchar.json (the four leads, their
detail pages with the skeletal figures of leads 1, 3 and 4, paging and swipes),
window_selectend.json (the two endings with their values, gains and locks),
window_mindtest.json (cover, question and result pages of the personality quiz) and
ui_storyroad.json (the fifteen chapter items, the two route scores and the three
endings). Pictures come from make-route-art.py and the built-in resources.
Run from the repository root: python3 tools/art/make-route-template.py"""
from artkit.ui import *

INK = (0.36, 0.25, 0.33, 1)
SOFT = (0.55, 0.45, 0.52, 1)
PINK = (0.96, 0.62, 0.74, 1)
BLUE = (0.55, 0.68, 0.95, 1)
GREY = (0.75, 0.73, 0.76, 1)
# A group that the client fits to tall screens keeps the reference width.
COLUMN = anchored((0.5, 0), (0.5, 1), (720, 0))
NAMES = ["林柏宇", "沈知遠", "顧星辰", "韓以澈"]
JOBS = ["溫柔的鋼琴王子", "毒舌的天才製作人", "耀眼的人氣偶像", "神秘的新人演員"]

palette(ink=INK, accent=PINK, fs=22)
def slider(name, pos, size, color=PINK):
    return node(name, pos, size, [img("bar_track", WHITE, sliced=True), comp("Slider", m_FillRect="@/fill", m_Interactable=False)], [
                full("fill", [img("bar_fill", color, sliced=True)])])
def window(name, cls, frame):
    return window_root(name, cls, [frame] + pop_tweens(), dim=(0, 0, 0, 0.6))

# --- window_selectchar ---
def char_button(k, pos):
    return node("btn_char0%d" % k, pos, (300, 360), [img("panel_round", (1, 0.97, 0.98, 1), True, True), click()], [
        node("head", (0, 40), (220, 220), [img("actor_head_%d" % k)]),
        label("txt_name", NAMES[k - 1], (0, -110), (280, 40), 28, INK),
        label("txt_job", JOBS[k - 1], (0, -150), (280, 30), 18, SOFT)])
def page(k):
    children = [full("bg", [img(None, (1, 0.94, 0.96, 1))])]
    if k != 2:
        # the figure stands on the bottom of the page: its pivot is at its feet
        children.append(node("spine", rect={"m_SizeDelta": [720, 1000], "m_Pivot": [0.5, 0], "m_AnchoredPosition": [0, -640]},
            comps=[comp("SkeletonGraphic", {})], children=[
            node("figure", (0, 40), (680, 680), [img("actor_head_%d" % k)])]))
    else:
        children.append(node("picture", (0, -80), (460, 460), [img("actor_head_%d" % k)]))
    children += [node("name_bg", (0, 440), (520, 150), [img("panel_round", (1, 1, 1, 0.9), sliced=True)], [
        label("txt_name", NAMES[k - 1], (0, 28), (500, 50), 40, INK),
        label("txt_job", JOBS[k - 1], (0, -32), (500, 34), 22, SOFT)])]
    return full("page0%d" % k, children=children, active=False)
page_select = node("page_select", rect=COLUMN, comps=[img(None, (1, 1, 1, 0.01), True), comp("SlideActionDetect")], children=[
    full("pages", children=[page(k) for k in range(1, 5)]),
    pill("btn_pre", (-300, 0), (80, 120), "<", (0.9, 0.6, 0.7, 0.9), 40),
    pill("btn_next", (300, 0), (80, 120), ">", (0.9, 0.6, 0.7, 0.9), 40),
    pill("btn_back", (-160, -560), (240, 84), "返回", BLUE, 28),
    pill("btn_select", (160, -560), (240, 84), "選擇他", PINK, 28)], active=False)
selectchar = window("window_selectchar", "WindowSelectChar", full("window", children=[
    node("panel", (0, 0), (680, 1000), [img("panel_round", WHITE, True, True)], [
        node("title_bg", (0, 440), (340, 70), [img("panel_round", (0.98, 0.86, 0.9, 1), sliced=True)],
             [label("txt_title", "選擇你的主角", (0, 0), (340, 70), 32, INK)]),
        label("txt_hint", "選擇後將進入他的故事路線", (0, 380), (600, 36), 20, SOFT)]),
    node("chars", (0, -40), (680, 800), children=[
        char_button(1, (-160, 190)), char_button(2, (160, 190)), char_button(3, (-160, -190)), char_button(4, (160, -190))]),
    page_select]))
write(selectchar)

# --- window_selectend ---
def way(n, x):
    # While the window only shows the gains the cards take no taps, yet must not look greyed out.
    return node("way%d" % n, (x, -40), (280, 520), [img(None, WHITE, True), click(m_DisabledColor=[1, 1, 1, 1])], [
        # a dark veil that dims the art without washing it grey; the lock's note sits just above the
        # value it asks of, clear of the faces and of the sky's moon
        full("locked", [img(None, (0.1, 0.06, 0.14, 0.4))], [
            node("plate", (0, -110), (180, 44), [img("panel_round", (0.2, 0.18, 0.24, 0.82), sliced=True)], [
                label("text", "需達到 90", (0, 0), (200, 44), 26, WHITE)])], active=False),
        # the title and the value over the lock's veil, the value on a plate of its own, so both read on any art
        node("title", (0, 220), (240, 64), [img(None)], [
            label("text", "幸福結局" if n == 1 else "甜蜜結局", (0, 0), (240, 64), 26, WHITE)]),
        # a gain lights the value it raised, not the card: a glowing card would read as one to pick
        node("highlight", (0, -192), (248, 116), [img("cell_glow", (1, 0.8, 0.3, 0.9), sliced=True),
            comp("TweenScale", m_From=[0.97, 0.97, 1], m_To=[1.03, 1.03, 1], m_Duration=0.6, m_Style=2)],
            active=False),
        node("value_plate", (0, -192), (220, 92), [img("panel_round", (0.2, 0.18, 0.24, 0.78), sliced=True)]),
        label("txt_name", "幸福度" if n == 1 else "甜蜜度", (-8, -170), (150, 34), 20, WHITE),
        label("txt_value", "0", (0, -212), (200, 44), 32, WHITE),
        # the rising arrow says the value beneath already holds the gain
        label("txt_plus", "+0", (86, -170), (80, 34), 24, (1, 0.78, 0.42, 1), align=3, children=[
            label("arrow", "▲", (-50, 1), (20, 34), 16, (1, 0.78, 0.42, 1))])])
selectend = window("window_selectend", "WindowSelectWay", node("window", (0, 0), (680, 700), [img("panel_round", WHITE, True, True)], [
    node("title_bg", (0, 290), (340, 70), [img("panel_round", (0.98, 0.86, 0.9, 1), sliced=True)],
         [label("txt_title", "選擇結局路線", (0, 0), (340, 70), 32, INK)]), way(1, -160), way(2, 160),
    close_btn((300, 310))]))
write(selectend)

# --- window_mindtest ---
def option(k):
    return node("option0%d" % k, (0, 150 - (k - 1) * 110), (520, 90), [img("panel_round", (0.96, 0.93, 0.95, 1), True, True),
        comp("Toggle", m_IsOn=False, m_Group="@..", m_Graphic="@/on")], [
        full("on", [img("panel_round", PINK, False, True)]),
        label("text", "", (0, 0), (480, 80), 22, (79 / 255, 81 / 255, 106 / 255, 1))])
# The cover is laid out for the shorter window the code gives it (COVER_H); the questions need the full height.
COVER_H = 760
cover = full("cover", children=[
    node("picture", (0, 190), (300, 300), [img("mindtest_cover", WHITE, aspect=True)]),
    label("txt_title", "", (0, -5), (560, 56), 36, INK), label("txt_content", "", (0, -75), (560, 80), 22, SOFT),
    label("txt_reward", "", (0, -140), (560, 34), 20, (0.85, 0.45, 0.55, 1)),
    pill("btn_start", (0, -245), (280, 84), "開始測驗", PINK, 28),
    pill("btn_skip", (0, -330), (200, 56), "略過", GREY, 22)], active=False)
question = full("option", children=[label("txt_page", "", (0, 400), (200, 36), 22, SOFT),
    label("txt_question", "", (0, 300), (560, 100), 28, INK),
    node("options", (0, -20), (560, 460), [comp("ToggleGroup", m_AllowSwitchOff=True)], [option(k) for k in range(1, 5)]),
    pill("btn_next", (0, -380), (280, 84), "下一題", PINK, 28)], active=False)
TITLES = [("溫柔型", (0.98, 0.6, 0.7, 1)), ("?", GREY), ("熱情型", (1, 0.7, 0.35, 1)), ("熱烈型", (0.9, 0.4, 0.4, 1))]
result = full("result", children=[node("titles", (0, 400), (300, 70), children=[
        node("title0%d" % (k + 1), rect=STRETCH, comps=[img("btn_round", c, sliced=True)], children=[label("text", t, (0, 0), (300, 70), 30, WHITE)], active=False)
        for k, (t, c) in enumerate(TITLES)]), label("txt_name", "", (0, 330), (400, 40), 24, SOFT),
    node("img", (0, 150), (260, 260), [img(None)]), label("txt_content", "", (0, -100), (560, 200), 22, INK),
    pill("btn_end", (0, -370), (280, 84), "完成", PINK, 28)], active=False)
# the close button keeps to the top right corner whatever height the page gives the window
mind_close = dict(close_btn((0, 0)), rect=anchored((1, 1), (1, 1), (64, 64), (-40, -40)))
mindtest = window("window_mindtest", "WindowPsychoTest", node("window", (0, 0), (640, 980), [img("panel_round", WHITE, True, True)], [
    cover, question, result, mind_close]))
write(mindtest)

# --- ui_storyroad ---
ROAD_ON, ROAD_OFF = (0.98, 0.62, 0.76, 1), (0.84, 0.81, 0.87, 1)
def item(idx, chapter, text, pos, line):
    # `line` is the stretch of road leading into this chapter (its centre and size beside the medallion),
    # so the chapters' stretches join into one road; the progress gauge hangs just under the lit medallion.
    (lx, ly), (lw, lh), sprite = line
    sl = sprite == "road_band"
    return node("item%02d" % idx, pos, (150, 120), children=[
        node("line", (lx, ly), (lw, lh), [img(sprite, ROAD_ON, sliced=sl)]),
        node("line_disable", (lx, ly), (lw, lh), [img(sprite, ROAD_OFF, sliced=sl)], active=False),
        node("icon", (0, 12), (88, 88), [img("road_node")], [label("text", text, (0, 4), (80, 50), 26 if len(text) < 3 else 22, WHITE),
            node("process", (0, -57), (64, 12), [img("bar_track", (0.55, 0.4, 0.5, 1), sliced=True), comp("Slider", m_FillRect="@/fill", m_Interactable=False)], [
                full("fill", [img("bar_fill", (1, 0.86, 0.45, 1), sliced=True)])])]),
        node("icon_disable", (0, 12), (88, 88), [img("road_node_off")], [label("text", text, (0, 0), (80, 50), 26 if len(text) < 3 else 22, WHITE)], active=False),
        node("execute", (0, 70), (96, 28), [img("btn_round", (0.95, 0.5, 0.6, 1), sliced=True)], [label("text", "進行中", (0, 0), (96, 28), 15, WHITE)], active=False),
        node("finish", (34, 46), (30, 30), [img("circle", (0.45, 0.78, 0.5, 1))], [label("text", "✓", (0, 0), (30, 30), 18, WHITE)], active=False)])
items, idx = [], 1
BRANCH_A, BRANCH_B = -20, 220
ROW = 140
# a stretch starts at the rim of the chapter before it, whose number it must not cross
RIM = 42
def down(l): return ((0, 12 + (l - RIM) // 2), (18, l - RIM), "road_band")
H, V = ((-(220 - RIM) // 2, 12), (220 - RIM, 18), "road_band"), down(ROW)
def back(l): return ((-l[0][0], l[0][1]), l[1], l[2])
rows = [(-220, 0, 220), (220, 0, -220), (-220, 0, 220)]
for ch in range(1, 10):
    r, c = (ch - 1) // 3, (ch - 1) % 3
    # the road comes in from the page's edge to 1, runs along a row and turns down at its end
    line = ((-70, 12), (140, 18), "road_band") if ch == 1 else V if c == 0 else H if r % 2 == 0 else back(H)
    items.append(item(idx, ch, str(ch), (rows[r][c], 330 - r * ROW), line)); idx += 1
# make-route-art.py draws the fork from 9 into route A in the road's coordinates: its box is x -32..232, y -90..74
FORK = ((100 - BRANCH_A, -8 - (-90)), (264, 164), "road_fork")
for i, ch in enumerate((10, 11, 12)):
    y = -90 - i * 130
    # route B runs straight down from 9, route A forks off to its left
    items.append(item(idx, ch, "%dA" % ch, (BRANCH_A, y), FORK if i == 0 else down(130))); idx += 1
    items.append(item(idx, ch, "%dB" % ch, (BRANCH_B, y), down(140 if i == 0 else 130))); idx += 1
def ending(name, text, x, leads, color):
    story_children = [full("art", [img("panel_round", color, sliced=True)])]
    if leads: story_children += [node("lead0%d" % k, (0, 10), (110, 110), [img("actor_head_%d" % k)], active=False) for k in range(1, 5)]
    return node(name, (x, -530), (200, 170), [img("panel_round", (0.9, 0.88, 0.9, 1), True, True), click()], [node("unknown", (0, 16), (184, 120), [img("end_locked")]),
        full("story", children=story_children, active=False), label("txt_name", text, (0, -66), (200, 34), 20, INK),
        node("get", (62, 60), (80, 30), [img("btn_round", (0.5, 0.8, 0.55, 1), sliced=True)], [label("text", "已獲得", (0, 0), (80, 30), 15, WHITE)], active=False)])
def score(n, y, title, color):
    return node("way%d" % n, (0, y), (600, 44), children=[label("name", title, (-230, 0), (130, 36), 20, SOFT, 3),
        slider("slider", (20, 0), (330, 22), color),
        label("txt_value", "0", (240, 0), (90, 36), 22, INK)])
road = root("ui_storyroad", "StoryRoadUI", [full("bg", [img("notebook_bg")]), node("screen", rect=COLUMN, children=[
    node("title_bg", (0, 535), (300, 64), [img("panel_round", (0.98, 0.86, 0.9, 1), sliced=True)], [label("txt_title", "故事之路", (0, 0), (300, 64), 32, INK)]),
    node("score", (0, 445), (640, 110), [img("panel_round", (1, 1, 1, 0.85), sliced=True)], [
        score(1, 24, "幸福度", PINK), score(2, -24, "甜蜜度", BLUE)]), node("road", (0, -25), (720, 760), children=[
        label("txt_branch_a", "路線 A", (BRANCH_A + 92, -78), (90, 30), 20, SOFT), label("txt_branch_b", "路線 B", (BRANCH_B + 92, -78), (90, 30), 20, SOFT)] + items),
    node("ends", (0, 0), (720, 200), children=[
        ending("end_ne", "幸福結局", -230, True, (1, 0.85, 0.9, 1)), ending("end_he", "甜蜜結局", 0, True, (0.85, 0.9, 1, 1)),
        ending("end_double", "雙結局", 230, False, (1, 0.93, 0.8, 1))])])])
write(road)
