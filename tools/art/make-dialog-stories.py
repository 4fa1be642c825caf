#!/usr/bin/env python3
"""Writes the sample world's two story scripts in the script asset form
(client/script/ScriptAsset.h): content/statemachine/story_01.asset (map row 1, the
new player's first story: the prologue video, lines, a tap tutorial inside the scene,
the naming step, a choice, a background change)
and story_0_1.asset (the stage story of map row 1001), and the story event's eight
stage stories story_plot_{route}_{1,2,a,b}.asset (map rows 8101 to 8108), and the two
cat dialogues novicecat_01.asset (the first visit to the pet hub) and novicecat_02.asset
(the first outfit change).
Run from the repository root: python3 tools/art/make-dialog-stories.py"""
from artkit.story import *

prologue = machine("序章：練習室的初次見面，替自己取名，選擇今天要做的事。", [
    state("start", "開場", [music(1), bg(1), {"class": "DialogSystemUIPrologue"}],
          [("l1", [{"class": "DialogEndUIAction"}])], default=True),
    state("l1", "旁白", [char(1, 0, 1), line(101, kind=1, name=0, loc=0)], [("teach", NEXT)]),
    # The dialogue scene's own tutorial steps: the tap area raised above the mask with a hint.
    state("teach", "點擊教學", [{"class": "NoviceMask", "MaskIsOn": True, "Color": [0, 0, 0, 0.5]},
        {"class": "NoviceTargetComponent", "UIName": "dialogsystem", "ComponentName": "tap", "Show": True, "Level": 1},
        {"class": "NoviceHintText", "IsOn": True, "UIName": "dialogsystem", "RefferenceName": "tap",
         "RefferenceLoc": [0, 0.12], "ContentID": 42532, "ContentType": 1, "ImageName": "", "ImgRefferenceLoc": [0, 0]},
    ], [("taught", [{"class": "NoviceCheckNext"}])]),
    # The scene's tutorial end: mask, hint and raised target go, the tap area works as before.
    state("taught", "教學完", [{"class": "NoviceAllEnd"}], [("l2", [])]), state("l2", "柏宇登場", [line(102)], [("l3", NEXT)]),
    state("l3", "詢問名字", [line(103)], [("name", NEXT)]),
    state("name", "取名", [{"class": "DialogSystemUIGetName"}], [("l4", [{"class": "DialogSystemCheckGetName"}])]),
    state("l4", "稱讚名字", [line(104)], [("choose", NEXT)]),
    state("choose", "今天做什麼", [line(105), {"class": "DialogSystemUISelect", "toggleSize": 2, "toggleGroup": 10,
                                          "parameterName": "choice"}],
          [("practice", [{"class": "DialogSelectButton", "CheckValue": 0}]),
           ("roof", [{"class": "DialogSelectButton", "CheckValue": 1}])]),
    state("practice", "練習", [char(1, 0, 3), line(106)], [("end", NEXT)]),
    state("roof", "頂樓", [bg(2, 2), char(1, 0, 4), line(107)], [("end", NEXT)]),
    state("end", "序章完", [line(108, kind=1, name=0, loc=0)], [("close", NEXT)]),
    state("close", "結束", [{"class": "DialogSystemEnd"}], []),
], [{"kind": "IntParameter", "parameterName": "choice", "value": -1}])

stage = machine("第零章第一關：沈知遠在頂樓寫歌。", [state("start", "開場", [bg(2), char(2, 0, 1)], [("l1", [])], default=True),
    state("l1", "知遠", [line(201, name=2, loc=2, color=BLUE)], [("l2", NEXT)]),
    state("l2", "邀請", [line(202, name=2, loc=2, color=BLUE), {"class": "DialogSystemUISelect", "toggleSize": 2,
                                                               "toggleGroup": 11, "parameterName": "listen"}],
          [("yes", [{"class": "DialogSelectButton", "CheckValue": 0}]),
           ("no", [{"class": "DialogSelectButton", "CheckValue": 1}])]),
    state("yes", "聽歌", [line(203, name=2, loc=2, color=BLUE)], [("close", NEXT)]),
    state("no", "下次", [char(2, 0, 1, shadow=True), line(204, name=2, loc=2, color=BLUE)], [("close", NEXT)]),
    state("close", "結束", [{"class": "DialogSystemEnd"}], []),
], [{"kind": "IntParameter", "parameterName": "listen", "value": -1}])

def plot_story(route, part, first):
    """A story event stage: the lead of the route (1 or 2) speaks two lines of texts first, first + 1."""
    color = PINK if route == 1 else BLUE
    return machine("劇情活動路線%d：%s" % (route, part), [
        state("start", "開場", [bg(route), char(route, 0, 1)], [("l1", [])], default=True),
        state("l1", "第一句", [line(first, name=route, loc=route, color=color)], [("l2", NEXT)]),
        state("l2", "第二句", [line(first + 1, name=route, loc=route, color=color)], [("close", NEXT)]),
        state("close", "結束", [{"class": "DialogSystemEnd"}], []),], [])

PLOT = []
for route in (1, 2):
    for i, (key, part) in enumerate((("1", "祭典前夜"), ("2", "約定的煙火"), ("a", "幸福的結局"), ("b", "各自的舞台"))):
        PLOT.append(("story_plot_%d_%s" % (route, key), plot_story(route, part, 300 + route * 20 + i * 2 + 1)))

# The cat dialogues: the first visit to the pet hub and the first outfit change.
def cat_story(desc, first, count):
    lines = [state("l%d" % i, "旁白", [line(first + i, kind=1, name=0, loc=0)], [("l%d" % (i + 1) if i + 1 < count else "close", NEXT)])
             for i in range(count)]
    return machine(desc, [state("start", "開場", [bg(1)], [("l0", [])], default=True)] + lines +
                   [state("close", "結束", [{"class": "DialogSystemEnd"}], [])], [])

CAT = [("novicecat_01", cat_story("貓咪：第一次來到花花的房間。", 361, 3)), ("novicecat_02", cat_story("貓咪：第一次幫花花換裝。", 364, 2))]

for name, m in [("story_01", prologue), ("story_0_1", stage)] + PLOT + CAT:
    save_machine(name, m)
