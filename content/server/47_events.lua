-- Achievements and timed events of the sample world: what the world sends after
-- the login (before the table versions), its answers to the rank requests, and a
-- test command that completes an achievement during play. Every store flow
-- travels as S_FLOW { flow, op, data } (see scripts/flows.lua; scripts/events.lua
-- names these flows' tables and sends the requests).
local function Flow(conn, flow, op, data)
    Server.Reply(conn, Protocol.S_FLOW, { flow = flow, op = op, data = data })
end

-- The events of 41_items.lua stay open beside these two.
local BOOKMARK_EVENT, ONLINE_EVENT = 5001, 5002
local SCORE_EVENT, PLOT_EVENT = 5101, 5102
local SCORE_GROUP, PLOT_GROUP = 1, 3
-- The player's personal score in the story event.
local PLOT_SCORE = 120

local EVENTS = {
    { ID = SCORE_EVENT, ShowSort = 3, RecommendType = 3, SystemContent = SCORE_GROUP,
      Title = "應援大作戰", Instruction = "通過活動關卡累積分數。", Icon = "act_score",
      IconMain = "banner_score", IconMenu = "menu_score", FuncEndTime = 0,
      LvLowBound = 1, LvUpBound = 99, FinishHide = 1 },
    { ID = PLOT_EVENT, ShowSort = 4, RecommendType = 20, SystemContent = PLOT_GROUP,
      Title = "夏日物語", Instruction = "選擇路線，與夥伴一起推進劇情。", Icon = "act_plot",
      IconMain = "banner_plot", IconMenu = "menu_plot", FuncEndTime = 0,
      LvLowBound = 1, LvUpBound = 99, FinishHide = 0 },
}

-- A named player's row on a board: their own level and face (44_people.lua, 44_roster.lua).
local function Ranked(id, name, rank, score)
    return { ID = id, Name = name, Level = People.Level(name), Icon = People.Icon(name), IconEvolve = false,
             AvatarFrame = 999, Rank = rank, Score = score }
end

-- The board of the score event's ranking row (score row 1) and of the other events: the
-- eleven above the player's own twelfth place; other players' names come from the server as they are.
local BOARD = {
    Ranked(30001, "月光", 1, 9800),
    Ranked(30002, "細雨", 2, 8700),
    Ranked(30003, "阿諾", 3, 7600),
    Ranked(30004, "星星", 4, 5100),
    Ranked(30005, "晴天", 5, 4200),
    Ranked(30006, "米粒", 6, 3600),
    Ranked(30007, "橙子", 7, 2900),
    Ranked(30008, "Kai", 8, 2300),
    Ranked(30009, "小光", 9, 1600),
    Ranked(30010, "月月", 10, 1100),
    Ranked(30011, "小鹿", 11, 800),
}

-- The complex event's own board (event 5103, 72_event_kinds.lua): its screens ask for the
-- top three only, so the player stands fourth, right under them, and no rank goes unseen.
local COMPLEX_EVENT = 5103
local COMPLEX_RANK, COMPLEX_SCORE = 4, 2400
local COMPLEX_BOARD = {
    Ranked(30021, "星河", 1, 12400),
    Ranked(30022, "小晴", 2, 11100),
    Ranked(30023, "夏夏", 3, 9300),
}

-- The story event's board: 50 players, each some 1 to 9 % below the one above, as a board
-- of real players falls unevenly; a level that mostly falls with the rank.
local PLOT_NAMES = { "夜曲", "晨露", "秋葉", "可可", "柚子", "小魚", "青檸", "白鷺", "橘貓", "微光",
                     "南風", "雪糕", "阿布", "栗子", "銀河", "蜜桃", "小熊", "初夏", "晚晴", "鹿鳴",
                     "雲朵", "阿澤", "糖糖", "海鹽", "小滿", "夏至", "木木", "書呆", "紙鳶", "月餅",
                     "布丁", "琉璃", "芒果", "小樹", "夜貓", "冬青", "阿寶", "茉莉", "檸夏", "流星",
                     "晴空", "麥芽", "嘟嘟", "果凍", "蘇打", "阿飛", "豆花", "楓糖", "小雪", "芋圓" }
local PLOT_BOARD = {}
local plotScore = 12480
for rank = 1, #PLOT_NAMES do
    if rank > 1 then
        local drop = 1 + (rank * 37 + rank * rank * 11) % 9  -- 1 to 9 %
        plotScore = math.floor(plotScore * (100 - drop) / 100) - (rank * 13) % 7
    end
    PLOT_BOARD[rank] = { ID = 31000 + rank, Name = PLOT_NAMES[rank],
                         Level = math.max(12, 60 - math.floor(rank * 0.8) - (rank * 13) % 6), Icon = People.BoardIcon(rank),
                         IconEvolve = false, AvatarFrame = 999, Rank = rank, Score = plotScore }
end

-- The story event's partner: the friend 阿諾 (62_friends.lua) as the friend list shows him, his
-- id, level, card and last login alike.
local FRIEND_NUO = 20002
local function Partner(id, name, score, now)
    return { ID = id, Name = name, Level = People.Level(name), Icon = People.Icon(name), IconEvolved = false, AvatarFrame = 999,
             LastLoginTime = now - 3600, SelfInfo = "一起加油吧！", CardID = 1003, CardLevel = People.Level(name), CardExp = 0,
             CardStar = 1, CardEvolved = false, CollectCards = 12, StageProgress = 1103, Score = score }
end

-- The achievements a session holds, by id: 1 (producer level 5, C_Achievement)
-- counts the player's level, 3 is complete and not yet taken.
local PRODUCER_LEVEL_GOAL = 5
local function Achievements(session)
    session.achievements = session.achievements or {
        [1] = { ID = 1, Number = 0, IsComplete = false, HasGetReward = false },
        [3] = { ID = 3, Number = 10, IsComplete = true, HasGetReward = false },
        [5] = { ID = 5, Number = 2, IsComplete = false, HasGetReward = false },
        -- the collection chain's next steps count the twelve cards the player holds (45_player.lua)
        [10] = { ID = 10, Number = 12, IsComplete = false, HasGetReward = false },
        [11] = { ID = 11, Number = 12, IsComplete = false, HasGetReward = false },
        -- the decision chain counts the decision level the company sends (45_player.lua: 4)
        [12] = { ID = 12, Number = 4, IsComplete = false, HasGetReward = false },
        [13] = { ID = 13, Number = 4, IsComplete = false, HasGetReward = false },
        [14] = { ID = 14, Number = 4, IsComplete = false, HasGetReward = false },
        -- the other abilities' chains count their levels likewise (creativity 5, its first step taken;
        -- affinity 3, action 2)
        [15] = { ID = 15, Number = 5, IsComplete = true, HasGetReward = true },
        [16] = { ID = 16, Number = 5, IsComplete = false, HasGetReward = false },
        [17] = { ID = 17, Number = 3, IsComplete = false, HasGetReward = false },
        [18] = { ID = 18, Number = 3, IsComplete = false, HasGetReward = false },
        [19] = { ID = 19, Number = 2, IsComplete = false, HasGetReward = false },
        [20] = { ID = 20, Number = 2, IsComplete = false, HasGetReward = false },
    }
    local a = session.achievements[1]
    local record = session.account and Accounts.Find(session.account)
    if record and not a.IsComplete then
        a.Number = record.PlayerLv or 0
        a.IsComplete = a.Number >= PRODUCER_LEVEL_GOAL
    end
    return session.achievements
