"""The template vocabulary: a template is a tree of plain dicts (an element has a name, a rect,
components and children) that write() stores as content/ui/<name>.json.

Object references inside component fields may be written relative to the element that holds
them and are filled in by write(): "@" is the element itself, "@/a/b" a child below it and
"@../x" a sibling, so a part can be built before its place in the tree is known. References
are written from the root's children, the way the templates address their objects."""
import copy, json, os

UI = "content/ui/"
STRETCH = {"m_AnchorMin": [0, 0], "m_AnchorMax": [1, 1], "m_SizeDelta": [0, 0]}

# The house palette; a script may set its own ink (the default text colour) with palette().
INK = (0.32, 0.22, 0.30, 1)
WHITE = (1, 1, 1, 1)
PINK = (0.95, 0.55, 0.70, 1)
BLUE = (0.55, 0.75, 0.95, 1)
GREY = (0.7, 0.68, 0.72, 1)
GOLD = (0.95, 0.75, 0.3, 1)
GREEN = (0.45, 0.8, 0.55, 1)
DARK = (0.2, 0.15, 0.2, 0.6)
CLEAR = (1, 1, 1, 0.01)  # catches taps without showing
_style = {"ink": INK, "accent": PINK, "fs": 24, "fit": lambda fs: int(fs * 1.6 + 0.5)}


def palette(ink=None, accent=None, fs=None, fit=None):
    """A script's own look: the text colour (ink), the buttons' colour (accent), the captions' font
    size (fs) and the rule giving a label's least height for its font size (fit)."""
    for k, v in (("ink", ink), ("accent", accent), ("fs", fs), ("fit", fit)):
        if v is not None: _style[k] = v


def node(name, pos=(0, 0), size=(100, 100), comps=None, children=None, active=True, rect=None, scale=None):
    n = {"name": name}
    if not active: n["active"] = False
    n["rect"] = rect if rect is not None else {"m_SizeDelta": list(size), "m_AnchoredPosition": list(pos)}
    if scale is not None: n["scale"] = list(scale)
    n["components"] = comps or []
    if children: n["children"] = children
    return n


def full(name, comps=None, children=None, active=True, scale=None):
    """An element stretched over its parent."""
    return node(name, comps=comps, children=children, active=active, rect=STRETCH, scale=scale)


def anchored(amin, amax, size=(0, 0), pos=None, pivot=None):
    """A rect with its own anchors (and pivot)."""
    r = {"m_AnchorMin": list(amin), "m_AnchorMax": list(amax)}
    if pivot is not None: r["m_Pivot"] = list(pivot)
    r["m_SizeDelta"] = list(size)
    if pos is not None: r["m_AnchoredPosition"] = list(pos)
    return r


def comp(kind, fields=None, enabled=True, **more):
    """A component; fields by dict or by keyword (m_ names)."""
    c = {"type": kind}
    if not enabled: c["enabled"] = False
    f = dict(fields or {}, **more)
    if f or fields is not None: c["fields"] = f
    return c


MASK = {"type": "RectMask2D"}
EMPTY = {"type": "EmptyGraphic"}  # catches taps without drawing


def click(target="@", **fields):
    """A Button component (its target graphic by default the element itself)."""
    return comp("Button", m_TargetGraphic=target, **fields)


def img(sprite=None, color=WHITE, ray=False, sliced=False, aspect=False, filled=False, **more):
    """An Image: 9-sliced, keeping its aspect, or filled from the left (a bar the code fills)."""
    f = {"m_Color": list(color), "m_RaycastTarget": ray}
    if sprite: f["m_Sprite"] = "sprite:" + sprite
    if sliced: f["m_Type"] = 1
    if aspect: f["m_PreserveAspect"] = True
    if filled: f.update({"m_Type": 3, "m_FillMethod": 0, "m_FillAmount": 1})
    f.update(more)
    return {"type": "Image", "fields": f}


def text(t, size=24, color=None, align=4, **more):
    f = {"m_Text": t, "m_FontSize": size, "m_Alignment": align, "m_Color": list(color or _style["ink"]),
         "m_RaycastTarget": False}
    f.update(more)
    return {"type": "Text", "fields": f}


