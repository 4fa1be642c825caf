// The fans screen, the fan and main-actor window with its way items, and the
// gift screen over the packed sample world, drawn from the real stores; time is
// the test clock (the long press is called as its component calls it, once per
// period).
#include <gtest/gtest.h>

#include "client/store/core/RedPointDB.h"
#include "client/store/items/ItemDB.h"
#include "client/store/items/UpdateGiftData.h"
#include "client/store/items/ZyItemData.h"
#include "client/store/player/CardDB.h"
#include "client/store/player/CharDB.h"
#include "client/store/player/StageDB.h"
#include "client/store/social/FriendDB.h"
#include "client/store/social/FriendData.h"
#include "client/tables/CharStateQueryTable.h"
#include "client/tables/ExpertQueryTable.h"
#include "client/tables/ItemQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/boot/BootTypes.h"
#include "client/ui/routes/road/RouteWindows.h"
#include "client/ui/routes/road/StoryRoadUI.h"
#include "client/ui/social/FansUI.h"
#include "client/ui/social/NotebookUI.h"
#include "client/ui/social/GiftUI.h"
#include "client/ui/social/SocialTypes.h"
#include "client/ui/social/WindowFans.h"
#include "client/ui/framework/UIElement.h"
#include "client/ui/widgets/gestures/PressGestures.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "tests/client/ui/shops/ShopTest.h"

