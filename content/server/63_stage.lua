-- Stage progress, missions, card buffs and the active buffs of the reward-buff
-- event of the sample world (its definition and buff rows come with the shop
-- windows' events, 48_shop_events.lua): what the world sends after the login (before the table versions), and
-- its answer to the end of a stage: the stage's drops, the finished stage and the
-- open positions one stage further, so that the running client shows the
-- first-clear reward and queues an open-stage notice; the acceptance of a stage
-- entry and the claim of a chapter's star reward; an automatic clear (a drop list
-- per run, the record, the completion), extra plays of today and a team's members.
-- Every store flow travels
-- as S_FLOW { flow, op, data } (see scripts/flows.lua; scripts/stage.lua names
-- these flows' tables and sends the requests).
local function Flow(conn, flow, op, data)
    Server.Reply(conn, Protocol.S_FLOW, { flow = flow, op = op, data = data })
end

local REWARD_BUFF_EVENT, REWARD_BUFF_GROUP = 5006, 31

-- The player's records: the prologue cleared, the first route story not yet, and the
-- first daily gold stage (open on Monday, Wednesday and Friday) cleared last Friday, so the
-- second one is open every day and the third waits for it.
local function Records()
    return {
        { ID = 1001, Score = 0, Select = 0, IsComplete = true, IsReward = true, PlayTimes = 1, AdditionalTimes = 0,
          DialogSelect = { { GroupID = 1, Select = 2 } } },
        { ID = 1002, Score = 2400, Select = 1, IsComplete = true, IsReward = true, PlayTimes = 2, AdditionalTimes = 0 },
        { ID = 1003, Score = 3100, Select = 0, IsComplete = true, IsReward = true, PlayTimes = 0, AdditionalTimes = 0 },
        { ID = 5801, Score = 1500, Select = 0, IsComplete = true, IsReward = true, PlayTimes = 0, AdditionalTimes = 0 },
    }
end

-- The open positions: the normal stage the player has reached, on the first lead's
-- route unless the route choices (67_routes.lua) changed the lead, branch or state.
StageWorld = StageWorld or {}
function StageWorld.State(open)
    return { MainOpenChapter = open.chapter, MainOpenStage = open.stage, HardOpenChapter = 1, HardOpenStage = 1,
             Actor1OpenChapter = 1, Actor1OpenStage = 1, Actor2OpenChapter = 1, Actor2OpenStage = 1,
             Actor3OpenChapter = 0, Actor3OpenStage = 1, Actor4OpenChapter = 0, Actor4OpenStage = 1,
             EndJudgeType = open.judge or 0, StageWayType = open.way or 1, StageWayEndType = open.wayEnd or 0 }
end

Server.afterLogin = Server.afterLogin or {}
Server.afterLogin[#Server.afterLogin + 1] = function(conn, session)
    local open = { chapter = 1, stage = 2 }
    local records = Records()
    if session then
        session.stageOpen = open
        session.cleared = { [1001] = true, [1002] = true, [1003] = true, [5801] = true }
        session.records = {}
        for _, r in ipairs(records) do session.records[r.ID] = r end
    end
    Flow(conn, 22, 1, records)
    Flow(conn, 22, 5, StageWorld.State(open))
    -- The stars of normal chapter 1: its 10 and 20 star rewards are reached, the 30 not.
    Flow(conn, 22, 11, { { StageClassType = 1, StageType = 2, Chapter = 1, StarAmount = 24 } })
    -- Missions: progress and a reward taken (64_tasks.lua sends the points they make).
    Flow(conn, 31, 1, { { ID = 1, Count = 1 }, { ID = 2, Count = 1 }, { ID = 3, Count = 4 }, { ID = 4, Count = 0 } })
    Flow(conn, 31, 2, { { ID = 2, MissionType = 1 } })
    -- Card buffs.
    Flow(conn, 42, 0, { { ID = 1, Amount = 1 }, { ID = 5, Amount = 2 } })
    -- The reward-buff event's group: main-stage experience and drops of lead 1, chapter 1 (buffs 3101, 3106).
    Flow(conn, 58, 0, { { RecommendID = REWARD_BUFF_EVENT, GroupID = REWARD_BUFF_GROUP,
                          Buffs = { { BuffID = 3101, Amount = 1 }, { BuffID = 3106, Amount = 1 } } } })
end

-- The end of a stage: its drops, the player's and the team cards' experience (performance stages),
-- the finished stage (first clear the first time), and the next stage open.
Server.On("world", Protocol.C_STAGE_FINISH, function(conn, msg, session)
    local id = type(msg) == "table" and tonumber(msg.stage) or 0
    local score = type(msg) == "table" and tonumber(msg.score) or 0
    local cleared = session and session.cleared or {}
    local first = not cleared[id]
    cleared[id] = true
    local open = session and session.stageOpen or { chapter = 1, stage = 2 }
    open.stage = open.stage + 1
    Flow(conn, 21, 2, { { DropSystem = 1, DropMap = {
        { Type = 1, Items = { { ItemUID = 0, ItemID = 301, Amount = 2 } } },
        { Type = 2, Items = { { ItemUID = 0, ItemID = 101, Amount = 1 } } } } } })
    -- A performance stage's experience (the sample stages give 60) reaches the player first.
    local record = score > 0 and session and session.account and Accounts.Find(session.account)
    if record and record.PlayerID ~= 0 then
        record.Exp = record.Exp + 60
        Accounts.Save()
        local player = PlayerWorld.Record(record)
        player.CurrencyList = nil
        Flow(conn, 8, 0, player)
    end
    -- And 100 experience to each team card (for this session).
    local cards = {}
    for _, cardID in ipairs(score > 0 and type(msg.cards) == "table" and msg.cards or {}) do
        local card = PlayerWorld.CardWithCopies and PlayerWorld.CardWithCopies(tonumber(cardID) or 0, 0)
        if card then
            card.Exp = card.Exp + 100
            cards[#cards + 1] = card
        end
    end
    if #cards > 0 then Flow(conn, 9, 1, cards) end
    Flow(conn, 22, 8, { StageID = id, IsFirstComplete = first, IsFirstTime3Star = first and score >= 3000 })
    Flow(conn, 22, 5, StageWorld.State(open))
end)

-- Entering a story or performance stage: accepted for any stage id, which the
-- client turns into the stage's opening (refresh 12).
Server.On("world", Protocol.C_STAGE_ENTER, function(conn, msg)
    local id = type(msg) == "table" and tonumber(msg.stage) or 0
    if not id or id <= 0 or id ~= math.floor(id) then return end
    Flow(conn, 22, 0, { StageID = id })
end)

-- A chapter's star reward: each row is given once; a repeated claim gets no answer.
Server.On("world", Protocol.C_REWARD_CHAPTER_STAR, function(conn, msg, session)
    local id = type(msg) == "table" and tonumber(msg.id) or 0
    if not id or id <= 0 or id ~= math.floor(id) then return end
    local claimed = session and session.starClaimed or {}
    if session then session.starClaimed = claimed end
    if claimed[id] then return end
    claimed[id] = true
    Flow(conn, 22, 12, { { StarAmountID = id } })
end)

local function WholeNumber(v, least)
    v = tonumber(v)
    if not v or v ~= math.floor(v) or v < least then return nil end
    return v
end

-- An automatic clear of a cleared stage, 1 to 10 runs: each run drops two
-- experience books and, every second run, the new player's lucky bag; the record's
-- plays left today go down by the runs when it counts them.
Server.On("world", Protocol.C_STAGE_AUTO, function(conn, msg, session)
    local id = WholeNumber(type(msg) == "table" and msg.stage, 1)
    local times = WholeNumber(type(msg) == "table" and msg.times, 1)
    if not id or not times or times > 10 then return end
    local record = session and session.records and session.records[id]
    if not record then return end
    local runs = {}
    for i = 1, times do
        local items = { { ItemUID = 0, ItemID = 301, Amount = 2 } }
        if i % 2 == 0 then items[#items + 1] = { ItemUID = 0, ItemID = 903, Amount = 1 } end
        runs[i] = { DropSystem = 1, DropMap = { { Type = 1, Items = items } } }
    end
    Flow(conn, 21, 2, runs)
    if record.PlayTimes > 0 then record.PlayTimes = math.max(0, record.PlayTimes - times) end
    Flow(conn, 22, 3, { record })
    Flow(conn, 22, 7, {})
end)

-- Extra plays of today: one more play and one more purchase on the record.
Server.On("world", Protocol.C_STAGE_BUY_TIMES, function(conn, msg, session)
    local id = WholeNumber(type(msg) == "table" and msg.stage, 1)
    local amount = WholeNumber(type(msg) == "table" and msg.amount, 1)
    if not id or not amount or amount > 10 then return end
    local record = session and session.records and session.records[id]
    if not record then return end
    record.PlayTimes = record.PlayTimes + amount
    record.AdditionalTimes = record.AdditionalTimes + 1
    Flow(conn, 22, 3, { record })
end)

-- A team's members (teams 0 to 4, three card ids), answered with the saved team.
Server.On("world", Protocol.C_SET_TEAM, function(conn, msg, session)
    local team = WholeNumber(type(msg) == "table" and msg.team, 0)
    local cards = type(msg) == "table" and type(msg.cards) == "table" and msg.cards or nil
    -- Other parts of the world keep their own teams (the show team, ...).
    local other = team and (PlayerWorld.SetTeam or {})[team]
    if other then return other(conn, session, cards) end
    if not team or team > 4 or not cards then return end
    local ids = {}
    for i = 1, 3 do
        ids[i] = WholeNumber(cards[i], 0)
        if not ids[i] then return end
    end
    local names = { "第一隊", "第二隊", "第三隊", "第四隊", "第五隊" }
    Flow(conn, 10, 0, { { TeamID = team, TeamName = names[team + 1], Member1 = ids[1], Member2 = ids[2], Member3 = ids[3] } })
end)
