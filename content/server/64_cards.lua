-- The card discussion boards and card growth of the sample world: a board's
-- messages on request (flow 64 op 2), a new message with the 30-minute rule (op 0,
-- or op 3 with the seconds left), likes (ops 1 and 0) and reports (op 4); exp
-- items used on a card (flow 21 op 0 with the amounts left, flow 9 op 1 with the card).
local function Flow(conn, flow, op, data)
    Server.Reply(conn, Protocol.S_FLOW, { flow = flow, op = op, data = data })
end

local LEAVE_CD = 1800
-- The board of card 1002: four popular messages (the client keeps three), a removed
-- one and others.
local function Board(now)
    local rows = {
        { 1, 9, 1, "星光粉絲", "沈知遠的舞台太帥了！", 12 },
        { 2, 8, 1, "夜空", "這張卡的眼神好溫柔。", 7 },
        { 3, 7, 1, "小圓", "終於抽到了，開心！", 5 },
        { 4, 6, 1, "阿澄", "衣服的設計很用心。", 2 },
        { 5, 5, 1, "路人甲", "練到滿級了。", 1 },
        { 6, 4, 2, "匿名", "（已刪除）", 0 },
        { 7, 3, 1, "晴天", "背景的星星好可愛。", 0 },
        { 8, 2, 3, "違規", "", 0 },
        { 9, 1, 1, "小雨", "期待下一次活動。", 1 },
    }
    local list = {}
    for i, r in ipairs(rows) do
        list[i] = { MessageID = r[1], TimeStamp = now - r[2] * 600, WriteTime = now - r[2] * 600, State = r[3],
                    Likes = r[6], CardID = 1002, CharacterID = 900000 + r[1], CharacterName = r[4], Content = r[5] }
    end
    return list
end

local function PlayerID(session)
    local record = session.account and Accounts and Accounts.Find(session.account)
    return record and record.PlayerID or 0
end

local function Boards(session)
    session.boards = session.boards or { [1002] = Board(server.now()) }
    return session.boards
end

Server.On("world", Protocol.C_QUERY_MESSAGE, function(conn, msg, session)
    local card = type(msg) == "table" and tonumber(msg.card) or 0
    local list = Boards(session)[card] or {}
    Flow(conn, 64, 2, list)
end)

Server.On("world", Protocol.C_LEAVE_MESSAGE, function(conn, msg, session)
    local card = type(msg) == "table" and tonumber(msg.card) or 0
    local content = type(msg) == "table" and tostring(msg.content or "") or ""
    local now = server.now()
    session.lastMessage = session.lastMessage or {}
    local last = session.lastMessage[card]
    if last and now - last < LEAVE_CD then
        Flow(conn, 64, 3, { RemainCD = LEAVE_CD - (now - last) })
        return
    end
    if content == "" or #content > 200 then
        server.log("leave message refused on card " .. card)
        return
    end
    session.lastMessage[card] = now
    local boards = Boards(session)
    boards[card] = boards[card] or {}
    local id = 100 + #boards[card]
    local m = { MessageID = id, TimeStamp = now, WriteTime = now, State = 1, Likes = 0, CardID = card,
                CharacterID = PlayerID(session), CharacterName = "我", Content = content }
    table.insert(boards[card], m)
    Flow(conn, 64, 0, { m })
end)

Server.On("world", Protocol.C_APPRAISE_MESSAGE, function(conn, msg, session)
    local card = type(msg) == "table" and tonumber(msg.card) or 0
    local id = type(msg) == "table" and tonumber(msg.message) or 0
    for _, m in ipairs(Boards(session)[card] or {}) do
        if m.MessageID == id then
            m.Likes = m.Likes + 1
            Flow(conn, 64, 1, { { CardID = card, Messages = { { MessageID = id } } } })
            Flow(conn, 64, 0, { m })
            return
        end
    end
end)

Server.On("world", Protocol.C_REPORT_MESSAGE, function(conn, msg, session)
    local card = type(msg) == "table" and tonumber(msg.card) or 0
    local id = type(msg) == "table" and tonumber(msg.message) or 0
    local reason = type(msg) == "table" and tonumber(msg.reason) or 0
    if reason < 1 or reason > 4 then
        server.log("report refused: reason " .. tostring(reason))
        return
    end
    Flow(conn, 64, 4, { { CardID = card, Messages = { { MessageID = id } } } })
end)

-- The exp books the sample player holds (41_items.lua) and what each gives.
local EXP_ITEMS = { [301] = { uid = 100001, amount = 12, exp = 100 }, [302] = { uid = 100002, amount = 3, exp = 500 } }

Server.On("world", Protocol.C_ADD_CARD_EXP, function(conn, msg, session)
    local cardID = type(msg) == "table" and tonumber(msg.card) or 0
    local items = type(msg) == "table" and type(msg.items) == "table" and msg.items or {}
    session.expItems = session.expItems or {}
    local held = session.expItems
    local exp, updates = 0, {}
    for _, e in ipairs(items) do
        local id, count = tonumber(e.item) or 0, tonumber(e.count) or 0
        local def = EXP_ITEMS[id]
        local have = held[id] or (def and def.amount) or 0
        if not def or count < 1 or count > have then
            server.log("add card exp refused: item " .. tostring(id))
            return
        end
        held[id] = have - count
        exp = exp + def.exp * count
        updates[#updates + 1] = { ItemUID = def.uid, ItemID = id, Amount = held[id] }
    end
    local card = PlayerWorld and PlayerWorld.CardWithCopies and PlayerWorld.CardWithCopies(cardID, 0)
    if not card then
        server.log("add card exp: no card " .. tostring(cardID))
        return
    end
    card.Exp = card.Exp + exp
    Flow(conn, 21, 0, updates)
    Flow(conn, 9, 1, { card })
end)
