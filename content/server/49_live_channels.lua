-- The live channels of the sample world: the channels the player holds with their
-- chat rooms and votes (flow 45, operations 0 and 1, after the login), and the
-- answers to the live scene's requests: entering a channel (operation 3 with the
-- playback second), a chat message (echoed as operation 2), a vote (operation 5),
-- a gift (operation 4, the gift item taken as flow 21) and leaving.
local function Flow(conn, flow, op, data)
    Server.Reply(conn, Protocol.S_FLOW, { flow = flow, op = op, data = data })
end

-- Channel 1 is the first lead's running broadcast (its event is 49_live_arena's
-- live event); channel 2 his film, still locked; channel 3 the second lead's live,
-- whose broadcast has no event and so is not on air; channel 4 the third lead's live, not on
-- air either; channel 5 the fourth lead's film, still locked.
local LIVE, FILM, SECOND_LIVE, THIRD_LIVE, FOURTH_FILM = 1, 2, 3, 4, 5
local POLL_GROUP = 131
-- The broadcast began shortly before the login and runs half an hour; the player who
-- tunes in first finds it this many seconds in, however long the login took (its
-- script ends a minute in).
Live = Live or {}
Live.STARTED_BEFORE_LOGIN, Live.RUNS = 12, 1800

local GIFT_ITEM, GIFT_UID, GIFT_HELD = 111, 100012, 8  -- as 41_items.lua sends the glow sticks

local function Message(id, sender, content, second)
    return { MessageID = id, SenderName = sender, Content = content, SendTime = second }
end

-- Viewers' lines by playback second; the film's fly across the screen.
-- A viewer tuning in a few seconds after the login finds the room talking within a second or two,
-- and a replay's room talks from its first seconds.
local LIVE_MESSAGES = {
    Message(1, "小葵", "來了來了！", 2), Message(2, "星星糖", "晚安～", 6), Message(3, "阿澄", "今天練什麼？", 11),
    Message(4, "小葵", "好期待", 16), Message(5, "小芊", "第一次看直播", 22), Message(6, "星星糖", "投票了！", 30),
    Message(7, "阿澄", "選二！", 36), Message(8, "小葵", "辛苦了～", 50),
    Message(9, "小萱", "柏宇晚安！", 13), Message(10, "星星糖", "今天好帥", 15), Message(11, "阿澄", "練到這麼晚嗎", 18),
    Message(12, "小葵", "要注意身體喔", 20), Message(13, "小芊", "唱星光！", 25), Message(14, "阿澄", "晨曦也好聽", 27),
    Message(15, "小葵", "剛下課就趕來了", 12.5), Message(16, "小芊", "柏宇今天好有精神", 13.6),
    Message(17, "阿澄", "想聽星光", 14.3), Message(18, "小萱", "大家晚安～", 16.4), Message(19, "小芊", "終於準時看到了", 17.2),
    Message(20, "星星糖", "練習辛苦了", 19), Message(21, "小萱", "投星光一票", 23),
}
local FILM_MESSAGES = {
    Message(101, "小葵", "好懷念", 1), Message(102, "阿澄", "那時候好青澀", 2.5), Message(103, "星星糖", "哭了", 4),
    Message(104, "小芊", "出道快樂！", 6), Message(105, "小葵", "一路走來", 8), Message(106, "阿澄", "最喜歡這段", 11),
}

-- The second and third leads' broadcasts, seen again: their rooms' lines from the start.
local SECOND_MESSAGES = {
    Message(201, "小芊", "知遠晚安！", 1), Message(202, "阿澄", "錄音室好漂亮", 3), Message(203, "星星糖", "新歌什麼時候出？", 5),
    Message(204, "小葵", "聲音好溫柔", 8), Message(205, "小芊", "期待新專輯", 12), Message(206, "阿澄", "眼鏡好適合", 16),
    Message(207, "阿澄", "來了！", 0.4), Message(208, "星星糖", "準時報到", 1.6), Message(209, "小葵", "是錄音室耶", 2.2),
    Message(210, "小萱", "今天要唱歌嗎？", 2.8), Message(211, "小萱", "背景的吉他好帥", 4),
}
local THIRD_MESSAGES = {
    Message(301, "星星糖", "星辰！", 1), Message(302, "小葵", "今晚的月亮好圓", 4), Message(303, "阿澄", "想一起看星星", 7),
    Message(304, "小芊", "晚安～", 11),
}

local function LiveOf(session)
    if session and not session.live then
        session.live = { votes = { [1] = 12, [2] = 30 }, gifts = 0, held = GIFT_HELD, nextMessage = 1000,
                         channel = 0 }
    end
    return session and session.live
end

