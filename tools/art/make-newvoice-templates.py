#!/usr/bin/env python3
"""Writes the new voice templates (content/ui/*.json): the entry ui_newvoice (five
difficulty toggles, drop cells, play count, start and shop buttons), the room
ui_newvoice_room (three rival and three player cells, close time, ready and leave),
the invitation screen ui_newvoice_cooperation, the team screen ui_newvoice_team
(from the star arena team template with its value pop-up, run
tools/art/make-star-team-template.py first), the playback ui_newvoice_performance with its animator
controller ui_newvoice_performance.controller (the character and card clips) and its
hall, stand microphone and rare card border (content/ui/resources/Dynamic/newvoice_stage.png,
newvoice_mic.png, newvoice_card_frame.png), the audition hall behind the entry and the room
(content/ui_icon/map_newvoice.png), and
the result ui_newvoice_performance_end. Element paths are the screens' contract
with the code. Run from the repository root: python3 tools/art/make-newvoice-templates.py"""
import json
from artkit.ui import *
from artkit.icons import table_colours

def dot(name="dot", pos=(0, 0)):
    return node(name, pos, (24, 24), [img("dot_red")], active=False)
def item_cell(name, pos=(0, 0), active=False):
    # the count on its own strip under the picture, the name under it
    return node(name, pos, (120, 180), children=[node("frame", (0, 28), (112, 112), [img()]),
        node("icon", (0, 28), (96, 96), [img(aspect=True)]),
        node("num_bg", (0, -44), (80, 24), [img("panel_round", (0.2, 0.15, 0.2, 0.55), sliced=True)]),
        label("number", "", (0, -44), (80, 24), 16, WHITE), label("name", "", (0, -72), (120, 30), 17)], active=active)
def attrs_row(y, fs=18):
    # the attribute table's own colours, as the support texts show them
    colours = [tuple(round(v / 255, 3) for v in rgb) + (1,) for rgb in table_colours()]
    return [label("attr%d" % (k + 1), "0", (-78 + 52 * k, y), (52, 28), fs - 2, colours[k]) for k in range(4)]

S = "screen"
DIFF = ["簡單", "普通", "困難", "專家", "挑戰"]

# --- the entry ---
write(screen_root("ui_newvoice", "NewVoiceUI", [full(S, [img(None, (0.95, 0.92, 0.97, 1))], [
        # the stage's hall fills the screen; the rule, the drops and the buttons sit on panels over it
        full("bg", [img()]),
        # clear of the 返回 button in the top bar's left corner
        node("title_bg", (0, 540), (440, 80), [img("ribbon", WHITE, sliced=True)]),
        label("title", "", (0, 542), (400, 50), 30, WHITE),
        node("rule_bg", (0, 100), (660, 116), [img("panel_round", (1, 1, 1, 0.97), sliced=True)]),
        label("rule", "", (0, 100), (620, 104), 22, INK, 0),
        node("difficulty", (0, -5), (700, 60), [comp("ToggleGroup", m_AllowSwitchOff=False)],
             [toggle("toggle%d" % (i + 1), (-276 + 138 * i, 0), (128, 54), DIFF[i], i == 0, S + "/difficulty", on_active=False)
              for i in range(5)]),
        node("drops_bg", (0, -205), (660, 330), [img("panel_round", (1, 1, 1, 0.97), sliced=True)]),
        label("drops_t", "可能掉落", (-220, -80), (200, 36), 22, INK, 3),
        node("drops", (0, -195), (640, 180), [hlayout(14)], [item_cell("item")]),
        label("play_times", "", (0, -320), (600, 40), 24, PINK),
        text_button("start_btn", (140, -470), (300, 90), "開始組隊", PINK, 32, [dot("dot", (135, 32))]),
        text_button("shop_btn", (-200, -470), (200, 90), "兌換商店", GOLD, 26, [dot("dot", (85, 32))])])]))

# --- the room ---
def attr_names(y):
    """The four attributes' names over their values."""
    return [attr_label("n%d" % k, k, (-78 + 52 * (k - 1), y), (52, 22), 13, INK) for k in range(1, 5)]
