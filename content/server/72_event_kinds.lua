-- The sample complex (5103, group 4), score (5104, group 6) and mission (5105,
-- group 4) events: their records after the login, and the world's answers to a
-- milestone claim, a story mail, an exchange, the outing to watch, a score reward
-- and a mission-event exchange. Progress travels as flow 35 (operations 2, 3, 9,
-- 10 and 11), the event items as flow 21 operation 0. The three are for players from
-- level 20 on, so the home page and the calendar of the sample players do not list them;
-- zy1 --device open= and the openers reach them.
local function Flow(conn, flow, op, data)
    Server.Reply(conn, Protocol.S_FLOW, { flow = flow, op = op, data = data })
end

local COMPLEX, SCORE, MISSION = 5103, 5104, 5105

local EVENTS = {
    { ID = COMPLEX, ShowSort = 5, RecommendType = 4, SystemContent = 4, Title = "星光合奏", Instruction = "和角色一起完成活動關卡。",
      Icon = "act_complex", IconMain = "banner_score", IconMenu = "menu_score",
      FuncEndTime = 0, LvLowBound = 20, LvUpBound = 99, FinishHide = 0 },
    { ID = SCORE, ShowSort = 6, RecommendType = 3, SystemContent = 6, Title = "花束應援祭", Instruction = "累積分數，領取各階段獎勵。",
      Icon = "act_flower", IconMain = "banner_score", IconMenu = "menu_score",
      FuncEndTime = 0, LvLowBound = 20, LvUpBound = 99, FinishHide = 0 },
    { ID = MISSION, ShowSort = 7, RecommendType = 2, SystemContent = 4, Title = "任務大挑戰", Instruction = "完成兩條任務線，兌換獎勵。",
      Icon = "act_mission", IconMain = "banner_score", IconMenu = "menu_score",
      FuncEndTime = 0, LvLowBound = 20, LvUpBound = 99, FinishHide = 0 },
}

-- The event items the player holds: complex tickets, score flowers, mission badges.
local ITEMS = { [1201] = 25, [1202] = 3, [1203] = 12 }
local PRICES = { [161] = { 10, 3 }, [162] = { 5, 10 }, [163] = { 30, 1 },        -- complex: price, limit
                 [164] = { 40, 2 }, [165] = { 15, 5 }, [166] = { 5, 10 } }
local OFFERS = { [331] = { 10, 5 }, [332] = { 5, 10 }, [333] = { 20, 2 }, [334] = { 100, 1 } }  -- mission

local function Record(id, sub, times, complete, got)
    return { RecommendID = id, SubActivityID = sub, Times = times, Complete = complete, HasGet = got }
end

-- The complex event's extra missions and the points each gives once done (the table's reward value 2).
local EXTRA_POINTS = { [151] = 50, [152] = 80, [153] = 120, [154] = 150, [155] = 200 }

-- The event's extra score: the points of its done extra missions.
local function ExtraScore(complex)
    local score = 0
    for sub, points in pairs(EXTRA_POINTS) do
        if complex[sub] and complex[sub].HasGet then score = score + points end
    end
    return score
end

local function State(session)
    if session.eventKinds then return session.eventKinds end
    session.eventKinds = {
        -- the target stage's record counts the 30 event stages played; milestones 10, 20 and 30
        -- are reached, the first one claimed, and their score-kind records carry the extra score
        complex = { [102] = Record(COMPLEX, 102, 30, false, false), [105] = Record(COMPLEX, 105, 12, false, false),
                    [111] = Record(COMPLEX, 111, 0, true, true), [112] = Record(COMPLEX, 112, 0, true, false),
                    [113] = Record(COMPLEX, 113, 0, true, false), [121] = Record(COMPLEX, 121, 0, true, true),
                    [122] = Record(COMPLEX, 122, 0, true, true), [131] = Record(COMPLEX, 131, 2, false, false),
                    -- the extra missions of 3, 5 and 8 event stages: done within the 30 stages
                    [151] = Record(COMPLEX, 151, 3, true, true), [152] = Record(COMPLEX, 152, 5, true, true),
                    [153] = Record(COMPLEX, 153, 8, true, true), [161] = Record(COMPLEX, 161, 1, false, false),
                    -- and the two longer ones, of 40 and 50, still under way
                    [154] = Record(COMPLEX, 154, 30, false, false), [155] = Record(COMPLEX, 155, 30, false, false) },
        score = { [201] = Record(SCORE, 201, 450, false, false), [203] = Record(SCORE, 203, 450, false, false),
                  [204] = Record(SCORE, 204, 450, true, false), [205] = Record(SCORE, 205, 450, true, false),
                  [206] = Record(SCORE, 206, 450, false, false), [211] = Record(SCORE, 211, 150, false, false) },
        -- 夢想的起點 is cleared with three stars on the map: the three-star mission is done too
        mission = { [311] = Record(MISSION, 311, 1, true, true), [312] = Record(MISSION, 312, 2, false, false),
                    [313] = Record(MISSION, 313, 1, true, true),
                    -- the five-clear mission counts the same two clears as the three-clear one
                    [314] = Record(MISSION, 314, 2, false, false),
                    [321] = Record(MISSION, 321, 0, false, false), [331] = Record(MISSION, 331, 1, false, false) },
        items = { [1201] = ITEMS[1201], [1202] = ITEMS[1202], [1203] = ITEMS[1203] },
    }
    local complex = session.eventKinds.complex
    for sub = 111, 113 do complex[sub].Times = ExtraScore(complex) end
    return session.eventKinds
