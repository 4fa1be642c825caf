#!/usr/bin/env python3
"""Draws the phone hub's pictures:
   content/ui_icon/news_ent.png, news_life.png, news_music.png, news_fashion.png, news_sport.png,
                   news_variety.png                   the news groups' icons
   content/ui_icon/news_1.png .. news_8.png           the news pictures (artkit.scenery)
   content/ui_icon/ch_1.png .. ch_6.png               the channels' pictures (with their leads)
   content/ui_icon/fb_1.png, fb_3.png .. fb_9.png     the feed posts' pictures: where each was taken
   content/ui/fb_src_all.png, fb_src_story.png, fb_src_kizuna.png, fb_src_normal.png
                                                      the feed history's source marks
Run from the repository root: python3 tools/art/make-phone-hub-art.py"""
import math
from PIL import ImageDraw
from artkit import people, scenery
from artkit.draw import ICON, UI, image, marked_disc, mix, save

def scene(top, bottom, sun, lights):
    """A stage or sky picture: gradient, a round light and a few beams."""
    def f(x, y, w=320, h=200):
        t = y / h
        col = mix(top, bottom, t)
        if math.hypot(x - sun[0], y - sun[1]) < sun[2]:
            col = mix(col, (255, 245, 220), 0.85)
        for lx in lights:
            if abs((x - lx) - (h - y) * 0.3) < 8 and y > h * 0.15:
                col = mix(col, (255, 255, 235), 0.35)
        if y > h * 0.8:
            col = mix(col, (60, 40, 70), 0.6)
        return col + (255,)
    return f

# The sources' marks: four dots, a book, a heart, a sun.
MARKS = {"all": lambda u, v: min(math.hypot(u - 0.3, v - 0.3), math.hypot(u + 0.3, v - 0.3), math.hypot(u - 0.3, v + 0.3),
                                 math.hypot(u + 0.3, v + 0.3)) < 0.18,
         "story": lambda u, v: abs(u) < 0.55 and abs(v) < 0.4 and abs(u) > 0.06,
         "kizuna": lambda u, v: (u * u + (v + 0.1 - math.sqrt(abs(u)) * 0.6) ** 2) < 0.3,
         "normal": lambda u, v: math.hypot(u, v) < 0.3 or (0.45 < math.hypot(u, v) < 0.58 and int(math.atan2(v, u) * 4) % 2 == 0)}

# The news groups' marks (v runs down): a stage microphone for entertainment, a house for daily life,
# a note for music.
def microphone(u, v):
    d = math.hypot(u, v + 0.3)
    head = d < 0.24
    holder = 0.33 < d < 0.41 and v > -0.3     # the stand's fork round the head
    stem = abs(u) < 0.06 and 0.1 < v < 0.55
    base = abs(u) < 0.26 and 0.52 < v < 0.62
    return head or holder or stem or base

def house(u, v):
    roof = -0.55 < v <= -0.02 and abs(u) < 0.62 * (v + 0.55) / 0.53
    body = abs(u) < 0.4 and -0.05 < v < 0.5
    door = abs(u) < 0.11 and 0.2 < v < 0.5
    return (roof or body) and not door

def note(u, v):
    head = ((u + 0.12) / 0.26) ** 2 + ((v - 0.36) / 0.19) ** 2 < 1
    stem = 0.06 < u < 0.15 and -0.55 < v < 0.36
    flag = 0.1 < u < 0.42 and -0.55 < v < -0.55 + 0.22 + (u - 0.1) * 0.5 and v > -0.55 + (u - 0.1) * 0.9
    return head or stem or flag

# A dress for fashion, a ball for sports, a television for variety shows.
def dress(u, v):
    straps = abs(abs(u) - 0.14) < 0.05 and -0.55 < v < -0.35
    bodice = abs(u) < 0.2 - 0.05 * (v + 0.35) / 0.3 and -0.37 < v < -0.05
    skirt = -0.07 < v < 0.55 and abs(u) < 0.15 + 0.4 * (v + 0.07) / 0.62
    return straps or bodice or skirt

def ball(u, v):
    d = math.hypot(u, v)
    seam = abs(u) < 0.035 or abs(v) < 0.035 or abs(math.hypot(u - 0.62, v) - 0.45) < 0.035 \
        or abs(math.hypot(u + 0.62, v) - 0.45) < 0.035
    return d < 0.5 and not (seam and d < 0.47)

def tv(u, v):
    screen = abs(u) < 0.5 and -0.25 < v < 0.4
    inner = abs(u) < 0.38 and -0.15 < v < 0.3
    aerial = abs(abs(u) - (-v - 0.25) * 0.6) < 0.045 and -0.6 < v < -0.25
    feet = abs(abs(u) - 0.3) < 0.06 and 0.4 <= v < 0.52
    return (screen and not inner) or aerial or feet or (abs(u) < 0.1 and abs(v - 0.07) < 0.1)

