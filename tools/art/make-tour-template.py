#!/usr/bin/env python3
"""Writes the tour concert templates (content/ui/*.json): the hub ui_tourconcert
(stage map with its stage button template, guard cards, dispatch buttons, shop,
collect-all and fast-pass buttons), the stage window window_tourconcert, the team
screen ui_tourconcert_team, the playback ui_tourconcert_performance (tag, score and
disappear tweens, the disappear tween chained after the player's score tween) and
the result ui_tourconcert_end; and the hub's map picture content/ui/resources/Dynamic/tour_map.png (each stop's venue drawn over
its number badge).
Element paths are the screens' contract with the code.
Run from the repository root: python3 tools/art/make-tour-template.py"""
import json, math
from PIL import Image
from artkit.draw import gradient, save, shapes
from artkit import scenery
from artkit.ui import *
from artkit.parts import drop_cell, got_marks, level_plate, recommend_tab

def star_row(pos, width, star=18):
    return node("stars", pos, (width, star + 4), [hlayout(2)], [node("star00", (0, 0), (star, star), [img("star_on")], active=False)])
def small_card(name, pos, size=(120, 150), hp=False, name_txt=False, tap=False, active=True, light=False):
    """A small card group: background, picture, frame, attribute, level, stars (and an HP badge, a name;
    a button when `tap`)."""
    w, h = size
    kids = [node("img_bg", (0, 0), (w, h), [img("panel_round", (0.95, 0.92, 0.96, 1), sliced=True)]),
        # the picture between a head strip (attribute, level) and a foot strip (stars), so
        # neither covers what the picture holds at its top or its feet
        # (with the HP badge, the foot strip grows to hold it under the feet too)
        node("img_card", (0, 11) if hp else (0, -2), (w - 10, h - 78 if hp else h - 52), [img(aspect=True)]),
        node("img_frame", (0, 0), (w + 4, h + 4), [img(None, (1, 1, 1, 0.9))]),
        node("img_attr", (-w / 2 + 18, h / 2 - 15), (24, 24), [img(aspect=True)]),
        level_plate((w / 2 - 32, h / 2 - 15), (56, 22)),
        label("txt_lv", "", (w / 2 - 32, h / 2 - 15), (60, 24), 15, INK), star_row((0, -h / 2 + 13), w, 16),]
    if hp:
        kids.append(node("hp", (0, -h / 2 + 36), (w - 30, 24), [img("panel_round", (0.85, 0.3, 0.35, 0.85), sliced=True)],
                         [label("txt", "", (0, 0), (w - 30, 22), 15, WHITE)], active=False))
    if name_txt:
        kids.append(label("txt_name", "", (0, -h / 2 - 16), (w + 60, 28), 16, WHITE if light else INK))
    comps = [img(None, (1, 1, 1, 0.01), True), click()] if tap else []
    return node(name, pos, size, comps, kids, active)

# --- the hub ---
S = "screen"
def stage_cell():
    # The stop's number on a badge at the foot of its venue, which the map draws.
    # The badge and the name sit on their own opaque plates: a stop not current is drawn faded,
    # and faded over the venue picture or the road its number and name would not read.
    return node("stage00", (0, -200), (200, 190), children=[
        node("plate", (0, 14), (84, 84), [img("circle", (0.42, 0.32, 0.48, 1))]),
        node("name_plate", (0, -52), (200, 32), [img("panel_round", (1, 0.97, 0.99, 0.9), sliced=True)]),
        button("btn", (0, 14), (84, 84), "circle", PINK, [
            label("num", "1", (0, 0), (70, 60), 40, WHITE),
            node("lock", (0, 0), (84, 84), [img("circle", (0.55, 0.5, 0.58, 1))], [label("t", "未開放", (0, 0), (80, 30), 18, WHITE)], active=False)],
               sliced=False), label("name", "", (0, -52), (240, 36), 22),
        # the reward mark at the end of the stop's name, off the venue picture
        node("hint", (114, -52), (24, 24), [img("dot_red")], active=False)],
        rect=anchored((0.5, 1), (0.5, 1), (200, 190), (0, -200)))
def protect_cell(name, x):
    return node(name, (x, -20), (120, 150), children=[
        # The card shown over the button lets its taps through to it: both open the guard screen.
        button("btn", (0, 0), (120, 150), "panel_round", (1, 1, 1, 0.9), [label("plus", "＋", (0, 0), (80, 80), 56, GREY)]),
        small_card("card", (0, 0), (120, 150))])
