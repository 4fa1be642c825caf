"""The players of the sample world, each with a face of their own: the player (people.LOOKS[0])
and the other players the world's rankings, friends, partners, rivals and rooms show.

A player's avatar is a card's picture "<m_Lv1Icon>_3" (the card table's row of the avatar card),
so every player here has an avatar card of their own, drawn for them alone: card 9000 the player,
9301 on the named players by name, 9401 on the story event's board by rank (its names are the
event's own). Their looks join people.LOOKS (keys 300 and 400 on) so that their pictures say
whom they show. make-people-art.py draws the avatars, writes the avatar cards' rows of the card
table and the sample server's roster (content/server/44_people.lua)."""
import random

from . import people
from .people import Look, Outfit, darker, lighter

PLAYER_CARD = 9000
NAMED_CARD, BOARD_CARD = 9300, 9400
BOARD_SIZE = 50

# The named players: (name, a woman). One name is one person wherever a screen shows it.
NAMED = [
    ("月光", True), ("細雨", True), ("阿諾", False), ("星星", True), ("夜風", False), ("大熊", False),
    ("小雨", True), ("星河", False), ("晨曦", True), ("海風", False), ("小晴", True), ("阿星", False),
    ("夏夏", True), ("阿凱", False), ("小鹿", True), ("晴天", True), ("米粒", True), ("橙子", True),
    ("Kai", False), ("小光", False), ("月月", True), ("玩家", False), ("星夜樂團", False), ("晨光男孩", False),
    ("南方之星", False), ("阿樂", False), ("星夜", True), ("新聲代學員 小安", False), ("新聲代學員 阿勳", False),
    ("新聲代學員 小芸", True), ("新聲代學員 小宇", False), ("新聲代學員 米可", True),
    ("路過的學長", False), ("熱心的學姐", True), ("迷路的新人", False), ("隔壁的練習生", False),
]

HAIR = [(36, 32, 40), (64, 46, 38), (110, 74, 48), (168, 118, 70), (226, 190, 120), (190, 84, 64), (124, 62, 96),
        (58, 78, 128), (84, 128, 118), (236, 176, 196), (150, 150, 164), (96, 140, 206), (44, 96, 70), (240, 226, 200),
        (150, 60, 60), (200, 140, 90), (80, 60, 110), (170, 200, 230), (60, 60, 60), (250, 210, 150),
        (120, 40, 60), (90, 110, 60), (210, 120, 160), (140, 100, 170), (70, 90, 90), (230, 160, 110),
        (40, 150, 160), (180, 150, 220), (150, 210, 180), (180, 30, 50), (180, 100, 40), (30, 40, 90), (90, 30, 70),
        (240, 130, 40), (220, 235, 245), (110, 180, 60)]
EYES = [(90, 64, 48), (60, 100, 160), (70, 130, 90), (130, 80, 150), (160, 100, 60), (60, 60, 80), (190, 90, 110)]
JACKETS = [(240, 120, 140), (120, 160, 230), (250, 200, 110), (120, 190, 150), (190, 140, 230), (90, 90, 120),
           (250, 250, 250), (230, 150, 90), (100, 180, 200), (200, 90, 90), (170, 170, 90), (80, 120, 100),
           (250, 180, 210), (150, 120, 100)]
ACCENTS = [(250, 220, 110), (226, 98, 138), (110, 150, 226), (120, 200, 150), (240, 240, 250), (200, 80, 80)]
# Hairstyles, face shapes, eyes and brows a player may have: women and men apart.
MEN, WOMEN = ["swept", "parted", "spiky", "cap", "fluffy", "crop"], ["long", "sidepart", "bob", "pony", "fluffy"]
FACES = {False: ["oval", "sharp", "round", "square"], True: ["soft", "heart", "round", "oval"]}
EYES_OF = {False: ["gentle", "sharp", "bright", "lidded"], True: ["doe", "cat", "gentle", "bright"]}
BROWS_OF = {False: ["soft", "stern", "high", "bold"], True: ["thin", "sleek", "high", "soft"]}
MOUTHS = ["smile", "calm", "grin", "smirk", "smile"]


