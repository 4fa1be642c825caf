-- The card discussion boards and card growth of the sample world: a board's
-- messages on request (flow 64 op 2), a new message with the 30-minute rule (op 0,
-- or op 3 with the seconds left), likes (ops 1 and 0) and reports (op 4); exp
-- items used on a card (flow 21 op 0 with the amounts left, flow 9 op 1 with the card).
local function Flow(conn, flow, op, data)
    Server.Reply(conn, Protocol.S_FLOW, { flow = flow, op = op, data = data })
end

local LEAVE_CD = 1800
-- The board of card 1002: four popular messages (the client keeps three), a removed
-- one and others. A blocked message's notice is the client's tests' to show, not the
-- sample world's.
local function Board(now)
    local rows = {
        { 1, 9, 1, "星光粉絲", "沈知遠的舞台太帥了！", 12 },
        { 2, 8, 1, "夜空", "這張卡的眼神好溫柔。", 7 },
        { 3, 7, 1, "小圓", "終於抽到了，開心！", 5 },
        { 4, 6, 1, "阿澄", "衣服的設計很用心。", 2 },
        { 5, 5, 1, "小芊", "練到滿級了。", 1 },
        { 6, 4, 2, "匿名", "（已刪除）", 0 },
        { 7, 3, 1, "晴天", "背景的星星好可愛。", 0 },
        { 8, 2, 1, "路過的學長", "下次舞台我也會去應援。", 0 },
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
    local card = PlayerWorld.SessionCard(session, cardID)
    if not card then
        server.log("add card exp: no card " .. tostring(cardID))
        return
    end
    card.Exp = card.Exp + exp
    card.Level = PlayerWorld.LevelOf(card)
    Flow(conn, 21, 0, updates)
    Flow(conn, 9, 1, { card })
end)

-- Card growth of the sample world: star-up, evolution, the evolved picture,
-- compose and decompose, each answered with the session's changed card (flow 9
-- op 1), items (flow 21 op 0) and balances (flow 7 op 0).
local RARE_OF = { [1001] = 3, [1002] = 4, [1003] = 5, [1004] = 1, [1005] = 2, [1006] = 4, [1007] = 5, [1008] = 3,
                  [2001] = 3, [2002] = 4, [2003] = 1, [2004] = 2 }
local SCALE = { 1, 1.25, 1.5, 2, 2.5 }
local MAX_STAR = { 1, 1, 5, 6, 7 }
local CAP_BEFORE = { 5, 10, 20, 30, 40 }
local EVOLVE_GOLD = { 0, 0, 1000, 3000, 5000 }
local COMPOSE_GOLD = { 100, 200, 500, 1000, 2000 }
local COMPOSE_NUM, DECOMPOSE_NUM = 30, 5
-- The materials (C_ZyItem): star crystals, evolve crystals; fragments of card 1001.
local STAR_ITEM, EVOLVE_ITEM, EVOLVE_NEED = 304, 305, 20
local MATERIALS = { [304] = { uid = 100010, amount = 40 }, [305] = { uid = 100011, amount = 30 },
                    [201] = { uid = 100006, amount = 15 } }
local CLIP_OF = { [1001] = 201 }

local function Threshold(rare, level) return math.floor((SCALE[rare] or 1) * (4 * level * level + 32 * level - 36)) end

-- The session's own copy of a held card, made once from the world's record.
function PlayerWorld.SessionCard(session, id)
    session.cards = session.cards or {}
    local card = session.cards[id]
    if card then return card end
    card = PlayerWorld.CardWithCopies and PlayerWorld.CardWithCopies(id, 0)
    session.cards[id] = card
    return card
end

-- The level an exp total reaches, at most the card's cap.
function PlayerWorld.LevelOf(card)
    local rare = RARE_OF[card.ID] or 1
    local cap = (CAP_BEFORE[rare] or 5) + ((card.Evolved and rare >= 3) and 20 or 0)
    local level = 1
    while level < cap and Threshold(rare, level + 1) <= card.Exp do level = level + 1 end
    return math.max(level, math.min(card.Level or 1, cap))
end

local function Held(session, item)
    session.materials = session.materials or {}
    local def = MATERIALS[item]
    return session.materials[item] or (def and def.amount) or 0
