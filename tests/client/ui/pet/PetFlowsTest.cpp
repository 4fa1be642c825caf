/*
 * Drives the pet feeding, treasure box, diary and pet-shop rules against sample tables and a
 * controlled player store. A test sets up a pet, box or goods record, calls the rule, then
 * compares its result with the box text, toasts and requests it produced. Requests come from Lua
 * stubs that append one comma-joined line per call. Reading them also empties the list, so an
 * assertion sees just what was sent since the previous read. Where a box asks a question, the test
 * answers it, runs a frame and then reads the outcome.
 */
#include "client/store/items/ItemDB.h"
#include "client/store/items/ShopData.h"
#include "client/store/items/ZyItemData.h"
#include "client/store/social/CatDB.h"
#include "client/tables/ItemQueryTable.h"
#include "client/ui/pet/PetFlows.h"
#include "client/ui/pet/WindowCatBuy.h"
#include "tests/client/ui/shops/ShopTest.h"

namespace {

using shoptest::kNow;
using Feed = WindowCatPetItem::EFeedResult;
using BuyR = WindowCatBuy::EBuyResult;

// The pet here is a plain member handed to the rules by pointer and is not put in the pet store.
// Cases can therefore change its food, slots or outing flag directly, and no refresh is needed
// before the next call.
class PetFlowsTest : public shoptest::ShopTest {
protected:
    void SetUp() override {
        ShopTest::SetUp();
        // Each stub turns a request into text such as UIFeedPet,1,701: its name, then every
        // argument through tostring. The inner parentheses around select keep one value per step,
        // since select returns all the remaining arguments. A request name absent from this list
        // is not recorded by these stubs. The ASSERT stops the test body from running if the chunk
        // fails to load.
        ASSERT_EQ(luaL_dostring(m_L, R"(
            for _, name in ipairs({ "UIFeedPet", "UIEquipPet", "UIUnlockTreasure", "UIRewardTreasure",
                                    "UIBuyTreasureSpeedUp" }) do
                _G[name] = function(...)
                    local parts = { name }
                    for i = 1, select("#", ...) do parts[#parts + 1] = tostring((select(i, ...))) end
                    Requests[#Requests + 1] = table.concat(parts, ",")
                end
            end)"),
                  0);
        pet.m_ID = 1;
        pet.m_Name = "花花";
        // At 95 a food worth 30 would pass the limit of 100, so a case that expects another answer
        // also shows that its check runs before the limit check.
        pet.m_Food = 95;
        for (int i = 0; i < 3; ++i) pet.m_Equips[i] = ZyDB::PetEquipData(0, 0);
    }
    static const ZyItemQueryRow* Row(int32_t id) { return QueryDB::Item()->GetDataByID(id); }
    // The item ID doubles as the UID, which keeps held items distinct. The store shares ownership
    // of the entry, and a test can later change its amount through GetItem.
    static void Hold(int32_t itemID, int32_t amount) {
        auto item = std::make_shared<ZyItemData>(itemID, itemID);
        item->Amount = amount;
        DB::Item()->AddItem(item);
    }
    // A food item row worth `value`: the sample's fish can is worth 30, so
    // the cases set the pet's food around it.
    ZyDB::PetData pet;
};

// Pins both edges of the limit. Food 70 gives exactly 100 and is sent at once; 71 would give 101
// and needs a yes; 100 is refused before any question, although it would pass the limit too.
TEST_F(PetFlowsTest, FeedingAsksOnlyAboveTheLimit) {
    Hold(701, 3);  // fish can, worth 30
    struct Case {
        int32_t food;
        Feed result;
        std::vector<std::string> requests;
    } cases[] = {{70, Feed::Sent, {"UIFeedPet,1,701"}},  // 70 + 30 = 100: no question
                 {71, Feed::AskOverLimit, {}},
                 {100, Feed::FullBox, {}}};
    for (auto& k : cases) {
        pet.m_Food = k.food;
        EXPECT_EQ(WindowCatPetItem::FeedOrEquipPet(&pet, Row(701)), k.result) << k.food;
        // This read empties the list, so the request compared after the yes can only come from the
        // yes itself.
        EXPECT_EQ(Requests(), k.requests) << k.food;
        if (k.result == Feed::Sent) {
            auto t = Toasts();
            EXPECT_NE(std::find(t.begin(), t.end(), "餵食鮮魚罐頭，飽足度+30"), t.end());
        }
        if (k.result == Feed::AskOverLimit) {
            EXPECT_EQ(BoxText(), "飽足度將超過上限，確定要餵食嗎？");
            Box()->OnYesButton();
            Frames(1);
            EXPECT_EQ(Requests(), std::vector<std::string>{"UIFeedPet,1,701"});
        }
        if (k.result == Feed::FullBox) {
            EXPECT_EQ(BoxText(), "飽足度已經滿了，晚點再餵吧。");
        }
        CloseBox();
    }
}

// Fixes the order of the checks: an outing refuses food and decorations alike, then a decoration
// is held against its slot. Food 95 with a 30-point can would otherwise ask about the limit, so
// the outing check must come first.
TEST_F(PetFlowsTest, AnOutPetRefusesEveryItemAndWornSlotsRefuseDecorations) {
    Hold(701, 1);
    Hold(702, 1);
    pet.m_IsOut = true;
    EXPECT_EQ(WindowCatPetItem::FeedOrEquipPet(&pet, Row(701)), Feed::OutBox);
    EXPECT_EQ(BoxText(), "花花正在外出，等牠回家再說吧。");
    CloseBox();
    EXPECT_EQ(WindowCatPetItem::FeedOrEquipPet(&pet, Row(702)), Feed::OutBox);
    CloseBox();
    pet.m_IsOut = false;
    // The arguments are the worn item's ID and its remaining amount. The next call offers the same
    // decoration while one is left, so it meets an occupied slot.
    pet.m_Equips[0] = ZyDB::PetEquipData(702, 1);
    EXPECT_EQ(WindowCatPetItem::FeedOrEquipPet(&pet, Row(702)), Feed::RepeatEquipBox);
    EXPECT_EQ(BoxText(), "小紅帽已經穿戴了同部位的飾品。");
    CloseBox();
    // The ID stays at 702 and only the amount drops to zero, so a slot counts as taken by its
    // amount and not by its ID.
    pet.m_Equips[0].m_nAmount = 0;  // worn out: the slot is free again
    EXPECT_EQ(WindowCatPetItem::FeedOrEquipPet(&pet, Row(702)), Feed::AskEquip);
    EXPECT_EQ(BoxText(), "確定要為花花戴上小紅帽嗎？");
    Box()->OnYesButton();
    Frames(1);
    EXPECT_EQ(Requests(), std::vector<std::string>{"UIEquipPet,1,702"});
    CloseBox();
    // Not held: nothing at all.
    DB::Item()->GetItem(701)->Amount = 0;
    // The pet is home and at 95, so a held can would have raised the limit question. Getting
    // Nothing shows that the held amount is checked before it.
    EXPECT_EQ(WindowCatPetItem::FeedOrEquipPet(&pet, Row(701)), Feed::Nothing);
    EXPECT_TRUE(Requests().empty());
}

TEST_F(PetFlowsTest, ANameWithMarkupStaysText) {
    Hold(701, 1);
    pet.m_IsOut = true;
    // The name mixes a format placeholder, a tag and percent signs. Placeholders inside it must
    // not be filled in again, and the angle brackets come out full-width so that the text control
    // cannot read them as markup.
    pet.m_Name = "{0}<b>%c%";
    WindowCatPetItem::FeedOrEquipPet(&pet, Row(701));
    EXPECT_EQ(BoxText(), "{0}＜b＞%c%正在外出，等牠回家再說吧。");
}

// Covers the box rules that need no window: unlock price by location, which speed-up goods apply,
// when a box is drawn and what its clock shows.
TEST_F(PetFlowsTest, TreasurePricesAndVisibility) {
    EXPECT_EQ(CatTreasureItem::UnlockPrice(0), 500);
    EXPECT_EQ(CatTreasureItem::UnlockPrice(2), 500);
    EXPECT_EQ(CatTreasureItem::UnlockPrice(1), 300);  // the sample's parameter 1102
    struct Case {
        int32_t bought, goods, index;
    } speed[] = {{0, 4, 0}, {3, 4, 3}, {5, 4, 3}, {9, 1, 0}, {0, 0, -1}};
    // The index is the number already bought, capped at the last goods: with 5 bought and 4 goods
    // it is 3. With no goods there is nothing to point at and the result is -1, which a caller
    // must not use as an index.
    for (auto& k : speed) EXPECT_EQ(CatTreasureItem::SpeedUpIndex(k.bought, k.goods), k.index) << k.bought;
    ZyDB::PetTreasureData box;
    box.m_Location = 2;
    box.m_EventEndTime = kNow - 1;
    // Location 2 with its time past is hidden unless the third argument is true, while location 1
    // is shown without it. A null box stays hidden whatever the flag says.
    EXPECT_FALSE(CatTreasureItem::IsShown(&box, kNow, false));
    EXPECT_TRUE(CatTreasureItem::IsShown(&box, kNow, true));
    box.m_Location = 1;
    EXPECT_TRUE(CatTreasureItem::IsShown(&box, kNow, false));
    EXPECT_FALSE(CatTreasureItem::IsShown(nullptr, kNow, true));
    box.m_IsUnlock = true;
    box.m_EventID = 1;
    box.m_EventEndTime = kNow + 3723;
    // 3723 seconds are 1 hour, 2 minutes and 3 seconds. A time after the end gives zeros instead
    // of a negative clock, and a locked box has no clock text even though its end time is still
    // ahead.
    EXPECT_EQ(CatTreasureItem::TimeText(box, kNow), "01:02:03");
    EXPECT_EQ(CatTreasureItem::TimeText(box, kNow + 9999), "00:00:00");
    box.m_IsUnlock = false;
    EXPECT_EQ(CatTreasureItem::TimeText(box, kNow), "");
}

// The two gem balances count together: 200 and 300 just meet the price of 500. With the second at
// zero, the same question still appears, and the shortage is found only after the yes.
TEST_F(PetFlowsTest, UnlockAsksTheBoxPriceThenSendsOrGuides) {
    Player().Currency[2] = 200;
    Player().Currency[3] = 300;  // 500 together
    ZyDB::PetTreasureData box;
    box.m_Location = 0;
    CatTreasureItem::Tap(box);
    EXPECT_EQ(BoxText(), "花費500鑽石解鎖寶箱？");
    Box()->OnYesButton();
    Frames(1);
    EXPECT_EQ(Requests(), std::vector<std::string>{"UIUnlockTreasure,0"});
    CloseBox();
    Player().Currency[3] = 0;
    CatTreasureItem::Unlock(2);
    Box()->OnYesButton();
    Frames(1);
    EXPECT_TRUE(Requests().empty());
    EXPECT_EQ(BoxText(), "鑽石不足，是否前往儲值？");
    CloseBox();
    // A ripe box is collected at once.
    box.m_IsUnlock = true;
    box.m_EventID = 1;
    box.m_EventEndTime = kNow;
    CatTreasureItem::Tap(box);
    // An end time equal to now already counts as ripe, so the tap sends the collection without
    // asking.
    EXPECT_EQ(Requests(), std::vector<std::string>{"UIRewardTreasure,0"});
}

// Sorted by index the goods are 9101, 9103, 9102 and 9100. Two earlier purchases therefore select
// 9102 at 30, and five are capped at the last one, 9100 at 40, which the 35 gems cannot pay.
TEST_F(PetFlowsTest, ASpeedUpCostsTheGoodsOfItsNumberAndSendsOrOffersGems) {
    // Four speed-up goods out of index order; by index they cost 10, 20, 30, 40.
    const uint32_t prices[] = {40, 10, 30, 20}, indexes[] = {4, 1, 3, 2};
    for (uint32_t i = 0; i < 4; ++i) {
        auto g = Goods(9100 + i, EShelvesGoodsType::eEGT_NormalEvent, ECurrencyType::eCI_PayGem, prices[i],
                       EShelvesGoodsClass::eSHC_Pay, 4);
        g->m_nGoods_index = indexes[i];
        Add(g);
    }
    ZyDB::PetTreasureData box;
    box.m_Location = 1;
    box.m_IsUnlock = true;
    box.m_EventID = 1;
    box.m_EventEndTime = kNow + 600;  // still ripening
    Player().Currency[2] = 25;
    Player().Currency[3] = 10;  // 35 gems in all
    struct Case {
        int32_t bought;
        const char* box;
        std::vector<std::string> sent;
        const char* after;  // the box a yes leaves, or null
    } cases[] = {
        {0, "花費10鑽石立即完成寶箱？", {"UIBuyTreasureSpeedUp,1,9101,1,0"}, nullptr},
        {2, "花費30鑽石立即完成寶箱？", {"UIBuyTreasureSpeedUp,1,9102,1,0"}, nullptr},
        {5, "花費40鑽石立即完成寶箱？", {}, "鑽石不足，是否前往儲值？"},  // the sixth: the last price repeats
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bought);
        // The purchase count is what moves the price along the list; the box itself is the same in
        // all cases.
        Mall().PayBuyTimes[EItemmallBuyType::eIB_CatTreasure] = c.bought;
        CatTreasureItem::Tap(box);
        EXPECT_EQ(BoxText(), c.box);
        EXPECT_TRUE(Requests().empty()) << "nothing before the yes";
        Box()->OnYesButton();
        Frames(1);
        EXPECT_EQ(Requests(), c.sent);
        if (c.after) {
            EXPECT_EQ(BoxText(), c.after);
        }
        CloseBox();
    }
    // A speed-up priced in gold the player lacks: no request and no gem offer.
    Mall().ClearShelvesData();
    auto gold = Goods(9200, EShelvesGoodsType::eEGT_NormalEvent, ECurrencyType::eCI_Gold, 500, EShelvesGoodsClass::eSHC_Pay, 4);
    Add(gold);
    Player().Currency[1] = 100;
    // The count is still 5 from the last case, but with a single goods record left it is capped at
    // index 0, so the gold offer is the one asked about. The wait below would time out if a gem
    // offer took the closed box's place.
    CatTreasureItem::Tap(box);
    Box()->OnYesButton();
    EXPECT_TRUE(Until([] { return UIManager::GetWindowUI(shoptest::EUI::window_check) == nullptr; })) << "no second box";
    EXPECT_TRUE(Requests().empty());
}

TEST_F(PetFlowsTest, RecordAmountsAndContent) {
    struct Case {
        int32_t value, buff, amount;
    } cases[] = {{3, 150, 4}, {3, 0, 3}, {3, 100, 3}, {7, 50, 3}};
    // The buff is a percentage of the whole reward with the fraction dropped: 3 at 150 is 4.5 and
    // gives 4, and 7 at 50 is 3.5 and gives 3. A buff of 0 means no buff, not a reward of nothing.
    for (auto& k : cases) EXPECT_EQ(CatRecordItem::RewardAmount(k.value, k.buff), k.amount) << k.value << "," << k.buff;
    ZyDB::PetEventRecord r(1, 1, kNow, 200);
    std::string text = "old";
    ASSERT_TRUE(CatRecordItem::ContentText(r, text));
    EXPECT_EQ(text, "貓咪在家裡找到了一個驚喜！\n獲得鮮魚罐頭 x2");
    ZyDB::PetEventRecord missing(1, 999, kNow, 0);
    // Event 999 has no row in the table, so the call reports failure and the caller must not rely
    // on the text.
    EXPECT_FALSE(CatRecordItem::ContentText(missing, text));
}

// The input runs from old to new with a stale day at the end, while the pages come out newest
// first. Yesterday has no records and gets no page, so a page's date has to be read from the page
// and cannot be counted back from its position.
TEST_F(PetFlowsTest, RecordPagesSkipTheGapDayAndCarryTheirOwnDate) {
    const engine::DateTime today = DB::System()->CurrentServerDateTime();
    std::vector<std::vector<ZyDB::PetEventRecord>> days;
    days.push_back({ZyDB::PetEventRecord(1, 2, kNow - 2 * 86400, 0)});
    days.push_back({ZyDB::PetEventRecord(1, 1, kNow, 0), ZyDB::PetEventRecord(1, 3, kNow - 60, 0)});
    days.push_back({ZyDB::PetEventRecord(1, 1, kNow - 5 * 86400, 0)});  // too old
    auto pages = BuildPetRecordPages(&days, today);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0].records.size(), 2u);
    EXPECT_EQ(pages[0].date.day, today.day);
    EXPECT_EQ(pages[1].records.size(), 1u);
    EXPECT_EQ(pages[1].records[0]->m_EventID, 2);
    EXPECT_EQ(pages[1].date.day, today.AddDays(-2).day);
    EXPECT_TRUE(BuildPetRecordPages(nullptr, today).empty());
}

