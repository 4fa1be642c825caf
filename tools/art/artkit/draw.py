"""Pictures, on Pillow: RGBA PNGs from a pixel function, a pixel list or a Pillow image, the
shape and colour helpers the pictures share, a pixel canvas for the figures, Pillow shapes and
gradients, and text in the Noto CJK font the client itself draws with.

A pixel function f(x, y) returns (r, g, b, a) in 0..255 (floats are cut down to whole values
and held to the range); pixel (x, y) covers the square from (x, y) to (x + 1, y + 1)."""
import json, math, os
from PIL import Image, ImageDraw, ImageFont
from PIL.PngImagePlugin import PngInfo

UI = "content/ui/"
DYN = "content/ui/resources/Dynamic/"
ICON = "content/ui_icon/"
NONE = (0, 0, 0, 0)


def _byte(v):
    return max(0, min(255, int(v)))


def pixels(w, h, f):
    """The RGBA bytes of a w x h picture given by a pixel function or a row-major pixel list."""
    out = bytearray()
    if callable(f):
        for y in range(h):
            for x in range(w):
                out += bytes(_byte(v) for v in f(x, y))
    else:
        for p in f:
            out += bytes(_byte(v) for v in p)
    return bytes(out)


def image(w, h, f):
    return Image.frombytes("RGBA", (w, h), pixels(w, h, f))


def save(path, w, h=None, f=None):
    """Writes an RGBA PNG: save(path, image) or save(path, w, h, pixel function or list). A picture
    of people (artkit.people.shows) says whom it shows in its "people" text."""
    im = w if h is None else image(w, h, f)
    d = os.path.dirname(path)
    if d: os.makedirs(d, exist_ok=True)
    info = None
    if im.info.get("people"):
        info = PngInfo()
        info.add_itxt("people", im.info["people"])
    im.convert("RGBA").save(path, optimize=True, pnginfo=info)


def load(path):
    """A PNG as an RGBA Pillow image."""
    return Image.open(path).convert("RGBA")


def sheet(path, sprites, indent=1):
    """A sprite sheet's description beside its picture: sprites as dicts (name, rect, border ...)."""
    with open(path, "w") as f:
        json.dump({"sprites": sprites}, f, indent=indent)


def sliced(path, name, w, h, border):
    """The description of a one-sprite picture drawn as a 9-slice with the same border on each side."""
    sheet(path, [{"name": name, "rect": [0, 0, w, h], "border": [border] * 4}])


# --- colours ---
def clamp(t, lo=0.0, hi=1.0):
    return max(lo, min(hi, t))


def mix(a, b, t, whole=False):
    """a blended towards b by t (held to 0..1), channel by channel."""
    t = clamp(t)
    if whole: return tuple(int(a[i] + (b[i] - a[i]) * t) for i in range(len(a)))
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(len(a)))


def mixi(a, b, t):
    """mix() cut down to whole values."""
    return mix(a, b, t, True)


def over(dst, src):
    """src (RGBA, alpha 0..255) laid over dst; the alpha is the larger of the two."""
    a = src[3] / 255.0
    return tuple(dst[i] * (1 - a) + src[i] * a for i in range(3)) + (max(dst[3], src[3]),)


def rgba(c, a):
    """Colour c at coverage a (0..1)."""
    return (c[0], c[1], c[2], int(255 * a))


# --- shapes as coverage (0..1) or signed distance (negative inside) ---
def cover(d):
    """Anti-aliased coverage of a shape at signed distance d."""
    return max(0.0, min(1.0, 0.5 - d))


def disc(cx, cy, r, x, y):
    """Coverage of pixel (x, y) by the disc of radius r around (cx, cy)."""
    return max(0.0, min(1.0, r - math.hypot(x + 0.5 - cx, y + 0.5 - cy) + 0.5))


def box(x, y, w, h, r):
    """Signed distance of point (x, y) to a w x h box at the origin with corners of radius r."""
    qx = abs(x - w / 2) - (w / 2 - r); qy = abs(y - h / 2) - (h / 2 - r)
    return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - r


def ellipse(x, y, cx, cy, rx, ry):
    """Signed distance (roughly) of (x, y) to the ellipse around (cx, cy) with radii rx, ry."""
    return (math.hypot((x - cx) / rx, (y - cy) / ry) - 1) * min(rx, ry)


def heart(u, v):
    """Whether (u, v) lies inside the heart curve, the heart upright with v growing downwards
    (the curve spans about -1.2..1.2 across and -1..1.3 down)."""
    v = -v
    return (u * u + v * v - 1) ** 3 - u * u * v ** 3 <= 0


def rounded(w, h, r, fill, edge, shade=0.0, ew=2.5, alpha=255):
    """A rounded plate: an edge ew wide, the fill growing darker downwards by `shade`."""
    def f(x, y):
        cx = min(max(x + 0.5, r), w - r); cy = min(max(y + 0.5, r), h - r)
        d = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
        a = max(0.0, min(1.0, r - d + 0.5))
        k = 1.0 - shade * (y / h)
        c = edge if d > r - ew else (fill(y) if callable(fill) else tuple(min(255, int(v * k)) for v in fill))
        return (c[0], c[1], c[2], int(alpha * a))
    return f


