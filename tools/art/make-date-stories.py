#!/usr/bin/env python3
"""Writes the sample world's date and outing scripts in the script asset form
(client/script/ScriptAsset.h): date_1_1.asset and date_2_1.asset (the story slots of
the two leads' first date chapters, map rows 3001 and 3100) and the outings
date_char1_1.asset (outing 101, the normal outing at place 1), date_char1_2.asset
(outing 102, the special outing at place 5) and date_char2_1.asset (outing 201, the
normal outing at place 2) and date_char2_2.asset (outing 202, the special outing at
place 6). Their lines are dialogue rows 4701 to 4712.
Run from the repository root: python3 tools/art/make-date-stories.py"""
from artkit.story import *

def story(desc, lead, first, count):
    """The lead speaks `count` lines, dialogue rows first, first + 1, ..."""
    color = PINK if lead == 1 else BLUE
    says = [state("l%d" % i, "第%d句" % (i + 1), [line(first + i, name=lead, loc=lead, color=color)],
                  [("l%d" % (i + 1) if i + 1 < count else "close", NEXT)]) for i in range(count)]
    return machine(desc, [state("start", "開場", [bg(lead), char(lead)], [("l0", [])], default=True)] + says +
                   [state("close", "結束", [END], [])])

SCRIPTS = [("date_1_1", story("林柏宇約會第一章序章：練習後的邀約。", 1, 4701, 2)), ("date_2_1", story("沈知遠約會第一章序章：頂樓的新歌。", 2, 4703, 2)),
    ("date_char1_1", story("外出：和林柏宇在練習室吃宵夜。", 1, 4705, 3)), ("date_char1_2", story("特別外出：和林柏宇在咖啡廳的午後。", 1, 4708, 2)),
    ("date_char2_1", story("外出：和沈知遠在錄音室。", 2, 4710, 3)), ("date_char2_2", story("特別外出：和沈知遠在深夜的錄音室。", 2, 4711, 2)),]
for name, m in SCRIPTS:
    save_machine(name, m)
