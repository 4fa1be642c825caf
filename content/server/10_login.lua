-- The login server: the world-server list and the client version check.
-- Two worlds; the second is in maintenance (state 0, shown as not open).
local WORLDS = {
    { WorldServerID = 1, WorldServerName = "星光一服", WorldServerOnlineUser = 1280,
      WorldServerPopulation = 72, WorldServerState = 1, WorldServerMatch = 0,
      WorldServerCharacter = 0, WorldServerOrder = 1 },
    { WorldServerID = 2, WorldServerName = "星光二服", WorldServerOnlineUser = 0,
      WorldServerPopulation = 0, WorldServerState = 0, WorldServerMatch = 0,
      WorldServerCharacter = 0, WorldServerOrder = 2 },
}

Server.worlds = WORLDS

Server.On("login", Protocol.C_SERVER_LIST, function(conn)
    local list = {}
    for i, w in ipairs(WORLDS) do
        local record = {}
        for k, v in pairs(w) do record[k] = v end
        -- Every world of the sample runs on this process's world listener.
        record.WorldServerIPStr = server.host
        record.WorldServerPort = server.world_port
        list[i] = record
    end
    Server.Reply(conn, Protocol.S_SERVER_LIST, { servers = list })
end)

Server.On("login", Protocol.C_VERSION, function(conn, msg)
    local version = type(msg) == "table" and tostring(msg.version) or ""
    if server.version == "" or version == server.version then
        Server.Reply(conn, Protocol.S_VERSION, { ok = true })
    else
        Server.Reply(conn, Protocol.S_VERSION, { ok = false, text = "請更新至版本 " .. server.version })
    end
end)
