// The story event's partner, memory and shop screens and the three board
// windows over the sample templates and tables, with the records put into the
// real stores and the requests the scripts receive.
#include <cctype>

#include "client/store/core/MiscDB.h"
#include "client/store/items/ItemmallDB.h"
#include "client/store/items/ShopData.h"
#include "client/store/player/CardDB.h"
#include "client/store/player/CardData.h"
#include "client/store/items/ZyItemData.h"
#include "client/store/player/StageDB.h"
#include "client/store/social/FriendDB.h"
#include "client/store/social/FriendData.h"
#include "client/tables/ComplexActivityQueryTable.h"
#include "client/tables/ScoreActivityQueryTable.h"
#include "client/ui/events/EventCommon.h"
#include "client/ui/events/PlotActivityMemoryUI.h"
#include "client/ui/events/PlotActivityPartnerUI.h"
#include "client/store/social/FriendData.h"
#include "client/store/social/FriendDB.h"
#include "tests/client/ui/widgets/lists/ListWalk.h"
#include "client/ui/events/PlotActivityShopUI.h"
#include "client/ui/events/WindowActivityRank.h"
#include "engine/assets/Texture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Toggle.h"
#include "tests/client/ui/events/EventsUITest.h"

namespace {

using namespace eventuitest;
using shoptest::EUI;
using shoptest::kNow;

// Adds helpers that open a screen on the fixture's event, fill the recommended players and read
// back what a cell draws. The tests put records in the stores first, then open the screen, then
// call Refresh by hand with the code of the change they made.
class PlotActivityPagesTest : public EventsUITest {
protected:
    // The local copy lets the lambda hold the shared record by value instead of capturing the
    // fixture through this.
    template <class S>
    S* Push(EUI eui) {
        auto data = m_Data;
        return OpenScreen<S>(eui, [data](S* s) { s->m_Data = data; });
    }
    // Each player gets a score of 100 but 7 collected cards, which tells the two numbers apart on
    // a row. The map is moved into the store, so the list there is replaced by this one.
    static void Recommend(const std::vector<int32_t>& ids) {
        PlotActivityPartnerMap map;
        for (int32_t id : ids) map.Set(id, Partner(id, 100));
        DB::PlotActivity()->RecommendPartners(std::move(map));
    }
    // Names are compared, not pointers. A missing image and an image without a sprite both read
    // "(none)", so two absent sprites would count as equal; tests that depend on two sprites
    // differing assert that as well.
    static std::string Sprite(const engine::Ref<engine::Image>& image) {
        return image && image->sprite() ? image->sprite()->name() : std::string("(none)");
    }
    // A null object counts as off, so a false result does not prove that the object exists.
    static bool On(const engine::Ref<engine::GameObject>& go) { return go && go->activeSelf(); }
    // The cell that shows `row` of a player list, the list scrolled to it.
    static PlotActivityPartnerPartnerItem* Row(const engine::Ref<ScrollView>& list, int row) {
        if (!list) return nullptr;
        // One row takes the height of a cell plus the gap. The extra 0.5 puts the scroll position
        // just past the row's upper edge, so rounding cannot leave the row before it as the first.
        // With a pitch of 110, row 3 lies at m_Top + 330.5.
        const float pitch = list->m_DefaultItem->rect().size().y + list->m_SpaceY;
        list->content()->SetAnchoredPosition({list->content()->anchoredPosition().x, list->m_Top + static_cast<float>(row) * pitch + 0.5f});
        // The scroll handler is called directly, and m_Index is read only afterwards. The
        // subtraction below turns a row of the whole list into a place among the live cells, so an
        // old m_Index would pick the wrong cell.
        list->OnScroll({});
        return static_cast<PlotActivityPartnerPartnerItem*>(list->liveCell(row - list->m_Index));
    }
};

// Follows the partner screen from choosing to the finished page: the limit of five, the cool-down
// on new recommendations, the cases where confirming sends nothing, and the switch of page once
// five partners are stored.
TEST_F(PlotActivityPagesTest, PartnersAreChosenFiveOnceAndThePartnerPageShowsATenthOfEachScore) {
    Route(1);
    Score(100, 0, {10, 20, 30, 40});  // four: still choosing
    Recommend({41, 42, 43, 44, 45, 46});
    // 3725 seconds are 62 minutes and 5 seconds, and the caption does not carry minutes over into
    // hours, hence 62:05 further down.
    DB::PlotActivity()->RecommendCD(kNow + 3725);
    auto* ui = Push<PlotActivityPartnerUI>(EUI::ui_plotactivity_partner);
    ASSERT_NE(ui, nullptr);
    EXPECT_TRUE(ui->m_PageSelect->activeSelf());
    EXPECT_FALSE(ui->m_PagePartner->activeSelf());
    ASSERT_EQ(ui->m_Strangers.size(), 6u);
    EXPECT_EQ(Row(ui->m_StrangerPartnerItems, 0)->m_ScoreText->text(), "7");  // collected cards, not a score
    EXPECT_EQ(Row(ui->m_StrangerPartnerItems, 0)->m_NameText->text(), "p41");
    // Partner() sets no player level, so this reads 0. The 10 in the next check is the level of
    // the player's card, a separate field.
    EXPECT_EQ(Row(ui->m_StrangerPartnerItems, 0)->m_LevelText->text(), "Lv.0");
    EXPECT_EQ(Row(ui->m_StrangerPartnerItems, 0)->m_CardLevelText->text(), "10");
    EXPECT_EQ(ui->m_RefreshButtonText->text(), "62:05");                  // minutes past the hour
    EXPECT_FALSE(ui->m_RefreshButtonIcon->activeSelf());
    EXPECT_TRUE(ui->m_RefreshButtonWait->activeSelf());  // the time left under its caption, never bare
    // Five on; the sixth goes straight back off.
    for (int i = 0; i < 6; ++i) Row(ui->m_StrangerPartnerItems, i)->m_Toggle->SetIsOn(true);
    EXPECT_FALSE(Row(ui->m_StrangerPartnerItems, 5)->m_Toggle->isOn());
    // The count stays at five because the sixth toggle was undone, not swapped for an earlier
    // choice.
    EXPECT_EQ(ui->m_SelectsText->text(), "已選擇 5/5");
    // One off, the sixth on: allowed.
    Row(ui->m_StrangerPartnerItems, 0)->m_Toggle->SetIsOn(false);
    Row(ui->m_StrangerPartnerItems, 5)->m_Toggle->SetIsOn(true);
    EXPECT_TRUE(Row(ui->m_StrangerPartnerItems, 5)->m_Toggle->isOn());
    // Refreshing in the cool-down does nothing.
    ui->RefreshRecommend();
    EXPECT_TRUE(Requests().empty());
    // The player's own id among the five: confirming does nothing.
    Player().SetID(43);
    // The choice is now 42 to 46, so it holds 43, the id the player was just given.
    ui->SetPartners();
    EXPECT_TRUE(Requests().empty());
    // An id outside the choice lets the same five through, which shows that the own id alone had
    // stopped the request.
    Player().SetID(7);
    ui->SetPartners();
    // Event, group and count are the arguments; the five ids after them come from PartnerIDMap.
    // The next check for an empty list needs no reset in between, so reading Requests() also has
    // to empty it.
    EXPECT_EQ(Requests(), std::vector<std::string>{"UISetPlotActivityPartner,5102,3,5,42,43,44,45,46"});
    // Fewer than five: nothing.
    Row(ui->m_StrangerPartnerItems, 1)->m_Toggle->SetIsOn(false);
    // Row 1 is player 42, so four are left.
    ui->SetPartners();
    EXPECT_TRUE(Requests().empty());
    // The cool-down ends: the icon returns and a refresh clears every toggle before it asks.
    DB::PlotActivity()->RecommendCD(kNow);
    // An end time equal to now already counts as over. The store was changed directly, so the
    // screen is told by hand with the matching refresh code.
    ui->Refresh(ERefresh::eER_UpdatePlotActivityRecommendCD, nullptr);
    EXPECT_TRUE(ui->m_RefreshButtonIcon->activeSelf());
    EXPECT_FALSE(ui->m_RefreshButtonWait->activeSelf());
    EXPECT_EQ(ui->m_RefreshButtonText->text(), "");
    ui->RefreshRecommend();
    EXPECT_EQ(ui->m_SelectsText->text(), "已選擇 0/5");
    // Row scrolls to each player in turn, so this covers rows that had no cell at the moment the
    // choice was cleared.
    for (int i = 0; i < 6; ++i) EXPECT_FALSE(Row(ui->m_StrangerPartnerItems, i)->m_Toggle->isOn()) << i;
    EXPECT_EQ(Requests(), std::vector<std::string>{"UIRefreshPlotActivityRecommend"});
    // Five partners arrive: the partner page with a tenth of each score.
    Score(100, 0, {95, 20, 30, 40, 59});
    // The same screen stays open and changes page because the store now holds five partners
    // instead of four.
    ui->Refresh(ERefresh::eER_UpdatePlotActivity, nullptr);
    EXPECT_FALSE(ui->m_PageSelect->activeSelf());
    EXPECT_TRUE(ui->m_PagePartner->activeSelf());
    ASSERT_EQ(ui->m_Partners.size(), 5u);
    // The tenth is cut, not rounded: 95 gives 9, and 59 in the last row gives 5.
    EXPECT_EQ(Row(ui->m_PartnerItems, 0)->m_ScoreText->text(), "9");
    EXPECT_EQ(Row(ui->m_PartnerItems, 4)->m_ScoreText->text(), "5");
    // Partners are settled on this page, so the same row type hides its toggle.
    EXPECT_FALSE(Row(ui->m_PartnerItems, 0)->m_Toggle->gameObject()->activeSelf());
}

// Checks that lists of a thousand rows reuse a handful of cells, and that the choice is kept by
// player id. State left in a reused cell would otherwise turn up on another player's row.
TEST_F(PlotActivityPagesTest, AThousandFriendsAndPlayersWithCellsOnlyForTheRowsOnScreenKeepTheirChoiceAcrossTheList) {
    Route(1);
    Score(100, 0, {10});
    std::vector<int32_t> players;
    // 7919 shares no factor with 1000, so the remainders hit each of 0 to 999 exactly once, in
    // mixed order: 50000, 50919, 50838 and so on. Ids stay unique while arriving unsorted.
    for (int32_t i = 0; i < 1000; ++i) players.push_back(50000 + (i * 7919) % 1000);
    Recommend(players);
    for (int32_t i = 0; i < 1000; ++i) {
        auto f = std::make_shared<FriendData>();
        f->ID = 60000 + i;
        f->Name = "f" + std::to_string(i);
        DB::Friend()->AddFriendData(EFriendTabType::eFTT_Friend, f);
    }
    auto* ui = Push<PlotActivityPartnerUI>(EUI::ui_plotactivity_partner);
    ASSERT_NE(ui, nullptr);
    ASSERT_EQ(ui->m_Friends.size(), 1000u);
    ASSERT_EQ(ui->m_Strangers.size(), 1000u);
    // A cell of another type or with its row hidden yields "?", which matches no name, so a blank
    // row fails the comparison instead of passing unnoticed.
    const auto names = [](int, ScrollViewCell* c) {
        auto* row = dynamic_cast<PlotActivityPartnerPartnerItem*>(c);
        return row && row->m_Row->activeSelf() ? row->m_NameText->text() : std::string("?");
    };
    // The expected order is read from the stores themselves. The lists must therefore show each
    // record once, in the order the store walks them.
    std::vector<std::string> friends, strangers;
    for (const auto& f : DB::Friend()->FriendList()) friends.push_back(f->Name);
    for (const auto& [id, p] : DB::PlotActivity()->RecommendPartners()) strangers.push_back(p->m_Name);
    EXPECT_EQ(listwalk::Rows<std::string>(ui->m_FriendPartnerItems.get(), 1000, names), friends);
    EXPECT_EQ(listwalk::Rows<std::string>(ui->m_StrangerPartnerItems.get(), 1000, names), strangers);
    // The limit is checked after the walk over all 1000 rows, when any extra cells would already
    // have been made.
    EXPECT_LE(ui->m_FriendPartnerItems->cellsMade(), 5);
    EXPECT_LE(ui->m_StrangerPartnerItems->cellsMade(), 5);
    // A choice stays with its player, not its cell: row 0 on, far rows off, row 0 on again.
    Row(ui->m_StrangerPartnerItems, 0)->m_Toggle->SetIsOn(true);
    // The id is read from the row, since the players were stored in mixed order and row 0 need not
    // be the first one added.
    const int32_t chosen = Row(ui->m_StrangerPartnerItems, 0)->m_ID;
    EXPECT_EQ(ui->m_SelectPartners, std::vector<int32_t>{chosen});
    // With so few cells, these rows are likely to reuse the one that was just switched on, so its
    // toggle has to be set again from the chosen ids.
    for (int row : {3, 500, 999}) EXPECT_FALSE(Row(ui->m_StrangerPartnerItems, row)->m_Toggle->isOn()) << row;
    EXPECT_TRUE(Row(ui->m_StrangerPartnerItems, 0)->m_Toggle->isOn());
    Row(ui->m_FriendPartnerItems, 900)->m_Toggle->SetIsOn(true);
    // Both lists feed one selection, kept in the order of choosing. Friend row 900 has id 60000 +
    // 900.
    EXPECT_EQ(ui->m_SelectPartners, (std::vector<int32_t>{chosen, 60900}));
    EXPECT_TRUE(Row(ui->m_FriendPartnerItems, 900)->m_Toggle->isOn());
    EXPECT_FALSE(Row(ui->m_FriendPartnerItems, 0)->m_Toggle->isOn());
}

// Covers what a friend's row takes from the friend record, and that friends and recommended
// players share the limit of five.
TEST_F(PlotActivityPagesTest, FriendRowsShowOwnedCardsStarsAndLoginAndCountTowardTheFive) {
    Route(1);
    Score(100, 0, {});
    // The last parameter is an age in seconds, turned into a login time relative to the fixed
    // clock kNow, so the texts do not depend on when the test runs.
    auto friendOf = [](int32_t id, int32_t star, int32_t loginAgo) {
        auto f = std::make_shared<FriendData>();
        f->ID = id;
        f->Name = "好友" + std::to_string(id);
        f->LV = 12;
        f->MainCard = std::make_shared<CardData>(1003, 20, star, false);
        f->LastLoginTime = static_cast<int32_t>(kNow) - loginAgo;
        f->Icon = 1003;
        f->CardSize = 37;
        f->SelfInfo = "<i>hi</i>";
        return f;
    };
    // 7200 seconds are exactly 2 hours. The second friend's 90 seconds are cut to 1 minute, not
    // rounded up to 2.
    DB::Friend()->AddFriendData(EFriendTabType::eFTT_Friend, friendOf(501, 3, 7200));
    DB::Friend()->AddFriendData(EFriendTabType::eFTT_Friend, friendOf(502, 1, 90));
    auto* ui = Push<PlotActivityPartnerUI>(EUI::ui_plotactivity_partner);
    ASSERT_NE(ui, nullptr);
    ASSERT_EQ(ui->m_Friends.size(), 2u);
    EXPECT_EQ(ui->m_Strangers.size(), 0u);  // no recommended list yet
    auto* first = Row(ui->m_FriendPartnerItems, 0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->m_ScoreText->text(), "37");  // owned cards, not a score
    EXPECT_EQ(first->m_NameText->text(), "好友501");
    EXPECT_EQ(first->m_LevelText->text(), "Lv.12");
    EXPECT_EQ(first->m_CardLevelText->text(), "20");
    // The tags are expected in the text unchanged, so the row passes the greeting on as the friend
    // wrote it.
    EXPECT_EQ(first->m_GreetingText->text(), "<i>hi</i>");
    EXPECT_EQ(first->m_LastLoginText->text(), "2小時前");
    // Counts stars that are switched on, not star objects. A row may keep spare objects after
    // drawing a friend with more stars, so the size of m_Stars is no measure of what is seen.
    auto shown = [](const PlotActivityPartnerPartnerItem* row) {
        size_t n = 0;
        for (const auto& star : row->m_Stars) n += star && star->activeSelf();
        return n;
    };
    EXPECT_EQ(shown(first), 3u);
    PlotActivityPartnerPartnerItem* second = Row(ui->m_FriendPartnerItems, 1);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->m_LastLoginText->text(), "1分鐘前");
    EXPECT_EQ(shown(second), 1u);
    first = Row(ui->m_FriendPartnerItems, 0);  // the list scrolled back: its cell again
    ASSERT_NE(first, nullptr);
    // A friend's toggle counts toward the five like a recommended player's.
    first->m_Toggle->SetIsOn(true);
    EXPECT_EQ(ui->m_SelectsText->text(), "已選擇 1/5");
    // A redraw with fewer stars hides the spare copies and keeps the choice.
    DB::Friend()->FriendList().front()->MainCard->Star = 2;
    // The friend's card was changed in place, so nothing has redrawn the row yet. After this call
    // the third star object still exists but is off: three held, two shown.
    ui->Refresh(ERefresh::eER_UpdatePlotActivity, nullptr);
    EXPECT_EQ(first->m_Stars.size(), 3u);
    EXPECT_EQ(shown(first), 2u);
    EXPECT_TRUE(first->m_Toggle->isOn());
    EXPECT_EQ(ui->m_SelectsText->text(), "已選擇 1/5");
}

