"""Places drawn small: a sky, the ground and what stands on it. Map tiles, venue cards, ending
pictures and phone photos are laid from these, so one place looks alike wherever it is shown.
Everything is drawn SS times over and averaged down; coordinates are fractions of the picture."""
import math
import random
from PIL import Image, ImageDraw
from .draw import mix

SS = 4


class View:
    """A w x h picture drawn SS times over; (x, y) in 0..1 of its width and height."""
    def __init__(self, w, h, top, bottom, horizon=1.0):
        self.w, self.h = w, h
        self.im = Image.new("RGBA", (w * SS, h * SS), (0, 0, 0, 0))
        self.d = ImageDraw.Draw(self.im)
        H = int(h * SS * horizon)
        for y in range(H):
            self.d.line([(0, y), (w * SS, y)], fill=_c(mix(top, bottom, y / max(1, H - 1))))

    def _pen(self, color):
        """The drawing for `color`: see-through colours go on a layer blended over the picture."""
        if len(color) < 4 or color[3] >= 255:
            return self.d, None
        top = Image.new("RGBA", self.im.size, (0, 0, 0, 0))
        return ImageDraw.Draw(top), top

    def _done(self, top):
        if top is not None: self.im.alpha_composite(top)

    def p(self, x, y):
        return (x * self.w * SS, y * self.h * SS)

    def box(self, x0, y0, x1, y1, color, r=0.0):
        a, b = self.p(x0, y0), self.p(x1, y1)
        d, top = self._pen(color)
        if r: d.rounded_rectangle([a, b], radius=r * self.w * SS, fill=_c(color))
        else: d.rectangle([a, b], fill=_c(color))
        self._done(top)

    def poly(self, pts, color):
        d, top = self._pen(color)
        d.polygon([self.p(x, y) for x, y in pts], fill=_c(color))
        self._done(top)

    def disc(self, x, y, r, color):
        cx, cy = self.p(x, y)
        R = r * self.w * SS
        d, top = self._pen(color)
        d.ellipse([cx - R, cy - R, cx + R, cy + R], fill=_c(color))
        self._done(top)

    def oval(self, x0, y0, x1, y1, color):
        d, top = self._pen(color)
        d.ellipse([self.p(x0, y0), self.p(x1, y1)], fill=_c(color))
        self._done(top)

    def line(self, pts, color, width):
        d, top = self._pen(color)
        d.line([self.p(x, y) for x, y in pts], fill=_c(color), width=max(1, int(width * self.w * SS)))
        self._done(top)

    def glow(self, x, y, r, color, alpha=120, steps=8):
        top = Image.new("RGBA", self.im.size, (0, 0, 0, 0))
        td = ImageDraw.Draw(top)
        cx, cy = self.p(x, y)
        for k in range(steps, 0, -1):
            R = r * self.w * SS * k / steps
            td.ellipse([cx - R, cy - R, cx + R, cy + R], fill=(*color[:3], int(alpha / steps)))
        self.im.alpha_composite(top)

    def image(self):
        return self.im.convert("RGBa").reduce(SS).convert("RGBA")


def _c(c):
    c = tuple(int(round(v)) for v in c)
    return c if len(c) == 4 else c + (255,)


# --- parts -------------------------------------------------------------------------------------

def stars(v, seed, n=18, top=0.0, bottom=0.45):
    rnd = random.Random(seed)
    for _ in range(n):
        v.disc(rnd.random(), top + rnd.random() * (bottom - top), 0.004 + rnd.random() * 0.006, (255, 252, 230))


def clouds(v, seed, n=3, y=0.18, color=(255, 255, 255, 230)):
    rnd = random.Random(seed)
    for _ in range(n):
        x, yy, s = rnd.random(), y + rnd.random() * 0.12, 0.06 + rnd.random() * 0.05
        for dx, dy, r in ((-1.2, 0.2, 0.7), (0, 0, 1), (1.1, 0.25, 0.75)):
            v.disc(x + dx * s, yy + dy * s, r * s, color)


