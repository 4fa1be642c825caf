// The live tab's cells and windows over the packed sample world: the character
// and film cells' badges, prices, on-air marker and date, their taps with the gem
// check (both cells), the channel-choice window and the gift window's count and
// held rules.
#include "tests/client/ui/story/phone/PhoneHubTest.h"

#include "client/store/items/ItemDB.h"
#include "client/store/items/RecommendActivityQueryData.h"
#include "client/store/items/WelfareDB.h"
#include "client/store/items/ZyItemData.h"
#include "client/store/player/ActivityDB.h"
#include "client/tables/ChannelQueryTable.h"
#include "client/tables/ItemQueryTable.h"
#include "client/ui/story/live/LiveServices.h"
#include "engine/core/DateTime.h"

namespace {

using phonehub::EUI;
using phonehub::PhoneHubTest;
using phonehub::S;
using shoptest::kNow;

// The helpers write straight into the client stores and the tests call them before LiveTab, so the
// cells are built from the seeded rows. A cell's index is its character's number less one:
// character 2 is m_ChannelCharItems[1].
class LiveCellsTest : public PhoneHubTest {
protected:
    // A broadcast event of the channel: on air now, or starting later.
    static void Broadcast(int32_t channel, bool onAir, int32_t id) {
        auto data = std::make_shared<RecommendActivityQueryData>();
        data->m_ID = id;
        data->m_Type = ERecommendActivityType::eRAT_Live;
        data->m_TypeValue = channel;
        // On air, the window runs from 600 s ago to 3600 s ahead; otherwise it opens in 600 s with
        // the same end.
        data->m_BeginTime = onAir ? kNow - 600 : kNow + 600;
        data->m_EndTime = kNow + 3600;
        DB::Welfare()->AddRecommendActivityQueryData(data);
        // Only a running broadcast is also entered as a current activity; a coming one is known to
        // the welfare store alone.
        if (onAir) DB::Activity()->AddCurrentActivity(id, false);
    }
    static void Channel(int32_t id, int32_t getTime, bool unlocked) { DB::Channel()->AddPlayerLiveData(id, getTime, unlocked, false); }
    // The two slots are set apart because the unlock check adds them: 1 and 2 together pay a price
    // of 3.
    static void Gems(int32_t paid, int32_t free) {
        Player().Currency[2] = paid;
        Player().Currency[3] = free;
    }
    PhoneUI* LiveTab() {
        PhoneUI* hub = OpenHub();
        Tab(hub, 4);
        return hub;
    }
    void Yes() {
        WindowCheck* box = Box();
        // A failed assertion here returns from this helper, not from the test, so a missing box is
        // reported without being dereferenced.
        ASSERT_TRUE(box) << "no question";
        box->OnYesButton();
        Frames(2);
    }
};

// Character 1 holds two channels and its single cell has to choose by time: channel 2, got 60 s
// ago, beats channel 1, got 3600 s ago. Badge, tag and price must then all come from channel 2.
// Channel 5 fills the fourth cell, leaving the two in between without data.
TEST_F(LiveCellsTest, TheCharacterCellShowsTheNewestStartedChannelWithItsBadgesAndPrice) {
    Channel(1, kNow - 3600, false);  // live, free (price 0)
    Channel(2, kNow - 60, false);    // film, 3 gems, the newest
    Channel(5, kNow - 60, false);    // character 4's film, 2 gems
    PhoneUI* hub = LiveTab();
    // The four cells exist whatever the store holds; a character without channels has a hidden
    // cell, not a missing one. The indexing below relies on this.
    ASSERT_EQ(hub->m_ChannelCharItems.size(), 4u);
    ChannelCharItem* one = hub->m_ChannelCharItems[0].get();
    ASSERT_TRUE(Shown(one->m_Item));
    EXPECT_EQ(one->m_ChannelData->m_Id, 2);
    EXPECT_EQ(Text(one->m_CharName), "林柏宇");
    EXPECT_EQ(Text(one->m_Tag), "#出道紀錄片");
    EXPECT_TRUE(Shown(one->m_Film));
    EXPECT_FALSE(Shown(one->m_Live));
    EXPECT_TRUE(Shown(one->m_FilmPay));
    EXPECT_EQ(Text(one->m_FilmPayMoney), "3");
    EXPECT_FALSE(Shown(one->m_LivePay));
    EXPECT_FALSE(Shown(one->m_LiveOnline));
    EXPECT_FALSE(Shown(hub->m_ChannelCharItems[1]->m_Item));  // no channels of character 2
    EXPECT_FALSE(Shown(hub->m_ChannelCharItems[2]->m_Item));
    EXPECT_TRUE(Shown(hub->m_ChannelCharItems[3]->m_Item));
    // One visible cell is enough to keep the "no data" notice away.
    EXPECT_FALSE(Shown(hub->m_ChannelCharNoData));
}

// Being on air outranks the lock: the channel costs 1 gem and is not unlocked, yet no price shows
// and the tap sends the enter request without asking.
TEST_F(LiveCellsTest, ALockedBroadcastOnAirShowsNoPriceAndATapEntersAtOnce) {
    Channel(3, kNow - 600, false);  // character 2's broadcast, 1 gem
    Broadcast(3, true, 9301);
    PhoneUI* hub = LiveTab();
    ChannelCharItem* two = hub->m_ChannelCharItems[1].get();
    ASSERT_TRUE(Shown(two->m_Item));
    EXPECT_TRUE(Shown(two->m_Live));
    EXPECT_TRUE(Shown(two->m_LiveOnline));
    EXPECT_FALSE(Shown(two->m_LivePay));
    EXPECT_FALSE(Shown(two->m_FilmPay));
    // Reading the recorded requests also empties them, so this call drops whatever opening the hub
    // sent and the next one sees the tap alone.
    Requests();
    two->EnterChannel();
    EXPECT_EQ(Requests(), S{"UIEnterChannel,3"});
    EXPECT_EQ(UIManager::GetWindowUI(EUI::window_check), nullptr);
}

// Here the channel is unlocked, so its event, which begins 600 s from now, is the sole reason for
// hiding it.
TEST_F(LiveCellsTest, ABroadcastNotStartedHidesItsCellsAndATapDoesNothing) {
    Channel(3, kNow - 600, true);
    Broadcast(3, false, 9302);
    PhoneUI* hub = LiveTab();
    EXPECT_FALSE(Shown(hub->m_ChannelCharItems[1]->m_Item));
    EXPECT_TRUE(Shown(hub->m_ChannelCharNoData));
    hub->GoChaennelList(2);
    ASSERT_FALSE(hub->m_ChannelFilmItems.empty());
    EXPECT_FALSE(hub->m_ChannelFilmItems[0]->m_Item->activeSelf());
    Requests();
    // The method is called directly although the cell is hidden, which shows that EnterChannel
    // itself refuses and does not rely on the cell being out of reach.
    hub->m_ChannelFilmItems[0]->EnterChannel();
    EXPECT_EQ(Requests(), S{});
}

TEST_F(LiveCellsTest, BothCellsCheckTheGemsBeforeAskingTheServerToUnlock) {
    Channel(2, kNow - 60, false);  // film, 3 gems
    PhoneUI* hub = LiveTab();
    // Opening character 1's page makes the film cell while the character cells stay in their own
    // list, so the loop can tap either kind.
    hub->GoChaennelList(1);
    ASSERT_EQ(hub->m_ChannelFilmItems.size(), 1u);
    // The price is 3 and the check is on paid plus free: 1+1 and 0+2 fall short and give the
    // toast, 1+2 and 3+0 meet it exactly and send the unlock.
    struct Case {
        const char* cell;
        int32_t paid, free;
        S sent;
        bool toast;
    } cases[] = {{"film", 1, 1, {}, true}, {"film", 1, 2, {"UIUnlockChannel,2"}, false},
                 {"character", 0, 2, {}, true}, {"character", 3, 0, {"UIUnlockChannel,2"}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.cell) + " " + std::to_string(c.paid + c.free));
        Gems(c.paid, c.free);
        Requests();
        // The two branches have different pointer types; casting one to the shared base lets the
        // other convert to it.
        ChannelItemBase* cell = std::string(c.cell) == "film" ? static_cast<ChannelItemBase*>(hub->m_ChannelFilmItems[0].get())
                                                               : hub->m_ChannelCharItems[0].get();
        cell->EnterChannel();
        // The question appears in all four cases, even with too few gems; the check comes only
        // after Yes.
        EXPECT_EQ(BoxText(), "要花費3鑽石解鎖觀看嗎？");
        Yes();
        // The request is merely recorded and no answer changes the store, so channel 2 is still
        // locked when the next case taps it.
        EXPECT_EQ(Requests(), c.sent);
        const S toasts = Toasts();
        EXPECT_EQ(!toasts.empty() && toasts.back() == "付費鑽石不足", c.toast) << (toasts.empty() ? "" : toasts.back());
        // The hint window and any queued messages are cleared between cases; otherwise a toast
        // from a short case could be taken for one raised by the next.
        if (auto* w = dynamic_cast<WindowScreenHint*>(UIManager::GetWindowUI(EUI::window_screenhint)))
            UIManager::OnDestroyWindowUI(w->gameObject());
        if (auto* h = MessageCenter::Handler<SystemMessageHandler>(EMessageType::eMT_SystemMessage)) h->m_SystemMessageQueue.clear();
        Frames(2);
    }
}