// The quantity stops at 1 when stepping down. The total, price times quantity, is then checked
// against the balance of the goods' own currency: 3 at 100 exceeds 250 gold and opens the gold
// guide, while 2 go through.
TEST_F(PetFlowsTest, ShopBuyChecksTheTotalInItsCurrency) {
    EXPECT_EQ(WindowCatBuy::StepNum(1, -1), 1);
    EXPECT_EQ(WindowCatBuy::StepNum(1, 1), 2);
    EXPECT_EQ(WindowCatBuy::StepNum(999, 1), 1000);
    ShopInfoData gold;
    gold.m_nGoods_id = 41;
    gold.m_nPrice = 100;
    gold.m_nGoods_PriceUnit = {ECurrencyType::eCI_Gold, ECurrencyType::eCI_None};
    Player().Currency[1] = 250;
    EXPECT_EQ(WindowCatBuy::Buy(&gold, 3), BuyR::GoldGuide);
    EXPECT_TRUE(Requests().empty());
    CloseBox();
    EXPECT_EQ(WindowCatBuy::Buy(&gold, 2), BuyR::Sent);
    EXPECT_EQ(Requests().size(), 1u);
    ShopInfoData gems = gold;
    gems.m_nGoods_PriceUnit = {ECurrencyType::eCI_PayGem, ECurrencyType::eCI_None};
    Player().Currency[2] = 100;
    Player().Currency[3] = 50;
    EXPECT_EQ(WindowCatBuy::Buy(&gems, 2), BuyR::GemGuide);  // 200 - 150: asks for 50
    EXPECT_EQ(BoxText(), "鑽石不足，是否前往儲值？");
    CloseBox();
    // Another currency short: the toast with its name and the total, nothing sent.
    ShopInfoData tickets = gold;
    tickets.m_nGoods_PriceUnit = {ECurrencyType::eCI_ExchangeTicket, ECurrencyType::eCI_None};
    Player().Currency[9] = 150;
    EXPECT_EQ(WindowCatBuy::Buy(&tickets, 2), BuyR::NotEnoughToast);
    EXPECT_EQ(Toasts().back(), "兌換券不足，需要200");
    EXPECT_TRUE(Requests().empty());
    // Beyond the 32-bit range: refused, nothing sent.
    gems.m_nPrice = 3000000000u;
    EXPECT_EQ(WindowCatBuy::Total(gems.m_nPrice, 2), 6000000000LL);
    // 3000000000 is above the signed 32-bit maximum of 2147483647 even for one piece. The 150 gems
    // would not cover it either, so Refused instead of GemGuide shows that the range is checked
    // first.
    EXPECT_EQ(WindowCatBuy::Buy(&gems, 1), BuyR::Refused);
    EXPECT_TRUE(Requests().empty());
}

}  // namespace

