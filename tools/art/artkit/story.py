"""The story scripts' vocabulary: state machines (content/statemachine/*.asset) of states with their
actions and transitions, and the dialogue scene's actions."""
from .ui import write

WHITE = [1, 1, 1, 1]
PINK = [0.96, 0.62, 0.76, 1]
BLUE = [0.55, 0.62, 0.92, 1]
INK = [0.27, 0.2, 0.3, 1]
NEXT = [{"class": "DialogSystemCheckNext"}]  # a tap on the dialogue


def state(sid, name, actions, transitions, default=False):
    s = {"name": name, "id": sid, "actions": actions,
         "transitions": [{"toState": to, "conditions": c} for to, c in transitions]}
    if default: s["isDefaultState"] = True
    return s


def machine(desc, states, params=()):
    """The states laid out in a column below the Any State."""
    return {"description": desc, "parameters": list(params),
            "states": [{"class": "AnyState", "name": "Any State", "id": "any", "position": [0, -60, 150, 30]}] +
                      [dict(s, position=[0, 60 * i, 150, 30]) for i, s in enumerate(states)]}


def save_machine(name, m):
    write(m, "content/statemachine/%s.asset" % name)


def line(content, kind=2, name=1, loc=1, color=PINK, state=0, delay=0.0):
    return {"class": "DialogSystemUIState", "DelayTime": delay, "DialogState": state, "BackGroundType": 0,
            "ContentType": kind, "ImageID": 0, "TxtNameID": name, "NameLoc": loc, "NameColor": color,
            "TxtContentID": content, "TxtColor": INK}


def char(cid, pos=0, st=1, level=2, shadow=False):
    return {"class": "DialogSystemUICharSet", "Char1ID": cid, "Char1PosType": pos, "Char1Level": level,
            "Char1EyesAction": 0, "Char1MouthAction": 1, "Char1MouthTime": 1.5, "Char1MouthEndAction": 0,
            "Char1HandAction": 0, "Char1ItemAction": 0, "Char1State": st, "Char1Overlay": shadow}


def bg(i, typ=0, delay=0.0):
    return {"class": "DialogSystemUIBG", "BackGroundID": i, "BackGroundFromType": 0, "BackGroundType": typ,
            "DelayTime": delay, "BackGroundColor": WHITE}


def music(bgm):
    return {"class": "DialogSystemMusic", "BGMID": bgm, "BGMState": 0, "SoundID": 0, "SoundState": 0, "VoiceID": 0,
            "VoiceDelayTime": 0}


END = {"class": "DialogSystemEnd"}