def label(name, t, pos, size, fs=24, color=None, align=4, active=True, comps=None, children=None):
    # a line needs room for the font's height, else the text is cut away
    size = (size[0], max(size[1], _style["fit"](fs)))
    return node(name, pos, size, [text(t, fs, color, align)] + (comps or []), children, active=active)


def fitted(n, smallest=12):
    """A label `n` whose text shrinks, down to `smallest`, to fit its box."""
    f = n["components"][0]["fields"]
    f.update({"m_BestFit": True, "m_MinSize": smallest, "m_MaxSize": f["m_FontSize"]})
    return n


# The four base attributes as the text table names them (texts 301 to 304).
ATTR_NAMES = ["決斷", "創意", "親和", "行動"]


def from_text(id):
    """Puts text `id` of the text table into its element's text when the element is made."""
    return comp("ReadTextIndex", id=id)


def attr_label(name, k, pos, size, fs=24, color=None, align=4, active=True):
    """A label naming base attribute k (1 to 4), its text read from the text table."""
    return label(name, ATTR_NAMES[k - 1], pos, size, fs, color, align, active, [from_text(300 + k)])


def captioned(n, id, t, child="label"):
    """`n` with the caption of its child `child` read from text `id` of the text table (`t` until then)."""
    for c in n["children"]:
        if c["name"] == child:
            c["components"][0]["fields"]["m_Text"] = t
            c["components"].append(from_text(id))
    return n


def attr_caption(n, k, child="label"):
    """`n` with the caption of its child `child` naming base attribute k, read from the text table."""
    return captioned(n, 300 + k, ATTR_NAMES[k - 1], child)


def button(name, pos, size, sprite="btn_round", color=WHITE, children=None, sliced=True, active=True, target="@",
           extra=None):
    return node(name, pos, size, [img(sprite, color, True, sliced), click(target)] + (extra or []),
                children, active)


def text_button(name, pos, size, t, color=None, fs=26, children=None, active=True, ink=WHITE):
    """A round button with its caption in "text", a little inside its edge."""
    return button(name, pos, size, "btn_round", color or _style["accent"],
                  [label("text", t, (0, 0), (size[0] - 10, size[1] - 10), fs, ink)] + (children or []), active=active)


def pill(name, pos, size, t, color=None, fs=None, active=True, children=None, sprite="btn_round", ink=WHITE):
    """A round button with its caption in "text" over its whole size (none when t is None)."""
    kids = ([label("text", t, (0, 0), size, fs or _style["fs"], ink)] if t is not None else []) + (children or [])
    return button(name, pos, size, sprite, color or _style["accent"], kids, active=active)


def close_btn(pos, size=(64, 64)):
    return button("btn_close", pos, size, "circle", (0.85, 0.6, 0.7, 1),
                  [label("t", "×", (0, 2), (size[0] - 4, size[1] - 4), 36, WHITE)], sliced=False)


def corner_close(w, h, color=(0.9, 0.6, 0.7, 1)):
    """The close button at the top right corner of a w x h window."""
    return close_btn((w / 2 - 40, h / 2 - 40))


def hint(pos, name="hint", size=(24, 24)):
    """The red dot of something new, hidden until the code shows it."""
    return node(name, pos, size, [img("dot_red")], active=False)


def badges(size=(10, 10)):
    """The hidden rarity pictures a rarity badge copies from."""
    return [node(n, (0, 0), size, [img("badge_" + n.lower())], active=False) for n in ("N", "NH", "R", "SR", "SSR")]


def head_safe_icon(pos, size, over=None, name="view"):
    """An item picture in a clip window the size of the frame's inside: the icon hangs from the
    window's top, so a card grown to 1.4 keeps its head and loses its legs, inside its frame;
    `over` (the card clip's veil) lies over the window, not the grown icon."""
    return node(name, pos, size, [MASK], [node("icon", rect=anchored((0.5, 1), (0.5, 1), size, (0, 0), (0.5, 1)),
                                               comps=[img(None)])] + (over or []))