def skyline(v, base, color, seed, lit=None, tall=0.35, n=9):
    """A row of city blocks standing on `base`; windows lit in `lit` when given."""
    rnd = random.Random(seed)
    x = -0.05
    while x < 1.05:
        w = 0.07 + rnd.random() * 0.08
        h = tall * (0.35 + rnd.random() * 0.65)
        v.box(x, base - h, x + w, base, color)
        if lit:
            for wy in range(int(h / 0.05)):
                for wx in range(int(w / 0.035)):
                    if rnd.random() < 0.45:
                        X, Y = x + 0.012 + wx * 0.035, base - h + 0.02 + wy * 0.05
                        v.box(X, Y, X + 0.014, Y + 0.02, lit)
        x += w + 0.005


def hills(v, base, color, seed, height=0.08):
    rnd = random.Random(seed)
    pts = [(0, 1.0), (0, base)]
    for k in range(13):
        pts.append((k / 12, base - height * (0.4 + 0.6 * abs(math.sin(k * 1.3 + rnd.random())))))
    pts += [(1, base), (1, 1.0)]
    v.poly(pts, color)


def house(v, x, base, w, h, wall, roof, door=(150, 100, 80), lit=(255, 236, 170)):
    """A house: walls, a pitched roof, a door and two windows."""
    v.box(x, base - h, x + w, base, wall)
    v.poly([(x - w * 0.1, base - h), (x + w / 2, base - h - w * 0.45), (x + w * 1.1, base - h)], roof)
    v.box(x + w * 0.4, base - h * 0.45, x + w * 0.6, base, door)
    for wx in (0.12, 0.7):
        v.box(x + w * wx, base - h * 0.8, x + w * (wx + 0.18), base - h * 0.52, lit)


def awning(v, x0, x1, y, depth, a, b, stripes=6):
    step = (x1 - x0) / stripes
    for k in range(stripes):
        c = a if k % 2 == 0 else b
        v.poly([(x0 + k * step, y), (x0 + (k + 1) * step, y), (x0 + (k + 1) * step + step * 0.1, y + depth),
                (x0 + k * step + step * 0.1, y + depth)], c)


def lanterns(v, y, color, n=7, sag=0.04):
    pts = [(k / (n - 1), y + sag * math.sin(math.pi * k / (n - 1))) for k in range(n)]
    v.line(pts, (90, 60, 50), 0.006)
    for x, yy in pts[1:-1]:
        v.oval(x - 0.03, yy + 0.005, x + 0.03, yy + 0.07, color)
        v.box(x - 0.012, yy + 0.065, x + 0.012, yy + 0.078, (200, 150, 60))


def spotlights(v, x, y, color=(255, 250, 220, 70), spread=0.22, n=3):
    for k in range(n):
        dx = (k - (n - 1) / 2) * 0.35
        v.poly([(x + dx * 0.2, y), (x + dx - spread / 2, 1.0), (x + dx + spread / 2, 1.0)], color)


def sea(v, top, color, sand=None, sand_top=0.8):
    v.box(0, top, 1, 1, color)
    for k in range(5):
        yy = top + 0.03 + k * (sand_top - top) / 5
        v.line([(0.05 + 0.13 * (k % 2), yy), (0.35 + 0.1 * (k % 3), yy)], mix(color, (255, 255, 255), 0.5), 0.008)
        v.line([(0.55 + 0.05 * (k % 2), yy + 0.015), (0.9, yy + 0.015)], mix(color, (255, 255, 255), 0.45), 0.008)
    if sand:
        v.poly([(0, sand_top + 0.04), (0.5, sand_top - 0.02), (1, sand_top + 0.03), (1, 1), (0, 1)], sand)


# --- places ------------------------------------------------------------------------------------