def member(name, x, y, player):
    h = 360 if player else 300
    # opaque, so the values read clearly over the city
    kids = [node("bg", (0, 0), (220, h), [img("panel_round", (1, 1, 1, 1) if player else (0.93, 0.91, 0.99, 1), sliced=True)])]
    if player:
        prop = [label("lv", "", (0, 16), (200, 28), 18), label("name", "", (0, -14), (210, 30), 20)] + attr_names(-42) + attrs_row(-64)
        prop.append(label("support", "", (0, -92), (210, 28), 17))
        kids += [node("avatar_group", (0, 112), (120, 120), children=[
                node("avatar", (0, 0), (110, 110), [img(aspect=True)]),
                node("frame", (0, 0), (126, 126), [img(aspect=True)])]),
            node("property", (0, 10), (220, 120), children=prop),
            text_button("action_btn", (0, -140), (180, 56), "", BLUE, 20,
                        [node("ready", (0, 0), (170, 50), [img("btn_round", GREEN, sliced=True)], [label("t", "已準備", (0, 0), (160, 44), 22, WHITE)], active=False)]),
            node("invite", (0, 60), (200, 120), children=[
                text_button("invite_btn", (0, 0), (150, 60), "邀請", GOLD, 24)], active=False)]
    else:
        # a rival shows no support and no button: a shorter card
        kids += [node("avatar", (0, 62), (110, 110), [img(aspect=True)]),
                 node("frame", (0, 62), (126, 126), [img(aspect=True)]),
                 label("lv", "", (0, -16), (200, 28), 18), label("name", "", (0, -46), (210, 30), 20)] + attr_names(-74) + attrs_row(-98)
    return node(name, (x, y), (220, h), children=kids)
write(screen_root("ui_newvoice_room", "NewVoiceRoomUI", [full(S, [img(None, (0.93, 0.9, 0.97, 1))], [
        full("bg", [img(None, (1, 1, 1, 0.35))]),
        node("title_bg", (0, 560), (620, 80), [img("ribbon", WHITE, sliced=True)]),
        label("title", "", (0, 562), (580, 50), 28, WHITE), label("close_time", "", (0, 495), (600, 36), 22, PINK),
        # the rivals' shorter cards sit high, clear of the band where a toast shows
        label("rival_t", "對手隊伍", (-250, 452), (200, 36), 24, INK, 3),
        node("rivals", (0, 268), (720, 300), children=[member("rival%d" % (i + 1), -232 + 232 * i, 0, False) for i in range(3)]),
        label("player_t", "我的隊伍", (-250, 30), (200, 36), 24, INK, 3),
        # a member's four values add up the cards of the member's team, not the member's own
        label("sum_t", "兩隊數值皆為隊伍卡牌屬性總和", (100, 30), (480, 36), 18, INK, 5),
        node("players", (0, -170), (720, 360), children=[member("player%d" % (i + 1), -232 + 232 * i, 0, True) for i in range(3)]),
        text_button("leave_btn", (-170, -470), (220, 84), "離開隊伍", GREY, 28),
        text_button("ready_btn", (170, -470), (260, 84), "準備", PINK, 30)])]))

# --- the invitation screen ---
def invite_row():
    return node("item", (0, 0), (660, 150), [img("panel_round", (1, 1, 1, 0.92), False, True)], [
        node("avatar", (-260, 0), (100, 100), [img(aspect=True)]),
        node("frame", (-260, 0), (116, 116), [img(aspect=True)]),
        # the friend tag beside the level; the texts clear of the avatar's ring
        node("friend", (-94, 12), (60, 28), [img("panel_round", GREEN, sliced=True)], [label("t", "好友", (0, 0), (60, 26), 16, WHITE)], active=False),
        label("name", "", (-64, 45), (240, 32), 24, INK, 3), label("lv", "", (-134, 12), (100, 28), 18, INK, 3),
        # the four attributes' names over their values
        node("attr_names", (-24, -18), (300, 24), children=[attr_label("name%d" % k, k, (-130 + 52 * k, 0), (52, 22), 13, INK)
                                                             for k in range(1, 5)]),
        node("attrs", (-24, -44), (300, 30), children=attrs_row(0, 17)), label("support", "", (160, 40), (200, 28), 17),
        text_button("invite_btn", (230, -20), (150, 60), "邀請", GOLD, 24),
        node("invited_btn", (230, -20), (150, 60), [img("btn_round", GREY, True, True), comp("Button", m_TargetGraphic="@", m_Interactable=False)],
             [label("text", "已邀請", (0, 0), (140, 50), 24, WHITE)], active=False)], active=False)
