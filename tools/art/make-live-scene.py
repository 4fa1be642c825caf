#!/usr/bin/env python3
"""Writes the live channel scene and the sample world's two channel scripts:
   content/ui/LiveScene.scene                the scene (LiveSystemUI) on a 720x1280 canvas
   content/statemachine/live_char1_1.asset   channel 1: a running broadcast with a poll (group 131)
   content/statemachine/film_char1_1.asset   channel 2: a film
   content/statemachine/live_char2_1.asset, live_char3_1.asset   channels 3 and 4: broadcasts of the
                                             second and third leads with the same poll
   content/statemachine/film_char4_1.asset, film_char2_1.asset   channels 5 and 6: films
   content/ui_icon/bg0011.png, bg0012.png    their backgrounds (a broadcast room, an old practice room)
   content/ui_icon/bg0013.png                the recording studio make-dialog-art.py draws, at this size
Run from the repository root: python3 tools/art/make-live-scene.py"""
import math
from PIL import Image
from artkit.draw import save
from artkit.scene import *
from artkit.story import machine, state

PINK = [0.96, 0.62, 0.76, 1]
SOFT = [0.6, 0.55, 0.65, 1]


bg = node("bg", FULL, children=[node("bg0", FULL, [image(None, [0.12, 0.1, 0.14, 1])]),
    node("bg1", FULL, [image(None), comp("CanvasGroup", m_Alpha=0, m_BlocksRaycasts=False),
                       tween("TweenAlpha", 0, 1, 1.0)]),])

# The streamer's portrait ends behind the speech box (its bottom 160 up), his hair clear of the top
# bar and his face of the comments and the poll, which share the band between his chin and the box.
chars = char_slots(242)

# The bullet screen: eight lane anchors across the upper half, the parking place
# of idle comments and the comment template (a label whose width follows its text).
lanes = [node("trail_pos%d" % (n + 1), rect(0, 0, 0, -250 - 58 * n, (0.5, 1))) for n in range(8)]
bullet = node("bullet", FULL, children=[node("trails", FULL, children=lanes), node("pool", rect(0, 0, 0, 0)),
    node("talk", rect(10, 50, 0, 0, (0.5, 1)), [text("", 30, WHITE, 4), fitter(False)]),], active=False)

top = node("top", top_strip(200),
           [image(None, [0.1, 0.06, 0.14, 0.55])], [
    node("title", rect(300, 60, 0, -45, (0.5, 1)), [text("", 34, WHITE)]),
    node("film", rect(680, 60, 0, -120, (0.5, 1)), children=[
        node("txt_name", FULL, [text("", 30, [1, 0.9, 0.95, 1])])], active=False),
    node("live", rect(700, 110, 0, -145, (0.5, 1)), children=[
        node("badge", rect(90, 44, 60, 28, (0, 0.5)), [image("btn_round", [0.92, 0.25, 0.35, 1], sliced=True)],
             [node("txt", FULL, [text("LIVE", 24, WHITE)])]),
        # a broadcast seen again after it went off the air, as the channel list tags it
        node("replay", rect(90, 44, 60, 28, (0, 0.5)), [image("btn_round", [0.66, 0.5, 0.72, 1], sliced=True)],
             [node("txt", FULL, [text("重播", 24, WHITE)])], active=False),
        node("txt_name", rect(240, 50, 230, 28, (0, 0.5)), [text("", 30, WHITE, 3)]),
        node("txt_time", rect(300, 44, 190, -26, (0, 0.5)), [text("", 24, [1, 0.85, 0.9, 1], 3)]),
        node("gift", rect(250, 100, -130, 0, (1, 0.5)), children=[
            node("icon", rect(44, 44, -90, 0), [image("heart", WHITE)]),
            node("txt_num", rect(80, 50, -18, 0), [text("0", 30, WHITE, 3)]),
            label_button("btn_gift", "送禮", 100, 60, 70, 0, color=PINK, size=26),], active=False),], active=False),])

chat_item = node("item", rect(280, 40, 0, 0, (0.5, 1), pivot=(0.5, 1)), [text("", 24, [0, 0, 0, 0], 0), fitter()], [
    node("txt", FULL, [text("", 24, WHITE, 0)])], active=False)