namespace {

using shoptest::EUI;
using shoptest::kNow;
using ZyType::EEndWayType;

// From 1, 3 and 4 the two directions undo each other. Actor 2 can only be a starting point: next
// leads to 3, previous to 1, and no row leads back to him.
TEST(GiftRulesTest, TheArrowsCycleOneThreeFourAndStepOverActorTwo) {
    struct Case {
        int32_t from, next, previous;
    } cases[] = {{1, 3, 4}, {3, 4, 1}, {4, 1, 3}, {2, 3, 1}};
    for (const Case& c : cases) {
        EXPECT_EQ(GiftRules::NextActor(c.from), c.next) << c.from;
        EXPECT_EQ(GiftRules::PreviousActor(c.from), c.previous) << c.from;
    }
}

// Runs the social screens against stores that the helpers write directly, with the script
// functions replaced by recorders. Since no recorder changes a store, a value drawn after a
// request is still the one the test put there.
class FansTest : public shoptest::ShopTest {
protected:
    void SetUp() override {
        ShopTest::SetUp();
        RegisterSocialTypes();
        // Each stub appends its name and arguments to Requests, joined by commas, so UISendGift(1,
        // 801, 3) is read back as "UISendGift,1,801,3". Counting with select("#") keeps nil
        // arguments, which appear as "nil". The C++ Requests() returns the list and empties it, so
        // every check sees what came since the last one.
        ASSERT_EQ(luaL_dostring(m_L, R"(
            for _, name in ipairs({ "UISendGift", "UIUseWayItem", "UIExpertLevelUp", "UIRemoveRedPoint",
                                    "UICheckStoreRefresh" }) do
                _G[name] = function(...)
                    local parts = { name }
                    for i = 1, select("#", ...) do parts[#parts + 1] = tostring((select(i, ...))) end
                    Requests[#Requests + 1] = table.concat(parts, ",")
                end
            end)"),
                  0);
        // Currency[1] is the gold that a fan's level-up is checked against; the level-up test
        // lowers it to the exact cost.
        Player().Currency[1] = 10000;
    }
    // Puts a stack straight into the item store. Without a uid the item gets 900000 plus its id,
    // so 401 becomes 900401; a second stack of the same item needs a uid of its own. The item must
    // have a table row, since the row's type decides where it is filed.
    static void Hold(int32_t itemID, int32_t amount, int32_t uid = 0) {
        auto item = std::make_shared<ZyItemData>(uid ? uid : 900000 + itemID, itemID);
        item->Amount = amount;
        ASSERT_TRUE(item->ItemQueryRow()) << itemID;
        DB::Item()->UpdateItem(item->ItemQueryRow()->m_Type, item);
    }
    // Sets the stored scores of the two ways and the actor whose route is being played. The scores
    // are stored as given, even above the limit of 200 that the window draws.
    static void Ways(int32_t way1, int32_t way2, int32_t route = 1) {
        DB::Char()->WayValue()[EEndWayType::EEW_Way1] = way1;
        DB::Char()->WayValue()[EEndWayType::EEW_Way2] = way2;
        DB::Stage()->m_WayType = route;
    }
    // Takes the id of a state row, not of an actor: row 3 belongs to main actor 1. The page type
    // and the row are set before Init, which draws from them. EXPECT is used because ASSERT cannot
    // return from a function with a result.
    WindowFans* OpenActor(int32_t stateID) {
        const CharStateQueryRow* row = QueryDB::CharState()->GetDataByID(stateID);
        EXPECT_TRUE(row);
        WindowFans* w = OpenWindow<WindowFans>(EUI::window_fans, [row](WindowFans* f) {
            f->m_PageType = 1;
            f->m_StateData = row;
            f->Init();
        });
        Frames(10);
        return w;
    }
    // UpdateExpert comes first so that the lookup after it finds the fan. The record is then
    // copied, and the window works on that copy rather than on the store's own entry. Page type 0
    // is the fan page.
    WindowFans* OpenFan(int32_t id, int32_t lv) {
        DB::Card()->UpdateExpert(id, lv);
        ExpertData fan = *DB::Card()->GetExpertdByID(id);
        WindowFans* w = OpenWindow<WindowFans>(EUI::window_fans, [fan](WindowFans* f) {
            f->m_PageType = 0;
            f->m_ExpertData = fan;
            f->Init();
        });
        Frames(10);
        return w;
    }
    void Seconds(double s) { m_Rt->Seconds(s); }
    static std::string Text(const engine::Ref<engine::UIText>& t) { return t ? t->text() : "(none)"; }
    // The window is destroyed here, so the caller's pointer must not be used again until it is
    // assigned a new one.
    void Close(WindowUI* w) {
        UIManager::OnDestroyWindowUI(w->gameObject());
        Frames(2);
    }
};

TEST_F(FansTest, ALongPressGathersOneItemAPeriodUpToTheLimitAndTheReleaseSendsThem) {
    // Item 401 adds 10 to way 1, so 170 reaches the limit of 200 with exactly the three items
    // held: 180, 190, 200. The count beside it falls at the same pace, from 2 to 0.
    Ways(170, 90);
    Hold(401, 3);
    WindowFans* w = OpenActor(3);  // main actor 1, on the route
    ASSERT_TRUE(w);
    Requests();  // the dot removal
    ASSERT_TRUE(w->m_WayBlock->activeSelf());
    const char* drawn[] = {"180", "190", "200"};
    const char* left[] = {"2", "1", "0"};
    for (int32_t i = 0; i < 3; ++i) {
        w->OnWayItemLongPress(0);
        EXPECT_EQ(w->m_WayItemAmount[0], i + 1);
        EXPECT_EQ(Text(w->m_WayValue[0]), drawn[i]);
        EXPECT_EQ(Text(w->m_WayCount[0]), left[i]);
    }
    // The slider shows the share of the limit, 200 of 200.
    EXPECT_FLOAT_EQ(w->m_WaySlider[0]->value(), 1.0f);
    w->OnWayItemLongPress(0);  // at 200: nothing more, no toast
    EXPECT_EQ(w->m_WayItemAmount[0], 3);
    EXPECT_TRUE(Requests().empty());
    // The gathered items go out as one request with their total, not one request for each period.
    // The pending count is cleared at once, without waiting for an answer.
    w->OnWayItemLongPressEnd(0);
    EXPECT_EQ(Requests(), (std::vector<std::string>{"UIUseWayItem,401,3"}));
    EXPECT_EQ(w->m_WayItemAmount[0], 0);
    EXPECT_EQ(Text(w->m_WayValue[0]), "170");  // the store's value until the server answers
}

TEST_F(FansTest, TheLastItemMayCarryThePreviewPastTheLimit) {
    // The limit is compared with the value before the item is added: 195 is below 200, so the
    // first item is taken although it makes 205. The second press finds the limit passed and adds
    // nothing, and the drawn value is held at 200.
    Ways(195, 90);
    Hold(401, 5);
    WindowFans* w = OpenActor(3);
    ASSERT_TRUE(w);
    w->OnWayItemLongPress(0);
    w->OnWayItemLongPress(0);
    EXPECT_EQ(w->m_WayItemAmount[0], 1);
    EXPECT_EQ(Text(w->m_WayValue[0]), "200");
}

TEST_F(FansTest, RefreshCodesClearThePendingCountsOfItemsOneAndTwoButNotThree) {
    Ways(100, 100);
    Hold(401, 5);
    // Item 403 sits in the third slot, index 2, and counts for both ways, while 401 in slot 0
    // counts for way 1.
    Hold(403, 5);
    WindowFans* w = OpenActor(3);
    ASSERT_TRUE(w);
    Requests();
    w->OnWayItemLongPress(0);
    w->OnWayItemLongPress(0);
    w->OnWayItemLongPress(2);
    // Item three's single pending piece must live through both refreshes, while slot 0 reads zero
    // after each.
    for (ERefresh code : {ERefresh::eER_PlayerDataUpdate, ERefresh::eER_WayScore}) {
        UIManager::OnRefresh(code, nullptr);
        EXPECT_EQ(w->m_WayItemAmount[0], 0);
        EXPECT_EQ(w->m_WayItemAmount[2], 1);
    }
    w->OnWayItemLongPressEnd(0);  // nothing gathered since the redraw
    EXPECT_TRUE(Requests().empty());
    // Gathering starts again from zero after the redraw, so the request carries 1 and not the two
    // pieces pressed before it.
    w->OnWayItemLongPress(0);
    w->OnWayItemLongPressEnd(0);
    EXPECT_EQ(Requests(), (std::vector<std::string>{"UIUseWayItem,401,1"}));
}

TEST_F(FansTest, ItemThreeGoesOnWhileEitherWayIsBelowTheLimitAndItsReleaseAsksPastIt) {
    // The first piece already takes way 1 to its limit, so the presses after it go on only because
    // way 2 still has room.
    Ways(195, 100);
    Hold(403, 5);
    WindowFans* w = OpenActor(3);
    ASSERT_TRUE(w);
    Requests();
    // Seven periods against five held pieces: the count stops at 5 because the stock runs out.
    for (int32_t i = 0; i < 7; ++i) w->OnWayItemLongPress(2);
    EXPECT_EQ(w->m_WayItemAmount[2], 5);  // all held: way 2 stays below 200
    w->OnWayItemLongPressEnd(2);
    // With one way at its limit the release asks before it sends, since part of the items' worth
    // would be lost.
    EXPECT_EQ(BoxText(), "有一條路線的分數已達上限，確定要繼續使用嗎？");
    // Answering no drops the whole gathering: nothing is sent, the count returns to 0 and both
    // ways show the stored 195 and 100 again.
    Box()->OnNoButton();
    Frames(2);
    EXPECT_TRUE(Requests().empty());
    EXPECT_EQ(w->m_WayItemAmount[2], 0);
    EXPECT_EQ(Text(w->m_WayValue[0]), "195");
    EXPECT_EQ(Text(w->m_WayValue[1]), "100");
}

TEST_F(FansTest, TapsUseOneItemOrSayWhyNot) {
    // Way 1 is stored above the limit, so it is drawn as 200 with a full slider, and a tap on item
    // one is refused although two are held.
    Ways(230, 120);
    Hold(401, 2);
    Hold(403, 2);
    WindowFans* w = OpenActor(3);
    ASSERT_TRUE(w);
    Requests();
    EXPECT_EQ(Text(w->m_WayValue[0]), "200");
    EXPECT_FLOAT_EQ(w->m_WaySlider[0]->value(), 1.0f);
    w->OnWayItemClick(0);
    EXPECT_EQ(Toasts().back(), "路線分數已達上限 200。");
    // Way 2 stands at 120, below the limit, so the refusal here comes from the empty stock alone.
    w->OnWayItemClick(1);  // not held
    EXPECT_EQ(Toasts().back(), "沒有幸福信物。");
    EXPECT_TRUE(Requests().empty());
    // Item three is not refused at the limit of one way but asks, as its long press does; yes
    // sends the one tapped piece.
    w->OnWayItemClick(2);
    EXPECT_EQ(BoxText(), "有一條路線的分數已達上限，確定要繼續使用嗎？");
    Box()->OnYesButton();
    Frames(2);
    EXPECT_EQ(Requests(), (std::vector<std::string>{"UIUseWayItem,403,1"}));
}

TEST_F(FansTest, AMainActorOffTheRouteShowsHisFavorButNoWaysAndEveryOpeningDropsHisDot) {
    Ways(100, 100, 3);
    WindowFans* w = OpenActor(3);  // actor 1 while the route is actor 3's
    ASSERT_TRUE(w);
    // The last number is the actor, 1, and not the state row 3 that the window was opened with.
    EXPECT_EQ(Requests(), (std::vector<std::string>{"UIRemoveRedPoint,9,1"}));
    EXPECT_FALSE(w->m_WayBlock->activeSelf());
    EXPECT_FALSE(w->m_BtnChange->gameObject()->activeSelf());
    EXPECT_FALSE(w->m_BtnStoryRoad->gameObject()->activeSelf());
    EXPECT_EQ(Text(w->m_ManName), "林柏宇");
    // This refresh concerns the fan page; on an actor's page it must neither close the window nor
    // swap the parts.
    UIManager::OnRefresh(ERefresh::eER_Expert, nullptr);  // nothing on this page
    EXPECT_TRUE(w->m_ManPart->activeSelf());
    Close(w);
    // The request goes out again on the second opening, although the test never put a dot in the
    // store: the window does not look for one first.
    OpenActor(3);
    EXPECT_EQ(Requests(), (std::vector<std::string>{"UIRemoveRedPoint,9,1"}));
}

TEST_F(FansTest, AFanLevelsUpBelowTheCapWithGoldEqualToTheCost) {
    WindowFans* w = OpenFan(1, 29);  // the sample cap is 30
    ASSERT_TRUE(w);
    EXPECT_EQ(Text(w->m_FanLv), "Lv.29");
    EXPECT_EQ(Text(w->m_FanCost), "5800");
    // Gold exactly equal to the cost is enough; one less would be below it.
    Player().Currency[1] = 5800;
    w->LvUpExpert();
    EXPECT_EQ(Requests(), (std::vector<std::string>{"UIExpertLevelUp,1"}));
    Close(w);
    // The same fan is raised to the cap in the store, since the recorded request changed nothing.
    // Now the cap stops the level-up: a toast and no request.
    w = OpenFan(1, 30);
    w->LvUpExpert();
    EXPECT_EQ(Toasts().back(), "專家已達最高等級。");
    EXPECT_TRUE(Requests().empty());
}

TEST_F(FansTest, TheFansTabListsOwnedFansFirstEachGroupInTableOrderAndDropsEveryFanDot) {
    DB::Card()->UpdateExpert(2, 1);
    DB::Card()->UpdateExpert(5, 2);
    // Each id in the set gets its own removal request, as the two expected lines show.
    auto dots = std::make_shared<ZyDB::RedPointDB::IdSet>(ZyDB::RedPointDB::IdSet{2, 5});
    DB::RedPoint()->AddRedPoint(ERedPointType::eRPT_Fans, dots);
    FansUI* ui = OpenScreen<FansUI>(EUI::ui_fans, nullptr);
    ASSERT_TRUE(ui);
    std::vector<int32_t> ids;
    for (const auto* row : ui->m_ExpertQueryRows) ids.push_back(row->m_Id);
    // Fans 2 and 5 are owned and come first; 1 and 3 follow. Each group keeps the table's order.
    EXPECT_EQ(ids, (std::vector<int32_t>{2, 5, 1, 3}));
    EXPECT_EQ(Requests(), (std::vector<std::string>{"UIRemoveRedPoint,10,2", "UIRemoveRedPoint,10,5"}));
    Frames(2);
    // Index counts in the sorted list, so 0 is the owned fan 2 and 2 is fan 1, the first one not
    // owned. Requiring a row skips cells that hold no fan.
    auto* first = ui->m_FansList->Find<FansItem>([](FansItem* c) { return c && c->Index == 0 && c->ExpertQueryRow; });
    auto* notOwned = ui->m_FansList->Find<FansItem>([](FansItem* c) { return c && c->Index == 2 && c->ExpertQueryRow; });
    ASSERT_TRUE(first && notOwned);
    EXPECT_TRUE(first->m_Have->activeSelf());
    EXPECT_FALSE(first->m_NoHave->activeSelf());
    EXPECT_FALSE(notOwned->m_Value->gameObject()->activeSelf());
    EXPECT_TRUE(notOwned->m_NoHave->activeSelf());
    // A click on a fan that is not owned must open nothing; the frames give a window time to
    // appear if one was wrongly asked for.
    notOwned->OpenWindowFans();
    Frames(3);
    EXPECT_FALSE(UIManager::IsExistWindowUI(EUI::window_fans));
    // The recorder leaves the dots in the store, so the redraw finds both again and sends two more
    // requests.
    UIManager::OnRefresh(ERefresh::eER_Expert, nullptr);
    EXPECT_EQ(Requests().size(), 2u);  // every redraw asks again
}

TEST_F(FansTest, TheMainTabListsActorsOneThreeFourThenTheFriends) {
    CharData& c = Player();
    // The position is the actor and the value his state row: actor 1 has row 3, actor 2 row 2,
    // actor 3 row 5. Actor 2 is left out despite his state, and actor 4 because a 0 means none,
    // which leaves 1 and 3.
    c.CharState = {0, 3, 2, 5, 0};  // actor 2 has a state, actor 4 none
    auto f = std::make_shared<FriendData>();
    f->ID = 77;
    // A name typed by a player may contain markup; it has to appear letter for letter, so the
    // label's rich text is checked to be off.
    f->Name = "<b>小雨</b>";
    f->AvatarFrame = 4242;  // no such frame row
    DB::Friend()->AddFriendData(EFriendTabType::eFTT_Friend, f);
    FansUI* ui = OpenScreen<FansUI>(EUI::ui_fans, nullptr);
    ASSERT_TRUE(ui);
    std::vector<int32_t> actors;
    for (const auto* row : ui->m_CharStateQueryRows) actors.push_back(row->m_CharType);
    EXPECT_EQ(actors, (std::vector<int32_t>{1, 3}));
    ui->m_MainTab->SetIsOn(true);
    Frames(2);
    EXPECT_TRUE(ui->m_MainPage->activeSelf());
    EXPECT_FALSE(ui->m_FansPage->activeSelf());
    auto* fr = ui->m_MainList->Find<FansMainItem>([](FansMainItem* c) { return c && c->FriendData; });
    ASSERT_TRUE(fr);
    // The two actors take indexes 0 and 1, so the first friend stands at 2.
    EXPECT_EQ(fr->Index, 2);
    EXPECT_EQ(fr->m_Name->text(), "<b>小雨</b>");
    EXPECT_FALSE(fr->m_Name->supportRichText());
    EXPECT_FALSE(fr->m_Heart->activeSelf());
    // An unknown frame id must not hide the frame.
    EXPECT_TRUE(fr->m_Frame->gameObject()->activeSelf());
}

// Reuses the recorders and the Hold helper of FansTest; its tests add the choice of an actor, an
// item and an amount.
class GiftTest : public FansTest {
protected:
    // The actor is handed over in the setup callback of OpenScreen, so the screen starts on him
    // instead of being switched to him later.
    GiftUI* OpenGift(int32_t actor) {
        GiftUI* ui = OpenScreen<GiftUI>(EUI::ui_gift, [actor](GiftUI* g) { g->m_NowSelectChar = actor; });
        Frames(2);
        return ui;
    }
};

TEST_F(GiftTest, WithoutFavorItemsTheNoticeShowsAndNothingIsChosen) {
    GiftUI* ui = OpenGift(1);
    ASSERT_TRUE(ui);
    EXPECT_TRUE(ui->m_NoItem->activeSelf());
    EXPECT_FALSE(ui->m_Panel->activeSelf());
    // -1 stands for no chosen item, which is why the amount panel stays hidden.
    EXPECT_EQ(ui->m_NowSelectItem, -1);
    EXPECT_EQ(Text(ui->m_Name), "林柏宇");
    ui->NextChar();
    EXPECT_EQ(ui->m_NowSelectChar, 3);
    // Pictures are indexed from 0 and actors from 1, so actor 3 has picture 2. The arrows work
    // without any item to give.
    EXPECT_TRUE(ui->m_Pictures[2]->activeSelf());
}

TEST_F(GiftTest, TheAmountStaysWithinOneAndTheHeldAmountAndAWholeStackResetsIt) {
    Hold(801, 3);
    GiftUI* ui = OpenGift(2);  // opened on actor 2: the arrows leave him
    ASSERT_TRUE(ui);
    ui->SelectItem(0);
    EXPECT_TRUE(ui->m_Panel->activeSelf());
    // The amount starts at 1 and cannot go below it.
    ui->SubAmount();
    EXPECT_EQ(ui->m_SelectAmount, 1);
    // Five additions from 1 would give 6, but the stack of three stops them at 3.
    for (int i = 0; i < 5; ++i) ui->AddAmount();
    EXPECT_EQ(ui->m_SelectAmount, 3);
    EXPECT_EQ(Text(ui->m_ItemAmount), "3");
    ui->MaxAmount();
    EXPECT_EQ(ui->m_SelectAmount, 3);
    // From actor 2 the arrow leads to 1, and the request below names the actor shown at the moment
    // of sending, not the one the screen opened with.
    ui->PreviousChar();
    EXPECT_EQ(ui->m_NowSelectChar, 1);
    ui->SendGift();
    EXPECT_EQ(Requests(), (std::vector<std::string>{"UISendGift,1,801,3"}));
    // The amount resets on sending, before any answer, and although the store still holds three.
    EXPECT_EQ(ui->m_SelectAmount, 1);
}

TEST_F(GiftTest, TheShownActorsAnswerShowsHisLineForThreeSecondsAndAnotherActorsNone) {
    Hold(801, 3);
    GiftUI* ui = OpenGift(3);
    ASSERT_TRUE(ui);
    GiftDataResult other;
    other.SelectChar = 1;
    other.ItemID = 801;
    // The answer is for actor 1 while actor 3 is shown, so no bubble may appear.
    UIManager::OnRefresh(ERefresh::eER_FavorGift, &other);
    EXPECT_FALSE(ui->m_Talk->activeSelf());
    GiftDataResult mine;
    mine.SelectChar = 3;
    mine.ItemID = 801;
    UIManager::OnRefresh(ERefresh::eER_FavorGift, &mine);
    EXPECT_TRUE(ui->m_Talk->activeSelf());
    EXPECT_EQ(Text(ui->m_TalkText), "嗯……甜甜的，像妳一樣。");
    // The two steps lie on either side of three seconds: at 2.9 the bubble is still there, at 3.1
    // it is gone.
    Seconds(2.9);
    EXPECT_TRUE(ui->m_Talk->activeSelf());
    Seconds(0.2);
    EXPECT_FALSE(ui->m_Talk->activeSelf());
}

TEST_F(GiftTest, AHeartMarksTheShownActorsOwnGiftsOnceListedAndAnotherChoiceStartsAtOne) {
    Hold(801, 3);
    Hold(802, 2);  // actor 3's own gift by its row
    GiftUI* ui = OpenGift(3);
    ASSERT_TRUE(ui);
    // Looks the cell up by item each time instead of keeping a pointer, because a redraw may give
    // cells other items.
    auto cell = [ui](int32_t item) {
        return ui->m_List->Find<GiftItem>([item](GiftItem* c) { return c && c->ItemData && c->ItemData->ItemID() == item; });
    };
    ASSERT_TRUE(cell(801) && cell(802));
    EXPECT_FALSE(cell(802)->m_Heart->activeSelf()) << "not yet in his list";
    // A heart needs two things: the item is in the actor's list in the store, and its own row
    // names that actor. Both items are listed here, but only 802 has a row for actor 3. The store
    // is filled before the refresh, since the redraw reads from it.
    DB::Item()->UpdateExclusiveGiftData(3, {801, 802});
    UIManager::OnRefresh(ERefresh::eER_FavorGiftRecord, nullptr);
    EXPECT_TRUE(cell(802)->m_Heart->activeSelf());
    EXPECT_FALSE(cell(801)->m_Heart->activeSelf()) << "listed, but its row names another actor";
    // SelectItem takes the position in the list, not the item id.
    ui->SelectItem(cell(801)->Index);
    ui->AddAmount();
    EXPECT_EQ(ui->m_SelectAmount, 2);
    EXPECT_TRUE(cell(801)->m_Select->activeSelf());
    // The arrows keep the choice and the amount; the hearts follow the actor.
    ui->NextChar();
    EXPECT_EQ(ui->m_NowSelectChar, 4);
    // Actor 4 is shown now, and 802 is actor 3's gift, so its heart goes out.
    EXPECT_FALSE(cell(802)->m_Heart->activeSelf());
    EXPECT_EQ(ui->m_SelectAmount, 2);
    ui->SelectItem(cell(801)->Index);
    EXPECT_EQ(ui->m_SelectAmount, 2) << "the same item again";
    // Choosing a different item drops the amount of 2 back to 1 and moves the selection mark;
    // choosing the same one again kept it.
    ui->SelectItem(cell(802)->Index);
    EXPECT_EQ(ui->m_SelectAmount, 1);
    EXPECT_FALSE(cell(801)->m_Select->activeSelf());
    EXPECT_TRUE(cell(802)->m_Select->activeSelf());
}

TEST_F(GiftTest, AnItemWithoutALineForTheActorShowsAnEmptyBubble) {
    Hold(301, 1);  // not a favor item: its row has no lines
    GiftUI* ui = OpenGift(4);
    ASSERT_TRUE(ui);
    GiftDataResult r;
    r.SelectChar = 4;
    r.ItemID = 301;
    UIManager::OnRefresh(ERefresh::eER_FavorGift, &r);
    // The answer matches the shown actor, so the bubble opens; a missing line leaves its text
    // empty instead of keeping it hidden.
    EXPECT_TRUE(ui->m_Talk->activeSelf());
    EXPECT_EQ(Text(ui->m_TalkText), "");
}

TEST_F(FansTest, TheWayItemsPressComponentGathersOneItemAPeriodOnTheTestClockAndItsReleaseSends) {
    Ways(170, 90);
    Hold(401, 5);
    WindowFans* w = OpenActor(3);
    ASSERT_TRUE(w);
    Requests();
    // The component is looked up by its path in the prefab, so renaming any object along that path
    // breaks this test.
    auto* press = UIElement::Get<LongPress>(w->gameObject(), "window/man/way/items/item01");
    ASSERT_TRUE(press);
    engine::PointerEventData e;
    press->OnPointerDown(e);
    // The first item comes one period after the lead time, not with it. One and a half periods lie
    // midway between the first and the second item, so exactly one is expected.
    Seconds(press->m_LeadTime + press->m_Period * 1.5);
    EXPECT_EQ(w->m_WayItemAmount[0], 1);
    // From 170 three items of 10 reach 200; the later periods add nothing, and two of the five
    // held remain.
    Seconds(press->m_Period * 10);  // many periods: the limit stops it at 3
    EXPECT_EQ(w->m_WayItemAmount[0], 3);
    EXPECT_EQ(Text(w->m_WayCount[0]), "2");
    press->OnPointerUp(e);
    // A pointer release is followed by a click, so both are called in that order; the click must
    // not add a tap's request to the one from the long press.
    press->OnPointerClick(e);  // the release of a long press is no tap
    EXPECT_EQ(Requests(), (std::vector<std::string>{"UIUseWayItem,401,3"}));

    // The recorder used nothing up, so way 1 is back at 170 with five items. Letting go after half
    // the lead time gathers nothing, and the click alone sends one item.
    press->OnPointerDown(e);  // a short press is a tap: one item
    Seconds(press->m_LeadTime / 2);
    press->OnPointerUp(e);
    press->OnPointerClick(e);
    EXPECT_EQ(Requests(), (std::vector<std::string>{"UIUseWayItem,401,1"}));
}

// A compact cell's template as the profile screen keeps it: the three sections.
engine::GameObject* MiniTemplate() {
    using engine::GameObject;
    // The caller owns the returned root and has to destroy it. The cell finds its parts by these
    // names and their nesting, so they must match what FanMiniItem looks for.
    GameObject* root = GameObject::Create("mini");
    // Creates a named child with the wanted components and returns it, so that calls can be nested
    // to build deeper levels.
    auto add = [](GameObject* parent, const char* name, bool text, bool image, bool button) {
        GameObject* go = GameObject::Create(name, parent);
        if (text) go->AddComponent<engine::UIText>();
        if (image) go->AddComponent<engine::Image>();
        if (button) go->AddComponent<engine::Button>();
        return go;
    };
    GameObject* man = add(root, "man", false, true, true);
    add(man, "avatar", false, true, false);
    for (const char* n : {"txt_name", "txt_title", "txt_content"}) add(man, n, true, false, false);
    GameObject* heart = add(man, "heart", false, true, false);
    add(heart, "fill", false, true, false);
    add(heart, "txt_lv", true, false, false);
    GameObject* fan = add(root, "fan", false, true, true);
    for (const char* n : {"txt_name", "txt_value", "txt_lv"}) add(fan, n, true, false, false);
    add(fan, "avatar", false, true, false);
    add(fan, "attr", false, true, false);
    add(fan, "have", false, true, false);
    add(fan, "btn_nohave", false, true, true);
    // One tag is enough: it serves as the template from which the cell makes its tag items.
    GameObject* tag = add(add(fan, "tags", false, false, false), "tag00", false, false, false);
    add(tag, "img", false, true, false);
    add(tag, "txt", true, false, false);
    GameObject* fr = add(root, "friend", false, false, false);
    GameObject* avatar = add(fr, "avatar", false, false, false);
    for (const char* n : {"img", "bg", "frame"}) add(avatar, n, false, true, false);
    for (const char* n : {"txt_name", "txt_lv", "txt_content"}) add(fr, n, true, false, false);
    return root;
}

TEST_F(FansTest, TheCompactCellShowsOneSectionAndItsFanPartsOnlyWhenOwned) {
    engine::GameObject* go = MiniTemplate();
    // The cell object lives on the stack and works on go, which the test destroys itself at the
    // end.
    FanMiniItem mini(go);
    mini.m_Type = FanMiniItem::eFMT_Fan;
    mini.m_FanData = QueryDB::Expert()->GetDataByID(3);
    // Only the table row is set, not the owned record, so the value is hidden and the mark for a
    // missing fan is shown.
    mini.SetData();
    EXPECT_TRUE(go->activeSelf());
    EXPECT_TRUE(mini.m_Fan->activeSelf());
    EXPECT_FALSE(mini.m_Man->activeSelf());
    EXPECT_FALSE(mini.m_FanValue->gameObject()->activeSelf());
    EXPECT_TRUE(mini.m_FanNoHave->activeSelf());
    // The cell makes nine tag items out of the single template and then hides the template itself.
    EXPECT_EQ(mini.m_FanTagItems.size(), 9u);
    EXPECT_FALSE(mini.m_FanTagTemplate->activeSelf());
    mini.OpenWindowFans();  // not owned: nothing
    Frames(3);
    EXPECT_FALSE(UIManager::IsExistWindowUI(EUI::window_fans));

    DB::Card()->UpdateExpert(3, 7);
    // An owned fan needs both the store's record, which gives the level, and the flag; SetData
    // then draws the same cell anew.
    mini.m_ExpertData = DB::Card()->GetExpertdByID(3);
    mini.m_IsHave = true;
    mini.SetData();
    EXPECT_TRUE(mini.m_FanValue->gameObject()->activeSelf());
    EXPECT_EQ(mini.m_FanLv->text(), "Lv.7");
    EXPECT_TRUE(mini.m_FanHave->activeSelf());

    auto f = std::make_shared<FriendData>();
    f->Name = "<color=red>阿哲</color>";
    f->LV = 25;
    f->AvatarFrame = 4242;  // no such row: the frame stays as it was
    // Switching the type on a cell already in use must hide the fan section that was shown before.
    mini.m_Type = FanMiniItem::eFMT_Friend;
    mini.m_FriendData = f;
    mini.SetData();
    EXPECT_TRUE(mini.m_Friend->activeSelf());
    EXPECT_FALSE(mini.m_Fan->activeSelf());
    EXPECT_EQ(mini.m_FriendName->text(), "<color=red>阿哲</color>");
    EXPECT_FALSE(mini.m_FriendName->supportRichText());
    EXPECT_EQ(mini.m_FriendLv->text(), "Lv.25");
    // The template's image began without a sprite, so an unknown frame id leaves it null.
    EXPECT_EQ(mini.m_FriendFrame->sprite(), nullptr);

    // With no type the whole cell is switched off, not just its sections.
    mini.m_Type = FanMiniItem::eFMT_None;
    mini.SetData();
    EXPECT_FALSE(go->activeSelf());
    engine::Destroy(go);
}

TEST_F(FansTest, TheRouteActorsPageChangesTheRouteAndOpensHisStoryRoadAndCode26ClosesIt) {
    RegisterClientTypes();  // the route choice and the story road
    Ways(100, 100, 1);
    WindowFans* w = OpenActor(3);  // main actor 1, on the route
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->m_BtnChange->gameObject()->activeSelf());
    // The actor is on the route, so the change button is offered; it opens the choice window in
    // its change mode on top of this one.
    w->ChangeChar();
    ASSERT_TRUE(Until([] { return UIManager::IsExistWindowUI(EUI::window_selectchar); }));
    auto* select = dynamic_cast<WindowSelectChar*>(UIManager::GetWindowUI(EUI::window_selectchar));
    ASSERT_TRUE(select);
    EXPECT_EQ(select->m_Type, ESelectCharPageType::eSCP_Change);
    EXPECT_TRUE(UIManager::IsExistWindowUI(EUI::window_fans)) << "the fan window waits under the choice";
    // The stage flow's route change closes it at once.
    UIManager::OnRefresh(ERefresh::eER_FansMainActor, nullptr);
    // Checked without running a frame in between: the refresh itself removes the window. The old w
    // is invalid from here on.
    EXPECT_FALSE(UIManager::IsExistWindowUI(EUI::window_fans));
    // The refresh closed only the fan window, so the choice window is removed by hand before the
    // next part.
    UIManager::OnDestroyWindowUI(select->gameObject());
    Frames(2);
    // The story road opens on his road, and the window closes without waiting.
    w = OpenActor(3);
    // Waits until the window has fully opened, so the story road is started from a settled window.
    ASSERT_TRUE(w && Until([&] { return w->IsOpened(); }));
    w->OpenStoryRoad();
    ASSERT_TRUE(Until([] { return UIManager::IsTopUI(EUI::ui_storyroad); }));
    auto* road = UIManager::GetUI<StoryRoadUI>(EUI::ui_storyroad);
    ASSERT_TRUE(road);
    // The road receives the actor, 1, and not the state row 3.
    EXPECT_EQ(road->m_NowSelectChar, 1);
    EXPECT_TRUE(Until([] { return !UIManager::IsExistWindowUI(EUI::window_fans); }));
}

TEST_F(FansTest, MainTabCellsOpenTheActorsPageOrTheFriendsPageAndTheGetButtonTheShowShopOnce) {
    RegisterClientTypes();
    // One actor with a state and one friend give the main tab one cell of each kind.
    Player().CharState = {0, 3, 0, 0, 0};
    DB::Friend()->AddFriendData(EFriendTabType::eFTT_Friend, std::make_shared<FriendData>());
    FansUI* ui = OpenScreen<FansUI>(EUI::ui_fans, nullptr);
    ASSERT_TRUE(ui);
    ui->m_MainTab->SetIsOn(true);
    Frames(2);
    auto* actor = ui->m_MainList->Find<FansMainItem>([](FansMainItem* c) { return c && c->CharStateQueryRow; });
    auto* pal = ui->m_MainList->Find<FansMainItem>([](FansMainItem* c) { return c && c->FriendData; });
    ASSERT_TRUE(actor && pal);
    actor->OnClick();
    ASSERT_TRUE(Until([] { return UIManager::IsExistWindowUI(EUI::window_fans); }));
    auto* w = dynamic_cast<WindowFans*>(UIManager::GetWindowUI(EUI::window_fans));
    ASSERT_TRUE(w);
    EXPECT_EQ(w->m_PageType, 1);
    // The window must get the very row of the clicked cell, so the pointers are compared.
    EXPECT_EQ(w->m_StateData, actor->CharStateQueryRow);
    UIManager::OnDestroyWindowUI(w->gameObject());
    Frames(2);
    pal->OnClick();
    ASSERT_TRUE(Until([] { return UIManager::IsTopUI(EUI::ui_notebook); }));
    EXPECT_EQ(UIManager::GetUI<NotebookUI>(EUI::ui_notebook)->m_Page, NotebookUI::ENP_Friend);
    // Goes back to the fans screen, so the shop part starts from a known top screen.
    UIManager::BackToUI(EUI::ui_fans);
    ASSERT_TRUE(Until([] { return UIManager::IsTopUI(EUI::ui_fans); }));
    // A fan not owned: its get button opens the show shop and asks for its goods, once.
    Requests();
    // The recorded requests were emptied just before, so what is read next can only come from the
    // get button.
    FansRules::OpenGetWay();
    ASSERT_TRUE(Until([] { return UIManager::IsTopUI(EUI::ui_show_shop); }));
    EXPECT_EQ(Requests(), std::vector<std::string>{"UICheckStoreRefresh,3"});
    // With the shop already in the stack the second call neither opens it again nor repeats the
    // request.
    FansRules::OpenGetWay();
    Frames(3);
    EXPECT_TRUE(Requests().empty()) << "the show shop is stacked already";
}

}  // namespace
