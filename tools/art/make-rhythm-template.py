#!/usr/bin/env python3
"""Writes the timed tap games' sample content (no assets from elsewhere):
   content/ui/ui_mainstage_music.json: the rhythm screen (track with target, staff line, reveal
       effect and beat template; count-downs; combo and ten-display; judgement labels; figures,
       rabbits and their tweens; tap area and effect);
   content/ui/ui_mainstage_combo.json: the note track screen (count-down, track with target and
       note template, touch area, time, 23 progress marks, result);
   content/ui/musicgame_execute.json: the stand-alone rhythm component's object (track with note
       and line templates, count-down, pause and continue buttons, text read-outs);
   content/ui/rhythm_beat*.png: the beat and its seven colours; content/ui/rhythm_note.png;
   content/ui/rhythm_{stage,lane,hitbar,glow,rabbit}.png, rhythm_char_{1..4}.png: the rhythm stage's hall, lane,
       hit zone, glow, rabbit and performers; content/ui/combo_target.png: the note track's hit zone;
   content/ui/combo_stage.png, combo_lane.png, combo_mark{,_on}.png: the note track's stage, band and progress stars;
   content/ui_icon/img_combo0{1,2,3}_{0..9,text}.png: the combo and time digits;
   content/ui_icon/note_{heart,star,note}.png: the note track's notes;
   content/musicgame/beat_001.json, musicgame_000.json: the stage's and the tutorial's beat maps
       (their songs are tools/music's);
Run from the repository root: python3 tools/art/make-rhythm-template.py"""
import json, math, random
from artkit import people, scenery
from artkit.draw import caption, cover, picture, save, shapes
from artkit.ui import *
from artkit.ui import node as n

def disc(color, ring=None, size=64):
    r = size / 2 - 2
    def f(x, y):
        d = math.hypot(x + 0.5 - size / 2, y + 0.5 - size / 2)
        a = cover(d - r)
        c = color
        if ring and abs(d - r * 0.62) < 3: c = ring
        return (c[0], c[1], c[2], int(255 * a))
    return f

BEAT_COLOURS = [(255, 120, 160), (255, 170, 80), (250, 230, 90), (120, 220, 130), (90, 200, 240), (120, 140, 250), (200, 120, 240)]
save("content/ui/rhythm_beat.png", 64, 64, disc((255, 255, 255), (255, 150, 190)))
for i, c in enumerate(BEAT_COLOURS):
    save("content/ui/rhythm_beat_%d.png" % (i + 1), 64, 64, disc(c, (255, 255, 255)))

# The digits and the word in the game's own font (bold, a dark outline), at the sizes the
# screens load, so the timers and counts read like every other number of the game.
def glyphs(text, colour, size, cell):
    w, h = (len(text) * 6 - 1) * cell + 8, 7 * cell + 8
    im = picture(w * 4, h * 4)
    caption(im, (w * 2, h * 2), text, size * 4, colour + (255,), bold=True, outline=(60, 30, 60, 255), width=3 * 4)
    return im.convert("RGBa").reduce(4).convert("RGBA")
for k, colour in (("01", (255, 140, 190)), ("02", (120, 200, 255)), ("03", (255, 210, 80))):
    for d in "0123456789":
        save("content/ui_icon/img_combo%s_%s.png" % (k, d), glyphs(d, colour, 46, 6))
    save("content/ui_icon/img_combo%s_text.png" % k, glyphs("COMBO", colour, 30, 4))

def note_icon(path, color, shape):
    s = 72
    def f(x, y):
        px, py = (x + 0.5 - s / 2) / (s / 2), (y + 0.5 - s / 2) / (s / 2)
        if shape == "heart":
            qx, qy = px * 1.2, -py * 1.2 + 0.3
            v = (qx * qx + qy * qy - 1) ** 3 - qx * qx * qy ** 3
            a = 1.0 if v <= 0 else 0.0
        elif shape == "star":
            ang = math.atan2(py, px)
            r = math.hypot(px, py)
            edge = 0.55 + 0.35 * math.cos(5 * ang)
            a = 1.0 if r < edge else 0.0
        else:
            a = 1.0 if (math.hypot(px + 0.2, py - 0.45) < 0.35 or (0.05 < px < 0.2 and -0.75 < py < 0.45)) else 0.0
        ring = math.hypot(px, py)
        bg = cover((ring - 0.95) * s / 2)
        if a: return color + (255,)
        return (255, 255, 255, int(230 * bg))
    save(path, s, s, f)
