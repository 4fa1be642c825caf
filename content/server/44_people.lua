-- Written by tools/art/make-people-art.py (artkit/players.py): the players' avatar cards.
-- A player's avatar is a card's picture; every player of the sample world has one of their
-- own, drawn for them alone. One name is one person: look a player's avatar up by name.
People = { PLAYER = 9000, BOARD = 9400, BOARD_SIZE = 50, byName = {
    ["月光"] = 9301,
    ["細雨"] = 9302,
    ["阿諾"] = 9303,
    ["星星"] = 9304,
    ["夜風"] = 9305,
    ["大熊"] = 9306,
    ["小雨"] = 9307,
    ["星河"] = 9308,
    ["晨曦"] = 9309,
    ["海風"] = 9310,
    ["小晴"] = 9311,
    ["阿星"] = 9312,
    ["夏夏"] = 9313,
    ["阿凱"] = 9314,
    ["小鹿"] = 9315,
    ["晴天"] = 9316,
    ["米粒"] = 9317,
    ["橙子"] = 9318,
    ["Kai"] = 9319,
    ["小光"] = 9320,
    ["月月"] = 9321,
    ["玩家"] = 9322,
    ["星夜樂團"] = 9323,
    ["晨光男孩"] = 9324,
    ["南方之星"] = 9325,
    ["阿樂"] = 9326,
    ["星夜"] = 9327,
    ["新聲代學員 小安"] = 9328,
    ["新聲代學員 阿勳"] = 9329,
    ["新聲代學員 小芸"] = 9330,
    ["新聲代學員 小宇"] = 9331,
    ["新聲代學員 米可"] = 9332,
    ["路過的學長"] = 9333,
    ["熱心的學姐"] = 9334,
    ["迷路的新人"] = 9335,
    ["隔壁的練習生"] = 9336,
} }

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
