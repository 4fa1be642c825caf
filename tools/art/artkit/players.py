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
    ("月光", True), ("細雨", True), ("阿諾", False), ("星星", True), ("夜風", False), ("阿光", False),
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
# The leads' hair and style: no other player is drawn with both, nor with a hair colour close to theirs.
TAKEN = {(people.LOOKS[k].style, people.LOOKS[k].hair) for k in people.LOOKS}


# How far apart two looks are: their hair colours' RGB distance, more when the hairstyles differ,
# less when the other is one of the cast (whom no player may resemble). A new player's look lies
# APART from every look taken where the colours allow, else as far as they allow.
APART = 72
MAIN = set(TAKEN)


def _gap(style, hair):
    """How far a look of `style` and `hair` lies from the nearest taken one."""
    return min([sum((a - b) ** 2 for a, b in zip(hair, h)) ** 0.5 + (0 if s == style else 20) - (30 if (s, h) in MAIN else 0)
                for s, h in TAKEN] or [999])


def _near(a, b, limit=40):
    return sum((x - y) ** 2 for x, y in zip(a, b)) ** 0.5 < limit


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


def _look(key, name, female):
    """A look of its own for player `key`, the same on every run."""
    rnd = random.Random(key * 7919)
    styles = WOMEN if female else MEN
    pool = [(s, h) for s in styles for h in HAIR if not cast_like(s, h)]
    free = [(s, h) for s, h in pool if _gap(s, h) >= APART]
    if not free:  # every colour is near someone's: the farthest from all
        far = max(_gap(s, h) for s, h in pool)
        free = [(s, h) for s, h in pool if _gap(s, h) == far]
    style, hair = rnd.choice(free)  # a hairstyle and colour no one else has
    TAKEN.add((style, hair))
    jacket = rnd.choice(JACKETS)
    if _near(jacket, people.LOOKS[0].outfit.jacket):  # the player's own pink blazer is hers alone
        jacket = JACKETS[(JACKETS.index(jacket) + 3) % len(JACKETS)]
    outfit = Outfit(jacket, (252, 250, 248), rnd.choice(ACCENTS), darker(jacket, 0.5) if not female else lighter(jacket, 0.1),
                    skirt=female, open_front=rnd.random() < 0.7)
    extra = set()
    if rnd.random() < 0.2: extra.add("glasses")
    if female and (style != "long" or rnd.random() < 0.4): extra.add("pin")
    if not female and rnd.random() < 0.15: extra.add("earring")
    if not female and style != "cap" and rnd.random() < 0.1: extra.add("stubble")
    theme = lighter(rnd.choice(JACKETS), 0.6)
    mouth = rnd.choice(MOUTHS if not female else MOUTHS[:3])
    return Look(name, hair, rnd.choice(EYES), style, outfit, theme, female=female, mouth=mouth, extra=extra,
                face=rnd.choice(FACES[female]), eye=rnd.choice(EYES_OF[female]), brow=rnd.choice(BROWS_OF[female]),
                flip=rnd.random() < 0.5)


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
