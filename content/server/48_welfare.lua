-- The small welfare events, sent after the shop events: a season pass of ten levels
-- with two paid tracks and six missions, a lucky tree group with a cycle and an end
-- tree, a bingo card with two missions done, the material exchange of 46_itemmall.lua,
-- online-time rewards at 1, 2 and 5 minutes and a seven-day daily draw; and the
-- world's answers to their claims, purchases, resets, exchanges, settles and draws.
-- None of these events has a home slot or banner: zy1 --device open=NAME opens them.
local function Flow(conn, flow, op, data)
    Server.Reply(conn, Protocol.S_FLOW, { flow = flow, op = op, data = data })
end

local PASS_EVENT, TREE_EVENT, BINGO_EVENT, EXCHANGE_EVENT, ONLINE_EVENT, DRAW_EVENT = 5401, 5402, 5403, 5004, 5405, 5406
local PASS, FREE_GROUP, PAID_GROUPS, MISSION_GROUP = 72, 31, { 32, 33 }, 41
local TREE_GROUP, BINGO_GROUP, EXCHANGE_GROUP, ONLINE_GROUP, DRAW_GROUP = 93, 5, 9, 12, 14
local PAID_GOODS = { [5202] = 32, [5203] = 33 }  -- a track's goods (country group) -> its fund group
local MISSION_EXP = 100

local function Event(id, type, value, title, text, extra)
    local e = { ID = id, ShowSort = 9, RecommendType = type, SystemContent = value, Title = title, Instruction = text,
                Icon = "", SpecialFlag = {}, FuncEndTime = 0,
                LvLowBound = 1, LvUpBound = 99 }
    for k, v in pairs(extra or {}) do e[k] = v end
    return Server.Dated(e, e.BeginTime, e.EndTime)
end

-- The pass: ten levels a track, 100 experience apart.
local FUND_ROWS = {}
local function Track(group, shelve, rewards)
    for level = 1, 10 do
        FUND_ROWS[#FUND_ROWS + 1] = { ID = group * 100 + level, Group = group, Type = 2, Unlock = level * 100,
                                      Rewards = rewards(level), ShelveID = shelve }
    end
end
-- Each level gives a little more than the one below it, a wish ticket every fifth level.
Track(FREE_GROUP, 0, function(level)
    if level % 5 == 0 then return { { ItemID = 501, Amount = 1 } } end
    if level % 2 == 0 then return { { ItemID = 1, Amount = 300 + 100 * level } } end
    return { { ItemID = 301, Amount = 1 + math.floor(level / 3) } }
end)
Track(32, 5202, function(level)
    if level % 5 == 0 then return { { ItemID = 501, Amount = 2 }, { ItemID = 3, Amount = 50 } } end
    return { { ItemID = 1, Amount = 800 + 200 * level }, { ItemID = level < 5 and 301 or 302, Amount = 1 + math.floor(level / 2) } }
end)
Track(33, 5203, function(level) return { { ItemID = 3, Amount = 20 + 10 * math.floor(level / 3) } } end)

local MISSIONS = {
    { ID = 4101, Numbering = 1, Content = "登入遊戲", Condition = 32, Var1 = 0, Var2 = 0, Var3 = 1 },
    { ID = 4102, Numbering = 2, Content = "挑戰主線", Condition = 1, Var1 = 1, Var2 = 1, Var3 = 3 },
    { ID = 4103, Numbering = 3, Content = "收集卡片", Condition = 13, Var1 = 1003, Var2 = 0, Var3 = 1 },
    { ID = 4104, Numbering = 3, Content = "收集卡片", Condition = 9, Var1 = 0, Var2 = 1, Var3 = 5 },
    { ID = 4105, Numbering = 4, Content = "累積鑽石", Condition = 21, Var1 = 2, Var2 = 3, Var3 = 7 },
    { ID = 4106, Numbering = 5, Content = "困難挑戰", Condition = 3, Var1 = 1, Var2 = 1, Var3 = 2 },
    { ID = 4107, Numbering = 6, Content = "貓咪外出", Condition = 38, Var1 = 0, Var2 = 0, Var3 = 1 },
}
for _, m in ipairs(MISSIONS) do
    m.Group, m.BookmarkName, m.Title, m.SpecialFlags = MISSION_GROUP, "", m.Content, {}
    m.Rewards = { { Type = 1, Var = 301, Amount = 2 } }
