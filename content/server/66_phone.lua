-- The phone scenes' share of the sample world: the answers to a chat reply, a chat
-- read to its end and a call heard to its end, each a flow 26 update (S_FLOW, see
-- scripts/flows.lua) of the chat or call as the world keeps it for the session.
-- With --phone-news (the world of ./dev.sh run) the login also brings a new chat and,
-- once the home screen has settled, an incoming call, announced by their pop-ups; the
-- worlds of the tests send the login's data alone unless they ask for the news. A
-- session that starts without a character (a new player, who plays the prologue and
-- the first story) brings no news: nothing stands over the story's buttons.
local function Flow(conn, flow, op, data)
    Server.Reply(conn, Protocol.S_FLOW, { flow = flow, op = op, data = data })
end

-- The chats and calls the login sends (friends' file): the world's copy to answer from.
local function Phone(now)
    return {
        lines = {
            [1] = { LineID = 1, IsPost = true, GetTime = now - 7200, RepeatTimes = 0, IsFinish = true,
                    Selection = { { SelectID = 101, Select = 2 } } },
            [3] = { LineID = 3, IsPost = true, GetTime = now - 300, RepeatTimes = 0, IsFinish = false, Selection = {} },
            [6] = { LineID = 6, IsPost = true, GetTime = now - 86400, RepeatTimes = 0, IsFinish = true, Selection = {} },
            [8] = { LineID = 8, IsPost = true, GetTime = now - 5400, RepeatTimes = 0, IsFinish = true, Selection = {} },
            [9] = { LineID = 9, IsPost = true, GetTime = now - 10800, RepeatTimes = 0, IsFinish = true, Selection = {} },
        },
        records = { [1] = { RecordID = 1, GetTime = now - 1800, IsFinish = false },
                    [3] = { RecordID = 3, GetTime = now - 2 * 86400, IsFinish = true },
                    [4] = { RecordID = 4, GetTime = now - 7200, IsFinish = true },
                    [6] = { RecordID = 6, GetTime = now - 4 * 3600, IsFinish = true },
                    [7] = { RecordID = 7, GetTime = now - 3 * 86400, IsFinish = true },
                    [8] = { RecordID = 8, GetTime = now - 26 * 3600, IsFinish = true } },
    }
end

local NEW_LINE, NEW_RECORD = 5, 2
-- The call rings with the world's fifth keep-alive after the login (some 15 s): the
-- home screen (and a game day's sign-in page over it) has been seen, and the call's
-- banner no longer stands over its top bar the moment the player arrives.
local CALL_AFTER_KEEPALIVES = 5

local function PhoneOf(session)
    if session and not session.phone then session.phone = Phone(server.now()) end
    return session and session.phone or Phone(server.now())
end

-- A chat the world does not know yet (started from the post list, say) starts empty.
local function LineOf(phone, id)
    local line = phone.lines[id]
    if not line then
        line = { LineID = id, IsPost = true, GetTime = server.now(), RepeatTimes = 0, IsFinish = false, Selection = {} }
        phone.lines[id] = line
    end
    return line
end

Server.afterLogin = Server.afterLogin or {}

Server.afterLogin[#Server.afterLogin + 1] = function(conn, session)
    local phone = PhoneOf(session)
    if not server.phone_news or (session and session.newPlayer) then return end
    -- Operations 0 and 2 announce what the player did not hold: the pop-ups show them.
    local line = LineOf(phone, NEW_LINE)
    line.GetTime = server.now()
    Flow(conn, 26, 0, { line })
    if session then session.callIn = CALL_AFTER_KEEPALIVES end
end

Server.onKeepAlive[#Server.onKeepAlive + 1] = function(conn, session)
    if not session or not session.callIn then return end
    session.callIn = session.callIn - 1
    if session.callIn > 0 then return end
    session.callIn = nil
    local record = { RecordID = NEW_RECORD, GetTime = server.now(), IsFinish = false }
    PhoneOf(session).records[NEW_RECORD] = record
    Flow(conn, 26, 2, { record })
end

-- A reply: the answer joins the chat's answers once per choice group.
Server.On("world", Protocol.C_LINE_REPLY, function(conn, msg, session)
    local id = type(msg) == "table" and tonumber(msg.LineID) or 0
    local group = type(msg) == "table" and tonumber(msg.SelectID) or 0
    local select = type(msg) == "table" and tonumber(msg.Select) or 0
    if id == 0 or group == 0 or select < 1 or select > 3 then return end
    local line = LineOf(PhoneOf(session), id)
    local known = false
    for _, s in ipairs(line.Selection) do
        if s.SelectID == group then known = true end
    end
    if not known then line.Selection[#line.Selection + 1] = { SelectID = group, Select = select } end
    Flow(conn, 26, 0, { line })
end)

Server.On("world", Protocol.C_FINISH_LINE, function(conn, msg, session)
    local id = type(msg) == "table" and tonumber(msg.LineID) or 0
    if id == 0 then return end
    local line = LineOf(PhoneOf(session), id)
    line.IsFinish = true
    Flow(conn, 26, 0, { line })
end)

Server.On("world", Protocol.C_FINISH_RECORD, function(conn, msg, session)
    local id = type(msg) == "table" and tonumber(msg.RecordID) or 0
    if id == 0 then return end
    local phone = PhoneOf(session)
    local record = phone.records[id] or { RecordID = id, GetTime = server.now() }
    record.IsFinish = true
    phone.records[id] = record
    Flow(conn, 26, 2, { record })
end)

-- The phone hub's share: the feed's posts and own posts waiting to be published,
-- the news items with their like and seen marks, and channel unlocks for gems. The
-- login's own phone data (the friends' file) holds post 1 and news items 1 and 3 to 7;
-- this file adds the rest and keeps the session's copy to answer from.
local ANSWERABLE = { [1] = true, [4] = true, [6] = true, [7] = true }
-- The channels' gem prices as the channel table has them, and their arrival
-- offsets as the login sends them (others arrive now).
local CHANNEL_PRICE = { [1] = 0, [2] = 3, [3] = 1, [4] = 0, [5] = 2, [6] = 1 }
local CHANNEL_AGE = { [1] = 3600, [2] = 86400, [3] = 600, [4] = 7200, [5] = 2 * 86400 }

local function Feed(session, now)
    if session and session.feed then return session.feed end
    local feed = {
        posts = {
            [1] = { FBID = 1, IsPost = false, GetTime = now - 600, IsReply = false, Select = 0 },
            [4] = { FBID = 4, IsPost = false, GetTime = now - 1800, IsReply = false, Select = 0 },
            [6] = { FBID = 6, IsPost = false, GetTime = now - 120, IsReply = false, Select = 0 },
            [7] = { FBID = 7, IsPost = false, GetTime = now - 20, IsReply = false, Select = 0 },
        },
        waits = { [5] = true, [8] = true, [9] = true },
        news = {
            [1] = { NewsID = 1, GetTime = now - 3600, IsLike = true, IsSeen = true },
            [2] = { NewsID = 2, GetTime = now - 900, IsLike = false, IsSeen = false },
            [3] = { NewsID = 3, GetTime = now - 60, IsLike = false, IsSeen = false },
            [4] = { NewsID = 4, GetTime = now - 5400, IsLike = false, IsSeen = true },
            [5] = { NewsID = 5, GetTime = now - 2 * 3600, IsLike = true, IsSeen = true },
            [6] = { NewsID = 6, GetTime = now - 8 * 3600, IsLike = false, IsSeen = true },
            [7] = { NewsID = 7, GetTime = now - 86400, IsLike = false, IsSeen = true },
        },
    }
    if session then session.feed = feed end
    return feed
end

Server.afterLogin[#Server.afterLogin + 1] = function(conn, session)
    local now = server.now()
    local feed = Feed(session, now)
    local posts = { feed.posts[4], feed.posts[6], feed.posts[7] }
    for id in pairs(feed.waits) do
        posts[#posts + 1] = { FBID = id, IsPost = false, GetTime = now, IsReply = false, Select = 0 }
    end
    Flow(conn, 26, 10, posts)
    Flow(conn, 26, 12, { feed.news[2] })
end

local function Number(msg, key)
    return type(msg) == "table" and tonumber(msg[key]) or 0
end

-- An own post waiting to be published goes into the feed now.
Server.On("world", Protocol.C_FB_POST, function(conn, msg, session)
    local id = Number(msg, "FBID")
    local feed = Feed(session, server.now())
    if not feed.waits[id] then
        server.log("feed: post " .. tostring(id) .. " is not waiting")
        return
    end
    feed.waits[id] = nil
    local post = { FBID = id, IsPost = true, GetTime = server.now(), IsReply = false, Select = 0 }
    feed.posts[id] = post
    Flow(conn, 26, 1, { post })
end)

-- One answer per post that asks for one.
Server.On("world", Protocol.C_FB_REPLY, function(conn, msg, session)
    local id, select = Number(msg, "FBID"), Number(msg, "Select")
    local post = Feed(session, server.now()).posts[id]
    if not post or not ANSWERABLE[id] or post.IsReply or select < 1 or select > 3 then
        server.log("feed: no answer to post " .. tostring(id))
        return
    end
    post.IsReply, post.Select = true, select
    Flow(conn, 26, 1, { post })
end)

local function NewsMark(conn, session, msg, like)
    local id = Number(msg, "NewsID")
    local item = Feed(session, server.now()).news[id]
    if not item then
        server.log("news: item " .. tostring(id) .. " is not held")
        return
    end
    item.IsSeen = true
    if like then item.IsLike = true end
    Flow(conn, 26, 3, { item })
end

Server.On("world", Protocol.C_LIKE_NEWS, function(conn, msg, session) NewsMark(conn, session, msg, true) end)
Server.On("world", Protocol.C_SEE_NEWS, function(conn, msg, session) NewsMark(conn, session, msg, false) end)

-- A channel unlock: its price in gems (paid ones first), refused when short.
Server.On("world", Protocol.C_UNLOCK_CHANNEL, function(conn, msg, session)
    local id = Number(msg, "ChannelID")
    local price = CHANNEL_PRICE[id]
    if not price or not session then
        server.log("channel: no channel " .. tostring(id))
        return
    end
    session.unlocked = session.unlocked or {}
    if session.unlocked[id] then return end
    local balance = ItemmallWorld.Balances(session)
    if not ItemmallWorld.Pay(balance, 2, price) then
        server.log("channel: gems too low for channel " .. tostring(id))
        return
    end
    session.unlocked[id] = true
    Flow(conn, 7, 0, { CurrencyList = balance })
    Flow(conn, 45, 0, { { ChannelID = id, GetTime = server.now() - (CHANNEL_AGE[id] or 0), IsUnlock = true, HasMessage = false } })
end)