// The list must show each memory of the chapter, whether finished or not, and let the player open
// the finished ones alone.
TEST_F(PlotActivityPagesTest, MemoriesListTheChapterInTableOrderAndReadOnlyCompletedStages) {
    Route(1, 2);
    // Both stages get a record, and the two calls differ only in the id and the fourth argument.
    // Stage 8102 has to stay locked, so having a record is not enough to open a memory.
    DB::Stage()->AddCompleteStageData(8101, 0, 0, true, false, 1, 0, nullptr);
    DB::Stage()->AddCompleteStageData(8102, 0, 0, false, false, 1, 0, nullptr);
    auto* ui = Push<PlotActivityMemoryUI>(EUI::ui_plotactivity_memory);
    ASSERT_NE(ui, nullptr);
    ASSERT_EQ(ui->m_Items.size(), 4u);
    // The first two stages are common to both ways and have plain numbers. The third step exists
    // once for each way, so 8103 and 8104 share the 3 and differ by letter.
    const char* numbers[] = {"1", "2", "A-3", "B-3"};
    const int32_t ids[] = {8101, 8102, 8103, 8104};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(ui->m_Items[i]->m_Data->m_Id, ids[i]);
        EXPECT_EQ(ui->m_Items[i]->m_NumberText->text(), numbers[i]);
        EXPECT_EQ(ui->m_Items[i]->m_ReadButton->interactable(), i == 0) << i;
        // Badge: plain, way A, way B.
        const size_t badge = i < 2 ? 0 : i - 1;
        // The badge index is 0 for the first two items, then 1 for item 2 and 2 for item 3.
        EXPECT_EQ(Sprite(ui->m_Items[i]->m_NumberImage), Sprite(ui->m_Items[i]->m_NumberImages[badge])) << i;
    }
    // Without this, the badge checks above would also pass if the two way badges were the same
    // picture or both missing.
    ASSERT_NE(Sprite(ui->m_Items[0]->m_NumberImages[1]), Sprite(ui->m_Items[0]->m_NumberImages[2]));
    EXPECT_EQ(ui->m_Items[2]->m_SubTitleText->text(), "幸福的結局");
    EXPECT_EQ(ui->m_NameText->text(), "林柏宇");
    // Banners are indexed by route minus one, so route 1 uses entry 0.
    EXPECT_EQ(ui->m_BannerImage->sprite(), ui->m_BannerImages[0]->sprite());
    ui->m_Items[0]->ReadMemory();
    // Reading leaves the name of the dialog and its play type in the misc store, which is where
    // the test looks for the result.
    EXPECT_EQ(DB::Misc()->DialogEventName(), "story_plot_1_1");
    EXPECT_EQ(DB::Misc()->DialogPlayType(), ZyDB::EDialogPlayType::eDPT_None);
}