chatroom = node("chatroom", rect(318, 222, 20, -535, (0, 1), pivot=(0, 1)), [
    image("panel_round", [0.05, 0.03, 0.08, 0.45], True, True),
    comp("ScrollRect", m_Content="chatroom/viewport/content", m_Viewport="chatroom/viewport", m_Horizontal=False, m_Vertical=True, m_VerticalScrollbar="chatroom/scrollbar")], [
    node("viewport", inset(-20, -16), [MASK], [
        node("content", top_strip(0),
             [vlayout(6, 0), fitter()], [chat_item]),]),
    node("scrollbar", rect(6, 202, -8, 0, (1, 0.5)), [image(None, [1, 1, 1, 0.3]), comp("Scrollbar", m_Direction=2)]),
], active=False)

poll_item = node("item", rect(320, 80), [image("btn_round", [1, 0.93, 0.96, 0.96], True, True), button()], [
    node("txt", rect(190, 66, -6, 0), [text("", 28)]),
    node("check", rect(40, 40, -132, 0), [text("★", 30, [0.95, 0.45, 0.6, 1])], active=False),
    node("vote", rect(70, 56, 118, 0), [text("0", 26, [0.85, 0.4, 0.6, 1], 5)], active=False),], active=False)
select = node("select", rect(350, 232, -20, -535, (1, 1), pivot=(1, 1)), [image("panel_round", [0.1, 0.06, 0.14, 0.55], True, True)], [
    node("title", rect(320, 40, 0, 92), [text("投票中", 26, WHITE)]),
    node("group", rect(330, 180, 0, -18), [vlayout(10, 1)], [poll_item]),], active=False)

# the box and the comment bar low, so no empty strip stays under them
chat = talk_box(230, 160, inset(-70, -90, (0, -14)), 30, 56, 28, PINK, active=False)
chat["children"][0]["components"][0]["fields"]["m_Color"][3] = 1  # the streamer's hands behind it stay unseen

talk = node("talk", rect(680, 90, 0, 40, (0.5, 0), pivot=(0.5, 0)),
            [image("panel_round", [1, 1, 1, 0.96], True, True)], [
    node("input", inset(-170, -16, (-70, 0)), [image("btn_round", [0.97, 0.95, 0.99, 1], True, True),
          comp("InputField", m_TextComponent="talk/input/text", m_Placeholder="talk/input/placeholder", m_CharacterLimit=30)], [
        node("placeholder", inset(-30, 0),
             [text("說點什麼吧…", 26, SOFT, 3)]),
        node("text", inset(-30, 0), [text("", 26, INK, 3)]),
    ]), label_button("btn_send", "傳送", 130, 64, -75, 0, (1, 0.5), color=PINK, size=26),], active=False)

root = scene_root("LiveSystemUI", [bg, chars, bullet, top, chatroom, chat, select, talk,
                                   label_button("back_btn", "返回", 120, 60, 80, -45, (0, 1), size=26), curtains(760)])

# --- the scripts ------------------------------------------------------------------------

def line(content, speaker=1, loc=1, flip=0):
    return {"class": "LiveSystemUIState", "DialogState": flip, "BackGroundType": 0, "ContentType": 2, "NameLoc": loc,
            "ImageID": 0, "TxtNameID": speaker, "TxtContentID": content, "DelayTime": 0,
            "NameColor": [0.96, 0.62, 0.76, 1], "TxtColor": INK}

def after(seconds):
    return [{"class": "LiveSystemCheckNext", "EndTime": seconds}]

def chosen(index):
    return {"class": "LiveSystemSelectButton", "CheckParameter": "", "CheckValue": index}

def music(bgm):
    return {"class": "LiveSystemMusic", "BGMID": bgm, "BGMState": 0, "SoundID": 0, "SoundState": 0, "VoiceID": 0,
            "VoiceDelayTime": 0}

def background(pic):
    return {"class": "LiveSystemUIBG", "BackGroundID": pic, "BackGroundFromType": 0, "BackGroundType": 0,
            "DelayTime": 0, "BackGroundColor": WHITE}

def portrait(char):
    return {"class": "LiveSystemCharSet", "Char1ID": char, "Char1PosType": 0, "Char1Level": 1, "Char1EyesAction": 1,
            "Char1MouthAction": 1, "Char1MouthEndAction": 0, "Char1HandAction": 1, "Char1MouthTime": 1.5,
            "Char1ItemAction": 0, "Char1State": 1, "Char1Overlay": False}

