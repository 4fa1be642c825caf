-- One name is one person: each named player of the sample world has one level, whichever
-- screen lists them (friends, boards, partners, the arena). Their faces are in 44_people.lua.
People.levels = {
    ["月光"] = 55, ["細雨"] = 35, ["阿諾"] = 50, ["星星"] = 20, ["夜風"] = 30, ["大熊"] = 28,
    ["小雨"] = 18, ["星河"] = 60, ["晨曦"] = 58, ["海風"] = 52, ["小晴"] = 49, ["阿星"] = 47,
    ["夏夏"] = 15, ["阿凱"] = 22, ["小鹿"] = 8, ["晴天"] = 30, ["米粒"] = 11, ["橙子"] = 19,
    ["Kai"] = 26, ["小光"] = 12, ["月月"] = 7, ["阿樂"] = 22, ["星夜"] = 31,
    -- the tour's rivals, matched to a new player
    ["星夜樂團"] = 2, ["晨光男孩"] = 3, ["南方之星"] = 5,
    ["新聲代學員 小安"] = 20, ["新聲代學員 阿勳"] = 30, ["新聲代學員 小芸"] = 12,
    ["新聲代學員 小宇"] = 15, ["新聲代學員 米可"] = 18,
}

-- The level of a named player; a name without one is logged and given level 1.
function People.Level(name)
    local level = People.levels[name]
    if level then return level end
    server.log("people: no level for the player " .. tostring(name) .. " (content/server/44_roster.lua)")
    return 1
end