def dispatch_btn(i):
    # the group's three missions share the row's width; the other two places stay hidden
    return node("dispatch0%d" % i, (-230 + 230 * (i - 1), 0), (214, 110),
                [img("panel_round", (0.98, 0.9, 0.94, 1), True, True), click()], [
        label("name", "派遣%d" % i, (0, 24), (200, 30), 20),
        node("time", (0, -20), (140, 30), [img("panel_round", DARK, sliced=True)], [label("txt", "00:00:00", (0, 0), (140, 28), 17, WHITE)], active=False),
        node("finish", (0, -20), (140, 30), [img("panel_round", BLUE, sliced=True)], [label("t", "已完成", (0, 0), (140, 28), 17, WHITE)], active=False),
        node("lock", (0, 0), (214, 110), [img("panel_round", (0.3, 0.3, 0.3, 0.6), sliced=True)], [label("t", "未解鎖", (0, -20), (200, 30), 18, WHITE)], active=False),
        node("reward", (96, 44), (24, 24), [img("dot_red")], active=False)], active=i <= 3)
# The tour's map: a road winding down past the stages (the stage table's map places, from the
# content's top centre) through hills and towns, with the tour's cities marked.
MAP_W, MAP_H = 660, 1000
# the three stops within the map's first view, the road running on below them
STOPS = [(-150, -150), (130, -370), (-110, -590)]
def tour_map():
    K = 2
    im = gradient(MAP_W * K, MAP_H * K, (250, 236, 244, 255), (232, 222, 246, 255))
    d = shapes(im)
    P = lambda x, y: ((MAP_W / 2 + x) * K, -y * K)
    for cx, cy, r, col in ((-230, -80, 120, (220, 236, 214)), (240, -330, 150, (214, 232, 220)), (-250, -600, 140, (226, 238, 214)),
                           (230, -880, 160, (214, 230, 222))):  # soft hills
        x, y = P(cx, cy)
        d.ellipse([x - r * K, y - r * 0.6 * K, x + r * K, y + r * 0.6 * K], fill=col + (255,))
    road = [(-330, -60)] + STOPS + [(60, -980)]
    pts = []
    for (x0, y0), (x1, y1) in zip(road, road[1:]):
        for i in range(24):
            t = i / 24
            pts.append(P(x0 + (x1 - x0) * t + 40 * math.sin(t * math.pi) * (1 if x1 > x0 else -1), y0 + (y1 - y0) * t))
    pts.append(P(*road[-1]))
    d.line(pts, fill=(236, 206, 176, 255), width=46 * K, joint="curve")
    d.line(pts, fill=(250, 232, 206, 255), width=34 * K, joint="curve")
    for i in range(0, len(pts) - 1, 3):  # the road's dashes
        d.line([pts[i], pts[i + 1]], fill=(255, 255, 255, 255), width=4 * K)
    for tx, ty in ((-260, -300), (-220, -340), (250, -160), (280, -620), (-270, -880), (210, -720), (-40, -600)):  # trees
        x, y = P(tx, ty)
        d.rectangle([x - 3 * K, y, x + 3 * K, y + 18 * K], fill=(150, 110, 90, 255))
        d.ellipse([x - 18 * K, y - 30 * K, x + 18 * K, y + 6 * K], fill=(140, 196, 140, 255))
    for bx, by, n in ((230, -110, 4), (-270, -520, 3), (250, -940, 5)):  # little towns
        for k in range(n):
            x, y = P(bx - n * 14 + k * 28, by)
            h = (30 + 17 * ((k * 7 + n) % 3)) * K
            d.rectangle([x, y - h, x + 24 * K, y], fill=(222, 186, 214, 255), outline=(196, 150, 186, 255), width=K)
            for wy in range(int(y - h + 6 * K), int(y - 8 * K), 12 * K):
                d.rectangle([x + 7 * K, wy, x + 17 * K, wy + 5 * K], fill=(255, 244, 200, 255))
    for i, (x, y) in enumerate(STOPS):  # each stop's venue over its badge: the dome, the theatre, the music hall
        venue = scenery.arena(184 * K, 128 * K, seed=i)
        card = Image.new("RGBA", (196 * K, 140 * K), (0, 0, 0, 0))
        shapes(card).rounded_rectangle([0, 0, 196 * K - 1, 140 * K - 1], radius=16 * K, fill=(255, 255, 255, 255))
        mask = Image.new("L", venue.size, 0)
        shapes(mask).rounded_rectangle([0, 0, venue.width - 1, venue.height - 1], radius=12 * K, fill=255)
        card.paste(venue, (6 * K, 6 * K), mask)
        px, py = P(x, y + 28)
        shadow = Image.new("RGBA", im.size, (0, 0, 0, 0))
        shapes(shadow).rounded_rectangle([px - 98 * K + 4 * K, py - 70 * K + 6 * K, px + 98 * K + 4 * K, py + 70 * K + 6 * K],
                                         radius=16 * K, fill=(150, 110, 150, 70))
        im.alpha_composite(shadow)
        im.alpha_composite(card, (int(px - 98 * K), int(py - 70 * K)))
    return im.resize((MAP_W, MAP_H), Image.LANCZOS)
