"""The sample world's people, each with one look wherever a screen shows them: a face, hair,
eyes and a usual outfit per character, drawn at any size as a round avatar, a bust, a
standing figure or the dialogue portrait's three layers.

Characters go by their number in the character table (m_Num): 1 to 4 the leads, 5 the
manager, 6 the producer, 0 the player; the experts by 100 and their expert id, the fans who
comment on the news by 201 to 203. A card dresses its character in the card's own
outfit (`Outfit`); face and hair stay the character's. Shapes are given in head units (the
face's half width, its centre at the origin, y growing downwards) and drawn four times over
size, then averaged down, so every edge is smooth.

A picture of people says whom it shows (`shows`): draw.save writes it into the PNG as its
"people" text ("3:顧星辰", several joined by ","), which the gallery's check reads to tell one
person with two faces or two people with one (tools/gallery/truth.py)."""
import math
from PIL import Image, ImageChops, ImageDraw

from .draw import mix

SS = 4  # drawn this many times larger, then averaged down
SKIN = (253, 231, 218)
SKIN_SHADE = (240, 198, 186)


def darker(c, k=0.62):
    """Colour c darkened to k of itself (its alpha dropped)."""
    return tuple(int(v * k) for v in c[:3])


def lighter(c, k=0.35):
    """Colour c moved k of the way to white (its alpha dropped)."""
    return tuple(int(v + (255 - v) * k) for v in c[:3])


def _rgba(c, a=255):
    return tuple(int(v) for v in c[:3]) + (int(a),)


class Outfit:
    """What a figure wears: a jacket over a shirt, an accent (tie, trim), trousers or a skirt."""
    def __init__(self, jacket, shirt=(250, 250, 252), accent=(240, 120, 150), legs=None, shoes=(70, 55, 70),
                 skirt=False, open_front=True):
        self.jacket, self.shirt, self.accent = jacket, shirt, accent
        self.legs = legs if legs is not None else darker(jacket, 0.55)
        self.shoes, self.skirt, self.open_front = shoes, skirt, open_front


class Look:
    """A character's face and hair, and the outfit a screen without a card shows."""
    def __init__(self, name, hair, eyes, style, outfit, theme, female=False, mouth="smile", extra=(),
                 face=None, eye=None, brow=None, flip=False):
        self.name, self.hair, self.eyes, self.style = name, hair, eyes, style
        self.outfit, self.theme, self.female, self.mouth, self.extra = outfit, theme, female, mouth, set(extra)
        self.face = face or ("soft" if female else "oval")  # keys of FACES, EYE_SHAPES and BROWS
        self.eye = eye or ("doe" if female else "gentle")
        self.brow = brow or ("thin" if female else "soft")
        self.flip = flip  # the hair drawn mirrored: parted and swept the other way


LOOKS = {
    # 林柏宇, the gentle pianist: dark violet hair, a long fringe swept over his left eye; soft
    # drooping eyes in an even oval face; a white jacket and a pink tie.
    1: Look("林柏宇", (84, 58, 104), (122, 84, 168), "swept",
            Outfit((244, 244, 250), (230, 236, 250), (226, 98, 138), (92, 96, 130)), (255, 222, 234),
            face="oval", eye="gentle", brow="soft"),
    # 沈知遠, the sharp-tongued composer: neat short navy hair with a side part, a narrow face with
    # a pointed chin, sharp narrow eyes behind glasses, stern brows, a dark coat.
    2: Look("沈知遠", (40, 48, 80), (64, 104, 164), "parted",
            Outfit((58, 62, 88), (214, 222, 236), (150, 170, 220), (44, 46, 62)), (214, 228, 252), mouth="calm",
            extra=("glasses",), face="sharp", eye="sharp", brow="stern"),
    # 顧星辰, the bright idol: big fluffy silver hair with a cowlick, a round young face, big round
    # bright blue eyes under raised brows, a star earring.
    3: Look("顧星辰", (214, 212, 232), (70, 140, 220), "fluffy",
            Outfit((250, 214, 228), (255, 255, 255), (246, 190, 70), (120, 110, 160)), (255, 238, 200),
            mouth="grin", extra=("earring",), face="round", eye="bright", brow="high"),
    # 韓以澈, the new actor and basketball captain: tall spiky warm brown hair, a square jaw,
    # confident half-lidded eyes under thick brows, an orange jacket.
    4: Look("韓以澈", (156, 92, 52), (126, 86, 46), "spiky",
            Outfit((244, 146, 80), (252, 244, 226), (80, 150, 110), (70, 80, 110)), (214, 242, 222), mouth="smirk",
            face="square", eye="lidded", brow="bold"),
    # 周姐, the manager: long sleek dark hair parted on the left and swept across, no fringe; a
    # narrow face, lifted eyes behind red glasses, a rose blazer and a skirt.
    5: Look("周姐", (52, 40, 52), (96, 66, 80), "sidepart",
            Outfit((206, 100, 134), (252, 240, 244), (250, 220, 120), (60, 50, 70), skirt=True), (255, 226, 236),
            female=True, mouth="calm", extra=("glasses",), face="heart", eye="cat", brow="sleek"),
    # 阿哲, the producer: short brown hair under a mustard cap (bright, so it reads as a cap at any
    # size), a little stubble, a green jacket.
    6: Look("阿哲", (86, 60, 44), (92, 70, 50), "cap",
            Outfit((96, 132, 112), (236, 232, 220), (228, 160, 64), (70, 70, 84)), (226, 240, 222), mouth="calm",
            extra=("stubble",), face="square", eye="lidded", brow="bold"),
    # 星野光, the player: long full golden hair with bangs and a star pin, a small round face and
    # big bright eyes.
    0: Look("星野光", (238, 186, 104), (170, 110, 70), "long",
            Outfit((250, 180, 200), (255, 250, 250), (255, 220, 120), (240, 150, 180), skirt=True), (255, 240, 214),
            female=True, extra=("pin",), face="soft", eye="doe", brow="thin"),
    # The experts (the expert table's 1, 2, 3 and 5): the vocal teacher 葉蓁, the dance teacher 馬克,
    # the stylist 小薰 and the photographer 阿鏡 (the star pin is the player's alone).
    101: Look("葉蓁", (110, 66, 96), (130, 80, 120), "sidepart",
              Outfit((150, 110, 190), (250, 244, 252), (240, 200, 230), (90, 70, 110), skirt=True), (240, 228, 252),
              female=True, mouth="calm", face="heart", eye="gentle", brow="sleek", flip=True),
    102: Look("馬克", (40, 110, 140), (50, 110, 150), "spiky",
              Outfit((70, 170, 190), (240, 250, 252), (250, 210, 90), (50, 60, 80), open_front=False), (214, 240, 246),
              face="square", eye="sharp", brow="bold"),
    103: Look("小薰", (214, 120, 70), (150, 90, 60), "bob",
              Outfit((246, 196, 120), (255, 250, 240), (230, 110, 130), (120, 90, 80), skirt=True), (255, 236, 214),
              female=True, face="soft", eye="doe", brow="thin"),
    105: Look("阿鏡", (92, 70, 60), (90, 70, 60), "cap",
              Outfit((120, 120, 140), (230, 230, 236), (200, 90, 80), (60, 60, 70)), (232, 232, 240), mouth="grin",
              face="round", eye="gentle", brow="high"),
    # The fans who comment on the news: 小芊, 阿浩, 米雪 and 小星.
    201: Look("小芊", (120, 80, 60), (110, 80, 60), "pony",
              Outfit((250, 170, 180), (255, 250, 250), (255, 230, 150), (200, 120, 140), skirt=True), (255, 226, 232),
              female=True, face="soft", eye="doe", brow="thin"),
    202: Look("阿浩", (50, 50, 70), (70, 90, 140), "crop",
              Outfit((140, 180, 240), (250, 250, 255), (250, 250, 255), (70, 80, 110), open_front=False), (214, 230, 252),
              face="round", eye="gentle", brow="high"),
    203: Look("米雪", (170, 120, 70), (120, 100, 60), "bob",
              Outfit((170, 214, 150), (255, 255, 245), (250, 230, 140), (110, 120, 90), skirt=True), (236, 246, 214),
              female=True, face="heart", eye="cat", brow="sleek"),
    204: Look("小星", (70, 90, 150), (80, 110, 170), "spiky",
              Outfit((250, 210, 120), (255, 252, 244), (90, 130, 200), (80, 90, 120), open_front=False), (226, 236, 255),
              mouth="grin", extra=("earring",), face="round", eye="bright", brow="high"),
}


