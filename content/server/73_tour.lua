-- The tour concert in the sample world: the rivals of its three stages (sent after
-- the login), and the answers to opening the tour, entering and finishing a stage,
-- collecting rewards, the guard cards, the dispatch missions, recovering and the
-- fast pass. Every answer is flow 49 as S_FLOW (scripts/arena.lua names its table).
local function Flow(conn, flow, op, data)
    Server.Reply(conn, Protocol.S_FLOW, { flow = flow, op = op, data = data })
end

local TOUR_EVENT, TOUR_GROUP = 5202, 1
local STAGES = { 6001, 6002, 6003 }
local DISPATCH_TIME = { [2] = 3600, [3] = 7200, [5] = 5400 }

local function Card(owner, id, level, star, a)
    return { ID = owner, CardID = id, Level = level, Exp = 0, Star = star, Evolved = false, Amount = 1, ShowEvolve = true,
             MaxLevel = 40, MaxStar = 5, MaxType = 1, Decision = a[1], Create = a[2], Affinity = a[3], Action = a[4] }
end

-- A rival of three cards on every stage; other players' names come as the server has them. A rival's
-- cards stand at levels their rarity reaches (the stages take cards of level 20 and over).
local RIVALS = {
    { Loc = 0, ID = 41001, Name = "星夜樂團", Level = People.Level("星夜樂團"), Icon = People.Icon("星夜樂團"), IconEvolve = false, AvatarFrame = 999, LastLoginTime = 0,
      -- the first stage's rival, weaker than the team that cleared it
      Decision = 80, Create = 70, Affinity = 60, Action = 50, GuardCards = { { CardID = 1003 } },
      TeamCards = { Card(41001, 1002, 22, 2, { 60, 40, 35, 30 }), Card(41001, 1003, 21, 1, { 45, 40, 35, 30 }),
                    Card(41001, 1008, 20, 2, { 35, 30, 30, 20 }) } },
    { Loc = 1, ID = 41002, Name = "晨光男孩", Level = People.Level("晨光男孩"), Icon = People.Icon("晨光男孩"), IconEvolve = false, AvatarFrame = 999, LastLoginTime = 0,
      Decision = 150, Create = 160, Affinity = 120, Action = 110, GuardCards = { { CardID = 1001 }, { CardID = 1002 } },
      TeamCards = { Card(41002, 1006, 26, 2, { 80, 110, 70, 60 }), Card(41002, 1001, 20, 2, { 90, 100, 60, 50 }),
                    Card(41002, 1007, 21, 1, { 60, 80, 50, 40 }) } },
    { Loc = 2, ID = 41003, Name = "南方之星", Level = People.Level("南方之星"), Icon = People.Icon("南方之星"), IconEvolve = false, AvatarFrame = 999, LastLoginTime = 0,
      Decision = 180, Create = 170, Affinity = 200, Action = 210, GuardCards = {},
      TeamCards = { Card(41003, 1006, 30, 3, { 70, 80, 130, 140 }), Card(41003, 1003, 28, 2, { 60, 70, 120, 120 }),
                    Card(41003, 1002, 25, 2, { 50, 60, 110, 100 }) } },
}

local function Key(extra)
    local t = extra or {}
    t.RecommendID, t.GroupID = TOUR_EVENT, TOUR_GROUP
    return t
end

local function State(session)
    -- As the world sends it after the login: stage 1 cleared with its reward waiting, stage 2 open.
    session.tour = session.tour or {
        loc = 1,
        stages = { [6001] = { done = true, got = false }, [6002] = { done = false, got = false },
                   [6003] = { done = false, got = false } },
        -- As sent after the login: mission 1 done, mission 2 running for an hour.
        dispatch = { [1] = { complete = server.now() - 60, got = true, cards = { 1001 } },
                     [2] = { complete = server.now() + 3600, got = false, cards = { 1002 } } },
    }
    return session.tour
end

local function Ours(msg)
    return type(msg) == "table" and tonumber(msg.RecommendID) == TOUR_EVENT and tonumber(msg.GroupID) == TOUR_GROUP
end