write(screen_root("ui_newvoice_cooperation", "NewVoiceCooperationUI", [full(S, [img(None, (0.93, 0.9, 0.97, 1))], [
        node("title_bg", (0, 560), (520, 80), [img("ribbon", WHITE, sliced=True)]),
        label("title", "邀請隊友", (0, 562), (480, 50), 30, WHITE),
        label("sum_t", "數值為各玩家隊伍卡牌屬性總和", (0, 478), (600, 36), 20, INK),
        # the panel runs down to the back button: five invitees whole, more scroll up from its foot
        vlist("list", (0, -37), (700, 940), [invite_row()], 12, padding=[0, 0, 18, 18],
              bg=img("panel_round", (1, 1, 1, 0.45), True, True)),
        text_button("back_btn", (0, -570), (260, 80), "返回", BLUE, 28)])]))

# --- the team screen, from the star arena team ---
with open("content/ui/ui_star_team.json", encoding="utf-8") as f:
    team = json.load(f)
team["name"] = "ui_newvoice_team"
for c in team["components"]:
    if c["type"] == "StarTeamUI":
        c["type"] = "NewVoiceTeamUI"
find(team, "screen/title/txt")["components"][0]["fields"]["m_Text"] = "新聲隊伍"
# no back button beside it here: the banner takes the middle
find(team, "screen/title")["rect"]["m_AnchoredPosition"][0] = 0
item = find(team, "screen/list/viewport/content/item")
item["components"].append(comp("LongPress", m_LeadTime=0.5, m_Period=0.1))
# the recommended tag under the level plate, at the picture's corner, not squeezed beside it
tag = find(item, "e0007")
tag["rect"]["m_AnchoredPosition"] = [38, 62]
write(team)

