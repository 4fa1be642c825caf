-- The calendar and the task events of the sample world: the step event, the week's
-- reward records and the answers to mission claims (their points and gold, with
-- their reward notices) and point claims, the sign-in of a day
-- (a day before today is a re-sign), and bookmark and step claims. Every store flow
-- travels as S_FLOW { flow, op, data } (scripts/flows.lua; scripts/tasks.lua sends
-- the requests).
local function Flow(conn, flow, op, data)
    Server.Reply(conn, Protocol.S_FLOW, { flow = flow, op = op, data = data })
end

local STEP_EVENT, STEP_GROUP = 5007, 3
local BOOKMARK_EVENT = 5001

-- The missions of C_Mission: type (1 daily, 2 weekly), target, points, gold.
local MISSIONS = {
    [1] = { type = 1, time = 3, points = 20, gold = 500 }, [2] = { type = 1, time = 1, points = 10, gold = 0 },
    [3] = { type = 2, time = 10, points = 50, gold = 2000 }, [4] = { type = 2, time = 1, points = 30, gold = 0 },
    [5] = { type = 1, time = 3, points = 20, gold = 300 }, [6] = { type = 1, time = 1, points = 30, gold = 800 },
    [7] = { type = 1, time = 2, points = 20, gold = 600 },
}
-- The point steps of C_MissionReward: type and points needed.
local POINTS = {
    [1] = { type = 1, need = 20 }, [2] = { type = 1, need = 60 }, [4] = { type = 1, need = 90 },
    [5] = { type = 1, need = 120 }, [6] = { type = 1, need = 150 },
    [3] = { type = 2, need = 100 }, [7] = { type = 2, need = 300 }, [8] = { type = 2, need = 500 },
    [9] = { type = 2, need = 800 }, [10] = { type = 2, need = 1000 },
}

local function State(session)
    if session.tasks then return session.tasks end
    -- Points come with a claim, so today's points are those of the daily missions already taken.
    local taken, daily = { [2] = true }, 0
    for id in pairs(taken) do
        if MISSIONS[id].type == 1 then daily = daily + MISSIONS[id].points end
    end
    session.tasks = { taken = taken, points = {}, daily = daily, weekly = 50,
                      progress = { [1] = 1, [2] = 1, [3] = 4, [4] = 0, [5] = 0, [6] = 1, [7] = 0 } }
    return session.tasks
end

TaskWorld = TaskWorld or {}
TaskWorld.GIFT_KEYS = 5  -- 贈送3次好友體力
-- `n` more times of a mission's action (a key given to a friend, ...): its count, up to its
-- target, goes to the client.
function TaskWorld.Count(conn, session, id, n)
    local m = MISSIONS[id]
    if not session or not m or n <= 0 then return end
    local t = State(session)
    t.progress[id] = math.min(m.time, (t.progress[id] or 0) + n)
    Flow(conn, 31, 1, { { ID = id, Count = t.progress[id] } })
end