def home(w, h, wall, roof, seed=0, dusk=False, kind=0):
    """A lead's home on a street with a tree and a garden wall, each lead's its own kind: 0 a
    house with a pitched roof, 1 a flat in a block with balconies, 2 a flat-roofed modern house
    with a wide window, 3 a cottage with a porch and a chimney."""
    top, bottom = ((250, 170, 140), (255, 222, 180)) if dusk else ((150, 200, 250), (222, 240, 255))
    v = View(w, h, top, bottom)
    clouds(v, seed, 2, 0.1)
    hills(v, 0.68, (150, 200, 150), seed, 0.1)
    v.box(0, 0.78, 1, 1, (190, 210, 160))
    lit = (255, 236, 170)
    if kind == 1:
        v.box(0.3, 0.14, 0.76, 0.8, wall)
        v.box(0.28, 0.1, 0.78, 0.16, roof)
        for row in range(3):
            y = 0.22 + row * 0.18
            for wx in (0.35, 0.57):
                v.box(wx, y, wx + 0.13, y + 0.09, lit)
                v.box(wx - 0.01, y + 0.09, wx + 0.14, y + 0.12, roof)
        v.box(0.47, 0.68, 0.59, 0.8, (150, 100, 80))
    elif kind == 2:
        v.box(0.22, 0.4, 0.8, 0.8, wall)
        v.box(0.2, 0.35, 0.82, 0.41, roof)
        v.box(0.5, 0.26, 0.8, 0.36, wall)
        v.box(0.48, 0.22, 0.82, 0.27, roof)
        v.box(0.27, 0.48, 0.58, 0.7, (190, 220, 240))
        v.line([(0.425, 0.48), (0.425, 0.7)], wall, 0.012)
        v.box(0.65, 0.56, 0.75, 0.8, (120, 110, 110))
    elif kind == 3:
        v.box(0.62, 0.28, 0.68, 0.44, (150, 90, 70))
        house(v, 0.26, 0.8, 0.5, 0.3, wall, roof, lit=lit)
        v.box(0.22, 0.62, 0.8, 0.65, roof)
        for px in (0.24, 0.77):
            v.box(px, 0.65, px + 0.02, 0.8, (150, 110, 80))
    else:
        house(v, 0.24, 0.8, 0.52, 0.34, wall, roof)
    v.disc(0.13, 0.6, 0.1, (96, 160, 100))
    v.box(0.12, 0.64, 0.145, 0.8, (130, 90, 60))
    v.box(0, 0.8, 1, 0.84, (220, 210, 200))
    v.box(0, 0.84, 1, 1, (200, 190, 186))
    return v.image()


def cafe(w, h, seed=0):
    v = View(w, h, (160, 206, 240), (230, 244, 255))
    clouds(v, seed, 2, 0.1)
    v.box(0.08, 0.3, 0.92, 0.86, (246, 232, 210))
    v.box(0.08, 0.26, 0.92, 0.33, (140, 96, 70))
    awning(v, 0.06, 0.94, 0.33, 0.1, (230, 110, 110), (255, 246, 236), 7)
    v.box(0.16, 0.5, 0.48, 0.84, (200, 230, 240))
    v.box(0.58, 0.5, 0.8, 0.86, (150, 100, 70))
    v.disc(0.32, 0.64, 0.05, (255, 250, 245))
    v.box(0.3, 0.6, 0.34, 0.66, (150, 100, 70))
    v.box(0, 0.86, 1, 1, (210, 196, 180))
    v.box(0.82, 0.72, 0.9, 0.86, (120, 80, 60))
    v.box(0.8, 0.68, 0.92, 0.74, (90, 150, 90), 0.02)
    return v.image()