# --- the audition hall behind the entry and the room (the stages' map picture map_newvoice) ---
# A lit stage between pink curtains, a microphone in the spotlight and the seats' first rows,
# drawn at the screen's size so neither screen stretches it.
def audition_hall():
    from PIL import Image, ImageFilter
    from artkit.draw import ICON, gradient, save, shapes
    W, H, K = 720, 1280, 2
    im = gradient(W * K, H * K, (250, 224, 236, 255), (236, 206, 232, 255))
    d = shapes(im)
    floor, seats = 480, 720
    # the back wall's panels and the stage floor's planks
    for x in range(120, 620, 80):
        d.rounded_rectangle([x * K, 200 * K, (x + 64) * K, (floor - 30) * K], 10 * K, fill=(244, 214, 232, 255))
    d.polygon([(0, floor * K), (W * K, floor * K), (W * K, seats * K), (0, seats * K)], fill=(214, 162, 118, 255))
    for k in range(1, 8):
        y = floor + k * 32
        d.line([(0, y * K), (W * K, y * K)], fill=(196, 142, 100, 255), width=2 * K)
    d.rectangle([0, (floor - 8) * K, W * K, (floor + 6) * K], fill=(170, 110, 80, 255))
    # the seats' first rows below the stage
    d.rectangle([0, seats * K, W * K, H * K], fill=(120, 78, 118, 255))
    for row, y in enumerate(range(seats + 40, H, 84)):
        for k in range(-1, 9):
            x = k * 90 + (45 if row % 2 else 0)
            d.rounded_rectangle([x * K, y * K, (x + 74) * K, (y + 90) * K], 16 * K, fill=(178, 70, 110, 255))
            d.rounded_rectangle([(x + 6) * K, (y + 8) * K, (x + 68) * K, (y + 40) * K], 10 * K, fill=(204, 96, 136, 255))
    im = im.resize((W, H), Image.LANCZOS)
    # the spotlight's beam and pool, soft
    glow = Image.new("RGBA", (W, H), (0, 0, 0, 0))
    g = shapes(glow)
    g.polygon([(300, 90), (420, 90), (560, floor + 60), (160, floor + 60)], fill=(255, 250, 220, 110))
    g.ellipse([150, floor - 10, 570, floor + 110], fill=(255, 246, 200, 150))
    im = Image.alpha_composite(im, glow.filter(ImageFilter.GaussianBlur(14)))
    big = im.resize((W * K, H * K), Image.LANCZOS)
    d = shapes(big)
    # the microphone on its stand in the pool of light
    cx = 360
    d.ellipse([(cx - 44) * K, (floor + 30) * K, (cx + 44) * K, (floor + 48) * K], fill=(80, 70, 96, 255))
    d.rectangle([(cx - 4) * K, (floor - 200) * K, (cx + 4) * K, (floor + 38) * K], fill=(150, 146, 170, 255))
    d.rounded_rectangle([(cx - 20) * K, (floor - 270) * K, (cx + 20) * K, (floor - 196) * K], 18 * K, fill=(70, 66, 86, 255),
                        outline=(214, 210, 232, 255), width=3 * K)
    for y in range(floor - 258, floor - 204, 10):
        d.line([((cx - 14) * K, y * K), ((cx + 14) * K, y * K)], fill=(130, 126, 150, 255), width=2 * K)
    # the curtains, in folds, and the valance with its scallops and gold fringe
    for side in (0, 1):
        for k in range(5):
            w = 34
            x0 = k * w if side == 0 else W - (k + 1) * w
            sway = (5 - k) * 14
            shade = (226, 92, 140, 255) if k % 2 == 0 else (200, 70, 118, 255)
            top, foot = 60, floor + 40 - k * 40
            pts = [(x0, top), (x0 + w, top), (x0 + w + (sway if side == 0 else -sway) * 0.3, foot), (x0 + (sway if side == 0 else -sway) * 0.3, foot)]
            d.polygon([(x * K, y * K) for x, y in pts], fill=shade)
        tie = floor - 160
        tx = 120 if side == 0 else W - 120
        d.ellipse([(tx - 16) * K, (tie - 10) * K, (tx + 16) * K, (tie + 10) * K], fill=(246, 196, 80, 255))
    d.rectangle([0, 0, W * K, 70 * K], fill=(206, 74, 122, 255))
    for k in range(9):
        x = k * 80 + 40
        d.ellipse([(x - 46) * K, 40 * K, (x + 46) * K, 120 * K], fill=(220, 86, 134, 255))
    d.rectangle([0, 0, W * K, 56 * K], fill=(206, 74, 122, 255))
    d.rectangle([0, 56 * K, W * K, 64 * K], fill=(246, 196, 80, 255))
    save(ICON + "map_newvoice.png", big.resize((W, H), Image.LANCZOS))
audition_hall()