namespace {

TEST_F(PetFlowsTest, TheBuyWindowCountsBuysAndCloses) {
    auto goods = std::make_shared<ShopInfoData>();
    goods->m_nGoods_id = 7401;
    goods->m_nGoods_itemid = 701;
    goods->m_nPrice = 120;
    goods->m_nGoods_PriceUnit = {ECurrencyType::eCI_Gold, ECurrencyType::eCI_None};
    Player().Currency[1] = 300;
    // The goods must be set before Init, which draws the title and price from them. The lambda
    // holds its own shared pointer, so the record outlives the opening.
    auto* w = OpenWindow<WindowCatBuy>(shoptest::EUI::window_cat_buy, [goods](WindowCatBuy* w) {
        w->m_MainItemData = goods;
        w->Init();
    });
    ASSERT_TRUE(w);
    Frames(30);  // the opening tween ends
    EXPECT_EQ(TextAt(w->gameObject(), "window/txt_title"), "鮮魚罐頭");
    EXPECT_EQ(TextAt(w->gameObject(), "window/txt_hint"), "擁有：0");
    w->BuyNum(-1);
    EXPECT_EQ(w->m_Num, 1);
    // Two pieces at 120 cost 240, which the 300 gold covers, so the purchase below goes straight
    // through.
    w->BuyNum(1);
    EXPECT_EQ(TextAt(w->gameObject(), "window/btn_buy/txt_price"), "240");
    EXPECT_EQ(TextAt(w->gameObject(), "window/num/txt_num"), "2");
    w->BuyButton();
    auto sent = Requests();
    ASSERT_EQ(sent.size(), 1u);
    // Only the start of the request is compared: the goods ID and the quantity. What follows the
    // last comma is left open.
    EXPECT_EQ(sent[0].rfind("UIStorePurchase,7401,2,", 0), 0u) << sent[0];
    EXPECT_TRUE(Until([] { return !UIManager::IsExistWindowUI(shoptest::EUI::window_cat_buy); }));
}

}  // namespace