local function VoteData(live)
    local map = {}
    for option, amount in pairs(live.votes) do map[#map + 1] = { SelectID = option, Amount = amount } end
    table.sort(map, function(a, b) return a.SelectID < b.SelectID end)
    return { { VoteID = POLL_GROUP, SelectMap = map } }
end

Server.afterLogin = Server.afterLogin or {}
Server.afterLogin[#Server.afterLogin + 1] = function(conn, session)
    local now = server.now()
    local live = LiveOf(session)
    Flow(conn, 45, 0, {
        { ChannelID = LIVE, GetTime = now - 3600, IsUnlock = true, HasMessage = false },
        { ChannelID = FILM, GetTime = now - 86400, IsUnlock = false, HasMessage = false },
        { ChannelID = SECOND_LIVE, GetTime = now - 600, IsUnlock = true, HasMessage = true },
        { ChannelID = THIRD_LIVE, GetTime = now - 7200, IsUnlock = true, HasMessage = false },
        { ChannelID = FOURTH_FILM, GetTime = now - 2 * 86400, IsUnlock = false, HasMessage = false },
    })
    Flow(conn, 45, 1, { ChannelID = LIVE, GiftAmount = live.gifts, LiveMessage = LIVE_MESSAGES, LiveVote = VoteData(live) })
    Flow(conn, 45, 1, { ChannelID = FILM, GiftAmount = 0, LiveMessage = FILM_MESSAGES, LiveVote = {} })
    Flow(conn, 45, 1, { ChannelID = SECOND_LIVE, GiftAmount = 0, LiveMessage = SECOND_MESSAGES, LiveVote = {} })
    Flow(conn, 45, 1, { ChannelID = THIRD_LIVE, GiftAmount = 0, LiveMessage = THIRD_MESSAGES, LiveVote = {} })
end

local function Number(msg, key)
    return type(msg) == "table" and tonumber(msg[key]) or 0
end

-- Entering: the running broadcast starts at its playback second, the film (once
-- unlocked for gems, 66_phone.lua) and a broadcast not on air at 0; a locked film
-- is refused.
Server.On("world", Protocol.C_ENTER_CHANNEL, function(conn, msg, session)
    local id = Number(msg, "ChannelID")
    local live = LiveOf(session)
    if not live then return end
    if id == LIVE then
        live.channel = id
        live.begin = live.begin or server.now() - Live.STARTED_BEFORE_LOGIN
        Flow(conn, 45, 3, { ChannelID = id, PlayTime = math.max(0, server.now() - live.begin) })
    elseif id == SECOND_LIVE or id == THIRD_LIVE or ((id == FILM or id == FOURTH_FILM) and session.unlocked and session.unlocked[id]) then
        live.channel = id
        Flow(conn, 45, 3, { ChannelID = id, PlayTime = 0 })
    else
        server.log("live: channel " .. tostring(id) .. " is not open to this player")
    end
end)

Server.On("world", Protocol.C_LEAVE_CHANNEL, function(conn, msg, session)
    local live = LiveOf(session)
    if live then
        server.log("live: left channel " .. tostring(live.channel))
        live.channel = 0
    end
end)

-- A chat message comes back to the room under the player's name.
Server.On("world", Protocol.C_LIVE_MESSAGE, function(conn, msg, session)
    local id = Number(msg, "ChannelID")
    local live = LiveOf(session)
    local content = type(msg) == "table" and type(msg.Content) == "string" and msg.Content or ""
    if not live or id ~= live.channel or content == "" then return end
    local record = session.account and Accounts.Find(session.account)
    local name = record and ((record.PlayerLastName or "") .. (record.PlayerFirstName or "")) or ""
    live.nextMessage = live.nextMessage + 1
    Flow(conn, 45, 2, { { ChannelID = id, LiveMessage = { Message(live.nextMessage, name, content, Number(msg, "Time")) } } })
end)

-- Messages, votes and gifts count only in the channel entered.
-- A vote counts once more for its option; the counts go to the scene.
Server.On("world", Protocol.C_LIVE_VOTE, function(conn, msg, session)
    local id, group, option = Number(msg, "ChannelID"), Number(msg, "GroupID"), Number(msg, "Select")
    local live = LiveOf(session)
    if not live or id ~= LIVE or id ~= live.channel or group ~= POLL_GROUP or (option ~= 1 and option ~= 2) then
        return
    end
    live.votes[option] = (live.votes[option] or 0) + 1
    Flow(conn, 45, 5, { { ChannelID = id, LiveVote = VoteData(live) } })
end)

-- A gift: only what the player holds of the channel's gift item.
Server.On("world", Protocol.C_LIVE_DONATE, function(conn, msg, session)
    local id, num = Number(msg, "ChannelID"), Number(msg, "Num")
    local live = LiveOf(session)
    if not live or id ~= LIVE or id ~= live.channel or num < 1 or num ~= math.floor(num) or num > live.held then
        server.log("live: gift of " .. tostring(num) .. " refused")
        return
    end
    live.held = live.held - num
    live.gifts = live.gifts + num
    Flow(conn, 21, 0, { { ItemUID = GIFT_UID, ItemID = GIFT_ITEM, Amount = live.held } })
    Flow(conn, 45, 4, { { ChannelID = id, Amount = live.gifts } })
end)