// A zero price hides the price tag but does not skip the unlock step. With no gems at all the
// check still passes, since 0 covers 0, and the unlock request goes out.
TEST_F(LiveCellsTest, AFreeChannelShowsNoPriceYetATapStillAsksForZeroGems) {
    Channel(4, kNow - 60, false);  // character 3's broadcast, price 0, not on air
    PhoneUI* hub = LiveTab();
    ChannelCharItem* three = hub->m_ChannelCharItems[2].get();
    ASSERT_TRUE(Shown(three->m_Item));
    EXPECT_FALSE(Shown(three->m_LivePay));
    EXPECT_FALSE(Shown(three->m_FilmPay));
    Gems(0, 0);
    three->EnterChannel();
    EXPECT_EQ(BoxText(), "要花費0鑽石解鎖觀看嗎？");
    Requests();
    Yes();
    EXPECT_EQ(Requests(), S{"UIUnlockChannel,4"});
}

TEST_F(LiveCellsTest, TheFilmCellShowsItsDayInTheDevicesTimeZoneAndAnUnlockedOneEnters) {
    // The offset is set before the hub opens because the day texts are made when the cells are
    // filled. 20:30 UTC plus 8 h is 04:30 on the next day, so a cell using UTC would show the
    // fourth.
    engine::LocalTime::SetUtcOffsetSeconds(8 * 3600);
    Channel(6, 1799094600, true);  // 2027-01-04 20:30 UTC: the fifth in UTC+8
    Channel(3, 1799094600 - 86400, true);
    PhoneUI* hub = LiveTab();
    hub->GoChaennelList(2);
    EXPECT_EQ(hub->m_NowCharType, 2);
    EXPECT_EQ(Text(hub->m_CharName), "沈知遠");
    for (int32_t k = 0; k < 4; ++k) EXPECT_EQ(Shown(hub->m_CharStar[k]), k == 1) << k;
    EXPECT_TRUE(Shown(hub->m_ChannelPageList));
    EXPECT_FALSE(Shown(hub->m_ChannelPageChar));
    ASSERT_EQ(hub->m_ChannelFilmItems.size(), 2u);
    EXPECT_EQ(Text(hub->m_ChannelFilmItems[0]->m_Day), "1月5日");  // as text 8 writes a date
    EXPECT_EQ(Text(hub->m_ChannelFilmItems[1]->m_Day), "1月4日");
    EXPECT_EQ(Text(hub->m_ChannelFilmItems[0]->m_Tag), "#錄音室紀錄");
    EXPECT_FALSE(Shown(hub->m_ChannelFilmItems[0]->m_FilmPay));
    EXPECT_FALSE(Shown(hub->m_ChannelListNoData));
    EXPECT_FALSE(hub->m_ChannelFilmTemplate->activeSelf());
    Requests();
    hub->m_ChannelFilmItems[0]->EnterChannel();
    EXPECT_EQ(Requests(), S{"UIEnterChannel,6"});
    // Another character with fewer channels: the surplus cell hides.
    hub->GoChaennelList(3);
    EXPECT_TRUE(Shown(hub->m_ChannelListNoData));
    // Character 3 has no channels, yet the cells made for character 2 remain in the list, switched
    // off, so index 0 is still valid.
    EXPECT_FALSE(hub->m_ChannelFilmItems[0]->m_Item->activeSelf());
    // Back leaves the one-character page for the all-characters page, then closes the hub.
    hub->Back();
    // Zero stands for the all-characters page; 1 to 4 are the characters.
    EXPECT_EQ(hub->m_NowCharType, 0);
    EXPECT_TRUE(Shown(hub->m_ChannelPageChar));
    EXPECT_TRUE(UIManager::IsExistUI(EUI::ui_phone));
    hub->Back();
    Frames(2);
    EXPECT_FALSE(UIManager::IsExistUI(EUI::ui_phone));
}

