"""Screen parts that several templates share."""
from .ui import *


def treasure_box(name, pos, alpha=1):
    """A pet's treasure box: the box is its own button; "gift" wobbles while ripe; a lock over it."""
    return node(name, pos, (150, 170), [img("panel_round", (1, 0.95, 0.85, alpha), True, True), click()], [
        node("gift", (0, 20), (100, 100), [img(None), comp("TweenRotation", m_From=[0, 0, -8], m_To=[0, 0, 8],
                                                           m_Duration=0.4, m_Style=2)], [
            node("default", (0, 0), (100, 100), [img("claimed")], active=False)]),
        label("time", "", (0, -55), (140, 30), 20),
        pill("button_lock", (0, 0), (150, 170), None, (0.4, 0.35, 0.45, 0.7), children=[
            label("text", "解鎖", (0, 0), (140, 40), 26, WHITE)], active=False)])