def rarity(pos, size, each=(10, 10), active=True):
    """A rarity badge over the hidden pictures it copies from."""
    return node("rarity", pos, size, [img("badge_n")], badges(each), active=active)


def layout(kind="HorizontalLayoutGroup", spacing=10, align=4, padding=None, **more):
    """A row or column layout that leaves its children's sizes alone."""
    f = {"m_ChildAlignment": align, "m_Spacing": spacing}
    if padding is not None: f["m_Padding"] = list(padding)
    f.update({"m_ChildControlWidth": False, "m_ChildControlHeight": False, "m_ChildForceExpandWidth": False,
              "m_ChildForceExpandHeight": False})
    f.update(more)
    return {"type": kind, "fields": f}


def hlayout(spacing=10, align=4, padding=None, **more):
    return layout("HorizontalLayoutGroup", spacing, align, padding, **more)


def vlayout(spacing=10, align=1, padding=None, **more):
    return layout("VerticalLayoutGroup", spacing, align, padding, **more)


def grid(cell, spacing=10, align=1, **more):
    f = {"m_CellSize": list(cell), "m_Spacing": list(spacing) if isinstance(spacing, (list, tuple)) else [spacing, spacing],
         "m_ChildAlignment": align}
    f.update(more)
    return {"type": "GridLayoutGroup", "fields": f}


def fitter(vertical=True):
    return comp("ContentSizeFitter", {"m_VerticalFit": 2} if vertical else {"m_HorizontalFit": 2})


def element(w, h):
    return comp("LayoutElement", m_PreferredWidth=w, m_PreferredHeight=h)


TOP = anchored((0, 1), (1, 1), pivot=(0.5, 1))   # a list's content growing downwards
LEFT = anchored((0, 0), (0, 1), pivot=(0, 0.5))  # a row's content growing rightwards


def scroll(name, pos, size, content, comps=None, horizontal=False, bg=None, rect=None, extra=None, **fields):
    """A ScrollRect over a masked viewport; `content` is the content element."""
    f = {"m_Content": "@/viewport/content", "m_Viewport": "@/viewport", "m_Horizontal": horizontal,
         "m_Vertical": not horizontal}
    f.update(fields)
    return node(name, pos, size, [bg or img(None, CLEAR, True), comp("ScrollRect", f)] + (comps or []),
                [full("viewport", [MASK], [content])] + (extra or []), rect=rect)


def content(children, comps, rect=None):
    return node("content", rect=rect or TOP, comps=comps, children=children)


def vlist(name, pos, size, children, spacing=10, align=1, padding=None, bg=None, extra=None, **fields):
    """A vertical list laid out by a column layout, growing with its rows."""
    return scroll(name, pos, size, content(children, [vlayout(spacing, align, padding), fitter()]),
                  bg=bg, extra=extra, **fields)


def glist(name, pos, size, cell, cellsize, spacing=10, cols=1, padding=(0, 0, 6, 6), bg=None, extra=None, **fields):
    """A vertical list of `cols` columns of cells laid out by a grid."""
    return scroll(name, pos, size, content(cell if isinstance(cell, list) else [cell], [
        grid(cellsize, spacing, 1, m_Constraint=1, m_ConstraintCount=cols, m_Padding=list(padding)), fitter()]),
        bg=bg, extra=extra, **fields)