MARKS["microphone"], MARKS["house"], MARKS["note"] = microphone, house, note
MARKS["dress"], MARKS["ball"], MARKS["tv"] = dress, ball, tv
for name, col, mark in [("news_ent", (240, 120, 160), "microphone"), ("news_life", (120, 190, 150), "house"),
                        ("news_music", (140, 150, 235), "note"), ("news_fashion", (200, 130, 220), "dress"),
                        ("news_sport", (240, 160, 90), "ball"), ("news_variety", (110, 185, 220), "tv")]:
    save(ICON + name + ".png", 128, 128, marked_disc(col, MARKS[mark], 62, 64))  # shown at about its size
CH = {"ch_1": ((250, 150, 190), (90, 50, 110), (60, 50, 30), (60, 150, 250)),
      "ch_2": ((150, 190, 250), (40, 40, 90), (260, 50, 28), (100, 200)),
      "ch_3": ((190, 240, 220), (60, 110, 120), (70, 60, 30), (160, 280)),
      "ch_4": ((40, 40, 100), (120, 80, 170), (240, 40, 20), (80, 180)),
      "ch_5": ((255, 200, 150), (170, 90, 110), (262, 48, 30), (40, 120, 200, 280)),
      "ch_6": ((220, 220, 240), (90, 90, 130), (90, 70, 30), (220,))}
# The posts' and articles' photos show where they were taken (artkit.scenery): the practice room,
# the agency, the studio, the dorm, the rooftop, the rehearsal stage, the concert, the cafe; the debut's stage,
# the dome where the release show sells out, a day at the sea, the lead in his practice room, the
# studio where the chart-topping song was made.
PHOTOS = {"fb_1": lambda: scenery.rehearsal(320, 200, 1), "fb_3": lambda: scenery.office(320, 200, 3),
          "fb_4": lambda: scenery.studio(320, 200, 4), "fb_5": lambda: scenery.dorm(320, 200, 5),
          "fb_6": lambda: scenery.rooftop(320, 200, 6), "fb_7": lambda: scenery.stage(320, 200, 7, (200, 90, 60)),
          "fb_8": lambda: scenery.arena(320, 200, 8), "fb_9": lambda: scenery.cafe(320, 200, 9), "news_1": lambda: scenery.stage(320, 200, 11),
          "news_2": lambda: scenery.arena(320, 200, 0), "news_3": lambda: scenery.beach(320, 200, 13, dusk=False),
          "news_5": lambda: scenery.studio(320, 200, 15)}
for name, draw in PHOTOS.items():
    save(ICON + name + ".png", draw())
interview = scenery.rehearsal(320, 200, 14)
him = people.bust(1, 150, 170)
interview.alpha_composite(him, (150, 30))
save(ICON + "news_4.png", people.carry(interview, him))
# The leads' own articles: the model's cover shoot, the captain's match, the variety show's stage.
for name, lead, draw in [("news_6", 3, lambda: scenery.studio(320, 200, 16)), ("news_7", 4, lambda: scenery.arena(320, 200, 17)),
                         ("news_8", 2, lambda: scenery.stage(320, 200, 18, (90, 140, 220)))]:
    photo = draw()
    who = people.bust(lead, 150, 170)
    photo.alpha_composite(who, (150, 30))
    save(ICON + name + ".png", people.carry(photo, who))
# A channel's picture: its scene with the channel's lead (the channel table's character) in it; the
# round light stays clear of his head (the bust stands at x 80-240).
CH_LEAD = {"ch_1": 1, "ch_2": 1, "ch_3": 2, "ch_4": 3, "ch_5": 4, "ch_6": 2}
# A film's picture is a frame of film: the lead as large as on a live channel's (clear of the round
# light), between the strips' sprocket holes.
FILMS = ("ch_2", "ch_5", "ch_6")

def film_strips(im):
    d = ImageDraw.Draw(im)
    for y0 in (0, 186):
        d.rectangle((0, y0, 319, y0 + 13), fill=(34, 26, 40, 235))
        for x in range(6, 320, 20):
            d.rounded_rectangle((x, y0 + 4, x + 9, y0 + 9), 2, fill=(236, 230, 242, 255))

for name, (top, bottom, sun, lights) in CH.items():
    im = image(320, 200, scene(top, bottom, sun, lights))
    x0 = 140 if name in FILMS and sun[0] < 160 else 80
    im.alpha_composite(people.bust(CH_LEAD[name], 160, 190, zoom=0.95, head_y=58), (x0, 10))
    if name in FILMS: film_strips(im)
    save(ICON + name + ".png", people.shows(im, CH_LEAD[name]))
for name, col in [("all", (170, 160, 190)), ("story", (240, 130, 170)), ("kizuna", (230, 90, 120)), ("normal", (250, 180, 80))]:
    save(UI + "fb_src_" + name + ".png", 64, 64, marked_disc(col, MARKS[name]))