# How a colour looks: CIE L*a*b* (D65), so that distances are as an eye sees them.
def lab(c):
    def lin(v):
        v /= 255
        return v / 12.92 if v <= 0.04045 else ((v + 0.055) / 1.055) ** 2.4
    r, g, b = (lin(v) for v in c[:3])
    xyz = ((0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.9505, 0.2126 * r + 0.7152 * g + 0.0722 * b,
           (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.089)
    f = [v ** (1 / 3) if v > 0.008856 else 7.787 * v + 16 / 116 for v in xyz]
    return 116 * f[1] - 16, 500 * (f[0] - f[1]), 200 * (f[1] - f[2])


def delta(a, b):
    """How far apart two colours look (CIE76)."""
    return sum((x - y) ** 2 for x, y in zip(lab(a), lab(b))) ** 0.5


# Hairstyles that read as one outline in a small round frame (the long straight and the long
# side-parted hair); every other style has an outline of its own.
FAMILY = {"sidepart": "long"}


def outline(style):
    return FAMILY.get(style, style)


# Two people read alike when their hair has one outline and
#  - its colours lie nearer than HAIR_NEAR, or
#  - its colours lie nearer than HAIR_FAR and their jackets nearer than JACKET_NEAR.
# A new player is drawn farther from everyone than that (HAIR_GEN, JACKET_GEN) where the
# colours allow.
HAIR_NEAR, HAIR_FAR, JACKET_NEAR, HAIR_CAST = 28, 50, 30, 38
HAIR_GEN, JACKET_GEN = 34, 40
# and its hair's colour, of any outline, NEIGHBOUR_APART from the NEIGHBOURS players drawn just
# before it (a board's ranks and a list's named players are seen side by side).
NEIGHBOURS, NEIGHBOUR_APART = 12, 20


def hair_apart(style, hair, cap, other):
    """How far apart hair of `style` and colour `hair` (under a cap of colour `cap`) looks from
    `other`'s; None when the two outlines differ. Under a cap the cap's colour reads first."""
    if outline(style) != outline(other.style):
        return None
    if style == "cap":
        return delta(cap, other.outfit.accent) + 0.35 * delta(hair, other.hair)
    return delta(hair, other.hair)


def alike(a, b, cast=False):
    """Whether looks `a` and `b` read as one person in a small round avatar; no player comes
    even that near one of the `cast` (the leads, the manager, the producer, the player)."""
    hair = hair_apart(a.style, a.hair, a.outfit.accent, b)
    if hair is None:
        return False
    return hair < (HAIR_CAST if cast else HAIR_NEAR) or (hair < HAIR_FAR and delta(a.outfit.jacket, b.outfit.jacket) < JACKET_NEAR)


# No player wears a cast member's hairstyle in a hair colour this close to theirs (a blonde in the
# player's long hair reads as the player herself, whatever her eyes).
CAST_APART = 100


def cast_like(style, hair):
    """The cast member whose hairstyle `style` is and whose hair colour `hair` is near, if any."""
    for k in sorted(people.LOOKS):
        c = people.LOOKS[k]
        if k < 100 and c.style == style and sum((a - b) ** 2 for a, b in zip(hair, c.hair)) < CAST_APART ** 2:
            return c
    return None


def _hair_gap(key, style, hair, cap):
    """How near the nearest look of one outline with `style` lies in hair colour (the cast's
    counted nearer: no player comes near them), and of the players drawn just before it."""
    gaps = []
    for k, l in people.LOOKS.items():
        g = hair_apart(style, hair, cap, l)
        if g is not None:
            gaps.append(g - (HAIR_CAST - HAIR_NEAR if k < 100 else 0))
        elif key - NEIGHBOURS <= k < key:
            gaps.append(delta(hair if style != "cap" else cap, l.hair if l.style != "cap" else l.outfit.accent) + HAIR_GEN - NEIGHBOUR_APART)
    return min(gaps or [999])


def _pick(rnd, items, gap, enough):
    """One of `items` whose gap is at least `enough`, else one of the farthest."""
    gaps = [gap(i) for i in items]
    ok = [i for i, g in zip(items, gaps) if g >= enough]
    return rnd.choice(ok or [i for i, g in zip(items, gaps) if g == max(gaps)])


def _look(key, name, female):
    """A look of its own for player `key`, the same on every run, apart from everyone drawn before."""
    rnd = random.Random(key * 7919)
    styles = WOMEN if female else MEN
    pool = [(s, h, a if s == "cap" else None) for s in styles for h in HAIR if not cast_like(s, h)
            for a in (ACCENTS if s == "cap" else [None])]
    # of the hairstyles worn least so far, so that none is everyone's
    worn = {s: sum(outline(l.style) == outline(s) for k, l in people.LOOKS.items() if k >= 300) for s in styles}
    for enough in (HAIR_GEN, HAIR_NEAR + 2):  # as far apart as the colours allow
        free = [c for c in pool if _hair_gap(key, *c) >= enough]
        if free:
            pool = [c for c in free if worn[c[0]] == min(worn[f[0]] for f in free)]
            break
    style, hair, cap = _pick(rnd, pool, lambda c: _hair_gap(key, *c), HAIR_GEN)
    # the jacket apart from those of everyone whose hair is of one outline: of near hair first
    gaps = [(g, l) for g, l in ((hair_apart(style, hair, cap, l), l) for l in people.LOOKS.values()) if g is not None]
    near = [l for g, l in gaps if g < HAIR_FAR + 10]
    jackets = [j for j in JACKETS if not _near(j, people.LOOKS[0].outfit.jacket)]  # her pink blazer is hers alone
    jackets = [j for j in jackets if all(delta(j, l.outfit.jacket) >= JACKET_NEAR + 5 for l in near)] or jackets
    jacket = _pick(rnd, jackets, lambda j: min([delta(j, l.outfit.jacket) + 0.4 * max(0, g - HAIR_FAR - 10) for g, l in gaps] or [999]),
                   JACKET_GEN)
    accent = rnd.choice(ACCENTS)
    outfit = Outfit(jacket, (252, 250, 248), cap or accent, darker(jacket, 0.5) if not female else lighter(jacket, 0.1),
                    skirt=female, open_front=rnd.random() < 0.7)
    extra = set()
    if rnd.random() < 0.2: extra.add("glasses")
    if female and (style != "long" or rnd.random() < 0.4): extra.add("pin")
    if not female and rnd.random() < 0.15: extra.add("earring")
    if not female and style != "cap" and rnd.random() < 0.1: extra.add("stubble")
    theme = lighter(rnd.choice(JACKETS), 0.6)
    mouth = rnd.choice(MOUTHS if not female else MOUTHS[:3])
    # and a face shape the nearest of them has not
    faces = FACES[female]
    face = _pick(rnd, faces, lambda f: -sum(l.face == f for l in near), 0)
    return Look(name, hair, rnd.choice(EYES), style, outfit, theme, female=female, mouth=mouth, extra=extra,
                face=face, eye=rnd.choice(EYES_OF[female]), brow=rnd.choice(BROWS_OF[female]),
                flip=rnd.random() < 0.5)


def _near(a, b, limit=40):
    return sum((x - y) ** 2 for x, y in zip(a, b)) ** 0.5 < limit


def _register():
    """card id -> (look key, name) of every avatar card; the looks join people.LOOKS."""
    cards = {PLAYER_CARD: (0, people.LOOKS[0].name)}
    for i, (name, female) in enumerate(NAMED, 1):
        people.LOOKS[300 + i] = _look(300 + i, name, female)
        cards[NAMED_CARD + i] = (300 + i, name)
    for rank in range(1, BOARD_SIZE + 1):
        name = "排行第 %d 名" % rank
        people.LOOKS[400 + rank] = _look(400 + rank, name, rank % 3 == 1)
        cards[BOARD_CARD + rank] = (400 + rank, name)
    return cards


CARDS = _register()


def avatar(card):
    """The avatar card's picture "_3": the player's head and shoulders over a soft backdrop, round."""
    key, _ = CARDS[card]
    look = people.LOOKS[key]
    bg = people.backdrop(96, 96, lighter(look.theme, 0.3), look.theme, card, 6)
    return people.disc_cut(people._on(people.disc_bust(key, 96), bg))
