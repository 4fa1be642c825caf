#!/usr/bin/env python3
"""Writes the star arena's playback, ranking, opponent and history templates:
content/ui/ui_star_performance.json (both sides' totals, bars, cards, four phase
scores with win and lose marks, the closing panel) with its animator controller
content/ui/starperformance.controller (the three closing animations),
content/ui/ui_star_rank.json (leaderboard table and reward bands),
content/ui/window_starrank.json (one opponent and three cards) and
content/ui/ui_star_history.json (the fights, newest first, in a recycling list).
Element paths are the screens' contract with the code.
Run from the repository root: python3 tools/art/make-star-arena-templates.py"""
from artkit.ui import *
from artkit.parts import level_plate

GREEN = (0.45, 0.8, 0.5, 1)
SOFT_INK = (0.55, 0.45, 0.52, 1)

def top_rect(size, pos):
    return anchored((0.5, 1), (0.5, 1), list(size), list(pos), (0.5, 1))

def rows(name, pos, size, item, extra=None):
    """A vertical scroll view whose content's first child is the row template."""
    return scroll(name, pos, size, content([item], extra or []), bg=img("panel_round", (1, 1, 1, 0.5), True, True))

def avatar(prefix, pos, size):
    # The background behind a round avatar stays within the round frame.
    return [node(prefix + "bg", pos, (int(size * 0.64), int(size * 0.64)), [img(aspect=True)]),
            node(prefix + "avatar", pos, (size - 6, size - 6), [img(aspect=True)]),
            node(prefix + "frame", pos, (size + 14, size + 14), [img(aspect=True)])]

# --- playback -------------------------------------------------------------------------

S = "screen"
PHASE_NAMES = ["基礎", "卡牌一", "卡牌二", "卡牌三"]

def side(name, y, colour, flip):
    sign = 1 if flip else -1
    cards = []
    for i in range(3):
        x = -220 + i * 220
        cards.append(node("card0%d" % (i + 1), (x, 0), (200, 270), [img("panel_round", (1, 1, 1, 0.85), sliced=True)], [
            # The card's line has its own strip under the picture, never over it.
            node("pic", (0, 24), (170, 206), [img(aspect=True)]),
            node("group", (0, 24), (180, 216), children=[node("pic", (0, 0), (180, 216), [img(aspect=True)])],
                 active=False), label("talk", "", (0, -106), (196, 30), 18, INK)]))
    phases = []
    for j in range(4):
        # the phase's outcome as a round badge at the tile's end, read at a glance
        phases.append(node("phase%d" % j, (-255 + j * 170, 0), (160, 56), [img("panel_round", (0.98, 0.95, 0.99, 0.95), sliced=True)], [
            label("name", PHASE_NAMES[j], (-48, 0), (62, 30), 16, GREY),
            label("score", "0", (6, 0), (64, 40), 22, INK),
            node("win", (56, 0), (38, 38), [img("circle", GOLD)], [label("t", "勝", (0, 1), (36, 36), 20, WHITE)], active=False),
            node("lose", (56, 0), (38, 38), [img("circle", (0.62, 0.58, 0.66, 1))], [label("t", "敗", (0, 1), (36, 36), 20, WHITE)],
                 active=False)]))
    children = [node("cards", (0, sign * -40), (680, 280), children=cards),
        node("phases", (0, sign * 130), (680, 60), children=phases),
        node("bar", (60, sign * 195), (520, 28), [img("panel_round", (0.85, 0.82, 0.88, 1), sliced=True)], [
            full("fill", [img(None, colour, m_Type=3, m_FillMethod=0, m_FillAmount=0)])]),
        label("total", "0", (-270, sign * 195), (120, 50), 34, colour),]
    # each side named on its outer edge: the rival over its cards, the player under them
    children.append(label("name", "", (0, sign * -250), (400, 40), 28, INK))
    return node(name, (0, y), (720, 560), children=children)

closing_side = lambda name, x: node(name, (x, -30), (260, 300), children=avatar("", (0, 50), 140) + [
    label("before", "0", (-60, -80), (100, 50), 34, INK), label("arrow", "→", (0, -80), (40, 50), 30, GREY),
    label("after", "0", (60, -80), (100, 50), 34, PINK)])

