#!/usr/bin/env python3
"""Draws the people's pictures that belong to no card (artkit.people):
   content/ui_icon/ar_char1_1.png, ar_char1_2.png, ar_char2_1.png, ar_other_1.png
                                            the camera's figures: 柏宇 in his uniform and his stage
                                            costume, 知遠 in his everyday clothes, the manager
   content/ui_icon/expert_{1,2,3,5}.png     the experts' heads (the expert table's pictures)
   content/ui_icon/icon_fan{1,2,3}.png      the heads of the fans who comment on the news
Run from the repository root: python3 tools/art/make-people-art.py"""
from artkit import people
from artkit.draw import ICON, save
from artkit.people import Outfit

UNIFORM = Outfit((58, 64, 104), (250, 250, 255), (200, 60, 80), (50, 54, 80))
STAGE = Outfit((250, 250, 255), (236, 226, 250), (226, 98, 138), (60, 60, 96))
CASUAL = Outfit((140, 170, 150), (240, 240, 232), (240, 240, 232), (80, 90, 110), open_front=False)
for name, n, outfit, evolved, size in (("ar_char1_1", 1, UNIFORM, False, (360, 640)), ("ar_char1_2", 1, STAGE, True, (360, 540)),
                                       ("ar_char2_1", 2, CASUAL, False, (360, 540)), ("ar_other_1", 5, None, False, (360, 540))):
    save(ICON + name + ".png", people.figure(n, *size, outfit, evolved))

for expert in (1, 2, 3, 5):
    save(ICON + "expert_%d.png" % expert, people.avatar(100 + expert, 160))
for fan in (1, 2, 3):
    save(ICON + "icon_fan%d.png" % fan, people.avatar(200 + fan, 128))