# --- the playback ---
# The hall behind it: a spotlight from above onto a round stand under each side's card, blue for
# the rival, pink for the player's team, with the hall's lights scattered in the dark.
def stage_hall():
    from PIL import Image, ImageFilter
    from artkit.draw import DYN, gradient, save, shapes
    W, H = 720, 1280
    im = gradient(W, H, (34, 24, 54, 255), (22, 16, 38, 255))
    glow = Image.new("RGBA", (W, H), (0, 0, 0, 0))
    d = shapes(glow)
    for top, stand, col in ((0, 440, (150, 190, 255)), (660, 1088, (255, 170, 210))):
        d.polygon([(150, top), (270, top), (360, stand), (60, stand)], fill=col + (70,))
        d.ellipse([40, stand - 40, 380, stand + 40], fill=col + (60,))
    glow = glow.filter(ImageFilter.GaussianBlur(18))
    im = Image.alpha_composite(im, glow)
    d = shapes(im)
    for stand, rim, face in ((440, (110, 130, 200), (70, 80, 140)), (1088, (210, 120, 160), (140, 70, 110))):
        d.ellipse([70, stand - 26, 350, stand + 30], fill=rim + (255,))
        d.ellipse([80, stand - 30, 340, stand + 18], fill=face + (255,))
    for k in range(46):  # the hall's lights, the same every run
        x, y = (k * 157 + 40) % W, (k * 263 + 90) % H
        if 40 < x < 380 and (y < 470 or 640 < y < 1120): continue
        r = 2 + k % 3
        d.ellipse([x - r, y - r, x + r, y + r], fill=(255, 236, 250, 90 + 30 * (k % 4)))
    save(DYN + "newvoice_stage.png", im)
    # The stand's microphone for a member's own turn, before the cards.
    K = 4
    mic = Image.new("RGBA", (110 * K, 200 * K), (0, 0, 0, 0))
    d = shapes(mic)
    d.ellipse([15 * K, 176 * K, 95 * K, 196 * K], fill=(70, 64, 86, 255))
    d.rectangle([52 * K, 60 * K, 58 * K, 186 * K], fill=(150, 146, 170, 255))
    d.rounded_rectangle([38 * K, 8 * K, 72 * K, 66 * K], 16 * K, fill=(60, 58, 74, 255), outline=(200, 196, 220, 255), width=3 * K)
    for y in range(16, 60, 8):
        d.line([(42 * K, y * K), (68 * K, y * K)], fill=(120, 116, 140, 255), width=K)
    d.ellipse([44 * K, 12 * K, 52 * K, 22 * K], fill=(255, 255, 255, 160))
    save(DYN + "newvoice_mic.png", mic.resize((110, 200), Image.LANCZOS))
    # A rare card's portrait stands on the stand as a card: its border, clear inside.
    fw, fh = 222, 290
    frame = Image.new("RGBA", (fw * K, fh * K), (0, 0, 0, 0))
    d = shapes(frame)
    d.rounded_rectangle([0, 0, fw * K - 1, fh * K - 1], 12 * K, outline=(120, 84, 60, 255), width=2 * K)
    d.rounded_rectangle([2 * K, 2 * K, (fw - 2) * K - 1, (fh - 2) * K - 1], 10 * K, outline=(240, 206, 130, 255), width=6 * K)
    d.rounded_rectangle([8 * K, 8 * K, (fw - 8) * K - 1, (fh - 8) * K - 1], 5 * K, outline=(255, 248, 228, 255), width=2 * K)
    save(DYN + "newvoice_card_frame.png", frame.resize((fw, fh), Image.LANCZOS))
stage_hall()

def fades():
    """A CanvasGroup for the clips to fade: showing and hiding an element stays the code's."""
    return comp("CanvasGroup", m_Alpha=1, m_BlocksRaycasts=False)