save("content/ui/resources/Dynamic/tour_map.png", tour_map())

def win_stage():
    """The result's picture of a won show: the lit stage, the crowd's lights and falling confetti."""
    K, W2, H2 = 2, 600, 380
    im = scenery.stage(W2 * K, H2 * K, seed=7, color=(210, 70, 110))
    d = shapes(im)
    rnd = __import__("random").Random(11)
    for _ in range(70):
        x, y = rnd.random() * W2 * K, rnd.random() * H2 * K * 0.7
        w, h, a = rnd.uniform(5, 9) * K, rnd.uniform(9, 15) * K, rnd.random() * math.pi
        c = rnd.choice([(255, 214, 90), (255, 150, 190), (150, 210, 255), (255, 255, 255), (190, 150, 255)])
        pts = [(x + dx * math.cos(a) - dy * math.sin(a), y + dx * math.sin(a) + dy * math.cos(a))
               for dx, dy in ((-w / 2, -h / 2), (w / 2, -h / 2), (w / 2, h / 2), (-w / 2, h / 2))]
        d.polygon(pts, fill=c + (235,))
    return im.resize((W2, H2), Image.LANCZOS)
save("content/ui/resources/Dynamic/tour_win_stage.png", win_stage())

write(root("ui_tourconcert", "TourConcertUI", [full(S, [img(None, (0.93, 0.9, 0.97, 1))], [
        node("head", (40, 530), (520, 80), [img("ribbon", WHITE, sliced=True)], [label("txt", "巡迴演唱會", (0, 2), (420, 50), 30, WHITE)]),
        scroll("map", (0, 130), (700, 720), node("content", rect=anchored((0, 1), (1, 1), (0, 1000), pivot=(0.5, 1)), children=[
                node("bg", rect=STRETCH, comps=[img("tour_map", WHITE)]), stage_cell()]),
            bg=img("panel_round", (1, 1, 1, 0.5), True, True), m_VerticalScrollbar="@/scrollbar", extra=[
                # a slim bar inside the map's edge, as light as the map
                node("scrollbar", (340, 0), (6, 690), [img("bar_track", (1, 1, 1, 0.5), True, True), comp("Scrollbar", m_Direction=2, m_HandleRect="@/handle", m_Value=1)],
                     # the bar places its handle by anchors alone: no size of its own beyond them
                     [node("handle", rect=STRETCH, comps=[img("bar_fill", (0.85, 0.6, 0.72, 0.7), False, True)])])]),
        node("protect", (-180, -355), (340, 230), [img("panel_round", (1, 1, 1, 0.85), False, True)], [
            label("title", "守護卡", (-90, 92), (140, 32), 22), label("percent", "0%", (90, 92), (120, 32), 22, PINK),
            node("hint", (150, 104), (24, 24), [img("dot_red")], active=False),
            protect_cell("card01", -75), protect_cell("card02", 75)]),
        text_button("shop_btn", (105, -290), (150, 70), "商店", BLUE, 24,
                    [node("hint", (66, 28), (24, 24), [img("dot_red")], active=False)]),
        text_button("reward_btn", (265, -290), (150, 70), "一鍵領取", PINK, 22),
        text_button("fastpass_btn", (185, -390), (310, 70), "快速通關", GOLD, 24),
        node("dispatch", (0, -550), (700, 120), children=[dispatch_btn(i) for i in range(1, 6)])])]))

# --- the stage window ---
W = "window"
def rival_card():
    """A rival's card as the opponent window draws one: the square picture on its own background
    inside its rarity frame, the stars and the HP badge under it."""
    return node("card", (0, 0), (140, 180), children=[
        node("img_bg", (0, 14), (138, 138), [img(aspect=True)]), node("img_card", (0, 14), (132, 132), [img(aspect=True)]),
        node("img_frame", (0, 14), (150, 150), [img(aspect=True)]), node("img_attr", (-52, 66), (32, 32), [img(aspect=True)]),
        level_plate((36, 86), (56, 20)), label("txt_lv", "", (36, 86), (58, 22), 14, INK),
        star_row((0, -72), 140, 18),
        node("hp", (0, -96), (110, 22), [img("panel_round", (0.85, 0.3, 0.35, 0.85), sliced=True)],
             [label("txt", "", (0, 0), (110, 22), 14, WHITE)], active=False)])

