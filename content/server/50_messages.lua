-- The servers' own session messages: the game-data answer, a new SDK login, error
-- codes and messages to the player (toasts, boxes, the shutdown announcements).
Server.On("login", Protocol.C_GAME_DATA, function(conn, msg)
    -- Every account of the sample world has game data except those named "new...".
    local account = type(msg) == "table" and tostring(msg.account or "") or ""
    Server.Reply(conn, Protocol.S_GAME_DATA, { has = account:sub(1, 3) ~= "new" })
end)

-- Text 19050: "the server closes in {0}"; text 1052: "the server has closed".
local SHUTDOWN_TEXT, CLOSED_TEXT = 19050, 1052

local TEST = {
    autologin = function(conn)
        Server.Reply(conn, Protocol.S_AUTO_LOGIN, {})
    end,
    error = function(conn, msg)
        Server.Reply(conn, Protocol.S_ERROR_CODE, { code = msg.code or 0, param = msg.param or 0 })
    end,
    message = function(conn, msg)
        Server.Reply(conn, Protocol.S_SHOW_MESSAGE, { op = msg.op or 0, type = msg.type or 0,
            text_index = msg.text_index, parameter = msg.parameter, str = msg.str })
    end,
    shutdown = function(conn, msg)
        Server.Reply(conn, Protocol.S_SHOW_MESSAGE, { op = 1, type = 1, text_index = SHUTDOWN_TEXT,
            parameter = msg.seconds or 600 })
    end,
    closed = function(conn)
        Server.Reply(conn, Protocol.S_SHOW_MESSAGE, { op = 2, type = 2, text_index = CLOSED_TEXT, parameter = 0 })
    end,
}

for _, kind in ipairs({ "login", "world" }) do
    Server.On(kind, Protocol.C_TEST_SESSION, function(conn, msg)
        local test = type(msg) == "table" and TEST[msg.kind] or nil
        if test then test(conn, msg) else server.log("no session test " .. tostring(type(msg) == "table" and msg.kind)) end
    end)
end
