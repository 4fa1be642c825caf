// The pet hub, its cells, the outing and information windows, the exterior
// change screen and its where-to-get window, and the feeding tutorial's steps,
// on their sample templates and tables.
#include "client/boot/SceneLoader.h"
#include "client/store/core/MiscDB.h"
#include "client/store/core/RedPointDB.h"
#include "client/store/core/SystemDB.h"
#include "client/store/items/ItemDB.h"
#include "client/store/items/ShopData.h"
#include "client/store/items/ZyItemData.h"
#include "client/store/player/CharDB.h"
#include "client/store/social/CatDB.h"
#include "client/store/social/CatRecords.h"
#include "client/tables/CatQueryTable.h"
#include "client/tables/PetExteriorQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/ui/pet/CatChangeUI.h"
#include "client/ui/pet/CatControl.h"
#include "client/ui/pet/CatUI.h"
#include "client/ui/pet/WindowCat.h"
#include "client/ui/pet/WindowCatInfo.h"
#include "client/ui/pet/WindowCatOut.h"
#include "client/ui/pet/WindowCatRecord.h"
#include "client/ui/widgets/windows/WindowNoviceTeaching.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "tests/client/ui/shops/ShopTest.h"

namespace {

using shoptest::EUI;
using shoptest::kNow;

// Unlike a loose pet object, the pet here lives in the pet store, because the windows under test
// look it up there. Tests change it through Pet() and then send the refresh code whose redraw they
// want to see.
class PetHubTest : public shoptest::ShopTest {
protected:
    void SetUp() override {
        ShopTest::SetUp();
        // Records requests as text in the order they were sent. The names cover feeding, outings,
        // rewards, renaming, exteriors, red points and dialogues, so a test can also prove that
        // one of them was not sent.
        ASSERT_EQ(luaL_dostring(m_L, R"(
            for _, name in ipairs({ "UIFeedPet", "UIEquipPet", "UIPetSetOutdoorEvent", "UIPetCancelOutdoorEvent",
                                    "UIPetRewardOutdoorEvent", "UIPetRewardInnerEvent", "UIShowPet", "UIPetChangeName",
                                    "UIRefreshPet", "UISetPetExterior", "UIPetOutdoorNoviceTeaching", "UIRemoveRedPoint",
                                    "UIWatchCatDialog" }) do
                _G[name] = function(...)
                    local parts = { name }
                    for i = 1, select("#", ...) do parts[#parts + 1] = tostring((select(i, ...))) end
                    Requests[#Requests + 1] = table.concat(parts, ",")
                end
            end)"),
                  0);
        // The starting state: at home, shown, food 35, three empty slots, and wearing exterior
        // 500. Several expected values below follow from the 35, such as the three possible trips
        // and the number in the hub's status.
        auto pet = std::make_unique<ZyDB::PetData>();
        pet->m_ID = 1;
        pet->m_Name = "花花";
        pet->m_Skin = 500;
        pet->m_Food = 35;
        pet->m_IsShow = true;
        for (int i = 0; i < 3; ++i) pet->m_Equips[i] = ZyDB::PetEquipData(0, 0);
        DB::Cat()->UpdatePet(1, std::move(pet));
        // Marks the worn exterior as owned as well. Wearing and owning are kept separately, and
        // the change screen reads both.
        DB::Cat()->UpdatePetExterior(500);
    }
    // Returns the store's own object, so a write through it is what the windows see on their next
    // redraw.
    static ZyDB::PetData* Pet() { return DB::Cat()->MainPet(); }
    // Loading takes several frames, so the hub is fetched only once it is on top. The check is an
    // EXPECT because an ASSERT cannot be used in a function that returns a value; callers test the
    // pointer themselves.
    CatUI* OpenHub() {
        UIManager::LoadUI(EUI::ui_cat, true);
        EXPECT_TRUE(Until([] { return UIManager::IsTopUI(EUI::ui_cat); }));
        Frames(2);
        return UIManager::GetUI<CatUI>(EUI::ui_cat);
    }
    // Keeps the entries that begin with the prefix. Since Requests() empties the list, entries
    // filtered out here are gone too: to check several kinds from one step, store the list first
    // and filter the copy. A short prefix matches every longer name that starts with it.
    static std::vector<std::string> Only(std::vector<std::string> all, const std::string& prefix) {
        std::erase_if(all, [&](const std::string& r) { return r.rfind(prefix, 0) != 0; });
        return all;
    }
    // The inventory as (type, uid, item, amount), and the pet's food and slots.
    static std::string Snapshot() {
        // Flattens the food and decoration items and the pet into one string, so a single
        // comparison finds any added, lost or changed entry. Item order is part of the string.
        std::string out;
        for (auto t : {EZyItemType::eIT_CatFood, EZyItemType::eIT_CatDeco})
            for (const auto& e : DB::Item()->GetItems(t))
                out += std::to_string(e->UID) + ":" + std::to_string(e->ItemID()) + "x" + std::to_string(e->Amount) + " ";
        const ZyDB::PetData* p = Pet();
        out += "food " + std::to_string(p->m_Food);
        for (const auto& [slot, eq] : p->m_Equips) out += " " + std::to_string(eq.m_ID) + "x" + std::to_string(eq.m_nAmount);
        return out;
    }
};

// --- outing rules ---

TEST_F(PetHubTest, TripsFollowTheFood) {
    struct Case {
        int32_t food, max, plusFromMax;
    } cases[] = {{35, 3, 3}, {9, 1, 1}, {0, 1, 1}, {100, 10, 10}, {10, 1, 1}};
    // One trip costs 10 food, rounded down, with a floor of one: 35 gives 3, and both 9 and 0 give
    // 1. Adding a trip at the maximum leaves the count as it is. The floor only keeps the counter
    // at a showable number; whether the pet may leave is decided on confirming.
    for (const auto& c : cases) {
        EXPECT_EQ(WindowCatOut::MaxTimes(c.food), c.max) << c.food;
        EXPECT_EQ(WindowCatOut::PlusTimes(c.max, c.food), c.plusFromMax) << c.food;
    }
    EXPECT_EQ(WindowCatOut::PlusTimes(1, 0), 1);
    EXPECT_EQ(WindowCatOut::MinusTimes(1), 1);
    EXPECT_EQ(WindowCatOut::MinusTimes(3), 2);
}

TEST_F(PetHubTest, RemainingTimeKeepsItsHours) {
    struct Case {
        int64_t remain;
        const char* text;
    } cases[] = {{3723, "01:02:03"}, {360000, "100:00:00"}, {0, "00:00:00"}, {-5, "00:00:00"}, {59, "00:00:59"}};
    // Hours are not wrapped into days, so 360000 seconds read as 100:00:00. A negative remainder
    // shows as zeros.
    for (const auto& c : cases) EXPECT_EQ(WindowCatOut::RemainText(c.remain), c.text) << c.remain;
}

// With a width of 1440 the turning point is 720. 718 plus 2 lands exactly on it and is kept, while
// 719 plus 2 would be 721 and restarts at 0. The comparison must stay strict or the layer would
// jump one step early.
TEST_F(PetHubTest, ALayerReturnsToZeroBeforePassingHalfItsWidth) {
    struct Case {
        float x, step, width, next;
    } cases[] = {{0, 2, 1440, 2}, {718, 2, 1440, 720}, {719, 2, 1440, 0}, {720, 0.5f, 1440, 0}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(WindowCatOut::NextLayerX(c.x, c.step, c.width), c.next) << c.x;
}

// --- outing window ---

TEST_F(PetHubTest, TheWaitingPanelCountsTripsAndRefusesLowFood) {
    // Opens on the waiting panel because the pet is at home. The previous-pet button is hidden, as
    // there is only one pet.
    auto* w = OpenWindow<WindowCatOut>(EUI::window_cat_out, [](WindowCatOut* w) { w->Init(); });
    ASSERT_TRUE(w);
    Frames(20);
    engine::GameObject* root = w->gameObject();
    EXPECT_TRUE(Shown(root, "window/waiting"));
    EXPECT_FALSE(Shown(root, "window/moving"));
    EXPECT_EQ(TextAt(root, "window/waiting/txt_food"), "飽足度+35");
    EXPECT_TRUE(Shown(root, "window/waiting/btn_feed"));
    EXPECT_FALSE(Shown(root, "window/waiting/auto"));
    EXPECT_FALSE(Shown(root, "window/btn_prevpet"));
    // Empty slots show the add button only.
    EXPECT_TRUE(Shown(root, "window/waiting/slots/slot1/btn_add"));
    EXPECT_FALSE(Shown(root, "window/waiting/slots/slot1/equip"));
    // Food 35 allows three trips, so the extra step after the maximum must change nothing and the
    // request below carries 3.
    w->MaxTimes();
    w->AddTimes();
    EXPECT_EQ(w->m_Times, 3);
    EXPECT_EQ(TextAt(root, "window/waiting/times/txt_times"), "3");
    w->Confirm();
    EXPECT_EQ(Only(Requests(), "UIPetSet"), std::vector<std::string>{"UIPetSetOutdoorEvent,1,3"});

    // Gives the first window time to finish before the same window is opened again.
    Frames(30);
    auto* again = OpenWindow<WindowCatOut>(EUI::window_cat_out, [](WindowCatOut* w) { w->Init(); });
    ASSERT_TRUE(again);
    Pet()->m_Food = 9;
    // The food was changed behind the open window, so SetData has to read it again before the
    // limits are tried.
    again->SetData();
    again->MaxTimes();
    // Food 9 still shows one trip because of the floor, yet Confirm refuses it with a toast. The
    // window stays open so that the player can feed the pet.
    EXPECT_EQ(again->m_Times, 1);
    again->Confirm();
    EXPECT_TRUE(Only(Requests(), "UIPetSet").empty());
    EXPECT_EQ(Toasts(), std::vector<std::string>{"飽足度不足，餵點東西再出發吧。"});
    EXPECT_TRUE(UIManager::IsExistWindowUI(EUI::window_cat_out));
}

TEST_F(PetHubTest, TheMovingPanelShowsGetOnceRewardsWaitAndFadesAtTheEnd) {
    Pet()->m_IsOut = true;
    // The two lists run in parallel: trip i has event i and end time i. The clock counts to the
    // last end, 3723 seconds away, and not to the first trip's 60.
    Pet()->m_EventIDs = {2, 3};
    Pet()->m_EventEndTimes = {kNow + 60, kNow + 3723};
    auto* w = OpenWindow<WindowCatOut>(EUI::window_cat_out, [](WindowCatOut* w) { w->Init(); });
    ASSERT_TRUE(w);
    Frames(20);
    engine::GameObject* root = w->gameObject();
    EXPECT_TRUE(Shown(root, "window/moving"));
    EXPECT_EQ(TextAt(root, "window/moving/txt_time"), "01:02:03");
    EXPECT_TRUE(Shown(root, "window/moving/btn_cancel"));
    EXPECT_FALSE(Shown(root, "window/moving/btn_get"));
    ASSERT_TRUE(w->Graphic());
    EXPECT_EQ(w->Graphic()->CurrentAni(), CatGraphic::CatAni::WalkRight);
    EXPECT_TRUE(w->Graphic()->IsLeft());
    // The layers scroll while the pet is out.
    const float x0 = w->Background()->anchoredPosition().x;
    // Half a second moves the layer by 10. No frame runs between reading x0 and this call, as the
    // window's own update could scroll it as well.
    w->Scroll(0.5f);
    EXPECT_FLOAT_EQ(w->Background()->anchoredPosition().x, x0 + 10);
    // A finished trip's reward: get replaces cancel while the countdown runs.
    DB::Cat()->UpdatePetOutdoorReward(1, {2});
    // One trip's reward is waiting while the pet is still out, so collecting takes the place of
    // cancelling and the clock goes on.
    w->Refresh(ERefresh::eER_Cat, nullptr);
    EXPECT_FALSE(Shown(root, "window/moving/btn_cancel"));
    EXPECT_TRUE(Shown(root, "window/moving/btn_get"));
    DB::System()->SetSyncServerTime(kNow + 3);
    // The server clock moved by 3 seconds, so 3720 remain. This code is enough to redraw the time.
    w->Refresh(ERefresh::eER_UpdateCatTravelTime, nullptr);
    EXPECT_EQ(TextAt(root, "window/moving/txt_time"), "01:02:00");
    // The outing ends in view: fade out of the walk, positions saved, fade in playing Society.
    Pet()->m_IsOut = false;
    w->Refresh(ERefresh::eER_Cat, nullptr);
    // The return is noticed by this refresh: the fade-out starts, and the scene's position is
    // stored in the same call, before any further frame can move it.
    ASSERT_TRUE(w->FadeOut());
    EXPECT_TRUE(w->FadeOut()->enabled());
    ASSERT_TRUE(DB::Cat()->GetPetOutdoorData(1));
    EXPECT_FLOAT_EQ(DB::Cat()->GetPetOutdoorData(1)->m_BackgroundX, x0 + 10);
    EXPECT_EQ(TextAt(root, "window/moving/txt_time"), "00:00:00");
    // Long enough for the fade-out to end, since the figure changes its animation only after it.
    Frames(60);
    EXPECT_EQ(w->Graphic()->CurrentAni(), CatGraphic::CatAni::Society);
    // Accepts a fade-in that is still running or one that has already advanced, so the test does
    // not hang on an exact frame.
    EXPECT_TRUE(w->FadeIn()->enabled() || w->FadeIn()->normalizedTime() > 0);
    w->GetReward();
    Frames(5);
    EXPECT_EQ(Only(Requests(), "UIPetReward"), std::vector<std::string>{"UIPetRewardOutdoorEvent,1"});
    EXPECT_TRUE(Until([] { return UIManager::IsExistWindowUI(EUI::window_cat_record); }));
}

// The pet is already home with a reward and a stored scene when the window opens. The layers take
// the stored places, 300 and 120, and the figure starts in its final animation, because there was
// no walk on screen to fade from.
TEST_F(PetHubTest, OpenedAfterTheReturnTheFigurePlaysSocietyWithoutFade) {
    DB::Cat()->UpdatePetOutdoorReward(1, {2});
    DB::Cat()->UpdatePetOutdoorData(1, 300, 120);
    auto* w = OpenWindow<WindowCatOut>(EUI::window_cat_out, [](WindowCatOut* w) { w->Init(); });
    ASSERT_TRUE(w);
    Frames(10);
    EXPECT_EQ(w->Graphic()->CurrentAni(), CatGraphic::CatAni::Society);
    EXPECT_FALSE(w->FadeOut()->enabled());
    EXPECT_TRUE(w->m_IsSetPosition);
    EXPECT_FLOAT_EQ(w->Background()->anchoredPosition().x, 300);
    EXPECT_FLOAT_EQ(w->Foreground()->anchoredPosition().x, 120);
    EXPECT_EQ(TextAt(w->gameObject(), "window/moving/txt_time"), "00:00:00");
}

TEST_F(PetHubTest, TheTipExplainsAndOnlyAnOutsideTapWhileOutSavesTheScene) {
    Pet()->m_IsOut = true;
    Pet()->m_EventIDs = {2};
    Pet()->m_EventEndTimes = {kNow + 600};
    // Waits until the window reports itself open, so that the taps below do not fall into the
    // opening animation.
    auto open = [this] {
        auto* w = OpenWindow<WindowCatOut>(EUI::window_cat_out, [](WindowCatOut* w) { w->Init(); });
        EXPECT_TRUE(w && Until([&] { return w->IsOpened(); }));
        return w;
    };
    WindowCatOut* w = open();
    ASSERT_TRUE(w);
    w->OpenWindowTip();
    EXPECT_EQ(BoxText(), "貓咪帶著便當出發了，不知道會帶回什麼呢？");
    WindowCheck* tip = Box();
    EXPECT_EQ(tip->m_TxtTitle->text(), "外出說明");
    EXPECT_EQ(tip->m_AdmitText->text(), "知道了");
    // The tip is a message and not a question, so the acknowledge button is used and the positive
    // one is hidden.
    EXPECT_TRUE(tip->m_BtnAdmit->gameObject()->activeSelf());
    EXPECT_FALSE(tip->m_BtnPositive->gameObject()->activeSelf());
    CloseBox();
    // The close button leaves no saved scene.
    w->Background()->SetAnchoredPosition({37, w->Background()->anchoredPosition().y});
    w->CloseBtnClick();
    ASSERT_TRUE(Until([] { return !UIManager::IsExistWindowUI(EUI::window_cat_out); }));
    // The layer had been moved to 37 first, so a store that is still empty shows that this way out
    // really skips the saving.
    EXPECT_EQ(DB::Cat()->GetPetOutdoorData(1), nullptr);
    // An outside tap while the pet is out keeps both layers' places.
    w = open();
    ASSERT_TRUE(w);
    w->Background()->SetAnchoredPosition({41, w->Background()->anchoredPosition().y});
    w->Foreground()->SetAnchoredPosition({13, w->Foreground()->anchoredPosition().y});
    w->ClickWindowOutSide();
    ASSERT_TRUE(DB::Cat()->GetPetOutdoorData(1));
    // The tolerance of 1 leaves room for a little scrolling between placing the layers and saving
    // them.
    EXPECT_NEAR(DB::Cat()->GetPetOutdoorData(1)->m_BackgroundX, 41, 1);
    EXPECT_NEAR(DB::Cat()->GetPetOutdoorData(1)->m_FrontgroundX, 13, 1);
    ASSERT_TRUE(Until([] { return !UIManager::IsExistWindowUI(EUI::window_cat_out); }));
    // At home an outside tap saves nothing new.
    DB::Cat()->UpdatePetOutdoorData(1, 5, 5);
    Pet()->m_IsOut = false;
    w = open();
    ASSERT_TRUE(w);
    w->ClickWindowOutSide();
    // The 5 stored beforehand survives. Leaving while the pet is at home must not overwrite an
    // earlier scene with the resting one.
    EXPECT_FLOAT_EQ(DB::Cat()->GetPetOutdoorData(1)->m_BackgroundX, 5);
}

// --- information windows ---

TEST_F(PetHubTest, InfoEntriesGiveOneCellPerRewardAndKeepTheTypeSlots) {
    // The vector gets its full size at once because the list below holds pointers into it; growing
    // it later would leave them dangling.
    std::vector<CatQueryRow> rows(12);
    std::vector<const CatQueryRow*> events;
    for (int i = 0; i < 10; ++i) {  // ten events of one item
        rows[i].m_Id = i + 1;
        rows[i].m_RewardType = ENormalRewardType::eAR_Item;
        rows[i].m_RewardValue1 = 701;
        events.push_back(&rows[i]);
    }
    rows[10].m_Id = 11;
    rows[10].m_RewardType = ENormalRewardType::eAR_News;
    rows[11].m_Id = 12;
    rows[11].m_RewardType = ENormalRewardType::eAR_FB;
    events.push_back(&rows[10]);
    events.push_back(&rows[11]);
    const auto entries = CatInfoEntries(events);
    // Ten events with the same item collapse into one cell, represented by the first row, and
    // three fixed slots follow: 1 + 3 = 4. News was added before the feed reward, yet it comes out
    // last, so the slots go by type and not by input order.
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0], &rows[0]);
    EXPECT_EQ(entries[1], nullptr);  // no chat reward: its slot stays, empty
    EXPECT_EQ(entries[2], &rows[11]);
    EXPECT_EQ(entries[3], &rows[10]);
    // With no events the three type slots remain as nulls. Whoever draws the list must expect null
    // entries.
    EXPECT_EQ(CatInfoEntries({}), (std::vector<const CatQueryRow*>{nullptr, nullptr, nullptr}));
}

TEST_F(PetHubTest, TheInfoWindowsDrawTheSampleEvents) {
    auto* out = OpenWindow<WindowCatOutInfo>(EUI::window_cat_outinfo, [](WindowCatOutInfo* w) { w->Init(); });
    ASSERT_TRUE(out);
    // Outing events: gems (2), fish cans (10, 2 of them twice), a chat (3), a feed (11), news (12).
    std::vector<std::string> names;
    // Inactive cells are skipped, so only what the player would see is compared.
    for (const auto& item : out->Items())
        if (item->gameObject()->activeSelf()) names.push_back(TextAt(item->gameObject(), "txt_name"));
    EXPECT_EQ(names, (std::vector<std::string>{"免費鑽石", "鮮魚罐頭", "訊息", "動態", "新聞"}));
    engine::GameObject* chat = out->Items()[2]->gameObject();
    EXPECT_TRUE(Shown(chat, "item/image/line"));
    EXPECT_FALSE(Shown(chat, "item/image/fb"));
    // The first window is destroyed and a frame run before the second opens, which keeps the two
    // lists apart.
    UIManager::OnDestroyWindowUI(out->gameObject());
    Frames(1);
    auto* inner = OpenWindow<WindowCatInnerInfo>(EUI::window_cat_innerinfo, [](WindowCatInnerInfo* w) { w->Init(); });
    ASSERT_TRUE(inner);
    names.clear();
    for (const auto& item : inner->Items())
        if (item->gameObject()->activeSelf()) names.push_back(TextAt(item->gameObject(), "txt_name"));
    EXPECT_EQ(names, (std::vector<std::string>{"鮮魚罐頭", "訊息", "動態", "新聞"}));
}

// --- hub ---

TEST_F(PetHubTest, HintArrowsPointOutsideTheVisibleHalf) {
    using B = std::vector<std::pair<float, float>>;
    // Pairs are a bubble's left and right edges as fractions of the room. The expected values fit
    // a view from p/2 to p/2 + 0.5.
    const B bubbles{{0.1f, 0.15f}, {0.46f, 0.53f}, {0.55f, 0.6f}, {0.8f, 0.85f}};
    struct Case {
        float p;
        int left, right;
    } cases[] = {{0, -1, 2}, {1, 0, -1}, {0.5f, 0, 3}};
    // At p = 0 the view ends at 0.5. Bubble 1, from 0.46 to 0.53, is partly visible and needs no
    // arrow, so the right one takes bubble 2, the nearest that is fully outside. At p = 0.5 the
    // view runs from 0.25 to 0.75 and leaves bubbles 0 and 3. A side without a target gives -1.
    for (const auto& c : cases) EXPECT_EQ(CatUI::HintTargets(bubbles, c.p), std::make_pair(c.left, c.right)) << c.p;
    EXPECT_EQ(CatUI::HintTargets({}, 0), std::make_pair(-1, -1));
}

TEST_F(PetHubTest, TheHubDrawsBubblesBoxesAndTheStatus) {
    // Each pair is an event and its location: two rewards at location 1 and one at location 2. The
    // bubbles are indexed by location, so location 0 has one as well, but it stays inactive.
    DB::Cat()->UpdatePetInnerReward(1, {{1, 1}, {6, 1}, {1, 2}});
    CatUI* hub = OpenHub();
    ASSERT_TRUE(hub);
    engine::GameObject* root = hub->gameObject();
    EXPECT_EQ(TextAt(root, "screen/status/txt_name"), "花花");
    EXPECT_EQ(TextAt(root, "screen/status/txt_food"), "35");
    EXPECT_EQ(Only(Requests(), "UIRefreshPet"), std::vector<std::string>{"UIRefreshPet"});
    ASSERT_EQ(hub->m_InnerRewardItems[1].size(), 3u);
    auto& bubbles = hub->m_InnerRewardItems[1];
    EXPECT_FALSE(bubbles[0]->IsActive());  // no reward at location 0
    EXPECT_TRUE(bubbles[1]->IsActive());
    EXPECT_EQ(TextAt(bubbles[1]->gameObject(), "text"), "2");
    EXPECT_TRUE(Shown(bubbles[1]->gameObject(), "text"));
    EXPECT_FALSE(Shown(bubbles[2]->gameObject(), "text"));  // one reward: no number
    // Two of the three bubbles carry a reward, and this combined list, unlike the one per pet,
    // leaves the empty one out.
    ASSERT_EQ(hub->m_AllInnerRewardItems.size(), 2u);
    // At scroll 0 the left arrow never shows; the right one points at the location-2 bubble.
    hub->PlaceRewardHints(0);
    EXPECT_FALSE(hub->LeftHint()->activeSelf());
    EXPECT_TRUE(hub->RightHint()->activeSelf());
    EXPECT_FLOAT_EQ(hub->RightHint()->transform()->localPosition().y, bubbles[2]->Y());
    // A bubble tap collects and opens the diary.
    bubbles[2]->Tap();
    EXPECT_EQ(Only(Requests(), "UIPetRewardInner"), std::vector<std::string>{"UIPetRewardInnerEvent,1,2"});
    // Code 87 rewrites only the boxes' times.
    auto* box = DB::Cat()->GetPetTreasureData(0);
    box->m_IsUnlock = true;
    box->m_EventID = 4;
    box->m_EventEndTime = kNow + 65;
    DB::Cat()->GetPetTreasureData(1)->m_IsUnlock = false;
    // Draws the boxes in full: box 0 is unlocked with 65 seconds left, and box 1 shows its lock.
    hub->Refresh(ERefresh::eER_UpdateCatTreasure, nullptr);
    EXPECT_EQ(TextAt(root, "screen/treasures/treasure01/time"), "00:01:05");
    // Changes the food in the store without a matching refresh. The status must still read 35
    // after the time-only code, which proves that this code does not redraw the rest of the hub.
    Pet()->m_Food = 80;
    DB::System()->SetSyncServerTime(kNow + 5);
    hub->Refresh(ERefresh::eER_UpdateCatTreasureTime, nullptr);
    EXPECT_EQ(TextAt(root, "screen/treasures/treasure01/time"), "00:01:00");
    EXPECT_EQ(TextAt(root, "screen/status/txt_food"), "35");
    EXPECT_TRUE(Shown(root, "screen/treasures/treasure02/button_lock"));
}

TEST_F(PetHubTest, AHiddenMainPetIsAskedToShowOnEveryRedraw) {
    Pet()->m_IsShow = false;
    CatUI* hub = OpenHub();
    ASSERT_TRUE(hub);
    // Reading empties the list, so the same line after the next refresh is a second request and
    // not the first one seen again.
    EXPECT_EQ(Only(Requests(), "UIShowPet"), std::vector<std::string>{"UIShowPet,1,true"});
    hub->Refresh(ERefresh::eER_Cat, nullptr);
    EXPECT_EQ(Only(Requests(), "UIShowPet"), std::vector<std::string>{"UIShowPet,1,true"});
    Pet()->m_IsShow = true;
    hub->Refresh(ERefresh::eER_Cat, nullptr);
    // Once the store reports the pet as shown, a redraw asks for nothing. The requests end only
    // when that flag changes.
    EXPECT_TRUE(Only(Requests(), "UIShowPet").empty());
}

TEST_F(PetHubTest, APetBackFromAnOutingGoesHomeOnceAndAHiddenOneIsNotMoved) {
    Pet()->m_IsOut = true;
    CatUI* hub = OpenHub();
    ASSERT_TRUE(hub);
    ASSERT_EQ(hub->m_PetEntities.size(), 1u);
    // The entity and its control are fetched once and used across the refreshes below, so a redraw
    // updates the same objects instead of building new ones.
    CatPetEntity* entity = hub->m_PetEntities[1].get();
    CatControl* control = entity->GetCatControl();
    ASSERT_TRUE(control);
    EXPECT_FALSE(control->gameObject()->activeSelf());  // out: not in the room
    // Home again with a reward waiting: back on node 0, the mark on.
    Pet()->m_IsOut = false;
    DB::Cat()->UpdatePetOutdoorReward(1, {2});
    hub->Refresh(ERefresh::eER_Cat, nullptr);
    EXPECT_TRUE(control->gameObject()->activeSelf());
    EXPECT_EQ(control->CurrentNode(), 0);
    EXPECT_TRUE(Shown(entity->gameObject(), "reward"));
    EXPECT_FALSE(entity->IsOut());
    // A hidden pet's state and mark still follow the store, but it is not moved.
    Pet()->m_IsShow = false;
    // Hidden and out are set together and the reward is removed. The entity's state and mark must
    // follow, while its figure stays off.
    Pet()->m_IsOut = true;
    DB::Cat()->RemovePetOutdoorReward(1);
    hub->Refresh(ERefresh::eER_Cat, nullptr);
    EXPECT_TRUE(entity->IsOut());
    EXPECT_FALSE(Shown(entity->gameObject(), "reward"));
    EXPECT_FALSE(control->gameObject()->activeSelf());
}

TEST_F(PetHubTest, RenamingIsFreeOnceThenCostsParameter1101) {
    CatUI* hub = OpenHub();
    ASSERT_TRUE(hub);
    // Drops what opening the hub sent, so that the checks below start from an empty list.
    Requests();
    hub->CheckChangeName("小花");
    EXPECT_EQ(Only(Requests(), "UIPetChangeName"), std::vector<std::string>{"UIPetChangeName,1,小花"});
    // The count of earlier renames decides the price: at 0 the request goes out directly, and from
    // here on a box asks for 100 first.
    Pet()->m_ChangeNameTimes = 1;
    Player().Currency[2] = 100;
    hub->CheckChangeName("阿花");
    EXPECT_EQ(BoxText(), "改名需要花費100鑽石，確定要改名嗎？");
    Box()->OnYesButton();
    Frames(1);
    EXPECT_EQ(Only(Requests(), "UIPetChangeName"), std::vector<std::string>{"UIPetChangeName,1,阿花"});
    CloseBox();
    Player().Currency[2] = 10;
    hub->CheckChangeName("阿花");
    // With 10 in this balance the shortage is reported instead of the question. The text names
    // paid gems, so unlike an unlock this purchase does not offer the combined total.
    EXPECT_EQ(BoxText(), "付費鑽石不足，需要100");
    CloseBox();
    EXPECT_TRUE(Only(Requests(), "UIPetChangeName").empty());
    EXPECT_EQ(CatUI::ChangeNamePrice(), 100);
}

TEST_F(PetHubTest, WithoutPet1TheRoomIsEmptyAndTheButtonsAreOff) {
    // The pets must be gone before the hub opens, because opening is what builds the entities and
    // sets the buttons.
    DB::Cat()->m_PetData.clear();
    CatUI* hub = OpenHub();
    ASSERT_TRUE(hub);
    EXPECT_TRUE(hub->m_PetEntities.empty());
    EXPECT_FALSE(hub->StateButton()->interactable());
    EXPECT_FALSE(hub->OutDoorButtonRef()->interactable());
}

TEST_F(PetHubTest, TheHubsButtonsOpenTheDiaryTheChangeScreenAndTheChangeDialogue) {
    CatUI* hub = OpenHub();
    ASSERT_TRUE(hub);
    engine::GameObject* root = hub->gameObject();
    // No dialogue event: the event button hides and asks nothing.
    EXPECT_FALSE(Shown(root, "screen/right/btn_event"));
    hub->EventButton();
    // The button is hidden here, but the handler is called directly: it has to check the event
    // list itself and not rely on the button being out of reach.
    EXPECT_TRUE(Only(Requests(), "UIWatchCatDialog").empty());
    DB::Cat()->SetCatDialogEvent({101});
    hub->Refresh(ERefresh::eER_UpdateCatDialog, nullptr);
    EXPECT_TRUE(Shown(root, "screen/right/btn_event"));
    hub->EventButton();
    EXPECT_EQ(Only(Requests(), "UIWatchCatDialog"), std::vector<std::string>{"UIWatchCatDialog"});
    // The diary, and one removal per pet dot.
    DB::RedPoint()->AddRedPoint(ERedPointType::eRPT_Cat, std::make_shared<ZyDB::RedPointDB::IdSet>(ZyDB::RedPointDB::IdSet{3, 7}));
    hub->RecordButton();
    // Every ID in the set needs its own removal, and they arrive in the set's ascending order.
    EXPECT_EQ(Only(Requests(), "UIRemoveRedPoint"), (std::vector<std::string>{"UIRemoveRedPoint,8,3", "UIRemoveRedPoint,8,7"}));
    ASSERT_TRUE(Until([] { return UIManager::IsExistWindowUI(EUI::window_cat_record); }));
    UIManager::OnDestroyWindowUI(UIManager::GetWindowUI(EUI::window_cat_record)->gameObject());
    Frames(1);
    // After the first change visit the button opens the change screen.
    DB::Cat()->UpdatePlayerPetData(true, true, true, 0);
    hub->ChangeButton();
    EXPECT_TRUE(Until([] { return UIManager::IsTopUI(EUI::ui_cat_change); }));
    // The change screen opens as a UI over the hub, so no scene load may have started. The
    // dialogue below is the opposite case: it does load a scene.
    EXPECT_FALSE(SceneLoader::IsSceneLoading());
    // Before it, the cat's change dialogue plays first.
    DB::Cat()->UpdatePlayerPetData(true, false, true, 0);
    // Only the second flag differs from the earlier call, and it alone decides between the screen
    // and the dialogue. The event name and play type are stored for the scene that is being
    // loaded.
    hub->ChangeButton();
    EXPECT_EQ(DB::Misc()->DialogEventName(), "novicecat_02");
    EXPECT_EQ(DB::Misc()->DialogPlayType(), ZyDB::EDialogPlayType::eDPT_Cat);
    EXPECT_TRUE(SceneLoader::IsSceneLoading());
}

TEST_F(PetHubTest, AWatchedDialogueEventPlaysItsOutingDialogueOnlyWithItsRow) {
    CatUI* hub = OpenHub();
    ASSERT_TRUE(hub);
    DB::Cat()->SetCatDialogEvent({101});
    DB::Cat()->SetCurrentWatchCatDialog(0);  // no outing row
    // Event 101 is still listed, so the button is shown, but a current dialogue of 0 has no row.
    // Nothing is stored and no scene loads.
    hub->Refresh(ERefresh::eER_WatchCatDialog, nullptr);
    EXPECT_TRUE(Shown(hub->gameObject(), "screen/right/btn_event"));
    EXPECT_EQ(DB::Misc()->DialogEventName(), "");
    EXPECT_FALSE(SceneLoader::IsSceneLoading());
    DB::Cat()->SetCatDialogEvent({});
    // The event list is now empty while the watched dialogue has a row. The button must hide by
    // the list and the dialogue must still play, so the two are read independently.
    DB::Cat()->SetCurrentWatchCatDialog(101);
    hub->Refresh(ERefresh::eER_WatchCatDialog, nullptr);
    EXPECT_FALSE(Shown(hub->gameObject(), "screen/right/btn_event")) << "the button follows the event list first";
    EXPECT_EQ(DB::Misc()->DialogEventName(), "date_char1_1");
    EXPECT_EQ(DB::Misc()->DialogPlayType(), ZyDB::EDialogPlayType::eDPT_Cat);
    EXPECT_TRUE(SceneLoader::IsSceneLoading());
}

TEST_F(PetHubTest, ATappedPetCollectsItsOutingRewardsOrOpensTheFeedingWindow) {
    CatUI* hub = OpenHub();
    ASSERT_TRUE(hub);
    CatPetEntity* entity = hub->m_PetEntities[1].get();
    ASSERT_TRUE(entity);
    Requests();
    DB::Cat()->UpdatePetOutdoorReward(1, {2});
    // With a reward waiting, a tap sends the collection and opens the diary for this pet; the
    // feeding window must stay closed. The same tap without a reward takes the other path.
    entity->Tap();
    EXPECT_EQ(Only(Requests(), "UIPetReward"), std::vector<std::string>{"UIPetRewardOutdoorEvent,1"});
    ASSERT_TRUE(Until([] { return UIManager::IsExistWindowUI(EUI::window_cat_record); }));
    auto* record = dynamic_cast<WindowCatRecord*>(UIManager::GetWindowUI(EUI::window_cat_record));
    ASSERT_TRUE(record);
    EXPECT_EQ(record->m_PetData, Pet());
    EXPECT_FALSE(UIManager::IsExistWindowUI(EUI::window_cat));
    // Removes the diary and lets a frame pass, so the second tap starts with neither window open.
    UIManager::OnDestroyWindowUI(record->gameObject());
    Frames(1);
    // Without rewards: the feeding window for this pet, and no request.
    DB::Cat()->RemovePetOutdoorReward(1);
    entity->Tap();
    EXPECT_TRUE(Only(Requests(), "UIPetReward").empty());
    ASSERT_TRUE(Until([] { return UIManager::IsExistWindowUI(EUI::window_cat); }));
    auto* feed = dynamic_cast<WindowCat*>(UIManager::GetWindowUI(EUI::window_cat));
    ASSERT_TRUE(feed);
    EXPECT_EQ(feed->m_SelectedPetData, Pet());
}

// --- exterior change ---

TEST_F(PetHubTest, ExteriorsListOwnedFirstEachBySort) {
    auto row = [](int32_t id, int32_t sort, int32_t show) {
        PetExteriorQueryRow r;
        r.m_Id = id;
        r.m_Sort = sort;
        r.m_Show = show;
        return r;
    };
    // The columns are ID, sort and show. Row 4 is owned but has show 0, and row 6 has the lowest
    // sort but show 2; both are left out, so only a show of exactly 1 is listed.
    std::vector<PetExteriorQueryRow> rows{row(1, 5, 1), row(2, 1, 1), row(3, 3, 1), row(4, 2, 0), row(5, 4, 1), row(6, 0, 2)};
    std::vector<const PetExteriorQueryRow*> in;
    for (const auto& r : rows) in.push_back(&r);
    auto owned = [](int32_t id) { return id == 1 || id == 3 || id == 4; };
    std::vector<int32_t> ids;
    for (const auto* r : CatChangeUI::ExteriorOrder(in, owned)) ids.push_back(r->m_Id);
    // The owned rows 3 and 1 come first by their sorts 3 and 5, then the unowned 2 and 5 by 1 and
    // 4. Row 2 has the lowest sort of the four and still comes third, because ownership goes
    // before sort.
    EXPECT_EQ(ids, (std::vector<int32_t>{3, 1, 2, 5}));
}

TEST_F(PetHubTest, ConfirmAndGetFollowThePreview) {
    UIManager::LoadUI(EUI::ui_cat_change, true);
    ASSERT_TRUE(Until([] { return UIManager::IsTopUI(EUI::ui_cat_change); }));
    auto* ui = UIManager::GetUI<CatChangeUI>(EUI::ui_cat_change);
    ASSERT_TRUE(ui);
    Frames(5);
    const auto* table = QueryDB::PetExterior();
    const auto* worn = table->GetDataByID(500);
    const auto* black = table->GetDataByID(501);
    // 502 is not shown; 500 (owned) comes before 501.
    ASSERT_EQ(ui->m_PetExteriorQueryRows.size(), 2u);
    EXPECT_EQ(ui->m_PetExteriorQueryRows[0], worn);
    EXPECT_EQ(ui->m_PetExteriorQueryRows[1], black);
    // The inputs are the previewed row and whether it is owned, the pet is out and a reward waits.
    // Next come the visibility of Confirm and Get, and last the result and toast of confirming.
    // Cancel follows Confirm.
    struct Case {
        const PetExteriorQueryRow* preview;
        bool owned, out, reward;
        bool confirm, get;
        CatChangeUI::EConfirm result;
        const char* toast;
    } cases[] = {
        {worn, true, false, false, false, false, CatChangeUI::EConfirm::Sent, nullptr},
        {black, false, false, false, true, true, CatChangeUI::EConfirm::NotOwned, "尚未擁有這個外觀。"},
        {black, true, true, false, true, false, CatChangeUI::EConfirm::Busy, "外出中或還有獎勵未領取時不能換裝。"},
        {black, true, false, true, true, false, CatChangeUI::EConfirm::Busy, "外出中或還有獎勵未領取時不能換裝。"},
        {black, true, false, false, true, false, CatChangeUI::EConfirm::Sent, nullptr},
    };
    for (const auto& c : cases) {
        // Ownership, outing and reward are set anew on each pass, so one case leaves nothing
        // behind for the next.
        std::set<int32_t> owned{500};
        if (c.owned) owned.insert(501);
        DB::Cat()->SetPetExteriors(owned);
        Pet()->m_IsOut = c.out;
        if (c.reward) DB::Cat()->UpdatePetOutdoorReward(1, {2});
        else DB::Cat()->RemovePetOutdoorReward(1);
        // Selecting the row is what recomputes the buttons, so it has to come after the store
        // changes.
        ui->SetExterior(c.preview);
        EXPECT_EQ(ui->ConfirmButton()->activeSelf(), c.confirm) << c.preview->m_Id;
        EXPECT_EQ(ui->CancelButton()->activeSelf(), c.confirm);
        EXPECT_EQ(ui->GetButton()->activeSelf(), c.get);
        Requests();
        // The worn exterior has no Confirm button, so its row checks visibility only and its
        // result column is not used.
        if (c.preview != worn) {
            EXPECT_EQ(CatChangeUI::ConfirmExterior(Pet(), c.preview), c.result);
            if (c.toast) {
                const auto toasts = Toasts();
                EXPECT_TRUE(!toasts.empty() && toasts.back() == c.toast) << c.toast;
            }
            // In these rows a toast means refusal, so the number of requests follows from it: none
            // with a toast, one without.
            EXPECT_EQ(Only(Requests(), "UISetPetExterior").size(), c.toast ? 0u : 1u);
        }
    }
    // After the server's change (83) the preview is the origin: Confirm and Cancel go.
    Pet()->m_Skin = 501;
    // The refresh moves the origin to the pet's new skin. Cancel then returns to the black row and
    // not to the exterior worn when the screen opened.
    ui->Refresh(ERefresh::eER_Cat, nullptr);
    EXPECT_EQ(ui->m_OriginPetExterior, black);
    EXPECT_FALSE(ui->ConfirmButton()->activeSelf());
    ui->SetExterior(worn);
    ui->Cancel();
    EXPECT_EQ(ui->m_SelectedPetExterior, black);
}

TEST_F(PetHubTest, ExteriorCellsMarkTheLockThePreviewAndTheWornOneAndTheGetButtonNamesThePreview) {
    DB::Cat()->SetPetExteriors({500});
    UIManager::LoadUI(EUI::ui_cat_change, true);
    ASSERT_TRUE(Until([] { return UIManager::IsTopUI(EUI::ui_cat_change); }));
    auto* ui = UIManager::GetUI<CatChangeUI>(EUI::ui_cat_change);
    ASSERT_TRUE(ui);
    Frames(5);
    // Cells are found by their row's ID and not by position. The null checks matter because a cell
    // can exist without a row.
    auto cell = [ui](int32_t id) {
        return ui->ExteriorList()->Find<CatChangeExteriorItem>([id](CatChangeExteriorItem* c) { return c && c->Row && c->Row->m_Id == id; });
    };
    // Lists the visible marks in a fixed order. The first two end in a space, which is why the
    // expected strings below may have one at the end.
    auto marks = [](CatChangeExteriorItem* c) {
        return std::string(Shown(c->gameObject(), "lock") ? "lock " : "") + (Shown(c->gameObject(), "select") ? "select " : "") +
               (Shown(c->gameObject(), "using") ? "using" : "");
    };
    ASSERT_TRUE(cell(500) && cell(501));
    EXPECT_EQ(marks(cell(500)), "select using");
    EXPECT_EQ(marks(cell(501)), "lock ");
    EXPECT_EQ(TextAt(cell(501)->gameObject(), "txt_name"), "黑貓");
    // A tap on the unowned cell previews it: its frame moves, the worn mark stays.
    cell(501)->gameObject()->GetComponent<engine::Button>()->onClick.Invoke();
    EXPECT_EQ(ui->m_SelectedPetExterior->m_Id, 501);
    // The selection frame follows the preview while the worn mark follows the pet, so cell 500
    // loses one and keeps the other.
    EXPECT_EQ(marks(cell(500)), "using");
    EXPECT_EQ(marks(cell(501)), "lock select ");
    EXPECT_TRUE(ui->GetButton()->activeSelf());
    ui->Get();
    ASSERT_TRUE(Until([] { return UIManager::IsExistWindowUI(EUI::window_getway_petexterior); }));
    auto* w = dynamic_cast<WindowGetWayPetExterior*>(UIManager::GetWindowUI(EUI::window_getway_petexterior));
    ASSERT_TRUE(w);
    // The window receives the previewed exterior's ID, not that of the worn one.
    EXPECT_EQ(w->m_GetItemID, 501);
}

TEST_F(PetHubTest, WhereToGetShowsTheWayOrThePriceAndBuys) {
    // The ID is assigned before Init, which picks between the way and the price by it.
    auto open = [this](int32_t id) {
        return OpenWindow<WindowGetWayPetExterior>(EUI::window_getway_petexterior, [id](WindowGetWayPetExterior* w) {
            w->m_GetItemID = id;
            w->Init();
        });
    };
    auto* w = open(500);
    ASSERT_TRUE(w);
    EXPECT_TRUE(Shown(w->gameObject(), "window/btn_getway"));
    EXPECT_FALSE(Shown(w->gameObject(), "window/btn_buy"));
    // Exterior 500 is not sold, so the button names how it is obtained and no buy button appears.
    EXPECT_EQ(TextAt(w->gameObject(), "window/btn_getway/text"), "初始外觀");
    UIManager::OnDestroyWindowUI(w->gameObject());
    Frames(1);
    // Sold (goods 1) but the goods record is missing: the buy button without price; a tap does nothing.
    w = open(501);
    ASSERT_TRUE(w);
    EXPECT_TRUE(Shown(w->gameObject(), "window/btn_buy"));
    EXPECT_FALSE(Shown(w->gameObject(), "window/btn_getway"));
    EXPECT_EQ(TextAt(w->gameObject(), "window/btn_buy/txt_price"), "");
    // Without a goods record there is no price and nothing that could be bought, so the tap must
    // end without a request.
    w->Buy();
    EXPECT_TRUE(Only(Requests(), "UIBuyItemmall").empty());
    // Gems short: the gem offer with the exact shortfall; another currency short: nothing.
    Add(Goods(1, EShelvesGoodsType::eEGT_None, ECurrencyType::eCI_PayGem, 300));
    Player().Currency[2] = 100;
    Player().Currency[3] = 50;
    // Starts at -1 so that the 150 below is certain to have been written by the call: a price of
    // 300 less the 100 and 50 held.
    int32_t shortfall = -1;
    EXPECT_EQ(WindowGetWayPetExterior::BuyGoods(1, &shortfall), WindowGetWayPetExterior::EBuy::GemOffer);
    EXPECT_EQ(shortfall, 150);
    CloseBox();
    Add(Goods(2, EShelvesGoodsType::eEGT_None, ECurrencyType::eCI_Gold, 300));
    Player().Currency[1] = 10;
    // The gem offer belongs to gems alone. With 10 gold against 300 the call returns without a
    // request.
    EXPECT_EQ(WindowGetWayPetExterior::BuyGoods(2), WindowGetWayPetExterior::EBuy::Nothing);
    Player().Currency[2] = 300;
    EXPECT_EQ(WindowGetWayPetExterior::BuyGoods(1), WindowGetWayPetExterior::EBuy::Sent);
    // This read covers all three calls, so it also confirms that the two that failed sent nothing.
    EXPECT_EQ(Only(Requests(), "UIBuyItemmall"), std::vector<std::string>{"UIBuyItemmall,1,1,0"});
}

// --- feeding tutorial steps 2 and 3 ---

class PetTeachingTest : public PetHubTest {
public:
    // The feeding window with its tutorial started over an open hint window.
    WindowCat* StartSteps(bool withHint = true) {
        // The steps hang on an open hint window, so it has to exist before the feeding window
        // starts them.
        if (withHint) {
            hint = OpenWindow<ZyUI::WindowNoviceTeaching>(EUI::window_novice_teaching, [](ZyUI::WindowNoviceTeaching*) {});
            EXPECT_TRUE(hint);
        }
        // Taken before the feeding window opens, and so before the tutorial adds its sample items.
        // It is the state that leaving must restore.
        before = Snapshot();
        // The tutorial starts after Init, once the window has its content.
        auto* w = OpenWindow<WindowCat>(EUI::window_cat, [](WindowCat* w) {
            w->Init();
            w->SetNoviceTeaching();
        });
        Frames(30);
        return w;
    }
    WindowCatPetItem* Cell(WindowCat* w, int32_t id) {
        return w->PetList()->Find<WindowCatPetItem>([id](WindowCatPetItem* c) { return c && c->ItemQueryRow && c->ItemQueryRow->m_Id == id; });
    }
    // Presses the button inside the cell and not the cell itself, then runs a frame. During the
    // tutorial one press completes the hint's typing and the next closes it, which is why callers
    // tap twice.
    void TapCell(WindowCat* w, int32_t id) {
        auto* cell = Cell(w, id);
        ASSERT_TRUE(cell);
        UIElement::Get<engine::Button>(cell->gameObject(), "button")->onClick.Invoke();
        Frames(1);
    }
    void CloseHint() {
        hint->CloseHint();  // completes the typing
        hint->CloseHint();
        Frames(1);
    }
    ZyUI::WindowNoviceTeaching* hint = nullptr;
    std::string before;
};

TEST_F(PetTeachingTest, StepsTwoAndThreeChangeOnlyThePetAndSendNothing) {
    WindowCat* w = StartSteps();
    ASSERT_TRUE(w);
    // Both samples are lent at the start: 705 for the feeding step and 703 for the equipping step.
    // They sit in the item store like owned items, which is why they have to be taken back.
    EXPECT_TRUE(w->Samples().Holds(705));
    EXPECT_TRUE(w->Samples().Holds(703));
    EXPECT_EQ(DB::Item()->GetItem(705)->Amount, 1);
    // Taps on other cells do nothing (the hint blocks them); the food's tap only closes the hint.
    Click(Cell(w, 704)->gameObject());
    Click(Cell(w, 703)->gameObject());
    EXPECT_TRUE(w->Samples().Holds(705));
    TapCell(w, 705);
    TapCell(w, 705);  // the typing, then the close
    Frames(2);
    // The food goes from 35 to 10, so the step sets a fixed value and does not add the item's
    // worth.
    EXPECT_EQ(Pet()->m_Food, 10);
    EXPECT_FALSE(DB::Item()->GetItem(705));
    EXPECT_TRUE(w->Samples().Holds(703));
    TapCell(w, 703);
    TapCell(w, 703);
    Frames(2);
    // The decoration goes into slot 1 with an amount of 1, and the sample leaves the store as it
    // is put on. The amount is what makes the slot count as worn.
    EXPECT_EQ(Pet()->m_Equips[1].m_ID, 703);
    EXPECT_EQ(Pet()->m_Equips[1].m_nAmount, 1);
    EXPECT_FALSE(DB::Item()->GetItem(703));
    EXPECT_EQ(TextAt(w->gameObject(), "window/slots/slot1/txt_amount"), "使用中 1/3");
    // The complete list is compared here, without a filter: both steps are played locally, and no
    // request of any recorded kind may go out.
    EXPECT_TRUE(Requests().empty());
    EXPECT_FALSE(Box());
}

TEST_F(PetTeachingTest, EveryWayOutTakesTheSamplesBack) {
    // A held fish can and a UID-0 entry of the player's own stay as they were.
    auto held = std::make_shared<ZyItemData>(42, 701);
    held->Amount = 3;
    DB::Item()->AddItem(held);
    // This entry shares the item kind with the samples' surroundings but has UID 0, so taking the
    // samples back must not remove entries merely because their UID is 0.
    auto own = std::make_shared<ZyItemData>(0, 702);
    own->Amount = 2;
    DB::Item()->AddItem(own);
    // The order matters: the last way leaves the food at 10. Were it run earlier, the text it
    // replaces would no longer be found in a later snapshot, and replace would throw on the
    // missing position.
    struct Way {
        const char* name;
        std::function<void(PetTeachingTest*, WindowCat*)> leave;
    } ways[] = {
        {"closed in step 2", [](PetTeachingTest*, WindowCat* w) { w->CloseBtnClick(); }},
        {"destroyed in step 2", [](PetTeachingTest*, WindowCat* w) { UIManager::OnDestroyWindowUI(w->gameObject()); }},
        {"closed in step 3", [](PetTeachingTest* t, WindowCat* w) {
             t->TapCell(w, 705);
             t->TapCell(w, 705);
             // Step 2 is done: its food stays.
             t->before.replace(t->before.find("food 35"), 7, "food 10");
             // Only the decoration is still on loan at this point. The expected snapshot was
             // adjusted for the food, so the comparison still proves that everything else is
             // restored.
             w->CloseBtnClick();
         }},
    };
    for (const auto& way : ways) {
        WindowCat* w = StartSteps();
        ASSERT_TRUE(w) << way.name;
        way.leave(this, w);
        Frames(30);
        EXPECT_FALSE(UIManager::IsExistWindowUI(EUI::window_cat)) << way.name;
        // The snapshot is taken afresh by each start, so every way is measured against its own
        // beginning.
        EXPECT_EQ(Snapshot(), before) << way.name;
        EXPECT_EQ(DB::Item()->GetItem(702)->Amount, 2) << way.name;
        EXPECT_TRUE(Requests().empty()) << way.name;
        // The hint is owned by the UI and outlives the feeding window. It is removed here so that
        // the next pass opens its own.
        if (hint) UIManager::OnDestroyWindowUI(hint->gameObject());
        Frames(2);
    }
    // Without a hint window the samples go at once.
    WindowCat* w = StartSteps(false);
    ASSERT_TRUE(w);
    // With no hint to guide the player the steps cannot run, so the samples must not stay in the
    // inventory.
    EXPECT_FALSE(w->Samples().Holds(705));
    EXPECT_EQ(Snapshot(), before);
}

// The chain over the hub: step 1 on the state button opens the feeding window's
// steps, its end returns to the hub's step 4 (which closes the feeding window),
// step 5 on the outing button opens the outing window's steps 6 to 8.
TEST_F(PetTeachingTest, TheHubsStepsLeadThroughTheFeedingAndOutingWindows) {
    CatUI* hub = OpenHub();
    ASSERT_TRUE(hub);
    hint = OpenWindow<ZyUI::WindowNoviceTeaching>(EUI::window_novice_teaching, [](ZyUI::WindowNoviceTeaching*) {});
    ASSERT_TRUE(hint);
    Frames(10);
    Requests();
    // The hub is given the hint window directly and its first step is called by hand, so the chain
    // starts without whatever would normally trigger it.
    hub->m_WindowNoviceTeaching = engine::Ref<ZyUI::WindowNoviceTeaching>(hint);
    hub->FirstHint();
    Frames(90);  // the typing
    ASSERT_TRUE(hint->m_TextHintText);
    EXPECT_EQ(hint->m_TextHintText->text(), "先來看看貓咪的狀態吧！點這裡打開餵食。");
    // The state button only closes the hint; then the feeding window opens with its steps.
    hub->StateButton()->onClick.Invoke();
    // The first press completes the hint's typing or closes it, and the feeding window appears
    // only after the hint is gone. Waiting for that window is therefore also the check that step 1
    // ended.
    hub->StateButton()->onClick.Invoke();
    ASSERT_TRUE(Until([] { return UIManager::IsExistWindowUI(EUI::window_cat); }));
    auto* cat = dynamic_cast<WindowCat*>(UIManager::GetWindowUI(EUI::window_cat));
    ASSERT_TRUE(cat);
    Frames(30);
    // The feeding window was opened by the hub this time, and its samples show that it was started
    // in tutorial mode.
    EXPECT_TRUE(cat->Samples().Holds(705));
    TapCell(cat, 705);
    TapCell(cat, 705);
    Frames(2);
    TapCell(cat, 703);
    TapCell(cat, 703);
    Frames(2);
    EXPECT_EQ(Pet()->m_Equips[1].m_ID, 703);
    // Step 4: its close starts step 5 and closes the feeding window.
    CloseHint();
    // Leaves time for the hub to close the feeding window and to put up the next hint before the
    // outing button is pressed.
    Frames(30);
    EXPECT_FALSE(UIManager::IsExistWindowUI(EUI::window_cat));
    // Step 5: the outing button closes the hint and opens the outing window with steps 6 to 8.
    hub->OutDoorButtonRef()->onClick.Invoke();
    hub->OutDoorButtonRef()->onClick.Invoke();
    ASSERT_TRUE(Until([] { return UIManager::IsExistWindowUI(EUI::window_cat_out); }));
    auto* out = dynamic_cast<WindowCatOut*>(UIManager::GetWindowUI(EUI::window_cat_out));
    ASSERT_TRUE(out);
    Frames(30);
    // Step 6: the info button does not open the info window; any close goes on.
    out->InfoButton()->onClick.Invoke();
    Frames(5);
    // During this step the button belongs to the hint, so its usual window must stay closed.
    EXPECT_FALSE(UIManager::IsExistWindowUI(EUI::window_cat_outinfo));
    CloseHint();
    // Step 7: confirm only closes the hint, then the tutorial's end is told; no trip is asked.
    out->ConfirmButton()->onClick.Invoke();
    out->ConfirmButton()->onClick.Invoke();
    Frames(2);
    // Stored once because four filters follow and the first read empties the list. It covers the
    // whole chain since the hub opened, so it also proves that feeding and equipping sent nothing.
    const auto sent = Requests();
    EXPECT_EQ(Only(sent, "UIPetOutdoorNovice"), std::vector<std::string>{"UIPetOutdoorNoviceTeaching"});
    EXPECT_TRUE(Only(sent, "UIPetSet").empty());
    EXPECT_TRUE(Only(sent, "UIFeedPet").empty());
    EXPECT_TRUE(Only(sent, "UIEquipPet").empty());
    // The outing window has to stay, as the last hint is still to be shown over it.
    EXPECT_TRUE(UIManager::IsExistWindowUI(EUI::window_cat_out));
    // Step 8 closes the chain and its hint window; the outing button is itself again.
    CloseHint();
    Frames(30);
    EXPECT_FALSE(UIManager::IsExistWindowUI(EUI::window_novice_teaching));
}

}  // namespace
