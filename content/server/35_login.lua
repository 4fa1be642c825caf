-- The login: the login server checks the SDK account and hands out a one-time
-- ticket; the world server takes the ticket (never an account name alone), finds
-- or creates the account and answers with the clock and the player record, or
-- without a record for an account that has no character yet.
local TICKET_SECONDS = 60
local tickets = {}  -- ticket -> { account, expires }

-- Login result codes of the client (1 ok, 2 user name, 4 server error, 32 bad ticket).
local OK, USERNAME_ERROR, SERVER_ERROR, TICKET_INVALID = 1, 2, 4, 32

local function NewTicket()
    local parts = {}
    for i = 1, 4 do parts[i] = string.format("%08x", math.random(0, 0x7fffffff)) end
    return table.concat(parts)
end

local function Text(value)
    return type(value) == "string" and value or ""
end

math.randomseed(os.time())

-- A world session the client may take up again on a new connection after losing
-- its link: the world entry of its reconnect try names the token the world login
-- gave it (token -> the session's own table, account, locks and all).
local resumes = {}

function Server.Resume(conn, token)
    local session = type(token) == "string" and resumes[token]
    if not session then return false end
    Server.sessions[conn] = session
    return true
end

Server.On("login", Protocol.C_LOGIN, function(conn, msg)
    msg = type(msg) == "table" and msg or {}
    local account, token = Text(msg.account), Text(msg.token)
    if account == "" or #account > 128 or token == "" then
        Server.Reply(conn, Protocol.S_LOGIN, { ok = false, code = USERNAME_ERROR })
        return
    end
    local now = server.now()
    for t, entry in pairs(tickets) do
        if entry.expires < now then tickets[t] = nil end
    end
    local ticket = NewTicket()
    tickets[ticket] = { account = account, expires = now + TICKET_SECONDS }
    Server.Reply(conn, Protocol.S_LOGIN, { ok = true, code = OK, ticket = ticket })
end)

local function WorldName(id)
    for _, w in ipairs(Server.worlds or {}) do
        if w.WorldServerID == id then return w.WorldServerName end
    end
    return ""
end

Server.On("world", Protocol.C_WORLD_LOGIN, function(conn, msg, session)
    msg = type(msg) == "table" and msg or {}
    local entry = tickets[Text(msg.ticket)]
    tickets[Text(msg.ticket)] = nil  -- one use only
    if not entry or entry.expires < server.now() or entry.account ~= Text(msg.account) then
        Server.Reply(conn, Protocol.S_WORLD_LOGIN, { ok = false, code = TICKET_INVALID })
        return
    end
    local world = tonumber(msg.world) or 0
    local record = Accounts.Find(entry.account) or Accounts.Create(entry.account)
    if not record then
        Server.Reply(conn, Protocol.S_WORLD_LOGIN, { ok = false, code = SERVER_ERROR })
        return
    end
    local answer = { ok = true, clock = Server.Clock(), world = world, server_name = WorldName(world) }
    if session then
        session.account = entry.account
        session.world = world
        session.newPlayer = record.PlayerID == 0  -- the character comes in the first story
        if session.resume then resumes[session.resume] = nil end
        session.resume = NewTicket()
        resumes[session.resume] = session
        answer.resume = session.resume
    end
    if record.PlayerID ~= 0 then
        answer.player = PlayerWorld.Record(record)  -- flows 8 and 7 (45_player.lua)
    end
    Server.Reply(conn, Protocol.S_WORLD_LOGIN, answer)
end)
