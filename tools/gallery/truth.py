"""What the screens say, checked over every run of the gallery together.

Each run's audit (zy1 --ui-audit) lists what every element seen shows: "shown<TAB>path<TAB>
text|image<TAB>rich|plain<TAB>kind=id;...<TAB>text or picture name", the ids being what the
code that drew it says the element stands for (client/common/Shows.h), and "store<TAB>key<TAB>
amount", what the stores hold for the counts on screen. The pictures say whom they show: the art
scripts write a "people" text into each picture of a person ("3:顧星辰", several joined by ",";
tools/art/artkit/people.py). The check finds, over all runs:

  face   one person (a character id, a player's name) drawn with pictures of two different
         people, two persons drawn with a picture of one, or a person drawn with a picture that
         says nothing of whom it shows
  item   one item or currency drawn with two different pictures, or two drawn with one picture
  count  an owned count that is not what the store it is read from holds
  name   a person's name that carries markup, or markup printed as letters in any text, or a
         card written "person･card" where every card title is written "person-card"
  cap    a number past its stated cap: "A/B" with A above B, or a text held under a cap
         (a count, or a time left as [h:]mm:ss) above it, unless shown as reached
  filler a placeholder where a value belongs: a number of one digit repeated (9999999), or
         people of one screen named by one word and a running number (旅人2, 旅人3)

    runs = [Run(form, *read_audit(path)) for ...]
    for form, kind, text in check(runs, pictures_people(content_dir)): ...
"""
import os
import re

from PIL import Image

KINDS = ("face", "item", "count", "name", "cap", "filler")

# The rich-text tags the client draws as styles (engine/ui/Graphic.h).
MARKUP = re.compile(r"</?(b|i|color|size|material|quad)\b[^>]*>", re.IGNORECASE)
# "A/B" standing alone: not a date (2026/12/27) nor a part of a longer path of numbers.
RATIO = re.compile(r"(?<![\d/.])(\d[\d,]*)\s*/\s*(\d[\d,]*)(?![\d/.])")
CLOCK = re.compile(r"(?<![\d:])(\d{1,3})\s*:\s*(\d{2})(?:\s*:\s*(\d{2}))?(?![\d:])")
NUMBER = re.compile(r"(?<![\d.])\d[\d,]*(?:\.\d+)?")
# Six or more of one digit standing alone: no count, price or score of the sample world.
REPEATED = re.compile(r"(?<![\d.,])(\d)(?:,?\1){5,}(?![\d.,])")
# A name made of a word and a number: "旅人12".
NUMBERED = re.compile(r"^(\D+?)\s*(\d+)$")
# A card title joined with the halfwidth middle dot instead of the one separator, "-".
CARD_DOT = "\uff65"


class Element:
    def __init__(self, path, what, rich, ids, shows):
        self.path, self.what, self.rich, self.ids, self.shows = path, what, rich, ids, shows

    def __repr__(self):
        return "%s %s %r %r" % (self.what, self.path, self.ids, self.shows)


class Run:
    """One screen's run: the form it opened, its elements and the store's amounts."""
    def __init__(self, form, elements, stores):
        self.form, self.elements, self.stores = form, elements, stores


def read_audit(path):
    """(elements, stores) of an audit file; a missing file gives nothing."""
    elements, stores = [], {}
    if not os.path.exists(path):
        return elements, stores
    with open(path, encoding="utf-8") as f:
        for line in f:
            parts = line.rstrip("\n").split("\t")
            if parts[0] == "shown" and len(parts) >= 6:
                ids = {}
                for pair in filter(None, parts[4].split(";")):
                    kind, _, value = pair.partition("=")
                    ids[kind] = value
                shows = "\t".join(parts[5:]).replace("\\n", "\n")
                elements.append(Element(parts[1], parts[2], parts[3] == "rich", ids, shows))
            elif parts[0] == "store" and len(parts) == 3:
                try:
                    stores[parts[1]] = int(parts[2])
                except ValueError:
                    pass
    return elements, stores