TEST_F(LiveCellsTest, TheChoiceWindowShowsTheAllToggleAndTheSecondOpensCharacterTwo) {
    Channel(3, kNow - 600, true);
    PhoneUI* hub = LiveTab();
    hub->OpenHistory();
    ASSERT_TRUE(Until([] { return UIManager::IsExistWindowUI(EUI::window_live_change); }));
    auto* w = dynamic_cast<WindowLiveChange*>(UIManager::GetWindowUI(EUI::window_live_change));
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->IsInit);
    // Toggles 0 to 3 are the characters and 4 is "all", which is on because the hub shows the
    // all-characters page.
    for (int32_t i = 0; i < 5; ++i) EXPECT_EQ(w->m_Toggles[i]->isOn(), i == 4) << i;
    EXPECT_EQ(hub->m_NowCharType, 0);  // switching the toggles on at set-up chose nothing
    Until([w] { return w->IsOpened(); }, 30);
    // Switching the toggle from code raises its change event as a tap would: index 1 selects
    // character 2, and the window then closes by itself.
    w->m_Toggles[1]->SetIsOn(true);
    EXPECT_EQ(hub->m_NowCharType, 2);
    EXPECT_TRUE(Shown(hub->m_ChannelPageList));
    ASSERT_TRUE(Until([] { return !UIManager::IsExistWindowUI(EUI::window_live_change); }));
    // Opened on a character's page, its toggle is the one on.
    hub->OpenHistory();
    ASSERT_TRUE(Until([] { return UIManager::IsExistWindowUI(EUI::window_live_change); }));
    // The first window is gone by now, so the pointer has to be fetched again.
    w = dynamic_cast<WindowLiveChange*>(UIManager::GetWindowUI(EUI::window_live_change));
    for (int32_t i = 0; i < 5; ++i) EXPECT_EQ(w->m_Toggles[i]->isOn(), i == 1) << i;
    Until([w] { return w->IsOpened(); }, 30);
    // SelectToggle counts from 1: 5 means the toggle at index 4, "all", and takes the hub back to
    // page 0.
    w->SelectToggle(5);
    EXPECT_EQ(hub->m_NowCharType, 0);
    EXPECT_TRUE(Shown(hub->m_ChannelPageChar));
}

