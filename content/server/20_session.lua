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

-- The period of the sample world's events (server seconds): from the start of the game day,
-- 05:00, three days ago to the minute before the game day eleven days on.
function Server.EventPeriod()
    local now = server.now()
    local t = os.date("*t", now)
    local day = os.time({ year = t.year, month = t.month, day = t.day, hour = 5, min = 0, sec = 0 })
    if now < day then day = day - 86400 end
    return day - 3 * 86400, day + 11 * 86400 - 60
end

-- Gives an event record of flow 66 its period, from `b` to `e` (server seconds; by default
-- from the start of the game day, 05:00, three days ago to the minute before the game day
-- eleven days on), with the period text written as the client writes one
-- ("12/17 05:00 ~ 12/31 04:59").
function Server.Dated(event, b, e)
    if not b then b, e = Server.EventPeriod() end
    local function text(s)
        local d = os.date("*t", s)
        return string.format("%d/%d %02d:%02d", d.month, d.day, d.hour, d.min)
    end
    event.Time, event.BeginTime, event.EndTime = text(b) .. " ~ " .. text(e), b, e
    return event
end

-- What the feature files do on each keep-alive of the world, after its answer:
-- tick(conn, session). The client sends one every 3 s once its login has ended.
Server.onKeepAlive = Server.onKeepAlive or {}

for _, kind in ipairs({ "login", "world" }) do
    Server.On(kind, Protocol.C_KEEPALIVE, function(conn, msg, session)
        Server.Reply(conn, Protocol.S_KEEPALIVE, Clock())
        if kind ~= "world" then return end
        for _, tick in ipairs(Server.onKeepAlive) do tick(conn, session) end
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
