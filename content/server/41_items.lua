-- The player's inventory, gacha counters, recommended events and welfare rows, sent
-- after the login before the table versions, and the test command of the item flow.
-- Every store flow travels as S_FLOW { flow, op, data } (see scripts/flows.lua).
local function Flow(conn, flow, op, data)
    Server.Reply(conn, Protocol.S_FLOW, { flow = flow, op = op, data = data })
end

local BOOKMARK_EVENT, ONLINE_EVENT = 5001, 5002
local BOOKMARK_GROUP, STEP_GROUP, ONLINE_GROUP, DRAW_GROUP = 7, 3, 8, 6

-- Eleven entries (UID, item id, amount): exp books, a drink, a wish ticket, a sweep
-- ticket, card pieces, the pet's fish cans, red hat and bell, and the star and
-- evolve materials.
local ITEMS = {
    { ItemUID = 100001, ItemID = 301, Amount = 12 }, { ItemUID = 100002, ItemID = 302, Amount = 3 },
    { ItemUID = 100003, ItemID = 101, Amount = 5 },  { ItemUID = 100004, ItemID = 501, Amount = 2 },
    { ItemUID = 100005, ItemID = 405, Amount = 8 },  { ItemUID = 100006, ItemID = 201, Amount = 15 },
    { ItemUID = 100007, ItemID = 701, Amount = 3 },  { ItemUID = 100008, ItemID = 702, Amount = 1 },
    { ItemUID = 100009, ItemID = 704, Amount = 1 },
    { ItemUID = 100010, ItemID = 304, Amount = 40 }, { ItemUID = 100011, ItemID = 305, Amount = 30 },
}

local EVENTS = {
    { ID = BOOKMARK_EVENT, ShowSort = 2, RecommendType = 14, SystemContent = BOOKMARK_GROUP,
      Title = "七日登入", Instruction = "連續登入領取獎勵。", Icon = "act_bookmark",
      IconMain = "banner_bookmark", IconMenu = "menu_bookmark", ServerOrder = { { Order = 1 } },
      -- a login event counts no top-up: no counter in its header
      SpecialFlag = {}, FuncEndTime = 0, LvLowBound = 1, LvUpBound = 99,
      FinishHide = 0, PreviewCard = 0, MainMenuShelves = 1 },
    { ID = ONLINE_EVENT, ShowSort = 1, RecommendType = 23, SystemContent = ONLINE_GROUP,
      Title = "在線好禮", Instruction = "在線時間越長，獎勵越多。", Icon = "act_online",
      IconMain = "banner_online", IconMenu = "menu_online",
      SpecialFlag = { { Flag = 7 } }, FuncEndTime = 0, LvLowBound = 1, LvUpBound = 99 },
}

local BOOKMARKS = {
    { ID = 701, Group = BOOKMARK_GROUP, Numbering = 1, BookmarkName = "第一天", Title = "登入遊戲",
      Content = "登入遊戲一次。", SpecialFlags = { { SpecialFlag = 2 } }, Condition = 32, Var1 = 1, Var2 = 0, Var3 = 0,
      Rewards = { { Type = 1, Var = 301, Amount = 5 } } },
    -- the first day's second task, done and collected on the first login
    { ID = 711, Group = BOOKMARK_GROUP, Numbering = 1, BookmarkName = "第一天", Title = "首次通關",
      Content = "通過林柏宇的一個主線關卡。", SpecialFlags = {}, Condition = 1, Var1 = 1, Var2 = 0, Var3 = 0,
      Rewards = { { Type = 1, Var = 304, Amount = 3 }, { Type = 1, Var = 1, Amount = 2000 } } },
    { ID = 702, Group = BOOKMARK_GROUP, Numbering = 2, BookmarkName = "第二天", Title = "通過關卡",
      Content = "通過任意主線關卡三次。", SpecialFlags = {}, Condition = 1, Var1 = 3, Var2 = 0, Var3 = 0,
      Rewards = { { Type = 1, Var = 501, Amount = 1 } } },
    -- The days after: one login each, open from that day of the event on.
    { ID = 703, Group = BOOKMARK_GROUP, Numbering = 3, BookmarkName = "第三天", Title = "登入遊戲",
      Content = "活動第三天登入遊戲。", SpecialFlags = { { SpecialFlag = 2 } }, Condition = 32, Var1 = 1, Var2 = 0, Var3 = 0,
      Rewards = { { Type = 1, Var = 304, Amount = 5 } } },
    { ID = 704, Group = BOOKMARK_GROUP, Numbering = 4, BookmarkName = "第四天", Title = "登入遊戲",
      Content = "活動第四天登入遊戲。", SpecialFlags = { { SpecialFlag = 2 } }, Condition = 32, Var1 = 1, Var2 = 0, Var3 = 0,
      Rewards = { { Type = 1, Var = 101, Amount = 2 } } },
    { ID = 705, Group = BOOKMARK_GROUP, Numbering = 5, BookmarkName = "第五天", Title = "登入遊戲",
      Content = "活動第五天登入遊戲。", SpecialFlags = { { SpecialFlag = 2 } }, Condition = 32, Var1 = 1, Var2 = 0, Var3 = 0,
      Rewards = { { Type = 1, Var = 302, Amount = 2 }, { Type = 1, Var = 1, Amount = 5000 } } },
    { ID = 706, Group = BOOKMARK_GROUP, Numbering = 6, BookmarkName = "第六天", Title = "登入遊戲",
      Content = "活動第六天登入遊戲。", SpecialFlags = { { SpecialFlag = 2 } }, Condition = 32, Var1 = 1, Var2 = 0, Var3 = 0,
      Rewards = { { Type = 1, Var = 405, Amount = 3 } } },
    { ID = 707, Group = BOOKMARK_GROUP, Numbering = 7, BookmarkName = "第七天", Title = "登入遊戲",
      Content = "活動第七天登入遊戲。", SpecialFlags = { { SpecialFlag = 2 } }, Condition = 32, Var1 = 1, Var2 = 0, Var3 = 0,
      Rewards = { { Type = 1, Var = 501, Amount = 3 }, { Type = 1, Var = 203, Amount = 10 } } },
}

