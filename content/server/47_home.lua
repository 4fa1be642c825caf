-- The home page's share of the sample world: the daily dialogue gift's state
-- after the login, and the answers to the day's automatic sign-in and to taking
-- the gift. Every store flow travels as S_FLOW { flow, op, data } (scripts/flows.lua).
local function Flow(conn, flow, op, data)
    Server.Reply(conn, Protocol.S_FLOW, { flow = flow, op = op, data = data })
end

local GIFT_GROUP, GIFT_ACTOR, GIFT_STAGE = 1, 1, 1

local function Gift(session, taken)
    return { { Group = GIFT_GROUP, Actor = GIFT_ACTOR, Stage = GIFT_STAGE, HasReward = taken,
               ResetTime = server.now() + 86400 } }
end

Server.afterLogin[#Server.afterLogin + 1] = function(conn, session)
    Flow(conn, 68, 0, Gift(session, session.giftTaken == true))
end

-- The gift of the group is taken once a day: the state comes back taken.
Server.On("world", Protocol.C_REWARD_DAILY_DIALOG_GIFT, function(conn, msg, session)
    local group = type(msg) == "table" and tonumber(msg.group) or 0
    if group ~= GIFT_GROUP then return end
    session.giftTaken = true
    Flow(conn, 21, 3, { { ItemID = 301, Amount = 1 } })
    Flow(conn, 68, 0, Gift(session, true))
end)

-- The day's sign-in: today becomes signed and the player is told, once. A second ask
-- of the same session (the home screen may come up again before the first answer)
-- gets today's state without a second notice.
Server.On("world", Protocol.C_AUTO_SIGN_TODAY, function(conn, msg, session)
    local day = tonumber(os.date("%d", server.now())) or 1
    Flow(conn, 34, 1, { { Day = day, State = 1 } })
    if session.signedDay == day then return end
    session.signedDay = day
    Flow(conn, 34, 3, { SignDay = day })
end)
