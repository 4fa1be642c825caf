-- The phone scenes' share of the sample world: the answers to a chat reply, a chat
-- read to its end and a call heard to its end, each a flow 26 update (S_FLOW, see
-- scripts/flows.lua) of the chat or call as the world keeps it for the session.
-- With --phone-news (the world of ./dev.sh run) the login also brings a new chat and
-- an incoming call, announced by their pop-ups; the worlds of the tests send the
-- login's data alone unless they ask for the news.
local function Flow(conn, flow, op, data)
    Server.Reply(conn, Protocol.S_FLOW, { flow = flow, op = op, data = data })
end

-- The chats and calls the login sends (friends' file): the world's copy to answer from.
local function Phone(now)
    return {
        lines = {
            [1] = { LineID = 1, IsPost = true, GetTime = now - 7200, RepeatTimes = 0, IsFinish = true,
                    Selection = { { SelectID = 101, Select = 2 } } },
            [3] = { LineID = 3, IsPost = true, GetTime = now - 300, RepeatTimes = 0, IsFinish = false, Selection = {} },
        },
        records = { [1] = { RecordID = 1, GetTime = now - 1800, IsFinish = false } },
    }
end

local NEW_LINE, NEW_RECORD = 5, 2

local function PhoneOf(session)
    if session and not session.phone then session.phone = Phone(server.now()) end
    return session and session.phone or Phone(server.now())
end

-- A chat the world does not know yet (started from the post list, say) starts empty.
local function LineOf(phone, id)
    local line = phone.lines[id]
    if not line then
        line = { LineID = id, IsPost = true, GetTime = server.now(), RepeatTimes = 0, IsFinish = false, Selection = {} }
        phone.lines[id] = line
    end
    return line
end

Server.afterLogin = Server.afterLogin or {}
Server.afterLogin[#Server.afterLogin + 1] = function(conn, session)
    local phone = PhoneOf(session)
    if not server.phone_news then return end
    local now = server.now()
    -- Operations 0 and 2 announce what the player did not hold: the pop-ups show them.
    local line = LineOf(phone, NEW_LINE)
    line.GetTime = now
    Flow(conn, 26, 0, { line })
    local record = { RecordID = NEW_RECORD, GetTime = now, IsFinish = false }
    phone.records[NEW_RECORD] = record
    Flow(conn, 26, 2, { record })
end

-- A reply: the answer joins the chat's answers once per choice group.
Server.On("world", Protocol.C_LINE_REPLY, function(conn, msg, session)
    local id = type(msg) == "table" and tonumber(msg.LineID) or 0
    local group = type(msg) == "table" and tonumber(msg.SelectID) or 0
    local select = type(msg) == "table" and tonumber(msg.Select) or 0
    if id == 0 or group == 0 or select < 1 or select > 3 then return end
    local line = LineOf(PhoneOf(session), id)
    local known = false
    for _, s in ipairs(line.Selection) do
        if s.SelectID == group then known = true end
    end
    if not known then line.Selection[#line.Selection + 1] = { SelectID = group, Select = select } end
    Flow(conn, 26, 0, { line })
end)

Server.On("world", Protocol.C_FINISH_LINE, function(conn, msg, session)
    local id = type(msg) == "table" and tonumber(msg.LineID) or 0
    if id == 0 then return end
    local line = LineOf(PhoneOf(session), id)
    line.IsFinish = true
    Flow(conn, 26, 0, { line })
end)

Server.On("world", Protocol.C_FINISH_RECORD, function(conn, msg, session)
    local id = type(msg) == "table" and tonumber(msg.RecordID) or 0
    if id == 0 then return end
    local phone = PhoneOf(session)
    local record = phone.records[id] or { RecordID = id, GetTime = server.now() }
    record.IsFinish = true
    phone.records[id] = record
    Flow(conn, 26, 2, { record })
end)
