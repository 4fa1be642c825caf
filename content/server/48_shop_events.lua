-- The events of the shop windows, sent after the other worlds' events (their list of
-- open events comes whole, so these open after it): the top-up milestones (type 8),
-- the growth fund (type 13, fund group 11 of scripts 46) and the reward buffs (type
-- 19) with one buff of every project (flow 58's definitions).
local function Flow(conn, flow, op, data)
    Server.Reply(conn, Protocol.S_FLOW, { flow = flow, op = op, data = data })
end

local FUND_EVENT, RECHARGE_EVENT, BUFF_EVENT = 5003, 5005, 5006
local BUFF_GROUP = 31

local function Event(id, type, value, title, text, icon)
    return { ID = id, ShowSort = 3, RecommendType = type, SystemContent = value, Title = title, Instruction = text,
             Icon = icon, SpecialFlag = {}, FuncEndTime = 0, LvLowBound = 1,
             LvUpBound = 99 }
end
local SHOP_EVENTS = {
    Event(RECHARGE_EVENT, 8, 1, "儲值好禮", "累積儲值領取豐富獎勵。", "act_recharge"),
    Event(FUND_EVENT, 13, 11, "成長基金", "購買基金，等級提升即可領取鑽石與金幣。", "act_fund"),
    Event(BUFF_EVENT, 19, BUFF_GROUP, "加成活動", "活動期間各玩法收益提升。", "act_buff"),
}
-- Flow 58's definitions: one buff of every project that has a wording (project 0 is none,
-- and the date stages' project 12 has no line of its own), in hundredths of a percent
-- (1500 is +15 %), the two drop projects as extra drops.
local BUFF_AMOUNTS = { 1500, 2000, 1000, 2500, 3000, 3, 2, 1500, 2000, 1000, 5000 }
local REWARD_BUFFS = {}
for project = 1, 11 do
    REWARD_BUFFS[#REWARD_BUFFS + 1] = { ID = 3100 + project, Group = BUFF_GROUP, Name = "加成" .. project, BuffProject = project,
                                         Var1 = (project == 3) and 1001 or 1, Var2 = 1, Var3 = BUFF_AMOUNTS[project] }
end

local function SendShopEvents(conn)
    for _, e in ipairs(SHOP_EVENTS) do Server.Dated(e) end
    Flow(conn, 66, 1, SHOP_EVENTS)
    Flow(conn, 66, 3, { { ID = RECHARGE_EVENT }, { ID = FUND_EVENT }, { ID = BUFF_EVENT } })
    Flow(conn, 58, 2, {})
    Flow(conn, 58, 3, REWARD_BUFFS)
end

Server.afterLogin[#Server.afterLogin + 1] = SendShopEvents
