#!/usr/bin/env python3
"""Writes the sample world's story scripts that the map, the outings and the phone name and no
other script writes, in the script asset form (client/script/ScriptAsset.h):
   content/statemachine/story_1_1.asset, story_10_1.asset   the first lead's chapter stories
       (map rows 1101 and 1204), story_10_a1.asset its route A story (1201), story_10_b1.asset
       the second lead's route B story (1203), story_11_b1.asset the third lead's (1301)
   content/statemachine/date_event_1.asset .. date_event_9.asset   the event outings 103 to 111
       (and 121 to 123, which play the first three again)
   content/statemachine/line_char1_3.asset, line_char1_5.asset, line_manager_1.asset   chats 4, 7, 6
   content/statemachine/line_char3_1.asset, line_char4_1.asset   chats 8 and 9 (the third and fourth leads)
   content/statemachine/line_card_1001.asset, voice_card_1001.asset   card 1001's star chat and call
   content/statemachine/voice_manager_1.asset   call 3; voice_char3_1.asset   call 4
   content/statemachine/voice_char4_1.asset   call 6; voice_producer_1.asset   call 7
   content/statemachine/voice_char2_2.asset   call 8
Their lines are dialogue rows 451 to 543, 600 to 629 and 4801 to 4827.
Run from the repository root: python3 tools/art/make-more-stories.py"""
from artkit.story import BLUE, END, NEXT, PINK, bg, char, line, machine, save_machine, state

# The leads' name colours and portraits; the fourth lead speaks without a portrait when none is drawn.
COLOR = {1: PINK, 2: BLUE, 3: [0.95, 0.72, 0.45, 1], 4: [0.55, 0.78, 0.6, 1]}


def story(desc, lead, first, count, backdrop=1, narration=(), closing=None):
    """The lead speaks `count` lines (dialogue rows first, first + 1, ...), after the narration rows
    given and before the closing narration row."""
    steps = [("n%d" % i, "旁白", line(n, kind=1, name=0, loc=0)) for i, n in enumerate(narration)]
    # The name plate stands left for the first and third leads, right for the others.
    loc = 1 if lead % 2 else 2
    steps += [("l%d" % i, "第%d句" % (i + 1), line(first + i, name=lead, loc=loc, color=COLOR[lead])) for i in range(count)]
    if closing: steps.append(("end", "完", line(closing, kind=1, name=0, loc=0)))
    states = [state("start", "開場", [bg(backdrop), char(lead)], [(steps[0][0], [])], default=True)]
    for i, (sid, name, action) in enumerate(steps):
        states.append(state(sid, name, [action], [(steps[i + 1][0] if i + 1 < len(steps) else "close", NEXT)]))
    states.append(state("close", "結束", [END], []))
    return machine(desc, states)


STORIES = [
    ("story_1_1", story("第一章第一關：第一次上音樂節目的消息。", 1, 502, 3, 1, narration=(501,), closing=505)),
    ("story_10_a1", story("第十章 A 路線：巡演最後一站的前夕。", 1, 511, 3, 2)),
    ("story_10_b1", story("第十章 B 路線：知遠在錄音室寫最後一首歌。", 2, 521, 3, 4)),
    ("story_10_1", story("第十章第四關：雨天取消的練習。", 1, 531, 3, 3)),
    ("story_11_b1", story("第十一章 B 路線：星辰在頂樓看星星。", 3, 541, 3, 5)),
]
# The event outings: lead, place and the first of their three lines.
OUTINGS = [(1, "遊樂園的摩天輪", 4801), (2, "夜市", 4804), (2, "海邊", 4807), (2, "演唱會後台", 4810),
           (3, "花火大會", 4813), (3, "賞楓", 4816), (4, "水族館", 4819), (4, "美術館", 4822), (4, "天文台", 4825)]
for i, (lead, place, first) in enumerate(OUTINGS, 1):
    STORIES.append(("date_event_%d" % i, story("活動外出：%s。" % place, lead, first, 3, 2 if lead % 2 == 0 else 1)))


# --- chats: the chat's character (target 1) and the player (target 0) ---
def msg(talk, target=1, typing=1.0):
    return {"class": "LineSystemGetChat", "TargetType": 0, "Target": target, "TalkID": talk, "InputTime": typing}


SHOWN = [{"class": "LineSytemDisplayEnd"}]


def chat(desc, messages):
    """The messages (talk id, target) one after another, then the end."""
    states = []
    for i, (talk, target) in enumerate(messages):
        states.append(state("m%d" % i, "訊息%d" % (i + 1), [msg(talk, target, 0.8 if target else 0)],
                            [("m%d" % (i + 1) if i + 1 < len(messages) else "end", SHOWN)], default=i == 0))
    states.append(state("end", "結束", [{"class": "LineSystemEnd"}], []))
    return machine(desc, states)


STORIES += [
    ("line_char1_3", chat("柏宇想到了新的舞步。", [(451, 1), (452, 1), (453, 1)])),
    ("line_manager_1", chat("周姐提醒明天的集合時間。", [(455, 1), (456, 1), (457, 0)])),
    ("line_char1_5", chat("柏宇發現了一間甜點店。", [(458, 1), (459, 1)])),
    ("line_card_1001", chat("卡牌「練習室的夜晚」的聊天：練習室的約定。", [(481, 1), (482, 1), (483, 1)])),
    ("line_char3_1", chat("星辰在頂樓看星星。", [(601, 1), (602, 1), (603, 0)])),
    ("line_char4_1", chat("以澈的籃球賽贏了。", [(604, 1), (605, 1), (606, 0), (607, 1)])),
]


# --- calls: the caller (talker 1) and the player (talker 0); the last line ends the call ---
def call(desc, lines):
    def say(content, talker, st=0):
        return {"class": "PhoneSystemUIState", "DialogState": st, "Talker": talker, "Content": content}
    states = []
    for i, (content, talker) in enumerate(lines):
        actions = [say(content, talker, 1 if i == 0 else 0)]
        if i == 0:
            actions = [{"class": "PhoneSystemMusic", "BGMID": 2, "BGMState": 0, "SoundID": 0, "SoundState": 0,
                        "VoiceID": 0, "VoiceDelayTime": 0}, {"class": "PhoneSystemUIBG", "CardID": 0}] + actions
        last = i + 1 == len(lines)
        states.append(state("c%d" % i, "第%d句" % (i + 1), actions,
                            [] if last else [("c%d" % (i + 1), [{"class": "PhoneSystemCheckNext"}])], default=i == 0))
    return machine(desc, states)


STORIES += [
    ("voice_manager_1", call("周姐打來說下週的通告。", [(491, 1), (492, 0), (493, 1), (494, 0), (495, 1)])),
    ("voice_card_1001", call("卡牌「練習室的夜晚」的電話：深夜的來電。", [(496, 1), (497, 0), (498, 1)])),
    ("voice_char3_1", call("星辰在頂樓打來說說話。", [(610, 1), (611, 0), (612, 1), (613, 0), (614, 1)])),
    ("voice_char4_1", call("以澈在決賽前一晚打來。", [(615, 1), (616, 0), (617, 1), (618, 0), (619, 1)])),
    ("voice_producer_1", call("阿哲打來說錄音的日子。", [(620, 1), (621, 0), (622, 1), (623, 0), (624, 1)])),
    ("voice_char2_2", call("知遠打來說新歌的小樣錄好了。", [(625, 1), (626, 0), (627, 1), (628, 0), (629, 1)])),
]

for name, m in STORIES:
    save_machine(name, m)