// Separates two kinds of empty list: a valid route without rows, which still gets its banner, and
// a route out of range, which leaves the banner alone.
TEST_F(PlotActivityPagesTest, MemoriesOfTheNpcRouteShowTheFifthBannerAndOtherRoutesNothing) {
    // Group 3 has no rows for route 5: the banner is drawn, the list stays empty.
    Route(5, 1);
    auto* npc = Push<PlotActivityMemoryUI>(EUI::ui_plotactivity_memory);
    ASSERT_NE(npc, nullptr);
    // The fifth banner has to differ from the first, or the next check could not tell a drawn
    // banner from a wrong one.
    ASSERT_NE(Sprite(npc->m_BannerImages[4]), Sprite(npc->m_BannerImages[0]));
    EXPECT_EQ(Sprite(npc->m_BannerImage), Sprite(npc->m_BannerImages[4]));
    EXPECT_EQ(npc->m_Items.size(), 0u);
    npc->BackBtnClick();
    // Closing takes time, and the same screen is opened again below, so the test waits until the
    // first one is gone.
    ASSERT_TRUE(Until([] { return !UIManager::IsExistUI(EUI::ui_plotactivity_memory); }));
    // A route outside 1 to 5: nothing at all, the template's banner stays.
    Route(6, 1);
    auto* other = Push<PlotActivityMemoryUI>(EUI::ui_plotactivity_memory);
    ASSERT_NE(other, nullptr);
    // The route is stored as it came, even though nothing is drawn for it.
    EXPECT_EQ(other->m_PlotTargetType, 6);
    EXPECT_EQ(other->m_Items.size(), 0u);
    EXPECT_NE(Sprite(other->m_BannerImage), Sprite(other->m_BannerImages[4]));
}