def picture_people(path):
    """Whom a picture file says it shows: {key: name}, empty when it says nothing."""
    try:
        with Image.open(path) as im:
            text = im.info.get("people", "")
    except OSError:
        return {}
    out = {}
    for part in filter(None, str(text).split(",")):
        key, _, name = part.partition(":")
        out[key.strip()] = name.strip() or key.strip()
    return out


def pictures_people(content):
    """Asset name (a picture's file name in lower case, without .png) -> whom it shows, over the
    pictures of content/ that say so."""
    out = {}
    for folder, _, names in os.walk(content):
        for n in names:
            if n.lower().endswith(".png"):
                who = picture_people(os.path.join(folder, n))
                if who:
                    out[n[:-4].lower()] = who
    return out


def _key(look):
    try:
        return int(look)
    except ValueError:
        return -1


def _int(text):
    return int(text.replace(",", ""))


def _numbers(text):
    plain = MARKUP.sub("", text)
    return [float(n.replace(",", "")) for n in NUMBER.findall(plain)]


def _seconds(text):
    """The first time of the text in seconds ([h:]mm:ss), or None."""
    m = CLOCK.search(MARKUP.sub("", text))
    if not m:
        return None
    a, b, c = m.group(1), m.group(2), m.group(3)
    return int(a) * 3600 + int(b) * 60 + int(c) if c else int(a) * 60 + int(b)


def _who(people):
    return "+".join(people[k] for k in sorted(people))