note_icon("content/ui_icon/note_heart.png", (240, 90, 140), "heart")
note_icon("content/ui_icon/note_star.png", (240, 180, 40), "star")
note_icon("content/ui_icon/note_note.png", (90, 140, 240), "note")
# A clear picture for images that get theirs at play time (a picture-less image draws a box).
save("content/ui/rhythm_blank.png", 4, 4, lambda x, y: (0, 0, 0, 0))
save("content/ui/rhythm_note.png", 72, 72, disc((255, 255, 255), (200, 200, 220), 72))

# The rhythm stage's lane: a soft band that holds the beats' whole spread (each rides up to 50
# above or below the line) with the line along its middle and the hit zone's bar; the glow
# behind the stage; the performers shown above it (artkit.people) and the two rabbits.
LANE_H = 170
def lane(x, y):
    t = abs(y + 0.5 - LANE_H / 2) / (LANE_H / 2)
    a = 0.32 * (1 - t ** 6)
    if abs(y + 0.5 - LANE_H / 2) < 3: a = 0.6
    return (236, 206, 255, int(255 * a))
save("content/ui/rhythm_lane.png", 720, LANE_H, lane)
def target_ring(w, h, colour, r=44):
    # The hit zone: a soft column of light across the band and a double ring where the beats land.
    def f(x, y):
        px, py = x + 0.5 - w / 2, y + 0.5 - h / 2
        column = 0.22 * max(0.0, 1 - (px / (w / 2)) ** 2) * max(0.0, 1 - (abs(py) / (h / 2)) ** 3)
        d = math.hypot(px, py)
        ring = cover(abs(d - r) - 3) * 0.95 + cover(abs(d - r + 10) - 1.2) * 0.5
        fill = cover(d - r) * 0.12
        a = min(1.0, column + ring + fill)
        c = colour if ring > column else (255, 255, 255)
        return (*c, int(255 * a))
    return f
save("content/ui/rhythm_hitbar.png", 120, LANE_H, target_ring(120, LANE_H, (255, 226, 150)))
save("content/ui/rhythm_glow.png", 360, 210, lambda x, y: (150, 90, 200, int(110 * max(0.0, 1 - math.hypot((x + 0.5 - 180) / 180, (y + 0.5 - 105) / 105)) ** 1.5)))
for k in range(1, 5):
    save("content/ui/rhythm_char_%d.png" % k, people.figure(k, 168, 288))
def rabbit():
    im = picture(110 * 4, 110 * 4)
    d = shapes(im)
    fur, inner, line = (255, 240, 246, 255), (250, 182, 200, 255), (200, 160, 180, 255)
    for ex in (-1, 1):
        d.ellipse([(55 + ex * 20 - 11) * 4, 2 * 4, (55 + ex * 20 + 11) * 4, 56 * 4], fill=fur, outline=line, width=8)
        d.ellipse([(55 + ex * 20 - 5) * 4, 10 * 4, (55 + ex * 20 + 5) * 4, 48 * 4], fill=inner)
    d.ellipse([14 * 4, 36 * 4, 96 * 4, 106 * 4], fill=fur, outline=line, width=8)
    for ex in (-1, 1):
        d.ellipse([(55 + ex * 17 - 5) * 4, 62 * 4, (55 + ex * 17 + 5) * 4, 74 * 4], fill=(70, 50, 70, 255))
        d.ellipse([(55 + ex * 17 - 2) * 4, 64 * 4, (55 + ex * 17 + 1) * 4, 67 * 4], fill=(255, 255, 255, 255))
        d.ellipse([(55 + ex * 28 - 8) * 4, 78 * 4, (55 + ex * 28 + 8) * 4, 86 * 4], fill=(250, 186, 200, 255))
    d.polygon([(51 * 4, 78 * 4), (59 * 4, 78 * 4), (55 * 4, 83 * 4)], fill=(230, 110, 140, 255))
    return im.convert("RGBa").reduce(4).convert("RGBA")