// Builds goods for the event shop. A nonzero end gives a sale period that began 10 seconds before
// now; with 0 both times stay 0 and the goods have no time limit. The limit of 2 is what the
// sold-out record in the shop test uses up.
std::shared_ptr<ShopInfoData> StoryGoods(uint32_t id, uint32_t index, uint32_t item, uint32_t price, uint32_t end = 0) {
    auto g = std::make_shared<ShopInfoData>();
    g->m_nGoods_id = id;
    g->m_nGoods_Class = EShopGoodsClass::eSGC_ActivityShop;
    g->m_nGoods_Class_Value = 1;
    g->m_nGoods_index = index;
    g->m_nGoods_itemid = item;
    g->m_nGoods_Num = 1;
    g->m_nGoods_PriceUnit = {ECurrencyType::eCI_FreeGem, ECurrencyType::eCI_None};
    g->m_nPrice = price;
    g->m_nSell = 1;
    g->m_nSellTimeBegin = end ? kNow - 10 : 0;
    g->m_nSellTimeEnd = end;
    g->m_nLimitedVariable = 2;
    return g;
}

// Walks through buying and renewing with a purse that is changed between steps, so each refusal
// has one cause: sold out, too few gems, or no renewals left.
TEST_F(PlotActivityPagesTest, TheShopBuysOneAtATimeAndRenewsAtMostThreeTimesFor30Gems) {
    Route(1);
    Mall().AddShopData(StoryGoods(71, 5, 1101, 50));
    Mall().AddShopData(StoryGoods(72, 1, 1102, 30));
    // 90061 seconds are 86400 + 3600 + 60 + 1, shown as 1 day, 1 hour and 1 minute with the last
    // second dropped.
    Mall().AddShopData(StoryGoods(73, 3, 201, 40, kNow + 90061));
    SShopSoldOutData sold;
    sold.m_nGoodsID = 72;
    // Two sold against a limit of two leaves none.
    sold.m_nSoldItemCount = 2;
    sold.m_nLimitType = EShelvesLimitedType::eELT_LifeLong;
    Mall().AddShopSoldOutData(sold);
    // Both slots count as gems for this price: 20 + 30 gives the 50 on screen, and later steps
    // lower only slot 3.
    Player().Currency[2] = 20;
    Player().Currency[3] = 30;
    auto* ui = Push<PlotActivityShopUI>(EUI::ui_plotactivity_shop);
    ASSERT_NE(ui, nullptr);
    ASSERT_EQ(ui->m_Items.size(), 3u);
    // Goods 72 has the lowest index, 1, yet comes last, and 73 with index 3 comes before 71 with
    // 5. Being sold out or limited in time therefore weighs more than the index.
    EXPECT_EQ(ui->m_Items[0]->m_Data->m_nGoods_id, 73u);  // limited first, sold out last
    EXPECT_EQ(ui->m_Items[2]->m_Data->m_nGoods_id, 72u);
    EXPECT_TRUE(On(ui->m_Items[2]->m_SoldOut));
    // The first goods are selected on opening, so BuyItem works without a click and buys 73.
    EXPECT_TRUE(On(ui->m_Items[0]->m_Use));
    EXPECT_EQ(ui->m_CurrencyText->text(), "50");
    EXPECT_EQ(ui->m_OffTime->text(), "剩餘1天1小時1分");
    EXPECT_EQ(ui->m_HaveText->text(), "擁有：0");  // lead 1's card is not owned
    // 40 of 50 gems: bought.
    ui->BuyItem();
    EXPECT_EQ(Requests(), std::vector<std::string>{"UIStorePurchase,73,1,0"});
    // Sold out: refused with the box.
    ui->OnItemSelect(ui->m_Items[2]->m_Data);
    EXPECT_FALSE(On(ui->m_Items[0]->m_Use));
    EXPECT_TRUE(On(ui->m_Items[2]->m_Use));
    ui->BuyItem();
    EXPECT_EQ(BoxText(), "商品已售完");
    CloseBox();
    // Short of gems: the toast with the price, no request.
    ui->OnItemSelect(ui->m_Items[1]->m_Data);  // 71: 50 gems
    Player().Currency[3] = 0;
    // Slot 2 still holds 20, which is short of the 50 that goods 71 cost.
    ui->BuyItem();
    const auto toasts = Toasts();
    // The list is searched, not compared as a whole, because other toasts may be in it.
    EXPECT_NE(std::find(toasts.begin(), toasts.end(), ShopCommon::CurrencyName(ECurrencyType::eCI_FreeGem) + "不足，需要50"),
              toasts.end());
    EXPECT_TRUE(Requests().empty());
    // Renewals: 20 gems are short of 30; 30 with 2 used asks for 1 of 3; 3 used is the end.
    if (auto* w = UIManager::GetWindowUI(EUI::window_getway_item)) UIManager::OnDestroyWindowUI(w->gameObject());
    ui->RefreshShop();
    EXPECT_EQ(BoxText(), ShopCommon::CurrencyName(ECurrencyType::eCI_FreeGem) + "不足，需要30");
    CloseBox();
    EXPECT_TRUE(Requests().empty());
    // 20 + 10 is exactly 30, so a balance equal to the price is enough.
    Player().Currency[3] = 10;
    Mall().PlayerStoreData.UpdateResetTimes(EShopGoodsClass::eSGC_ActivityShop, 2);
    ui->RefreshShop();
    EXPECT_EQ(BoxText(), "花費30" + ShopCommon::CurrencyName(ECurrencyType::eCI_FreeGem) + "刷新商品？（剩餘1/3次）");
    // A renewal costs gems, so it goes through a question box, and the request is expected once
    // Yes is pressed.
    Box()->OnYesButton();
    EXPECT_EQ(Requests(), std::vector<std::string>{"UIRefreshStore,7"});
    Mall().PlayerStoreData.UpdateResetTimes(EShopGoodsClass::eSGC_ActivityShop, 3);
    ui->RefreshShop();
    EXPECT_EQ(BoxText(), "刷新次數已用完");
    CloseBox();
    // A filter change selects the first goods of the new list.
    ui->m_Toggles[2]->SetIsOn(true);
    EXPECT_EQ(ui->m_SortType, 2);
    // Goods 71 were selected before, and 72 stood last in the full list. The selection has moved
    // to the head of the filtered list.
    EXPECT_EQ(ui->m_NowInfoData->m_nGoods_id, 72u);
}

