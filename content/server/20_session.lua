-- Answers both servers give: keep-alive with the server clock, connection check, echo.
local function Clock()
    local now = server.now()
    local t = os.date("*t", now)
    return {
        server_time = now,
        start_time = server.start_time,
        second_of_day = t.hour * 3600 + t.min * 60 + t.sec,
        week_day = (t.wday + 5) % 7 + 1,  -- 1 Monday .. 7 Sunday
    }
end

Server.Clock = Clock

for _, kind in ipairs({ "login", "world" }) do
    Server.On(kind, Protocol.C_KEEPALIVE, function(conn)
        Server.Reply(conn, Protocol.S_KEEPALIVE, Clock())
    end)
    Server.On(kind, Protocol.C_CHECK, function(conn)
        Server.Reply(conn, Protocol.S_CHECK, { ok = true })
    end)
    Server.On(kind, Protocol.C_ECHO, function(conn, msg)
        Server.Reply(conn, Protocol.S_ECHO, msg)
    end)
    -- Test commands: an enforced return to login with its reason, or a dropped connection.
    Server.On(kind, Protocol.C_TEST_KICK, function(conn, msg)
        Server.Reply(conn, Protocol.S_ENFORCE_RETURN, { reason = type(msg) == "table" and msg.reason or 0 })
        server.close(conn)
    end)
    Server.On(kind, Protocol.C_TEST_DROP, function(conn)
        server.close(conn)
    end)
end