def studio(w, h, seed=0, mic=True):
    """A recording room: the window to the booth, a microphone (unless a singer stands in
    front of it), a mixing desk."""
    v = View(w, h, (70, 64, 100), (110, 96, 140))
    for k in range(6):
        v.box(0.04 + k * 0.16, 0.06, 0.16 + k * 0.16, 0.3, (90, 82, 124) if k % 2 else (100, 92, 136))
    v.box(0.08, 0.34, 0.92, 0.64, (40, 36, 60), 0.03)
    v.box(0.11, 0.37, 0.89, 0.61, (120, 170, 210), 0.02)
    v.glow(0.5, 0.5, 0.3, (255, 240, 200), 90)
    if mic:
        v.line([(0.5, 0.62), (0.5, 0.44)], (60, 60, 70), 0.012)
        v.oval(0.46, 0.38, 0.54, 0.48, (200, 200, 210))
    v.poly([(0, 0.72), (1, 0.72), (1, 1), (0, 1)], (60, 50, 70))
    v.box(0.1, 0.68, 0.9, 0.8, (46, 40, 56), 0.02)
    for k in range(9):
        x = 0.15 + k * 0.085
        v.line([(x, 0.7), (x, 0.78)], (90, 90, 110), 0.006)
        v.box(x - 0.015, 0.72 + 0.01 * (k % 4), x + 0.015, 0.735 + 0.01 * (k % 4), (250, 200, 120))
    return v.image()


def market(w, h, seed=0):
    """A night market: stalls under lanterns, a lit street."""
    v = View(w, h, (34, 30, 70), (90, 60, 110))
    stars(v, seed, 14, 0, 0.3)
    skyline(v, 0.48, (50, 42, 80), seed, (250, 220, 140), 0.3)
    lanterns(v, 0.16, (240, 80, 70))
    v.box(0, 0.7, 1, 1, (80, 60, 70))
    for k, col in enumerate(((230, 90, 80), (250, 180, 70), (230, 90, 80))):
        x = 0.04 + k * 0.33
        v.box(x, 0.5, x + 0.28, 0.74, (120, 80, 60))
        awning(v, x - 0.01, x + 0.29, 0.44, 0.08, col, (255, 240, 220), 5)
        v.glow(x + 0.14, 0.6, 0.14, (255, 220, 140), 110)
        v.box(x + 0.03, 0.6, x + 0.25, 0.66, (250, 236, 200))
    return v.image()


def beach(w, h, seed=0, dusk=True):
    top, bottom = ((250, 150, 130), (255, 214, 160)) if dusk else ((130, 196, 250), (210, 236, 255))
    v = View(w, h, top, bottom)
    v.glow(0.5, 0.5, 0.3, (255, 240, 190), 140)
    v.disc(0.5, 0.5, 0.1, (255, 236, 170))
    clouds(v, seed, 2, 0.1, (255, 236, 230, 200))
    sea(v, 0.52, (90, 150, 200) if dusk else (70, 160, 220), (246, 222, 170), 0.78)
    v.line([(0.82, 0.9), (0.86, 0.58)], (130, 90, 60), 0.012)
    for a in (-60, -20, 20, 60, 100):
        r = math.radians(a - 90)
        v.line([(0.86, 0.58), (0.86 + 0.12 * math.cos(r), 0.58 + 0.08 * math.sin(r) + 0.03)], (70, 140, 80), 0.02)
    return v.image()


