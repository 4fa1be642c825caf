-- The sample story event (5102, group 3): the route and branch choices, the
-- route reset, the partners and their recommendations, and the entry to its
-- story stages, each answered with the event's records (flow 35) as a world
-- keeps them per session. Stages of chapter 3 (the map table's 8101 to 8108):
-- route 1 takes 8101, 8102 (the branch point), then 8103 (way A) or 8104 (way B);
-- route 2 the same from 8105.
local function Flow(conn, flow, op, data)
    Server.Reply(conn, Protocol.S_FLOW, { flow = flow, op = op, data = data })
end

local PLOT_EVENT, PLOT_GROUP, CHAPTER = 5102, 3, 3
-- The one partner chosen at the start: the friend 阿諾 (62_friends.lua).
local FRIEND_NUO = 20002
local STAGES = {
    [8101] = { way = 1, stage = 1, judge = 0 }, [8102] = { way = 1, stage = 2, judge = 6 },
    [8103] = { way = 1, stage = 3, wayEnd = 1, judge = 0 }, [8104] = { way = 1, stage = 3, wayEnd = 2, judge = 0 },
    [8105] = { way = 2, stage = 1, judge = 0 }, [8106] = { way = 2, stage = 2, judge = 6 },
    [8107] = { way = 2, stage = 3, wayEnd = 1, judge = 0 }, [8108] = { way = 2, stage = 3, wayEnd = 2, judge = 0 },
}

local function Int(v)
    v = tonumber(v)
    if not v or v ~= math.floor(v) then return nil end
    return v
end

-- The session's records, made at the first request.
local function State(session)
    -- As the login sent it (47_events.lua): score 120, one gate reached, one partner.
    session.plot = session.plot or { way = 0, stage = 0, wayEnd = 0, judge = 0, score = 120, checks = 1, resets = 1,
                                     partners = { FRIEND_NUO } }
    return session.plot
end

local function SendRoute(conn, p)
    Flow(conn, 35, 14, { { RecommendID = PLOT_EVENT, GroupID = PLOT_GROUP, Chapter = CHAPTER, Stage = p.stage,
                           StageWayType = p.way, StageWayEndType = p.wayEnd, StageEndJudgeType = p.judge } })
end

-- The recommended players are no friends of the player (62_friends.lua has 小雨, 阿諾, 小晴 and 阿星): each
-- name has one card, one star count and one collection, whichever round lists it.
local STRANGERS = { "星星", "月光", "晴天", "Kai", "大熊", "夜風", "細雨" }
local function Partner(id, now)
    if id == FRIEND_NUO then
        return { ID = id, Name = "阿諾", Level = People.Level("阿諾"), Icon = People.Icon("阿諾"), IconEvolved = false, AvatarFrame = 999,
                 LastLoginTime = now - 3600, SelfInfo = "一起加油吧！", CardID = 1003, CardLevel = People.Level("阿諾"), CardExp = 0,
                 CardStar = 1, CardEvolved = false, CollectCards = 12, StageProgress = 1103, Score = 95 }
    end
    local k = id % #STRANGERS
    local name = STRANGERS[k + 1]
    return { ID = id, Name = name, Level = People.Level(name), Icon = People.Icon(name), IconEvolved = false,
             AvatarFrame = 999, LastLoginTime = now - 60 * (id % 50), SelfInfo = "一起加油！", CardID = 1001 + k % 4,
             -- each card as far as its owner has raised it, to the unevolved cap of 20
             CardLevel = math.min(20, math.max(1, People.Level(name) - 8 - 2 * k)), CardExp = 0, CardStar = 1 + k % 3, CardEvolved = false,
             CollectCards = 5 + (k * 7) % 20, StageProgress = 1103, Score = 50 + (id * 37) % 400 }
end

local function SendScore(conn, p, now)
    local partners = {}
    for i, id in ipairs(p.partners) do partners[i] = Partner(id, now) end
    Flow(conn, 35, 13, { { RecommendID = PLOT_EVENT, GroupID = PLOT_GROUP, Score = p.score, CheckTimes = p.checks,
                           ResetTimes = p.resets, HasGet = false, Partners = partners } })
end

local function Ours(msg)
    return type(msg) == "table" and Int(msg.RecommendID) == PLOT_EVENT and Int(msg.GroupID) == PLOT_GROUP
end

Server.On("world", Protocol.C_PLOT_ROUTE, function(conn, msg, session)
    local way = type(msg) == "table" and Int(msg.Way)
    if not Ours(msg) or not way or way < 1 or way > 5 then return end
    local p = State(session)
    if p.way ~= 0 then return end  -- the route is final
    p.way, p.stage, p.wayEnd, p.judge = way, 0, 0, 0
    SendRoute(conn, p)
end)

Server.On("world", Protocol.C_PLOT_BRANCH, function(conn, msg, session)
    local wayEnd = type(msg) == "table" and Int(msg.WayEnd)
    if not Ours(msg) or (wayEnd ~= 1 and wayEnd ~= 2) then return end
    local p = State(session)
    if p.judge ~= 6 or p.wayEnd ~= 0 then return end
    p.wayEnd = wayEnd
    SendRoute(conn, p)
end)

Server.On("world", Protocol.C_PLOT_RESET, function(conn, msg, session)
    if not Ours(msg) then return end
    local p = State(session)
    p.way, p.stage, p.wayEnd, p.judge, p.resets = 0, 0, 0, 0, p.resets + 1
    SendRoute(conn, p)
    SendScore(conn, p, server.now())
end)

-- Five other players, new ones each time, and a ten-minute cool-down.
Server.On("world", Protocol.C_PLOT_RECOMMEND, function(conn, msg, session)
    local now = server.now()
    local p = State(session)
    p.round = (p.round or 0) + 1
    local list = {}
    for i = 1, 5 do list[i] = Partner(30100 + p.round * 10 + i, now) end
    Flow(conn, 35, 15, { Partners = list })
    Flow(conn, 35, 16, { RecommendCD = now + 600 })
end)

-- Exactly five players other than the player, once per event.
Server.On("world", Protocol.C_PLOT_PARTNER, function(conn, msg, session)
    if not Ours(msg) or type(msg.IDs) ~= "table" then return end
    local p = State(session)
    if #p.partners == 5 then return end
    local ids, seen = {}, {}
    local self = session.account and Accounts.Find(session.account)
    for i = 1, 5 do
        local id = Int(msg.IDs[i])
        if not id or id <= 0 or seen[id] or (self and id == self.PlayerID) then return end
        seen[id] = true
        ids[i] = id
    end
    if msg.IDs[6] ~= nil then return end
    p.partners = ids
    SendScore(conn, p, server.now())
end)

-- A story stage of the route: accepted when it is the next one, which the
-- stage store then opens (flow 22 op 0); reading it moves the route on.
Server.On("world", Protocol.C_PLOT_STAGE, function(conn, msg, session)
    local id = type(msg) == "table" and Int(msg.StageID)
    local s = id and STAGES[id]
    if not Ours(msg) or not s then return end
    local p = State(session)
    if s.way ~= p.way or s.stage ~= p.stage + 1 or (s.wayEnd and s.wayEnd ~= p.wayEnd) then return end
    Flow(conn, 22, 0, { StageID = id })
    p.stage, p.judge = s.stage, s.judge
    p.score, p.checks = p.score + 60, p.checks + 1
    SendRoute(conn, p)
    SendScore(conn, p, server.now())
end)

-- After the login: the first five recommended players (the cool-down comes with 47_events.lua).
Server.afterLogin = Server.afterLogin or {}
Server.afterLogin[#Server.afterLogin + 1] = function(conn, session)
    local now = server.now()
    local list = {}
    for i = 1, 5 do list[i] = Partner(30100 + i, now) end
    Flow(conn, 35, 15, { Partners = list })
end
