#!/usr/bin/env python3
"""Draws the people's pictures that belong to no card (artkit.people):
   content/ui_icon/ar_char1_1.png, ar_char1_2.png, ar_char2_1.png, ar_other_1.png
                                            the camera's figures: 柏宇 in his uniform and his stage
                                            costume, 知遠 in his everyday clothes, the manager
   content/ui_icon/expert_{1,2,3,5}.png     the experts' heads (the expert table's pictures)
   content/ui_icon/icon_fan{1,2,3,4}.png    the heads of the fans who comment on the news
   content/ui_icon/face_<card>_3.png        the players' avatars (artkit.players), with their avatar
                                            cards' rows of content/tables/C_Card.tsv and the sample
                                            server's roster content/server/44_people.lua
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
for fan in (1, 2, 3, 4):
    save(ICON + "icon_fan%d.png" % fan, people.avatar(200 + fan, 128))

# The players' avatars (artkit.players): each player's own avatar card, its picture
# face_<card>_3.png, its row of the card table and the sample server's roster by name.
from artkit import players

for card in sorted(players.CARDS):
    save(ICON + "face_%d_3.png" % card, players.avatar(card))


def rewrite(table, rows):
    """The table's own rows below the players' ids, then `rows`."""
    with open(table, encoding="utf-8") as f:
        lines = [l for l in f.read().split("\n") if l]
    kept = [l for l in lines if l.startswith("#") or int(l.split("\t")[0]) < players.PLAYER_CARD]
    with open(table, "w", encoding="utf-8") as f:
        f.write("\n".join(kept + ["\t".join(r) for r in rows]) + "\n")


# An avatar card is of the player kind (1), numbered by the look, of a player of the character
# table (the player herself is its row 1); it is never owned nor drawn but as an avatar. Past
# its name and pictures it has the values of the last sample card (its bonus, its materials).
with open("content/tables/C_Card.tsv", encoding="utf-8") as f:
    sample = [l.split("\t") for l in f.read().split("\n") if l and not l.startswith("#")]
template = [r for r in sample if int(r[0]) < players.PLAYER_CARD][-1]
cards, chars = [], []
for card in sorted(players.CARDS):
    key, name = players.CARDS[card]
    icon = "face_%d" % card
    cards.append([str(card), "1", "1", str(key), template[4], name, icon, icon] + template[8:11] + [""] + template[12:])
    if key != 0:
        chars.append([str(card), "1", str(key), name, icon + "_3"])
rewrite("content/tables/C_Card.tsv", cards)
rewrite("content/tables/C_ZyChar.tsv", chars)

with open("content/server/44_people.lua", "w", encoding="utf-8") as f:
    f.write("""-- Written by tools/art/make-people-art.py (artkit/players.py): the players' avatar cards.
-- A player's avatar is a card's picture; every player of the sample world has one of their
-- own, drawn for them alone. One name is one person: look a player's avatar up by name.
People = { PLAYER = %d, BOARD = %d, BOARD_SIZE = %d, byName = {
""" % (players.PLAYER_CARD, players.BOARD_CARD, players.BOARD_SIZE))
    for i, (name, _) in enumerate(players.NAMED, 1):
        f.write("    [%s] = %d,\n" % ('"' + name.replace('"', '\\\\"') + '"', players.NAMED_CARD + i))
    f.write("""} }

-- The avatar card of a named player; a name without one is logged (draw their face in
-- artkit/players.py) and given the first board face.
function People.Icon(name)
    local card = People.byName[name]
    if card then return card end
    server.log("people: no avatar card for the player " .. tostring(name) .. " (tools/art/artkit/players.py)")
    return People.BOARD + 1
end

-- The avatar card of the player at a rank (1 to BOARD_SIZE) of a generated board.
function People.BoardIcon(rank)
    return People.BOARD + ((rank - 1) % People.BOARD_SIZE) + 1
end
""")
