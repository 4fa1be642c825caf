#!/usr/bin/env python3
"""Writes the sample world's phone scripts in the script asset form
(client/script/ScriptAsset.h):
   content/statemachine/line_char1_1.asset  chat 1: a sticker, one two-option reply (group 101), the end
   content/statemachine/line_char1_2.asset  chat 2 (the tutorial's): one message, the end
   content/statemachine/line_char1_4.asset  chat 5 (the new chat after the login): one reply (group 104)
   content/statemachine/line_char2_1.asset  chat 3: a photo, two replies (groups 102 and 103), the end
   content/statemachine/voice_char1_1.asset call 1: music, lines of both sides, a choice (group 111), the end
   content/statemachine/voice_char2_1.asset call 2: the same shape with the other lead
Run from the repository root: python3 tools/art/make-phone-stories.py"""
from artkit.story import machine, save_machine, state

# --- chat ---

def msg(talk, target=1, target_type=0, typing=1.0):
    return {"class": "LineSystemGetChat", "TargetType": target_type, "Target": target, "TalkID": talk,
            "InputTime": typing}

SHOWN = [{"class": "LineSytemDisplayEnd"}]

def reply(size, group):
    return {"class": "LineSystemGetSelect", "SelectSize": size, "SelectID": group, "parameterName": group}

def answer(value):
    return [{"class": "LineSelectButtons", "CheckValue": value}]

END = {"class": "LineSystemEnd"}

chat1 = machine("柏宇在練習後傳來訊息：一張貼圖，一個回覆。", [state("m1", "練習結束", [msg(401, typing=0.8)], [("m2", SHOWN)], default=True),
    state("m2", "貼圖", [msg(402, typing=0.5)], [("r1", SHOWN)]),
    state("r1", "回覆", [reply(2, 101)], [("a1", answer(1)), ("a2", answer(2))]),
    state("a1", "謝謝", [msg(403)], [("end", SHOWN)]), state("a2", "明天見", [msg(404)], [("end", SHOWN)]),
    state("end", "結束", [END], []),])

chat3 = machine("知遠傳來新歌的照片：兩個回覆。", [state("m1", "新歌", [msg(411, target=2, typing=1.0)], [("m2", SHOWN)], default=True),
    state("m2", "照片", [msg(412, target=2, typing=0.5)], [("r1", SHOWN)]),
    state("r1", "第一個回覆", [reply(2, 102)], [("a1", answer(1)), ("a2", answer(2))]),
    state("a1", "想聽", [msg(413, target=2)], [("r2", SHOWN)]), state("a2", "加油", [msg(414, target=2)], [("r2", SHOWN)]),
    state("r2", "第二個回覆", [reply(2, 103)], [("b1", answer(1)), ("b2", answer(2))]),
    state("b1", "一起", [msg(415, target=2)], [("end", SHOWN)]),
    state("b2", "下次", [msg(416, target=2)], [("end", SHOWN)]), state("end", "結束", [END], []),])

chat2 = machine("柏宇的晚安訊息（教學的聊天）。", [state("m1", "晚安", [msg(405, typing=0.6)], [("end", SHOWN)], default=True),
    state("end", "結束", [END], []),])

chat5 = machine("柏宇的秘密：一個回覆（登入後的新聊天）。", [state("m1", "秘密", [msg(441, typing=0.8)], [("m2", SHOWN)], default=True),
    state("m2", "獨唱", [msg(442, typing=1.0)], [("r1", SHOWN)]),
    state("r1", "回覆", [reply(2, 104)], [("a1", answer(1)), ("a2", answer(2))]),
    state("a1", "應援", [msg(443, target=0, typing=0)], [("end", SHOWN)]),
    state("a2", "保密", [msg(444)], [("end", SHOWN)]), state("end", "結束", [END], []),])

# --- call ---

NEXT = [{"class": "PhoneSystemCheckNext"}]

def line(content, talker=1, st=0):
    return {"class": "PhoneSystemUIState", "DialogState": st, "Talker": talker, "Content": content}

def music(bgm, voice=0, delay=0):
    return {"class": "PhoneSystemMusic", "BGMID": bgm, "BGMState": 0, "SoundID": 0, "SoundState": 0,
            "VoiceID": voice, "VoiceDelayTime": delay}

def pick(group, name):
    return {"class": "PhoneSystemUISelect", "toggleSize": 2, "toggleGroup": group, "parameterName": name}

def chose(name, value):
    return [{"class": "PhoneSystemSelectButton", "CheckValue": value}]

def call(desc, first):
    return machine(desc, [state("c1", "來電", [music(2), {"class": "PhoneSystemUIBG", "CardID": 0}, line(first, st=1)],
              [("c2", NEXT)], default=True), state("c2", "我", [line(first + 1, talker=0)], [("c3", NEXT)]),
        state("c3", "邀約", [line(first + 2), pick(111, "call_choice")],
              [("yes", chose("call_choice", 0)), ("no", chose("call_choice", 1))]),
        state("yes", "答應", [line(first + 3)], [("bye", NEXT)]), state("no", "下次", [line(first + 4)], [("bye", NEXT)]),
        state("bye", "掛斷", [line(first + 5)], []),
    ], [{"kind": "IntParameter", "parameterName": "call_choice", "value": -1}])

for name, content in [("line_char1_1", chat1), ("line_char1_2", chat2), ("line_char1_4", chat5), ("line_char2_1", chat3),
                      ("voice_char1_1", call("柏宇打來約你去看演出。", 421)), ("voice_char2_1", call("知遠打來問你明天有沒有空。", 431))]:
    save_machine(name, content)