write(screen_root("ui_star_performance", "StarPerformanceUI", [full(S, [img(None, (0.93, 0.9, 0.97, 1))], [
        side("rival", 330, BLUE, False), node("vs", (0, 20), (120, 80), [text("VS", 52, PINK)]),
        side("player", -300, PINK, True), text_button("skip_btn", (280, 590), (130, 64), "略過", GREY, 24),
        # The closing over a shade of the whole screen: the counted scores step back behind it.
        full("closing", [img(None, (0.16, 0.1, 0.22, 0.55))], [
            node("panel", (0, 0), (640, 560), [img("panel_round", (1, 1, 1, 1), True, True)]),
            label("win", "挑戰成功！排名提升", (0, 220), (600, 70), 40, GOLD, active=False),
            label("win_no_rank", "挑戰成功！", (0, 220), (600, 70), 40, GOLD, active=False),
            label("lose", "挑戰失敗", (0, 220), (600, 70), 40, GREY, active=False),
            closing_side("player", -160), closing_side("rival", 160)], active=False)])],
    [comp("Animator", m_Controller="AnimatorController:starperformance")]))

def closing_clip(name, title, trade):
    curves = [{"path": "screen/closing", "type": "GameObject", "property": "m_IsActive", "keys": [[0, 1], [1, 1]]},
              {"path": "screen/closing/" + title, "type": "GameObject", "property": "m_IsActive", "keys": [[0, 1], [1, 1]]}]
    # The ranks' arrows and new ranks only where the two trade places: a loss or a win
    # over a lower rank leaves both where they were.
    for side in ("player", "rival"):
        for part in ("arrow", "after"):
            curves.append({"path": "screen/closing/%s/%s" % (side, part), "type": "GameObject", "property": "m_IsActive",
                           "keys": [[0, int(trade)], [1, int(trade)]]})
    for axis in ("x", "y"):
        curves.append({"path": "screen/closing", "type": "Transform", "property": "m_LocalScale." + axis,
                       "keys": [[0, 0.6], [0.3, 1.05], [0.5, 1]]})
    return {"name": name, "curves": curves}

controller = {"parameters": [], "clips": [closing_clip("starperformance_win", "win", True),
                                          closing_clip("starperformance_win_no_rank", "win_no_rank", False),
                                          closing_clip("starperformance_lose", "lose", False)],
              "layers": [{"name": "Base Layer", "defaultState": "idle",
                          "states": [{"name": "idle"}] + [{"name": n, "clip": n} for n in (
                              "starperformance_win", "starperformance_win_no_rank", "starperformance_lose")],
                          "transitions": []}]}
write_controller(controller, "content/ui/starperformance.controller")

# --- ranking --------------------------------------------------------------------------

rank_row = node("item", rect=top_rect((660, 143), (0, 0)), comps=[img("panel_round", (1, 1, 1, 0.92), sliced=True)], children=[
    node("rank_icon", (-270, 0), (80, 80), [img(aspect=True)]),
    label("rank", "", (-270, 0), (90, 50), 30, INK)] + avatar("avatar_", (-160, 0), 100) + [
    label("name", "", (50, 22), (240, 40), 26, INK, 3), label("lv", "", (50, -25), (240, 34), 20, SOFT_INK, 3),
    text_button("detail_btn", (250, 0), (110, 60), "詳情", BLUE, 22)])
# The rows are laid out by the table view: the rect names them by their top edge.
rank_row["rect"] = top_rect((660, 143), (0, 0))

def band_end(prefix, x):
    return [node(prefix + "_img", (x, 0), (60, 60), [img(aspect=True)]),
            label(prefix + "_txt", "", (x, 0), (70, 40), 26, INK)]

# The item's name and amount under the picture, off it.
reward_item = node("item", (0, 0), (104, 104), [comp("LayoutElement", m_PreferredWidth=104)], [
    node("frame", (0, 18), (62, 62), [img(aspect=True)]),
    node("icon", (0, 18), (54, 54), [img(aspect=True)]),
    node("clip", (22, 40), (24, 24), [img("circle", GOLD)], active=False),
    node("rarity", (-22, 40), (34, 20), [img(aspect=True)], active=False),
    label("name", "", (0, -24), (104, 20), 14, SOFT_INK),
    label("num", "", (0, -43), (104, 22), 17, INK)] + [
    node(r, (0, 0), (10, 10), [img()], active=False) for r in ("rare_n", "rare_nh", "rare_r", "rare_sr", "rare_ssr")])
# seven bands fit the page whole, the player's own among them
reward_band = node("item", rect=top_rect((660, 112), (0, 0)), comps=[img("panel_round", (1, 1, 1, 0.92), sliced=True),
                                                                     comp("LayoutElement", m_PreferredHeight=112)],
                   children=band_end("start", -270) + [label("line", "~", (-210, 0), (30, 40), 26, GREY)] + band_end("end", -150) + [
                       # packed from the left, so each band's gold, gems and coins stand in the same columns
                       node("items", (100, 0), (420, 104), [comp("HorizontalLayoutGroup", m_Spacing=24, m_ChildAlignment=3,
                                                                m_ChildForceExpandWidth=False, m_ChildForceExpandHeight=False)],
                            [reward_item])])