def side(name, y, top):
    d = 1 if top else -1
    head = 250 if top else -205
    cy = 30 if top else 0  # the card stands on its stand, clear of the name below it
    return node(name, (0, y), (720, 600), children=[label("name", "", (-160, head), (360, 40), 28, WHITE, 3),
        label("total", "0", (200, head), (240, 50), 36, GOLD, 5),
        # the total counts the member's own turn before the cards, so it is not the card's score
        label("total_t", "總分（含角色表演）", (60, head - 4), (240, 30), 18, WHITE, 5),
        gauge("bar", (0, head - 48 if top else head - 44), (660, 30), PINK if not top else BLUE, m_Interactable=False),
        # A member's own turn: the member at the microphone on the stand, until the cards come on.
        node("spot", (-150, cy), (240, 280), [fades()], [
            node("performer", (-20, 40), (150, 150), [img(aspect=True)]),
            node("performer_frame", (-20, 40), (172, 172), [img(aspect=True)]),
            node("mic", (88, 6), (72, 131), [img("newvoice_mic", aspect=True)]),
            label("t", "角色表演", (0, -110), (220, 36), 24, WHITE)]),
        node("card1", (-150, cy), (200, 260), [img(aspect=True), fades()], active=False),
        node("card2", (-150, cy), (240, 280), [img(aspect=True), fades()],
             [node("frame", (0, 0), (222, 290), [img("newvoice_card_frame")])], active=False),
        # whose card it is, on its foot: the side's name above is the member's own
        # within the card's frame, not hanging past its sides
        node("card_name", (-150, cy - 118), (204, 34), [img("panel_round", (0.2, 0.12, 0.24, 0.8), sliced=True), fades()],
             [label("txt", "", (0, 0), (196, 30), 18, WHITE)], active=False),
        node("talk_bg", (150, d * 60), (330, 110), [img("panel_round", (1, 1, 1, 0.9), sliced=True), fades()]),
        label("talk", "", (150, d * 60), (310, 100), 20, INK, comps=[fades()]),
        label("card_score", "", (150, d * -40), (300, 60), 40, WHITE, comps=[fades()]),
        node("win", (250, d * 150), (110, 44), [img("btn_round", GOLD, sliced=True), fades()], [label("t", "勝", (0, 0), (100, 40), 26, WHITE)], active=False),
        node("lose", (250, d * 150), (110, 44), [img("btn_round", GREY, sliced=True), fades()], [label("t", "負", (0, 0), (100, 40), 26, WHITE)], active=False),
        node("bubble", (150, d * -150), (110, 110), [img("panel_round", (1, 1, 1, 0.95), sliced=True),
                                                     comp("TweenScale", enabled=False, m_From=[0.4, 0.4, 1], m_To=[1, 1, 1], m_Duration=1.5)],
             [node("icon", (0, 0), (90, 90), [img(aspect=True)])], active=False),
        node("support_effect", (-150, d * -180), (160, 50), children=[
            node("tweener", (0, 0), (160, 50), [comp("TweenAnchoredPosition", enabled=False, m_From=[0, 0], m_To=[0, 40], m_Duration=1.0)],
                 [label("extrascore", "", (0, 0), (160, 50), 30, GREEN)])], active=False)])
chat_cell = node("item", (0, 0), (110, 110), [img("panel_round", (1, 1, 1, 0.95), True, True),
                                               click(S + "/chat_window/panel/grid/item")],
                 [node("icon", (0, 0), (90, 90), [img(aspect=True)])], active=False)
write(screen_root("ui_newvoice_performance", "NewVoicePerformanceUI", [full(S, [img("newvoice_stage", WHITE)], [
        node("stage", (0, 0), (720, 40), [img(None, (0.95, 0.55, 0.70, 0.5))], [
            node("vs", (0, 0), (120, 64), [img("btn_round", (0.95, 0.45, 0.62, 1), sliced=True)], [label("t", "VS", (0, 0), (110, 56), 34, WHITE)])]),
        side("rival", 320, True),
        side("player", -300, False), text_button("support_btn", (240, -605), (200, 60), "應援", GOLD, 26),
        text_button("chat_btn", (-240, -605), (200, 60), "貼圖", BLUE, 26), full("chat_window", children=[
            button("bg", (0, 0), (720, 1280), None, (0.1, 0.05, 0.1, 0.45), sliced=False, active=False),
            node("panel", (0, -420), (660, 160), [img("panel_round", (0.3, 0.24, 0.36, 0.95), sliced=True),
                                                  comp("TweenScale", enabled=False, m_From=[0, 0, 1], m_To=[1, 1, 1], m_Duration=0.2)],
                 [node("grid", (0, 0), (640, 140), [hlayout(16)], [chat_cell])], active=False)])])],
    [comp("Animator", m_Controller="AnimatorController:ui_newvoice_performance")]))

# The character clip: the microphone comes up and the last card's picture, words and badges fade
# away; the card clip: the microphone goes, the card and its words come in and the badges show once
# the count-up is done.
def fade(path, keys):
    return {"path": path, "type": "CanvasGroup", "property": "m_Alpha", "keys": keys}
