#!/usr/bin/env python3
"""Writes the star arena team template content/ui/ui_star_team.json from the tour
concert team template (run tools/art/make-tour-template.py first): the same list,
filters, totals and main-attribute icons; the three slots draw as team card cells;
OK and Cancel replace Go. Element paths are the screen's contract with the code.
Run from the repository root: python3 tools/art/make-star-team-template.py"""
import copy
from artkit.ui import find, img, load, write

d = load("ui_tourconcert_team")

def retarget(n, old, new):
    for c in n.get("components", []):
        t = c.get("fields", {}).get("m_TargetGraphic")
        if isinstance(t, str) and t.startswith(old):
            c["fields"]["m_TargetGraphic"] = new + t[len(old):]
    for ch in n.get("children", []):
        retarget(ch, old, new)

d["name"] = "ui_star_team"
for c in d["components"]:
    if c["type"] == "TourConcertTeamUI":
        c["type"] = "StarTeamUI"
item = find(d, "screen/list/viewport/content/item")
for i in range(1, 4):
    slot = find(d, "screen/team/slot0%d" % i)
    old = find(slot, "card")
    cell = copy.deepcopy(item)
    cell["name"] = "card"
    cell["rect"] = copy.deepcopy(old["rect"])
    cell.pop("active", None)
    retarget(cell, "screen/list/viewport/content/item", "screen/team/slot0%d/card" % i)
    slot["children"] = [c if c["name"] != "card" else cell for c in slot["children"]]
title = find(d, "screen/title")
find(title, "txt")["components"][0]["fields"]["m_Text"] = "星光隊伍"
# OK and Cancel in a footer under the list, as on the guard screen: the list gives up its foot
cards = find(d, "screen/list")
top = cards["rect"]["m_AnchoredPosition"][1] + cards["rect"]["m_SizeDelta"][1] / 2
cards["rect"]["m_SizeDelta"] = [cards["rect"]["m_SizeDelta"][0], top + 550]
cards["rect"]["m_AnchoredPosition"] = [cards["rect"]["m_AnchoredPosition"][0], (top - 550) / 2]
find(d, "screen/hint")["components"][0]["fields"]["m_Text"] = "選擇隊伍位置或卡牌，再點另一張卡牌交換"
go = find(d, "screen/go_btn")
ok = copy.deepcopy(go)
ok["name"] = "ok_btn"
retarget(ok, "screen/go_btn", "screen/ok_btn")
find(ok, "text")["components"][0]["fields"]["m_Text"] = "確定"
ok["rect"]["m_AnchoredPosition"] = [150, -595]
ok["rect"]["m_SizeDelta"] = [240, 70]
find(ok, "text")["rect"]["m_SizeDelta"] = [220, 60]
cancel = copy.deepcopy(go)
cancel["name"] = "cancel_btn"
cancel["rect"]["m_AnchoredPosition"] = [-150, -595]
cancel["components"][0]["fields"]["m_Color"] = [0.55, 0.75, 0.95, 1]
retarget(cancel, "screen/go_btn", "screen/cancel_btn")
find(cancel, "text")["components"][0]["fields"]["m_Text"] = "取消"
screen = find(d, "screen")
# The long-pressed card's four values: a hidden panel over the list, built from the totals row.
value = copy.deepcopy(find(d, "screen/attrs"))
value["name"] = "value"
value["active"] = False
value["rect"]["m_AnchoredPosition"] = [0, -120]
value["rect"]["m_SizeDelta"] = [680, 90]
value["components"] = [img("panel_round", (1, 1, 1, 0.97), sliced=True)]
screen["children"] = [c for c in screen["children"] if c["name"] != "go_btn"] + [ok, cancel, value]

write(d)