def _shown(im):
    return {int(part.split(":")[0]) for part in im.info.get("people", "").split(",") if part}


def shows(im, *looks):
    """Marks picture `im` as showing the people `looks` (keys of LOOKS) besides those it shows
    already; gives `im`."""
    keys = _shown(im) | set(looks)
    if keys:
        im.info["people"] = ",".join("%d:%s" % (k, LOOKS[k].name) for k in sorted(keys))
    return im


def carry(im, *sources):
    """`im` marked with the people of the pictures it was laid from; gives `im`."""
    return shows(im, *set().union(*(_shown(s) for s in sources)))


# --- the drawing surface ---------------------------------------------------------------------

class Pen:
    """Model shapes on a picture drawn SS times over: model (x, y) lands on (ox + s x, oy + s y)
    in output pixels."""
    def __init__(self, w, h, ox, oy, s):
        self.w, self.h = w, h
        self.ox, self.oy, self.s = ox * SS, oy * SS, s * SS
        self.fx = 1  # -1 draws mirrored left to right
        self.im = Image.new("RGBA", (w * SS, h * SS), (0, 0, 0, 0))
        self.d = ImageDraw.Draw(self.im)

    def p(self, x, y):
        return (self.ox + self.fx * x * self.s, self.oy + y * self.s)

    def width(self, w):
        return max(1, int(round(w * self.s)))

    def poly(self, pts, fill, line=None, lw=0.045):
        pts = [self.p(x, y) for x, y in pts]
        if line is None:
            self.d.polygon(pts, fill=_rgba(fill))
        else:
            self.d.polygon(pts, fill=_rgba(fill), outline=_rgba(line), width=self.width(lw))

    def oval(self, cx, cy, rx, ry, fill=None, line=None, lw=0.045):
        x0, y0 = self.p(cx - rx, cy - ry)
        x1, y1 = self.p(cx + rx, cy + ry)
        self.d.ellipse([x0, y0, x1, y1], fill=_rgba(fill) if fill else None, outline=_rgba(line) if line else None,
                       width=self.width(lw) if line else 0)

    def line(self, pts, color, lw=0.05):
        self.d.line([self.p(x, y) for x, y in pts], fill=_rgba(color), width=self.width(lw), joint="curve")
        r = self.width(lw) / 2
        for q in (pts[0], pts[-1]):  # round caps
            x, y = self.p(*q)
            self.d.ellipse([x - r, y - r, x + r, y + r], fill=_rgba(color))

    def layer(self):
        """A clear pen over the same frame, for a part that is masked before it joins."""
        other = Pen.__new__(Pen)
        other.w, other.h, other.ox, other.oy, other.s, other.fx = self.w, self.h, self.ox, self.oy, self.s, self.fx
        other.im = Image.new("RGBA", self.im.size, (0, 0, 0, 0))
        other.d = ImageDraw.Draw(other.im)
        return other

    def join(self, other, mask=None):
        """`other` laid over this picture, cut to where `mask` (a pen's shapes) covers."""
        top = other.im
        if mask is not None:
            a = ImageChops.multiply(top.getchannel("A"), mask.im.getchannel("A"))
            top = top.copy()
            top.putalpha(a)
        self.im.alpha_composite(top)

    def picture(self):
        """The finished picture at its own size (edges averaged over the SS x SS samples)."""
        return self.im.convert("RGBa").reduce(SS).convert("RGBA")


def arc(cx, cy, rx, ry, a0, a1, n=24):
    """Points along an ellipse from angle a0 to a1 (degrees, 0 to the right, 90 down)."""
    return [(cx + rx * math.cos(math.radians(a0 + (a1 - a0) * i / n)),
             cy + ry * math.sin(math.radians(a0 + (a1 - a0) * i / n))) for i in range(n + 1)]


# Face shapes: the face's width, how far the chin reaches, how much the jaw narrows towards it
# (taper, and p: low gives a long V, high a wide jaw that turns late) and how square the lower
# half is (sq below 1 squares it off).
FACES = {
    "oval": dict(w=1.0, chin=1.22, taper=0.3, p=2.0, sq=1.0),     # soft, even
    "sharp": dict(w=0.93, chin=1.36, taper=0.5, p=1.4, sq=1.0),   # narrow, long, a pointed chin
    "round": dict(w=1.04, chin=1.08, taper=0.2, p=2.4, sq=1.0),   # full cheeks, a short chin
    "square": dict(w=1.03, chin=1.2, taper=0.34, p=3.4, sq=0.8),  # a wide jaw that turns late
    "heart": dict(w=0.94, chin=1.14, taper=0.52, p=1.5, sq=1.0),  # a woman's: narrow, a small point
    "soft": dict(w=0.96, chin=1.04, taper=0.36, p=1.8, sq=1.0),   # a woman's: small and round
}


def face_outline(look=None, n=72):
    """The face: round above, narrowing to the chin of the look's face shape below."""
    f = FACES[getattr(look, "face", None) or "oval"]
    pts = []
    for i in range(n):
        t = 2 * math.pi * i / n
        x, y = math.cos(t), math.sin(t)
        if y > 0:
            x = math.copysign(abs(x) ** f["sq"], x)
            y = y ** f["sq"]
            x *= 1 - f["taper"] * y ** f["p"]
            y *= f["chin"]
        pts.append((x * f["w"], y * 1.02))
    return pts


