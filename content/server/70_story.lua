-- The story scenes' answers: a new player's name is kept in the account and
-- accepted with flow 1 (a name of no characters or over the limits is refused
-- silently, as the client then lets the player try again); a stage choice is
-- only taken.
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

Server.On("world", Protocol.C_CREATE_CHARACTER, function(conn, msg, session)
    local sur = type(msg) == "table" and tostring(msg.SurName or "") or ""
    local given = type(msg) == "table" and tostring(msg.GivenName or "") or ""
    if sur == "" or given == "" or Units(sur) > 3 or Units(given) > 4 then return end
    local record = session and session.account and Accounts.Find(session.account)
    if record then
        record.PlayerLastName, record.PlayerFirstName = sur, given
        if record.PlayerID == 0 then
            record.PlayerID = Accounts.nextId
            Accounts.nextId = Accounts.nextId + 1
        end
        if record.PlayerLv == 0 then record.PlayerLv = 1 end
        record.CreateCharacterTime = server.now()
        Accounts.Save()
    end
    Flow(conn, 1, 0, {})
end)

Server.On("world", Protocol.C_DIALOG_STAGE_SELECT, function() end)

-- A tutorial ran: its row is open and its tutorial executed from now on.
Server.On("world", Protocol.C_EXECUTE_NOVICE_TEACH, function(conn, msg)
    local id = type(msg) == "table" and tonumber(msg.id) or 0
    -- A story's own tutorial steps name no row: nothing to open.
    if id <= 0 then return end
    Server.Reply(conn, Protocol.S_LOCK_INFO,
                 { op = 1, locks = { { LockID = id, IsLock = false, HasExeNoviceTeach = true } } })
end)

-- The tutorial steps the player saw, kept with the session (row, script, text id).
Server.On("world", Protocol.C_LOG_NOVICE_TEACH, function(conn, msg, session)
    if type(msg) ~= "table" or type(session) ~= "table" then return end
    session.noviceLog = session.noviceLog or {}
    table.insert(session.noviceLog, { id = tonumber(msg.id) or 0, file = tostring(msg.file or ""),
                                      text = tonumber(msg.text) or 0 })
end)
