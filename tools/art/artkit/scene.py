"""The scenes' vocabulary (.scene files and the windows laid out like them): elements given by
their rect first, rects by size, position and anchors, and the scenes' own text, tween and button."""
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
