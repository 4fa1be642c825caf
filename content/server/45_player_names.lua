-- The player's names, profile text and team names. A rename is kept in the
-- account and answered with the player record (flow 8); the profile text and
-- team names last for the session, answered with the record or the teams
-- (flow 10). Texts over the client's limits, or empty, are refused silently.
local function Flow(conn, flow, op, data)
    Server.Reply(conn, Protocol.S_FLOW, { flow = flow, op = op, data = data })
end

local function Units(text)  -- UTF-16 units of a UTF-8 text
    local n = 0
    for c in text:gmatch("[%z\1-\127\194-\244][\128-\191]*") do
        n = n + ((c:byte() >= 240) and 2 or 1)
    end
    return n
end

local function Text(msg, key)
    return type(msg) == "table" and type(msg[key]) == "string" and msg[key] or ""
end

local function SendRecord(conn, session, record)
    local player = PlayerWorld.Record(record)
    player.CurrencyList = nil
    if session.selfInfo then player.SelfInfo = session.selfInfo end
    Flow(conn, 8, 0, player)
end

local function RecordOf(session)
    local record = session and session.account and Accounts.Find(session.account)
    if record and record.PlayerID ~= 0 then return record end
    server.log("names: no player in this session")
end

Server.On("world", Protocol.C_CHANGE_NAME, function(conn, msg, session)
    local record = RecordOf(session)
    local sur, given = Text(msg, "SurName"), Text(msg, "GivenName")
    if not record or sur == "" or given == "" or Units(sur) > 3 or Units(given) > 4 then return end
    record.PlayerLastName, record.PlayerFirstName = sur, given
    Accounts.Save()
    SendRecord(conn, session, record)
end)

Server.On("world", Protocol.C_SET_SELF_INFO, function(conn, msg, session)
    local record = RecordOf(session)
    local text = Text(msg, "SelfInfo")
    if not record or text == "" or Units(text) > 20 then return end
    session.selfInfo = text
    SendRecord(conn, session, record)
end)

Server.On("world", Protocol.C_SET_TEAM_NAME, function(conn, msg, session)
    local id = type(msg) == "table" and tonumber(msg.TeamID) or -1
    local name = Text(msg, "TeamName")
    if not session or name == "" or Units(name) > 10 then return end
    local known = false
    for _, t in ipairs(PlayerWorld.TEAMS) do known = known or t.TeamID == id end
    if not known then
        server.log("team name: no team " .. tostring(id))
        return
    end
    session.teamNames = session.teamNames or {}
    session.teamNames[id] = name
    Flow(conn, 10, 0, PlayerWorld.Teams(session))
end)
