#!/usr/bin/env python3
"""Files the star arena hub's sample pictures under the names the hub asks for, from
pictures the sample world already has: the stage themes' lead pictures card0011_0 to
card0014_0 (each theme's lead: its character's first card), the theme titles pvp_theme_1 to pvp_theme_4 and the four attribute icons.
Run from the repository root: python3 tools/art/make-star-art.py"""
import shutil
from artkit.draw import ICON

COPIES = {"card0011_0": "card_1001_1", "card0012_0": "card_1002_1", "card0013_0": "card_1003_1", "card0014_0": "card_1004_1",
    "pvp_theme_1": "banner_plot", "pvp_theme_2": "banner_score", "pvp_theme_3": "banner_tour", "pvp_theme_4": "banner_live",
    "charm_icon": "charm", "sing_icon": "sing", "dance_icon": "dance", "acting_icon": "acting",}
for name, source in COPIES.items():
    shutil.copyfile(ICON + source + ".png", ICON + name + ".png")