write(window_root("window_tourconcert", "WindowTourConcert", [
    node(W, (0, 0), (660, 1040), [img("panel_window", WHITE, True, True)], [
        node("head", (0, 490), (420, 70), [img("ribbon", WHITE, sliced=True)], [label("text", "巡演關卡", (0, 2), (380, 50), 30, WHITE)]),
        label("title", "", (0, 410), (600, 48), 30), label("content", "", (0, 350), (600, 70), 20),
        node("main", (0, 290), (600, 50), children=[label("label", "主屬性", (-150, 0), (120, 40), 22),
            node("type1", (-20, 0), (100, 40), [img(aspect=True)]),
            node("type2", (100, 0), (100, 40), [img(aspect=True)])]),
        node("items", (0, 150), (600, 230), [img("panel_round", (0.97, 0.94, 0.96, 1), sliced=True)],
             [label("t", "關卡獎勵", (0, 90), (300, 32), 22)] + [drop_cell("item0%d" % (i + 1), (-216 + 144 * i, -40), extra=got_marks()) for i in range(4)]),
        node("enemy", (0, -170), (600, 360), [img("panel_round", (0.94, 0.92, 0.98, 1), sliced=True)], [
            label("t", "對手", (-240, 150), (100, 32), 22), node("avatar", (-220, 80), (96, 96), [img(aspect=True)]),
            node("frame", (-220, 80), (110, 110), [img(aspect=True)]),
            label("name", "", (20, 100), (320, 40), 26, INK, 3), label("rank", "", (20, 60), (320, 34), 20, PINK, 3)] +
            [node("card0%d" % (i + 1), (-180 + 180 * i, -80), (140, 180), children=[rival_card()]) for i in range(3)]),
        node("clear", (0, -430), (260, 80), [img("panel_round", GOLD, sliced=True)], [label("t", "已通關", (0, 0), (240, 60), 32, WHITE)], active=False),
        text_button("start_btn", (0, -430), (320, 90), "組隊出發", PINK, 32), close_btn((300, 490))])], tap=True))

# --- the team screen ---
def team_slot(i, x=None):
    return node("slot0%d" % i, (x if x is not None else -220 + 220 * (i - 1), 0), (200, 280), [img("panel_round", (1, 1, 1, 0.7), False, True)], [
        label("plus", "＋", (0, 0), (80, 80), 56, GREY),
        node("card", (0, 0), (200, 280), [img(None, (1, 1, 1, 0.01), True), click()], [
            node("img_bg", (0, 0), (200, 280), [img()]), node("img_card", (0, 44), (190, 182), [img(aspect=True)]),
            # the slot's level comes as a bare number: the plate writes "Lv." before it
            node("lv_plate", (-62, 118), (84, 30), [img("panel_round", (0.25, 0.18, 0.28, 0.65), sliced=True)]),
            label("lv", "Lv.", (-82, 118), (40, 30), 18, WHITE, 5),
            label("txt_lv", "", (-40, 118), (42, 30), 20, WHITE, 3),
            # the dark band at the card's foot its names and stars read on
            node("foot", (0, -92), (190, 76), [img("panel_round", (0.25, 0.18, 0.28, 0.85), sliced=True)]),
            label("char_name", "", (0, -86), (200, 28), 18, WHITE),
            label("card_name", "", (0, -112), (200, 28), 20, WHITE),
            node("stars", (0, -60), (200, 24), [hlayout(2)], [node("star0%d" % n, (0, 0), (20, 20), [img("star_on")], active=False) for n in range(1, 8)]),
            node("hp", (60, 118), (76, 30), [img("panel_round", (0.85, 0.3, 0.35, 0.9), sliced=True)], [label("txt", "", (0, 0), (76, 28), 16, WHITE)], active=False)],
             active=False)])
