-- Fans, the route's way items and gifts to the main actors in the sample world:
-- the way scores of the first lead's route and the exclusive gift lists sent
-- after the login, and the answers to a fan's level-up (flow 23), way items
-- (flows 21 and 22) and gifts (flows 21, 40 and 62; a favor level reached
-- also sends its level-up). Every store flow travels
-- as S_FLOW { flow, op, data } (see scripts/flows.lua).
local function Flow(conn, flow, op, data)
    Server.Reply(conn, Protocol.S_FLOW, { flow = flow, op = op, data = data })
end

-- The fans the player holds (as 45_player.lua sends them) and the gold of a
-- level-up, by level (the Level table's m_ExpertGold), up to level 30 (parameter 14).
local FANS = { [1] = 3, [5] = 2 }
local FAN_MAX = 30
local function ExpertGold(lv) return 200 * lv end

-- Inventory entries of the way and favor items (as 41_items.lua sends them): uid, points or favor.
local ITEMS = {
    [401] = { uid = 100101, amount = 3, way = { 10, 0 } },
    [402] = { uid = 100102, amount = 2, way = { 0, 10 } },
    [403] = { uid = 100103, amount = 5, way = { 10, 10 } },
    [801] = { uid = 100201, amount = 5, favor = 10 },
    [802] = { uid = 100202, amount = 2, favor = 30 },
}

-- The first lead's route, early in its first chapter: normal end 50 + 10, good end 30, both
-- far below the 150 at which an ending shows on the story road.
local WAY = { WayType = 1, StoryNormal = 50, StoryGood = 30, ExtraNormal = 10, ExtraGood = 0 }
local FAVOR = { { 3, 420 }, { 2, 150 }, { 1, 30 }, { 1, 0 } }
-- The points from which each favor level holds, level 1 up (C_Favor's m_Exp).
local FAVOR_LEVELS = { 0, 100, 300, 600, 1000 }
local function FavorLevel(points)
    local lv = 1
    for i, from in ipairs(FAVOR_LEVELS) do
        if points >= from then lv = i end
    end
    return lv
end

local function State(session)
    if not session.fans then
        local items = {}
        for id, e in pairs(ITEMS) do items[id] = e.amount end
        local fans = {}
        for id, lv in pairs(FANS) do fans[id] = lv end
        local favor = {}
        for i, f in ipairs(FAVOR) do favor[i] = { f[1], f[2] } end
        local way = {}
        for k, v in pairs(WAY) do way[k] = v end
        session.fans = { fans = fans, items = items, way = way, favor = favor }
    end
    return session.fans
end

local function ItemRecord(id, amount) return { ItemUID = ITEMS[id].uid, ItemID = id, Amount = amount } end

Server.afterLogin = Server.afterLogin or {}
Server.afterLogin[#Server.afterLogin + 1] = function(conn, session)
    local list = {}
    for id, e in pairs(ITEMS) do list[#list + 1] = ItemRecord(id, e.amount) end
    table.sort(list, function(a, b) return a.ItemID < b.ItemID end)
    Flow(conn, 21, 0, list)
    Flow(conn, 22, 9, { WAY })
    -- 802 is the third lead's own gift.
    Flow(conn, 62, 0, { { MainActorType = 3, ExclusiveGift = { { ItemID = 802 } } } })
    if session then State(session) end
end

-- A fan's level-up: the gold, then the fan's new level.
Server.On("world", Protocol.C_EXPERT_LEVEL_UP, function(conn, msg, session)
    if not session then return end
    local id = type(msg) == "table" and tonumber(msg.ID) or 0
    local s = State(session)
    local lv = s.fans[id]
    if not lv or lv >= FAN_MAX then return end
    local balance = PlayerWorld.Balances(session)
    if not PlayerWorld.Pay(balance, 1, ExpertGold(lv)) then return end
    s.fans[id] = lv + 1
    Flow(conn, 7, 0, { CurrencyList = balance })
    Flow(conn, 23, 1, { { ID = id, Level = lv + 1 } })
end)

-- Way items: the items held, then the route's scores (capped at 200 each).
Server.On("world", Protocol.C_USE_WAY_ITEM, function(conn, msg, session)
    if not session then return end
    local id = type(msg) == "table" and tonumber(msg.Item) or 0
    local amount = type(msg) == "table" and tonumber(msg.Amount) or 0
    local s, e = State(session), ITEMS[id]
    if not e or not e.way or amount < 1 or (s.items[id] or 0) < amount then return end
    s.items[id] = s.items[id] - amount
    s.way.StoryNormal = math.min(200 - s.way.ExtraNormal, s.way.StoryNormal + e.way[1] * amount)
    s.way.StoryGood = math.min(200 - s.way.ExtraGood, s.way.StoryGood + e.way[2] * amount)
    Flow(conn, 21, 0, { ItemRecord(id, s.items[id]) })
    Flow(conn, 22, 9, { s.way })
end)

-- A gift: the items held, the actor's favor, then the result for the actor's line.
Server.On("world", Protocol.C_SEND_GIFT, function(conn, msg, session)
    if not session then return end
    local actor = type(msg) == "table" and tonumber(msg.Char) or 0
    local id = type(msg) == "table" and tonumber(msg.Item) or 0
    local amount = type(msg) == "table" and tonumber(msg.Amount) or 0
    local s, e = State(session), ITEMS[id]
    if not e or not e.favor or not s.favor[actor] or amount < 1 or (s.items[id] or 0) < amount then return end
    s.items[id] = s.items[id] - amount
    local before = s.favor[actor][1]
    s.favor[actor][2] = s.favor[actor][2] + e.favor * amount
    s.favor[actor][1] = math.max(before, FavorLevel(s.favor[actor][2]))
    local favor = {}
    for i, f in ipairs(s.favor) do
        favor["Char" .. i .. "Level"], favor["Char" .. i .. "Favor"] = f[1], f[2]
    end
    if s.items[id] > 0 then Flow(conn, 21, 0, { ItemRecord(id, s.items[id]) }) else Flow(conn, 21, 1, { { RemoveUID = e.uid } }) end
    Flow(conn, 40, 0, favor)
    if s.favor[actor][1] > before then
        Flow(conn, 40, 1, { MainActorType = actor, OriLevel = before, NowLevel = s.favor[actor][1] })
    end
    Flow(conn, 62, 2, { SelectChar = actor, ItemID = id })
end)
