-- The world's answer to the after-login request: the player's feature locks
-- (by unlock-table row id) and the time version of each server table kind that
-- differs from what the client reported.
local LOCKS = {
    { LockID = 1, IsLock = false, HasExeNoviceTeach = true },   -- back to the map
    { LockID = 2, IsLock = false, HasExeNoviceTeach = true },   -- characters, tutorial done
    { LockID = 3, IsLock = true, HasExeNoviceTeach = false },   -- cards (C_TEST_UNLOCK 3 opens them)
    { LockID = 4, IsLock = true, HasExeNoviceTeach = false },   -- phone
    { LockID = 5, IsLock = true, HasExeNoviceTeach = false },   -- item mall
    { LockID = 6, IsLock = false, HasExeNoviceTeach = false },  -- recommended activity
    { LockID = 7, IsLock = true, HasExeNoviceTeach = false },
    { LockID = 8, IsLock = true, HasExeNoviceTeach = false },
    { LockID = 9, IsLock = true, HasExeNoviceTeach = false },   -- hard stages
    { LockID = 21, IsLock = false, HasExeNoviceTeach = true },  -- the home page's cat button
    { LockID = 22, IsLock = true, HasExeNoviceTeach = false },  -- the home page's red carpet (C_TEST_UNLOCK 22)
    { LockID = 23, IsLock = false, HasExeNoviceTeach = true },  -- daily stages: the banner's daily page
    { LockID = 24, IsLock = false, HasExeNoviceTeach = true },  -- the home page's name and level bar
    { LockID = 25, IsLock = true, HasExeNoviceTeach = false },  -- a second lock on the red carpet
    { LockID = 26, IsLock = false, HasExeNoviceTeach = true },  -- the calendar's dots
    { LockID = 27, IsLock = false, HasExeNoviceTeach = true },  -- the mail dots
    { LockID = 28, IsLock = false, HasExeNoviceTeach = true },  -- the friend dots
    { LockID = 29, IsLock = false, HasExeNoviceTeach = true },  -- new voice and quiz dots
    { LockID = 31, IsLock = false, HasExeNoviceTeach = false }, -- the normal stage's tutorial, not played yet
    { LockID = 32, IsLock = false, HasExeNoviceTeach = false }, -- and its fans' tutorial
    { LockID = 33, IsLock = false, HasExeNoviceTeach = false }, -- the bubble game's first-time hints are due
    { LockID = 34, IsLock = false, HasExeNoviceTeach = false }, -- the message game's tutorial is due
    { LockID = 37, IsLock = false, HasExeNoviceTeach = true },  -- the pet hub's tutorial, played (C_TEST_UNLOCK 37 brings it back)
    { LockID = 38, IsLock = false, HasExeNoviceTeach = true },  -- the show tutorial, played (C_TEST_UNLOCK 38 brings it back)
    { LockID = 39, IsLock = false, HasExeNoviceTeach = true },  -- experts join main stages
}

-- The rows changed during this session (test unlocks, the pet tutorial's end): a later
-- after-login request sends them as they now stand.
local function SessionLocks(session)
    if type(session) ~= "table" then return {} end
    session.locks = session.locks or {}
    return session.locks
end

-- Sets one row for this session and tells the client (op 1).
function Server.SetLock(conn, session, id, isLock, executed)
    local row = { LockID = id, IsLock = isLock, HasExeNoviceTeach = executed }
    SessionLocks(session)[id] = row
    Server.Reply(conn, Protocol.S_LOCK_INFO, { op = 1, locks = { row } })
end

-- Kind (EDataSyncType) -> version: shelves, sell records, recharge rewards; the
-- feature files add the kinds of the tables they send.
Server.dataVersions = Server.dataVersions or {}
for kind, version in pairs({ [1] = 1797465600, [3] = 1797465601, [5] = 1797465602 }) do
    Server.dataVersions[kind] = version
end
-- What the feature files send after the login, before the versions: send(conn, session).
Server.afterLogin = Server.afterLogin or {}

Server.On("world", Protocol.C_MIGRATION_AFTER, function(conn, msg, session)
    local changed, locks = SessionLocks(session), {}
    for i, row in ipairs(LOCKS) do locks[i] = changed[row.LockID] or row end
    Server.Reply(conn, Protocol.S_LOCK_INFO, { op = 0, locks = locks })
    for _, send in ipairs(Server.afterLogin) do send(conn, session) end
    local held = {}
    for _, v in ipairs(type(msg) == "table" and msg.versions or {}) do
        held[tonumber(v.Type) or -1] = tonumber(v.TimeVersion)
    end
    local changed = {}
    for kind, version in pairs(Server.dataVersions) do
        if held[kind] ~= version then changed[#changed + 1] = { Type = kind, TimeVersion = version } end
    end
    table.sort(changed, function(a, b) return a.Type < b.Type end)
    Server.Reply(conn, Protocol.S_DATA_VERSION, { versions = changed })
    Server.Reply(conn, Protocol.S_MIGRATION_DONE, {})  -- the login data are complete
end)

-- Test command: the feature of that row opens during play.
Server.On("world", Protocol.C_TEST_UNLOCK, function(conn, msg, session)
    local id = type(msg) == "table" and tonumber(msg.id) or 0
    Server.SetLock(conn, session, id, false, false)
end)