save("content/ui/rhythm_rabbit.png", rabbit())
# The note track's hit zone: the rhythm stage's ring, gold, the notes seen through it.
save("content/ui/combo_target.png", 100, 140, target_ring(100, 140, (255, 214, 110), r=45))
# The rhythm stage: the performers' stage across the top (its floor under their feet), the hall
# dark below it with the crowd's lights, so the lane crosses the front of the stage.
def rhythm_stage():
    hall = picture(720, 1280, (22, 14, 34, 255))
    top = scenery.stage(720, 570, seed=5, color=(130, 70, 170))
    fade = picture(720, 570)
    for y in range(470, 570):
        a = int(255 * ((y - 470) / 100) ** 1.5)
        for x in range(720): fade.putpixel((x, y), (22, 14, 34, a))
    top.alpha_composite(fade)
    hall.alpha_composite(top)
    lights = picture(720, 1280)
    dots = shapes(lights)
    rnd = random.Random(7)
    for _ in range(90):
        x, y = rnd.random() * 720, 760 + rnd.random() * 520
        r = 2 + rnd.random() * 3
        c = rnd.choice([(255, 150, 190), (150, 200, 255), (255, 230, 140)])
        dots.ellipse([x - r, y - r, x + r, y + r], fill=(*c, 150 + int(rnd.random() * 80)))
    hall.alpha_composite(lights)
    return hall
save("content/ui/rhythm_stage.png", rhythm_stage())
# The note track's stage: curtains, spotlights and the crowd's lights behind the track; the track a
# glowing band with its line; the 23 progress marks stars, lit gold as the song goes on.
stage_bg = scenery.stage(720, 1280, seed=11, color=(170, 60, 110))
stage_bg.alpha_composite(picture(720, 1280, (10, 8, 30, 90)))
save("content/ui/combo_stage.png", stage_bg)
def combo_lane(x, y):
    t = abs(y + 0.5 - 110) / 110
    a = 0.55 * (1 - t ** 4)
    c = (60, 40, 110) if t > 0.05 else (255, 230, 250)
    if t <= 0.05: a = 0.75
    return (*c, int(255 * a))
save("content/ui/combo_lane.png", 720, 220, combo_lane)
def star_mark(fill, edge, size=32):
    def f(x, y):
        px, py = x + 0.5 - size / 2, y + 0.5 - size / 2
        ang = math.atan2(py, px) + math.pi / 2
        k = (ang % (2 * math.pi / 5)) / (2 * math.pi / 5)
        r = 6.5 + (15 - 6.5) * abs(1 - 2 * k)
        d = math.hypot(px, py) - r
        a = cover(d)
        c = fill if d < -2 else edge
        return (*c, int(255 * a))
    return f
save("content/ui/combo_mark.png", 32, 32, star_mark((90, 80, 130), (160, 150, 200)))
save("content/ui/combo_mark_on.png", 32, 32, star_mark((255, 214, 90), (255, 246, 200)))

# --- beat maps (positions at 48 nodes a beat, 144 beats a minute: 115.2 nodes a second) ---
def node(p, live=75):
    return {"i_BeatPos": p, "e_Type": 1, "i_BeatLiveTime": live}
# Five beats a beat apart, twelve at half beats, a pair whose second comes on screen later
# but is due earlier (a shorter live time), and one that plays past the counted end (1152).
stage = [node(p) for p in (240, 336, 432, 528, 624)] + [node(720 + 24 * i) for i in range(12)] + \
        [node(1056), node(1050, 60), node(1104)]
def beatmap(path, nodes, clip, seconds):
    m = {"l_Nodes": nodes, "I_BeatPerMinute": 144, "I_ConstNodePerBeat": 48, "I_NodePerBeat": 4, "F_BeatStartOffset": 0,
         "AC_ClipToPlay": clip, "F_Time": seconds, "I_LiveTime": 75}
    with open(path, "w") as f:
        json.dump(m, f, indent=1); f.write("\n")
beatmap("content/musicgame/beat_001.json", stage, "music_001", 10)
# The tutorial's map lasts well past its three hints.
beatmap("content/musicgame/musicgame_000.json", [node(192 + 96 * i) for i in range(10)], "music_000", 11.5)

# --- templates ---
WHITE, INK, GOLD, PINK = (1, 1, 1, 1), (0.32, 0.22, 0.30, 1), (1, 0.85, 0.35, 1), (0.95, 0.55, 0.70, 1)
def tween(kind, frm, to, dur, style=0, extra=None):
    f = {"m_From": frm, "m_To": to, "m_Duration": dur, "m_Style": style}
    f.update(extra or {})
    return {"type": kind, "enabled": False, "fields": f}