Server.afterLogin[#Server.afterLogin + 1] = function(conn, session)
    local now = server.now()
    local t = State(session)
    Flow(conn, 31, 0, { DailyActivity = t.daily, WeeklyActivity = t.weekly })
    -- Missions 1 to 4 go with the stages (63_stage.lua).
    Flow(conn, 31, 1, { { ID = 5, Count = t.progress[5] }, { ID = 6, Count = t.progress[6] }, { ID = 7, Count = t.progress[7] } })
    -- The week's records: chats, posts and news the player came by, newest last; each
    -- names a chat, post or news item the phone holds.
    Flow(conn, 31, 4, { { RewardType = 6, Var = 1, RecordTime = now - 3 * 86400 },
                        { RewardType = 6, Var = 9, RecordTime = now - 2 * 86400 - 5400 },
                        { RewardType = 7, Var = 4, RecordTime = now - 2 * 86400 },
                        { RewardType = 7, Var = 1, RecordTime = now - 86400 },
                        { RewardType = 6, Var = 8, RecordTime = now - 5 * 3600 },
                        { RewardType = 8, Var = 4, RecordTime = now - 5400 },
                        { RewardType = 8, Var = 2, RecordTime = now - 3600 } })
    -- The step event: steps 801 and 802 of group 3, the first done and taken.
    Flow(conn, 66, 1, { Server.Dated({ ID = STEP_EVENT, ShowSort = 5, RecommendType = 15, SystemContent = STEP_GROUP,
                          Title = "階梯挑戰", Instruction = "依序完成每一階的任務。", Icon = "act_step",
                          SpecialFlag = { { Flag = 4 } }, FuncEndTime = 0, LvLowBound = 1,
                          LvUpBound = 99, FinishHide = 0, PreviewCard = 0 }) })
    Flow(conn, 66, 3, { { ID = STEP_EVENT } })
    -- Gems spent in the event: at least its steps' five wishes in the star sky pool, 150 each (46_itemmall.lua), one today.
    Flow(conn, 53, 0, { { RecommendID = STEP_EVENT, Recharge = 0, DailyRecharge = 0, Consume = 750, DailyConsume = 150,
                          OnlineTime = 0, DailyOnlineTime = 0, ResetTime = 0 } })
    Flow(conn, 56, 0, { { RecommendID = STEP_EVENT, StepID = 801, Times = 1, Complete = true, HasGet = true,
                          SubTimes = 0, ResetTime = 0 },
                        { RecommendID = STEP_EVENT, StepID = 802, Times = 4, Complete = false, HasGet = false,
                          SubTimes = 0, ResetTime = 0 } })
end

local function Points(conn, t)
    Flow(conn, 31, 0, { DailyActivity = t.daily, WeeklyActivity = t.weekly })
end

-- A claim adds to `gained` the points of its kind and its gold.
local function Take(conn, t, id, gained)
    local m = MISSIONS[id]
    if not m or t.taken[id] or (t.progress[id] or 0) < m.time then return false end
    t.taken[id] = true
    if m.type == 1 then t.daily = t.daily + m.points else t.weekly = t.weekly + m.points end
    gained[m.type] = (gained[m.type] or 0) + m.points
    gained.gold = (gained.gold or 0) + m.gold
    Flow(conn, 31, 2, { { ID = id, MissionType = m.type } })
    return true
end

-- The gold paid, the points, then one notice per reward (kinds 1 and 2 points, 3 gold).
local function Gained(conn, session, t, gained)
    local notices = {}
    for kind = 1, 2 do
        if gained[kind] then notices[#notices + 1] = { Type = kind, Map = { { ID = 0, Amount = gained[kind] } } } end
    end
    if (gained.gold or 0) > 0 then
        local balance = PlayerWorld.Balances(session)
        balance[1] = (balance[1] or 0) + gained.gold
        Flow(conn, 7, 0, { CurrencyList = balance })
        notices[#notices + 1] = { Type = 3, Map = { { ID = 0, Amount = gained.gold } } }
    end
    Points(conn, t)
    Flow(conn, 31, 14, notices)
end

Server.On("world", Protocol.C_MISSION_REWARD, function(conn, msg, session)
    local t, gained = State(session), {}
    if Take(conn, t, type(msg) == "table" and tonumber(msg.id) or 0, gained) then Gained(conn, session, t, gained) end
end)

Server.On("world", Protocol.C_MISSION_ALL_DAILY_REWARD, function(conn, msg, session)
    local t, gained = State(session), {}
    local any = false
    for id, m in pairs(MISSIONS) do
        if m.type == 1 and Take(conn, t, id, gained) then any = true end
    end
    if any then Gained(conn, session, t, gained) end
end)

Server.On("world", Protocol.C_MISSION_POINT_REWARD, function(conn, msg, session)
    local t = State(session)
    local id = type(msg) == "table" and tonumber(msg.id) or 0
    local p = POINTS[id]
    if not p or t.points[id] then return end
    if (p.type == 1 and t.daily or t.weekly) < p.need then return end
    t.points[id] = true
    Flow(conn, 31, 3, { { ID = id, MissionType = p.type } })
end)

-- Today signs normally; an earlier day of this month is a re-sign (state 2).
Server.On("world", Protocol.C_SIGNIN, function(conn, msg, session)
    local day = type(msg) == "table" and tonumber(msg.day) or 0
    local today = tonumber(os.date("%d", server.now())) or 1
    if day < 1 or day > today then return end
    Flow(conn, 34, 1, { { Day = day, State = day == today and 1 or 2 } })
    Flow(conn, 21, 3, { AddItems = { { ItemID = 3, Amount = 20 } } })
end)

Server.On("world", Protocol.C_REWARD_BOOKMARK, function(conn, msg, session)
    local id = type(msg) == "table" and tonumber(msg.bookmark) or 0
    local event = type(msg) == "table" and tonumber(msg.event) or 0
    if event ~= BOOKMARK_EVENT then
        if WelfareWorld then WelfareWorld.RewardBookmark(conn, msg, session) end  -- a season pass mission
        return
    end
    Flow(conn, 55, 0, { { RecommendID = event, BookmarkID = id, Times = 1, Complete = true, HasGet = true,
                          SubTimes = 0, ResetTime = 0 } })
end)

Server.On("world", Protocol.C_REWARD_STEP, function(conn, msg, session)
    local id = type(msg) == "table" and tonumber(msg.step) or 0
    local event = type(msg) == "table" and tonumber(msg.event) or 0
    if event ~= STEP_EVENT then return end
    Flow(conn, 56, 0, { { RecommendID = event, StepID = id, Times = 10, Complete = true, HasGet = true,
                          SubTimes = 0, ResetTime = 0 } })
end)