end

local function List(map)
    local out = {}
    for _, r in pairs(map) do out[#out + 1] = r end
    table.sort(out, function(a, b) return a.SubActivityID < b.SubActivityID end)
    return out
end

local function SendItem(conn, state, id)
    Flow(conn, 21, 0, { { ItemUID = 120000 + id, ItemID = id, Amount = state.items[id] } })
end

Server.afterLogin = Server.afterLogin or {}
Server.afterLogin[#Server.afterLogin + 1] = function(conn, session)
    local state = State(session)
    for _, e in ipairs(EVENTS) do Server.Dated(e) end
    Flow(conn, 66, 1, EVENTS)
    Flow(conn, 66, 3, { { ID = COMPLEX }, { ID = SCORE }, { ID = MISSION } })
    for id in pairs(state.items) do SendItem(conn, state, id) end
    Flow(conn, 35, 9, List(state.complex))
    Flow(conn, 35, 10, { { RecommendID = COMPLEX, ComplexTargetType = 1, OutDoorID = { { ID = 121 }, { ID = 122 }, { ID = 123 } } } })
    Flow(conn, 35, 3, List(state.score))
    Flow(conn, 35, 2, List(state.mission))
end

local function Ids(msg)
    return tonumber(type(msg) == "table" and msg.RecommendID) or 0, tonumber(type(msg) == "table" and msg.SubActivityID) or 0
end

-- A reached milestone is paid once.
Server.On("world", Protocol.C_COMPLEX_REWARD, function(conn, msg, session)
    local id, sub = Ids(msg)
    local r = id == COMPLEX and State(session).complex[sub]
    if not r or not r.Complete or r.HasGet then return end
    r.HasGet = true
    Flow(conn, 35, 9, { r })
end)

-- A mail opens once its time has come (or the world has marked it claimable).
Server.On("world", Protocol.C_COMPLEX_STORY, function(conn, msg, session)
    local id, sub = Ids(msg)
    if id ~= COMPLEX or sub < 121 or sub > 126 then return end
    local state = State(session)
    local r = state.complex[sub] or Record(COMPLEX, sub, 0, true, false)
    r.Complete, r.HasGet = true, true
    state.complex[sub] = r
    Flow(conn, 35, 9, { r })
end)

-- An exchange within its limit, paid in tickets.
Server.On("world", Protocol.C_COMPLEX_EXCHANGE, function(conn, msg, session)
    local id, sub = Ids(msg)
    local offer = id == COMPLEX and PRICES[sub]
    if not offer then return end
    local state = State(session)
    local r = state.complex[sub] or Record(COMPLEX, sub, 0, false, false)
    if r.Times >= offer[2] or state.items[1201] < offer[1] then return end
    r.Times = r.Times + 1
    state.complex[sub] = r
    state.items[1201] = state.items[1201] - offer[1]
    SendItem(conn, state, 1201)
    Flow(conn, 35, 9, { r })
end)

-- The latest outing offered to the target.
Server.On("world", Protocol.C_COMPLEX_WATCH, function(conn, msg)
    local id = tonumber(type(msg) == "table" and msg.RecommendID) or 0
    local target = tonumber(type(msg) == "table" and msg.ComplexTargetType) or 0
    if id ~= COMPLEX or target ~= 1 then return end
    Flow(conn, 35, 11, { RecommendID = id, ComplexTargetType = target, OutDoorID = 123 })
end)

-- A reached score reward is sent to the mailbox once.
Server.On("world", Protocol.C_SCORE_REWARD, function(conn, msg, session)
    local id, sub = Ids(msg)
    local r = id == SCORE and State(session).score[sub]
    if not r or not r.Complete or r.HasGet then return end
    r.HasGet = true
    Flow(conn, 35, 3, { r })
end)

-- A mission-event exchange within its limit, paid in badges.
Server.On("world", Protocol.C_MISSION_EXCHANGE, function(conn, msg, session)
    local id, sub = Ids(msg)
    local offer = id == MISSION and OFFERS[sub]
    if not offer then return end
    local state = State(session)
    local r = state.mission[sub] or Record(MISSION, sub, 0, false, false)
    if r.Times >= offer[2] or state.items[1203] < offer[1] then return end
    r.Times = r.Times + 1
    state.mission[sub] = r
    state.items[1203] = state.items[1203] - offer[1]
    SendItem(conn, state, 1203)
    Flow(conn, 35, 2, { r })
end)
