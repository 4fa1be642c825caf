"""The scenes' vocabulary (.scene files and the windows laid out like them): elements given by
their rect first, rects by size, position and anchors, and the scenes' own text, tween and button."""
import json
from .ui import *
from .ui import STRETCH as FULL, img as image

INK = [0.27, 0.2, 0.3, 1]
WHITE = [1, 1, 1, 1]


def node(name, rect=None, comps=None, children=None, active=True):
    n = {"name": name, "rect": rect if rect is not None else {}}
    if not active: n["active"] = False
    if comps: n["components"] = comps
    if children: n["children"] = children
    return n


def rect(w, h, x=0, y=0, amin=(0.5, 0.5), amax=None, pivot=None):
    r = {"m_SizeDelta": [w, h], "m_AnchoredPosition": [x, y], "m_AnchorMin": list(amin),
         "m_AnchorMax": list(amax if amax else amin)}
    if pivot: r["m_Pivot"] = list(pivot)
    return r


def text(t="", size=30, color=INK, align=4, ray=False):
    return {"type": "Text", "fields": {"m_Text": t, "m_FontSize": size, "m_Color": color, "m_Alignment": align,
                                        "m_RaycastTarget": ray}}


def button():
    return {"type": "Button"}


def tween(kind, frm, to, dur, curve=None, delay=0):
    f = {"m_From": frm, "m_To": to, "m_Duration": dur, "m_Delay": delay, "m_Style": 0}
    if curve: f["m_Curve"] = curve
    return {"type": kind, "fields": f}


def label_button(name, caption, w, h, x, y, amin=(0.5, 0.5), sprite="btn_round", color=(1, 0.86, 0.92, 1), size=28):
    return node(name, rect(w, h, x, y, amin), [image(sprite, list(color), True, True), button()],
                [node("txt", FULL, [text(caption, size)])])


def canvas(order):
    """A scene root's canvas (sorted by `order`), scaler and raycaster."""
    return [comp("Canvas", m_SortingOrder=order), comp("CanvasScaler", m_UiScaleMode=1, m_ReferenceResolution=[720, 1280]),
            comp("GraphicRaycaster")]


SHAKE = [[0, 0.5, 0, 0], [0.1, 0, 0, 0], [0.3, 1, 0, 0], [0.5, 0, 0, 0], [0.7, 1, 0, 0], [0.9, 0, 0, 0], [1, 0.5, 0, 0]]
UP_DOWN = [[0, 0, 0, 0], [0.5, 1, 0, 0], [1, 0, 0, 0]]
BLACK = [0.03, 0.02, 0.05, 1]


def top_strip(h):
    """A strip across the top of its parent, h high, growing downwards."""
    return {"m_AnchorMin": [0, 1], "m_AnchorMax": [1, 1], "m_Pivot": [0.5, 1], "m_SizeDelta": [0, h]}


def inset(dw, dh, pos=None):
    """Stretched over the parent, dw and dh (negative) smaller, moved by pos."""
    r = {"m_AnchorMin": [0, 0], "m_AnchorMax": [1, 1], "m_SizeDelta": [dw, dh]}
    if pos is not None: r["m_AnchoredPosition"] = list(pos)
    return r


def char_slots(y):
    """The three portrait places (left, mid, right) standing on the line y, each fading and scaling."""
    def slot(name, x):
        holder = node("holder", rect(460, 920, 0, 0, (0.5, 0), pivot=(0.5, 0)),
                      [comp("CanvasColor"), comp("CanvasGroup", m_Alpha=1, m_BlocksRaycasts=False),
                       tween("TweenAlpha", 0, 1, 0.4), tween("TweenAlpha", 1, 0, 0.4),
                       tween("TweenScale", [1, 1, 1], [1.12, 1.12, 1], 0.4), tween("TweenScale", [1, 1, 1], [0.9, 0.9, 1], 0.4)])
        return node(name, rect(460, 920, x, y, (0.5, 0), pivot=(0.5, 0)), [comp("ZyDialogSystemChar")], [holder])
    return node("char", FULL, children=[slot("left", -200), slot("mid", 0), slot("right", 200)])


def talk_box(h, y, text_rect, fs, name_h, name_fs, left=(0.96, 0.62, 0.76, 1), extra=None, active=True):
    """The speech box: it unfolds, rises from 50 below y and shakes; its two looks, three texts
    (the first shown) and the speaker's name plates on either side."""
    texts = [node("txt%d" % i, dict(text_rect), [text("", fs, INK, 0)], active=i == 0) for i in range(3)]
    return node("chat", rect(680, h, 0, y, (0.5, 0), pivot=(0.5, 0)), [
        tween("TweenScale", [1, 0, 1], [1, 1, 1], 0.25), tween("TweenAnchoredPosition", [0, y - 50], [0, y], 0.3),
        tween("TweenAnchoredPosition", [-12, y], [12, y], 0.5, SHAKE)], [
        node("bg0", FULL, [image("panel_round", [1, 0.97, 0.98, 1], sliced=True)]),
        node("bg1", FULL, [image("panel_round", [0.22, 0.18, 0.3, 1], sliced=True)], active=False)] + texts + [
        node("name_left", rect(230, name_h, 150, 0, (0, 1)), [image("btn_round", list(left), sliced=True)],
             [node("txt", FULL, [text("", name_fs, WHITE)])], active=False),
        node("name_right", rect(230, name_h, -150, 0, (1, 1)), [image("btn_round", [0.55, 0.62, 0.92, 1], sliced=True)],
             [node("txt", FULL, [text("", name_fs, WHITE)])], active=False)] + (extra or []), active)


def curtains(r2l_x, between=()):
    """The scene's transitions: a white flash, black curtains sweeping across and down, the fade in
    (and what stands between them)."""
    def sweep(name, w, frm, to):
        return node(name, rect(w, 1400, *frm), [image(None, BLACK), tween("TweenAnchoredPosition", list(frm), list(to), 1.2)])
    return node("front", FULL, children=[
        node("white", FULL, [image(None, [1, 1, 1, 0]), tween("TweenAlpha", 0, 1, 1.2, UP_DOWN)]),
        dict(sweep("black_r2l", 720, (760, 0), (-760, 0)), rect=rect(720, 1400, r2l_x, 0)),
        sweep("black_l2r", 720, (-760, 0), (760, 0)), sweep("black_t2b", 760, (0, 1400), (0, -1400)),
        sweep("black_b2t", 760, (0, -1400), (0, 1400))] + list(between) + [
        node("end_fade_in", FULL, [image(None, [0, 0, 0, 0]), tween("TweenAlpha", 0, 1, 1.0)])])


def scene_root(cls, children, **fields):
    """A scene's screen: its canvas, the screen's class running the child "statemachine"."""
    return node(cls, {}, canvas(10) + [comp(cls, state="statemachine", **fields)],
                children + [node("statemachine", {}, [comp("StateMachineBehaviour")])])


def write_scene(name, root):
    """content/ui/<name>.scene holding the one root."""
    with open("content/ui/%s.scene" % name, "w", encoding="utf-8") as f:
        json.dump({"name": name, "roots": [root]}, f, ensure_ascii=False, indent=1)
        f.write("\n")
