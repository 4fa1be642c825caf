#!/usr/bin/env python3
"""Checks the sample world's people as the art kit draws them: every round avatar keeps its
hair inside the frame's ring, and no two of the cast (the leads, the manager, the producer,
the player) nor two players wear one hair silhouette in two colours, and no two players (nor a
player and anyone of the cast, the experts or the fans) read alike: one hair outline in near
colours, or in colours a little farther and near jackets. Each check is first shown failing on a
planted look.
Usage: check_people.py SOURCE_DIR"""
import math, os, sys

from PIL import Image, ImageChops

sys.path.insert(0, os.path.join(sys.argv[1], "tools", "art"))
from artkit import people, players  # noqa: E402  (players adds the other players' looks)

CAST = [1, 2, 3, 4, 5, 6, 0]
SAME = 0.85  # two hair silhouettes overlapping this much beyond the crown (of their union) read as one drawing


def poking(look, size=96):
    """How many pixels of `look`'s hair lie outside the ring of its size x size round avatar,
    above the disc's centre (below it the shoulders are cut by the disc on purpose)."""
    s, hy = people.avatar_fit(look, size)
    pen = people.Pen(size, size, size / 2, hy, s)
    people.hair_back(pen, look)
    people.hair_front(pen, look)
    a = pen.picture().getchannel("A")
    out, r = 0, people.RING * size + 1
    for y in range(size // 2):
        for x in range(size):
            if math.hypot(x + 0.5 - size / 2, y + 0.5 - size / 2) > r and a.getpixel((x, y)) > 32:
                out += 1
    return out


def silhouette(look, size=120):
    pen = people.Pen(size, size, size / 2, size * 0.55, size / 4.2)
    people.hair_back(pen, look)
    people.hair_front(pen, look)
    return pen.picture().getchannel("A").point(lambda v: 255 if v > 96 else 0)


def overlap(a, b):
    """Intersection over union of two binary masks."""
    both = ImageChops.multiply(a, b).histogram()[255]
    either = ImageChops.lighter(a, b).histogram()[255]
    return both / max(1, either)


_CORE = []


def core():
    """What every cast member's hair covers (the crown): left out when two are compared."""
    if not _CORE:
        m = None
        for k in CAST:
            h = silhouette(people.LOOKS[k])
            m = h if m is None else ImageChops.multiply(m, h)
        _CORE.append(ImageChops.invert(m))
    return _CORE[0]


def alike(keys):
    """Pairs of `keys` whose hair is one silhouette."""
    masks = {k: ImageChops.multiply(silhouette(people.LOOKS[k]), core()) for k in keys}
    return [(a, b) for i, a in enumerate(keys) for b in keys[i + 1:] if overlap(masks[a], masks[b]) >= SAME]


def wears_cast_hair(look):
    """The cast member whose hairstyle `look` wears in a hair colour near theirs (mirrored or not)."""
    for k in CAST:
        c = people.LOOKS[k]
        if c.style == look.style and sum((x - y) ** 2 for x, y in zip(c.hair, look.hair)) < players.CAST_APART ** 2:
            return c
    return None


def main():
    fails = []
    # planted: the tall-spiked lead drawn at a plain bust's size pokes out; two leads in one style match
    spiky = people.LOOKS[4]
    s0 = 96 / 3.9
    pen = people.Pen(96, 96, 48, 96 * 0.45, s0)
    people.hair_back(pen, spiky)
    if not any(pen.picture().getchannel("A").getpixel((48, y)) > 32 for y in range(0, int(48 - people.RING * 96))):
        fails.append("planted: tall hair at the plain avatar scale does not reach past the ring")
    twin = people.Look("twin", (10, 10, 10), (0, 0, 0), people.LOOKS[1].style, people.LOOKS[1].outfit, (0, 0, 0))
    people.LOOKS[-1] = twin
    if (1, -1) not in alike([1, -1]):
        fails.append("planted: two looks with one hairstyle are not found alike")
    del people.LOOKS[-1]
    # the sample world
    for k in sorted(people.LOOKS):
        n = poking(people.LOOKS[k])
        if n:
            fails.append("%d %s: %d pixels of hair outside the round frame's ring" % (k, people.LOOKS[k].name, n))
    for a, b in alike(CAST):
        fails.append("%s and %s wear one hair silhouette" % (people.LOOKS[a].name, people.LOOKS[b].name))
    # planted: a blonde in the player's long hair, mirrored, is the player's look
    her = people.LOOKS[0]
    if not wears_cast_hair(people.Look("blonde", (250, 210, 150), (0, 0, 0), her.style, her.outfit, (0, 0, 0),
                                       flip=not her.flip)):
        fails.append("planted: a light blonde in the player's long hair is not found to wear her hair")
    for b in sorted(k for k in people.LOOKS if k >= 300):  # no player is drawn with a cast member's hair
        la = wears_cast_hair(people.LOOKS[b])
        if la:
            fails.append("player %s wears %s's hair" % (people.LOOKS[b].name, la.name))
    # planted: two long-haired women in lilac and violet in one blue jacket, two dark-green curly
    # heads in other jackets, two boys under one cap over near hair: each pair is one face
    blue = people.Outfit((120, 160, 230))
    planted = [(people.Look("a", (180, 150, 220), (0, 0, 0), "long", blue, (0, 0, 0), female=True),
                people.Look("b", (140, 100, 170), (0, 0, 0), "long", blue, (0, 0, 0), female=True, flip=True)),
               (people.Look("c", (44, 96, 70), (0, 0, 0), "fluffy", people.Outfit((150, 120, 100)), (0, 0, 0)),
                people.Look("d", (84, 128, 118), (0, 0, 0), "fluffy", people.Outfit((190, 140, 230)), (0, 0, 0))),
               (people.Look("e", (64, 46, 38), (0, 0, 0), "cap", people.Outfit((240, 120, 140), accent=(250, 220, 110)), (0, 0, 0)),
                people.Look("f", (110, 74, 48), (0, 0, 0), "cap", people.Outfit((90, 90, 120), accent=(250, 220, 110)), (0, 0, 0))),
               (people.Look("g", (180, 150, 220), (0, 0, 0), "sidepart", blue, (0, 0, 0), female=True),
                people.Look("h", (190, 150, 200), (0, 0, 0), "long", people.Outfit((250, 200, 110)), (0, 0, 0), female=True))]
    for a, b in planted:
        if not players.alike(a, b) or not players.alike(b, a):
            fails.append("planted: players %s and %s are not found alike" % (a.name, b.name))
    if players.alike(planted[0][0], planted[1][0]) or players.alike(planted[1][0], planted[2][0]):
        fails.append("planted: players of two hair outlines are found alike")
    # the sample world: no player reads as another, nor as one of the people the world draws
    keys = sorted(people.LOOKS)
    for i, a in enumerate(keys):
        for b in keys[i + 1:]:
            if b >= 300 and players.alike(people.LOOKS[b], people.LOOKS[a], cast=a < 100):
                fails.append("%s and %s read alike" % (people.LOOKS[a].name, people.LOOKS[b].name))
    for f in fails:
        print(f)
    print("%d looks checked, %d faults" % (len(people.LOOKS), len(fails)))
    return 1 if fails else 0


if __name__ == "__main__":
    sys.exit(main())