def recycled(name, pos, size, cell, cellsize, rows, cols=1, space=(10, 10), top=4, left=10, bg=None, inset=None,
             first=None, **fields):
    """A ScrollView that places copies of its one cell "item" itself; the cell sits at the first place
    (or `inset` from the content's top left corner, or at the anchored position `first`); rows None
    leaves the rows to the code."""
    f = {"m_Content": "@/viewport/content", "m_Viewport": "@/viewport", "m_DefaultItem": "@/viewport/content/item",
         "m_Horizontal": False, "m_Vertical": True, "m_MovementType": 1, "m_LayoutType": 2 if cols > 1 else 1}
    if rows is not None: f["m_Rows"] = rows
    if cols > 1: f["m_Columns"] = cols
    if cols > 1 or space[0] != 10: f["m_SpaceX"] = space[0]
    f.update({"m_SpaceY": space[1], "m_Top": top, "m_Left": left})
    f.update(fields)
    x, y = inset or (left, top)
    cell = dict(cell, name="item", rect=anchored((0, 1), (0, 1), cellsize, first or (x + cellsize[0] / 2, -(y + cellsize[1] / 2))))
    return node(name, pos, size, [bg or img(None, CLEAR, True), comp("ScrollView", f)], [
        full("viewport", [MASK], [
            node("content", rect=anchored((0, 1), (0, 1), (size[0], 0), pivot=(0, 1)), children=[cell])])])


def toggle(name, pos, size, t, on=False, group=None, off_sprite="tab_off", on_sprite="tab_on", fs=22, color=None,
           sliced=True, on_active=True, comps=None, children=None, **fields):
    """A tab: its "on" picture shows while it is on, its caption is "label"."""
    f = {"m_TargetGraphic": "@", "m_Graphic": "@/on", "m_IsOn": on}
    if group: f["m_Group"] = group
    f.update(fields)
    return node(name, pos, size, [img(off_sprite, WHITE, True, sliced), comp("Toggle", f)] + (comps or []), [
        node("on", (0, 0), size, [img(on_sprite, WHITE, False, sliced)], active=on or on_active),
        label("label", t, (0, 0), size, fs, color)] + (children or []))


def tab(name, pos, size, t, on=False, group=None, page=None, off=("tab_off", WHITE), lit=("tab_on", WHITE), fs=24,
        ink=None, dot=None, text_size=None, children=None, **fields):
    """A tab of a toggle group: its picture `lit` ("on") shows while it is on, its caption is "text";
    with a page it shows that page while on; `dot` places the red dot of something new."""
    f = {"m_IsOn": on}
    if group: f["m_Group"] = group
    f["m_Graphic"] = "@/on"
    f.update(fields)
    comps = [img(off[0], off[1], True, True), comp("Toggle", f)] + ([comp("ToggleControl", m_OnGameObj=page)] if page else [])
    return node(name, pos, size, comps, [node("on", (0, 0), size, [img(lit[0], lit[1], False, True)]),
        label("text", t, (0, 0), text_size or size, fs, ink)] + ([hint(dot)] if dot else []) + (children or []))


def slider(name, pos, size, fill=None, track="bar_track", fill_sprite="bar_fill", **fields):
    """A bar filled from the left by the Slider's value."""
    f = {"m_FillRect": "@/fill"}
    f.update(fields)
    return node(name, pos, size, [img(track, WHITE, sliced=True), comp("Slider", f)], [
        full("fill", [img(fill_sprite, fill or _style["accent"], sliced=True)])])


def gauge(name, pos, size, color=None, track=(0.88, 0.84, 0.9, 1), children=None, **fields):
    """A round bar the code fills (a Slider over a fill area)."""
    f = {"m_FillRect": "@/fill_area/fill", "m_MinValue": 0, "m_MaxValue": 1, "m_Value": 0}
    f.update(fields)
    return node(name, pos, size, [img("btn_round", track, False, True), comp("Slider", f)],
                [full("fill_area", children=[full("fill", [img("btn_round", color or _style["accent"], False, True)])])] +
                (children or []))


def tween(kind, frm, to, dur, enabled=False, **fields):
    f = {"m_From": frm, "m_To": to, "m_Duration": dur}
    f.update(fields)
    return comp(kind, f, enabled)


def anim(ctrl):
    return comp("Animator", m_Controller="AnimatorController:" + ctrl)


def screen_root(name, cls, children, extra=None):
    return root(name, cls, children, comps=extra)


def root(name, cls, children, order=None, comps=None):
    """A screen's root: canvas (sorted above others by `order`), scaler, raycaster and the screen's class."""
    return {"name": name, "rect": {}, "components": [
        comp("Canvas", {"m_SortingOrder": order} if order else {}),
        comp("CanvasScaler", m_UiScaleMode=1, m_ReferenceResolution=[720, 1280]),
        comp("GraphicRaycaster")] + ([comp(cls)] if cls else []) + (comps or []), "children": children}


