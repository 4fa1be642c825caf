-- Stage progress, missions, card buffs and the active buffs of the reward-buff
-- event of the sample world (its definition and buff rows come with the shop
-- windows' events, 48_shop_events.lua): what the world sends after the login (before the table versions), and
-- its answer to the end of a stage: the stage's drops, the finished stage and the
-- open positions one stage further, so that the running client shows the
-- first-clear reward and queues an open-stage notice; the acceptance of a stage
-- entry and the claim of a chapter's star reward. Every store flow travels
-- as S_FLOW { flow, op, data } (see scripts/flows.lua; scripts/stage.lua names
-- these flows' tables and sends the requests).
local function Flow(conn, flow, op, data)
    Server.Reply(conn, Protocol.S_FLOW, { flow = flow, op = op, data = data })
end

local REWARD_BUFF_EVENT, REWARD_BUFF_GROUP = 5006, 31

-- The player's records: the prologue cleared, the first route story not yet.
local function Records()
    return {
        { ID = 1001, Score = 0, Select = 0, IsComplete = true, IsReward = true, PlayTimes = 1, AdditionalTimes = 0,
          DialogSelect = { { GroupID = 1, Select = 2 } } },
        { ID = 1002, Score = 2400, Select = 1, IsComplete = true, IsReward = true, PlayTimes = 2, AdditionalTimes = 0 },
        { ID = 1003, Score = 3100, Select = 0, IsComplete = true, IsReward = true, PlayTimes = 0, AdditionalTimes = 0 },
    }
end

-- The open positions: the normal stage the player has reached on the first lead's route.
local function State(open)
    return { MainOpenChapter = open.chapter, MainOpenStage = open.stage, HardOpenChapter = 1, HardOpenStage = 1,
             Actor1OpenChapter = 1, Actor1OpenStage = 1, Actor2OpenChapter = 0, Actor2OpenStage = 1,
             Actor3OpenChapter = 0, Actor3OpenStage = 1, Actor4OpenChapter = 0, Actor4OpenStage = 1,
             EndJudgeType = 0, StageWayType = 1, StageWayEndType = 0 }
end

Server.afterLogin = Server.afterLogin or {}
Server.afterLogin[#Server.afterLogin + 1] = function(conn, session)
    local open = { chapter = 1, stage = 2 }
    if session then
        session.stageOpen = open
        session.cleared = { [1001] = true, [1002] = true, [1003] = true }
    end
    Flow(conn, 22, 1, Records())
    Flow(conn, 22, 5, State(open))
    -- The stars of normal chapter 1: its 10 and 20 star rewards are reached, the 30 not.
    Flow(conn, 22, 11, { { StageClassType = 1, StageType = 2, Chapter = 1, StarAmount = 24 } })
    -- Missions: the points, progress, a reward taken.
    Flow(conn, 31, 0, { DailyActivity = 20, WeeklyActivity = 50 })
    Flow(conn, 31, 1, { { ID = 1, Count = 1 }, { ID = 2, Count = 1 }, { ID = 3, Count = 4 }, { ID = 4, Count = 0 } })
    Flow(conn, 31, 2, { { ID = 2, MissionType = 1 } })
    -- Card buffs.
    Flow(conn, 42, 0, { { ID = 1, Amount = 1 }, { ID = 5, Amount = 2 } })
    -- The reward-buff event's group: main-stage experience and drops of lead 1, chapter 1 (buffs 3101, 3106).
    Flow(conn, 58, 0, { { RecommendID = REWARD_BUFF_EVENT, GroupID = REWARD_BUFF_GROUP,
                          Buffs = { { BuffID = 3101, Amount = 1 }, { BuffID = 3106, Amount = 1 } } } })
end

-- The end of a stage: its drops, the finished stage (first clear the first time),
-- and the next stage open.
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
    Flow(conn, 22, 8, { StageID = id, IsFirstComplete = first, IsFirstTime3Star = first and score >= 3000 })
    Flow(conn, 22, 5, State(open))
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