def arena(w, h, seed=0, color=(200, 210, 240), lit=(255, 230, 150), night=True):
    """A concert hall: a dome or a hall with banners, lit at night, a crowd's lights before it."""
    top, bottom = ((30, 36, 80), (110, 80, 140)) if night else ((140, 196, 250), (220, 238, 255))
    v = View(w, h, top, bottom)
    if night: stars(v, seed, 16, 0, 0.35)
    skyline(v, 0.66, mix(bottom, (0, 0, 0), 0.35), seed + 3, None, 0.22)
    rnd = random.Random(seed)
    kind = seed % 3
    if kind == 0:  # a dome
        v.oval(0.12, 0.32, 0.88, 0.9, color)
        v.box(0.1, 0.6, 0.9, 0.76, mix(color, (0, 0, 0), 0.15))
        for k in range(7):
            x = 0.16 + k * 0.114
            v.box(x, 0.63, x + 0.06, 0.72, lit)
    elif kind == 1:  # a round theatre with columns
        v.box(0.14, 0.4, 0.86, 0.76, color)
        v.poly([(0.1, 0.42), (0.5, 0.24), (0.9, 0.42)], mix(color, (0, 0, 0), 0.18))
        for k in range(6):
            x = 0.19 + k * 0.118
            v.box(x, 0.46, x + 0.04, 0.76, mix(color, (255, 255, 255), 0.4))
    else:  # a hall with a big screen
        v.box(0.1, 0.36, 0.9, 0.76, color)
        v.box(0.2, 0.42, 0.8, 0.62, (60, 50, 90))
        v.box(0.23, 0.45, 0.77, 0.59, lit)
        v.disc(0.5, 0.52, 0.05, (255, 150, 180))
    v.box(0, 0.76, 1, 1, mix(bottom, (0, 0, 0), 0.5))
    for _ in range(40):
        x, y = rnd.random(), 0.8 + rnd.random() * 0.18
        v.disc(x, y, 0.008, rnd.choice([(255, 150, 190), (150, 200, 255), (255, 230, 140)]))
    return v.image()


def rehearsal(w, h, seed=0):
    """A rehearsal room at night: wooden floor, a mirror wall, a bench with water bottles."""
    v = View(w, h, (230, 214, 196), (244, 232, 218))
    v.box(0.05, 0.12, 0.95, 0.6, (190, 214, 230))
    for k in range(4):
        v.line([(0.1 + k * 0.25, 0.14), (0.05 + k * 0.25, 0.58)], (230, 244, 250), 0.01)
    v.box(0, 0.6, 1, 1, (196, 150, 110))
    for k in range(6):
        v.line([(0, 0.66 + k * 0.07), (1, 0.66 + k * 0.07)], (176, 130, 94), 0.006)
    v.box(0.58, 0.66, 0.94, 0.72, (110, 80, 70))
    for k in range(3):
        x = 0.64 + k * 0.09
        v.box(x, 0.56, x + 0.04, 0.66, (150, 200, 240))
    v.box(0.12, 0.52, 0.36, 0.66, (60, 60, 70), 0.02)
    v.disc(0.18, 0.59, 0.035, (110, 110, 120))
    v.disc(0.3, 0.59, 0.035, (110, 110, 120))
    return v.image()


def rooftop(w, h, seed=0):
    """A rooftop at night: stars, the city below, a railing."""
    v = View(w, h, (16, 22, 60), (70, 70, 130))
    stars(v, seed, 40, 0, 0.6)
    v.disc(0.78, 0.16, 0.07, (255, 248, 220))
    skyline(v, 0.78, (40, 40, 80), seed, (250, 220, 150), 0.25)
    v.box(0, 0.78, 1, 1, (60, 56, 80))
    v.line([(0, 0.74), (1, 0.74)], (150, 150, 170), 0.01)
    for k in range(11):
        v.line([(k / 10, 0.74), (k / 10, 0.82)], (150, 150, 170), 0.008)
    return v.image()