TEST_F(LiveCellsTest, TheGiftCountStaysAtLeastOneAndSendsOnlyWhatIsHeld) {
    const ChannelQueryRow* channel = QueryDB::Channel()->GetDataByID(1);
    ASSERT_TRUE(channel);
    const ZyItemQueryRow* gift = QueryDB::Item()->GetDataByID(channel->m_ItemID);
    ASSERT_TRUE(gift);
    // The held item carries its own id beside the table id; the window finds its amount through
    // the gift's table row.
    auto held = std::make_shared<ZyItemData>(900101, gift->m_Id);
    held->Amount = 3;
    DB::Item()->UpdateItem(gift->m_Type, held);
    // The fields are filled before Init, which draws the name and the held amount from them.
    WindowLive* w = OpenWindow<WindowLive>(EUI::window_live, [channel, gift](WindowLive* win) {
        win->m_MainItemData = gift;
        win->m_EventData = channel;
        win->Init();
    });
    ASSERT_TRUE(w);
    Until([w] { return w->IsOpened(); }, 30);
    EXPECT_EQ(Text(w->m_MainItemName), gift->m_Name);
    EXPECT_EQ(Text(w->m_MainItemAmount), "3");
    EXPECT_EQ(Text(w->m_BuyNum), "1");
    w->BuyNum(-1);
    EXPECT_EQ(w->m_Num, 1);
    // The count has a floor of 1 but no ceiling at the 3 held: three steps up reach 4, and only
    // Buy compares it with the stock.
    for (int i = 0; i < 3; ++i) w->BuyNum(1);
    EXPECT_EQ(w->m_Num, 4);
    EXPECT_EQ(Text(w->m_BuyNum), "4");
    Requests();
    w->Buy();
    EXPECT_EQ(BoxText(), "禮物數量不足");
    EXPECT_EQ(Requests(), S{});
    CloseBox();
    EXPECT_TRUE(UIManager::IsExistWindowUI(EUI::window_live));
    // Down from 4 to 3, exactly what is held, which is accepted. The request carries the channel's
    // id, then the count.
    w->BuyNum(-1);
    w->Buy();
    EXPECT_EQ(Requests(), S{"UILiveDonate,1,3"});
    EXPECT_TRUE(Until([] { return !UIManager::IsExistWindowUI(EUI::window_live); }));
}

