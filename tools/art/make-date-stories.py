#!/usr/bin/env python3
"""Writes the sample world's date and outing scripts in the script asset form
(client/script/ScriptAsset.h): date_1_1.asset and date_2_1.asset (the story slots of
the two leads' first date chapters, map rows 3001 and 3100) and the outings
date_char1_1.asset (outing 101, the normal outing at place 1), date_char1_2.asset
(outing 102, the special outing at place 5) and date_char2_1.asset (outing 201, the
normal outing at place 2) and date_char2_2.asset (outing 202, the special outing at
place 6). Their lines are dialogue rows 4701 to 4712.
Run from the repository root: python3 tools/art/make-date-stories.py"""
import json
WHITE = [1, 1, 1, 1]
PINK = [0.96, 0.62, 0.76, 1]
BLUE = [0.55, 0.62, 0.92, 1]
INK = [0.27, 0.2, 0.3, 1]

def line(content, name, color):
    return {"class": "DialogSystemUIState", "DelayTime": 0.0, "DialogState": 0, "BackGroundType": 0,
            "ContentType": 2, "ImageID": 0, "TxtNameID": name, "NameLoc": name, "NameColor": color,
            "TxtContentID": content, "TxtColor": INK}
def char(cid):
    return {"class": "DialogSystemUICharSet", "Char1ID": cid, "Char1PosType": 0, "Char1Level": 2,
            "Char1EyesAction": 0, "Char1MouthAction": 1, "Char1MouthTime": 1.5, "Char1MouthEndAction": 0,
            "Char1HandAction": 0, "Char1ItemAction": 0, "Char1State": 1, "Char1Overlay": False}
def bg(i):
    return {"class": "DialogSystemUIBG", "BackGroundID": i, "BackGroundFromType": 0, "BackGroundType": 0,
            "DelayTime": 0.0, "BackGroundColor": WHITE}
NEXT = [{"class": "DialogSystemCheckNext"}]
def state(sid, name, actions, transitions, default=False):
    s = {"name": name, "id": sid, "actions": actions, "transitions": [{"toState": to, "conditions": c} for to, c in transitions]}
    if default: s["isDefaultState"] = True
    return s
def story(desc, lead, first, count):
    """The lead speaks `count` lines, dialogue rows first, first + 1, ..."""
    color = PINK if lead == 1 else BLUE
    states = [state("start", "開場", [bg(lead), char(lead)], [("l0", [])], default=True)]
    for i in range(count):
        states.append(state("l%d" % i, "第%d句" % (i + 1), [line(first + i, lead, color)], [("l%d" % (i + 1) if i + 1 < count else "close", NEXT)]))
    states.append(state("close", "結束", [{"class": "DialogSystemEnd"}], []))
    states = [{"class": "AnyState", "name": "Any State", "id": "any", "position": [0, -60, 150, 30]}] + \
             [dict(s, position=[0, 60 * i, 150, 30]) for i, s in enumerate(states)]
    return {"description": desc, "parameters": [], "states": states}

SCRIPTS = [
    ("date_1_1", story("林柏宇約會第一章序章：練習後的邀約。", 1, 4701, 2)),
    ("date_2_1", story("沈知遠約會第一章序章：頂樓的新歌。", 2, 4703, 2)),
    ("date_char1_1", story("外出：和林柏宇在練習室吃宵夜。", 1, 4705, 3)),
    ("date_char1_2", story("特別外出：和林柏宇在咖啡廳的午後。", 1, 4708, 2)),
    ("date_char2_1", story("外出：和沈知遠在錄音室。", 2, 4710, 3)),
    ("date_char2_2", story("特別外出：和沈知遠在深夜的錄音室。", 2, 4711, 2)),
]
for name, m in SCRIPTS:
    with open("content/statemachine/%s.asset" % name, "w", encoding="utf-8") as f:
        json.dump(m, f, ensure_ascii=False, indent=1)
        f.write("\n")