def check(runs, people):
    """Every problem found, as (form, kind, text); `people` is pictures_people() of the content."""
    out = []
    # --- faces and item pictures, over all runs ---
    drawn = {}      # person -> look key -> [(form, path, picture)]
    by_look = {}    # look key -> person -> [(form, path, picture)]
    names = {}      # look key -> name
    pictures = {}   # item key -> picture -> [(form, path)]
    for r in runs:
        for e in r.elements:
            if e.what != "image":
                continue
            who = e.ids.get("person")
            if who:
                seen = people.get(e.shows.lower())
                if not seen:
                    out.append((r.form, "face", "%s: %s is drawn with %s, a picture that says nothing of whom it shows"
                                % (e.path, who, e.shows)))
                else:
                    look = ",".join(sorted(seen))
                    # A named player's own face (tools/art/artkit/players.py) is drawn for that name.
                    own = [k for k in seen if 300 < _key(k) < 400]
                    if who.startswith("player:") and own and seen[own[0]] != who[7:]:
                        out.append((r.form, "face", "%s: %s is drawn with %s, the face of %s" % (e.path, who, e.shows, seen[own[0]])))
                    names[look] = _who(seen)
                    drawn.setdefault(who, {}).setdefault(look, []).append((r.form, e.path, e.shows))
                    by_look.setdefault(look, {}).setdefault(who, []).append((r.form, e.path, e.shows))
            item = e.ids.get("item")
            if item:
                pictures.setdefault(item, {}).setdefault(e.shows, []).append((r.form, e.path))

    def elsewhere(places, form):
        forms = sorted({f for f, *_ in places if f != form})
        return ("in " + ", ".join(forms[:3]) + (" ..." if len(forms) > 3 else "")) if forms else "on this screen"

    for who, looks in sorted(drawn.items()):
        if len(looks) < 2:
            continue
        for look, places in sorted(looks.items()):
            others = [(l, p) for l, p in sorted(looks.items()) if l != look]
            for form, path, pic in places:
                other = "; ".join("as %s (%s) %s" % (names[l], p[0][2], elsewhere(p, form)) for l, p in others)
                out.append((form, "face", "%s: %s is drawn as %s (%s) here and %s" % (path, who, names[look], pic, other)))
    for look, persons in sorted(by_look.items()):
        if len(persons) < 2:
            continue
        for who, places in sorted(persons.items()):
            others = [(w, p) for w, p in sorted(persons.items()) if w != who]
            for form, path, pic in places:
                other = "; ".join("%s (%s) %s" % (w, p[0][2], elsewhere(p, form)) for w, p in others)
                out.append((form, "face", "%s: %s has the face of %s (%s), as has %s" % (path, who, names[look], pic, other)))
    for item, pics in sorted(pictures.items()):
        if len(pics) < 2:
            continue
        for pic, places in sorted(pics.items()):
            others = [(p, pl) for p, pl in sorted(pics.items()) if p != pic]
            for form, path in places:
                other = "; ".join("%s %s" % (p, elsewhere([(f,) for f, _ in pl], form)) for p, pl in others)
                out.append((form, "item", "%s: %s is pictured as %s here and as %s" % (path, item, pic, other)))
    by_picture = {}  # picture -> item key -> [(form, path)]
    for item, pics in pictures.items():
        for pic, places in pics.items():
            by_picture.setdefault(pic, {})[item] = places
    for pic, items in sorted(by_picture.items()):
        if len(items) < 2:
            continue
        for item, places in sorted(items.items()):
            others = [(i, pl) for i, pl in sorted(items.items()) if i != item]
            for form, path in places:
                other = "; ".join("%s %s" % (i, elsewhere([(f,) for f, _ in pl], form)) for i, pl in others)
                out.append((form, "item", "%s: %s is pictured as %s, the picture of %s" % (path, item, pic, other)))

    # --- what each run's texts say ---
    for r in runs:
        stems = {}  # word -> numbered names of people on this screen
        for e in r.elements:
            if e.what != "text":
                continue
            m = REPEATED.search(MARKUP.sub("", e.shows))
            if m:
                out.append((r.form, "filler", "%s: \"%s\" holds the placeholder number %s" % (e.path, e.shows, m.group(0))))
            if e.ids.get("name"):
                n = NUMBERED.match(MARKUP.sub("", e.shows).strip())
                if n:
                    stems.setdefault(n.group(1), set()).add(n.group(0))
        for stem, named in sorted(stems.items()):
            if len(named) > 1:
                out.append((r.form, "filler", "people named by a running number: %s" % ", ".join(sorted(named))))
        for e in r.elements:
            if e.what != "text":
                continue
            key = e.ids.get("count")
            if key:
                held = r.stores.get(key)
                shown = _numbers(e.shows)
                if held is None:
                    out.append((r.form, "count", "%s: \"%s\" counts %s, which no store holds" % (e.path, e.shows, key)))
                elif held not in shown:
                    out.append((r.form, "count", "%s: \"%s\" where the store holds %d of %s" % (e.path, e.shows, held, key)))
            name = e.ids.get("name")
            if name and MARKUP.search(e.shows):
                out.append((r.form, "name", "%s: the name of %s carries markup: \"%s\"" % (e.path, name, e.shows)))
            elif not e.rich and MARKUP.search(e.shows):
                out.append((r.form, "name", "%s: markup printed as letters: \"%s\"" % (e.path, e.shows)))
            if CARD_DOT in e.shows:
                out.append((r.form, "name", "%s: \"%s\" joins a card title with \"\uff65\", not \"-\"" % (e.path, e.shows)))
            if e.ids.get("reached"):
                continue
            for a, b in RATIO.findall(MARKUP.sub("", e.shows)):
                if _int(a) > _int(b):
                    out.append((r.form, "cap", "%s: \"%s\" stands past its cap (%s/%s) and is not shown as reached"
                                % (e.path, e.shows, a, b)))
            cap = e.ids.get("cap")
            if cap:
                limit = int(cap)
                value = _seconds(e.shows)
                if value is None:
                    numbers = _numbers(e.shows)
                    value = numbers[0] if numbers else None
                if value is not None and value > limit:
                    out.append((r.form, "cap", "%s: \"%s\" stands past its cap of %d" % (e.path, e.shows, limit)))
    return out
