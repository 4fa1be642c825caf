-- The sample servers' dispatch: zy-server calls OnServerEvent(kind, conn, event, cmd, msg)
-- for every connection event of its login ("login") and world ("world") listeners.
-- Later answers only add handlers with Server.On; the C++ side stays as it is.
--
-- What zy-server gives the scripts (global table "server"):
--   server.host, server.login_port, server.world_port, server.http_port, server.version,
--   server.start_time, server.accounts_file ("" when the accounts are kept in memory only),
--   server.phone_news (true with --phone-news: the phone's news after each login)
--   server.send(conn, cmd, value) -> true | nil, err
--   server.close(conn)
--   server.log(text)
--   server.now() -> seconds since the epoch
Server = { handlers = { login = {}, world = {} }, sessions = {}, http = {} }

function Server.On(kind, cmd, handler)
    Server.handlers[kind][cmd] = handler
end

-- The patch server's pages: handler(query) -> body[, content type][, status].
function Server.Http(path, handler)
    Server.http[path] = handler
end

-- zy-server calls OnHttpRequest(method, path, query) for every HTTP request and
-- answers with the status, body and content type it returns.
function OnHttpRequest(method, path, query)
    local handler = Server.http[path]
    if not handler then return 404, "not found: " .. path, "text/plain; charset=utf-8" end
    local body, type, status = handler(query)
    return status or 200, body or "", type or "text/plain; charset=utf-8"
end

function Server.Reply(conn, cmd, msg)
    local ok, err = server.send(conn, cmd, msg)
    if not ok then server.log("send to " .. conn .. " failed: " .. tostring(err)) end
end

function OnServerEvent(kind, conn, event, cmd, msg)
    if event == "open" then
        Server.sessions[conn] = { kind = kind }
    elseif event == "close" then
        Server.sessions[conn] = nil
    elseif event == "message" then
        local handler = Server.handlers[kind][cmd]
        if handler then
            handler(conn, msg, Server.sessions[conn])
        else
            server.log(kind .. ": no handler for command " .. tostring(cmd))
        end
    end
end