write(screen_root("ui_star_rank", "StarRankUI", [full(S, [img(None, (0.93, 0.9, 0.97, 1))], [
        label("title", "星光排行", (0, 500), (400, 60), 36, INK),
        # what the ladder's places mean, since a row shows no score
        label("rule", "勝過排名比你高的對手，就與他交換名次", (0, 453), (640, 30), 18, SOFT_INK),
        label("my_rank_t", "我的排名", (-200, 405), (160, 40), 24, INK),
        label("my_rank", "", (-60, 405), (140, 50), 34, PINK),
        text_button("to_rank_btn", (230, 405), (150, 56), "排行", PINK, 22),
        text_button("to_reward_btn", (230, 405), (150, 56), "獎勵", GOLD, 22),
        node("rank_page", (0, -70), (700, 860), children=[rows("list", (0, 0), (680, 860), rank_row)]),
        node("reward_page", (0, -70), (700, 860), children=[
            rows("list", (0, 0), (680, 860), reward_band,
                   [comp("VerticalLayoutGroup", m_Spacing=10, m_ChildAlignment=1), fitter()])], active=False)])]))

# --- opponent window ------------------------------------------------------------------

P = "panel"
card_cell = lambda i: node("card0%d" % (i + 1), (-200 + i * 200, -110), (180, 240), [], [
    node("bg", (0, 20), (150, 150), [img(aspect=True)]), node("pic", (0, 20), (140, 140), [img(aspect=True)]),
    node("frame", (0, 20), (160, 160), [img(aspect=True)]), node("attr", (-55, 75), (36, 36), [img(aspect=True)]),
    # the level at the card's top corner on its light plate, as on every other card
    level_plate((34, 91), (54, 20)), label("lv", "", (34, 91), (56, 22), 14, INK),
    # The stars a card has, packed in the middle: never spread as if some were missing.
    node("stars", (0, -75), (160, 24), [hlayout(2, 4)],
         [node("star", (0, 0), (20, 20), [img("star_on", WHITE, aspect=True)])]),
    label("name", "", (0, -105), (180, 30), 16, INK)])
# The panel fits what it holds: the player, the cards right under their title, the close button.
write(window_root("window_starrank", "WindowStarRank", [
    node(P, (0, 0), (660, 520), [img("panel_round", WHITE, True, True)], [
        node("rank_icon", (-250, 150), (80, 80), [img(aspect=True)]),
        label("rank", "", (-250, 150), (90, 50), 30, INK)] + avatar("avatar_", (-130, 150), 110) + [
        label("name", "", (60, 175), (230, 40), 28, INK, 3), label("lv", "", (60, 130), (230, 34), 20, SOFT_INK, 3),
        text_button("friend_btn", (230, 140), (130, 60), "加好友", GREEN, 22),
        label("team_t", "出戰卡牌", (0, 45), (300, 40), 24, INK)] +
        [dict(card_cell(i), rect=dict(card_cell(i)["rect"], m_AnchoredPosition=[-200 + i * 200, -100])) for i in range(3)] + [
        # the round close at the corner, as on every other window
        dict(close_btn((300, 230)), name="close_btn")])], tap=True))

# --- history --------------------------------------------------------------------------

# six rows fill the list's height whole, so a longer history scrolls by whole rows
history_row = node("item", (0, 0), (660, 146), [img("panel_round", (1, 1, 1, 0.92), sliced=True)], [
    label("win", "勝", (-280, 0), (60, 60), 36, GOLD, active=False),
    label("lose", "敗", (-280, 0), (60, 60), 36, GREY, active=False)] + avatar("avatar_", (-180, 0), 100) + [
    label("name", "", (10, 22), (220, 40), 26, INK, 3), label("lv", "", (10, -25), (220, 34), 20, GREY, 3),
    label("rank_t", "名次上升", (170, 28), (140, 30), 18, GREY), label("rank", "", (170, -8), (140, 40), 28, PINK),
    label("time", "", (200, -45), (200, 30), 16, GREY, 5)])
write(screen_root("ui_star_history", "StarHistoryUI", [full(S, [img(None, (0.93, 0.9, 0.97, 1))], [
        label("title", "對戰紀錄", (0, 490), (400, 60), 36, INK),
        # the list starts right under the title and ends over the menu bar
        recycled("list", (0, -30), (680, 940), history_row, (660, 146), 7, bg=img("panel_round", (1, 1, 1, 0.5), True, True)),
        label("empty", "還沒有對戰紀錄", (0, 0), (400, 50), 28, GREY, active=False)])]))