end

local function AchievementList(session)
    local list = {}
    for _, id in ipairs({ 1, 3, 5, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20 }) do list[#list + 1] = Achievements(session)[id] end
    return list
end

Server.afterLogin = Server.afterLogin or {}
Server.afterLogin[#Server.afterLogin + 1] = function(conn, session)
    local now = server.now()
    Flow(conn, 30, 0, AchievementList(session))
    -- The score and story events join the open list.
    for _, e in ipairs(EVENTS) do Server.Dated(e) end
    Flow(conn, 66, 1, EVENTS)
    Flow(conn, 66, 2, { { ID = BOOKMARK_EVENT }, { ID = ONLINE_EVENT }, { ID = SCORE_EVENT }, { ID = PLOT_EVENT } })
    -- Progress: a score goal half done, the story event with a partner, no route yet.
    Flow(conn, 35, 3, { { RecommendID = SCORE_EVENT, SubActivityID = 3, Times = 600, Complete = false, HasGet = false } })
    Flow(conn, 35, 13, { { RecommendID = PLOT_EVENT, GroupID = PLOT_GROUP, Score = PLOT_SCORE, CheckTimes = 1, ResetTimes = 1,
                           HasGet = false, Partners = { Partner(FRIEND_NUO, "阿諾", 95, now) } } })
    Flow(conn, 35, 14, { { RecommendID = PLOT_EVENT, GroupID = PLOT_GROUP, Chapter = 3, Stage = 0, StageWayType = 0,
                           StageWayEndType = 0, StageEndJudgeType = 0 } })
    Flow(conn, 35, 16, { RecommendCD = now + 600 })
end

local function Board(msg)
    local id = type(msg) == "table" and tonumber(msg.RecommendID) or 0
    local key = type(msg) == "table" and tonumber(msg.KeyID) or 0
    return id, key
end

-- The player's own rank: on the story event's board the personal score the event
-- screen shows, placed among the board's players.
Server.On("world", Protocol.C_EVENT_SELF_RANK, function(conn, msg, session)
    local id, key = Board(msg)
    local record = session and session.account and Accounts.Find(session.account)
    local name = record and ((record.PlayerLastName or "") .. (record.PlayerFirstName or "")) or ""
    local rank, score = 12, 600
    if id == COMPLEX_EVENT then rank, score = COMPLEX_RANK, COMPLEX_SCORE end
    -- a score event of 72_event_kinds ranks the score its screen shows: its stage record's
    local kinds = session and session.eventKinds
    local own = kinds and kinds.score and kinds.score[key]
    if own and own.RecommendID == id then score = own.Times end
    if id == PLOT_EVENT and key == PLOT_GROUP then
        rank, score = 1, PLOT_SCORE
        for _, row in ipairs(PLOT_BOARD) do
            if row.Score > score then rank = rank + 1 end
        end
    end
    local icon, evolved = PlayerWorld.Avatar(session)
    Flow(conn, 35, 6, { { RecommendID = id, KeyID = key, ID = record and record.PlayerID or 0, Name = name,
                          Level = record and record.PlayerLv or 1, Icon = icon, IconEvolve = evolved, AvatarFrame = 999,
                          LastLogin = server.now(), Rank = rank, Score = score } })
end)

-- The top of the board, at most as many rows as asked, and the number ranked.
Server.On("world", Protocol.C_EVENT_RANK, function(conn, msg)
    local id, key = Board(msg)
    local limit = type(msg) == "table" and tonumber(msg.Limit) or 0
    local rows = {}
    local board = id == PLOT_EVENT and key == PLOT_GROUP and PLOT_BOARD or id == COMPLEX_EVENT and COMPLEX_BOARD or BOARD
    for i = 1, math.min(limit, #board) do
        local row = {}
        for k, v in pairs(board[i]) do row[k] = v end
        row.RecommendID, row.KeyID, row.LastLogin = id, key, server.now()
        rows[i] = row
    end
    -- The count first: the rows' update redraws the screens, which then show the share.
    Flow(conn, 35, 8, { RecommendID = id, KeyID = key, TotalRank = 128 })
    Flow(conn, 35, 4, rows)
end)

-- Test command: achievement 1 completes during play.
Server.On("world", Protocol.C_TEST_ACHIEVEMENT, function(conn, msg, session)
    local a = Achievements(session or {})[1]
    a.Number, a.IsComplete = 5, true
    Flow(conn, 30, 0, { a })
end)

-- A reward is taken once, and only of a complete achievement.
Server.On("world", Protocol.C_ACHIEVEMENT_REWARD, function(conn, msg, session)
    local id = type(msg) == "table" and tonumber(msg.id) or 0
    local a = session and Achievements(session)[id]
    if not a or not a.IsComplete or a.HasGetReward then return end
    a.HasGetReward = true
    Flow(conn, 30, 0, { a })
end)