end

-- The lucky trees: prize i of pool p is { index, item, amount }.
local TREES = {
    { ID = 9301, GroupID = TREE_GROUP, State = 1, Name = "幸運樹・聖誕", Icon = "", TreeType = 2, CurrencyType = 1,
      Prices = { { Price = 100 }, { Price = 200 }, { Price = 300 }, { Price = 400 } }, RecordID = 0, RewardGachaID = 9301,
      Rule = "1. 每次搖樹獲得一個未獲得的獎勵。\n2. 搖樹的花費依次為 100、200、300、400 金幣。\n" ..
             "3. 獎勵全部獲得後可以重置，重新掛回樹上。\n4. 活動結束後就不能再搖樹了。", GiftGold = 2 },
    { ID = 9302, GroupID = TREE_GROUP, State = 2, Name = "幸運樹・新年", Icon = "", TreeType = 1, CurrencyType = 1,
      Prices = { { Price = 500 } }, RecordID = 0, RewardGachaID = 9302, Rule = "獎勵全部獲得後活動結束。", GiftGold = 0 },
}
local TREE_POOLS = {
    [9301] = { { 1, 301, 2 }, { 2, 501, 1 }, { 3, 1, 500 }, { 4, 201, 5 } },
    [9302] = { { 1, 302, 1 }, { 2, 3, 50 }, { 3, 501, 2 } },
}
local DRAW_POOL = 9401
local DRAW_PRIZES = { { 1, 301, 2 }, { 2, 501, 1 }, { 3, 1, 500 }, { 4, 101, 1 } }

local function PoolEntries()
    local list = {}
    local function Add(pool, e)
        list[#list + 1] = { GachaID = pool, Index = e[1], GroupID = 1, GoodsID = e[2], DropProb = 100, DropAmount = e[3],
                            AccumulateTimes = 0, CertainID = 0, AccumulateTimes2 = 0, CertainID2 = 0, ResetTarget = 0,
                            ExclusiveID = e[1] == 4 and 1 or 0 }
    end
    for pool, entries in pairs(TREE_POOLS) do for _, e in ipairs(entries) do Add(pool, e) end end
    for _, e in ipairs(DRAW_PRIZES) do Add(DRAW_POOL, e) end
    return list
end

local ONLINE_ROWS = {
    { ID = 9501, Group = ONLINE_GROUP, OnlineTime = 1, ItemID = 301, ItemAmount = 1 },
    { ID = 9502, Group = ONLINE_GROUP, OnlineTime = 2, ItemID = 501, ItemAmount = 1 },
    { ID = 9503, Group = ONLINE_GROUP, OnlineTime = 5, ItemID = 3, ItemAmount = 30 },
    { ID = 9504, Group = ONLINE_GROUP, OnlineTime = 10, ItemID = 1, ItemAmount = 2000 },
    { ID = 9505, Group = ONLINE_GROUP, OnlineTime = 20, ItemID = 101, ItemAmount = 1 },
    { ID = 9506, Group = ONLINE_GROUP, OnlineTime = 30, ItemID = 302, ItemAmount = 1 },
}
local DRAW_TIMES = 2
local DRAW_ROWS = {}
for day = 1, 7 do
    DRAW_ROWS[day] = { ID = 9600 + day, Group = DRAW_GROUP, Day = day, GachaID = DRAW_POOL, GachaAmount = day == 3 and 3 or 1,
                       DrawTimes = DRAW_TIMES, RewardMessageID = 11811 }
end

-- The bingo rows of group 5 (C_SquareupActivity): 21-29 the grid, 30-35 the lines,
-- 36 the all-complete card; what a taken row gives.
local BINGO_REWARDS = { [21] = { 1, 500 }, [25] = { 1, 500 }, [30] = { 3, 30 }, [36] = { 1103, 1 } }

-- The player's state in these events for the session.
local function State(session)
    session.welfare = session.welfare or {
        exp = 150, bought = {}, taken = {}, missions = {}, trees = {}, treeState = 1,
        bingo = { [21] = { times = 3, done = true }, [25] = { times = 3, done = true } },
        -- The session counts from 55 s before the login, so the first online reward unlocks within seconds.
        loginAt = server.now() - 55, online = {}, draws = 0,
    }
    return session.welfare
end