END = {"class": "LiveSystemEnd"}

# Steps end at seconds 4, 8 and 12 of the broadcast; the poll closes at 40 (its
# results show from 37) and its step at 52; either branch ends at 58.
def broadcast(desc, lead, first, backdrop=11):
    """A lead's broadcast from its room: three openings, the poll of group 131, its two ends."""
    say = lambda n, flip=0: line(n, speaker=lead, loc=lead, flip=flip)
    return machine(desc, [
        state("s1", "開場", [music(1), background(backdrop), portrait(lead), say(first, 1)], [("s2", after(4))], default=True),
        state("s2", "留言", [say(first + 1)], [("s3", after(4))]), state("s3", "今晚", [say(first + 2)], [("poll", after(4))]),
        state("poll", "投票", [say(first + 3), {"class": "LiveSystemUISelect", "toggleSize": 2, "toggleGroup": 131,
                                               "parameterName": "live_vote"}],
              [("a", after(40) + [chosen(0)]), ("b", [chosen(1)])]), state("a", "星光", [say(first + 4)], [("end", after(6))]),
        state("b", "晨曦", [say(first + 5)], [("end", after(6))]), state("end", "道晚安", [say(first + 6), END], []),])

def documentary(desc, lead, first, names=("第一段", "第二段", "第三段")):
    """A film of three memories, five seconds each."""
    say = lambda n, flip=0: line(n, speaker=lead, loc=lead, flip=flip)
    return machine(desc, [
        state("f1", names[0], [music(2), background(12), say(first, 1)], [("f2", after(5))], default=True),
        state("f2", names[1], [say(first + 1)], [("f3", after(5))]), state("f3", names[2], [say(first + 2)], [("end", after(5))]),
        state("end", "結束", [END], []),])

CHANNELS = [("live_char1_1", broadcast("柏宇的深夜練習直播：三段開場，一次投票（第131組），兩個結尾。", 1, 461)),
            ("film_char1_1", documentary("柏宇的出道紀錄片：三段回憶。", 1, 471, ("練習室", "深夜", "謝謝"))),
            ("live_char2_1", broadcast("知遠的錄音室直播：三段開場，一次投票（第131組），兩個結尾。", 2, 4901, 13)),
            ("live_char3_1", broadcast("星辰的夜談直播：三段開場，一次投票（第131組），兩個結尾。", 3, 4908)),
            ("film_char4_1", documentary("以澈的巡演幕後花絮：三段回憶。", 4, 4915)),
            ("film_char2_1", documentary("知遠的錄音室紀錄：三段回憶。", 2, 4918))]

# --- the backgrounds (laid out on a 180x320 sketch, drawn at K times it: the scene shows them
# at some 720x1280; PNG written here) ------------------------------------------------------------
K = 2

def mix(a, b, t):
    return tuple(int(a[i] + (b[i] - a[i]) * t) for i in range(4))

def room(top, bottom, lights):
    w, h = 180, 320
    px = []
    for py in range(h * K):
        for qx in range(w * K):
            x, y = (qx + 0.5) / K - 0.5, (py + 0.5) / K - 0.5
            c = mix(top, bottom, max(0.0, y) / (h - 1))
            if y > 230:  # the floor
                c = mix(c, (40, 28, 46, 255), 0.45)
            for lx, ly, col in lights:
                d = math.hypot(x - lx, (y - ly) * 1.3)
                c = mix(c, col, max(0.0, 1 - d / 34) * 0.8)
            px.append(c)
    return px

save("content/ui_icon/bg0011.png", 180 * K, 320 * K,
    room((58, 30, 82, 255), (150, 78, 120, 255), [(40, 60, (255, 190, 220, 255)), (140, 80, (190, 170, 255, 255))]))
save("content/ui_icon/bg0012.png", 180 * K, 320 * K,
    room((70, 62, 50, 255), (150, 132, 104, 255), [(90, 50, (255, 240, 200, 255))]))

Image.open("content/ui_icon/bg0004_0.png").resize((180 * K, 320 * K), Image.LANCZOS).save(
    "content/ui_icon/bg0013.png", optimize=True)

write_scene("LiveScene", root)
for name, m in CHANNELS:
    write(m, "content/statemachine/%s.asset" % name)
