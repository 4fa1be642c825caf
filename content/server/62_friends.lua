-- Friends and keys, the phone, the mailbox and star training of the sample
-- world: what the world sends after the login (before the table versions), its
-- answers to sending a key, accepting an invitation and taking all mails, and a
-- test command that brings an application during play. Every store flow
-- travels as S_FLOW { flow, op, data } (see scripts/flows.lua; scripts/social.lua
-- names these flows' tables and sends the requests).
local function Flow(conn, flow, op, data)
    Server.Reply(conn, Protocol.S_FLOW, { flow = flow, op = op, data = data })
end

-- The level caps of the cards players lend (by the card's rarity), so a lent card's
-- level is its owner's own, never past its cap nor simply the owner's level.
local CARD_CAP = { [1001] = 20, [1002] = 30, [1003] = 40, [1004] = 5, [1005] = 10 }
local function CardLevel(id, lv, card)
    return math.max(1, math.min(CARD_CAP[card] or 20, lv - 1 - (id % 4) * 2))
end
-- A lent card's stars grow with its level, up to its rarity's (an N card keeps one).
local CARD_RARITY = { [1001] = 3, [1002] = 4, [1003] = 5, [1004] = 1, [1005] = 2 }
local function CardStar(card, cardLv)
    return math.max(1, math.min(CARD_RARITY[card] or 1, 1 + math.floor(cardLv / 12)))
end

-- One player record of flow 25.
local function Player(id, name, lv, card, now, extra)
    local p = {
        ID = id, Name = name, Lv = lv, Icon = People.Icon(name), IconEvolve = false, AvatarFrame = 999,
        LastLoginTime = now - 3600, SelfInfo = "一起加油吧！", CardID = card, CardLv = CardLevel(id, lv, card), CardExp = 0,
        CardStar = CardStar(card, CardLevel(id, lv, card)), CardEvolve = false, CollectCards = 12, StageProgress = 1103, LastUseTime = now - 3600,
        LastSendKeyTime = 0,
    }
    for k, v in pairs(extra or {}) do p[k] = v end
    return p
end

local FRIEND_RAIN, FRIEND_NUO, FRIEND_QING, FRIEND_XING = 20001, 20002, 20004, 20005
-- The player's friends, which other lists (the new voice invitations) mark as friends.
Server.friendIDs = { [FRIEND_RAIN] = true, [FRIEND_NUO] = true, [FRIEND_QING] = true, [FRIEND_XING] = true }
-- Each friend's own card: the one the friend list shows is the one star training offers.
-- Lv is the friend's, CardLv the card's, within its cap; an N card has one star only.
local FRIEND_CARDS = {
    [FRIEND_RAIN] = { Name = "小雨", CardID = 1004, Lv = People.Level("小雨") },
    [FRIEND_NUO] = { Name = "阿諾", CardID = 1003, Lv = People.Level("阿諾") },
    [FRIEND_QING] = { Name = "小晴", CardID = 1002, Lv = People.Level("小晴") },
    [FRIEND_XING] = { Name = "阿星", CardID = 1001, Lv = People.Level("阿星") },
}
for id, c in pairs(FRIEND_CARDS) do
    c.CardLv = CardLevel(id, c.Lv, c.CardID)
    c.Star = CardStar(c.CardID, c.CardLv)
end
local function Friend(id, now, extra)
    local c = FRIEND_CARDS[id]
    local p = Player(id, c.Name, c.Lv, c.CardID, now, extra)
    p.CardLv, p.CardStar = c.CardLv, c.Star
    return p
end
local function Offer(id, extra)
    local c = FRIEND_CARDS[id]
    local o = { FriendID = id, CardID = c.CardID, Lv = c.CardLv, Star = c.Star, IsEvolve = false }
    for k, v in pairs(extra or {}) do o[k] = v end
    return o
end

-- Five recommended players; a refresh brings the next five of the ring.
local RECOMMENDED = {
    { 20021, "夏夏", People.Level("夏夏"), 1001 }, { 20022, "阿凱", People.Level("阿凱"), 1002 },
    { 20023, "小鹿", People.Level("小鹿"), 1003 }, { 20024, "晴天", People.Level("晴天"), 1004 },
    { 20025, "米粒", People.Level("米粒"), 1005 }, { 20026, "橙子", People.Level("橙子"), 1001 },
    { 20027, "海風", People.Level("海風"), 1002 },
}
local function Recommended(now, first)
    local list = {}
    for k = 0, 4 do
        local r = RECOMMENDED[(first + k - 1) % #RECOMMENDED + 1]
        list[#list + 1] = Player(r[1], r[2], r[3], r[4], now, { LastLoginTime = now - 600 * (k + 1) })
    end
    return list
end
local INVITER = 20003

local function Friends(now)
    return {
        -- Each friend as far in the story as their level has taken them, with a collection
        -- and a last login of their own.
        Friend(FRIEND_RAIN, now, { StageProgress = 1104, CollectCards = 9 }),
        Friend(FRIEND_NUO, now, { SelfInfo = "週末一起練歌！", StageProgress = 1601, CollectCards = 36, LastLoginTime = now - 900 }),
        Friend(FRIEND_QING, now, { SelfInfo = "每天都會上線送鑰匙～", StageProgress = 1502, CollectCards = 31,
                                   LastLoginTime = now - 3 * 3600 }),
        Friend(FRIEND_XING, now, { SelfInfo = "最近在衝排行榜，一起努力！", StageProgress = 1501, CollectCards = 27,
                                   LastLoginTime = now - 2 * 86400 }),
    }
end

-- The mailbox: a pinned maintenance notice (its title says so, as it stands above
-- mails of nearer deadlines) with its make-up gems, a table mail with four items (a
-- card clip among them, and free gems past their cap of 999999) and one with
-- gold, the latter's deadline nearer.
local function Mails(now)
    return {
        { UID = 1, ID = 0, Title = "【置頂】維護完成通知", Icon = "mail_system", Name = "營運團隊",
          Content = "親愛的製作人：\n本次維護已順利完成，感謝您的耐心等候。\n\n本次更新內容：\n・冬季活動「雪夜演唱會」即將開幕\n・星光培訓可同時培訓的好友增加\n・修正部分畫面的文字顯示\n\n隨信附上維護補償，請於期限內領取。", Deadline = now + 30 * 86400,
          CannotGetAll = 1, IsTop = 1, Item1ID = 3, Item1Amount = 100 },
        { UID = 2, ID = 902, Title = "每日通告獎勵", Icon = "mail_show", Name = "經紀公司",
          Content = "這是今天的通告獎勵。", Deadline = now + 3 * 86400, IsTop = 0,
          Item1ID = 1, Item1Amount = 800, Item2ID = 301, Item2Amount = 5, Item3ID = 201, Item3Amount = 3,
          Item4ID = 3, Item4Amount = 999700 },
        { UID = 3, ID = 901, Title = "每日通告獎勵", Icon = "mail_show", Name = "經紀公司",
          Content = "這是今天的通告獎勵。", Deadline = now + 86400, IsTop = 0, Item1ID = 1, Item1Amount = 500 },
    }
end

Server.afterLogin = Server.afterLogin or {}
Server.afterLogin[#Server.afterLogin + 1] = function(conn, session)
    local now = server.now()
    -- Friends, the player's pending application, an invitation, keys.
    Flow(conn, 25, 0, Friends(now))
    Flow(conn, 25, 3, { Player(20010, "星星", People.Level("星星"), 1004, now) })
    Flow(conn, 25, 4, { Player(INVITER, "小光", People.Level("小光"), 1005, now) })
    Flow(conn, 25, 6, { { Keys = { { ID = FRIEND_RAIN, GetTime = now - 600 } } } })
    Flow(conn, 25, 5, { { ID = FRIEND_NUO, SendTime = now + 3600 }, { ID = FRIEND_QING, SendTime = now + 5 * 3600 },
                        { ID = FRIEND_XING, SendTime = now + 7 * 3600 } })
    Flow(conn, 25, 14, { GetKeyTimes = 1 })
    Flow(conn, 25, 1, Recommended(now, 1))
    Flow(conn, 25, 13, { UpdateRecommendCD = 0 })
    -- The phone, silently (as 66_phone.lua keeps it): an open chat and finished ones of the four
    -- leads and the manager, a post, an open call and five heard ones, news items of six groups.
    Flow(conn, 26, 9, {
        { LineID = 1, IsPost = true, GetTime = now - 7200, RepeatTimes = 0, IsFinish = true,
          Selection = { { SelectID = 101, Select = 2 } } },
        { LineID = 3, IsPost = true, GetTime = now - 300, RepeatTimes = 0, IsFinish = false },
        { LineID = 6, IsPost = true, GetTime = now - 86400, RepeatTimes = 0, IsFinish = true },
        { LineID = 8, IsPost = true, GetTime = now - 5400, RepeatTimes = 0, IsFinish = true },
        { LineID = 9, IsPost = true, GetTime = now - 10800, RepeatTimes = 0, IsFinish = true },
    })
    Flow(conn, 26, 10, { { FBID = 1, IsPost = false, GetTime = now - 600, IsReply = false, Select = 0 } })
    Flow(conn, 26, 11, { { RecordID = 1, GetTime = now - 1800, IsFinish = false },
                         { RecordID = 3, GetTime = now - 2 * 86400, IsFinish = true },
                         { RecordID = 4, GetTime = now - 7200, IsFinish = true },
                         { RecordID = 6, GetTime = now - 4 * 3600, IsFinish = true },
                         { RecordID = 7, GetTime = now - 3 * 86400, IsFinish = true },
                         { RecordID = 8, GetTime = now - 26 * 3600, IsFinish = true } })
    Flow(conn, 26, 12, {
        { NewsID = 1, GetTime = now - 3600, IsLike = true, IsSeen = true },
        { NewsID = 3, GetTime = now - 60, IsLike = false, IsSeen = false },
        { NewsID = 4, GetTime = now - 5400, IsLike = false, IsSeen = true },
        { NewsID = 5, GetTime = now - 2 * 3600, IsLike = true, IsSeen = true },
        { NewsID = 6, GetTime = now - 8 * 3600, IsLike = false, IsSeen = true },
        { NewsID = 7, GetTime = now - 86400, IsLike = false, IsSeen = true },
    })
    -- The mailbox.
    local mails = Mails(now)
    if session then session.mails = mails end
    Flow(conn, 33, 0, mails)
    -- Star training: the player's card, the friends' cards and one training under way.
    Flow(conn, 48, 1, { CardID = 1002, Salary = 120, ReceivedSalary = 30, SalaryResetTime = now + 86400 })
    Flow(conn, 48, 4, { DataSet = { Offer(FRIEND_RAIN), Offer(FRIEND_NUO) } })
    Flow(conn, 48, 5, { Offer(FRIEND_NUO, { Name = FRIEND_CARDS[FRIEND_NUO].Name, TrainingTime = 3600, EndTime = now + 3600 }) })
    if session then
        session.keys = { { ID = FRIEND_RAIN, GetTime = now - 600 } }
        session.getKeyTimes = 1
        session.training = { runs = { [FRIEND_NUO] = { EndTime = now + 3600, TrainingTime = 3600 } },
                             card = 1002, salary = 120, received = 30 }
    end
end

-- A key to a friend: the next one may go tomorrow; it counts once toward the day's gifts.
Server.On("world", Protocol.C_FRIEND_SEND_KEY, function(conn, msg, session)
    local id = type(msg) == "table" and tonumber(msg.ID) or 0
    Flow(conn, 25, 5, { { ID = id, SendTime = server.now() + 86400 } })
    TaskWorld.Count(conn, session, TaskWorld.GIFT_KEYS, 1)
end)

-- Accepting an invitation: the inviter leaves the invitations and joins the friends.
Server.On("world", Protocol.C_FRIEND_ACCEPT, function(conn, msg)
    local id = type(msg) == "table" and tonumber(msg.ID) or 0
    Flow(conn, 25, 9, { { ID = id } })
    Flow(conn, 25, 0, { Player(id, id == INVITER and "小光" or "玩家", 12, 1005, server.now()) })
end)

-- Taking all mails: what the mails with items held, in mail and slot order, then
-- those mails go; a mail marked CannotGetAll (the pinned notice) is claimed on its own.
Server.On("world", Protocol.C_MAIL_TAKE_ALL, function(conn, msg, session)
    local items, taken, kept = {}, {}, {}
    for _, mail in ipairs(session and session.mails or {}) do
        local any = false
        for slot = 1, mail.CannotGetAll == 1 and 0 or 4 do
            local id, amount = mail["Item" .. slot .. "ID"], mail["Item" .. slot .. "Amount"]
            if id and id ~= 0 and amount and amount ~= 0 then
                items[#items + 1] = { ID = id, Amount = amount }
                any = true
            end
        end
        if any then taken[#taken + 1] = { UID = mail.UID } else kept[#kept + 1] = mail end
    end
    if session then session.mails = kept end
    Flow(conn, 33, 2, items)
    Flow(conn, 33, 1, taken)
end)

-- A search by id: a recommended player or the inviter is found; others are not.
Server.On("world", Protocol.C_FRIEND_SEARCH, function(conn, msg)
    local id = type(msg) == "table" and tonumber(msg.ID) or 0
    local now = server.now()
    for _, r in ipairs(RECOMMENDED) do
        if r[1] == id then
            Flow(conn, 25, 2, { Player(r[1], r[2], r[3], r[4], now) })
            return
        end
    end
end)

-- New recommendations: the next five, then a cool-down of an hour.
Server.On("world", Protocol.C_FRIEND_RECOMMEND, function(conn, msg, session)
    local first = ((session and session.recommendFirst) or 1) + 5
    if session then session.recommendFirst = first end
    Flow(conn, 25, 1, Recommended(server.now(), first))
    Flow(conn, 25, 13, { UpdateRecommendCD = 3600 })
end)

-- Claiming one mail: what it held, then the mail goes. An unknown id changes nothing.
Server.On("world", Protocol.C_MAIL_CONFIRM, function(conn, msg, session)
    local uid = type(msg) == "table" and tonumber(msg.UID) or 0
    local kept, claimed = {}, nil
    for _, mail in ipairs(session and session.mails or {}) do
        if mail.UID == uid and not claimed then claimed = mail else kept[#kept + 1] = mail end
    end
    if not claimed then return end
    session.mails = kept
    local items = {}
    for slot = 1, 4 do
        local id, amount = claimed["Item" .. slot .. "ID"], claimed["Item" .. slot .. "Amount"]
        if id and id ~= 0 and amount and amount ~= 0 then items[#items + 1] = { ItemID = id, Amount = amount } end
    end
    if #items > 0 then Flow(conn, 21, 3, { AddItems = items }) end
    Flow(conn, 33, 1, { { UID = uid } })
end)

-- Test command: the player's application to another player is confirmed.
Server.On("world", Protocol.C_TEST_FRIEND, function(conn)
    Flow(conn, 25, 3, { Player(20011, "月月", People.Level("月月"), 1001, server.now()) })
end)

local function IdOf(msg) return type(msg) == "table" and tonumber(msg.ID) or 0 end

-- Deleting a friend, rejecting an invitation, withdrawing an application: the
-- record leaves its list (flow 25 operations 7, 9 and 8).
Server.On("world", Protocol.C_FRIEND_DELETE, function(conn, msg) Flow(conn, 25, 7, { { ID = IdOf(msg) } }) end)
Server.On("world", Protocol.C_FRIEND_REJECT, function(conn, msg) Flow(conn, 25, 9, { { ID = IdOf(msg) } }) end)
Server.On("world", Protocol.C_FRIEND_GIVE_UP, function(conn, msg) Flow(conn, 25, 8, { { ID = IdOf(msg) } }) end)

-- Applying to a recommended player: the application waits for the answer (operation 3).
Server.On("world", Protocol.C_FRIEND_APPLY, function(conn, msg)
    local id = IdOf(msg)
    for _, r in ipairs(RECOMMENDED) do
        if r[1] == id then
            Flow(conn, 25, 3, { Player(r[1], r[2], r[3], r[4], server.now()) })
            return
        end
    end
end)

-- Claiming keys: the claimed keys leave (operation 11), the day's claims count up
-- (operation 14) and, when asked, a key goes back to each sender (operation 5).
local function ClaimKeys(conn, session, which, sendBack)
    local kept, claimed = {}, {}
    for _, k in ipairs(session and session.keys or {}) do
        if which(k) then claimed[#claimed + 1] = k else kept[#kept + 1] = k end
    end
    if #claimed == 0 then return end
    if session then
        session.keys = kept
        session.getKeyTimes = (session.getKeyTimes or 0) + #claimed
    end
    Flow(conn, 25, 11, { { Keys = claimed } })
    Flow(conn, 25, 14, { GetKeyTimes = session and session.getKeyTimes or #claimed })
    if sendBack then
        local sent = {}
        for _, k in ipairs(claimed) do sent[#sent + 1] = { ID = k.ID, SendTime = server.now() + 86400 } end
        Flow(conn, 25, 5, sent)
        TaskWorld.Count(conn, session, TaskWorld.GIFT_KEYS, #sent)
    end
end
Server.On("world", Protocol.C_FRIEND_GET_KEY, function(conn, msg, session)
    local id, time = IdOf(msg), type(msg) == "table" and tonumber(msg.Time) or 0
    ClaimKeys(conn, session, function(k) return k.ID == id and k.GetTime == time end, type(msg) == "table" and msg.SendBack)
end)
Server.On("world", Protocol.C_FRIEND_GET_ALL_KEY, function(conn, msg, session)
    ClaimKeys(conn, session, function() return true end, type(msg) == "table" and msg.SendBack)
end)

-- Star training: the costs of the three durations by card (as the Training table
-- has them) and the hours (parameters 1051-1053).
local COSTS = { [1004] = { 120, 240, 360 }, [1003] = { 100, 200, 300 } }
local HOURS = { 4, 8, 12 }

local function Training(session)
    session.training = session.training or { runs = {}, card = 0, salary = 0, received = 0 }
    return session.training
end
local function TrainingRecord(id, run)
    local c = FRIEND_CARDS[id]
    return { FriendID = id, Name = c.Name, CardID = c.CardID, Lv = c.CardLv, Star = c.Star, IsEvolve = false,
             TrainingTime = run.TrainingTime, EndTime = run.EndTime }
end
local function PlayerTraining(t)
    return { CardID = t.card, Salary = t.salary, ReceivedSalary = t.received, SalaryResetTime = server.now() + 86400 }
end

-- A start pays the duration's gold and sends the training (operation 6); a friend
-- without a card, one already training or too little gold changes nothing.
Server.On("world", Protocol.C_TRAINING_START, function(conn, msg, session)
    if not session then return end
    local id, option = IdOf(msg), type(msg) == "table" and tonumber(msg.Option) or -1
    local card, t = FRIEND_CARDS[id], Training(session)
    if not card or t.runs[id] or not HOURS[option + 1] then return end
    local balance = PlayerWorld.Balances(session)
    if not PlayerWorld.Pay(balance, 1, (COSTS[card.CardID] or COSTS[1003])[option + 1]) then return end
    local seconds = HOURS[option + 1] * 3600
    t.runs[id] = { EndTime = server.now() + seconds, TrainingTime = seconds }
    Flow(conn, 7, 0, { CurrencyList = balance })
    Flow(conn, 48, 6, { TrainingRecord(id, t.runs[id]) })
end)

-- A cancel ends a running training without reward (operation 7).
Server.On("world", Protocol.C_TRAINING_REMOVE, function(conn, msg, session)
    local id = IdOf(msg)
    local t = session and Training(session)
    if not t or not t.runs[id] or t.runs[id].EndTime <= server.now() then return end
    t.runs[id] = nil
    Flow(conn, 48, 7, { { FriendID = id } })
end)

-- Collecting a finished training: its drops (flow 21 operation 2), then the
-- training goes (operation 8); a running one cannot be collected.
Server.On("world", Protocol.C_TRAINING_REWARD, function(conn, msg, session)
    local id = IdOf(msg)
    local t = session and Training(session)
    if not t or not t.runs[id] or t.runs[id].EndTime > server.now() then return end
    t.runs[id] = nil
    Flow(conn, 21, 2, { { DropSystem = 3, DropMap = {
        { Type = 1, Items = { { ItemUID = 0, ItemID = 301, Amount = 2 }, { ItemUID = 0, ItemID = 101, Amount = 1 } } } } } })
    Flow(conn, 48, 8, { { FriendID = id } })
end)

-- The salary: paid as gold up to the day's cap of 500 (parameter 1054), then the
-- record again (operation 3).
Server.On("world", Protocol.C_TRAINING_SALARY, function(conn, msg, session)
    if not session then return end
    local t = Training(session)
    local pay = math.min(t.salary, math.max(0, 500 - t.received))
    if pay <= 0 then return end
    local balance = PlayerWorld.Balances(session)
    balance[1] = (balance[1] or 0) + pay
    t.salary, t.received = t.salary - pay, t.received + pay
    Flow(conn, 7, 0, { CurrencyList = balance })
    Flow(conn, 48, 3, PlayerTraining(t))
end)

-- The player's own training card (operation 2); -1 takes it back.
Server.On("world", Protocol.C_TRAINING_CARD, function(conn, msg, session)
    if not session then return end
    local t = Training(session)
    t.card = type(msg) == "table" and tonumber(msg.Card) or 0
    if t.card < 0 then t.card = 0 end
    Flow(conn, 48, 2, PlayerTraining(t))
end)

-- Test command: every running training ends now.
Server.On("world", Protocol.C_TEST_TRAINING_DONE, function(conn, msg, session)
    if not session then return end
    local list = {}
    for id, run in pairs(Training(session).runs) do
        run.EndTime = server.now()
        list[#list + 1] = TrainingRecord(id, run)
    end
    if #list > 0 then Flow(conn, 48, 6, list) end
end)