// Init and Buy both have to cope with a null gift: Buy answers with the same shortage message as
// for too few items and sends nothing.
TEST_F(LiveCellsTest, AGiftWindowWithoutAnItemKeepsItsDefaultsAndRefusesToSend) {
    const ChannelQueryRow* channel = QueryDB::Channel()->GetDataByID(2);
    WindowLive* w = OpenWindow<WindowLive>(EUI::window_live, [channel](WindowLive* win) {
        win->m_MainItemData = nullptr;
        win->m_EventData = channel;
        win->Init();
    });
    ASSERT_TRUE(w);
    Requests();
    w->Buy();
    EXPECT_EQ(BoxText(), "禮物數量不足");
    EXPECT_EQ(Requests(), S{});
}

TEST_F(LiveCellsTest, TheLiveScenesGiftButtonFillsTheWindowThroughItsRegistrationPoint) {
    const ChannelQueryRow* channel = QueryDB::Channel()->GetDataByID(1);
    const ZyItemQueryRow* gift = QueryDB::Item()->GetDataByID(channel->m_ItemID);
    ASSERT_TRUE(LiveSceneService::WindowLive_SetData.Filled());
    // As the scene opens it: a bare window, the slot, then Init.
    WindowUI* opened = OpenWindow<WindowUI>(EUI::window_live, [channel, gift](WindowUI* w) {
        // The slot receives only the base window type and must fill the gift and the channel
        // before Init reads them.
        LiveSceneService::WindowLive_SetData.Call(w, gift, channel);
        w->Init();
    });
    auto* w = dynamic_cast<WindowLive*>(opened);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->m_MainItemData, gift);
    EXPECT_EQ(w->m_EventData, channel);
    EXPECT_EQ(Text(w->m_MainItemName), gift->m_Name);
    // This test puts no gift in the item store, so the amount reads 0 although the gift's row is
    // known.
    EXPECT_EQ(Text(w->m_MainItemAmount), "0");
}

}  // namespace