-- Rewards: currency items (1 gold, 2 and 3 gems, 7 exchange points) go to the balance, others to the bag.
local function Give(conn, session, rewards)
    local balance = ItemmallWorld.Balances(session)
    local items, paid = {}, false
    for _, r in ipairs(rewards) do
        if r.ItemID == 1 or r.ItemID == 2 or r.ItemID == 3 or r.ItemID == 7 then
            balance[r.ItemID] = (balance[r.ItemID] or 0) + r.Amount
            paid = true
        else
            items[#items + 1] = { ItemID = r.ItemID, Amount = r.Amount }
        end
    end
    if paid then Flow(conn, 7, 0, { CurrencyList = balance }) end
    if #items > 0 then Flow(conn, 21, 3, { AddItems = items }) end
end

-- --- the pass ---

local function FundRow(id)
    for _, r in ipairs(FUND_ROWS) do if r.ID == id then return r end end
end
local function FundRecord(w, group)
    local list = {}
    for id in pairs(w.taken[group] or {}) do list[#list + 1] = { ID = id } end
    return { RecommendID = PASS_EVENT, Group = group, IsBought = group == FREE_GROUP or w.bought[group] == true, RewardList = list }
end
-- Takes a row when its track is bought, its level reached and it is not taken yet.
local function TakeRow(w, row, rewards)
    if not row or not (row.Group == FREE_GROUP or w.bought[row.Group]) or w.exp < row.Unlock then return false end
    w.taken[row.Group] = w.taken[row.Group] or {}
    if w.taken[row.Group][row.ID] then return false end
    w.taken[row.Group][row.ID] = true
    for _, r in ipairs(row.Rewards) do rewards[#rewards + 1] = r end
    return true
end

WelfareWorld = {}
function WelfareWorld.FundReward(conn, session, event, fundID)
    local w = State(session)
    local rewards = {}
    local row = FundRow(fundID)
    if event ~= PASS_EVENT or not TakeRow(w, row, rewards) then
        server.log("pass reward refused: " .. tostring(fundID))
        return
    end
    Flow(conn, 54, 1, { FundRecord(w, row.Group) })
    Give(conn, session, rewards)
end

Server.On("world", Protocol.C_GET_PASS_FUND_REWARD, function(conn, msg, session)
    local w = State(session)
    if tonumber(msg and msg.event) ~= PASS_EVENT or tonumber(msg and msg.pass) ~= PASS then
        server.log("pass rewards refused")
        return
    end
    local rewards, groups = {}, {}
    for _, row in ipairs(FUND_ROWS) do if TakeRow(w, row, rewards) then groups[row.Group] = true end end
    local records = {}
    for group in pairs(groups) do records[#records + 1] = FundRecord(w, group) end
    if #records == 0 then
        server.log("pass rewards: nothing to take")
        return
    end
    Flow(conn, 54, 1, records)
    Give(conn, session, rewards)
end)

Server.onPurchase = Server.onPurchase or {}
Server.onPurchase[#Server.onPurchase + 1] = function(conn, session, goods)
    local group = PAID_GOODS[goods.countryGroup or 0]
    if not group then return end
    local w = State(session)
    w.bought[group] = true
    Flow(conn, 54, 1, { FundRecord(w, group) })
end

-- A mission's progress rows; complete when its count reaches the target.
local function MissionProgress(w, m)
    local p = w.missions[m.ID] or {}
    local times = p.times or (m.ID == 4101 and 1 or m.ID == 4102 and 1 or m.ID == 4105 and 2 or 0)
    return { RecommendID = PASS_EVENT, BookmarkID = m.ID, Times = times, Complete = times >= m.Var3, HasGet = p.got == true,
             SubTimes = m.ID == 4105 and 1 or 0, ResetTime = 0 }
end
-- Claims a numbering whose rows are all complete and none taken; its rows' progress goes to `sent`.
local function ClaimMission(w, numbering, sent, rewards)
    local rows = {}
    for _, m in ipairs(MISSIONS) do if m.Numbering == numbering then rows[#rows + 1] = m end end
    if #rows == 0 then return false end
    for _, m in ipairs(rows) do
        local p = MissionProgress(w, m)
        if not p.Complete or p.HasGet then return false end
    end
    for _, m in ipairs(rows) do
        w.missions[m.ID] = w.missions[m.ID] or {}
        w.missions[m.ID].got = true
        sent[#sent + 1] = MissionProgress(w, m)
    end
    for _, r in ipairs(rows[1].Rewards) do rewards[#rewards + 1] = { ItemID = r.Var, Amount = r.Amount } end
    w.exp = w.exp + MISSION_EXP
    return true
end
local function SendMissionClaims(conn, session, w, sent, rewards)
    Flow(conn, 55, 0, sent)
    Flow(conn, 54, 3, { { RecommendID = PASS_EVENT, PassID = PASS, Exp = w.exp } })
    Give(conn, session, rewards)
end

-- A pass mission's claim; the task events' handler of C_REWARD_BOOKMARK (64_tasks.lua) hands it over.
function WelfareWorld.RewardBookmark(conn, msg, session)
    local w = State(session)
    local id = tonumber(msg and msg.bookmark) or 0
    local numbering
    for _, m in ipairs(MISSIONS) do if m.ID == id then numbering = m.Numbering end end
    local sent, rewards = {}, {}
    if tonumber(msg and msg.event) ~= PASS_EVENT or not numbering or not ClaimMission(w, numbering, sent, rewards) then
        server.log("mission reward refused: " .. tostring(id))
        return
    end
    SendMissionClaims(conn, session, w, sent, rewards)
end

Server.On("world", Protocol.C_REWARD_PASS_BOOKMARK, function(conn, msg, session)
    local w = State(session)
    local sent, rewards = {}, {}
    if tonumber(msg and msg.event) == PASS_EVENT then
        for numbering = 1, 6 do ClaimMission(w, numbering, sent, rewards) end
    end
    if #sent == 0 then
        server.log("pass missions: nothing to take")
        return
    end
    SendMissionClaims(conn, session, w, sent, rewards)
end)

-- --- the lucky trees ---

local function TreeById(id)
    for _, t in ipairs(TREES) do if t.ID == id then return t end end
end
local function WonList(w, tree)
    local list = {}
    for _, index in ipairs(w.trees[tree] or {}) do list[#list + 1] = { Index = index } end
    return { RecommendID = TREE_EVENT, TreeID = tree, AlreadyGet = list }
end

Server.On("world", Protocol.C_BUY_LUCKY_TREE, function(conn, msg, session)
    local w = State(session)
    local tree = TreeById(tonumber(msg and msg.tree) or 0)
    if tonumber(msg and msg.event) ~= TREE_EVENT or not tree or tree.State > w.treeState then
        server.log("lucky tree purchase refused")
        return
    end
    local won = w.trees[tree.ID] or {}
    w.trees[tree.ID] = won
    local left = {}
    for _, e in ipairs(TREE_POOLS[tree.RewardGachaID]) do
        local taken = false
        for _, index in ipairs(won) do if index == e[1] then taken = true end end
        if not taken then left[#left + 1] = e end
    end
    if #left == 0 then
        server.log("lucky tree " .. tree.ID .. " is empty")
        return
    end
    local price = tree.Prices[math.min(#won + 1, #tree.Prices)].Price
    local balance = ItemmallWorld.Balances(session)
    if not ItemmallWorld.Pay(balance, tree.CurrencyType, price) then
        server.log("lucky tree: balance too low")
        return
    end
    local prize = left[math.random(1, #left)]
    won[#won + 1] = prize[1]
    Flow(conn, 7, 0, { CurrencyList = balance })
    Flow(conn, 59, 1, { WonList(w, tree.ID) })
    if #left == 1 and w.treeState <= tree.State then  -- the tree is empty: the next one opens
        w.treeState = tree.State + 1
        Flow(conn, 59, 0, { { RecommendID = TREE_EVENT, Group = TREE_GROUP, State = w.treeState } })
    end
    Give(conn, session, { { ItemID = prize[2], Amount = prize[3] } })
    Flow(conn, 59, 2, { RecommendID = TREE_EVENT, TreeID = tree.ID, Index = prize[1] })
end)

Server.On("world", Protocol.C_CYCLE_RESET_LUCKY_TREE, function(conn, msg, session)
    local w = State(session)
    local tree = TreeById(tonumber(msg and msg.tree) or 0)
    if tonumber(msg and msg.event) ~= TREE_EVENT or not tree or tree.TreeType ~= 2 or
        #(w.trees[tree.ID] or {}) < #TREE_POOLS[tree.RewardGachaID] then
        server.log("lucky tree reset refused")
        return
    end
    w.trees[tree.ID] = {}
    Flow(conn, 59, 3, { { RecommendID = TREE_EVENT, TreeIDs = { { TreeID = tree.ID } } } })
end)

-- --- the bingo card ---

local function BingoRecord(w, row)
    local b = w.bingo[row] or {}
    return { RecommendID = BINGO_EVENT, SubActivityID = row, Times = b.times or 0, Complete = b.done == true, HasGet = b.got == true }
end

Server.On("world", Protocol.C_GET_SQUAREUP_REWARD, function(conn, msg, session)
    local w = State(session)
    local row = tonumber(msg and msg.row) or 0
    local b = w.bingo[row]
    if tonumber(msg and msg.event) ~= BINGO_EVENT or not b or not b.done or b.got then
        server.log("bingo reward refused: " .. tostring(row))
        return
    end
    b.got = true
    Flow(conn, 35, 0, { BingoRecord(w, row) })
    local r = BINGO_REWARDS[row]
    if r then Give(conn, session, { { ItemID = r[1], Amount = r[2] } }) end
end)

-- --- the material exchange (rows of 46_itemmall.lua) ---

local EXCHANGES = {
    [6301] = { requires = { { 7, 10 } }, item = { 501, 1 }, limit = 5, times = 2 },
    [6302] = { requires = {}, item = { 301, 3 }, limit = 1, times = 0 },
    [6303] = { requires = {}, item = { 305, 1 }, limit = 3, times = 0 },
}

Server.On("world", Protocol.C_REWARD_EXCHANGE_ACTIVITY, function(conn, msg, session)
    local w = State(session)
    local id = tonumber(msg and msg.row) or 0
    local row = EXCHANGES[id]
    w.exchanges = w.exchanges or {}
    local times = w.exchanges[id] or (row and row.times) or 0
    if tonumber(msg and msg.event) ~= EXCHANGE_EVENT or not row or times >= row.limit then
        server.log("exchange refused: " .. tostring(id))
        return
    end
    local balance = ItemmallWorld.Balances(session)
    for _, r in ipairs(row.requires) do
        if (balance[r[1]] or 0) < r[2] then
            server.log("exchange: not enough of " .. r[1])
            return
        end
    end
    for _, r in ipairs(row.requires) do balance[r[1]] = balance[r[1]] - r[2] end
    w.exchanges[id] = times + 1
    Flow(conn, 7, 0, { CurrencyList = balance })
    Flow(conn, 57, 1, { { RecommendID = EXCHANGE_EVENT, ExchangeActivityID = id, ExchangeTimes = times + 1,
                          ResetTime = server.now() + 3600 } })
    Give(conn, session, { { ItemID = row.item[1], Amount = row.item[2] } })
end)

-- --- the online time ---

local function OnlineStates(w, ids)
    local list = {}
    for _, r in ipairs(ONLINE_ROWS) do
        if not ids or ids[r.ID] then
            local s = w.online[r.ID] or {}
            list[#list + 1] = { RecommendID = ONLINE_EVENT, OnlineRewardID = r.ID, IsUnlock = s.unlocked == true, HasGet = s.got == true }
        end
    end
    return list
end

Server.On("world", Protocol.C_SETTLE_ONLINE_TIME, function(conn, msg, session)
    local w = State(session)
    local online = server.now() - w.loginAt
    for _, r in ipairs(ONLINE_ROWS) do
        if online >= r.OnlineTime * 60 then
            w.online[r.ID] = w.online[r.ID] or {}
            w.online[r.ID].unlocked = true
        end
    end
    Flow(conn, 53, 0, { { RecommendID = ONLINE_EVENT, OnlineTime = online, DailyOnlineTime = online } })
    Flow(conn, 69, 3, OnlineStates(w))
end)

Server.On("world", Protocol.C_GET_ONLINE_REWARD, function(conn, msg, session)
    local w = State(session)
    local id = tonumber(msg and msg.row) or 0
    local s = w.online[id]
    local row
    for _, r in ipairs(ONLINE_ROWS) do if r.ID == id then row = r end end
    if tonumber(msg and msg.event) ~= ONLINE_EVENT or not row or not s or not s.unlocked or s.got then
        server.log("online reward refused: " .. tostring(id))
        return
    end
    s.got = true
    Flow(conn, 69, 3, OnlineStates(w, { [id] = true }))
    Give(conn, session, { { ItemID = row.ItemID, Amount = row.ItemAmount } })
end)

-- --- the daily draw ---

Server.On("world", Protocol.C_GET_DAILY_DRAW, function(conn, msg, session)
    local w = State(session)
    if tonumber(msg and msg.event) ~= DRAW_EVENT or tonumber(msg and msg.group) ~= DRAW_GROUP or w.draws >= DRAW_TIMES then
        server.log("daily draw refused")
        return
    end
    w.draws = w.draws + 1
    local prize = DRAW_PRIZES[math.random(1, #DRAW_PRIZES)]
    Flow(conn, 71, 3, { { RecommendID = DRAW_EVENT, DailyDrawGroup = DRAW_GROUP, DrawTimes = w.draws,
                          ResetTime = server.now() + 86400, HasGet = true } })
    Flow(conn, 32, 13, { { ItemID = prize[2], Amount = prize[3] } })
    Give(conn, session, { { ItemID = prize[2], Amount = prize[3] } })
    Flow(conn, 71, 4, {})
end)

-- --- after the login ---

local function SendWelfareEvents(conn, session)
    local w = State(session)
    local now = server.now()
    local events = {
        Event(PASS_EVENT, 16, PASS, "星光通行證", "完成任務提升等級，領取通行證獎勵。", { Icon = "act_pass" }),
        Event(TREE_EVENT, 17, TREE_GROUP, "幸運樹", "搖動幸運樹，獲得豐富獎勵。", { Icon = "act_luckytree" }),
        Event(BINGO_EVENT, 1, BINGO_GROUP, "賓果挑戰", "完成任務揭開圖片，連成一線領獎勵。", { Icon = "act_bingo" }),
        Event(EXCHANGE_EVENT, 18, EXCHANGE_GROUP, "材料兌換", "用材料兌換好禮。", { Icon = "act_exchange" }),
        Event(ONLINE_EVENT, 23, ONLINE_GROUP, "在線好禮", "在線一、二、五、十、二十、三十分鐘各有獎勵。", { Icon = "act_online2" }),
        Event(DRAW_EVENT, 24, DRAW_GROUP, "每日許願池", "每次選一種染料許願，每天可許願兩次。",
              { Icon = "act_dailydraw", BeginTime = now - 86400, EndTime = now + 6 * 86400 }),
    }
    Flow(conn, 66, 1, events)
    local ids = {}
    for i, e in ipairs(events) do ids[i] = { ID = e.ID } end
    Flow(conn, 66, 3, ids)
    Flow(conn, 32, 7, PoolEntries())
    Flow(conn, 54, 6, FUND_ROWS)
    Flow(conn, 54, 8, { { ID = PASS, FreeFundGroup = FREE_GROUP, PaidFundGroup = { { Group = 32 }, { Group = 33 } },
                          BookmarkGroup = MISSION_GROUP, GoodsClass = 2 } })
    Flow(conn, 54, 1, { FundRecord(w, FREE_GROUP), FundRecord(w, 32), FundRecord(w, 33) })
    Flow(conn, 54, 3, { { RecommendID = PASS_EVENT, PassID = PASS, Exp = w.exp } })
    Flow(conn, 55, 2, MISSIONS)
    local progress = {}
    for _, m in ipairs(MISSIONS) do progress[#progress + 1] = MissionProgress(w, m) end
    Flow(conn, 55, 0, progress)
    Flow(conn, 59, 5, TREES)
    Flow(conn, 59, 0, { { RecommendID = TREE_EVENT, Group = TREE_GROUP, State = w.treeState } })
    Flow(conn, 59, 1, { WonList(w, 9301), WonList(w, 9302) })
    local bingo = {}
    for row in pairs(w.bingo) do bingo[#bingo + 1] = BingoRecord(w, row) end
    Flow(conn, 35, 0, bingo)
    Flow(conn, 69, 1, ONLINE_ROWS)
    Flow(conn, 53, 0, { { RecommendID = ONLINE_EVENT, OnlineTime = now - w.loginAt, DailyOnlineTime = now - w.loginAt } })
    Flow(conn, 69, 3, OnlineStates(w))
    Flow(conn, 71, 1, DRAW_ROWS)
    Flow(conn, 71, 3, { { RecommendID = DRAW_EVENT, DailyDrawGroup = DRAW_GROUP, DrawTimes = w.draws, ResetTime = now + 86400,
                          HasGet = false } })
end

Server.afterLogin[#Server.afterLogin + 1] = SendWelfareEvents