end
local function Take(session, item, n, updates)
    local left = Held(session, item) - n
    session.materials[item] = left
    updates[#updates + 1] = { ItemUID = MATERIALS[item].uid, ItemID = item, Amount = left }
end
local function Pay(conn, session, gold)
    local balance = ItemmallWorld.Balances(session)
    if not ItemmallWorld.Pay(balance, 1, gold) then return false end
    Flow(conn, 7, 0, { CurrencyList = balance })
    return true
end
local function CardOf(msg, session)
    local id = type(msg) == "table" and tonumber(msg.card) or 0
    local card = PlayerWorld.SessionCard(session, id)
    if not card then server.log("card growth: no card " .. tostring(id)) end
    return card
end

Server.On("world", Protocol.C_ASCEND_CARD_STAR, function(conn, msg, session)
    local card = CardOf(msg, session)
    if not card then return end
    local rare, star = RARE_OF[card.ID] or 1, card.Star
    local need = 5 * star
    if star >= (MAX_STAR[rare] or 1) or card.Level < star * 10 or Held(session, STAR_ITEM) < need then
        server.log("star up refused on card " .. card.ID)
        return
    end
    if not Pay(conn, session, star * 1000) then
        server.log("star up: gold short on card " .. card.ID)
        return
    end
    local updates = {}
    Take(session, STAR_ITEM, need, updates)
    card.Star = star + 1
    Flow(conn, 21, 0, updates)
    Flow(conn, 9, 1, { card })
end)

Server.On("world", Protocol.C_EVOLVE_CARD, function(conn, msg, session)
    local card = CardOf(msg, session)
    if not card then return end
    local rare = RARE_OF[card.ID] or 1
    if card.Evolved or rare < 3 or card.Level ~= CAP_BEFORE[rare] or Held(session, EVOLVE_ITEM) < EVOLVE_NEED then
        server.log("evolve refused on card " .. card.ID)
        return
    end
    if not Pay(conn, session, EVOLVE_GOLD[rare]) then
        server.log("evolve: gold short on card " .. card.ID)
        return
    end
    local updates = {}
    Take(session, EVOLVE_ITEM, EVOLVE_NEED, updates)
    card.Evolved, card.ShowEvolve = true, true
    Flow(conn, 21, 0, updates)
    Flow(conn, 9, 1, { card })
end)

Server.On("world", Protocol.C_CHANGE_CARD_EVOLVE_SHOW, function(conn, msg, session)
    local card = CardOf(msg, session)
    if not card or not card.Evolved then return end
    card.ShowEvolve = type(msg) == "table" and msg.show == true
    Flow(conn, 9, 1, { card })
end)

Server.On("world", Protocol.C_COMPOSE_CARD, function(conn, msg, session)
    local id = type(msg) == "table" and tonumber(msg.card) or 0
    local clip = CLIP_OF[id]
    if not clip or Held(session, clip) < COMPOSE_NUM then
        server.log("compose refused on card " .. tostring(id))
        return
    end
    if not Pay(conn, session, COMPOSE_GOLD[RARE_OF[id] or 1]) then
        server.log("compose: gold short on card " .. id)
        return
    end
    local updates = {}
    Take(session, clip, COMPOSE_NUM, updates)
    local card = PlayerWorld.SessionCard(session, id)
    card.Amount = card.Amount + 1
    Flow(conn, 21, 0, updates)
    Flow(conn, 9, 1, { card })
end)

-- DecomposeMap's copies: each count at most the spare copies (one copy always stays).
Server.On("world", Protocol.C_DECOMPOSE_CARD, function(conn, msg, session)
    local list = type(msg) == "table" and type(msg.cards) == "table" and msg.cards or {}
    local changed, gained = {}, 0
    for _, e in ipairs(list) do
        local card = PlayerWorld.SessionCard(session, tonumber(e.card) or 0)
        local n = math.floor(tonumber(e.count) or 0)
        if not card or n < 1 or n > card.Amount - 1 then
            server.log("decompose refused: card " .. tostring(e.card))
            return
        end
    end
    for _, e in ipairs(list) do
        local card = PlayerWorld.SessionCard(session, tonumber(e.card))
        local n = math.floor(tonumber(e.count))
        card.Amount = card.Amount - n
        gained = gained + DECOMPOSE_NUM * n
        changed[#changed + 1] = card
    end
    if #changed == 0 then return end
    local updates = {}
    Take(session, STAR_ITEM, -gained, updates)
    Flow(conn, 21, 0, updates)
    Flow(conn, 9, 1, changed)
end)

-- Test command: 2000 free gems more, enough for a ten-draw.
Server.On("world", Protocol.C_TEST_GEMS, function(conn, _, session)
    local balance = ItemmallWorld.Balances(session)
    balance[3] = (balance[3] or 0) + 2000
    Flow(conn, 7, 0, { CurrencyList = balance })
end)
