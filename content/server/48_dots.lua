-- The notification dots of the sample world: after the login the unread mails
-- and messenger conversations (flow 47 operation 1) and a quiz result (flow 51);
-- a request to drop a dot comes back as its removal (flow 47 operation 2).
local function Flow(conn, flow, op, data)
    Server.Reply(conn, Protocol.S_FLOW, { flow = flow, op = op, data = data })
end

local MAIL, LINE = 21, 1  -- ERedPointType
local QUIZ_EVENT, QUIZ_GROUP = 5103, 1

local function Ids(list)
    local set = {}
    for i, id in ipairs(list) do set[i] = { Data = id } end
    return set
end

Server.afterLogin = Server.afterLogin or {}
Server.afterLogin[#Server.afterLogin + 1] = function(conn, session)
    Flow(conn, 47, 1, { { Type = MAIL, DataSet = Ids({ 2, 3 }) }, { Type = LINE, DataSet = Ids({ 3 }) } })
    Flow(conn, 51, 1, { { RecommendID = QUIZ_EVENT, Group = QUIZ_GROUP, Result = 2, IsCompleted = false } })
end

Server.On("world", Protocol.C_REMOVE_RED_POINT, function(conn, msg)
    local t = type(msg) == "table" and tonumber(msg.Type) or 0
    local id = type(msg) == "table" and tonumber(msg.Data) or 0
    Flow(conn, 47, 2, { { Type = t, DataSet = Ids({ id }) } })
end)
