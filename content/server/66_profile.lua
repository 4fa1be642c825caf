-- The profile and the lessons in the sample world: the avatar, its frame and the
-- room card, kept for the session and answered with the player record (flow 8);
-- the lesson items held and the six lesson slots, one running at a time and the
-- others queued behind it, answered with the company flow (24: operation 1 the
-- slots, operation 0 the attributes) and the items (flow 21 operation 0). Finishing
-- at once is free here. Every store flow travels as S_FLOW { flow, op, data }.
local function Flow(conn, flow, op, data)
    Server.Reply(conn, Protocol.S_FLOW, { flow = flow, op = op, data = data })
end

-- Lesson items (as the item table has them): attribute, experience, seconds.
local LESSONS = {
    [601] = { uid = 100401, attr = 1, exp = 20, time = 3600, held = 3 },
    [602] = { uid = 100402, attr = 2, exp = 10, time = 1800, held = 2 },
    [603] = { uid = 100403, attr = 3, exp = 40, time = 2400, held = 1 },
    [604] = { uid = 100404, attr = 4, exp = 30, time = 1200, held = 0 },
}
local MAX_SLOTS = 6
local ATTRS = { "Decision", "Create", "Affinity", "Action" }
-- The level table's m_AttrExp of row L (10 (L - 1) (L + 4)): level L holds row L - 1 up to row L.
local function LevelOf(exp)
    local lv = 1
    while lv < 100 and exp >= 10 * (lv - 1) * (lv + 4) do lv = lv + 1 end
    return lv
end

local function State(session)
    if not session.lessons then
        local now = server.now()
        local held = {}
        for id, l in pairs(LESSONS) do held[id] = l.held end
        session.lessons = {
            held = held,
            exp = { 150, 130, 70, 20 },  -- as 45_player.lua sends them
            -- a finished lesson, a running one and one waiting behind it
            slots = { { item = 602, left = 0 }, { item = 601, left = 2158 }, { item = 603, left = LESSONS[603].time } },
            since = now,
        }
    end
    return session.lessons
end

-- Time runs down the running slot (the first unfinished one), then the next.
local function Advance(t)
    local now = server.now()
    local spent = now - t.since
    t.since = now
    for _, s in ipairs(t.slots) do
        if spent <= 0 then break end
        if s.left > 0 then
            local take = math.min(spent, s.left)
            s.left, spent = s.left - take, spent - take
        end
    end
end

local function SendSlots(conn, t)
    Advance(t)
    local list, running = {}, false
    for i, s in ipairs(t.slots) do
        local state = 2
        if s.left > 0 then
            state = running and 3 or 1
            running = true
        end
        list[#list + 1] = { ItemID = s.item, RemainTime = s.left, Index = i, State = state }
    end
    Flow(conn, 24, 1, list)
end

local function SendAttrs(conn, t)
    local data = {}
    for i, name in ipairs(ATTRS) do
        data[name .. "Lv"], data[name .. "Exp"], data[name .. "Value"] = LevelOf(t.exp[i]), t.exp[i], 0
    end
    Flow(conn, 24, 0, data)
end

local function SendItem(conn, t, id)
    Flow(conn, 21, 0, { { ItemUID = LESSONS[id].uid, ItemID = id, Amount = t.held[id] } })
end

local function Index(msg) return type(msg) == "table" and tonumber(msg.Index) or 0 end

Server.afterLogin = Server.afterLogin or {}
Server.afterLogin[#Server.afterLogin + 1] = function(conn, session)
    if not session then return end
    local t = State(session)
    local items = {}
    for id, l in pairs(LESSONS) do
        if t.held[id] > 0 then items[#items + 1] = { ItemUID = l.uid, ItemID = id, Amount = t.held[id] } end
    end
    table.sort(items, function(a, b) return a.ItemID < b.ItemID end)
    Flow(conn, 21, 0, items)
    SendSlots(conn, t)
end

Server.On("world", Protocol.C_LESSON_USE, function(conn, msg, session)
    if not session then return end
    local t = State(session)
    local id = type(msg) == "table" and tonumber(msg.ItemID) or 0
    if not LESSONS[id] or t.held[id] <= 0 or #t.slots >= MAX_SLOTS then return end
    Advance(t)
    t.held[id] = t.held[id] - 1
    t.slots[#t.slots + 1] = { item = id, left = LESSONS[id].time }
    SendItem(conn, t, id)
    SendSlots(conn, t)
end)

-- A lesson not yet finished goes back to the items; the one behind it moves up.
Server.On("world", Protocol.C_LESSON_CANCEL, function(conn, msg, session)
    if not session then return end
    local t = State(session)
    Advance(t)
    local s = t.slots[Index(msg)]
    if s and s.left > 0 then
        table.remove(t.slots, Index(msg))
        t.held[s.item] = t.held[s.item] + 1
        SendItem(conn, t, s.item)
    end
    SendSlots(conn, t)
end)

local function Collect(t, i)
    local s = t.slots[i]
    if not s or s.left > 0 then return false end
    local l = LESSONS[s.item]
    t.exp[l.attr] = t.exp[l.attr] + l.exp
    table.remove(t.slots, i)
    return true
end

-- A slot that is not finished is refused: the slots go out unchanged.
Server.On("world", Protocol.C_LESSON_COLLECT, function(conn, msg, session)
    if not session then return end
    local t = State(session)
    Advance(t)
    if Collect(t, Index(msg)) then SendAttrs(conn, t) end
    SendSlots(conn, t)
end)

Server.On("world", Protocol.C_LESSON_COLLECT_ALL, function(conn, msg, session)
    if not session then return end
    local t = State(session)
    Advance(t)
    local any = false
    for i = #t.slots, 1, -1 do any = Collect(t, i) or any end
    if any then SendAttrs(conn, t) end
    SendSlots(conn, t)
end)

Server.On("world", Protocol.C_LESSON_FINISH, function(conn, msg, session)
    if not session then return end
    local t = State(session)
    for _, s in ipairs(t.slots) do s.left = 0 end
    SendSlots(conn, t)
end)

-- The profile: the avatar, its frame (owned ones only: 999 and those of flow 60) and the room card.
local function SendRecord(conn, session)
    local record = session.account and Accounts.Find(session.account)
    if not record or record.PlayerID == 0 then return end
    local player = PlayerWorld.Record(record)
    player.CurrencyList = nil
    if session.selfInfo then player.SelfInfo = session.selfInfo end
    for k, v in pairs(session.profile or {}) do player[k] = v end
    Flow(conn, 8, 0, player)
end

local function Profile(session)
    session.profile = session.profile or {}
    return session.profile
end

Server.On("world", Protocol.C_CHANGE_ICON, function(conn, msg, session)
    local id = type(msg) == "table" and tonumber(msg.CardID) or 0
    if not session or id <= 0 then return end
    local p = Profile(session)
    p.Icon, p.IconEvolve = id, msg.Evolved == true
    SendRecord(conn, session)
end)

Server.On("world", Protocol.C_CHANGE_AVATAR_FRAME, function(conn, msg, session)
    local id = type(msg) == "table" and tonumber(msg.FrameID) or 0
    if not session or id ~= 999 then return end
    Profile(session).AvatarFrame = id
    SendRecord(conn, session)
end)

Server.On("world", Protocol.C_CHANGE_ROOM_ICON, function(conn, msg, session)
    local id = type(msg) == "table" and tonumber(msg.CardID) or 0
    if not session or id < 0 then return end
    local p = Profile(session)
    p.RoomIcon, p.RoomIconEvolved = id, msg.Evolved == true
    SendRecord(conn, session)
end)