local function SendStages(conn, state, ids)
    local list = {}
    for _, id in ipairs(ids or STAGES) do
        local s = state.stages[id]
        list[#list + 1] = { ID = id, IsComplete = s.done, HasReward = s.got }
    end
    Flow(conn, 49, 6, { Key({ ConcertStageData = list }) })
end

local function StageAt(msg)
    local loc = tonumber(msg.Loc)
    return loc and STAGES[loc + 1], loc
end

-- The tour concert shop (class 5), priced in tour coins (currency 11): a card, two leads'
-- fragments limited to three, an item on sale for a week, and exp books.
local SHOP_GOODS = {
    { GoodsID = 7501, GoodsName = "林柏宇", GoodsClass = 5, GoodsDetailType = 0, ShowOrder = 3, GoodsItemID = 1105,
      GoodsAmount = 1, CurrencyType1 = 11, CurrencyType2 = -1, Price = 600, OnShelve = 1, ShopLimitType = 1, LimitAmount = 1 },
    { GoodsID = 7502, GoodsName = "林柏宇的碎片", GoodsClass = 5, GoodsDetailType = 0, ShowOrder = 1, GoodsItemID = 201,
      GoodsAmount = 5, CurrencyType1 = 11, CurrencyType2 = -1, Price = 60, OnShelve = 1, ShopLimitType = 1, LimitAmount = 3 },
    { GoodsID = 7503, GoodsName = "體力飲料", GoodsClass = 5, GoodsDetailType = 0, ShowOrder = 2, GoodsItemID = 101,
      GoodsAmount = 2, CurrencyType1 = 11, CurrencyType2 = -1, Price = 40, OnShelve = 1, ShopLimitType = 0, LimitAmount = 0 },
    { GoodsID = 7504, GoodsName = "中級經驗書", GoodsClass = 5, GoodsDetailType = 0, ShowOrder = 4, GoodsItemID = 302,
      GoodsAmount = 3, CurrencyType1 = 11, CurrencyType2 = -1, Price = 30, OnShelve = 1, ShopLimitType = 0, LimitAmount = 0 },
    { GoodsID = 7505, GoodsName = "沈知遠的碎片", GoodsClass = 5, GoodsDetailType = 0, ShowOrder = 5, GoodsItemID = 202,
      GoodsAmount = 5, CurrencyType1 = 11, CurrencyType2 = -1, Price = 60, OnShelve = 1, ShopLimitType = 1, LimitAmount = 3 },
    { GoodsID = 7506, GoodsName = "高級經驗書", GoodsClass = 5, GoodsDetailType = 0, ShowOrder = 6, GoodsItemID = 303,
      GoodsAmount = 1, CurrencyType1 = 11, CurrencyType2 = -1, Price = 80, OnShelve = 1, ShopLimitType = 0, LimitAmount = 0 },
}
PlayerWorld.ShopGoods = PlayerWorld.ShopGoods or {}
for _, g in ipairs(SHOP_GOODS) do table.insert(PlayerWorld.ShopGoods, g) end

-- Renewing the tour shop: at most three times (parameter 1031); the same goods come back
-- and the count goes up (flow 36 operations 1 and 4).
PlayerWorld.StoreRefresh = PlayerWorld.StoreRefresh or {}
PlayerWorld.StoreRefresh[5] = function(conn, session)
    local state = State(session)
    local used = state.shopResets or 0
    if used >= 3 then return server.log("tour shop: no renewal left") end
    state.shopResets = used + 1
    Flow(conn, 36, 1, SHOP_GOODS)
    Flow(conn, 36, 4, { { GoodsClass = 5, ResetTimes = used + 1 } })
end

Server.afterLogin = Server.afterLogin or {}
Server.afterLogin[#Server.afterLogin + 1] = function(conn)
    Flow(conn, 49, 3, { Key({ Rivals = RIVALS }) })
    local now = server.now()
    SHOP_GOODS[3].SellBeginTime, SHOP_GOODS[3].SellEndTime = now - 3600, now + 7 * 86400
    Flow(conn, 36, 1, SHOP_GOODS)
end

Server.On("world", Protocol.C_TOUR_QUERY, function(conn, msg)
    if not Ours(msg) then return server.log("tour: no tour " .. tostring(msg and msg.RecommendID)) end
    Flow(conn, 49, 9, Key())
end)

Server.On("world", Protocol.C_TOUR_ENTER, function(conn, msg, session)
    if not Ours(msg) then return end
    local state = State(session)
    local stage, loc = StageAt(msg)
    -- Only the open stage can be played, with at least one card.
    local any = false
    for _, id in ipairs(type(msg.Cards) == "table" and msg.Cards or {}) do any = any or (tonumber(id) or 0) > 0 end
    if not stage or loc > state.loc or not any then
        server.log("tour: stage " .. tostring(msg.Loc) .. " refused")
        return Flow(conn, 49, 12, Key())
    end
    state.playing = stage
    Flow(conn, 49, 10, Key({ StageID = stage }))
end)

Server.On("world", Protocol.C_TOUR_FINISH, function(conn, msg, session)
    if not Ours(msg) then return end
    local state = State(session)
    local stage, loc = StageAt(msg)
    if not stage or state.playing ~= stage then return server.log("tour: no stage being played at " .. tostring(msg.Loc)) end
    state.playing = nil
    state.stages[stage].done = true
    if loc == state.loc and loc + 1 < #STAGES then state.loc = loc + 1 end
    SendStages(conn, state, { stage })
    Flow(conn, 49, 7, { Key({ CurrentLoc = state.loc }) })
    Flow(conn, 49, 11, Key({ StageID = stage }))
end)

Server.On("world", Protocol.C_TOUR_REWARD, function(conn, msg, session)
    if not Ours(msg) then return end
    local state = State(session)
    local stage = StageAt(msg)
    local s = stage and state.stages[stage]
    if not s or not s.done or s.got then return server.log("tour: no reward waiting at " .. tostring(msg.Loc)) end
    s.got = true
    SendStages(conn, state, { stage })
end)

Server.On("world", Protocol.C_TOUR_REWARD_ALL, function(conn, msg, session)
    if not Ours(msg) then return end
    local state = State(session)
    for _, id in ipairs(STAGES) do
        local s = state.stages[id]
        if s.done then s.got = true end
    end
    SendStages(conn, state)
    Flow(conn, 49, 13, Key())
end)

Server.On("world", Protocol.C_TOUR_GUARD, function(conn, msg)
    if not Ours(msg) then return end
    local cards = {}
    for i, id in ipairs(type(msg.Cards) == "table" and msg.Cards or {}) do
        if i <= 2 then cards[#cards + 1] = { CardID = tonumber(id) or 0 } end
    end
    Flow(conn, 49, 2, { Key({ Cards = cards }) })
end)

local function SendDispatch(conn, id, d)
    local cards = {}
    for _, c in ipairs(d.cards or {}) do if c > 0 then cards[#cards + 1] = { CardID = c } end end
    Flow(conn, 49, 1, { Key({ Dispatch = { { ID = id, CompleteTime = d.complete, HasReward = d.got, Cards = cards } } }) })
end

Server.On("world", Protocol.C_TOUR_DISPATCH, function(conn, msg, session)
    if not Ours(msg) then return end
    local id = tonumber(msg.ID)
    if not DISPATCH_TIME[id] then return server.log("tour: no dispatch " .. tostring(msg.ID)) end
    local state = State(session)
    local cards = {}
    for _, c in ipairs(type(msg.Cards) == "table" and msg.Cards or {}) do cards[#cards + 1] = tonumber(c) or 0 end
    state.dispatch[id] = { complete = server.now() + DISPATCH_TIME[id], got = false, cards = cards }
    SendDispatch(conn, id, state.dispatch[id])
end)

local function Running(session, msg)
    local d = State(session).dispatch[tonumber(msg.ID) or 0]
    return d
end

Server.On("world", Protocol.C_TOUR_DISPATCH_REWARD, function(conn, msg, session)
    if not Ours(msg) then return end
    local d = Running(session, msg)
    if not d or d.got or d.complete > server.now() then return server.log("tour: dispatch not finished") end
    d.got = true
    SendDispatch(conn, tonumber(msg.ID), d)
end)

Server.On("world", Protocol.C_TOUR_DISPATCH_SPEED_UP, function(conn, msg, session)
    if not Ours(msg) then return end
    local d = Running(session, msg)
    if not d or d.got then return end
    -- Finished a second ago, so a client clock a little behind still reads it as done.
    d.complete = server.now() - 1
    SendDispatch(conn, tonumber(msg.ID), d)
end)

Server.On("world", Protocol.C_TOUR_DISPATCH_GIVE_UP, function(conn, msg, session)
    if not Ours(msg) then return end
    local d = Running(session, msg)
    if not d or d.got then return end
    d.complete, d.cards = 0, {}
    SendDispatch(conn, tonumber(msg.ID), d)
end)

Server.On("world", Protocol.C_TOUR_RESUME, function(conn, msg, session)
    if not Ours(msg) then return end
    local state = State(session)
    Flow(conn, 49, 7, { Key({ CurrentLoc = state.loc }) })
end)

Server.On("world", Protocol.C_TOUR_FAST_PASS, function(conn, msg, session)
    if not Ours(msg) then return end
    local state = State(session)
    for _, id in ipairs(STAGES) do state.stages[id].done = true end
    state.loc = #STAGES - 1
    SendStages(conn, state)
    Flow(conn, 49, 7, { Key({ CurrentLoc = state.loc }) })
end)
