-- The item mall, shops, recharge milestones and welfare offers of the sample world:
-- what the world sends after the login (before the table versions), and its answers
-- to the two purchase requests. Every store flow travels as S_FLOW { flow, op, data }
-- (scripts/flows.lua; scripts/itemmall.lua names these flows' tables).
local function Flow(conn, flow, op, data)
    Server.Reply(conn, Protocol.S_FLOW, { flow = flow, op = op, data = data })
end

local FUND_EVENT, EXCHANGE_EVENT = 5003, 5004
local RECHARGE_EXP = 500

local ENERGY_POOL, GOLD_POOL, PACKAGE_POOL, GEM_POOL, WISH_POOL, PUZZLE_POOL = 9101, 9102, 9103, 9104, 9001, 6001
-- Each package holds what its name says: stamina in the stamina packs, gold in the gold pack.
local STAMINA_PACK_POOL, ENERGY_PACK_POOL, GOLD_PACK_POOL, BOOKS_POOL = 9121, 9122, 9123, 9124
local PUZZLE = 81
local BOX_POOL, LOVE_POOL = 9105, 9108
local DATEKEY_POOL = 9110
local EXP_POOL, CRYSTAL_POOL, VIP_DRINK_POOL, VIP_BOOK_POOL = 9111, 9112, 9113, 9114
local LOVE_POOL_1, LOVE_POOL_2, LOVE_POOL_3 = 9115, 9116, 9119
local VIP_TICKET_POOL = 9120
-- The recommended diamond box: the books and ticket of the small box, and three better books.
local DIAMOND_BOX_POOL = 9117
-- The new player's lucky bag: a first card with its fragments, and what a first day spends.
local NOVICE_BAG_POOL = 9118

-- A goods record of flow 32 op 4: the fields the client reads, the rest left empty.
local function Goods(g, now)
    local pool = g.pool or 0
    local sell = g.sell or { 0, 0 }
    if g.sellFor then sell = { -60, g.sellFor } end
    local function At(offset) return offset == 0 and 0 or now + offset end
    return {
        GoodsID = g.id, GoodsName = g.name, GoodsMsg = g.msg or "", CountryGroup = g.countryGroup or 0,
        GoodsIcon1 = g.icon or g.icons and g.icons[1] or "",
        GoodsIcon2 = g.icons and g.icons[2] or "", GoodsIcon3 = g.icons and g.icons[3] or "",
        Country = g.country or "", GoodsClass = g.class, GoodsDetailType = g.value, GoodsDetailType2 = g.value2 or 0,
        ShowOrder = g.index, Platform = g.platform or 0, GoodsGroup = g.group or 0, GoodsType = g.type,
        Index1 = pool, Index2 = 0, Index3 = 0, Index4 = 0, GoodsAmount = g.amount or 1,
        CurrencyType1 = g.currency or 2, CurrencyType2 = g.currency2 or -1, Price = g.price or 0,
        OnSalePrice1 = g.tenOnSale and g.tenOnSale[1] or g.onSale or 0, OnSalePrice2 = g.tenOnSale and g.tenOnSale[2] or 0,
        OnSalePrice3 = g.tenOnSale and g.tenOnSale[3] or 0, OnSalePrice4 = g.tenOnSale and g.tenOnSale[4] or 0,
        OnSalePrice5 = g.tenOnSale and g.tenOnSale[5] or 0, OnSaleBeginTime = 0, OnSaleEndTime = 0,
        GachaCount1 = g.gacha and 1 or 0, GachaPrice1_1 = g.one and g.one[1] or (g.gacha and g.price or 0),
        GachaPrice1_2 = g.one and g.one[2] or 0,
        GachaCount2 = g.gacha and 10 or 0, GachaPrice2_1 = g.ten and g.ten[1] or (g.gacha and g.price * 10 or 0),
        GachaPrice2_2 = g.ten and g.ten[2] or 0,
        FreeGachaCD = g.freeCD or 0, OnShelve = 1, ShelveBeginTime = At(sell[1]), ShelveEndTime = At(sell[2]),
        ShelveLimitType = g.limitType or 0, LimitAmount = g.limit or 0, VIP = g.vip or 0, ExistTime = g.exist or 0,
        TagType = g.tag or 0, EndMail = 0, MainMenuIcon = g.menuIcon or "", PackageCondition = g.condition or 0,
        PackageParam = 0,
    }
end

-- The goods: three energy and three gold pay shelves (gems), two gem top-ups of
-- one country group (every country, and the sample device's "TW"), the wish gacha,
-- two limited packages, the pass, the puzzle gacha, the home page's shelf offer and
-- its two discount packages; then the item mall's tabs: recommended goods on two
-- sub-pages (one limited, 3 of 5 bought; one on sale; one sold for a week), the VIP
-- privilege with its subscription and a VIP goods, the love page, two gift packs
-- (one in gems, one for cash) and the pet's exterior, and the growth fund's goods.
local GOODS = {
    { id = 1001, name = "體力 60", class = 3, value = 1, index = 1, type = 3, pool = ENERGY_POOL, price = 50, limitType = 2, limit = 3 },
    { id = 1002, name = "體力 60", class = 3, value = 1, index = 2, type = 3, pool = ENERGY_POOL, price = 100, limitType = 2, limit = 3 },
    { id = 1003, name = "體力 60", class = 3, value = 1, index = 3, type = 3, pool = ENERGY_POOL, price = 150, limitType = 2, limit = 3 },
    { id = 1011, name = "金幣 10000", class = 3, value = 2, index = 5, type = 3, pool = GOLD_POOL, price = 30 },
    { id = 1012, name = "金幣 10000", class = 3, value = 2, index = 1, type = 3, pool = GOLD_POOL, price = 10 },
    { id = 1013, name = "金幣 10000", class = 3, value = 2, index = 3, type = 3, pool = GOLD_POOL, price = 20 },
    -- The date keys: one key a purchase, the second and every later one dearer.
    { id = 1021, name = "約會鑰匙", class = 3, value = 5, index = 1, type = 3, pool = DATEKEY_POOL, price = 20, keys = 1 },
    { id = 1022, name = "約會鑰匙", class = 3, value = 5, index = 2, type = 3, pool = DATEKEY_POOL, price = 40, keys = 1 },
    -- A stage's extra challenge, bought in gems once its collection item runs out.
    { id = 1031, name = "挑戰次數", class = 3, value = 10, index = 1, type = 3, pool = 0, price = 30 },
    -- (Cash goods: the price is their product's; the goods' own price stays 0.)
    { id = 2001, name = "60 鑽石", class = 2, value = 1, index = 1, type = 1, pool = 50001, currency = 0, price = 0,
      countryGroup = 1, icon = "goods_gems_s" },
    { id = 2002, name = "60 鑽石", class = 2, value = 1, index = 2, type = 1, pool = 50002, currency = 0,
      price = 0, countryGroup = 1, country = "TW", icon = "goods_gems_s" },
    -- The larger top-ups, each its own country group, sold everywhere.
    { id = 2003, name = "300 鑽石", class = 2, value = 1, index = 3, type = 1, pool = 50006, currency = 0,
      price = 0, countryGroup = 2, icon = "goods_gems_m" },
    { id = 2004, name = "980 鑽石", class = 2, value = 1, index = 4, type = 1, pool = 50007, currency = 0,
      price = 0, countryGroup = 3, icon = "goods_gems_l" },
    { id = 2005, name = "1980 鑽石", class = 2, value = 1, index = 5, type = 1, pool = 50008, currency = 0,
      price = 0, countryGroup = 4, icon = "goods_gems_xl" },
    -- The wish offers: each names its own pool (the store asks purchase counts and the
    -- free draw's cool-down by the pool id as a goods id). The first has a discount on
    -- its ten-draw and a pity count, the second a free one-draw and two currencies; each
    -- allows so many draws a day.
    { id = 3001, name = "星空卡池", class = 5, value = 1, index = 2, type = 7, pool = 3001, price = 150, gacha = true,
      currency = 2, icons = { "wish_banner_01", "wish_banner_02" }, tenOnSale = { 80, 90, 0, 0, 0 }, tag = 5,
      one = { 150, 0 }, ten = { 1500, 0 }, limitType = 2, limit = 50 },
    { id = 3002, name = "初雪卡池", class = 5, value = 1, index = 1, type = 7, pool = 3002, price = 1, gacha = true,
      currency = 5, currency2 = 2, freeCD = 86400, icons = { "wish_banner_03" }, tag = 3, one = { 1, 150 }, ten = { 10, 1500 },
      limitType = 2, limit = 30 },
    { id = 4001, name = "體力補給包", class = 8, value = 1, index = 1, type = 2, pool = 50003, currency = 0, price = 90,
      exist = 86400, condition = 5, menuIcon = "menu_package", tag = 4, limitType = 1, limit = 1 },
    { id = 5001, name = "通行證", class = 7, value = 1, index = 1, type = 2, pool = 50004, currency = 0, price = 300 },
    { id = 6001, name = "拼圖許願", class = 9, value = 1, index = 1, type = 7, pool = PUZZLE_POOL, price = 100,
      gacha = true, currency = 14, one = { 20, 0 }, ten = { 200, 0 }, tag = 3 },
    -- The wish exchange shop (shelf 6, value 0, listed from the highest index): each goods
    -- is a gacha of one entry priced in exchange points; above 99 the price shows in hundreds.
    { id = 3301, name = "兌換顧星辰", class = 6, value = 0, index = 5, type = 7, pool = 3301, currency = 7, price = 300 },
    { id = 3302, name = "兌換卡牌碎片", class = 6, value = 0, index = 4, type = 7, pool = 3302, currency = 7, price = 150 },
    { id = 3303, name = "兌換舞台上的約定", class = 6, value = 0, index = 2, type = 7, pool = 3303, currency = 7, price = 250 },
    { id = 3304, name = "兌換沈知遠的碎片", class = 6, value = 0, index = 1, type = 7, pool = 3304, currency = 7, price = 99 },
    { id = 3305, name = "兌換製作人的筆記", class = 6, value = 0, index = 3, type = 7, pool = 3305, currency = 7, price = 200 },
    { id = 3306, name = "兌換初雪的告白", class = 6, value = 0, index = 8, type = 7, pool = 3306, currency = 7, price = 400 },
    { id = 3307, name = "兌換放學後的練習", class = 6, value = 0, index = 7, type = 7, pool = 3307, currency = 7, price = 200 },
    { id = 3308, name = "兌換雨天的傘", class = 6, value = 0, index = 6, type = 7, pool = 3308, currency = 7, price = 150 },
    -- The home page's shelf offer (on sale for 2 h 5 min) and two discount packages.
    { id = 4101, name = "成長禮包", class = 1, value = 1, index = 1, type = 2, pool = PACKAGE_POOL, currency = 2,
      price = 60, menuIcon = "menu_shelf", sellFor = 7500 },
    { id = 4201, name = "特惠體力包", class = 4, value = 1, index = 2, type = 2, pool = ENERGY_PACK_POOL, currency = 2,
      price = 120, menuIcon = "menu_package", icon = "menu_package" },
    { id = 4202, name = "新手金幣包", class = 4, value = 1, index = 1, type = 2, pool = GOLD_PACK_POOL, currency = 2,
      price = 80, menuIcon = "menu_package", icon = "menu_package", condition = 5 },
    { id = 4002, name = "限時金幣包", class = 4, value = 1, index = 3, type = 3, pool = GOLD_POOL, price = 80, exist = 3600,
      condition = 5, icon = "goods_pack", tag = 4 },
    { id = 1101, name = "鑽石禮盒", msg = "經驗書與許願券的組合。", class = 1, value = 1, value2 = 1, index = 1, type = 3,
      pool = DIAMOND_BOX_POOL, price = 120, limitType = 1, limit = 5, tag = 1, icon = "goods_pack" },
    { id = 1102, name = "體力特惠", msg = "限時特價的體力飲料。", class = 1, value = 1, value2 = 1, index = 2, type = 3,
      pool = ENERGY_POOL, currency = 1, price = 5000, onSale = 3000, tag = 2, icon = "goods_energy" },
    { id = 1104, name = "中級經驗書", msg = "三本中級經驗書。", class = 1, value = 1, value2 = 1, index = 3, type = 3,
      pool = EXP_POOL, price = 90, limitType = 2, limit = 3, icon = "item_exp_m" },
    { id = 1105, name = "星光結晶", msg = "突破上限用的結晶。", class = 1, value = 1, value2 = 1, index = 4, type = 3,
      pool = CRYSTAL_POOL, price = 150, tag = 3, icon = "item_star" },
    { id = 1103, name = "一週限定", msg = "本週限定販售。", class = 1, value = 1, value2 = 2, index = 1, type = 3,
      pool = BOX_POOL, price = 60, sell = { -3600, 7 * 86400 }, tag = 3, icon = "goods_week" },
    { id = 1201, name = "VIP特權", class = 3, value = 11, index = 1, type = 4, pool = 50005, currency = 0, price = 150,
      icon = "vip_banner" },
    { id = 1211, name = "VIP專屬禮包", msg = "VIP特權限定購買。", class = 1, value = 2, index = 1, type = 3, pool = BOX_POOL,
      price = 300, vip = 1, limitType = 4, limit = 1, icon = "goods_vip" },
    { id = 1212, name = "體力飲料", msg = "VIP每日補給，五瓶體力飲料。", class = 1, value = 2, index = 2, type = 3,
      pool = VIP_DRINK_POOL, price = 60, vip = 1, limitType = 2, limit = 1, icon = "item_hp_s" },
    { id = 1213, name = "高級經驗書", msg = "VIP限定的高級經驗書。", class = 1, value = 2, index = 3, type = 3,
      pool = VIP_BOOK_POOL, currency = 1, price = 8000, vip = 1, limitType = 2, limit = 1, icon = "item_exp_l" },
    { id = 1214, name = "許願券", msg = "VIP每週一張的許願券。", class = 1, value = 2, index = 4, type = 3,
      pool = VIP_TICKET_POOL, price = 100, vip = 1, limitType = 2, limit = 1, icon = "item_gacha" },
    { id = 1301, name = "戀愛信物組", msg = "三種信物各一。", class = 1, value = 3, index = 1, type = 3, pool = LOVE_POOL,
      price = 200, icon = "goods_love" },
    { id = 1302, name = "心動巧克力", msg = "一盒巧克力與一個幸福信物。", class = 1, value = 3, index = 2, type = 3,
      pool = LOVE_POOL_1, price = 120, limitType = 2, limit = 3, tag = 2, icon = "goods_heart" },
    { id = 1303, name = "手工餅乾五入", msg = "五份手工餅乾，送給男主角的禮物。", class = 1, value = 3, index = 3, type = 3,
      pool = LOVE_POOL_2, currency = 1, price = 6000, icon = "item_gift_1" },
    { id = 1304, name = "甜蜜信物", msg = "三個甜蜜信物，約會時送給他。", class = 1, value = 3, index = 4, type = 3,
      pool = LOVE_POOL_3, price = 50, limitType = 2, limit = 5, icon = "item_way1" },
    { id = 1401, name = "鑽石小禮包", class = 1, value = 4, index = 1, type = 3, pool = BOX_POOL, price = 150,
      limitType = 1, limit = 2, sell = { -86400, 30 * 86400 }, icon = "pack_1401" },
    { id = 1402, name = "超值禮包", class = 1, value = 4, index = 2, type = 2, pool = 50003, currency = 0, price = 90,
      limitType = 1, limit = 3, icon = "pack_1402" },
    -- The pet's black coat (exterior 501 names this goods): once, in gems; the pet world
    -- gives the exterior (60_social.lua).
    { id = 1, name = "黑貓外觀", msg = "貓咪的黑色外觀。", class = 1, value = 4, index = 3, type = 3, pool = 0, price = 300,
      limitType = 1, limit = 1, icon = "pack_501", exterior = 501 },
    { id = 5101, name = "成長基金", class = 1, value = 20, index = 1, type = 3, pool = 0, price = 200, limitType = 1,
      limit = 1, countryGroup = 5001 },
    -- The season pass of 48_welfare.lua: its two paid tracks (bought once, in gems) and
    -- two goods of its coin shop.
    { id = 5202, name = "高級通行證", class = 7, value = 99, index = 1, type = 6, pool = 0, currency = 2, price = 300,
      limitType = 1, limit = 1, countryGroup = 5202 },
    { id = 5203, name = "豪華通行證", class = 7, value = 99, index = 2, type = 6, pool = 0, currency = 2, price = 600,
      limitType = 1, limit = 1, countryGroup = 5203 },
    { id = 5211, name = "經驗書組", class = 7, value = 2, index = 2, type = 6, pool = BOOKS_POOL, currency = 13, price = 50,
      icon = "goods_pack", tag = 1 },
    { id = 5212, name = "許願券", class = 7, value = 2, index = 1, type = 6, pool = BOX_POOL, currency = 13, price = 120,
      limitType = 1, limit = 1, icon = "goods_pack" },
}

local PRODUCTS = {
    { GoodsID = 50001, Platform = 1, GoodsGroup = 1, GoodsAmount = 60, GiftsAmount = 0, Currency = "TWD", Price = 30, GachaID = GEM_POOL, RechargeExp = 30 },
    { GoodsID = 50002, Platform = 1, GoodsGroup = 1, GoodsAmount = 60, GiftsAmount = 6, Currency = "TWD", Price = 30, GachaID = GEM_POOL, RechargeExp = 30 },
    { GoodsID = 50003, Platform = 1, GoodsGroup = 2, GoodsAmount = 1, GiftsAmount = 0, Currency = "TWD", Price = 90, GachaID = STAMINA_PACK_POOL, RechargeExp = 90 },
    { GoodsID = 50004, Platform = 1, GoodsGroup = 3, GoodsAmount = 1, GiftsAmount = 0, Currency = "TWD", Price = 300, GachaID = 0, RechargeExp = 300 },
    { GoodsID = 50005, Platform = 1, GoodsGroup = 4, GoodsAmount = 1, GiftsAmount = 0, Currency = "TWD", Price = 150, GachaID = 0, RechargeExp = 150 },
    { GoodsID = 50006, Platform = 1, GoodsGroup = 1, GoodsAmount = 300, GiftsAmount = 30, Currency = "TWD", Price = 150, GachaID = 0, RechargeExp = 150 },
    { GoodsID = 50007, Platform = 1, GoodsGroup = 1, GoodsAmount = 980, GiftsAmount = 120, Currency = "TWD", Price = 490, GachaID = 0, RechargeExp = 490 },
    { GoodsID = 50008, Platform = 1, GoodsGroup = 1, GoodsAmount = 1980, GiftsAmount = 300, Currency = "TWD", Price = 990, GachaID = 0, RechargeExp = 990 },
}

-- Pool entries (pool, index, group, item, amount): energy, gold, the package's fixed
-- contents and its bonus, gems, the wish's cards and the puzzle's pieces.
local POOLS = {
    { ENERGY_POOL, 1, 1, 101, 60 }, { GOLD_POOL, 1, 1, 1, 10000 },
    { PACKAGE_POOL, 1, 1, 301, 5 }, { PACKAGE_POOL, 2, 1, 501, 2 }, { PACKAGE_POOL, 3, 2, 405, 1 },
    { STAMINA_PACK_POOL, 1, 1, 101, 5 }, { STAMINA_PACK_POOL, 2, 1, 301, 5 }, { STAMINA_PACK_POOL, 3, 2, 405, 1 },
    { ENERGY_PACK_POOL, 1, 1, 101, 3 }, { ENERGY_PACK_POOL, 2, 1, 1, 3000 },
    { GOLD_PACK_POOL, 1, 1, 1, 20000 }, { GOLD_PACK_POOL, 2, 1, 301, 2 },
    { BOOKS_POOL, 1, 1, 301, 5 }, { BOOKS_POOL, 2, 1, 302, 2 },
    { GEM_POOL, 1, 1, 2, 60 }, { DATEKEY_POOL, 1, 1, 1013, 1 },
    { WISH_POOL, 1, 1, 1101, 1 }, { WISH_POOL, 2, 1, 201, 5 }, { WISH_POOL, 3, 2, 301, 3 },
    { NOVICE_BAG_POOL, 1, 1, 1101, 1 }, { NOVICE_BAG_POOL, 2, 1, 201, 5 }, { NOVICE_BAG_POOL, 3, 1, 501, 2 },
    { NOVICE_BAG_POOL, 4, 1, 301, 5 },
    -- The wish offers' pools: cards, a clip and exchange points; rate-up cards marked 1.
    { 3001, 1, 1, 1103, 1, 1 }, { 3001, 2, 1, 1102, 1 }, { 3001, 3, 1, 1101, 1 }, { 3001, 4, 1, 1108, 1 },
    { 3001, 5, 1, 1104, 1 }, { 3001, 6, 1, 201, 5 }, { 3001, 7, 1, 7, 30 },
    { 3002, 1, 1, 1107, 1, 1 }, { 3002, 2, 1, 1106, 1, 1 }, { 3002, 3, 1, 1101, 1 }, { 3002, 4, 1, 1104, 1 },
    { 3002, 5, 1, 202, 5 }, { 3002, 6, 1, 7, 30 },
    { BOX_POOL, 1, 1, 301, 5 }, { BOX_POOL, 2, 1, 501, 1 },
    { DIAMOND_BOX_POOL, 1, 1, 301, 5 }, { DIAMOND_BOX_POOL, 2, 1, 302, 2 }, { DIAMOND_BOX_POOL, 3, 1, 303, 1 },
    { DIAMOND_BOX_POOL, 4, 1, 501, 1 },
    { LOVE_POOL, 1, 1, 401, 1 }, { LOVE_POOL, 2, 1, 402, 1 }, { LOVE_POOL, 3, 1, 403, 1 },
    { EXP_POOL, 1, 1, 302, 3 }, { CRYSTAL_POOL, 1, 1, 304, 1 }, { VIP_DRINK_POOL, 1, 1, 101, 5 }, { VIP_BOOK_POOL, 1, 1, 303, 1 },
    { VIP_TICKET_POOL, 1, 1, 501, 1 },
    { LOVE_POOL_1, 1, 1, 801, 1 }, { LOVE_POOL_1, 2, 1, 402, 1 }, { LOVE_POOL_2, 1, 1, 801, 5 }, { LOVE_POOL_3, 1, 1, 401, 3 },
    -- The puzzle's twelve pieces (items 60001..60012), their grade last.
    { PUZZLE_POOL, 1, 1, 60001, 1, 0 }, { PUZZLE_POOL, 2, 1, 60002, 1, 0 }, { PUZZLE_POOL, 3, 1, 60003, 1, 0 },
    { PUZZLE_POOL, 4, 1, 60004, 1, 0 }, { PUZZLE_POOL, 5, 1, 60005, 1, 0 }, { PUZZLE_POOL, 6, 1, 60006, 1, 1 },
    { PUZZLE_POOL, 7, 1, 60007, 1, 1 }, { PUZZLE_POOL, 8, 1, 60008, 1, 1 }, { PUZZLE_POOL, 9, 1, 60009, 1, 1 },
    { PUZZLE_POOL, 10, 1, 60010, 1, 2 }, { PUZZLE_POOL, 11, 1, 60011, 1, 2 }, { PUZZLE_POOL, 12, 1, 60012, 1, 2 },
    -- The exchange goods: cards and card clips.
    { 3301, 1, 1, 1103, 1 }, { 3302, 1, 1, 201, 5 }, { 3303, 1, 1, 1106, 1 }, { 3304, 1, 1, 202, 5 }, { 3305, 1, 1, 1109, 1 },
    { 3306, 1, 1, 1107, 1 }, { 3307, 1, 1, 1108, 1 }, { 3308, 1, 1, 1105, 1 },
}

local function PoolEntries()
    local list = {}
    for i, e in ipairs(POOLS) do
        list[i] = { GachaID = e[1], Index = e[2], GroupID = e[3], GoodsID = e[4], DropProb = 100, DropAmount = e[5],
                    AccumulateTimes = 0, CertainID = 0,
                    AccumulateTimes2 = (e[1] == WISH_POOL or e[1] == 3001) and 50 or 0,
                    CertainID2 = 0, ResetTarget = 0, ExclusiveID = e[6] or 0 }
    end
    return list
end

local SHOP = {
    -- The star shop (class 1, value 0, the exchange shops' page), priced in star coins.
    { GoodsID = 7001, GoodsName = "許願券", GoodsClass = 1, GoodsDetailType = 0, ShowOrder = 3, GoodsItemID = 501,
      GoodsAmount = 1, CurrencyType1 = 8, CurrencyType2 = -1, Price = 200, OnShelve = 1, ShopLimitType = 2, LimitAmount = 5 },
    { GoodsID = 7002, GoodsName = "初級經驗書", GoodsClass = 1, GoodsDetailType = 0, ShowOrder = 1, GoodsItemID = 301,
      GoodsAmount = 5, CurrencyType1 = 8, CurrencyType2 = -1, Price = 50, OnShelve = 1, ShopLimitType = 0, LimitAmount = 0 },
    { GoodsID = 7003, GoodsName = "星光結晶", GoodsClass = 1, GoodsDetailType = 0, ShowOrder = 2, GoodsItemID = 304,
      GoodsAmount = 1, CurrencyType1 = 8, CurrencyType2 = -1, Price = 300, OnShelve = 1, ShopLimitType = 0, LimitAmount = 0 },
    { GoodsID = 7004, GoodsName = "顧星辰的碎片", GoodsClass = 1, GoodsDetailType = 0, ShowOrder = 4, GoodsItemID = 203,
      GoodsAmount = 5, CurrencyType1 = 8, CurrencyType2 = -1, Price = 150, OnShelve = 1, ShopLimitType = 1, LimitAmount = 3 },
    { GoodsID = 7005, GoodsName = "初雪的告白", GoodsClass = 1, GoodsDetailType = 0, ShowOrder = 5, GoodsItemID = 1107,
      GoodsAmount = 1, CurrencyType1 = 8, CurrencyType2 = -1, Price = 1000, OnShelve = 1, ShopLimitType = 1, LimitAmount = 1 },
    { GoodsID = 7006, GoodsName = "中級經驗書", GoodsClass = 1, GoodsDetailType = 0, ShowOrder = 6, GoodsItemID = 302,
      GoodsAmount = 2, CurrencyType1 = 8, CurrencyType2 = -1, Price = 120, OnShelve = 1, ShopLimitType = 0, LimitAmount = 0 },
    -- The new voice shop (class 6, value 0), priced in new voice coins.
    { GoodsID = 7601, GoodsName = "體力飲料", GoodsClass = 6, GoodsDetailType = 0, ShowOrder = 1, GoodsItemID = 101,
      GoodsAmount = 2, CurrencyType1 = 12, CurrencyType2 = -1, Price = 30, OnShelve = 1, ShopLimitType = 0, LimitAmount = 0 },
    { GoodsID = 7602, GoodsName = "中級經驗書", GoodsClass = 6, GoodsDetailType = 0, ShowOrder = 2, GoodsItemID = 302,
      GoodsAmount = 3, CurrencyType1 = 12, CurrencyType2 = -1, Price = 50, OnShelve = 1, ShopLimitType = 0, LimitAmount = 0 },
    { GoodsID = 7603, GoodsName = "沈知遠的碎片", GoodsClass = 6, GoodsDetailType = 0, ShowOrder = 3, GoodsItemID = 202,
      GoodsAmount = 5, CurrencyType1 = 12, CurrencyType2 = -1, Price = 120, OnShelve = 1, ShopLimitType = 1, LimitAmount = 3 },
    { GoodsID = 7604, GoodsName = "舞台上的約定", GoodsClass = 6, GoodsDetailType = 0, ShowOrder = 4, GoodsItemID = 1106,
      GoodsAmount = 1, CurrencyType1 = 12, CurrencyType2 = -1, Price = 800, OnShelve = 1, ShopLimitType = 1, LimitAmount = 1 },
    { GoodsID = 7605, GoodsName = "顧星辰的碎片", GoodsClass = 6, GoodsDetailType = 0, ShowOrder = 5, GoodsItemID = 203,
      GoodsAmount = 5, CurrencyType1 = 12, CurrencyType2 = -1, Price = 120, OnShelve = 1, ShopLimitType = 1, LimitAmount = 3 },
    { GoodsID = 7606, GoodsName = "初級經驗書", GoodsClass = 6, GoodsDetailType = 0, ShowOrder = 6, GoodsItemID = 301,
      GoodsAmount = 5, CurrencyType1 = 12, CurrencyType2 = -1, Price = 20, OnShelve = 1, ShopLimitType = 0, LimitAmount = 0 },
    { GoodsID = 7101, GoodsName = "林柏宇", GoodsClass = 2, GoodsDetailType = 1, ShowOrder = 1, GoodsItemID = 1101,
      GoodsAmount = 1, CurrencyType1 = 9, CurrencyType2 = -1, Price = 9, OnShelve = 1, ShopLimitType = 1, LimitAmount = 1,
      TipType = 1, GoodsIcon1 = "shop_card_1001" },
    { GoodsID = 7102, GoodsName = "沈知遠", GoodsClass = 2, GoodsDetailType = 1, ShowOrder = 2, GoodsItemID = 1102,
      GoodsAmount = 1, CurrencyType1 = 9, CurrencyType2 = -1, Price = 15, OnShelve = 1, ShopLimitType = 0, LimitAmount = 0,
      GoodsIcon1 = "shop_card_1002" },
    { GoodsID = 7103, GoodsName = "顧星辰", GoodsClass = 2, GoodsDetailType = 1, ShowOrder = 3, GoodsItemID = 1103,
      GoodsAmount = 1, CurrencyType1 = 9, CurrencyType2 = -1, Price = 30, OnShelve = 1, ShopLimitType = 1, LimitAmount = 1,
      TipType = 1, GoodsIcon1 = "shop_card_1003" },
    { GoodsID = 7104, GoodsName = "韓以澈", GoodsClass = 2, GoodsDetailType = 1, ShowOrder = 4, GoodsItemID = 1104,
      GoodsAmount = 1, CurrencyType1 = 9, CurrencyType2 = -1, Price = 30, OnShelve = 1, ShopLimitType = 0, LimitAmount = 0,
      GoodsIcon1 = "shop_card_1004" },
    -- The puzzle shop of puzzle gacha 81 (class 8, value 7001), priced in puzzle coins.
    { GoodsID = 7801, GoodsName = "許願券", GoodsClass = 8, GoodsDetailType = 7001, ShowOrder = 2, GoodsItemID = 501,
      GoodsAmount = 1, CurrencyType1 = 14, CurrencyType2 = -1, Price = 30, OnShelve = 1, ShopLimitType = 1, LimitAmount = 3 },
    { GoodsID = 7802, GoodsName = "中級經驗書", GoodsClass = 8, GoodsDetailType = 7001, ShowOrder = 1, GoodsItemID = 302,
      GoodsAmount = 2, CurrencyType1 = 14, CurrencyType2 = -1, Price = 20, OnShelve = 1, ShopLimitType = 0, LimitAmount = 0 },
    { GoodsID = 7803, GoodsName = "林柏宇", GoodsClass = 8, GoodsDetailType = 7001, ShowOrder = 3, GoodsItemID = 1101,
      GoodsAmount = 1, CurrencyType1 = 14, CurrencyType2 = -1, Price = 500, OnShelve = 1, ShopLimitType = 1, LimitAmount = 1 },
    { GoodsID = 7804, GoodsName = "林柏宇的碎片", GoodsClass = 8, GoodsDetailType = 7001, ShowOrder = 4, GoodsItemID = 201,
      GoodsAmount = 5, CurrencyType1 = 14, CurrencyType2 = -1, Price = 60, OnShelve = 1, ShopLimitType = 1, LimitAmount = 5 },
    { GoodsID = 7805, GoodsName = "體力飲料", GoodsClass = 8, GoodsDetailType = 7001, ShowOrder = 5, GoodsItemID = 101,
      GoodsAmount = 2, CurrencyType1 = 14, CurrencyType2 = -1, Price = 15, OnShelve = 1, ShopLimitType = 0, LimitAmount = 0 },
    { GoodsID = 7806, GoodsName = "高級經驗書", GoodsClass = 8, GoodsDetailType = 7001, ShowOrder = 6, GoodsItemID = 303,
      GoodsAmount = 1, CurrencyType1 = 14, CurrencyType2 = -1, Price = 50, OnShelve = 1, ShopLimitType = 1, LimitAmount = 3 },
    { GoodsID = 7807, GoodsName = "初級經驗書", GoodsClass = 8, GoodsDetailType = 7001, ShowOrder = 7, GoodsItemID = 301,
      GoodsAmount = 3, CurrencyType1 = 14, CurrencyType2 = -1, Price = 10, OnShelve = 1, ShopLimitType = 0, LimitAmount = 0 },
    { GoodsID = 7808, GoodsName = "星光結晶", GoodsClass = 8, GoodsDetailType = 7001, ShowOrder = 8, GoodsItemID = 304,
      GoodsAmount = 2, CurrencyType1 = 14, CurrencyType2 = -1, Price = 40, OnShelve = 1, ShopLimitType = 1, LimitAmount = 5 },
    { GoodsID = 7809, GoodsName = "進化結晶", GoodsClass = 8, GoodsDetailType = 7001, ShowOrder = 9, GoodsItemID = 305,
      GoodsAmount = 2, CurrencyType1 = 14, CurrencyType2 = -1, Price = 40, OnShelve = 1, ShopLimitType = 1, LimitAmount = 5 },
    -- The story event's shop (class 7, route 1's shop 1): cards and fragments for gems, one of
    -- them on sale until the event ends, the fragments limited to two.
    { GoodsID = 7701, GoodsName = "林柏宇", GoodsClass = 7, GoodsDetailType = 1, ShowOrder = 5, GoodsItemID = 1101,
      GoodsAmount = 1, CurrencyType1 = 3, CurrencyType2 = -1, Price = 300, OnShelve = 1, ShopLimitType = 1, LimitAmount = 1 },
    { GoodsID = 7702, GoodsName = "林柏宇的碎片", GoodsClass = 7, GoodsDetailType = 1, ShowOrder = 1, GoodsItemID = 201,
      GoodsAmount = 5, CurrencyType1 = 3, CurrencyType2 = -1, Price = 30, OnShelve = 1, ShopLimitType = 1, LimitAmount = 2 },
    { GoodsID = 7703, GoodsName = "沈知遠", GoodsClass = 7, GoodsDetailType = 1, ShowOrder = 3, GoodsItemID = 1102,
      GoodsAmount = 1, CurrencyType1 = 3, CurrencyType2 = -1, Price = 280, OnShelve = 1, ShopLimitType = 1, LimitAmount = 1,
      SellBeginTime = 1, SellEndTime = select(2, Server.EventPeriod()) },
    { GoodsID = 7704, GoodsName = "顧星辰", GoodsClass = 7, GoodsDetailType = 1, ShowOrder = 2, GoodsItemID = 1103,
      GoodsAmount = 1, CurrencyType1 = 3, CurrencyType2 = -1, Price = 260, OnShelve = 1, ShopLimitType = 0, LimitAmount = 0 },
    { GoodsID = 7705, GoodsName = "韓以澈", GoodsClass = 7, GoodsDetailType = 1, ShowOrder = 4, GoodsItemID = 1104,
      GoodsAmount = 1, CurrencyType1 = 3, CurrencyType2 = -1, Price = 260, OnShelve = 1, ShopLimitType = 1, LimitAmount = 1 },
    { GoodsID = 7706, GoodsName = "沈知遠的碎片", GoodsClass = 7, GoodsDetailType = 1, ShowOrder = 6, GoodsItemID = 202,
      GoodsAmount = 5, CurrencyType1 = 3, CurrencyType2 = -1, Price = 40, OnShelve = 1, ShopLimitType = 0, LimitAmount = 0 },
    -- The pet shop: food for gold, decorations for gems.
    { GoodsID = 7401, GoodsName = "鮮魚罐頭", GoodsClass = 4, GoodsDetailType = 1, ShowOrder = 1, GoodsItemID = 701,
      GoodsAmount = 1, CurrencyType1 = 1, CurrencyType2 = -1, Price = 120, OnShelve = 1, ShopLimitType = 0, LimitAmount = 0 },
    { GoodsID = 7402, GoodsName = "小草帽", GoodsClass = 4, GoodsDetailType = 2, ShowOrder = 1, GoodsItemID = 703,
      GoodsAmount = 1, CurrencyType1 = 2, CurrencyType2 = -1, Price = 60, OnShelve = 1, ShopLimitType = 0, LimitAmount = 0 },
    { GoodsID = 7403, GoodsName = "小魚乾", GoodsClass = 4, GoodsDetailType = 1, ShowOrder = 2, GoodsItemID = 705,
      GoodsAmount = 1, CurrencyType1 = 1, CurrencyType2 = -1, Price = 50, OnShelve = 1, ShopLimitType = 0, LimitAmount = 0 },
    { GoodsID = 7404, GoodsName = "小紅帽", GoodsClass = 4, GoodsDetailType = 2, ShowOrder = 2, GoodsItemID = 702,
      GoodsAmount = 1, CurrencyType1 = 2, CurrencyType2 = -1, Price = 60, OnShelve = 1, ShopLimitType = 0, LimitAmount = 0 },
}

local RECHARGE = {
        { GoodsID = 8001, RewardGroup = 1, ShowOrder = 1, Exp = 300, RewardType = 2, ItemID = 501, ItemAmount = 1, LimitTag = 0, ShopID = 7101 },
        { GoodsID = 8001, RewardGroup = 1, ShowOrder = 2, Exp = 300, RewardType = 2, ItemID = 301, ItemAmount = 10, LimitTag = 0, ShopID = 7101 },
        { GoodsID = 8001, RewardGroup = 1, ShowOrder = 3, Exp = 300, RewardType = 2, ItemID = 101, ItemAmount = 5, LimitTag = 0, ShopID = 7101 },
        { GoodsID = 8001, RewardGroup = 1, ShowOrder = 4, Exp = 300, RewardType = 2, ItemID = 405, ItemAmount = 3, LimitTag = 0, ShopID = 7101 },
        { GoodsID = 8002, RewardGroup = 1, ShowOrder = 5, Exp = 1000, RewardType = 1, CardID = 1007, LimitTag = 1, ShopID = 7101 },
        { GoodsID = 8003, RewardGroup = 1, ShowOrder = 6, Exp = 2000, RewardType = 3, ItemID = 7, ItemAmount = 30, LimitTag = 0, ShopID = 7103 },
        { GoodsID = 8003, RewardGroup = 1, ShowOrder = 7, Exp = 2000, RewardType = 2, ItemID = 501, ItemAmount = 3, LimitTag = 0, ShopID = 7103 },
        { GoodsID = 8003, RewardGroup = 1, ShowOrder = 8, Exp = 2000, RewardType = 2, ItemID = 302, ItemAmount = 5, LimitTag = 0, ShopID = 7103 },
}

local FUND_ROWS = {
    { ID = 6101, Group = 11, Type = 1, Unlock = 10, Rewards = { { ItemID = 2, Amount = 100 }, { ItemID = 1, Amount = 5000 } }, ShelveID = 5001 },
    { ID = 6102, Group = 11, Type = 1, Unlock = 20, Rewards = { { ItemID = 2, Amount = 200 }, { ItemID = 1, Amount = 10000 },
                                                       { ItemID = 4, Amount = 1 } }, ShelveID = 5001 },
    { ID = 6103, Group = 11, Type = 1, Unlock = 30, Rewards = { { ItemID = 2, Amount = 300 }, { ItemID = 1, Amount = 20000 },
                                                       { ItemID = 4, Amount = 2 } }, ShelveID = 5001 },
    { ID = 6104, Group = 11, Type = 1, Unlock = 40, Rewards = { { ItemID = 2, Amount = 400 }, { ItemID = 1, Amount = 30000 },
                                                       { ItemID = 4, Amount = 3 } }, ShelveID = 5001 },
}

local function GoodsById(id)
    for _, g in ipairs(GOODS) do if g.id == id then return g end end
end
local function ShopById(id)
    for _, g in ipairs(SHOP) do if g.GoodsID == id then return g end end
    -- Goods other parts of the world put on sale (the tour concert shop, ...).
    for _, g in ipairs(PlayerWorld.ShopGoods or {}) do if g.GoodsID == id then return g end end
end

local function SendItemmallData(conn, session)
    local now = server.now()
    local goods = {}
    for i, g in ipairs(GOODS) do goods[i] = Goods(g, now) end
    Flow(conn, 32, 0, {})
    Flow(conn, 32, 1, PRODUCTS)
    Flow(conn, 32, 3, {})
    Flow(conn, 32, 4, goods)
    Flow(conn, 32, 6, {})
    Flow(conn, 32, 7, PoolEntries())
    Flow(conn, 32, 11, { { GoodsID = 1011, PurchaseResetTime = now + 86400, PurchaseTimes = 1, FreePurchaseCD = 0 },
                         { GoodsID = 1101, PurchaseResetTime = now + 86400, PurchaseTimes = 3, FreePurchaseCD = 0 },
                         -- The star wish's twelve draws so far (its pity count below) were today's.
                         { GoodsID = 3001, PurchaseResetTime = now + 86400, PurchaseTimes = 12, FreePurchaseCD = 0 } })
    Flow(conn, 32, 12, { { GoodsID = 1201, GoodsType = 4, GachaID = 0, DailyGet = false, DailyResetTime = 0,
                           ExpireTime = now + 2 * 86400 + 100 } })
    -- Two buy rights: a day, and one that ends within a minute.
    Flow(conn, 32, 16, { { GoodsID = 4001, EndTime = now + 86400 }, { GoodsID = 4002, EndTime = now + 50 } })
    Flow(conn, 36, 0, {})
    Flow(conn, 36, 1, SHOP)
    Flow(conn, 36, 2, { { GoodsID = 7001, PurchaseTimes = 1, GoodsClass = 1, LimitType = 2, PurchaseResetTime = now + 86400 },
                        { GoodsID = 7801, PurchaseTimes = 2, GoodsClass = 8, LimitType = 1, PurchaseResetTime = now + 86400 } })
    Flow(conn, 36, 4, { { GoodsClass = 1, ResetTimes = 2 }, ResetTime = now + 86400 })
    Flow(conn, 37, 0, {})
    Flow(conn, 37, 1, RECHARGE)
    Flow(conn, 37, 4, {})
    Flow(conn, 37, 2, { { GoodsID = 8001, GroupID = 1, HasGot = true } })
    Flow(conn, 37, 3, { RechargeExp = RECHARGE_EXP })
    Flow(conn, 54, 5, {})
    Flow(conn, 54, 6, {
        FUND_ROWS[1], FUND_ROWS[2], FUND_ROWS[3], FUND_ROWS[4],
        { ID = 6201, Group = 21, Type = 2, Unlock = 100, Rewards = { { ItemID = 301, Amount = 5 } }, ShelveID = 0 },
        { ID = 6202, Group = 21, Type = 2, Unlock = 300, Rewards = { { ItemID = 501, Amount = 1 } }, ShelveID = 0 },
        { ID = 6211, Group = 22, Type = 2, Unlock = 100, Rewards = { { ItemID = 2, Amount = 50 } }, ShelveID = 5001 },
    })
    Flow(conn, 54, 7, {})
    Flow(conn, 54, 8, { { ID = 71, FreeFundGroup = 21, PaidFundGroup = { { Group = 22 } }, BookmarkGroup = 7, GoodsClass = 1 } })
    Flow(conn, 54, 1, {
        { RecommendID = FUND_EVENT, Group = 11, IsBought = false, RewardList = {} },
        { RecommendID = FUND_EVENT, Group = 22, IsBought = true, RewardList = { { ID = 6211 } } },
    })
    Flow(conn, 54, 3, { { RecommendID = FUND_EVENT, PassID = 71, Exp = 150 } })
    Flow(conn, 57, 3, {})
    Flow(conn, 57, 4, {
        { ID = 6301, Group = 9, ResetType = 1, Title = "兌換許願券", Content = "每日可兌換五次。",
          Requires = { { ItemID = 7, Amount = 10 } }, ItemID = 501, Amount = 1, LimitTimes = 5 },
        { ID = 6302, Group = 9, ResetType = 0, Title = "兌換經驗書", Content = "罐頭與小魚乾換經驗書。",
          Requires = { { ItemID = 701, Amount = 2 }, { ItemID = 705, Amount = 5 } }, ItemID = 301, Amount = 3, LimitTimes = 1 },
        { ID = 6303, Group = 9, ResetType = 0, Title = "兌換進化結晶", Content = "用多出來的星光結晶換進化結晶。",
          Requires = { { ItemID = 304, Amount = 5 } }, ItemID = 305, Amount = 1, LimitTimes = 3 },
    })
    Flow(conn, 57, 1, { { RecommendID = EXCHANGE_EVENT, ExchangeActivityID = 6301, ExchangeTimes = 2, ResetTime = now + 3600 } })
    Flow(conn, 70, 2, {})
    Flow(conn, 70, 3, { { ID = PUZZLE, CharType = 1, WayType = 1, Title = "林柏宇拼圖", Info = "集滿十二片拼圖，揭開林柏宇的回憶。",
                          Icon = "puzzle_81", ShelveID = 6001, ShopID = 7001 } })
    Flow(conn, 70, 0, { { PuzzleGachaID = PUZZLE, GachaIndex = 1, GachaTimes = 1 },
                        { PuzzleGachaID = PUZZLE, GachaIndex = 3, GachaTimes = 2 } })
    Flow(conn, 52, 1, { { GachaID = 3001, Counter1 = 0, Counter2 = 12 } })
    Flow(conn, 52, 2, { { GachaID = 3001, OnsaleBeginTime = now - 3600, OnsaleEndTime = now + 3 * 86400, BuyTimes = 0 } })
    session.itemmall = { records = { [1011] = 1, [1101] = 3, [3001] = 12 }, shop = { [7001] = 1, [7801] = 2 }, recharge = { [8001] = true },
                         pieces = { [1] = 1, [3] = 2 },
                         funds = { [11] = { bought = false, taken = {} } } }
end

Server.afterLogin[#Server.afterLogin + 1] = SendItemmallData
-- The tables sent above that the client keeps on the device: products, goods, pools,
-- shop goods, funds, passes, exchanges and puzzle gachas (sell records and
-- milestones have no file).
for _, kind in ipairs({ 0, 2, 4, 10, 11, 12, 15 }) do Server.dataVersions[kind] = 1797465700 + kind end

-- The player's balances in this session, from the account's record.
local function Balances(session)
    local mall = session.itemmall or {}
    session.itemmall = mall
    if not mall.balance then
        local record = session.account and Accounts and Accounts.Find(session.account)
        local list = record and PlayerWorld and PlayerWorld.Record(record).CurrencyList or {}
        mall.balance = {}
        for k, v in pairs(list) do mall.balance[k] = v end
    end
    return mall.balance
end

-- Takes the price from a balance; false when it is short. Gems are one balance held in
-- two kinds and spent in the order of the currency slots: paid gems (2), then free ones (3).
local function Pay(balance, currency, price)
    if currency == 2 or currency == 3 then
        local paid, free = balance[2] or 0, balance[3] or 0
        if paid + free < price then return false end
        local fromPaid = math.min(paid, price)
        balance[2], balance[3] = paid - fromPaid, free - (price - fromPaid)
        return true
    end
    if currency <= 0 then return true end  -- cash goes through the store
    if (balance[currency] or 0) < price then return false end
    balance[currency] = balance[currency] - price
    return true
end

-- What the welfare events of 48_welfare.lua share of the item mall's world.
ItemmallWorld = { Balances = Balances, Pay = Pay }

-- A wish draw: one or ten prizes of the offer's pool in the chosen currency (the
-- free one-draw when its cool-down has passed), then the purchase record, balances,
-- cards, counters and finally the results (flow 32 op 13), which start the show. The
-- show reveals the prizes: no item notice (flow 21 op 3) toasts them ahead of it.
local function Draw(conn, session, g, num, loc)
    local now = server.now()
    local mall = session.itemmall
    mall.records = mall.records or {}
    mall.draws = mall.draws or {}
    mall.freeAt = mall.freeAt or {}
    local balance = Balances(session)
    local free = g.freeCD and num == 1 and (mall.freeAt[g.id] or 0) <= now
    if not free then
        local currency = loc == 1 and g.currency2 or g.currency
        local price = num == 10 and (g.ten or {})[loc + 1] or (g.one or {})[loc + 1] or 0
        if num == 10 and g.tenOnSale then
            local used = mall.draws[g.id .. "/10"] or 0
            local pct = used <= 4 and g.tenOnSale[used + 1] or 0
            if pct and pct > 0 then price = math.floor(price * pct / 100) end
        end
        if not currency or not Pay(balance, currency, price) then
            server.log("wish: balance too low for goods " .. g.id)
            return
        end
    else
        mall.freeAt[g.id] = now + g.freeCD
    end
    mall.records[g.pool] = (mall.records[g.pool] or 0) + num
    if num == 10 then mall.draws[g.id .. "/10"] = (mall.draws[g.id .. "/10"] or 0) + 1 end
    mall.draws[g.id] = (mall.draws[g.id] or 12) + num
    local entries = {}
    for _, e in ipairs(POOLS) do if e[1] == g.pool and e[3] == 1 then entries[#entries + 1] = e end end
    local results = {}
    for i = 1, num do
        local e = entries[math.random(1, #entries)]
        results[i] = { ItemID = e[4], Amount = e[5] }
    end
    Flow(conn, 32, 11, { { GoodsID = g.pool, PurchaseResetTime = now + 86400, PurchaseTimes = mall.records[g.pool],
                           FreePurchaseCD = g.freeCD and (mall.freeAt[g.id] or 0) or 0 } })
    Flow(conn, 7, 0, { CurrencyList = balance })
    -- The drawn cards' records with their new copy counts (card items 1101.. name cards 1001..).
    mall.copies = mall.copies or {}
    local cards = {}
    for _, r in ipairs(results) do
        if r.ItemID > 1100 and r.ItemID < 1200 then
            local id = r.ItemID - 100
            mall.copies[id] = (mall.copies[id] or 0) + r.Amount
        end
    end
    for id, extra in pairs(mall.copies) do
        local card = PlayerWorld and PlayerWorld.CardWithCopies and PlayerWorld.CardWithCopies(id, extra)
        if card then cards[#cards + 1] = card end
    end
    if #cards > 0 then Flow(conn, 9, 1, cards) end
    Flow(conn, 52, 1, { { GachaID = g.id, Counter1 = 0, Counter2 = mall.draws[g.id] } })
    if g.tenOnSale then
        Flow(conn, 52, 2, { { GachaID = g.id, OnsaleBeginTime = now - 3600, OnsaleEndTime = now + 3 * 86400,
                              BuyTimes = mall.draws[g.id .. "/10"] or 0 } })
    end
    Flow(conn, 32, 13, results)
end

Server.On("world", Protocol.C_BUY_ITEMMALL, function(conn, msg, session)
    local id = type(msg) == "table" and tonumber(msg.goods) or 0
    local num = math.max(1, type(msg) == "table" and tonumber(msg.num) or 1)
    local g = GoodsById(id)
    if not g then
        server.log("buy item mall: no goods " .. tostring(id))
        return
    end
    if g.class == 5 then
        session.itemmall = session.itemmall or {}
        Draw(conn, session, g, num == 10 and 10 or 1, tonumber(msg.loc) == 1 and 1 or 0)
        return
    end
    local mall = session.itemmall or {}
    session.itemmall = mall
    mall.records = mall.records or {}
    if (g.limit or 0) > 0 and (mall.records[id] or 0) + num > g.limit then
        server.log("buy item mall: limit reached for goods " .. id)
        return
    end
    local balance = Balances(session)
    if not Pay(balance, g.currency or 2, (g.price or 0) * num) then
        server.log("buy item mall: balance too low for goods " .. id)
        return
    end
    mall.records[id] = (mall.records[id] or 0) + num
    -- A gem top-up adds its product's gems: the amount paid, the gift free.
    if g.class == 2 then
        for _, p in ipairs(PRODUCTS) do
            if p.GoodsID == g.pool then
                balance[2] = (balance[2] or 0) + p.GoodsAmount * num
                balance[3] = (balance[3] or 0) + (p.GiftsAmount or 0) * num
            end
        end
    end
    local pool = g.pool
    for _, p in ipairs(PRODUCTS) do if p.GoodsID == pool then pool = p.GachaID end end
    local items = {}
    for _, e in ipairs(POOLS) do
        if e[1] == pool and e[3] == 1 then items[#items + 1] = { ItemID = e[4], Amount = e[5] * num } end
    end
    Flow(conn, 32, 11, { { GoodsID = id, PurchaseResetTime = server.now() + 86400, PurchaseTimes = mall.records[id],
                           FreePurchaseCD = 0 } })
    Flow(conn, 7, 0, { CurrencyList = balance })
    Flow(conn, 21, 3, { AddItems = items })
    for _, hook in ipairs(Server.onPurchase or {}) do hook(conn, session, g, num) end
    if g.countryGroup == 5001 then  -- the growth fund's goods: the fund is bought
        mall.funds = mall.funds or {}
        mall.funds[11] = mall.funds[11] or { taken = {} }
        mall.funds[11].bought = true
        Flow(conn, 54, 1, { { RecommendID = FUND_EVENT, Group = 11, IsBought = true, RewardList = {} } })
    end
end)

-- A milestone's rewards: every row of it once the recharge exp reaches its threshold.
Server.On("world", Protocol.C_GET_RECHARGE_REWARD, function(conn, msg, session)
    local id = type(msg) == "table" and tonumber(msg.goods) or 0
    local mall = session.itemmall or {}
    session.itemmall = mall
    mall.recharge = mall.recharge or {}
    local items, exp = {}, nil
    for _, row in ipairs(RECHARGE) do
        if row.GoodsID == id then
            exp = row.Exp
            if row.ItemID then items[#items + 1] = { ItemID = row.ItemID, Amount = row.ItemAmount or 1 } end
        end
    end
    if not exp or mall.recharge[id] or exp > RECHARGE_EXP then
        server.log("recharge reward refused: " .. tostring(id))
        return
    end
    mall.recharge[id] = true
    Flow(conn, 37, 2, { { GoodsID = id, GroupID = 1, HasGot = true } })
    if #items > 0 then Flow(conn, 21, 3, { AddItems = items }) end
end)

-- A growth fund row: only once, and only from a bought fund; the fund's record comes back whole.
Server.On("world", Protocol.C_GET_FUND_REWARD, function(conn, msg, session)
    local event = type(msg) == "table" and tonumber(msg.event) or 0
    local fundID = type(msg) == "table" and tonumber(msg.fund) or 0
    if event ~= FUND_EVENT and WelfareWorld then return WelfareWorld.FundReward(conn, session, event, fundID) end
    local mall = session.itemmall or {}
    session.itemmall = mall
    mall.funds = mall.funds or {}
    local row
    for _, r in ipairs(FUND_ROWS) do if r.ID == fundID then row = r end end
    local fund = row and mall.funds[row.Group]
    if event ~= FUND_EVENT or not fund or not fund.bought or fund.taken[fundID] then
        server.log("fund reward refused: " .. tostring(fundID))
        return
    end
    fund.taken[fundID] = true
    local balance = Balances(session)
    for _, r in ipairs(row.Rewards) do balance[r.ItemID] = (balance[r.ItemID] or 0) + r.Amount end
    local taken = {}
    for id in pairs(fund.taken) do taken[#taken + 1] = { ID = id } end
    Flow(conn, 54, 1, { { RecommendID = FUND_EVENT, Group = row.Group, IsBought = true, RewardList = taken } })
    Flow(conn, 7, 0, { CurrencyList = balance })
end)

Server.On("world", Protocol.C_STORE_PURCHASE, function(conn, msg, session)
    local id = type(msg) == "table" and tonumber(msg.goods) or 0
    local amount = math.max(1, type(msg) == "table" and tonumber(msg.amount) or 1)
    local g = ShopById(id)
    if not g then
        server.log("store purchase: no shop goods " .. tostring(id))
        return
    end
    -- Other parts of the world sell their own goods (the show shop, ...).
    local other = session and (PlayerWorld.StorePurchase or {})[g.GoodsClass]
    if other then return other(conn, session, g, amount) end
    session.itemmall = session.itemmall or {}
    local shop = session.itemmall.shop or {}
    session.itemmall.shop = shop
    if g.GoodsClass == 8 then  -- the puzzle shop: within its limit, paid in puzzle coins, the goods handed over
        if g.LimitAmount > 0 and (shop[id] or 0) + amount > g.LimitAmount then
            server.log("store purchase: limit reached for goods " .. id)
            return
        end
        local balance = Balances(session)
        if not Pay(balance, g.CurrencyType1, g.Price * amount) then
            server.log("store purchase: balance too low for goods " .. id)
            return
        end
        Flow(conn, 7, 0, { CurrencyList = balance })
        Flow(conn, 21, 3, { AddItems = { { ItemID = g.GoodsItemID, Amount = g.GoodsAmount * amount } } })
    end
    shop[id] = (shop[id] or 0) + amount
    Flow(conn, 36, 2, { { GoodsID = id, PurchaseTimes = shop[id], GoodsClass = g.GoodsClass, LimitType = g.ShopLimitType,
                          PurchaseResetTime = server.now() + 86400 } })
end)

-- A puzzle draw of one or ten pieces (flow 70 refreshes the piece counts first, so
-- the screen sees them before its results page): each piece drawn again also
-- gives its compensation in puzzle coins (parameters 671-673 by grade).
local COMPENSATION = { [0] = 5, [1] = 10, [2] = 20 }
Server.On("world", Protocol.C_BUY_PUZZLE_GACHA, function(conn, msg, session)
    local id = type(msg) == "table" and tonumber(msg.puzzle) or 0
    local g = GoodsById(type(msg) == "table" and tonumber(msg.goods) or 0)
    local num = type(msg) == "table" and tonumber(msg.num) == 10 and 10 or 1
    if id ~= PUZZLE or not g or g.class ~= 9 then
        server.log("puzzle draw refused: " .. tostring(id))
        return
    end
    local mall = session.itemmall or {}
    session.itemmall = mall
    mall.pieces = mall.pieces or {}
    local balance = Balances(session)
    local price = num == 10 and g.ten[1] or g.one[1]
    if not Pay(balance, g.currency, price) then
        server.log("puzzle draw: balance too low")
        return
    end
    local pieces = {}
    for _, e in ipairs(POOLS) do if e[1] == g.pool then pieces[#pieces + 1] = e end end
    -- The sample's draws are fixed by the draw count: a ten-draw repeats its first piece.
    mall.puzzleDraws = (mall.puzzleDraws or 0) + 1
    local results, changed, items = {}, {}, {}
    for i = 1, num do
        local k = (i == num and num > 1) and 1 or i
        local e = pieces[((mall.puzzleDraws * num + k) % #pieces) + 1]
        results[i] = { ItemID = e[4], Amount = e[5] }
        local owned = mall.pieces[e[2]] or 0
        if owned > 0 then
            -- the coins go to the balance the screens show, the item line to the player's notice
            local coins = COMPENSATION[e[6] or 0]
            balance[14] = (balance[14] or 0) + coins
            items[#items + 1] = { ItemID = 60035, Amount = coins }
        end
        mall.pieces[e[2]] = owned + 1
        changed[e[2]] = true
    end
    local counts = {}
    for index in pairs(changed) do
        counts[#counts + 1] = { PuzzleGachaID = PUZZLE, GachaIndex = index, GachaTimes = mall.pieces[index] }
    end
    table.sort(counts, function(a, b) return a.GachaIndex < b.GachaIndex end)
    Flow(conn, 70, 0, counts)
    Flow(conn, 7, 0, { CurrencyList = balance })
    if #items > 0 then Flow(conn, 21, 3, { AddItems = items }) end
    Flow(conn, 32, 13, results)
end)

-- The session's balances and the payment, for the other answers of the world.
PlayerWorld.Balances = Balances
PlayerWorld.Pay = Pay
-- Renewing the story shop's goods: at most three times; the same goods come back and
-- the count goes up (flow 36 operations 1 and 4).
Server.On("world", Protocol.C_STORE_REFRESH, function(conn, msg, session)
    local class = type(msg) == "table" and tonumber(msg.GoodsClass) or 0
    -- Other parts of the world renew their own shops (the tour concert shop, ...).
    local other = (PlayerWorld.StoreRefresh or {})[class]
    if other then return other(conn, session) end
    if class ~= 7 then return end
    session.itemmall = session.itemmall or {}
    local used = (session.itemmall.resets or 0)
    if used >= 3 then return end
    session.itemmall.resets = used + 1
    local goods = {}
    for _, g in ipairs(SHOP) do
        if g.GoodsClass == class then goods[#goods + 1] = g end
    end
    Flow(conn, 36, 1, goods)
    Flow(conn, 36, 4, { { GoodsClass = class, ResetTimes = used + 1 } })
end)