def root(name, cls, children, extra=()):
    return {"name": name, "rect": {}, "components": [comp("Canvas", {}),
        comp("CanvasScaler", m_UiScaleMode=1, m_ReferenceResolution=[720, 1280]),
        comp("GraphicRaycaster")] + list(extra) + [{"type": cls}], "children": children}

def digits():
    return [n("hundreds", (-38, 0), (44, 60), [img("rhythm_blank", WHITE, aspect=True)], active=False),
            n("tens", (0, 0), (44, 60), [img("rhythm_blank", WHITE, aspect=True)], active=False),
            n("digits", (38, 0), (44, 60), [img("rhythm_blank", WHITE, aspect=True)]),
            n("text", (0, -52), (130, 40), [img("rhythm_blank", WHITE, aspect=True)])]
beat = n("beat", (400, 0), (84, 84), [img("rhythm_beat"), comp("BoxCollider2D", m_Size=[84, 84]), comp("Animation", {}),
                                       tween("TweenAlpha", 1, 0, 0.3)], [
    n("size", (0, 0), (84, 84), [img("rhythm_beat", (1, 1, 1, 0.5)), tween("TweenScale", [1, 1, 1], [1.8, 1.8, 1], 0.3)])] +
    [n("color%d" % (i + 1), (0, 0), (84, 84), [img("rhythm_beat_%d" % (i + 1))], active=False) for i in range(7)] +
    [n("click", (0, 0), (110, 110), [img("circle", (1, 1, 0.7, 0.6))], active=False)], active=False)
def figure(name, lead, active):
    # the singer in the spotlights, the rabbits beside him
    return n(name, (-90, 370), (180, 300), [comp("SkeletonGraphic", {})], [
        n("body", (0, 0), (168, 288), [img("rhythm_char_%d" % lead, WHITE, aspect=True)])], active=active)
def rabbit(i, x):
    return n("rabbit0%d" % i, (x, 330), (110, 110), [], [
        n("tweener_rabbit_move0%d" % i, (0, 0), (110, 110), [tween("TweenAnchoredPosition", [0, -300], [0, 0], 0.6)], [
            n("tweener_rabbit_flip0%d" % i, (0, 0), (110, 110), [tween("TweenScale", [1, 1, 1], [-1, 1, 1], 0.4, 2), comp("SkeletonGraphic", {})], [
                n("face", (0, 0), (110, 110), [img("rhythm_rabbit", WHITE, aspect=True)])])])], active=False)
