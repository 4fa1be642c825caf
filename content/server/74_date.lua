-- Dates and outings of the sample world: the outings the player holds (on top of the
-- two the pet's world sends, 60_social.lua) and the answers to going out, unlocking a
-- special outing with date coins (currency 4) and finishing an outing (flow 39); the
-- date keys bought at the item mall come back in the player record (flow 8). Date
-- stories enter through the stage entry (63_stage.lua).
local function Flow(conn, flow, op, data)
    Server.Reply(conn, Protocol.S_FLOW, { flow = flow, op = op, data = data })
end

-- Places and outings of C_OutDoor: the normal outing the world picks at each place,
-- and the special outings with their unlock price.
local NORMAL = { [1] = 101, [2] = 201 }
local SPECIAL = { [102] = 2, [202] = 50 }
local DATE_COIN = 4
local DATE_KEY_CLASS, DATE_KEY_VALUE = 3, 5

local function Outings(session)
    session.outings = session.outings or {
        [101] = { lock = false, seen = true }, [102] = { lock = true, seen = false }, [202] = { lock = true, seen = false },
    }
    return session.outings
end
local function Record(id, o) return { ID = id, IsLock = o.lock, HasSeen = o.seen } end
local function WholeNumber(v)
    v = tonumber(v)
    if not v or v ~= math.floor(v) or v < 1 then return nil end
    return v
end

Server.afterLogin = Server.afterLogin or {}
Server.afterLogin[#Server.afterLogin + 1] = function(conn, session)
    if not session then return end
    session.outings = nil
    local o = Outings(session)
    Flow(conn, 39, 0, { Record(202, o[202]) })
end

Server.On("world", Protocol.C_OUTDOOR_ENTER_NORMAL, function(conn, msg, session)
    local place = WholeNumber(type(msg) == "table" and msg.place)
    local id = place and NORMAL[place]
    if not id or not session then
        server.log("outing: no normal outing at place " .. tostring(place))
        return
    end
    session.outingEntered = id
    Flow(conn, 39, 1, { ID = id })
end)

Server.On("world", Protocol.C_OUTDOOR_ENTER_SPECIAL, function(conn, msg, session)
    local id = WholeNumber(type(msg) == "table" and msg.id)
    local o = id and session and Outings(session)[id]
    if not o or o.lock then
        server.log("outing: special outing " .. tostring(id) .. " not held or locked")
        return
    end
    session.outingEntered = id
    Flow(conn, 39, 1, { ID = id })
end)

-- The unlock: a held, locked special outing for its price in date coins.
Server.On("world", Protocol.C_OUTDOOR_UNLOCK, function(conn, msg, session)
    local id = WholeNumber(type(msg) == "table" and msg.id)
    local o = id and session and Outings(session)[id]
    if not o or not o.lock or not SPECIAL[id] then
        server.log("outing: no locked special outing " .. tostring(id))
        return
    end
    local balance = PlayerWorld.Balances(session)
    if not PlayerWorld.Pay(balance, DATE_COIN, SPECIAL[id]) then
        server.log("outing: date coins short for " .. id)
        return
    end
    o.lock = false
    Flow(conn, 7, 0, { CurrencyList = balance })
    Flow(conn, 39, 3, { Record(id, o) })
end)

-- The end of the outing entered: a special outing is seen (it leaves the panel), a
-- normal one gives a date coin.
local function Finish(conn, session, special)
    local id = session and session.outingEntered
    if not id or (SPECIAL[id] ~= nil) ~= special then
        server.log("outing: no outing of that kind entered")
        return
    end
    session.outingEntered = nil
    local o = Outings(session)
    if special then
        o[id].seen = true
        Flow(conn, 39, 4, { Record(id, o[id]) })
    else
        local balance = PlayerWorld.Balances(session)
        balance[DATE_COIN] = (balance[DATE_COIN] or 0) + 1
        Flow(conn, 7, 0, { CurrencyList = balance })
        if o[id] then Flow(conn, 39, 4, { Record(id, o[id]) }) end
    end
end
Server.On("world", Protocol.C_OUTDOOR_FINISH_NORMAL, function(conn, _, session) Finish(conn, session, false) end)
Server.On("world", Protocol.C_OUTDOOR_FINISH_SPECIAL, function(conn, _, session) Finish(conn, session, true) end)

-- Date keys from the item mall's pay shelf: the pool's keys join the player's, the
-- record goes out again with them (the mall has sent the purchase count already).
Server.onPurchase = Server.onPurchase or {}
Server.onPurchase[#Server.onPurchase + 1] = function(conn, session, goods, num)
    if goods.class ~= DATE_KEY_CLASS or goods.value ~= DATE_KEY_VALUE or not session then return end
    local record = session.account and Accounts.Find(session.account)
    if not record or record.PlayerID == 0 then return end
    record.DateKey = (record.DateKey or 3) + (goods.keys or 1) * num
    local player = PlayerWorld.Record(record)
    player.CurrencyList = nil
    Flow(conn, 8, 0, player)
end
