-- The world server: entering the chosen world.
Server.On("world", Protocol.C_ENTER_WORLD, function(conn, msg, session)
    local world = type(msg) == "table" and tonumber(msg.world) or nil
    if session then session.world = world end
    Server.Reply(conn, Protocol.S_ENTER_WORLD, { ok = world ~= nil, world = world })
end)