S = "screen"
music = root("ui_mainstage_music", "MainStageMusicUI", [
    n(S, rect=STRETCH, comps=[img("rhythm_stage", WHITE)], children=[
        n("bg_glow", (0, 60), (720, 420), [img("rhythm_glow", WHITE)]),
        n("img_CharQ", (0, 0), (720, 1280), children=[
            figure("qc001", 1, True), figure("qc003", 3, False), figure("qc004", 2, False),
            figure("qc005", 4, False), figure("qc006", 1, False), rabbit(1, 80), rabbit(2, 230)]),
        n("track", (0, 60), (720, 300), children=[
            n("lane", (0, 0), (720, LANE_H), [img("rhythm_lane", WHITE)]),
            n("hitbar", (-260, 0), (120, LANE_H), [img("rhythm_hitbar", WHITE)]),
            n("img_Staff", (0, 0), (720, 10), [img(None, (1, 1, 1, 0.6))], active=False),
            n("e1306", (0, 0), (720, 120), [img("glow_oval", (0.9, 0.6, 1, 0.35))], active=False),
            n("target", (-260, 0), (110, 110), [img("circle", (1, 1, 1, 0.35)), comp("BoxCollider2D", m_Size=[110, 110])], [
                n("ring", (0, 0), (80, 80), [img("circle", (0.12, 0.08, 0.18, 1))])], active=False),
            n("start_position", (400, 0), (10, 10)), n("end_position", (-260, 0), (10, 10)), n("click_position", (-260, 0), (10, 10)),
            beat]), n("click_effect", (-260, 60), (180, 180), [img("circle", (1, 0.95, 0.6, 0.35))], active=False),
        n("end_countdown", (240, 560), (240, 100), [], [label("title", "剩餘秒數", (0, 50), (200, 30), 20, WHITE),
            n("seconds", (0, -10), (200, 70), [], [
                n("hundreds", (-34, 0), (40, 56), [img("rhythm_blank", WHITE, aspect=True)]),
                n("tens", (0, 0), (40, 56), [img("rhythm_blank", WHITE, aspect=True)]),
                n("digits", (34, 0), (40, 56), [img("rhythm_blank", WHITE, aspect=True)])])]),
        n("combo", (0, -200), (300, 140), [], [n("tweener_combo", (0, 0), (220, 120), [img("circle", (1, 0.6, 0.8, 0.25)), tween("TweenScale", [0.7, 0.7, 1], [1.1, 1.1, 1], 0.2)])] + digits(), active=False),
        n("combo_ten", (220, -420), (240, 140), [], [n("tweener_combo_ten", (0, 0), (200, 120), [img("circle", (1, 0.85, 0.4, 0)), tween("TweenAlpha", 0.6, 0, 0.8)])] + digits()),
        n("combo_card", (-200, -420), (200, 260), [], [
            n("tweener_combo_card_open", (0, 0), (230, 290), [img("cell_glow", (1, 0.8, 0.9, 0), sliced=True), tween("TweenAlpha", 1, 0, 1.2)]),
            n("mask", (0, 0), (190, 250), [comp("Mask", {}), img("rhythm_blank")], [
                n("img", (0, 0), (190, 250), [img("rhythm_blank", WHITE, aspect=True)])])]),
        n("click_state", (-260, 190), (300, 80), [], [
            label("perfect", "PERFECT", (0, 0), (260, 60), 40, GOLD, active=False),
            label("good", "GOOD", (0, 0), (260, 60), 40, (0.6, 0.85, 1, 1), active=False),
            label("miss", "MISS", (0, 0), (260, 60), 40, (0.7, 0.7, 0.75, 1), active=False)]),
        n("star3_effect", (0, 330), (640, 200), [img("circle", (1, 0.9, 0.4, 0.3))], active=False),
        n("toucharea", rect=anchored((0, 0), (1, 0.8), (0, 0)), comps=[img(None, (1, 1, 1, 0), True)]),
        # The start and end banners under the track, clear of its target.
        n("start_countdown", (0, -190), (500, 200), [img("panel_round", (0.16, 0.1, 0.24, 0.85), sliced=True)], [
            n("e1301", (0, 0), (480, 180), [comp("Animator", m_Controller="AnimatorController:mainstage_performance_pop")], [label("t", "準備開始！", (0, 0), (460, 90), 56, GOLD)])], active=False),
        n("end", (0, -190), (560, 160), [img("panel_round", (0.16, 0.1, 0.24, 0.85), sliced=True)], [label("t", "演奏結束", (0, 0), (520, 90), 56, WHITE)], active=False)])],
    [comp("AudioSource", {})])
write(music, "content/ui/ui_mainstage_music.json")

# The note track: notes slide right along the track past the target.
def mark(i):
    return n("progress_point%02d" % i, (-330 + 30 * (i - 1), 0), (28, 28), [img("combo_mark")], [
        n("ProgressBar_Triangle_ison", (0, 0), (28, 28), [img("combo_mark_on")], active=False)])
note = n("note", (-330, 0), (90, 90), [img("rhythm_note", WHITE, aspect=True), comp("BoxCollider2D", m_Size=[80, 80]),
                                       comp("Animation", {})],
         [n("color%d" % (i + 1), (0, 0), (90, 90), [img("rhythm_beat_%d" % (i + 1))], active=False) for i in range(7)], active=False)