# --- hair --------------------------------------------------------------------------------------

def _fringe(tips, crown=(0, -0.18, 1.13, 0.98), notch=0.32, lean=0.0, floor=0.3):
    """A fringe: the crown's arc from the left temple over to the right one, then down through
    the lock tips (right to left) with a notch between each two (`lean` shifts the notches, so
    the locks sweep)."""
    cx, cy, rx, ry = crown
    pts = arc(cx, cy, rx, ry, 10, -190, 40)
    out = [(x, min(y, floor)) for x, y in pts][::-1]
    for i, (x, y) in enumerate(tips):
        out.append((x, y))
        if i + 1 < len(tips):
            nx, ny = tips[i + 1]
            out.append(((x + nx) / 2 + lean, min(y, ny) - notch))
    return out


def _blob(cx, cy, rx, ry, bumps, amp, a0=-200, a1=20, n=120):
    """An outline of round bumps (fluffy hair) over the angles a0..a1, closed below its centre."""
    pts = []
    for i in range(n + 1):
        a = a0 + (a1 - a0) * i / n
        k = 1 + amp * abs(math.sin(math.radians((a - a0) * bumps * 180 / (a1 - a0))))
        pts.append((cx + rx * k * math.cos(math.radians(a)), cy + ry * k * math.sin(math.radians(a))))
    return pts + [(cx + rx * 0.6, cy + ry * 0.6), (cx - rx * 0.6, cy + ry * 0.6)]


def _spikes(cx, cy, spikes, base):
    """Spikes out of a round crown: (angle, length, half width in degrees) each, the crown's
    radius `base` between them."""
    pts = []
    for a, length, half in spikes:
        pts += [(cx + base * math.cos(math.radians(a - half)), cy + base * math.sin(math.radians(a - half))),
                (cx + length * math.cos(math.radians(a)), cy + length * math.sin(math.radians(a))),
                (cx + base * math.cos(math.radians(a + half)), cy + base * math.sin(math.radians(a + half)))]
    return pts


# Hairstyles: each a silhouette of its own. back: the mass behind the head; tips: the fringe's
# lock tips (right to left) under its crown arc; sides: the locks beside the face (their tip
# x, y and how far they curl in); long: hair falling behind the shoulders, to that depth.
STYLES = {
    # a long fringe swept from a part on the right over the left eye, longer locks at the nape
    "swept": dict(back=("oval", (0, -0.2, 1.22, 1.16)), nape=0.95,
                  tips=[(1.06, 0.42), (0.82, -0.08), (0.52, -0.4), (0.24, -0.1), (-0.08, 0.06), (-0.4, 0.22),
                        (-0.72, 0.3), (-1.06, 0.82)],
                  crown=(0.02, -0.2, 1.16, 1.0), notch=0.22, lean=0.16, sides=((1.14, 0.45, 0.2), (1.16, 0.92, 0.3))),
    # close to the head, a tidy 7:3 part, the forehead showing on the right, short sideburns
    "parted": dict(back=("oval", (0, -0.16, 1.12, 1.04)),
                   tips=[(1.02, 0.16), (0.8, -0.18), (0.5, -0.28), (0.18, -0.34), (-0.18, -0.44), (-0.36, -0.62),
                         (-0.6, -0.26), (-0.84, -0.06), (-1.02, 0.2)],
                   crown=(0, -0.16, 1.1, 0.96), notch=0.1, lean=-0.04, sides=((1.06, 0.3, 0.1), (1.06, 0.3, 0.1))),
    # big, round, curly volume with a cowlick
    "fluffy": dict(back=("blob", (0, -0.26, 1.34, 1.2, 9, 0.09)),
                   tips=[(1.16, 0.5), (0.94, 0.12), (0.68, 0.0), (0.38, 0.1), (0.08, -0.02), (-0.22, 0.08),
                         (-0.52, -0.02), (-0.82, 0.12), (-1.16, 0.5)],
                   crown=(0, -0.24, 1.24, 1.08), notch=0.26, sides=((1.22, 0.62, 0.24), (1.22, 0.62, 0.24)), ahoge=True),
    # tall spikes standing up and out
    "spiky": dict(back=("spikes", (0, -0.3, [(-196, 1.4, 11), (-172, 1.5, 10), (-148, 1.56, 10), (-122, 1.58, 10),
                                             (-98, 1.55, 9), (-74, 1.6, 10), (-50, 1.55, 10), (-26, 1.48, 10),
                                             (-4, 1.38, 11)], 1.14)),
                  tips=[(1.08, 0.28), (0.84, -0.12), (0.56, 0.06), (0.26, -0.16), (-0.06, 0.04), (-0.38, -0.18),
                        (-0.66, 0.0), (-0.9, -0.14), (-1.08, 0.28)],
                  crown=(0, -0.2, 1.16, 1.02), notch=0.42, lean=0.06, sides=((1.14, 0.42, 0.0), (1.14, 0.42, 0.0))),
    # a cap over short hair
    "cap": dict(back=("oval", (0, -0.2, 1.16, 1.1)),
                tips=[(1.04, 0.36), (0.7, 0.02), (0.3, -0.06), (-0.1, -0.04), (-0.5, -0.08), (-0.86, 0.04), (-1.04, 0.36)],
                crown=(0, -0.18, 1.13, 0.98), notch=0.32, sides=((1.14, 0.5, 0.2), (1.14, 0.5, 0.2)), cap=True),
    # long straight hair with full bangs and a side lock on each side
    "long": dict(back=("oval", (0, -0.2, 1.26, 1.2)), long=2.6, wave=True,
                 tips=[(1.1, 0.72), (0.86, 0.1), (0.56, 0.0), (0.26, 0.06), (-0.04, -0.02), (-0.34, 0.04),
                       (-0.64, -0.02), (-0.88, 0.1), (-1.1, 0.72)],
                 crown=(0, -0.2, 1.18, 1.02), notch=0.18, sides=((1.32, 2.3, 0.0), (1.32, 2.3, 0.0))),
    # long sleek hair parted on the left, one smooth bang swept across to the right, no fringe
    "sidepart": dict(back=("oval", (0, -0.18, 1.2, 1.14)), long=2.3,
                     sweep=[(-0.42, -0.98), (-0.34, -0.6), (-0.06, -0.3), (0.34, -0.14), (0.7, -0.02), (0.96, 0.3),
                            (1.08, 0.8)],
                     sides=((1.26, 2.1, 0.0), (1.26, 2.1, 0.0))),
    # a rounded bob to the jaw with a blunt fringe
    "bob": dict(back=("oval", (0, -0.12, 1.3, 1.22)), bob=True,
                tips=[(1.14, 0.3), (0.9, -0.02), (0.6, -0.06), (0.3, -0.02), (0.0, -0.06), (-0.3, -0.02),
                      (-0.6, -0.06), (-0.9, -0.02), (-1.14, 0.3)],
                crown=(0, -0.16, 1.2, 1.04), notch=0.1, sides=((1.26, 1.0, 0.42), (1.26, 1.0, 0.42))),
    # hair tied up in a high ponytail that swings out on the right, a light fringe
    "pony": dict(back=("oval", (0, -0.2, 1.16, 1.1)), pony=True,
                 tips=[(1.06, 0.5), (0.82, 0.04), (0.5, -0.1), (0.18, -0.02), (-0.14, -0.12), (-0.46, -0.04),
                       (-0.76, 0.02), (-1.06, 0.5)],
                 crown=(0, -0.18, 1.13, 0.98), notch=0.22, lean=-0.04, sides=((1.14, 0.72, 0.1), (1.14, 0.72, 0.1))),
    # a short crop: a little fringe brushed up, the forehead bare
    "crop": dict(back=("oval", (0, -0.24, 1.1, 1.02)),
                 tips=[(1.02, 0.0), (0.76, -0.46), (0.4, -0.56), (0.04, -0.66), (-0.34, -0.58), (-0.7, -0.46),
                       (-1.02, 0.0)],
                 crown=(0, -0.24, 1.09, 0.96), notch=0.12, lean=0.08, sides=((1.04, 0.14, 0.0), (1.04, 0.14, 0.0))),
}