def team_row(using="出戰中"):
    return node("item", (0, 0), (150, 210), [img(None, (1, 1, 1, 0.01), True), click()], [
        node("img_bg", (0, 13), (140, 184), [img("panel_round", (0.95, 0.92, 0.96, 1), sliced=True)]),
        # the picture between a head strip (attribute, level) and a foot strip (tags, stars), so
        # nothing covers what it holds at its top or its feet
        node("img_card", (0, 22), (124, 114), [img(aspect=True)]),
        node("img_frame", (0, 13), (146, 190), [img(None, (1, 1, 1, 0.9))]),
        node("img_attr", (-50, 90), (28, 28), [img(aspect=True)]), level_plate((36, 90), (62, 22)),
        label("txt_lv", "", (36, 90), (62, 24), 15, INK),
        star_row((0, -69), 140, 14), label("txt_name", "", (0, -96), (150, 28), 18),
        # the team tags just under the figure, the place tag over the plain one
        # narrow and under the figure's feet, inside the card's frame
        # with a gap over the stars, never pressed on them
        node("using", (0, -46), (104, 20), [img("panel_round", PINK, sliced=True)], [label("t", using, (0, 0), (104, 20), 14, WHITE)], active=False),
        node("extra", (0, -46), (104, 20), [img("panel_round", (0.85, 0.3, 0.35, 1), sliced=True)], [label("txt", "", (0, 0), (104, 20), 14, WHITE)], active=False),
        node("select", (0, 13), (150, 194), [img("cell_glow", (1, 0.8, 0.3, 0.45), sliced=True)], active=False),
        # between the attribute and the level plate, touching neither
        recommend_tab((-15, 90), (38, 22)),
        node("cantuse", (0, 13), (140, 184), [img("panel_round", (0.2, 0.2, 0.2, 0.55), sliced=True)], active=False)], active=False)
KEYS = ["全部"] + ATTR_NAMES
def filter_row(y):
    """The attribute filter tabs and the sort switch over a card list."""
    return node("filter", (0, y), (700, 60), [comp("ToggleGroup", m_AllowSwitchOff=False)],
                [(lambda t: attr_caption(t, i) if i else t)(
                    toggle("toggle0%d" % (i + 1), (-290 + 110 * i, 0), (100, 50), KEYS[i], i == 0, S + "/filter", fs=20, on_active=False))
                 for i in range(5)] + [node("sort", (280, 0), (110, 50), [img("tab_off", WHITE, True, True),
                                                    comp("Toggle", m_TargetGraphic=S + "/filter/sort", m_Graphic=S + "/filter/sort/on", m_IsOn=False)],
                      [node("on", (0, 0), (110, 50), [img("tab_on", WHITE, False, True)], [label("label", "屬性由低到高", (0, 0), (110, 50), 16)], active=False),
                       # the list goes by the attribute the tabs choose (all four added up under 全部)
                       label("label", "屬性由高到低", (0, 0), (110, 50), 16)])])
def card_list(y, h, extra=None, using="出戰中"):
    """The held cards, four a row, in a recycling list: only the rows on screen have cells."""
    cards = recycled("list", (0, y), (700, h), team_row(using), (150, 210), 3, 4, space=(14, 12), top=12, left=29,
                     bg=img("panel_round", (1, 1, 1, 0.45), True, True))
    cards["children"] += extra or []
    return cards
write(root("ui_tourconcert_team", "TourConcertTeamUI", [full(S, [img(None, (0.95, 0.93, 0.97, 1))], [
        node("title", (40, 530), (520, 80), [img("ribbon", WHITE, sliced=True)], [label("txt", "", (0, 2), (420, 50), 30, WHITE)]),
        node("main", (-60, 450), (560, 50), children=[label("label", "主屬性", (-200, 0), (120, 40), 22),
            node("type1", (-70, 0), (100, 40), [img(aspect=True)]),
            node("type2", (50, 0), (100, 40), [img(aspect=True)])]), label("hint", "", (0, 395), (680, 36), 20, PINK),
        node("team", (0, 225), (680, 290), children=[team_slot(i) for i in (1, 2, 3)]),
        node("attrs", (0, 50), (680, 50), children=[
            node("attr0%d" % (k + 1), (-255 + 170 * k, 0), (150, 44), [img("panel_round", (0.35, 0.28, 0.38, 0.85), sliced=True)], [
                node("icon", (-56, 0), (28, 28), [img("attr_%d" % (k + 1))]),
                # each total says which attribute it adds up
                attr_label("name", k + 1, (-16, 0), (52, 36), 18, WHITE),
                label("number", "0", (36, 0), (68, 36), 22, WHITE, 5)]) for k in range(4)]),
        filter_row(-15), card_list(-360, 560, [label("empty", "沒有等級20以上的卡牌", (0, 0), (600, 40), 24, GREY, active=False)]),
        text_button("go_btn", (250, 450), (180, 70), "出發", PINK, 30)])]))

