#!/usr/bin/env python3
"""The gallery's check of what the screens say (tools/gallery/truth.py) finds a planted fault of
each kind in a few small runs written as zy1 writes its audits, with pictures that say whom they
show as the art scripts write them, and nothing in runs that only look alike: the same face on
two screens, a group picture, a date, a count in thousands, a goal past its cap shown as reached.
Usage: check_truth.py SOURCE_DIR"""
import os
import sys
import tempfile

from PIL import Image
from PIL.PngImagePlugin import PngInfo

SOURCE = sys.argv[1] if len(sys.argv) > 1 else "."
sys.path.insert(0, os.path.join(SOURCE, "tools", "gallery"))
import truth  # noqa: E402


def picture(folder, name, people=None):
    info = PngInfo()
    if people:
        info.add_text("people", people)
    Image.new("RGBA", (4, 4), (200, 180, 170, 255)).save(os.path.join(folder, name + ".png"), pnginfo=info)


def audit(folder, form, lines):
    path = os.path.join(folder, form + ".audit")
    with open(path, "w", encoding="utf-8") as f:
        f.write("covered\tx\tnot a shown line\n")
        for line in lines:
            f.write(line + "\n")
    return truth.Run(form, *truth.read_audit(path))


def image(path, picture, **ids):
    return "shown\t%s\timage\tplain\t%s\t%s" % (path, ";".join("%s=%s" % kv for kv in ids.items()), picture)


def text(path, shown, rich=True, **ids):
    return "shown\t%s\ttext\t%s\t%s\t%s" % (path, "rich" if rich else "plain", ";".join("%s=%s" % kv for kv in ids.items()),
                                          shown.replace("\n", "\\n"))


# A sample of screens that say only what is true.
CLEAN = {
    "home": [image("menu/avatar", "face_9000_3", person="player:星野光"), text("menu/name", "星野光", name="player:星野光"),
             text("menu/gold", "12,800", count="currency:1"), image("menu/gold_icon", "icon_gold", item="currency:1"),
             text("menu/energy", "30/60"), "store\tcurrency:1\t12800"],
    "ranks": [image("rank/1/avatar", "face_9001_3", person="player:月光"), text("rank/1/name", "月光", name="player:月光"),
              image("rank/me/avatar", "face_9000_3", person="player:星野光"),
              image("rank/banner", "icon_group", person="char:31"), text("rank/date", "2026/12/27 05:00"),
              text("rank/goal", "500/300", reached="1"), text("rank/time", "剩餘 59:58", cap="3600"),
              text("rank/price", "<color=#f00>30</color> 兌換"), image("rank/reward", "icon_gold", item="currency:1")],
    "chat": [image("chat/head", "icon_char2", person="char:12"), image("chat/card", "card_1002_1_3", person="char:12"),
             text("chat/owned", "擁有：5", count="item:301"), "store\titem:301\t5",
             text("chat/1/name", "Kai 2", name="player:Kai 2"), text("chat/2/name", "小雨", name="player:小雨"),
             text("chat/score", "1,000,000 分"), text("chat/date", "2026/12/27")],
}
PICTURES = {"face_9000_3": "0:星野光", "face_9001_3": "301:月光", "icon_char2": "2:沈知遠", "card_1002_1_3": "2:沈知遠",
            "card_1003_1_3": "3:顧星辰", "icon_group": "1:林柏宇,2:沈知遠,3:顧星辰,4:韓以澈", "icon_gold": None,
            "item_gold": None}

# One planted fault per case, the kind it must be found as and a word of what is said.
FAULTS = [
    ("face", "one person with two faces", [image("x/avatar", "card_1003_1_3", person="player:月光")], "月光"),
    ("face", "two people with one face", [image("x/avatar", "face_9001_3", person="player:阿哲")], "阿哲"),
    ("face", "a player drawn with another player's own face", [image("x/avatar", "face_9001_3", person="player:小鹿")],
     "the face of 月光"),
    ("face", "a person with a picture of no one", [image("x/avatar", "item_gold", person="player:夏夏")], "nothing of whom"),
    ("item", "an item with two pictures", [image("x/icon", "item_gold", item="currency:1")], "item_gold"),
    ("item", "two items with one picture", [image("x/icon", "icon_gold", item="item:303")], "the picture of currency:1"),
    ("count", "an owned count the store does not hold",
     [text("x/owned", "擁有：0", count="currency:1"), "store\tcurrency:1\t12800"], "12800"),
    ("count", "a count no store holds", [text("x/owned", "擁有：3", count="item:999")], "no store"),
    ("name", "a name with markup", [text("x/name", "<b>星</b>夜", name="player:<b>星</b>夜")], "carries markup"),
    ("name", "markup printed as letters", [text("x/name", "<color=red>夜風</color>", rich=False)], "as letters"),
    ("name", "a card title with another separator", [text("x/card", "林柏宇\uff65雨天的傘")], "not \"-\""),
    ("cap", "a goal past its cap, not shown as reached", [text("x/goal", "500/300")], "500/300"),
    ("cap", "a time left past the course's length", [text("x/left", "62:02", cap="3600")], "3600"),
    ("cap", "a count past its cap", [text("x/wish", "剩餘 12 次", cap="10")], "cap of 10"),
    ("filler", "a placeholder number", [text("x/wish", "剩餘許願次數 9999999/9999999")], "9999999"),
    ("filler", "people named by a running number",
     [text("x/1/name", "旅人2", name="player:旅人2"), text("x/2/name", "旅人3", name="player:旅人3")], "旅人2, 旅人3"),
]


def main():
    failures = []
    with tempfile.TemporaryDirectory() as tmp:
        content = os.path.join(tmp, "content", "ui_icon")
        os.makedirs(content)
        for name, people in PICTURES.items():
            picture(content, name, people)
        people = truth.pictures_people(os.path.join(tmp, "content"))
        if set(people) != {n for n, p in PICTURES.items() if p}:
            failures.append("pictures that say whom they show: %s" % sorted(people))
        clean = [audit(tmp, form, lines) for form, lines in CLEAN.items()]
        found = truth.check(clean, people)
        if found:
            failures.append("the true screens: %s" % found)
        for kind, what, lines, word in FAULTS:
            found = truth.check(clean + [audit(tmp, "planted", lines)], people)
            mine = [(f, k, t) for f, k, t in found if f == "planted" and k == kind and word in t]
            if not mine:
                failures.append("%s: not found as %s (found %s)" % (what, kind, found))
            elif any(k != kind for _, k, _ in found):
                failures.append("%s: found as other kinds too: %s" % (what, found))
        # Both sides of a person's two faces are told, where each is drawn.
        found = truth.check(clean + [audit(tmp, "planted", FAULTS[0][2])], people)
        if sorted(f for f, k, _ in found) != ["planted", "ranks"]:
            failures.append("one person with two faces: told in %s" % sorted(f for f, _, _ in found))
    for f in failures:
        print(f)
    if failures:
        return 1
    print("the check finds each of %d planted faults and nothing on %d true screens" % (len(FAULTS), len(CLEAN)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
