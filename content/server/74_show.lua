-- The show activity in the sample world: the answers to a search, entering and
-- finishing a show stage, new offers and the end of the cool-down, all as flow 27
-- (operations 0 and 1 the state, 2 the entered stage with its drop bubbles, 3 the
-- finish, 4 the completed stages); the bubbles' drops as flow 21 operation 2. The
-- state starts as the login sends it (players.lua) and lives with the session.
local function Flow(conn, flow, op, data)
    Server.Reply(conn, Protocol.S_FLOW, { flow = flow, op = op, data = data })
end

local NOVICE_STAGE = 4001         -- parameter 126: entered without an offer
local EXTRA_TAP_LIMIT = 20        -- parameter 123
local DAILY_COIN_LIMIT = 3000     -- parameter 124
local COOL_DOWN = 60
local REFRESH_CD = 3600
local DROP_SYSTEM = 2             -- the show's drops

-- The sample show stages as the tables have them: the performance row ids in group
-- order, the gold of an ordinary bubble, the experience and show coins of a finish,
-- and the drop the server places in some bubbles (0-based position -> item).
local STAGES = {
    [4001] = { rows = { 1, 2, 3, 5, 6, 7, 8, 9 }, gold = 500, exp = 100, coin = 50, drops = { [1] = 301, [4] = 101 } },
    [4002] = { rows = { 4, 21, 22, 23, 24, 25, 26, 27, 28, 29 }, gold = 600, exp = 120, coin = 60, drops = { [2] = 301, [6] = 302 } },
    [4003] = { rows = {}, gold = 1000, exp = 200, coin = 100, drops = {} },
}
local OFFERS = { { 4002, 0, 4003 }, { 4001, 4002, 4003 }, { 4003, 4002, 0 } }

local function State(session)
    session = type(session) == "table" and session or {}
    session.show = session.show or { rank = 2, exp = 330, cdEnd = 0, state = 1, coin = 0,
                                     refresh = server.now() + REFRESH_CD, offers = OFFERS[1], next = 2, complete = {} }
    return session.show
end

local function CDLeft(s)
    return math.max(0, s.cdEnd - server.now())
end

local function Info(s)
    return { ShowRank = s.rank, ShowExp = s.exp, CDTime = CDLeft(s), State = s.state,
             DailyResetTime = 0, DailyGetCoin = s.coin, RefreshCD = s.refresh,
             Stage1 = s.offers[1] or 0, Stage2 = s.offers[2] or 0, Stage3 = s.offers[3] or 0 }
end

local function Offered(s, id)
    for _, o in ipairs(s.offers) do if o == id then return true end end
    return false
end

local function NextOffers(s)
    s.offers = OFFERS[s.next]
    s.next = s.next % #OFFERS + 1
end

Server.On("world", Protocol.C_SHOW_SEARCH, function(conn, msg, session)
    local s = State(session)
    if CDLeft(s) > 0 then return server.log("show: search refused during the cool-down") end
    NextOffers(s)
    s.state = 1
    Flow(conn, 27, 1, Info(s))
end)

Server.On("world", Protocol.C_SHOW_REFRESH, function(conn, msg, session)
    local s = State(session)
    if s.state ~= 1 or server.now() < s.refresh then return server.log("show: no refresh yet") end
    NextOffers(s)
    s.refresh = server.now() + REFRESH_CD
    Flow(conn, 27, 0, Info(s))
end)

Server.On("world", Protocol.C_SHOW_COOLDOWN_OVER, function(conn, msg, session)
    local s = State(session)
    if s.state == 2 and CDLeft(s) <= 1 then
        s.state, s.cdEnd = 0, 0
        s.offers = { 0, 0, 0 }
    end
    Flow(conn, 27, 0, Info(s))
end)

Server.On("world", Protocol.C_SHOW_ENTER, function(conn, msg, session)
    local s = State(session)
    local id = type(msg) == "table" and tonumber(msg.StageID) or 0
    local stage = STAGES[id]
    if not stage or not (Offered(s, id) or id == NOVICE_STAGE) then
        return server.log("show: stage " .. tostring(id) .. " is not offered")
    end
    s.playing = id
    local entered = { StageID = id }
    for pos, _ in pairs(stage.drops) do entered[#entered + 1] = { ID = pos, DropIndex = pos + 1 } end
    table.sort(entered, function(a, b) return a.ID < b.ID end)
    Flow(conn, 27, 2, entered)
end)

Server.On("world", Protocol.C_SHOW_FINISH, function(conn, msg, session)
    local s = State(session)
    local id = type(msg) == "table" and tonumber(msg.StageID) or 0
    local stage = STAGES[id]
    if not stage or s.playing ~= id then return server.log("show: no stage being played: " .. tostring(id)) end
    s.playing = nil
    -- Only the stage's own bubbles count, each once.
    local position, seen, clicks, money, items = {}, {}, 0, 0, {}
    for i, row in ipairs(stage.rows) do position[row] = i - 1 end
    for _, v in ipairs(type(msg.Bubbles) == "table" and msg.Bubbles or {}) do
        local row = tonumber(v)
        local pos = row and position[row]
        if pos and not seen[row] then
            seen[row] = true
            clicks = clicks + 1
            local drop = stage.drops[pos]
            if drop then items[#items + 1] = { ItemUID = 0, ItemID = drop, Amount = 1 }
            else money = money + stage.gold end
        end
    end
    local extra = math.max(0, math.min(EXTRA_TAP_LIMIT, tonumber(msg.ExtraClickTime) or 0))
    local reward = s.coin < DAILY_COIN_LIMIT
    if reward then
        s.coin = s.coin + stage.coin
        s.exp = s.exp + stage.exp
    end
    s.complete[id] = true
    s.state, s.cdEnd, s.offers = 2, server.now() + COOL_DOWN, { 0, 0, 0 }
    if #items > 0 then Flow(conn, 21, 2, { { DropSystem = DROP_SYSTEM, DropMap = { { Type = 2, Items = items } } } }) end
    Flow(conn, 27, 4, { { StageID = id, IsComplete = true } })
    Flow(conn, 27, 0, Info(s))
    Flow(conn, 27, 3, { StageID = id, BubbleClickCount = clicks, BubbleMoney = money, ExtraClickCount = extra,
                        IsGetReward = reward })
end)