combo = root("ui_mainstage_combo", "MainStageComboUI", [n("bg", rect=STRETCH, comps=[img("combo_stage")]),
    # The song's progress: a star lights gold as each part of it goes by.
    label("progress_caption", "演出進度", (0, 565), (300, 30), 20, (1, 0.9, 0.95, 1)),
    n("progressbar", (0, 520), (720, 60), [], [mark(i) for i in range(1, 24)]),
    n("end_countdown", (250, 440), (200, 80), [], [label("title", "時間", (-50, 0), (80, 40), 24, WHITE), label("time", "0", (40, 0), (100, 60), 44, GOLD)]),
    n("track", (0, 80), (720, 220), [img("combo_lane")], [
        n("line", (0, 0), (720, 4), [img(None, (1, 0.92, 0.98, 0.5))]),
        n("target", (150, 0), (100, 140), [img("combo_target", WHITE), comp("BoxCollider2D", m_Size=[60, 140])]),
        note]),
    n("toucharea", rect=anchored((0, 0), (1, 0.75), (0, 0)), comps=[img(None, (1, 1, 1, 0), True)], children=[
        n("touch", (0, -360), (260, 120), [img("btn_round", PINK, True, True), click("toucharea/touch")], [
            label("t", "按！", (0, 0), (240, 80), 44, WHITE)])]),
    # Above the track: laid over it, its see-through panel showed the target as a stray box.
    n("start_countdown", (0, 300), (400, 200), [img("panel_round", (0.12, 0.08, 0.22, 0.75), sliced=True)], [
        # says what the big number counts, so it does not read as a score
        label("caption", "即將開始", (0, 70), (300, 36), 24, (1, 0.9, 0.95, 1)),
        label("Reciprocal_3", "3", (0, 0), (200, 150), 96, WHITE, active=False), label("Reciprocal_2", "2", (0, 0), (200, 150), 96, WHITE, active=False),
        label("Reciprocal_1", "1", (0, 0), (200, 150), 96, WHITE, active=False), label("Reciprocal_Start", "開始！", (0, 0), (360, 150), 80, GOLD, active=False)], active=False),
    n("result", (0, 80), (600, 300), [], [label("normal", "演出完成", (0, 60), (500, 90), 56, WHITE, active=False),
        label("perfect", "完美演出！", (0, 60), (500, 90), 56, GOLD, active=False),
        n("extrascore", (0, -60), (400, 90), [comp("Animator", m_Controller="AnimatorController:mainstage_performance_pop")], [
            label("text", "", (0, 0), (400, 80), 56, GOLD)])])])
write(combo, "content/ui/ui_mainstage_combo.json")

# The stand-alone rhythm component's scene object: track with note and line templates,
# count-down, pause and continue buttons, touch area and plain text read-outs.
def button(name, t, pos):
    return n(name, pos, (160, 70), [img("btn_round", (0.55, 0.75, 0.95, 1), True, True), click(name)], [
        label("t", t, (0, 0), (150, 50), 28, WHITE)], active=False)
execute = root("musicgame_execute", "MusicGameExecute", [n("bg", rect=STRETCH, comps=[img(None, (0.1, 0.12, 0.2, 1))]),
    n("toucharea", rect=anchored((0, 0), (1, 0.8), (0, 0)), comps=[img(None, (1, 1, 1, 0), True)]),
    n("track", (0, 60), (720, 300), children=[n("staff", (0, 0), (720, 8), [img(None, (1, 1, 1, 0.5))]),
        n("target", (-260, 0), (110, 110), [img("circle", (1, 1, 1, 0.35))]),
        n("startPos", (400, 0), (10, 10)), n("endPos", (-260, 0), (10, 10)),
        n("line", (400, 0), (6, 260), [img(None, (1, 1, 1, 0.25))], [
            n("line01", (0, 0), (6, 260), [img(None, (1, 0.8, 0.4, 0.6))]),
            n("line02", (0, 150), (60, 36), [], [label("text", "", (0, 0), (60, 36), 22, WHITE)])], active=False),
        n("note", (400, 0), (84, 84), [img("rhythm_beat"), comp("BoxCollider2D", m_Size=[84, 84]), comp("Animation", {})], [
            label("txt", "", (0, 0), (80, 40), 20, INK)], active=False)]),
    n("start_countdown", (0, 60), (400, 200), [img(None, (0, 0, 0, 0.5))], [
        label("Reciprocal_3", "3", (0, 0), (200, 150), 96, WHITE, active=False), label("Reciprocal_2", "2", (0, 0), (200, 150), 96, WHITE, active=False),
        label("Reciprocal_1", "1", (0, 0), (200, 150), 96, WHITE, active=False), label("Reciprocal_Start", "Start!", (0, 0), (360, 150), 80, GOLD, active=False)], active=False),
    button("btn_pause", "暫停", (-200, 560)), button("btn_continue", "繼續", (-200, 560)),
    label("time", "", (180, 560), (320, 50), 28, WHITE), label("totalscore", "0", (0, 440), (400, 70), 48, GOLD),
    label("combo", "", (0, -200), (400, 70), 44, PINK, active=False),
    label("clickstate", "", (-200, 250), (300, 60), 36, WHITE, active=False)], [comp("AudioSource", {})])
write(execute, "content/ui/musicgame_execute.json")