def _hair_back(pen, look):
    st = STYLES[look.style]
    hair, line = look.hair, darker(look.hair, 0.55)
    kind, a = st["back"]
    if st.get("pony"):  # the tail first, behind the head
        pen.poly([(0.5, -1.0), (1.12, -1.22), (1.56, -0.9), (1.72, -0.1), (1.62, 0.8), (1.34, 1.42), (1.36, 0.7),
                  (1.22, -0.1), (0.9, -0.5)], hair, line)
        pen.line([(1.5, -0.7), (1.52, 0.2), (1.42, 0.9)], line, 0.025)
    if kind == "blob":
        pen.poly(_blob(*a), hair, line)
    elif kind == "spikes":
        cx, cy, spikes, base = a
        pen.poly(_spikes(cx, cy, spikes, base) + [(1.06, 0.5), (-1.06, 0.5)], hair, line)
        pen.oval(cx, cy + 0.1, base * 1.02, base * 0.94, hair)
    else:
        pen.oval(*a, fill=hair, line=line)
    if st.get("nape"):  # longer locks at the nape, seen beside the neck
        for side in (-1, 1):
            pen.poly([(side * 0.7, 0.2), (side * 1.14, 0.1), (side * 1.04, st["nape"]), (side * 0.84, 0.7)], hair, line)
    if st.get("bob"):
        pen.poly(arc(0, 0.1, 1.3, 1.0, 180, 360, 20) + [(1.3, 0.9), (0.9, 1.1), (-0.9, 1.1), (-1.3, 0.9)], hair, line)


def _hair_behind(pen, look):
    """Long hair falling behind the neck and shoulders: drawn before the body."""
    st = STYLES[look.style]
    if not st.get("long"): return
    hair, line, end = darker(look.hair, 0.9), darker(look.hair, 0.5), st["long"]
    if st.get("wave"):  # full, with soft waves at the ends
        bottom = []
        for i in range(17):
            x = 1.5 - 3.0 * i / 16
            bottom.append((x, end + 0.14 * math.cos(i * math.pi / 2) + 0.3 * (1 - (x / 1.5) ** 2)))
        pen.poly([(-1.24, -0.3), (1.24, -0.3), (1.5, 1.0)] + bottom + [(-1.5, 1.0)], hair, line)
    else:  # sleek and straight, cut level
        pen.poly([(-1.18, -0.3), (1.18, -0.3), (1.32, 1.2), (1.3, end), (-1.3, end), (-1.32, 1.2)], hair, line)


def _sides(pen, look, st, hair, line):
    """The locks beside the face (in front of the shoulders for long hair)."""
    for side, (x, y, curl) in zip((-1, 1), st["sides"]):
        if y > 1.4:  # long locks down the front
            pen.poly([(side * 0.86, -0.4), (side * (x - 0.1), -0.1), (side * x, 1.2), (side * (x + 0.04), y),
                      (side * (x - 0.2), y + 0.3), (side * (x - 0.3), y - 0.6), (side * 0.92, 0.2)], hair, line)
        elif curl > 0.3:  # a bob's side, curling in under the jaw
            pen.poly([(side * 0.84, -0.4), (side * x, -0.1), (side * (x + 0.02), y - 0.3), (side * (x - 0.16), y),
                      (side * (x - curl), y + 0.04), (side * 0.9, y - 0.3), (side * 0.86, 0.1)], hair, line)
        else:  # a lock ending in a point
            pen.poly([(side * 0.86, -0.4), (side * (x + 0.02), -0.1), (side * x, y - 0.12),
                      (side * (x - 0.12 - curl * 0.5), y + 0.1), (side * 0.9, 0.1)], hair, line)


def _hair_front(pen, look):
    st = STYLES[look.style]
    hair, line, hi = look.hair, darker(look.hair, 0.55), lighter(look.hair, 0.38)
    _sides(pen, look, st, hair, line)
    if "sweep" in st:  # no fringe: the crown down to a part, one bang swept away from it
        sw = st["sweep"]
        crown = arc(0, -0.18, 1.16, 1.0, 10, -190, 40)[::-1]
        left = [(-1.14, 0.6), (-0.96, 0.2), (-0.74, -0.46), (-0.48, -0.8)]  # the left side falls straight from the part
        pen.poly([(x, min(y, 0.3)) for x, y in crown] + sw[::-1] + left[::-1][:-1] + [(-1.16, 0.6)], hair, line)
        pen.line([(-0.42, -0.98), (-0.44, -1.14)], line, 0.03)  # the part
        for k in (0.35, 0.6):  # strands along the sweep
            pen.line([(x * (1 - k) + 0.1 * k, y * (1 - k) - 0.5 * k) for x, y in sw[1:-1]], line, 0.022)
    else:
        pen.poly(_fringe(st["tips"], st["crown"], st["notch"], st.get("lean", 0.0)), hair, line)
        for x, y in st["tips"][1:-1]:  # a strand line up from each lock's tip
            pen.line([(x * 0.92, y - 0.1), (x * 0.6 + st.get("lean", 0.0), y - 0.5)], line, 0.025)
    # the shine: a soft band across the crown
    cx, cy, rx, ry = st.get("crown", (0, -0.18, 1.13, 0.98))
    pen.line(arc(cx + 0.05, cy - 0.02, rx * 0.64, ry * 0.6, 205, 245, 10), hi, 0.1)
    pen.line(arc(cx + 0.05, cy - 0.02, rx * 0.64, ry * 0.6, 262, 300, 10), hi, 0.08)
    if st.get("pony"):  # the tie
        pen.oval(0.92, -1.0, 0.13, 0.13, look.outfit.accent, darker(look.outfit.accent, 0.6), 0.03)
    if st.get("ahoge"):
        pen.line([(0.05, -1.16), (0.22, -1.5), (0.44, -1.54)], hair, 0.11)
        pen.line([(0.05, -1.16), (0.22, -1.5), (0.44, -1.54)], line, 0.03)
    if st.get("cap"):
        cap, dark = look.outfit.accent, darker(look.outfit.accent, 0.6)
        pen.poly(arc(0, -0.42, 1.16, 0.86, 180, 360, 30) + [(1.16, -0.3), (-1.16, -0.3)], cap, dark)
        pen.poly([(-1.2, -0.36), (1.2, -0.36), (1.5, -0.2), (1.1, -0.14), (-1.1, -0.2)], lighter(cap, 0.15), dark)
        pen.oval(0, -1.24, 0.12, 0.08, lighter(cap, 0.3), dark, 0.03)
    if "pin" in look.extra:  # a gold star pin over the left temple
        cx, cy, r = -0.72, -0.5, 0.22
        pts = [(cx + math.cos(math.radians(-90 + 36 * i)) * (r if i % 2 == 0 else r * 0.45),
                cy + math.sin(math.radians(-90 + 36 * i)) * (r if i % 2 == 0 else r * 0.45)) for i in range(10)]
        pen.poly(pts, (255, 224, 110), (220, 160, 60), 0.03)