# --- the playback ---
def side(name, y, cards_y, avatar_y):
    P = S + "/" + name
    kids = [node("avatar", (-270, avatar_y), (96, 96), [img(aspect=True)]),
        node("frame", (-270, avatar_y), (110, 110), [img(aspect=True)]),
        label("name", "", (-110, avatar_y + 20), (200, 36), 24, WHITE, 3),
        label("total", "0", (-110, avatar_y - 20), (200, 40), 30, PINK, 3),
        # the round's gain on the total's line, clear of the skip button over the rival's
        label("round", "+0", (230, avatar_y - 25), (200, 50), 36, GOLD,
              comps=[comp("TweenScale", enabled=False, m_From=[0.6, 0.6, 1], m_To=[1, 1, 1], m_Duration=1.2)]),
        node("cards", (0, cards_y), (690, 270), children=[
            node("card0%d" % (i + 1), (-230 + 230 * i, 0), (200, 260), children=[small_card("card", (0, 0), (200, 260), hp=True, name_txt=True, light=True)])
            for i in range(3)])]
    if name == "player":
        # The disappear tween follows the player's score tween; its end starts the next round,
        # so each round's result stands a second before the next attribute comes.
        kids[4]["components"][1]["fields"]["onForwardEnd"] = [
            {"target": P + "/round_out", "type": "TweenAlpha", "method": "ResetToBeginning"},
            {"target": P + "/round_out", "type": "TweenAlpha", "method": "PlayForward"}]
        kids.append(node("round_out", (230, avatar_y - 25), (10, 10), [img(None, (1, 1, 1, 0)),
                         comp("TweenAlpha", enabled=False, m_From=0, m_To=0, m_Duration=1.0)]))
    return node(name, (0, y), (720, 520), children=kids)
write(root("ui_tourconcert_performance", "TourConcertPerformanceUI", [full(S, [img(None, (0.16, 0.12, 0.22, 1))], [
        full("stage_bg", [img(None, (0.24, 0.18, 0.32, 1))]), side("rival", 340, -60, 210),
        # the player's card names stay clear of the player's avatar under them
        side("player", -340, 60, -210), node("bars", (0, -40), (640, 80), children=[
            node("rival_track", (0, 22), (640, 26), [img("bar_track", WHITE, sliced=True)]),
            node("rival", (0, 22), (636, 22), [comp("Image", m_Color=[0.55, 0.75, 0.95, 1], m_Type=3, m_FillMethod=0, m_FillAmount=0, m_RaycastTarget=False)]),
            node("player_track", (0, -22), (640, 26), [img("bar_track", WHITE, sliced=True)]),
            node("player", (0, -22), (636, 22), [comp("Image", m_Color=list(PINK), m_Type=3, m_FillMethod=0, m_FillAmount=0, m_RaycastTarget=False)])]),
        # the round's attribute: its emblem and its name, once
        node("tag", (0, 62), (300, 90), [img("panel_round", (1, 1, 1, 0.0)),
                                         comp("TweenScale", enabled=False, m_From=[1.6, 1.6, 1], m_To=[1, 1, 1], m_Duration=0.4)], [
            node("tag%d" % (i + 1), (-45, 0), (64, 64), [img(aspect=True)], active=False) for i in range(4)] + [
            label("txt", "", (71, 0), (140, 56), 40, WHITE, 3)]),
        text_button("skip_btn", (270, 590), (150, 60), "略過 ▶▶", DARK, 22)])]))