def stage(w, h, seed=0, color=(220, 80, 120)):
    """A lit stage: curtains, spotlights, a crowd's lights."""
    v = View(w, h, (40, 24, 60), (90, 40, 90))
    v.box(0, 0, 1, 0.08, mix(color, (0, 0, 0), 0.3))
    for k in range(9):
        v.oval(k / 8 - 0.08, -0.03, k / 8 + 0.08, 0.12, mix(color, (0, 0, 0), 0.2))
    v.poly([(0, 0), (0.2, 0), (0.12, 0.7), (0, 0.75)], color)
    v.poly([(1, 0), (0.8, 0), (0.88, 0.7), (1, 0.75)], color)
    spotlights(v, 0.5, 0.05)
    v.poly([(0.1, 0.66), (0.9, 0.66), (1, 0.8), (0, 0.8)], (140, 100, 80))
    for k in range(1, 5):  # the boards
        y = 0.66 + 0.14 * (k / 5) ** 1.3
        x = 0.1 * (1 - (y - 0.66) / 0.14)
        v.line([(x, y), (1 - x, y)], (118, 82, 66), 0.003)
    v.glow(0.5, 0.72, 0.3, (255, 220, 180), 60)
    v.box(0, 0.8, 1, 0.815, (90, 60, 50))
    v.box(0, 0.815, 1, 1, (24, 16, 36))
    rnd = random.Random(seed)
    for _ in range(50):
        v.disc(rnd.random(), 0.82 + rnd.random() * 0.16, 0.007, rnd.choice([(255, 150, 190), (150, 200, 255), (255, 230, 140)]))
    return v.image()


def office(w, h, seed=0):
    """The agency's building by day: a glass front over the street, the city behind."""
    v = View(w, h, (150, 200, 246), (224, 240, 255))
    clouds(v, seed, 2, 0.1)
    skyline(v, 0.8, (190, 204, 226), seed, None, 0.45)
    v.box(0.22, 0.16, 0.78, 0.84, (120, 150, 190))
    for r in range(7):
        for c in range(5):
            X, Y = 0.25 + c * 0.105, 0.2 + r * 0.085
            v.box(X, Y, X + 0.085, Y + 0.065, (200, 226, 250) if (r + c + seed) % 3 else (250, 236, 190))
    v.box(0.4, 0.72, 0.6, 0.84, (70, 90, 120))
    v.box(0.36, 0.66, 0.64, 0.7, (240, 120, 150))
    v.box(0, 0.84, 1, 1, (200, 200, 206))
    return v.image()


def dorm(w, h, seed=0):
    """A dorm room in the evening: the window's dusk, a desk with a lamp and an open notebook."""
    v = View(w, h, (246, 232, 224), (238, 222, 214))
    v.box(0.08, 0.1, 0.46, 0.56, (250, 250, 250))
    v2 = [(250, 170, 150), (255, 214, 180)]
    for k in range(20):
        y = 0.12 + k * 0.021
        v.box(0.1, y, 0.44, y + 0.022, mix(v2[0], v2[1], k / 19))
    for k, (x, t) in enumerate(((0.1, 0.4), (0.16, 0.44), (0.24, 0.38), (0.31, 0.46), (0.38, 0.41))):
        v.box(x, t, x + 0.065, 0.56, (170, 120, 140))
        v.box(x + 0.02, t + 0.03, x + 0.035, t + 0.05, (255, 230, 170))
    v.line([(0.27, 0.1), (0.27, 0.56)], (250, 250, 250), 0.01)
    v.box(0, 0.7, 1, 1, (200, 160, 130))
    v.box(0.5, 0.58, 0.98, 0.64, (170, 120, 90))
    v.box(0.54, 0.64, 0.58, 0.9, (150, 104, 80))
    v.box(0.9, 0.64, 0.94, 0.9, (150, 104, 80))
    v.glow(0.84, 0.42, 0.2, (255, 236, 170), 120)
    v.poly([(0.78, 0.34), (0.9, 0.34), (0.93, 0.44), (0.75, 0.44)], (250, 210, 120))
    v.line([(0.84, 0.44), (0.84, 0.58)], (120, 100, 90), 0.012)
    v.poly([(0.58, 0.56), (0.7, 0.54), (0.72, 0.58), (0.6, 0.6)], (255, 255, 255))
    v.poly([(0.7, 0.54), (0.8, 0.55), (0.8, 0.59), (0.72, 0.58)], (246, 246, 252))
    v.box(0.04, 0.62, 0.4, 0.74, (150, 170, 220), 0.02)
    v.box(0.04, 0.58, 0.16, 0.64, (255, 255, 255), 0.02)
    return v.image()