def _mirrored(draw):
    """`draw` mirrored left to right for a look whose hair is parted the other way."""
    def mirrored(pen, look):
        pen.fx = -1 if look.flip else 1
        try:
            draw(pen, look)
        finally:
            pen.fx = 1
    mirrored.__doc__ = draw.__doc__
    return mirrored


hair_back, hair_behind, hair_front = _mirrored(_hair_back), _mirrored(_hair_behind), _mirrored(_hair_front)

_EXTENT = {}


def _outline(look):
    """The farthest hair pixel from the head's centre in each of 90 directions (head units), and
    how far the hair reaches above the centre and out to either side of it."""
    key = (look.style, look.flip)
    if key not in _EXTENT:
        s, c = 40, 160
        pen = Pen(2 * c, 2 * c, c, c, s)
        hair_back(pen, look)
        hair_front(pen, look)
        a = pen.picture().getchannel("A")
        far = {}
        for y in range(0, 2 * c, 2):
            for x in range(0, 2 * c, 2):
                if a.getpixel((x, y)) > 32:
                    dx, dy = (x + 1 - c) / s, (y + 1 - c) / s
                    k = int((math.degrees(math.atan2(dy, dx)) + 180) // 4)
                    if dx * dx + dy * dy > far.get(k, (0, 0, 0))[0]:
                        far[k] = (dx * dx + dy * dy, dx, dy)
        pts = [(dx, dy) for _, dx, dy in far.values()]
        top = max(-dy for _, dy in pts if dy < 0.2)
        wide = max(abs(dx) for dx, dy in pts if dy < 0.2)
        _EXTENT[key] = (pts, top, wide)
    return _EXTENT[key]


def hair_extent(look):
    """How far the look's hair reaches above the head's centre and out to either side of it
    (head units), for pictures that must hold it whole."""
    _, top, wide = _outline(look)
    return top, wide


# --- the face -----------------------------------------------------------------------------------

# Eye shapes: half width w, the upper lid's rise hu and the lower's fall hl, the outer corner's
# drop (tilt: below 0 it lifts), the iris' radius and its drop under the eye's centre, where the
# eyes sit (ex, ey), how flat the upper lid runs (flat below 1) and how heavy its line is.
EYE_SHAPES = {
    "gentle": dict(w=0.23, hu=0.2, hl=0.15, tilt=0.07, iris=0.16, drop=0.03, ex=0.42, ey=0.16, flat=1.0, lid=0.06),
    "sharp": dict(w=0.25, hu=0.13, hl=0.08, tilt=-0.08, iris=0.12, drop=0.01, ex=0.43, ey=0.15, flat=0.7, lid=0.07),
    "bright": dict(w=0.22, hu=0.28, hl=0.22, tilt=0.0, iris=0.19, drop=0.02, ex=0.41, ey=0.18, flat=1.0, lid=0.06),
    "lidded": dict(w=0.24, hu=0.11, hl=0.16, tilt=-0.03, iris=0.16, drop=0.06, ex=0.43, ey=0.16, flat=0.5, lid=0.085),
    "doe": dict(w=0.23, hu=0.27, hl=0.21, tilt=0.02, iris=0.18, drop=0.03, ex=0.41, ey=0.2, flat=1.0, lid=0.075),
    "cat": dict(w=0.24, hu=0.17, hl=0.1, tilt=-0.09, iris=0.13, drop=0.02, ex=0.42, ey=0.16, flat=0.8, lid=0.075),
}


def _eye(e, side):
    """The upper and lower lid lines of one eye (inner corner to outer)."""
    ex, ey = side * e["ex"], e["ey"]
    up, low = [], []
    for i in range(15):
        u = i / 14
        x = ex + side * e["w"] * (2 * u - 1)
        base = ey + e["tilt"] * (u - 0.3)
        s = math.sin(math.pi * u)
        up.append((x, base - e["hu"] * s ** e["flat"]))
        low.append((x, base + e["hl"] * s))
    return up, low


def eyes(pen, look):
    """Both eyes: the white, the iris going darker upwards, the pupil, two lights and the lash line."""
    e = EYE_SHAPES[look.eye]
    iris, dark = look.eyes, darker(look.eyes, 0.45)
    lash = darker(look.hair, 0.35) if sum(look.hair[:3]) < 600 else (96, 80, 110)
    for side in (-1, 1):
        up, low = _eye(e, side)
        shape = up + low[::-1]
        white = pen.layer()
        white.poly(shape, (255, 255, 255))
        inner = pen.layer()
        inner.poly(shape, (255, 255, 255))
        ix, iy, r = side * (e["ex"] - 0.02), e["ey"] + e["drop"], e["iris"]
        inner.oval(ix, iy, r, r * 1.12, iris)
        inner.poly(arc(ix, iy, r, r * 1.12, 180, 360, 16), dark)
        inner.oval(ix, iy + 0.03, r * 0.48, r * 0.66, darker(iris, 0.3))
        inner.oval(ix + 0.06, iy - r * 0.5, r * 0.34, r * 0.36, (255, 255, 255))
        inner.oval(ix - 0.05, iy + r * 0.6, r * 0.18, r * 0.18, (255, 255, 255))
        if look.eye in ("bright", "doe"):  # a second, smaller light: a bright look
            inner.oval(ix - 0.07, iy - r * 0.1, r * 0.14, r * 0.14, (255, 255, 255))
        pen.join(inner, white)
        pen.line(up[1:], lash, e["lid"] + (0.01 if look.female else 0))
        outer = up[-1]
        if look.female:  # lashes flicking out at the corner
            for k, (dx, dy) in enumerate(((0.1, -0.06), (0.1, 0.0))):
                pen.line([(outer[0] - side * 0.02 * k, outer[1]), (outer[0] + side * dx, outer[1] + dy)], lash, 0.035)
        elif look.eye == "sharp":  # a long, lifted corner
            pen.line([outer, (outer[0] + side * 0.07, outer[1] - 0.04)], lash, 0.05)
        else:
            pen.line([outer, (outer[0] + side * 0.05, outer[1] + 0.01)], lash, 0.045)
        if look.eye in ("gentle", "doe", "bright"):  # a soft lower lash at the outer half
            pen.line(low[8:], mix(lash, SKIN, 0.45), 0.025)
        if look.eye == "lidded":  # the crease of a heavy lid
            pen.line([(x, y - 0.07) for x, y in up[3:12]], mix(lash, SKIN, 0.55), 0.022)


# Brows: the inner end (x, y), the outer end, how much they arch and how thick they are.
BROWS = {
    "soft": dict(a=(0.2, -0.22), b=(0.64, -0.14), arch=0.05, lw=0.045),      # gentle, the inner end raised
    "stern": dict(a=(0.16, -0.12), b=(0.66, -0.24), arch=0.0, lw=0.07),      # straight, down at the centre
    "high": dict(a=(0.2, -0.28), b=(0.64, -0.24), arch=0.1, lw=0.05),        # raised, arched, cheerful
    "bold": dict(a=(0.18, -0.16), b=(0.68, -0.22), arch=0.03, lw=0.09),      # thick, level, sure
    "thin": dict(a=(0.22, -0.2), b=(0.64, -0.18), arch=0.07, lw=0.038),      # a woman's: fine, arched
    "sleek": dict(a=(0.2, -0.18), b=(0.68, -0.22), arch=0.05, lw=0.04),      # a woman's: long, lifting out
}


def brows(pen, look):
    col = darker(look.hair, 0.66) if sum(look.hair[:3]) < 600 else (150, 140, 170)
    b = BROWS[look.brow]
    for side in (-1, 1):
        (ax, ay), (bx, by) = b["a"], b["b"]
        pts = [(side * (ax + (bx - ax) * u), ay + (by - ay) * u - b["arch"] * math.sin(math.pi * u)) for u in
               (i / 8 for i in range(9))]
        pen.line(pts, col, b["lw"])


def mouth(pen, look):
    lip = (214, 96, 112) if not look.female else (226, 88, 110)
    y = 0.58 + (FACES[look.face]["chin"] - 1.22) * 0.4  # a longer face sets the mouth lower
    if look.mouth == "grin":  # an open smile
        pen.poly(arc(0, y + 0.04, 0.2, 0.14, 0, 180, 16), (196, 76, 96), darker(lip, 0.8), 0.03)
        pen.poly(arc(0, y + 0.08, 0.1, 0.06, 20, 160, 8), (246, 150, 160))
    elif look.mouth == "smirk":
        pen.line([(-0.14, y + 0.08), (0.02, y + 0.11), (0.16, y + 0.03)], lip, 0.045)
    elif look.mouth == "calm":
        pen.line(arc(0, y + 0.02, 0.11, 0.05, 30, 150, 8), lip, 0.045)
    else:
        pen.line(arc(0, y, 0.15, 0.09, 25, 155, 10), lip, 0.05)


def glasses(pen, look):
    frame = (70, 60, 80) if not look.female else (150, 70, 100)
    lw = max(0.04, 0.8 * SS / pen.s)  # never thinner than a pixel: small figures keep their glasses
    e = EYE_SHAPES[look.eye]
    top, bottom = e["ey"] - 0.18, e["ey"] + 0.2
    for side in (-1, 1):
        if look.female:  # rounded, lifted at the outer corner
            pts = arc(side * e["ex"], e["ey"] + 0.01, 0.3, 0.19, 0, 360, 24)
            pts = [(x, y - 0.05 * max(0.0, (x * side - e["ex"]) / 0.3)) for x, y in pts]
        else:  # narrow rectangles
            pts = [(side * 0.13, top), (side * 0.74, top - 0.02), (side * 0.72, bottom), (side * 0.15, bottom), (side * 0.13, top)]
        pen.line(pts, frame, lw)
    pen.line([(-0.13, top + 0.04), (0.13, top + 0.04)], frame, lw)


def _through(front):
    """A mask for what lies over `front`'s shapes: half seen where they are, whole elsewhere."""
    mask = front.layer()
    mask.im.putalpha(front.im.getchannel("A").point(lambda v: 255 - v * 11 // 20))
    return mask


def face(pen, look, with_eyes=True, with_mouth=True):
    """The head: back hair, ears, the face, blush and nose, then the eyes, brows, mouth, front hair."""
    hair_back(pen, look)
    f = FACES[look.face]
    for side in (-1, 1):
        pen.oval(side * 0.98 * f["w"], 0.22, 0.16, 0.25, SKIN, darker(SKIN_SHADE, 0.85), 0.035)
    pen.poly(face_outline(look), SKIN, darker(SKIN_SHADE, 0.8), 0.04)
    pen.poly(arc(0, -0.18, f["w"], 0.55, 200, 340, 16), mix(SKIN, SKIN_SHADE, 0.35))  # the fringe's shadow
    e = EYE_SHAPES[look.eye]
    for side in (-1, 1):
        pen.oval(side * 0.56 * f["w"], e["ey"] + 0.34, 0.17 if look.female else 0.14, 0.08, (250, 176, 182))
    if look.female:
        pen.line([(0.02, 0.4), (0.0, 0.43)], SKIN_SHADE, 0.035)
    else:
        pen.line([(0.05, 0.3), (0.06, 0.4), (0.0, 0.45)], SKIN_SHADE, 0.04)
    if "stubble" in look.extra:
        pen.poly(arc(0, 0.8, 0.34, 0.32, 20, 160, 14), mix(SKIN, (170, 140, 130), 0.16))
    if with_eyes: eyes(pen, look)
    if with_mouth: mouth(pen, look)
    front = pen.layer()
    hair_front(front, look)
    pen.join(front)
    over = pen.layer()  # the brows show through the fringe, fainter where it covers them
    brows(over, look)
    pen.join(over, _through(front))
    if "glasses" in look.extra and with_eyes:
        glasses(pen, look)
    if "earring" in look.extra:
        pen.oval(0.98 * f["w"], 0.5, 0.07, 0.07, (250, 210, 90), (200, 150, 50), 0.02)


# --- the body ------------------------------------------------------------------------------------

def torso(pen, outfit, evolved=False, arms=True):
    """Neck, jacket, shirt, tie and the arms hanging beside it, from the shoulders (y 1.6) to the
    hips (y 5.3)."""
    jacket, dark = outfit.jacket, darker(outfit.jacket, 0.66)
    pen.poly([(-0.36, 0.7), (0.36, 0.7), (0.4, 1.9), (-0.4, 1.9)], SKIN, darker(SKIN_SHADE, 0.8), 0.035)
    pen.poly(arc(0, 1.05, 0.38, 0.22, 0, 180, 10), SKIN_SHADE)  # the chin's shadow on the neck
    if arms:
        for side in (-1, 1):  # sleeves first: the jacket's body lies over their top
            pen.poly([(side * 1.2, 1.75), (side * 1.64, 2.05), (side * 1.86, 3.7), (side * 1.78, 5.05),
                      (side * 1.3, 5.05), (side * 1.28, 3.6)], jacket, dark)
            pen.poly([(side * 1.3, 4.85), (side * 1.8, 4.85), (side * 1.78, 5.12), (side * 1.3, 5.12)],
                     outfit.shirt, darker(outfit.shirt, 0.75), 0.03)
            pen.oval(side * 1.56, 5.36, 0.24, 0.3, SKIN, darker(SKIN_SHADE, 0.8), 0.035)
    body = [(-0.42, 1.62), (-1.2, 1.74), (-1.58, 2.05), (-1.34, 3.6), (-1.2, 4.6), (-1.3, 5.35),
            (1.3, 5.35), (1.2, 4.6), (1.34, 3.6), (1.58, 2.05), (1.2, 1.74), (0.42, 1.62)]
    pen.poly(body, jacket, dark)
    if outfit.open_front:
        pen.poly([(-0.42, 1.62), (0.42, 1.62), (0.3, 5.34), (-0.3, 5.34)], outfit.shirt, darker(outfit.shirt, 0.78))
        for side in (-1, 1):  # lapels
            pen.poly([(side * 0.42, 1.62), (side * 0.78, 1.82), (side * 0.5, 2.5), (side * 0.32, 3.4)],
                     lighter(jacket, 0.12), dark, 0.035)
        if outfit.skirt:  # a bow at the collar
            for side in (-1, 1):
                pen.poly([(0, 1.86), (side * 0.36, 1.66), (side * 0.4, 2.1)], outfit.accent, darker(outfit.accent, 0.7), 0.035)
            pen.oval(0, 1.88, 0.09, 0.09, darker(outfit.accent, 0.85))
        else:
            pen.poly([(-0.12, 1.72), (0.12, 1.72), (0.17, 3.0), (0, 3.3), (-0.17, 3.0)], outfit.accent,
                     darker(outfit.accent, 0.7), 0.035)
            pen.poly([(-0.16, 1.64), (0.16, 1.64), (0.1, 1.86), (-0.1, 1.86)], darker(outfit.accent, 0.85))
    else:
        pen.poly([(-0.42, 1.62), (0.42, 1.62), (0, 2.2)], outfit.shirt, darker(outfit.shirt, 0.78))
        pen.line([(0, 2.2), (0, 5.3)], dark, 0.035)
    if evolved:  # a stage jacket: gold trim, epaulettes and a brooch
        gold, deep = (255, 214, 110), (210, 150, 50)
        for side in (-1, 1):
            pen.line([(side * 0.42, 1.64), (side * 0.34, 5.3)], gold, 0.07)
            pen.poly([(side * 0.95, 1.72), (side * 1.55, 1.95), (side * 1.5, 2.2), (side * 1.0, 2.0)], gold, deep, 0.03)
        pen.line([(-1.3, 5.3), (1.3, 5.3)], gold, 0.08)
        pen.oval(-0.75, 2.55, 0.14, 0.14, outfit.accent, deep, 0.04)


def legs(pen, outfit):
    """Trousers (or a skirt over legs) from the hips down to the shoes at y 9.7."""
    lg, dark = outfit.legs, darker(outfit.legs, 0.66)
    if outfit.skirt:
        for side in (-1, 1):
            pen.poly([(side * 0.2, 6.0), (side * 0.75, 6.0), (side * 0.7, 9.3), (side * 0.3, 9.3)], SKIN,
                     darker(SKIN_SHADE, 0.8), 0.035)
        pen.poly([(-1.3, 5.0), (1.3, 5.0), (1.72, 6.85), (-1.72, 6.85)], lg, dark)
        pen.line([(-0.5, 5.3), (-0.62, 6.8)], dark, 0.035)
        pen.line([(0.5, 5.3), (0.62, 6.8)], dark, 0.035)
    else:
        for side in (-1, 1):
            pen.poly([(side * 0.04, 5.3), (side * 1.3, 5.3), (side * 1.08, 9.35), (side * 0.2, 9.35)], lg, dark)
    for side in (-1, 1):
        pen.poly(arc(side * 0.62, 9.55, 0.5, 0.3, 180, 360, 12) + [(side * 0.62 + 0.5, 9.62), (side * 0.62 - 0.5, 9.62)],
                 outfit.shoes, darker(outfit.shoes, 0.6), 0.035)


def sparkles(pen, spots, color=(255, 248, 200)):
    """Four-pointed sparkles at (x, y, r) in head units."""
    for x, y, r in spots:
        pts = []
        for i in range(8):
            a = math.radians(45 * i - 90)
            k = r if i % 2 == 0 else r * 0.25
            pts.append((x + math.cos(a) * k, y + math.sin(a) * k))
        pen.poly(pts, color)


EVOLVED_SPARKLES = [(-2.0, 0.2, 0.34), (2.1, 1.0, 0.26), (-2.2, 3.4, 0.22), (2.2, 4.2, 0.3), (1.7, -1.2, 0.22)]


# --- pictures ------------------------------------------------------------------------------------

def figure(n, w, h, outfit=None, evolved=False, fill=0.94, bottom=0.985, paint=None):
    """The standing figure of character n, fitted to w x h (its height `fill` of h, the feet at
    `bottom`): a clear picture. `paint(pen)` may add what the figure holds (in head units)."""
    look = LOOKS[n]
    s = min(h * fill / 11.25, w * 0.92 / 4.3)
    pen = Pen(w, h, w / 2, h * bottom - 9.85 * s, s)
    hair_behind(pen, look)
    legs(pen, outfit or look.outfit)
    torso(pen, outfit or look.outfit, evolved)
    face(pen, look)
    if evolved: sparkles(pen, EVOLVED_SPARKLES)
    if paint: paint(pen)
    return shows(pen.picture(), n)


def bust(n, w, h, outfit=None, evolved=False, bg=None, zoom=1.0, head_y=None, paint=None, fade=None):
    """Head and chest of character n filling w x h, on `bg` (a colour, a picture) or clear.
    Where the picture reaches past the chest the body fades out above the waist (a bust never
    ends in a flat cut with the hands beside it); `fade` True fades it at the picture's bottom
    edge too, for a bust shown with no frame around it."""
    look = LOOKS[n]
    s = min(h / 5.6, w / 3.7) * zoom
    top, wide = hair_extent(look)
    hy = head_y if head_y is not None else max(1.55, top + 0.08) * s
    s = min(s, (hy - 0.05 * s) / top, w * 0.49 / wide)  # tall or wide hair stays inside the picture
    pen = Pen(w, h, w / 2, hy, s)
    hair_behind(pen, look)
    torso(pen, outfit or look.outfit, evolved)
    face(pen, look)
    if evolved: sparkles(pen, [(-1.55, -0.9, 0.3), (1.6, 0.6, 0.24), (-1.7, 2.6, 0.2)])
    if paint: paint(pen)
    pic = pen.picture()
    end = hy + 4.7 * s  # above the sleeves' cuffs and the hands
    if fade or (fade is None and end < h):
        pic = _faded(pic, min(end, h), 1.4 * s)
    return _on(shows(pic, n), bg)


def disc_bust(n, size, outfit=None, evolved=False, zoom=1.25):
    """A bust of character n for a round frame (size x size, cut by disc_cut after): tall hair is
    drawn smaller and lower so it stays inside the disc."""
    top, _ = hair_extent(LOOKS[n])
    s = size / 5.6 * zoom * min(1.0, 1.45 / top)
    return bust(n, size, size, outfit, evolved, zoom=zoom * min(1.0, 1.45 / top),
                head_y=max(1.55 * s, top * s + 0.09 * size))


def _faded(pic, end, length):
    """`pic` fading out smoothly over the `length` pixels above row `end`, clear below it."""
    w, h = pic.size
    col = []
    for y in range(h):
        t = min(1.0, max(0.0, (end - (y + 0.5)) / length))
        col.append(int(round(255 * t * t * (3 - 2 * t))))
    mask = Image.new("L", (1, h))
    mask.putdata(col)
    mask = mask.resize((w, h), Image.NEAREST)
    out = pic.copy()
    out.putalpha(ImageChops.multiply(pic.getchannel("A"), mask))
    return carry(out, pic)


RING = 0.395  # how far out from a round avatar's centre its hair may reach, of its size


def avatar_fit(look, size):
    """The head units' scale and the head's centre row of a size x size round avatar of `look`:
    the hair stays inside a round frame's ring, tall hair setting the head lower first, then
    smaller."""
    pts = _outline(look)[0]

    def reach(s, hy):  # the farthest hair above the disc's centre from it, of the size
        return max([math.hypot(x * s, (hy - 0.5) * size + y * s) for x, y in pts
                    if (hy - 0.5) * size + y * s < 0] or [0]) / size

    s0 = size / 3.9
    for hy in (0.45, 0.47, 0.49, 0.51, 0.53):
        if reach(s0, hy) <= RING:
            return s0, hy * size
    lo, hi = 0.0, s0  # still too big at the lowest: smaller
    for _ in range(18):
        mid = (lo + hi) / 2
        lo, hi = (mid, hi) if reach(mid, 0.53) <= RING else (lo, mid)
    return lo, 0.53 * size


def avatar(n, size, bg=None, round=True, outfit=None, ring=None):
    """Character n's head and shoulders in a size x size picture: a disc on the character's own
    colour (or `bg`), clear outside it unless `round` is False; `ring` draws an edge around it."""
    look = LOOKS[n]
    s, hy = avatar_fit(look, size)
    pen = Pen(size, size, size / 2, hy, s)
    hair_behind(pen, look)
    torso(pen, outfit or look.outfit, arms=False)
    face(pen, look)
    pic = pen.picture()
    back = Image.new("RGBA", (size, size), _rgba(bg if bg is not None else look.theme))
    back.alpha_composite(pic)
    shows(back, n)
    if not round:
        return back
    return disc_cut(back, ring)


def disc_cut(pic, ring=None):
    """`pic` cut to its inscribed disc (smooth edged), with an edge of colour `ring`."""
    w, h = pic.size
    mask = Image.new("L", (w * SS, h * SS), 0)
    md = ImageDraw.Draw(mask)
    md.ellipse([SS, SS, w * SS - SS, h * SS - SS], fill=255)
    mask = mask.reduce(SS)
    out = carry(pic.copy(), pic)
    out.putalpha(ImageChops.multiply(pic.getchannel("A"), mask))
    if ring:
        edge = Image.new("RGBA", (w * SS, h * SS), (0, 0, 0, 0))
        ImageDraw.Draw(edge).ellipse([SS, SS, w * SS - SS, h * SS - SS], outline=_rgba(ring),
                                     width=max(SS, int(w * SS * 0.045)))
        out.alpha_composite(edge.convert("RGBa").reduce(SS).convert("RGBA"))
    return carry(out, pic)


def portrait(n, w=460, h=920, part="body"):
    """The dialogue portrait's layers of character n (w x h, the head's centre 240 down from the
    top at this size): "body" (all but eyes and mouth), "eyes" and "mouth"."""
    look = LOOKS[n]
    s = w * 112 / 460
    pen = Pen(w, h, w / 2, h * 240 / 920, s)
    if part == "body":
        hair_behind(pen, look)
        torso(pen, look.outfit)
        face(pen, look, with_eyes=False, with_mouth=False)
        if "glasses" in look.extra:  # the glasses belong to the body: the eyes blink behind them
            glasses(pen, look)
    else:
        (eyes if part == "eyes" else mouth)(pen, look)
        over = pen.layer()  # the eyes lie under the fringe and the glasses the body draws over them
        hair_front(over, look)
        brows(over, look)
        if "glasses" in look.extra:
            glasses(over, look)
        cut = ImageChops.invert(over.im.getchannel("A"))
        pen.im.putalpha(ImageChops.multiply(pen.im.getchannel("A"), cut))
    return shows(pen.picture(), n)


def _on(pic, bg):
    if bg is None:
        return pic
    if isinstance(bg, Image.Image):
        out = bg.convert("RGBA").copy()
    else:
        out = Image.new("RGBA", pic.size, _rgba(bg))
    out.alpha_composite(pic)
    return carry(out, pic)


def backdrop(w, h, top, bottom, seed=0, sparks=10):
    """A soft two-colour backdrop with a few round sparks."""
    import random
    im = Image.new("RGBA", (w, h))
    d = ImageDraw.Draw(im)
    for y in range(h):
        d.line([(0, y), (w, y)], fill=_rgba(mix(top, bottom, y / max(1, h - 1))))
    rnd = random.Random(seed)
    top_layer = Image.new("RGBA", (w * SS, h * SS), (0, 0, 0, 0))
    td = ImageDraw.Draw(top_layer)
    for _ in range(sparks):
        x, y, r = rnd.random() * w * SS, rnd.random() * h * 0.7 * SS, (1 + rnd.random() * 2.5) * SS * max(1, w / 120)
        td.ellipse([x - r, y - r, x + r, y + r], fill=(255, 255, 240, 190))
    im.alpha_composite(top_layer.convert("RGBa").reduce(SS).convert("RGBA"))
    return im