# --- the result ---
write(root("ui_tourconcert_end", "TourConcertEndUI", [full(S, [img(None, (0.96, 0.92, 0.96, 1))], [
        # a win: its banner, and under the score the stage the crowd cheers from
        node("win", (0, 0), (720, 1280), children=[
            node("banner", (0, 400), (600, 160), [img("ribbon", GOLD, sliced=True)], [label("t", "演出勝利！", (0, 0), (560, 100), 60, WHITE)]),
            node("stage", (0, -270), (620, 400), [img("panel_round", WHITE, sliced=True)], [
                node("pic", (0, 0), (600, 380), [img("tour_win_stage")]),
                # the stage's reward waits on the tour map, where a tap on the stage collects it
                node("band", (0, -140), (600, 80), [img("panel_round", (0.2, 0.12, 0.22, 0.75), sliced=True)]),
                label("t", "全場觀眾為你歡呼！", (0, -121), (560, 38), 28, WHITE),
                label("reward", "回到巡演地圖，點這個關卡領取獎勵", (0, -159), (560, 30), 20, WHITE)])], active=False),
        node("lose", (0, 0), (720, 1280), children=[
            node("banner", (0, 400), (600, 160), [img("ribbon", GREY, sliced=True)], [label("t", "演出失敗", (0, 0), (560, 100), 60, WHITE)]),
            # the ways on spread over the lower half, down to the back button
            label("tip", "提升卡牌實力，再次挑戰吧", (0, -140), (640, 40), 26),
            text_button("recover_btn", (0, -245), (400, 86), "恢復挑戰", GOLD, 30),
            text_button("strengh_btn", (-240, -390), (150, 80), "強化", PINK, 26),
            text_button("gacha_btn", (-80, -390), (150, 80), "許願", PINK, 26),
            text_button("company_btn", (80, -390), (150, 80), "公司", PINK, 26),
            text_button("diamond_btn", (240, -390), (150, 80), "商城", PINK, 26)]),
        node("player", (0, 120), (600, 340), [img("panel_round", (1, 1, 1, 0.9), False, True)], [
            node("avatar", (0, 85), (130, 130), [img(aspect=True)]),
            node("frame", (0, 85), (150, 150), [img(aspect=True)]), label("name", "", (0, -8), (500, 40), 28),
            # what the number is: the team's total of the playback just seen, beside the rival's
            label("score_t", "演出總分", (0, -46), (300, 30), 20, (0.55, 0.45, 0.52, 1)),
            label("score", "0", (0, -90), (500, 56), 44, PINK),
            label("rival_t", "對手總分", (-50, -140), (160, 30), 20, (0.55, 0.45, 0.52, 1), 5),
            label("rival", "0", (100, -140), (120, 34), 24, INK, 3)])]),
    text_button("back_btn", (0, -560), (300, 80), "返回", PINK, 30)]))

# --- the guard screen ---
def target(i):
    return node("target0%d" % i, (-170 + 340 * (i - 1), 0), (320, 70), [img("panel_round", (1, 1, 1, 0.85), False, True)], [
        label("name", "", (-40, 0), (200, 36), 22, INK, 3),
        node("owned", (110, 0), (90, 40), [img("panel_round", BLUE, sliced=True)], [label("t", "已擁有", (0, 0), (90, 36), 18, WHITE)], active=False),
        text_button("get_btn", (110, 0), (90, 44), "取得", PINK, 18, active=False)])
write(root("ui_tourconcert_protect", "TourConcertProtectUI", [full(S, [img(None, (0.95, 0.93, 0.97, 1))], [
        node("title", (40, 530), (520, 80), [img("ribbon", WHITE, sliced=True)], [label("txt", "守護卡設定", (0, 2), (420, 50), 30, WHITE)]),
        label("tip", "目標卡牌擔任守護時加成更高", (0, 455), (680, 34), 20, PINK),
        node("targets", (0, 390), (700, 80), children=[target(1), target(2)]),
        node("team", (0, 190), (700, 290), children=[team_slot(1, -120), team_slot(2, 120),
                                                     label("label", "守護加成", (290, 40), (120, 32), 20),
                                                     label("percent", "0%", (290, 0), (120, 40), 28, PINK)]),
        filter_row(10), card_list(-290, 520, using="守護中"), text_button("fastset_btn", (-150, -595), (240, 70), "快速設置", BLUE, 26),
        text_button("change_btn", (150, -595), (240, 70), "確定", PINK, 26)])]))

# --- the dispatch screen ---
def dispatch_card(i):
    return node("card0%d" % i, (-255 + 170 * (i - 1), 0), (160, 300), children=[
        node("card", (0, 20), (150, 220), [img(None, (1, 1, 1, 0.01), True), click()], [
            node("img_bg", (0, 0), (150, 220), [img("panel_round", (0.95, 0.92, 0.96, 1), sliced=True)]),
            node("img_card", (0, 30), (140, 140), [img(aspect=True)]),
            # the names and stars on a band under the figure, not across it
            node("foot", (0, -75), (150, 70), [img("panel_round", (0.25, 0.18, 0.28, 0.85), sliced=True)]),
            label("char_name", "", (0, -73), (150, 24), 16, WHITE),
            label("card_name", "", (0, -96), (150, 24), 16, WHITE),
            node("stars", (0, -51), (150, 20), [hlayout(1)], [node("star0%d" % n, (0, 0), (18, 18), [img("star_on")], active=False) for n in range(1, 8)])]),
        # the chosen card is ringed, not washed over: the face stays as it is
        node("select", (0, 20), (156, 226), [img("wish_banner_frame", (1, 0.8, 0.3, 1), sliced=True)], active=False),
        text_button("notget", (0, 20), (150, 220), "未擁有", (0.3, 0.3, 0.3, 0.55), 22, active=False),
        # the bonus the card brings, said as such
        label("percent_t", "加成", (-24, -120), (60, 34), 18, INK, 5), label("percent", "0%", (46, -120), (70, 34), 22, PINK, 3)])