// Covers the count under the selected goods, the row of stars, and which refresh codes make the
// shop rebuild its list.
TEST_F(PlotActivityPagesTest, TheShopCountsFragmentsOfOwnedCardsDrawsTheStarsAndAnswers81WithAToast) {
    Route(1);
    Mall().AddShopData(StoryGoods(71, 1, 1101, 50));  // card 1001, rare R: five stars
    auto fragments = std::make_shared<ZyItemData>(900201, 201);
    // This amount is the 6 in both texts. Owning the card changes the caption, not the number.
    fragments->Amount = 6;
    DB::Item()->AddItem(fragments);
    auto* ui = Push<PlotActivityShopUI>(EUI::ui_plotactivity_shop);
    ASSERT_NE(ui, nullptr);
    ASSERT_EQ(ui->m_Items.size(), 1u);
    EXPECT_EQ(ui->m_HaveText->text(), "擁有：6");  // not owned: the plain count
    // The reference is used only before the rebuild. Afterwards the stars are read through m_Items
    // again, since a rebuild may replace what it points to.
    const auto& stars = ui->m_Items[0]->m_Stars;
    ASSERT_EQ(stars.size(), 5u);
    for (size_t i = 0; i < stars.size(); ++i) {
        EXPECT_TRUE(stars[i]->gameObject()->activeSelf()) << i;
        // Five star objects show the highest level the card can reach; only the first is lit.
        EXPECT_EQ(stars[i]->isOn(), i == 0) << i;
    }
    // The card owned: its fragments; a rebuild reuses the stars.
    DB::Card()->AddCardByID(1001);
    ui->Refresh(ERefresh::eER_Shop, nullptr);
    EXPECT_EQ(ui->m_HaveText->text(), "擁有碎片：6");
    EXPECT_EQ(ui->m_Items[0]->m_Stars.size(), 5u);
    // A new refresh count: the toast, then the rebuild; other codes do nothing.
    Mall().AddShopData(StoryGoods(72, 0, 1102, 30));
    // The store already holds two goods, so a count of one shows that this code did not touch the
    // list.
    ui->Refresh(ERefresh::eER_ScoreActivity, nullptr);
    EXPECT_EQ(ui->m_Items.size(), 1u);
    ui->Refresh(ERefresh::eER_Shop_Refresh, nullptr);
    const auto toasts = Toasts();
    EXPECT_NE(std::find(toasts.begin(), toasts.end(), "商品已刷新"), toasts.end());
    ASSERT_EQ(ui->m_Items.size(), 2u);
    // Index 0 puts 72 ahead of 71, whose index is 1. The selection follows the goods, not the
    // position, so 71 stays selected in its new place.
    EXPECT_EQ(ui->m_Items[0]->m_Data->m_nGoods_id, 72u);
    EXPECT_EQ(ui->m_NowInfoData->m_nGoods_id, 71u);  // the selection is kept
}

