-- Live channels, a tour concert, the star arena and new voice in the sample
-- world: what the world sends after the login and its answer to an arena
-- challenge (74_newvoice.lua answers the test command of a new voice room).
-- Every store flow travels as S_FLOW { flow, op, data } (see scripts/flows.lua;
-- scripts/arena.lua names these flows' tables and sends the requests).
local function Flow(conn, flow, op, data)
    Server.Reply(conn, Protocol.S_FLOW, { flow = flow, op = op, data = data })
end

local LIVE_EVENT, TOUR_EVENT = 5201, 5202
local LIVE_CHANNEL, TOUR_GROUP = 1, 1

local EVENTS = {
    { ID = LIVE_EVENT, ShowSort = 5, RecommendType = 9, SystemContent = LIVE_CHANNEL,
      Title = "深夜練習直播", Instruction = "和林柏宇一起度過練習的夜晚。", Icon = "act_live",
      IconMain = "banner_live", IconMenu = "menu_live", FuncEndTime = 0,
      LvLowBound = 1, LvUpBound = 99, FinishHide = 0 },
    { ID = TOUR_EVENT, ShowSort = 6, RecommendType = 10, SystemContent = TOUR_GROUP,
      Title = "冬夜城市巡演", Instruction = "帶著卡牌一站一站挑戰對手。", Icon = "act_tour",
      IconMain = "banner_tour", IconMenu = "menu_tour", FuncEndTime = 0,
      LvLowBound = 1, LvUpBound = 99, FinishHide = 0 },
}

-- Each card's level cap (before and after it evolves) and star slots, by its rarity.
local RARITY = { [1001] = 3, [1002] = 4, [1003] = 5, [1004] = 1, [1005] = 2, [1006] = 4, [1007] = 5, [2003] = 1 }
local CAPS = { { 5, 5, 1 }, { 10, 10, 1 }, { 20, 40, 5 }, { 30, 50, 6 }, { 40, 60, 7 } }
local function Card(owner, id, level, star, a, evolved)
    local cap = CAPS[RARITY[id] or 3]
    return { ID = owner, CardID = id, Level = level, Exp = 0, Star = star, Evolved = evolved or false, Amount = 1,
             ShowEvolve = true, MaxLevel = evolved and cap[2] or cap[1], MaxStar = cap[3], MaxType = 1,
             Decision = a[1], Create = a[2], Affinity = a[3], Action = a[4] }
end

-- The opponents on offer; other players' names come from the server as they are.
-- All three are offered after the login and after a change of opponents. 大熊 held 120
-- until the player, then 127, beat him 90 minutes ago (the record below): they traded ranks.
local CHALLENGERS = {
    { ID = 40001, Rank = 98, Name = "夜風", Level = People.Level("夜風"), Icon = People.Icon("夜風"), IconEvolve = false, AvatarFrame = 999,
      LastLoginTime = 0, Decision = 300, Create = 280, Affinity = 260, Action = 240,
      TeamCards = { Card(40001, 1002, 26, 3, { 90, 80, 70, 60 }), Card(40001, 1003, 22, 2, { 70, 60, 50, 40 }),
                    Card(40001, 1006, 18, 1, { 60, 50, 40, 30 }) } },
    { ID = 40002, Rank = 127, Name = "大熊", Level = People.Level("大熊"), Icon = People.Icon("大熊"), IconEvolve = false, AvatarFrame = 999,
      LastLoginTime = 0, Decision = 250, Create = 260, Affinity = 270, Action = 280,
      TeamCards = { Card(40002, 1004, 5, 1, { 60, 70, 80, 90 }) } },
    { ID = 40003, Rank = 131, Name = "小雨", Level = People.Level("小雨"), Icon = People.Icon("小雨"), IconEvolve = false, AvatarFrame = 999,
      LastLoginTime = 0, Decision = 20, Create = 20, Affinity = 20, Action = 20,
      TeamCards = { Card(40003, 1004, 4, 1, { 10, 10, 10, 10 }), Card(40003, 1005, 9, 1, { 10, 10, 10, 10 }),
                    Card(40003, 2003, 5, 1, { 10, 10, 10, 10 }) } },
}
local FIRST_OFFER = CHALLENGERS
local BY_ID = {}
for _, c in ipairs(CHALLENGERS) do BY_ID[c.ID] = c end

-- The board's top: the first two have their cards.
local LEADERBOARD = {
    { ID = 40010, Rank = 1, Name = "星河", Level = People.Level("星河"), Icon = People.Icon("星河"), IconEvolve = false, AvatarFrame = 999,
      Decision = 900, Create = 880, Affinity = 860, Action = 840,
      TeamCards = { Card(40010, 1003, 60, 7, { 300, 280, 260, 240 }, true), Card(40010, 1007, 58, 6, { 280, 260, 240, 220 }, true),
                    Card(40010, 1002, 50, 6, { 250, 240, 230, 220 }, true) } },
    { ID = 40011, Rank = 2, Name = "晨曦", Level = People.Level("晨曦"), Icon = People.Icon("晨曦"), IconEvolve = false, AvatarFrame = 999,
      Decision = 850, Create = 830, Affinity = 810, Action = 790, TeamCards = {} },
    { ID = 40012, Rank = 3, Name = "月光", Level = People.Level("月光"), Icon = People.Icon("月光"), IconEvolve = false, AvatarFrame = 999,
      Decision = 800, Create = 790, Affinity = 780, Action = 770, TeamCards = {} },
    { ID = 40013, Rank = 4, Name = "海風", Level = People.Level("海風"), Icon = People.Icon("海風"), IconEvolve = false, AvatarFrame = 999,
      Decision = 760, Create = 750, Affinity = 740, Action = 730, TeamCards = {} },
    { ID = 40014, Rank = 5, Name = "阿諾", Level = People.Level("阿諾"), Icon = People.Icon("阿諾"), IconEvolve = false, AvatarFrame = 999,
      Decision = 700, Create = 690, Affinity = 680, Action = 670, TeamCards = {} },
    { ID = 40015, Rank = 6, Name = "小晴", Level = People.Level("小晴"), Icon = People.Icon("小晴"), IconEvolve = false, AvatarFrame = 999,
      Decision = 650, Create = 640, Affinity = 630, Action = 620, TeamCards = {} },
    { ID = 40016, Rank = 7, Name = "阿星", Level = People.Level("阿星"), Icon = People.Icon("阿星"), IconEvolve = false, AvatarFrame = 999,
      Decision = 600, Create = 590, Affinity = 580, Action = 570, TeamCards = {} },
}

local function History(id, name, level, result, ago, rankDiff)
    return { ID = id, Name = name, Level = level, Icon = People.Icon(name), IconEvolve = false, AvatarFrame = 999, LastLoginTime = 0,
             Result = result, RecordTime = server.now() - ago, RankDiff = rankDiff }
end

-- The player's arena record of the session: rank, challenges left, the change cool-down's end.
local function Arena(session)
    session = session or {}
    if not session.arena then
        session.arena = { Rank = 120, ChallengeTimes = 5, CDEnd = server.now() + 300, Offered = {} }
        for _, c in ipairs(FIRST_OFFER) do session.arena.Offered[c.ID] = true end
    end
    return session.arena
end

-- The star team (team 5): sent after the login, and what new voice plays while its own
-- team was never set (74_newvoice.lua).
local STAR_TEAM = { 1001, 1003, 1006 }
function PlayerWorld.StarTeam(session)
    return session and session.starTeam or STAR_TEAM
end

-- The star team the player sets (team 5, three card ids), answered with the saved team.
PlayerWorld.SetTeam = PlayerWorld.SetTeam or {}
PlayerWorld.SetTeam[5] = function(conn, session, cards)
    local team, ids = PlayerWorld.TeamOfThree(5, "星光隊", cards, "star team")
    if not team then return end
    if session then session.starTeam = ids end
    Flow(conn, 10, 0, { team })
end

local function PlayerData(conn, arena)
    Flow(conn, 28, 2, { Rank = arena.Rank, RemainCD = math.max(0, arena.CDEnd - server.now()),
                        ChallengeTimes = arena.ChallengeTimes })
end

Server.afterLogin = Server.afterLogin or {}
Server.afterLogin[#Server.afterLogin + 1] = function(conn, session)
    local now = server.now()
    -- The live event and the tour join the open list; the broadcast began an hour ago
    -- and runs a week (an end time of 0 would read as over).
    Server.Dated(EVENTS[2], now - 3600, now + 7 * 86400)
    -- The broadcast itself began moments ago (its channels: 49_live_channels.lua).
    Server.Dated(EVENTS[1], now - Live.STARTED_BEFORE_LOGIN, now + Live.RUNS)
    Flow(conn, 66, 1, EVENTS)
    Flow(conn, 66, 3, { { ID = LIVE_EVENT }, { ID = TOUR_EVENT } })
    -- The tour: a dispatch running and one taken, a guard card, the first stage cleared, the second open.
    Flow(conn, 49, 1, { { RecommendID = TOUR_EVENT, GroupID = TOUR_GROUP, Dispatch = {
        { ID = 1, CompleteTime = now - 60, HasReward = true, Cards = { { CardID = 1001 } } },
        -- Its card is the one the dispatch asks for, so the bonus shown is the bonus counted.
        { ID = 2, CompleteTime = now + 3600, HasReward = false, Cards = { { CardID = 1001 } } },
    } } })
    Flow(conn, 49, 2, { { RecommendID = TOUR_EVENT, GroupID = TOUR_GROUP, Cards = { { CardID = 1001 } } } })
    Flow(conn, 49, 6, { { RecommendID = TOUR_EVENT, GroupID = TOUR_GROUP, ConcertStageData = {
        { ID = 6001, IsComplete = true, HasReward = false }, { ID = 6002, IsComplete = false, HasReward = false },
    } } })
    Flow(conn, 49, 7, { { RecommendID = TOUR_EVENT, GroupID = TOUR_GROUP, CurrentLoc = 1 } })
    -- The arena: rank, refresh cool-down and challenges left, the opponents on offer, the
    -- board, and the fights of the last days (sent oldest last, as the server keeps them).
    local arena = Arena(session)
    local star = PlayerWorld.StarTeam(session)
    Flow(conn, 10, 0, { { TeamID = 5, TeamName = "星光隊", Member1 = star[1], Member2 = star[2], Member3 = star[3] } })
    PlayerData(conn, arena)
    Flow(conn, 28, 3, FIRST_OFFER)
    Flow(conn, 28, 5, LEADERBOARD)
    Flow(conn, 28, 6, {
        History(40002, "大熊", People.Level("大熊"), 1, 5400, 7),
        History(40001, "夜風", People.Level("夜風"), 0, 600, 0),
        History(40003, "小雨", People.Level("小雨"), 1, 3 * 86400, 2),
        History(20024, "晴天", People.Level("晴天"), 0, 86400 + 7200, 0),
        History(20022, "阿凱", People.Level("阿凱"), 1, 2 * 86400, 4),
        History(20026, "橙子", People.Level("橙子"), 1, 5 * 86400, 3),
    })
end

-- A challenge: the fight starts for an opponent on offer (flow 28 op 0); another is refused.
Server.On("world", Protocol.C_PVP_ENTER, function(conn, msg, session)
    local id = type(msg) == "table" and tonumber(msg.EnemyID) or 0
    local arena = Arena(session)
    if arena.Offered[id] and arena.ChallengeTimes > 0 then
        arena.Fighting = id
        Flow(conn, 28, 0, { ChallengerID = id })
    else
        server.log("arena: challenger " .. tostring(id) .. " is not on offer")
    end
end)

-- The fight's end: the sample world takes the client's totals; a win over a higher
-- ranked opponent trades the two ranks. A record, the player's data, then the finish.
Server.On("world", Protocol.C_PVP_FINISH, function(conn, msg, session)
    local arena = Arena(session)
    local id = type(msg) == "table" and tonumber(msg.EnemyID) or 0
    local enemy = BY_ID[id]
    if not enemy or arena.Fighting ~= id then
        server.log("arena: finish of a fight that did not start: " .. tostring(id))
        return
    end
    arena.Fighting = nil
    local own, rival = tonumber(msg.PlayerScore) or 0, tonumber(msg.EnemyScore) or 0
    local win = rival < own
    local gap = 0
    if win and enemy.Rank < arena.Rank then
        gap = arena.Rank - enemy.Rank
        arena.Rank = enemy.Rank
    end
    arena.ChallengeTimes = math.max(0, arena.ChallengeTimes - 1)
    Flow(conn, 28, 6, { History(enemy.ID, enemy.Name, enemy.Level, win and 1 or 0, 0, gap) })
    PlayerData(conn, arena)
    Flow(conn, 28, 1, {})
end)

-- A change of opponents: all three are offered.
Server.On("world", Protocol.C_PVP_REFRESH, function(conn, msg, session)
    local arena = Arena(session)
    for _, c in ipairs(CHALLENGERS) do arena.Offered[c.ID] = true end
    Flow(conn, 28, 3, CHALLENGERS)
end)

Server.On("world", Protocol.C_PVP_LEADERBOARD, function(conn)
    Flow(conn, 28, 4, {})
    Flow(conn, 28, 5, LEADERBOARD)
end)

Server.On("world", Protocol.C_PVP_PLAYER_DATA, function(conn, msg, session)
    PlayerData(conn, Arena(session))
end)
