-- The world server: entering the chosen world; a reconnect's entry takes up the
-- session of the lost connection it names (35_login.lua).
Server.On("world", Protocol.C_ENTER_WORLD, function(conn, msg, session)
    local world = type(msg) == "table" and tonumber(msg.world) or nil
    if type(msg) == "table" and msg.resume ~= nil and Server.Resume and Server.Resume(conn, msg.resume) then
        session = Server.sessions[conn]
    end
    if session then session.world = world end
    Server.Reply(conn, Protocol.S_ENTER_WORLD, { ok = world ~= nil, world = world })
end)
