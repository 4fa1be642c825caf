"""Pictures several scripts draw alike: the four attributes' marks (a heart for 決斷, a note for
創意, a star for 親和, a smiling face for 行動), white on a disc of the attribute's colours."""
import math
from PIL import Image
from .draw import mix, picture, shapes

K = 8  # drawn K times larger, then scaled down: smooth edges at 32 pixels
# light and deep colour of attributes 1 to 4
ATTR_COLOURS = {1: ((255, 182, 206), (255, 120, 170)), 2: ((170, 210, 255), (100, 140, 240)),
                3: ((255, 214, 150), (255, 150, 90)), 4: ((210, 180, 255), (150, 110, 230))}
WHITE = (255, 255, 255, 255)


def attribute(attr, S=32):
    """Attribute `attr` (1 to 4) as an S x S picture."""
    light, deep = ATTR_COLOURS[attr]
    N = S * K
    im = picture(N, N)
    d = shapes(im)
    for k in range(24):  # the disc, light at the top left to deep at its rim
        t = k / 23
        r = N / 2 * (1 - 0.45 * t)
        cx, cy = N / 2 - N * 0.08 * t, N / 2 - N * 0.08 * t
        d.ellipse([cx - r, cy - r, cx + r - 1, cy + r - 1], fill=tuple(int(v) for v in mix(deep, light, t)) + (255,))
    u = N / 32  # the marks in units of a 32-pixel picture
    P = lambda pts: [(16 * u + x * u, 16 * u + y * u) for x, y in pts]
    E = lambda x0, y0, x1, y1: [16 * u + x0 * u, 16 * u + y0 * u, 16 * u + x1 * u, 16 * u + y1 * u]
    if attr == 1:
        d.ellipse(E(-8.5, -7, 0.5, 2), fill=WHITE)
        d.ellipse(E(-0.5, -7, 8.5, 2), fill=WHITE)
        d.polygon(P([(-8.2, -1.5), (8.2, -1.5), (0, 8.5)]), fill=WHITE)
    elif attr == 2:
        d.ellipse(E(-7, 2, 0, 8), fill=WHITE)
        d.rectangle(E(-2, -8, 0.5, 5), fill=WHITE)
        d.polygon(P([(-2, -8.5), (7, -5.5), (7, -1.5), (0.5, -4)]), fill=WHITE)
    elif attr == 3:
        pts = []
        for k in range(10):
            a = -math.pi / 2 + k * math.pi / 5
            rr = 9.5 if k % 2 == 0 else 4.2
            pts.append((math.cos(a) * rr, math.sin(a) * rr + 0.6))
        d.polygon(P(pts), fill=WHITE)
    else:
        d.ellipse(E(-8.5, -8.5, 8.5, 8.5), fill=WHITE)
        eye = tuple(int(v) for v in deep) + (255,)
        d.ellipse(E(-5, -4, -2, -0.5), fill=eye)
        d.ellipse(E(2, -4, 5, -0.5), fill=eye)
        d.arc(E(-5, -3, 5, 5.5), 25, 155, fill=eye, width=int(1.8 * u))
    return im.resize((S, S), Image.LANCZOS)


def fragment(S=36):
    """The mark of a card's fragment: a golden card broken in two along a jagged crack, a spark
    at the break."""
    N = S * K
    im = picture(N, N)
    d = shapes(im)
    u = N / 36
    P = lambda pts, dx=0, dy=0: [((x + dx) * u, (y + dy) * u) for x, y in pts]
    crack = [(25, 4), (19, 13), (23, 17), (15, 24), (18, 28), (11, 33)]
    left = [(4, 6), (8, 3)] + crack + [(6, 33), (3, 29)]
    right = [(27, 3), (31, 6), (31, 31), (28, 34), (13, 34)] + crack[::-1][1:]
    rim, face = (205, 130, 40, 255), (255, 205, 90, 255)
    for part, (dx, dy) in ((left, (-1.2, 0.6)), (right, (1.2, -0.6))):
        d.polygon(P(part, dx, dy), fill=WHITE)
        d.line(P(part + part[:1], dx, dy), fill=WHITE, width=int(3 * u), joint="curve")
        d.polygon(P(part, dx, dy), fill=rim)
    inner = lambda part, dx, dy: [(x + (18 - x) * 0.16 + dx, y + (18 - y) * 0.16 + dy) for x, y in part]
    d.polygon(P(inner(left, -1.2, 0.6)), fill=face)
    d.polygon(P(inner(right, 1.2, -0.6)), fill=face)
    # a small star on the larger piece
    pts = []
    for k in range(10):
        a = -math.pi / 2 + k * math.pi / 5
        rr = 5 if k % 2 == 0 else 2.2
        pts.append((24.5 + math.cos(a) * rr, 21 + math.sin(a) * rr))
    d.polygon(P(pts), fill=WHITE)
    return im.resize((S, S), Image.LANCZOS)