// Compares the three board windows, which differ on purpose: the first keeps the order of arrival
// and shows each number, the second sorts and hides the numbers of ranks 1 to 3, and the third
// stands in a made-up row for a player without a record.
TEST_F(PlotActivityPagesTest, BoardRowsShowMedalsNumbersAndOwnRowsByWindowKind) {
    // Records arriving out of rank order.
    for (int32_t r : {4, 1, 57, 3, 2}) DB::Activity()->AddLeaderboardData(kEvent, kGroup, Rank(r, 1000 - r));
    auto data = m_Data;
    auto* plot = OpenWindow<WindowPlotActivityRank>(EUI::window_plotactivity_rank, [data](WindowPlotActivityRank* w) {
        w->m_Data = data;
        w->Init();
    });
    ASSERT_NE(plot, nullptr);
    Frames(2);
    ASSERT_EQ(plot->m_PlotActivityRankRankItems.size(), 5u);
    // The rows must come in the order the records were added, with no sorting by rank.
    const int32_t arrival[] = {4, 1, 57, 3, 2};
    for (size_t i = 0; i < 5; ++i) {
        auto* row = plot->m_PlotActivityRankRankItems[i];
        EXPECT_EQ(row->m_RankText->text(), std::to_string(arrival[i]));
        EXPECT_TRUE(row->m_RankText->gameObject()->activeSelf());
        // The expected sprite name is built from the rank and put in lower case. The cast to
        // unsigned char matters because tolower is undefined for negative values.
        std::string medal = EventCommon::MedalName(arrival[i]);
        for (char& ch : medal) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));  // assets are lower case
        EXPECT_EQ(Sprite(row->m_RankImage), medal);
    }
    EXPECT_FALSE(plot->m_SelfRank->activeSelf());  // no own record: no own row
    // Tiers: from 1 (lucky bag: info shown), 2 to 3, 4 to 10.
    ASSERT_EQ(plot->m_PlotActivityRankRewardItems.size(), 3u);
    EXPECT_TRUE(plot->m_PlotActivityRankRewardItems[0]->m_ItemInfo->gameObject()->activeSelf());
    EXPECT_FALSE(plot->m_PlotActivityRankRewardItems[1]->m_ItemInfo->gameObject()->activeSelf());
    EXPECT_FALSE(plot->m_PlotActivityRankRewardItems[0]->m_RankTo->activeSelf());
    EXPECT_EQ(plot->m_PlotActivityRankRewardItems[2]->m_RankToText->text(), "10");
    // Only the lucky bag's info button opens its contents.
    plot->m_PlotActivityRankRewardItems[1]->OpenItemInfo();
    // A window may take some frames to appear, so its absence means something only after waiting a
    // little.
    Frames(5);
    EXPECT_FALSE(UIManager::IsExistWindowUI(EUI::window_iteminfo));
    plot->m_PlotActivityRankRewardItems[0]->OpenItemInfo();
    EXPECT_TRUE(Until([] { return UIManager::IsExistWindowUI(EUI::window_iteminfo); }));
    // The window opened on the ranking page, so one toggle leads to the rewards.
    plot->TogglePage();
    EXPECT_TRUE(plot->m_PageReward->activeSelf());
    EXPECT_FALSE(plot->m_PageRank->activeSelf());

    // The complex window (group 1, target 1: board key = its target-stage row) sorts and hides 1 to 3.
    const ComplexActivityQueryRow* ctarget = QueryDB::ComplexActivity()->GetDataByGroupTargetTypeConditionProgram(
        1, 1, static_cast<int32_t>(EComplexConditionProgram::eCCP_TargetStage));
    ASSERT_NE(ctarget, nullptr);
    // The board is filed under the id of the table row, not under the group number as for the
    // story event above.
    for (int32_t r : {4, 1, 2}) DB::Activity()->AddLeaderboardData(5201, ctarget->m_ID, Rank(r, 1000 - r));
    // A deep copy, so changing the event id and group does not alter m_Data, which the window
    // opened above still shares.
    auto cdata = std::make_shared<RecommendActivityQueryData>(*m_Data);
    cdata->m_ID = 5201;
    cdata->m_TypeValue = 1;
    // The target type has to be set before Init, which builds the rows from it.
    auto* complex = OpenWindow<WindowComplexActivityRank>(EUI::window_complexactivity_rank, [cdata](WindowComplexActivityRank* w) {
        w->m_Data = cdata;
        w->m_ComplexTargetType = 1;
        w->Init();
    });
    ASSERT_NE(complex, nullptr);
    ASSERT_EQ(complex->m_RankItems.size(), 3u);
    const int32_t sorted[] = {1, 2, 4};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(complex->m_RankItems[i]->m_Data->m_Ranking, sorted[i]);
        EXPECT_EQ(complex->m_RankItems[i]->m_RankTxt->gameObject()->activeSelf(), sorted[i] >= 4) << sorted[i];
    }
    EXPECT_EQ(complex->m_Player->m_RankTxt->text(), "未上榜");  // no own record: the unranked row
    EXPECT_EQ(complex->m_Player->m_Score->text(), "0");
    // The copied record still carries the title 冬日物語, so this text does not come from there.
    EXPECT_EQ(complex->m_Title->text(), "夏日物語排行");
    // Its tiers, listed 4-10, 1, 2-3 in the table: sorted by the first rank, numbers only from 4.
    ASSERT_EQ(complex->m_RewardItems.size(), 3u);
    const int32_t froms[] = {1, 2, 4};
    for (size_t i = 0; i < 3; ++i) {
        const auto& tier = complex->m_RewardItems[i];
        EXPECT_EQ(tier->m_Data->m_Value1, froms[i]);
        EXPECT_EQ(tier->m_RankFromText->gameObject()->activeSelf(), froms[i] >= 4) << i;
        // The tier for rank 1 has no second rank, so its block is hidden; the other two show it.
        EXPECT_EQ(On(tier->m_RankTo), i > 0) << i;
        EXPECT_EQ(tier->m_ItemInfo->gameObject()->activeSelf(), i == 0) << i;  // the lucky bag
    }
    EXPECT_EQ(complex->m_RewardItems[1]->m_RankToText->text(), "3");
    // The block is visible and the text is filled with 3, but the number itself is hidden, as for
    // any rank below 4.
    EXPECT_FALSE(complex->m_RewardItems[1]->m_RankToText->gameObject()->activeSelf());
    EXPECT_TRUE(complex->m_RewardItems[2]->m_RankToText->gameObject()->activeSelf());
    EXPECT_EQ(complex->m_RewardItems[2]->m_RewardText->text(), "10");
    // A to rank that reads 0 hides the to block.
    ComplexActivityQueryRow zero = *complex->m_RewardItems[2]->m_Data;
    // The column holds text, so the row has to read "0" as a number. Only the copy is changed, not
    // the shared table.
    zero.m_Value2 = "0";
    complex->m_RewardItems[2]->SetData(&zero);
    EXPECT_FALSE(On(complex->m_RewardItems[2]->m_RankTo));
    // The cell gets a table row again, because `zero` is a local that ends with the test body
    // while the window may live longer.
    complex->m_RewardItems[2]->SetData(complex->m_RewardItems[1]->m_Data);

    // The score window: a substitute own row with rank 0 and score 0, medals copied from the row.
    const ScoreActivityQueryRow* starget = QueryDB::ScoreActivity()->GetDataByGroupTargetTypeConditionProgram(
        1, 1, static_cast<int32_t>(EScoreConditionProgram::eSCP_TargetStage));
    ASSERT_NE(starget, nullptr);
    for (int32_t r : {3, 5}) DB::Activity()->AddLeaderboardData(5202, starget->m_ID, Rank(r, 1000 - r));
    // Copied from the complex event's record, so group 1 carries over and only the event id has to
    // change.
    auto sdata = std::make_shared<RecommendActivityQueryData>(*cdata);
    sdata->m_ID = 5202;
    auto* score = OpenWindow<WindowScoreActivityRank>(EUI::window_scoreactivity_rank, [sdata](WindowScoreActivityRank* w) {
        w->m_Data = sdata;
        w->m_ScoreTargetType = 1;
        w->Init();
    });
    ASSERT_NE(score, nullptr);
    ASSERT_EQ(score->m_RankItems.size(), 2u);
    auto* third = score->m_RankItems[0];
    // Rank 3 takes entry 2 of the row's own medal images, and its number is hidden in favour of
    // the medal. Rank 5 in the next row keeps its number.
    EXPECT_EQ(third->m_RankImage->sprite(), third->m_RankImages[2]->sprite());
    EXPECT_FALSE(third->m_RankText->gameObject()->activeSelf());
    EXPECT_TRUE(score->m_RankItems[1]->m_RankText->gameObject()->activeSelf());
    ASSERT_NE(score->m_PlayerRankItem, nullptr);
    EXPECT_EQ(score->m_PlayerRankItem->m_ActivityRankingData->m_Ranking, 0);
    EXPECT_EQ(score->m_PlayerRankItem->m_ScoreText->text(), "0");
    EXPECT_EQ(score->m_PlayerRankItem->m_RankText->text(), "未上榜");
}

