-- Live channels, a tour concert, the star arena and new voice in the sample
-- world: what the world sends after the login, its answer to an arena
-- challenge, and a test command that puts the player in a new voice room.
-- Every store flow travels as S_FLOW { flow, op, data } (see scripts/flows.lua;
-- scripts/arena.lua names these flows' tables and sends the requests).
local function Flow(conn, flow, op, data)
    Server.Reply(conn, Protocol.S_FLOW, { flow = flow, op = op, data = data })
end

local LIVE_EVENT, TOUR_EVENT = 5201, 5202
local LIVE_CHANNEL, TOUR_GROUP = 1, 1

local EVENTS = {
    { ID = LIVE_EVENT, ShowSort = 5, RecommendType = 9, SystemContent = LIVE_CHANNEL,
      Title = "深夜練習直播", Instruction = "和林柏宇一起度過練習的夜晚。", Time = "活動期間", Icon = "act_live",
      IconMain = "banner_live", IconMenu = "menu_live", BeginTime = 0, EndTime = 0, FuncEndTime = 0,
      LvLowBound = 1, LvUpBound = 99, FinishHide = 0 },
    { ID = TOUR_EVENT, ShowSort = 6, RecommendType = 10, SystemContent = TOUR_GROUP,
      Title = "巡迴演唱會", Instruction = "帶著卡牌一站一站挑戰對手。", Time = "活動期間", Icon = "act_tour",
      IconMain = "banner_tour", IconMenu = "menu_tour", BeginTime = 0, EndTime = 0, FuncEndTime = 0,
      LvLowBound = 1, LvUpBound = 99, FinishHide = 0 },
}

local function Card(owner, id, level, a)
    return { ID = owner, CardID = id, Level = level, Exp = 0, Star = 2, Evolved = false, Amount = 1, ShowEvolve = true,
             MaxLevel = 40, MaxStar = 5, MaxType = 1, Decision = a[1], Create = a[2], Affinity = a[3], Action = a[4] }
end

-- The opponents on offer; other players' names come from the server as they are.
local CHALLENGERS = {
    { ID = 40001, Rank = 98, Name = "夜風", Level = 30, Icon = 1002, IconEvolve = false, AvatarFrame = 999,
      LastLoginTime = 0, Decision = 300, Create = 280, Affinity = 260, Action = 240,
      TeamCards = { Card(40001, 1002, 20, { 90, 80, 70, 60 }), Card(40001, 1003, 20, { 70, 60, 50, 40 }) } },
    { ID = 40002, Rank = 105, Name = "{0}小光", Level = 28, Icon = 1004, IconEvolve = true, AvatarFrame = 999,
      LastLoginTime = 0, Decision = 250, Create = 260, Affinity = 270, Action = 280,
      TeamCards = { Card(40002, 1004, 28, { 60, 70, 80, 90 }) } },
}

local OFFERED = {}
for _, c in ipairs(CHALLENGERS) do OFFERED[c.ID] = true end

Server.afterLogin = Server.afterLogin or {}
Server.afterLogin[#Server.afterLogin + 1] = function(conn, session)
    local now = server.now()
    -- The live event and the tour join the open list; the broadcast began an hour ago
    -- and runs a week (an end time of 0 would read as over).
    for _, e in ipairs(EVENTS) do e.BeginTime, e.EndTime = now - 3600, now + 7 * 86400 end
    -- The broadcast itself began moments ago (its channels: 49_live_channels.lua).
    EVENTS[1].BeginTime, EVENTS[1].EndTime = now - Live.STARTED_BEFORE_LOGIN, now + Live.RUNS
    Flow(conn, 66, 1, EVENTS)
    Flow(conn, 66, 3, { { ID = LIVE_EVENT }, { ID = TOUR_EVENT } })
    -- The tour: a dispatch running and one taken, a guard card, the first stage cleared, the second open.
    Flow(conn, 49, 1, { { RecommendID = TOUR_EVENT, GroupID = TOUR_GROUP, Dispatch = {
        { ID = 1, CompleteTime = now - 60, HasReward = true, Cards = { { CardID = 1001 } } },
        { ID = 2, CompleteTime = now + 3600, HasReward = false, Cards = { { CardID = 1002 } } },
    } } })
    Flow(conn, 49, 2, { { RecommendID = TOUR_EVENT, GroupID = TOUR_GROUP, Cards = { { CardID = 1001 } } } })
    Flow(conn, 49, 6, { { RecommendID = TOUR_EVENT, GroupID = TOUR_GROUP, ConcertStageData = {
        { ID = 6001, IsComplete = true, HasReward = false }, { ID = 6002, IsComplete = false, HasReward = false },
    } } })
    Flow(conn, 49, 7, { { RecommendID = TOUR_EVENT, GroupID = TOUR_GROUP, CurrentLoc = 1 } })
    -- The arena: rank, refresh cool-down and challenges left, the opponents on offer, the board.
    Flow(conn, 28, 2, { Rank = 120, RemainCD = 300, ChallengeTimes = 5 })
    Flow(conn, 28, 3, CHALLENGERS)
    Flow(conn, 28, 5, {
        { ID = 40010, Rank = 1, Name = "星河", Level = 60, Icon = 1003, IconEvolve = true, AvatarFrame = 999,
          Decision = 900, Create = 880, Affinity = 860, Action = 840, TeamCards = { Card(40010, 1003, 60, { 300, 280, 260, 240 }) } },
        { ID = 40011, Rank = 2, Name = "晨曦", Level = 58, Icon = 1005, IconEvolve = false, AvatarFrame = 999,
          Decision = 850, Create = 830, Affinity = 810, Action = 790, TeamCards = {} },
    })
end

-- A challenge: the fight starts for an opponent on offer (flow 28 op 0); another is refused.
Server.On("world", Protocol.C_PVP_ENTER, function(conn, msg)
    local id = type(msg) == "table" and tonumber(msg.EnemyID) or 0
    if OFFERED[id] then
        Flow(conn, 28, 0, { ChallengerID = id })
    else
        server.log("arena: challenger " .. tostring(id) .. " is not on offer")
    end
end)

-- Test command: the player enters a new voice room (flow 50 op 2), which is full (op 21, message 1).
Server.On("world", Protocol.C_TEST_NEWVOICE, function(conn, msg, session)
    local record = session and session.account and Accounts.Find(session.account)
    local me = record and record.PlayerID or 0
    local function Member(id, position, name)
        return { ID = id, Position = position, IsOnline = true, IsReady = false, IsSetting = false, IsChanging = false,
                 RivalData = { Name = name, Level = 20, Icon = 1002, IconEvolve = false, AvatarFrame = 999,
                               Decision = 100, Create = 100, Affinity = 100, Action = 100,
                               TeamCards = { { ID = 1002, Level = 20, Exp = 0, Star = 2, Evolved = false, Amount = 1,
                                               ShowEvolve = true, MaxLevel = 40, MaxStar = 5, MaxType = 1,
                                               Decision = 50, Create = 40, Affinity = 30, Action = 20 } } } }
    end
    Flow(conn, 50, 2, { OwnerID = me, RecommendID = 5301, Difficulty = 1, CloseTime = server.now() + 600,
                        RivalTeam = { Member(1, 0, "新聲代學員 小安"), Member(2, 1, "新聲代學員 阿凱") },
                        PlayerTeam = { Member(me, 0, record and record.PlayerFirstName or "") } })
    Flow(conn, 50, 21, { Message = 1 })
end)