def marked_disc(col, inside, r=30, c=32):
    """A round badge of radius r around (c, c): white where inside(u, v) holds (u and v run from
    -1 to 1 across the disc), elsewhere `col` lightening outwards."""
    def f(x, y):
        d = math.hypot(x - c, y - c)
        if d > r: return NONE
        if inside((x - c) / r, (y - c) / r): return (255, 255, 255, 255)
        return mix(col, (255, 255, 255), d / r * 0.3) + (255,)
    return f


class Canvas:
    """A picture drawn shape by shape, each shape painting over what lies below (no blending)."""
    def __init__(self, w, h, edge_at=0.8):
        self.w, self.h, self.edge_at = w, h, edge_at
        self.px = [NONE] * (w * h)

    def put(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y * self.w + x] = c

    def rect(self, x0, y0, w, h, fill):
        for y in range(y0, y0 + h):
            for x in range(x0, x0 + w):
                self.put(x, y, fill)

    def ellipse(self, x0, y0, w, h, fill, edge=None):
        """The ellipse in the box (x0, y0, w, h); `edge` paints its outer rim."""
        cx, cy, rx, ry = x0 + w / 2, y0 + h / 2, w / 2, h / 2
        for y in range(int(y0), int(y0 + h)):
            for x in range(int(x0), int(x0 + w)):
                d = ((x + 0.5 - cx) / rx) ** 2 + ((y + 0.5 - cy) / ry) ** 2
                if d <= 1:
                    self.put(x, y, edge if edge and d > self.edge_at else fill)

    def tri(self, pts, fill):
        xs = [p[0] for p in pts]; ys = [p[1] for p in pts]
        for y in range(min(ys), max(ys) + 1):
            for x in range(min(xs), max(xs) + 1):
                s = []
                for i in range(3):
                    (ax, ay), (bx, by) = pts[i], pts[(i + 1) % 3]
                    s.append((bx - ax) * (y + 0.5 - ay) - (by - ay) * (x + 0.5 - ax))
                if all(v >= 0 for v in s) or all(v <= 0 for v in s):
                    self.put(x, y, fill)

    def save(self, path):
        save(path, self.w, self.h, self.px)


# --- Pillow drawing: new pictures may be made from these ---
def picture(w, h, color=NONE):
    return Image.new("RGBA", (w, h), tuple(color))


def gradient(w, h, top, bottom, horizontal=False):
    """A picture going from `top` to `bottom` (left to right when horizontal)."""
    n = w if horizontal else h
    im = picture(w, h)
    d = ImageDraw.Draw(im)
    for i in range(n):
        c = tuple(int(v) for v in mix(top, bottom, i / max(1, n - 1)))
        if len(c) == 3: c += (255,)
        d.line([(i, 0), (i, h - 1)] if horizontal else [(0, i), (w - 1, i)], fill=c)
    return im


def shapes(im):
    """Pillow's drawing on `im`: rectangle, rounded_rectangle, ellipse, polygon, line ..."""
    return ImageDraw.Draw(im)


def layer(im, top):
    """`top` blended over `im` (both RGBA, the same size)."""
    return Image.alpha_composite(im, top)


def painted(im, paint):
    """`paint` (given a Pillow drawing) on a clear layer blended over `im`: see-through strokes stay so."""
    top = picture(*im.size)
    paint(shapes(top))
    return layer(im, top)


_fonts = {}
FONT_FILES = ["/usr/share/fonts/opentype/noto/NotoSansCJK-%s.ttc",
              "/usr/share/fonts/truetype/noto/NotoSansCJK-%s.ttc"]


def font(size, bold=False):
    """The Noto Sans CJK face for Traditional Chinese at `size` pixels (fonts-noto-cjk)."""
    key = (size, bold)
    if key not in _fonts:
        path = next((p % ("Bold" if bold else "Regular") for p in FONT_FILES
                     if os.path.exists(p % ("Bold" if bold else "Regular"))), None)
        if path is None: raise SystemExit("the Noto CJK font is missing: apt-get install fonts-noto-cjk")
        for index in range(10):
            f = ImageFont.truetype(path, size, index=index)
            if f.getname()[0].endswith(" TC"): break
        _fonts[key] = f
    return _fonts[key]


def caption(im, xy, s, size, color=(255, 255, 255, 255), bold=False, anchor="mm", outline=None, width=0):
    """Writes `s` on `im` anchored at xy (anchor as Pillow's: "mm" centred, "la" top left ...)."""
    ImageDraw.Draw(im).text(xy, s, font=font(size, bold), fill=tuple(color), anchor=anchor,
                            stroke_width=width, stroke_fill=tuple(outline) if outline else None)
    return im