// Rows of the reward table with the same first rank belong to one tier, with a reward cell for
// each row.
TEST_F(PlotActivityPagesTest, ScoreBoardTiersGroupRowsByTheirFirstRankAndSortThem) {
    // Group 6, target 1: rank 1 twice, 2 to 3 twice, 4 to 10, 11 to 50, in table order.
    auto data = std::make_shared<RecommendActivityQueryData>(*m_Data);
    data->m_ID = 5206;
    data->m_TypeValue = 6;
    auto* score = OpenWindow<WindowScoreActivityRank>(EUI::window_scoreactivity_rank, [data](WindowScoreActivityRank* w) {
        w->m_Data = data;
        w->m_ScoreTargetType = 1;
        w->Init();
    });
    ASSERT_NE(score, nullptr);
    // Six table rows fold into four tiers, because ranks 1 and 2 to 3 each appear twice.
    ASSERT_EQ(score->m_ScoreRankRewardGroup.size(), 4u);
    ASSERT_EQ(score->m_RewardsItems.size(), 4u);
    // The medal fields index m_RankImages: ranks 1, 2 and 3 use entries 0, 1 and 2, and any later
    // rank uses entry 3. Tier 2 to 3 therefore expects 1 and 2, while 11 to 50 expects 3 twice.
    struct Tier {
        const char* from;
        bool to;
        const char* toText;
        size_t cells;
        size_t fromMedal, toMedal;
    } tiers[] = {{"1", false, "", 2, 0, 0}, {"2", true, "3", 2, 1, 2}, {"4", true, "10", 1, 3, 3}, {"11", true, "50", 1, 3, 3}};
    for (size_t i = 0; i < 4; ++i) {
        auto* tier = score->m_RewardsItems[i];
        EXPECT_EQ(tier->m_RankFromText->text(), tiers[i].from) << i;
        EXPECT_EQ(On(tier->m_RankTo), tiers[i].to) << i;
        // The first tier has no second rank, so what its hidden block contains is left open.
        if (tiers[i].to) {
            EXPECT_EQ(tier->m_RankToText->text(), tiers[i].toText) << i;
            EXPECT_EQ(Sprite(tier->m_RankToImage), Sprite(tier->m_RankImages[tiers[i].toMedal])) << i;
        }
        EXPECT_EQ(Sprite(tier->m_RankFromImage), Sprite(tier->m_RankImages[tiers[i].fromMedal])) << i;
        // Cells are counted by visibility, since a tier may hold more cells than it has rewards.
        size_t shown = 0;
        for (size_t c = 0; c < tier->m_WindowScoreActivityRankRewardItems.size(); ++c)
            shown += On(tier->m_WindowScoreActivityRankRewardItems[c]->m_Cell);
        EXPECT_EQ(shown, tiers[i].cells) << i;
    }
    // The first tier's cells: 300 gems, then the card; neither is a lucky bag.
    auto* gems = score->m_RewardsItems[0]->m_WindowScoreActivityRankRewardItems[0];
    EXPECT_EQ(gems->m_Text->text(), "300");
    EXPECT_FALSE(gems->m_ItemInfo->gameObject()->activeSelf());
    // No answer yet: the title, no board rows, and the player's substitute row.
    EXPECT_EQ(score->m_TitleText->text(), "夏日物語");
    // No board records were added for event 5206, so the tiers above come from the table alone and
    // do not wait for the board.
    EXPECT_EQ(score->m_RankItems.size(), 0u);
    ASSERT_NE(score->m_PlayerRankItem, nullptr);
    EXPECT_EQ(score->m_PlayerRankItem->m_RankText->text(), "未上榜");
}

}  // namespace
