-- The show team and the show shop of the sample world: the show team's members
-- (team 6, six card ids) answered with the saved team, and the show shop (class 3):
-- four experts to hire with show coins (currency 10), each once, from the show rank
-- its class value names. A hire pays, hands over the expert at level 1 when the
-- player lacks it (flow 23) and answers the sold record (flow 36 op 2). Every store
-- flow travels as S_FLOW { flow, op, data } (see scripts/flows.lua).
local function Flow(conn, flow, op, data)
    Server.Reply(conn, Protocol.S_FLOW, { flow = flow, op = op, data = data })
end

local function WholeNumber(v, least)
    v = tonumber(v)
    if not v or v ~= math.floor(v) or v < least then return nil end
    return v
end

-- The show team: every slot a card id or 0.
PlayerWorld.SetTeam = PlayerWorld.SetTeam or {}
PlayerWorld.SetTeam[6] = function(conn, session, cards)
    if type(cards) ~= "table" then return end
    local team = { TeamID = 6, TeamName = "通告隊" }
    for i = 1, 6 do
        local id = WholeNumber(cards[i], 0)
        if not id then return server.log("show team: slot " .. i .. " is no card id") end
        team["Member" .. i] = id
    end
    if session then session.showTeam = team end
    Flow(conn, 10, 0, { team })
end

-- Expert 3 at the player's rank 2, expert 2 a rank above, experts 1 and 5 (which the
-- player already holds) at rank 1, expert 5 without a price currency (paid in show coins).
local SHOW_GOODS = {
    { GoodsID = 3001, GoodsName = "造型師 小薰", GoodsClass = 3, GoodsDetailType = 2, ShowOrder = 1, GoodsItemID = 1513,
      GoodsAmount = 1, CurrencyType1 = 10, CurrencyType2 = -1, Price = 100, OnShelve = 1, ShopLimitType = 1, LimitAmount = 1 },
    { GoodsID = 3002, GoodsName = "舞蹈老師 馬克", GoodsClass = 3, GoodsDetailType = 3, ShowOrder = 2, GoodsItemID = 1512,
      GoodsAmount = 1, CurrencyType1 = 10, CurrencyType2 = -1, Price = 120, OnShelve = 1, ShopLimitType = 1, LimitAmount = 1 },
    { GoodsID = 3003, GoodsName = "聲樂老師 葉蓁", GoodsClass = 3, GoodsDetailType = 1, ShowOrder = 3, GoodsItemID = 1511,
      GoodsAmount = 1, CurrencyType1 = 10, CurrencyType2 = -1, Price = 80, OnShelve = 1, ShopLimitType = 1, LimitAmount = 1 },
    { GoodsID = 3004, GoodsName = "攝影師 阿鏡", GoodsClass = 3, GoodsDetailType = 1, ShowOrder = 4, GoodsItemID = 1515,
      GoodsAmount = 1, CurrencyType1 = -1, CurrencyType2 = -1, Price = 50, OnShelve = 1, ShopLimitType = 1, LimitAmount = 1 },
}
local EXPERT_OF = { [1511] = 1, [1512] = 2, [1513] = 3, [1515] = 5 }
local SHOW_RANK = 2  -- as the login's show record (flow 27) gives it
local HELD = { [1] = true, [5] = true }  -- the experts the login hands over (flow 23)

PlayerWorld.ShopGoods = PlayerWorld.ShopGoods or {}
for _, g in ipairs(SHOW_GOODS) do table.insert(PlayerWorld.ShopGoods, g) end

Server.afterLogin = Server.afterLogin or {}
Server.afterLogin[#Server.afterLogin + 1] = function(conn)
    Flow(conn, 36, 1, SHOW_GOODS)
end

-- A hire: once per goods, at or above its rank, paid in its currency (show coins without one).
PlayerWorld.StorePurchase = PlayerWorld.StorePurchase or {}
PlayerWorld.StorePurchase[3] = function(conn, session, g, amount)
    session.show = session.show or {}
    local show = session.show
    show.hired = show.hired or {}
    show.experts = show.experts or {}
    if amount ~= 1 or show.hired[g.GoodsID] then return server.log("show shop: goods " .. g.GoodsID .. " is hired already") end
    if SHOW_RANK < g.GoodsDetailType then return server.log("show shop: rank too low for goods " .. g.GoodsID) end
    local currency = g.CurrencyType1 >= 0 and g.CurrencyType1 or 10
    local balance = PlayerWorld.Balances(session)
    if not PlayerWorld.Pay(balance, currency, g.Price) then
        return server.log("show shop: balance too low for goods " .. g.GoodsID)
    end
    show.hired[g.GoodsID] = true
    Flow(conn, 7, 0, { CurrencyList = balance })
    local expert = EXPERT_OF[g.GoodsItemID]
    if expert and not HELD[expert] and not show.experts[expert] then
        show.experts[expert] = true
        Flow(conn, 23, 1, { { ID = expert, Level = 1 } })
    end
    Flow(conn, 36, 2, { { GoodsID = g.GoodsID, PurchaseTimes = 1, GoodsClass = 3, LimitType = g.ShopLimitType,
                          PurchaseResetTime = 0 } })
end