-- A wish task names its pool by the pool's shelf: the star sky wish of the item mall.
local WISH_SHELF = 3001
local STEPS = {
    { ID = 801, Group = STEP_GROUP, Step = 1, Image = "step_bg_1", Title = "第一步", Content = "許願一次。",
      Condition = 37, Var1 = WISH_SHELF, Var3 = 1, Rewards = { { Type = 1, Var = 302, Amount = 1 } } },
    { ID = 802, Group = STEP_GROUP, Step = 2, Image = "step_bg_2", Title = "第二步", Content = "許願十次。",
      Condition = 37, Var1 = WISH_SHELF, Var3 = 10, Rewards = { { Type = 1, Var = 301, Amount = 3 }, { Type = 1, Var = 1103, Amount = 1 }, { Type = 2, Var = 31, Amount = 1 } } },
}

local function SendItemData(conn)
    Flow(conn, 21, 0, ITEMS)
    Flow(conn, 52, 1, { { GachaID = 9001, Counter1 = 3, Counter2 = 7 } })
    Flow(conn, 66, 0, {})
    for _, e in ipairs(EVENTS) do Server.Dated(e) end
    Flow(conn, 66, 1, EVENTS)
    Flow(conn, 66, 2, { { ID = BOOKMARK_EVENT }, { ID = ONLINE_EVENT } })
    Flow(conn, 53, 0, {
        { RecommendID = BOOKMARK_EVENT, Recharge = 0, DailyRecharge = 0, Consume = 120, DailyConsume = 20,
          OnlineTime = 1800, DailyOnlineTime = 600, ResetTime = 0, Currency = { { Type = 2, Amount = 60 } } },
        { RecommendID = ONLINE_EVENT, OnlineTime = 1800, DailyOnlineTime = 600 },
    })
    Flow(conn, 55, 1, {})
    Flow(conn, 55, 2, BOOKMARKS)
    Flow(conn, 55, 0, { { RecommendID = BOOKMARK_EVENT, BookmarkID = 701, Times = 1, Complete = true, HasGet = false,
                          SubTimes = 0, ResetTime = 0 },
                        { RecommendID = BOOKMARK_EVENT, BookmarkID = 711, Times = 1, Complete = true, HasGet = true,
                          SubTimes = 0, ResetTime = 0 },
                        { RecommendID = BOOKMARK_EVENT, BookmarkID = 702, Times = 1, Complete = false, HasGet = false,
                          SubTimes = 0, ResetTime = 0 },
                        { RecommendID = BOOKMARK_EVENT, BookmarkID = 703, Times = 1, Complete = true, HasGet = true,
                          SubTimes = 0, ResetTime = 0 } })
    Flow(conn, 56, 1, {})
    Flow(conn, 56, 2, STEPS)
    Flow(conn, 56, 0, { { RecommendID = BOOKMARK_EVENT, StepID = 801, Times = 1, Complete = true, HasGet = true,
                          SubTimes = 0, ResetTime = 0 } })
    Flow(conn, 69, 2, {})
    Flow(conn, 69, 1, {
        { ID = 901, Group = ONLINE_GROUP, OnlineTime = 10, ItemID = 301, ItemAmount = 2 },
        { ID = 902, Group = ONLINE_GROUP, OnlineTime = 60, ItemID = 501, ItemAmount = 1 },
    })
    Flow(conn, 69, 3, { { RecommendID = ONLINE_EVENT, OnlineRewardID = 901, IsUnlock = true, HasGet = false } })
    Flow(conn, 71, 2, {})
    Flow(conn, 71, 1, {
        { ID = 951, Group = DRAW_GROUP, Day = 1, GachaID = 9001, GachaAmount = 1, DrawTimes = 1, RewardMessageID = 5518 },
        { ID = 952, Group = DRAW_GROUP, Day = 2, GachaID = 9001, GachaAmount = 2, DrawTimes = 1, RewardMessageID = 5518 },
    })
end

Server.afterLogin[#Server.afterLogin + 1] = SendItemData
-- The tables sent above that the client keeps on the device: bookmarks, steps,
-- recommended events, online rewards, daily draws.
for _, kind in ipairs({ 7, 8, 13, 14, 16 }) do Server.dataVersions[kind] = 1797465700 + kind end

-- Test command: a mail's items arrive (a drop notice from mail), then an obtained-item notice.
Server.On("world", Protocol.C_TEST_ITEMS, function(conn)
    Flow(conn, 21, 2, {
        { DropSystem = 6, DropMap = {
            { Type = 1, Items = { { ItemUID = 0, ItemID = 301, Amount = 3 }, { ItemUID = 0, ItemID = 101, Amount = 1 } } },
            { Type = 2, Items = { { ItemUID = 0, ItemID = 301, Amount = 1 } } } } },
    })
    Flow(conn, 21, 3, { AddItems = { { ItemID = 301, Amount = 3 }, { ItemID = 7, Amount = 300 } } })
end)
