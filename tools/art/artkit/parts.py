"""Screen parts that several templates share."""
from .ui import *


def treasure_box(name, pos, alpha=1):
    """A pet's treasure box: the box is its own button; "gift" (the chest, or the item its event
    brings) bounces while ripe, ready to open (a bounce keeps its straight lines straight, which a
    tilt drawn on the screen's pixels does not), never back down to its resting size, so a ripe box
    stands out in a still picture too; a lock over it."""
    return node(name, pos, (150, 170), [img("panel_round", (1, 0.95, 0.85, alpha), True, True), click()], [
        node("gift", (0, 20), (100, 100), [img(None), comp("TweenScale", m_From=[1.16, 1.16, 1], m_To=[1.28, 1.28, 1],
                                                           m_Duration=0.45, m_Style=2)], [
            node("default", (0, 0), (100, 100), [img("cat_treasure")], active=False)]),
        label("time", "", (0, -55), (140, 30), 20),
        # in the time's place once ripe: the box is ready to open
        node("ready", (0, -55), (110, 34), [img("btn_round", (0.96, 0.62, 0.3, 1), False, True)], [
            label("text", "可領取", (0, 0), (104, 30), 20, WHITE)], active=False),
        pill("button_lock", (0, 0), (150, 170), None, (0.4, 0.35, 0.45, 0.7), children=[
            label("text", "解鎖", (0, 0), (140, 40), 26, WHITE)], active=False)])


def recommend_tab(pos=(-10, 98), size=(44, 22)):
    """The recommended card's mark: a gold tab on the top edge of the card's frame, inside the cell
    (a list's viewport cuts nothing of it), beside the level."""
    return node("e0007", pos, size, [img("panel_round", (0.96, 0.72, 0.2, 1), sliced=True)],
                [label("t", "推薦", (0, 0), (size[0] - 2, size[1] - 2), 14, WHITE)], active=False)


def level_plate(pos, size):
    """The light plate a card's level sits on, so it reads over the card's picture."""
    return node("lv_plate", pos, size, [img("panel_round", (1, 1, 1, 0.85), sliced=True)])


def team_list_cell(accent, ink):
    """A card of a team choice list: its picture over its background, the in-use and unusable
    marks, frame, attribute, level, stars, name, selection glow and the long press."""
    return node("item", (0, 0), (150, 220), [img(None, (1, 1, 1, 0.01), True), comp("LongPress", m_LeadTime=0.5, m_Period=0.2)], [
        node("img_bg", (0, 10), (140, 190), [], [
            node("img_bg", (0, 0), (140, 190), [img("panel_round", (0.95, 0.92, 0.96, 1), sliced=True)]),
            # Under the row of attribute, mark and level, so none of them sits on the character's head.
            node("img_card", (0, 2), (124, 116), [img(aspect=True)]),
            node("using", (0, -76), (140, 30), [img("panel_round", accent, sliced=True)],
                 [label("txt_using", "", (0, 0), (140, 28), 16, WHITE)], active=False),
            node("cantuse", (0, 0), (140, 190), [img("panel_round", (0.2, 0.2, 0.2, 0.55), sliced=True)], active=False)]),
        node("img_frame", (0, 10), (146, 196), [img(None, (1, 1, 1, 0.9))]),
        node("img_attr", (-53, 84), (30, 30), [img(aspect=True)]), level_plate((39, 84), (56, 24)),
        label("txt_lv", "", (37, 84), (48, 24), 16, ink, 5),
        # The stars in the band under the picture, the leader's star at its side, clear of the level.
        node("stars", (0, -40), (140, 22), [hlayout(2, 4)], [node("star00", (0, 0), (20, 20), [img("star_on")], active=False)]),
        label("txt_name", "", (0, -100), (150, 28), 18),
        node("select", (0, 10), (150, 200), [img("cell_glow", (1, 0.8, 0.3, 0.45), sliced=True)], active=False),
        # In the top row between the attribute and the level.
        recommend_tab((-14, 84), (40, 22))])


def drop_cell(name, pos=(0, 0), comps=None, extra=None, active=True):
    """A stage's reward item: rarity frame, picture in its mask with the clip mark, rarity badge,
    amount and name (and the marks a screen adds in `extra`)."""
    return node(name, pos, (118, 150), comps, [
        # The picture on top, its amount and name under it, off the picture.
        node("rarity_frame", (0, 24), (100, 100), [img()], active=False), node("img", (0, 24), (94, 94), children=[
            node("mask", (0, 0), (90, 90), [img("panel_round", WHITE, sliced=True), MASK], [
                node("img", (0, 0), (86, 86), [img(aspect=True)]),
                node("clip", (20, 31), (19, 19), [img("wish_clip")], active=False)]),  # over the clip picture's own mark
            node("rarity", (-32, 46), (38, 20), [img("badge_r")], badges((38, 20)), active=False),  # on the frame's edge, off a head
            node("num_bg", (0, -60), (100, 22), [img("panel_round", (0.2, 0.15, 0.2, 0.55), sliced=True)]),
            label("item_number", "", (0, -60), (100, 22), 15, WHITE), label("item_name", "", (0, -85), (118, 28), 18)])] +
        (extra or []), active=active)


def got_marks():
    """The drop cell's "got" stamp and "extra" ribbon, above the picture's frame, off the picture."""
    # the ribbon right of the rarity badge, a few pixels clear of it, and the stamp after it
    return [node("get", (54, 88), (24, 24), [img("claimed", WHITE)], active=False),
            node("Extra", (16, 90), (50, 22), [img("panel_round", BLUE, sliced=True)], [label("t", "額外", (0, 0), (50, 22), 14, WHITE)],
                 active=False)]


def springy(name, pos, size, children, spacing, bar, track, horizontal=False, rect=None, extra=(), autohide=False):
    """A list that springs back at its ends with a thin scrollbar ("scrollbar" at the rect `bar`, its
    track of colour `track`): a row laid out from the left, or a column that sets its rows' heights.
    With `autohide` the bar shows only while there is something to scroll."""
    rows = [hlayout(spacing, 3), fitter(False)] if horizontal else [vlayout(spacing, 1, m_ChildControlHeight=True), fitter()]
    scrollbar = node("scrollbar", rect=bar, comps=[img(None, track, True), comp("Scrollbar", m_Direction=0 if horizontal else 2,
        m_HandleRect="@/handle")], children=[full("handle", [img(None, (0.9, 0.55, 0.7, 0.9))])])
    return scroll(name, pos, size, content(children, rows, LEFT if horizontal else TOP), bg=EMPTY, rect=rect, horizontal=horizontal,
                  extra=[scrollbar] + list(extra), m_MovementType=2,
                  **{"m_HorizontalScrollbar" if horizontal else "m_VerticalScrollbar": "@/scrollbar"},
                  **({("m_HorizontalScrollbarVisibility" if horizontal else "m_VerticalScrollbarVisibility"): 1} if autohide else {}))