def clip(name, length, character):
    pulse = [[0, 0.9], [length / 2, 1.05], [length, 1]]
    curves = [{"path": "screen/stage/vs", "type": "Transform", "property": "m_LocalScale." + a, "keys": pulse} for a in "xy"]
    for side in ("rival", "player"):
        at = "screen/%s/" % side
        if character:
            curves += [fade(at + "spot", [[0, 0], [0.3, 1], [length, 1]])]
            curves += [fade(at + n, [[0, 0], [length, 0]]) for n in ("card1", "card2", "card_name", "talk_bg", "talk", "card_score", "win", "lose")]
        else:
            curves += [fade(at + "spot", [[0, 0], [length, 0]])]
            curves += [fade(at + n, [[0, 0], [0.25, 1], [length, 1]]) for n in ("card1", "card2", "card_name", "talk_bg", "talk", "card_score")]
            curves += [fade(at + n, [[0, 0], [1.99, 0], [2.0, 1], [length, 1]]) for n in ("win", "lose")]
    return {"name": name, "loop": False, "curves": curves}
controller = {"parameters": [], "clips": [clip("ui_newvoice_performance_character", 1.5, True),
                                          clip("ui_newvoice_performance_card", 2.5, False)],
              "layers": [{"name": "Base Layer", "defaultState": "ui_newvoice_performance_character", "states": [
                  {"name": "ui_newvoice_performance_character", "clip": "ui_newvoice_performance_character"},
                  {"name": "ui_newvoice_performance_card", "clip": "ui_newvoice_performance_card"}], "transitions": []}]}
write_controller(controller, "content/ui/ui_newvoice_performance.controller")

# --- the result ---
def result_member(name, x, y):
    return node(name, (x, y), (210, 230), [img("panel_round", (1, 1, 1, 0.9), False, True)], [
        node("avatar", (0, 40), (110, 110), [img(aspect=True)]), node("frame", (0, 40), (126, 126), [img(aspect=True)]),
        label("name", "", (0, -50), (200, 30), 20), label("lv", "", (0, -84), (200, 28), 18)])
write(screen_root("ui_newvoice_performance_end", "NewVoicePerformanceEndUI", [
    full(S, [img(None, (0.96, 0.92, 0.96, 1))], [
        node("title_bg", (0, 560), (520, 80), [img("ribbon", GOLD, sliced=True)]),
        label("title", "演出結果", (0, 562), (480, 50), 32, WHITE),
        label("rival_t", "對手", (-290, 470), (120, 36), 22, INK, 3)] +
        [result_member("rival%d" % (i + 1), -232 + 232 * i, 330) for i in range(3)] +
        [node("result%d" % (i + 1), (-232 + 232 * i, 150), (200, 80), children=[
            node("win", (0, 0), (170, 70), [img("btn_round", GOLD, sliced=True)], [label("t", "勝利", (0, 0), (160, 60), 32, WHITE)], active=False),
            node("lose", (0, 0), (170, 70), [img("btn_round", GREY, sliced=True)], [label("t", "失敗", (0, 0), (160, 60), 32, WHITE)], active=False)])
         for i in range(3)] + [label("player_t", "我的隊伍", (-260, 40), (180, 36), 22, INK, 3)] +
        [result_member("player%d" % (i + 1), -232 + 232 * i, -100) for i in range(3)] +
        [label("rewards_t", "獲得獎勵", (-250, -250), (200, 36), 22, INK, 3),
         node("rewards", (0, -365), (680, 180), [hlayout(14)], [item_cell("item")]),
         text_button("confirm_btn", (0, -540), (300, 86), "確認", PINK, 32)])]))

# --- the stickers of the chat icon table, copies of the sample sticker ---
import os
import shutil
for name in ("sticker_cheer", "sticker_clap", "sticker_heart"):
    target = "content/ui_icon/%s.png" % name
    if not os.path.exists(target):
        shutil.copyfile("content/ui_icon/sticker_01.png", target)