DIM = (0.1, 0.05, 0.1, 0.55)


def window_root(name, cls, children, order=100, dim=DIM, tap=False, space=True):
    """A window's root: the dimmed space behind it (a button when `tap`) and its children."""
    sp = [full("space", [img(None, dim, True)] + ([click()] if tap else []))]
    return root(name, cls, (sp if space else []) + children, order)


def pop_tweens(scale=0.8, dur=0.15):
    """The window's opening and closing scale tweens."""
    return [node("tweener_open", rect={}, comps=[comp("TweenScale", m_From=[scale, scale, 1], m_To=[1, 1, 1],
                                                      m_Duration=dur)]),
            node("tweener_close", rect={}, comps=[comp("TweenScale", m_From=[1, 1, 1], m_To=[scale, scale, 1],
                                                       m_Duration=dur)])]


def popup(name, cls, size, children, frame="window", sprite="panel_round", dim=(0, 0, 0, 0.6), order=100):
    """A window with its frame over a dimmed space, scaling in and out."""
    return window_root(name, cls, [node(frame, (0, 0), size, [img(sprite, WHITE, True, True)], children)] + pop_tweens(),
                       order, dim)


def _resolve(v, path):
    if isinstance(v, str) and (v == "@" or v.startswith("@/") or v.startswith("@..")):
        parts = path.split("/") if path else []
        for p in v[1:].split("/"):
            if p == "..": parts.pop()
            elif p and p != ".": parts.append(p)
        return "/".join(parts)
    if isinstance(v, list): return [_resolve(x, path) for x in v]
    return v


def resolved(n, path=""):
    """A copy of the tree `n` with its relative references filled in."""
    out = dict(n)
    if "components" in n:
        out["components"] = [dict(c, fields={k: (_resolve(v, path) if k != "m_Text" else v)
                                             for k, v in c["fields"].items()}) if "fields" in c else c
                             for c in n["components"]]
    if "children" in n:
        out["children"] = [resolved(c, (path + "/" if path else "") + c["name"]) for c in n["children"]]
    return out


def at(path, n):
    """Fills the relative references of a part that is placed at `path` below the root."""
    return resolved(n, path)


def finished(tree):
    """A copy of a whole template with its relative references filled."""
    return dict(tree, children=[resolved(c, c["name"]) for c in tree["children"]]) if "children" in tree else tree


def write(tree, path=None):
    """Writes a template (references filled) to `path`, by default content/ui/<root name>.json."""
    tree = finished(tree)
    with open(path or UI + tree["name"] + ".json", "w", encoding="utf-8") as f:
        json.dump(tree, f, ensure_ascii=False, indent=1)
        f.write("\n")


def register(path, cls):
    """Names the asset class of the file `path` in its folder's pack.json (what the packer reads),
    keeping the names already there."""
    folder, name = os.path.split(path)
    pj = os.path.join(folder, "pack.json")
    data = {}
    if os.path.exists(pj):
        with open(pj, encoding="utf-8") as f: data = json.load(f)
    if data.get("class", {}).get(name) == cls: return
    data.setdefault("class", {})[name] = cls
    with open(pj, "w", encoding="utf-8") as f:
        json.dump(data, f, ensure_ascii=False, indent=2)
        f.write("\n")


def write_controller(c, path):
    """Writes an animator controller and names its class for the packer."""
    write(c, path)
    register(path, "AnimatorController")


def load(name):
    """A template of content/ui as written."""
    with open(UI + name + ".json", encoding="utf-8") as f:
        return json.load(f)


def find(n, path):
    """The element at `path` below n."""
    for part in path.split("/"):
        n = next(c for c in n.get("children", []) if c["name"] == part)
    return n


def clone(n, **changes):
    """A deep copy of an element with some keys changed."""
    return dict(copy.deepcopy(n), **changes)