def reward_cell(i):
    return node("reward0%d" % i, (-200 + 200 * (i - 1), 0), (180, 200), [img("panel_round", (1, 1, 1, 0.85), False, True)], [
        node("frame", (0, 30), (110, 110), [img()]), node("icon", (0, 30), (96, 96), [img(aspect=True)]),
        label("name", "", (0, -45), (170, 30), 18), label("amount", "", (0, -78), (180, 30), 18)])
write(root("ui_tourconcert_dispatch", "TourConcertDispatchUI", [full(S, [img(None, (0.95, 0.93, 0.97, 1))], [
        node("title", (40, 530), (520, 80), [img("ribbon", WHITE, sliced=True)], [label("txt", "", (0, 2), (420, 50), 30, WHITE)]),
        label("label", "派遣卡牌", (-220, 450), (200, 36), 24), label("use_card", "0/3", (220, 450), (200, 36), 24, PINK),
        node("cards", (0, 250), (700, 320), children=[dispatch_card(i) for i in range(1, 5)]),
        label("reward_label", "派遣獎勵", (0, 50), (300, 36), 24),
        node("rewards", (0, -100), (700, 220), children=[reward_cell(i) for i in range(1, 4)]),
        text_button("go_btn", (0, -380), (320, 100), "派遣", PINK, 30, [label("time", "", (0, -70), (300, 34), 22, INK)]),
        text_button("get_btn", (0, -380), (320, 100), "領取獎勵", GOLD, 30, active=False),
        node("executing", (0, -380), (700, 120), children=[
            text_button("speedup_btn", (-160, 0), (280, 100), "立即完成", GOLD, 28,
                        [label("time", "", (0, -70), (280, 34), 22, INK)]),
            text_button("giveup_btn", (160, 0), (280, 100), "放棄派遣", GREY, 28)], active=False)])]))

# --- the exchange shops: the story event shop's layout under each member's class ---
import copy
SHOP = json.load(open("content/ui/ui_plotactivity_shop.json", encoding="utf-8"))
# These shops show the home button at the top right: their currency moves left of it and
# their top panel below it.
def clear_home_button(t):
    find(t, "currency")["rect"]["m_AnchoredPosition"] = [110, 530]
    top = find(t, "top")["rect"]
    top["m_AnchoredPosition"], top["m_SizeDelta"] = [0, 270], [680, 380]
for name, kind in (("ui_tourconcert_shop", "TourConcertShopUI"), ("ui_newvoice_shop", "NewVoiceShopUI"), ("ui_star_shop", "StarShopUI")):
    t = copy.deepcopy(SHOP)
    t["name"] = name
    for c in t["components"]:
        if c["type"] == "PlotActivityShopUI": c["type"] = kind
    clear_home_button(t)
    if name != "ui_newvoice_shop":
        # The shop's name in the top row; the refresh moves down into the panel's free corner,
        # under the chosen goods' picture.
        t["children"].append(label("title", "星光商店" if name == "ui_star_shop" else "巡演商店", (-130, 530), (200, 56), 32, INK))
        find(t, "refresh_btn")["rect"]["m_AnchoredPosition"] = [-220, 120]
    if name == "ui_tourconcert_shop":
        # The bottom menu shows under this one: its list ends above it, and its tiles are a little
        # lower so that two rows show whole.
        lst = find(t, "scrollview")["rect"]
        lst["m_AnchoredPosition"], lst["m_SizeDelta"] = [0, -250], [680, 540]
        grid = find(t, "scrollview/viewport/content")
        for c in grid["components"]:
            if c["type"] == "GridLayoutGroup": c["fields"]["m_CellSize"] = [200, 262]
        tile = find(grid, "item00")
        for path, pos, size in (("", None, [200, 262]), ("card", [0, 29], None), ("item", [0, 29], None), ("txt_name", [0, -89], None),
                                ("price", [0, -114], [190, 30]), ("use", None, [200, 262]), ("timelimit", [-50, 112], None)):
            r = (find(tile, path) if path else tile)["rect"]
            if pos: r["m_AnchoredPosition"] = pos
            if size: r["m_SizeDelta"] = size
    write(t)
