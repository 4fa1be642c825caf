// The dating and outing screens against the sample world: the packed scripts on the
// real network core, a login, then the first lead's date chapter (slots, marks, the
// locked taps' toasts, the stage window), the date keys bought at two prices up to
// the capacity, and the outings screen's panels (fading, the special outing's unlock
// with date coins, the refusal without them, one dot removal per open and close).
#include <gtest/gtest.h>

#include <lua.hpp>

#include "client/assets/IResources.h"
#include "client/assets/ResourceLoader.h"
#include "client/tables/StarAmountQueryTable.h"
#include "client/boot/SceneLoader.h"
#include "client/net/Mainentry.h"
#include "client/net/NativeBridge.h"
#include "client/net/ReceiveData.h"
#include "client/net/SendData.h"
#include "client/store/core/CountdownManager.h"
#include "client/store/core/DB.h"
#include "client/store/core/MiscDB.h"
#include "client/store/core/RedPointDB.h"
#include "client/store/items/ItemmallDB.h"
#include "client/store/player/CharDB.h"
#include "client/store/player/CharData.h"
#include "client/store/player/StageDB.h"
#include "client/store/social/OutDoorDB.h"
#include "client/tables/QueryDB.h"
#include "client/ui/framework/FrameworkTypes.h"
#include "client/ui/framework/LoadingRoll.h"
#include "client/ui/framework/MainMenu.h"
#include "client/ui/framework/MessageCenter.h"
#include "client/ui/framework/UIManager.h"
#include "client/ui/framework/WindowCheck.h"
#include "client/ui/framework/WindowScreenHint.h"
#include "client/ui/routes/date/DateTypes.h"
#include "client/ui/routes/date/DateUI.h"
#include "client/ui/routes/date/OutDoorUI.h"
#include "client/ui/routes/date/WindowDate.h"
#include "client/ui/shops/ShopTypes.h"
#include "client/ui/stage/StageTypes.h"
#include "client/ui/stage/WindowMapInfo.h"
#include "client/ui/widgets/windows/CommonWindowTypes.h"
#include "engine/core/Transform.h"
#include "engine/template/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "tests/support/NetTestSupport.h"
#include "tests/support/ZyServerProcess.h"

namespace {

using EUI = UIName::EUI;

class SampleWorldDateTest : public zytest::NetTest {
protected:
    void SetUp() override {
        NetTest::SetUp();
        ASSERT_TRUE(m_Server.ok()) << m_Server.error();
        RegisterFrameworkTypes();
        RegisterShopTypes();
        RegisterCommonWindowTypes();
        RegisterStageTypes();
        RegisterDateTypes();
        m_OnFlow = [](int32_t flow, lua_State* L) { ReceiveData::UpdateData(flow, L); };
        ASSERT_TRUE(StartLoader());
        m_QueryDB = engine::GameObject::Create("QueryDB");
        ASSERT_TRUE(m_QueryDB->AddComponent<QueryDB>()->InitDB(ResourceLoader::Adapter()));
        m_QueryDB->AddComponent<DB>();
        m_QueryDB->SetActive(false);
        auto tpl = IResources::Load<engine::Template>("Prefab/UIManager");
        ASSERT_TRUE(tpl);
        m_Manager = tpl->Instantiate(nullptr, "UIManager")->GetComponent<UIManager>();
        UIManager::LoadUI<MainMenu>(EUI::ui_menu, true);
        ASSERT_TRUE(Until([] { return UIManager::IsTopUI(EUI::ui_menu); }));
        Mainentry::SetRedirectLoginServer([this] { NativeBridge::RedirectConnectLoginIP("127.0.0.1", m_Server.loginPort(), 1); });
        Mainentry::SetNetworkInitComplete([] { SendData::GetServerList(); });
        engine::GameObject::Create("Boot")->AddComponent<Mainentry>();
        ASSERT_TRUE(Until([this] { return Count(6) > 0; })) << "no world-server list";
        Run("UISetWorldID(1)");
        Run("UserInfoQmSDK('date-e2e', 'token', 'device', 'Android') UILogin('QmLogin')");
        ASSERT_TRUE(Until([this] { return Count(63) > 0; })) << "the after-login answers did not end";
        ASSERT_TRUE(Until([] { return DB::OutDoor()->GetOutDoorDataByID(202) != nullptr; }));
    }
    void TearDown() override {
        LoadingRoll::CloseWaitLoading();
        ConnectingRoll::CloseWaitLoading();
        if (m_Manager) engine::DestroyImmediate(m_Manager->gameObject());
        NetTest::TearDown();
        if (m_QueryDB) engine::DestroyImmediate(m_QueryDB.get());
        DB::RestoreStoreSlots();
        CountdownManager::ClearAll();
        ReceiveData::ms_MigrationEnd = false;
        ReceiveData::ms_SelectServer = false;
    }
    bool Until(const std::function<bool()>& pred) { return m_Rt->Until(pred, 10); }
    size_t Count(int32_t flow, int32_t op = -1) const {
        size_t n = 0;
        for (auto& f : m_Flows) n += f.flow == flow && (op < 0 || f.op == op);
        return n;
    }
    // The client's calls of a script function so far, as "Name(args)".
    std::vector<std::string> Calls(const std::string& name) {
        Run("DateTestCalls = '' for _, c in ipairs(ScriptCalls or {}) do if c.name == '" + name +
            "' then DateTestCalls = DateTestCalls .. c.text .. ';' end end");
        std::vector<std::string> out;
        const std::string all = Global("DateTestCalls");
        for (size_t at = 0, end; (end = all.find(';', at)) != std::string::npos; at = end + 1) out.push_back(all.substr(at, end - at));
        return out;
    }
    // Toast lines shown or waiting, oldest first.
    static std::vector<std::string> Toasts() {
        std::vector<std::string> out;
        if (auto* w = dynamic_cast<WindowScreenHint*>(UIManager::GetWindowUI(EUI::window_screenhint)))
            for (auto& h : w->m_Hints) out.push_back(h->m_Txt->text());
        if (auto* h = MessageCenter::Handler<SystemMessageHandler>(EMessageType::eMT_SystemMessage))
            for (auto& p : h->m_SystemMessageQueue) out.push_back(p.Content);
        return out;
    }
    static std::string LastToast() {
        const auto t = Toasts();
        return t.empty() ? std::string("<none>") : t.back();
    }
    // A handle, not a pointer: an answered box closes itself, and the frames a test
    // waits for the world's answer may already have destroyed it.
    engine::Ref<WindowCheck> Box() {
        WindowCheck* w = nullptr;
        Until([&] {
            w = dynamic_cast<WindowCheck*>(UIManager::GetWindowUI(EUI::window_check));
            return w && w->IsOpened();
        });
        return engine::Ref<WindowCheck>(w);
    }
    void CloseBox(const engine::Ref<WindowCheck>& box) {
        if (box) UIManager::OnDestroyWindowUI(box->gameObject());
        m_Rt->Frames(2);
    }
    DateUI* OpenDate(EDateClass lead) {
        WindowDate::OpenDateUI(lead);
        if (!Until([] { return UIManager::IsTopUI(EUI::ui_date); })) return nullptr;
        return UIManager::GetUI<DateUI>(EUI::ui_date);
    }
    OutDoorUI* OpenOutDoor() {
        UIManager::LoadUI<OutDoorUI>(EUI::ui_outdoor, true);
        if (!Until([] { return UIManager::IsTopUI(EUI::ui_outdoor); })) return nullptr;
        return UIManager::GetUI<OutDoorUI>(EUI::ui_outdoor);
    }
    static bool Active(const engine::GameObject* go) { return go && go->activeSelf(); }
    template <class T>
    static bool Active(const engine::Ref<T>& c) {
        if constexpr (std::is_same_v<T, engine::GameObject>) return Active(c.get());
        else return c && c->gameObject()->activeSelf();
    }
    static std::string Text(const engine::UIText* t) { return t ? t->text() : std::string("<none>"); }
    static float Alpha(const OutDoorLoc& loc) { return loc.m_Canvus ? loc.m_Canvus->alpha() : -1; }

    zytest::ZyServerProcess m_Server;
    engine::Ref<engine::GameObject> m_QueryDB;
    UIManager* m_Manager = nullptr;
};

TEST_F(SampleWorldDateTest, TheFirstLeadsChapterShowsItsSlotsAndEachTapGoesWhereItsPositionSays) {
    DateUI* date = OpenDate(EDateClass::eDC_Char1);
    ASSERT_TRUE(date);
    EXPECT_TRUE(Active(date->m_CharPage[0]));
    EXPECT_FALSE(Active(date->m_CharPage[1]));
    EXPECT_EQ(Text(date->m_KeyNum.get()), "3/5");
    // Two chapters of six rows: the story 3001 at the open position, the date stages 3002 to
    // 3006 after it; the second chapter wholly locked.
    ASSERT_EQ(date->m_ChpaterItem.size(), 2u);
    DateChapterItem& chapter = *date->m_ChpaterItem[0];
    EXPECT_EQ(Text(chapter.m_ChapName.get()), "第一章");
    ASSERT_EQ(chapter.m_Items.size(), 7u);
    DateStageItem& story = *chapter.m_Items[0];
    DateStageItem& stage = *chapter.m_Items[1];
    EXPECT_TRUE(Active(story.m_Newest));
    EXPECT_FALSE(Active(story.m_Lock));
    EXPECT_TRUE(Active(stage.m_Lock));
    EXPECT_FALSE(Active(stage.m_Newest));
    EXPECT_EQ(Text(stage.m_Number.get()), "2");
    EXPECT_EQ(Text(story.m_Number.get()), "序章");  // stage 1 keeps the template's label
    for (size_t i = 2; i < 6; ++i) {
        EXPECT_TRUE(Active(chapter.m_Items[i]->m_Item)) << i;
        EXPECT_TRUE(Active(chapter.m_Items[i]->m_Lock)) << i;
        EXPECT_EQ(Text(chapter.m_Items[i]->m_Number.get()), std::to_string(i + 1));
    }
    EXPECT_FALSE(Active(chapter.m_Items[6]->m_Item));
    DateChapterItem& next = *date->m_ChpaterItem[1];
    EXPECT_EQ(Text(next.m_ChapName.get()), "第二章");
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_TRUE(Active(next.m_Items[i]->m_Lock)) << i;
        EXPECT_FALSE(Active(next.m_Items[i]->m_Newest)) << i;
    }
    EXPECT_EQ(Text(next.m_StarRewardTxt.get()), "0/15");
    // Star rewards of type 4, chapter 1: none reached against the target of parameter 192.
    EXPECT_TRUE(Active(chapter.m_StarRewardBtn));
    EXPECT_EQ(Text(chapter.m_StarRewardTxt.get()), "0/15");
    EXPECT_FALSE(Active(chapter.m_StarRewardHint));
    // The dot: a reward reached and not claimed; all claimed, none.
    {
        ASSERT_GE(chapter.m_Data.size(), 2u);
        ASSERT_FALSE(chapter.m_RowData.empty());
        const ZyMainMapQueryRow& row = *chapter.m_Data[1];
        const int32_t cls = static_cast<int32_t>(row.m_Class), type = static_cast<int32_t>(row.m_Type);
        int32_t first = chapter.m_RowData[0]->m_StateStar;
        for (const StarAmountQueryRow* r : chapter.m_RowData) first = std::min(first, r->m_StateStar);
        struct StarCase {
            int32_t stars;
            bool claimed, dot;
        };
        for (const StarCase& c : {StarCase{first - 1, false, false}, StarCase{first, false, true}, StarCase{first, true, false}}) {
            SCOPED_TRACE(std::to_string(c.stars) + (c.claimed ? " claimed" : ""));
            DB::Stage()->UpdateChapterStar(cls, type, row.m_Chapter, c.stars);
            if (c.claimed)
                for (const StarAmountQueryRow* r : chapter.m_RowData) DB::Stage()->UpdateRewardStar(r->ID());
            date->SetChapterData();
            EXPECT_EQ(Text(chapter.m_StarRewardTxt.get()), std::to_string(c.stars) + "/15");
            EXPECT_EQ(Active(chapter.m_StarRewardHint), c.dot);
        }
        DB::Stage()->UpdateChapterStar(cls, type, row.m_Chapter, 0);
        DB::Stage()->m_RewardStarSet.clear();
        date->SetChapterData();
    }
    // The second lead has no star-reward rows: the button hides.
    date->m_DateClass = EDateClass::eDC_Char2;
    date->SetChapterData();
    EXPECT_FALSE(Active(chapter.m_StarRewardBtn));
    date->m_DateClass = EDateClass::eDC_Char1;
    date->SetChapterData();

    // The tap table against the real screen: each position's outcome.
    StageDB& stages = *DB::Stage();
    stage.ClickStage();  // locked within the open chapter
    EXPECT_EQ(LastToast(), "完成「第一章」第1關後開啟");
    stages.m_DateOpen[EDateClass::eDC_Char1].SetData(0, 1);  // a later chapter: names the chapter before
    date->SetChapterData();
    EXPECT_TRUE(Active(story.m_Lock));
    story.ClickStage();
    EXPECT_EQ(LastToast(), "完成「序章」後開啟");
    EXPECT_TRUE(Calls("UIEnterDialogStage").empty());
    stages.m_DateOpen[EDateClass::eDC_Char1].SetData(1, 2);
    date->SetChapterData();
    EXPECT_FALSE(Active(stage.m_Lock));
    EXPECT_TRUE(Active(stage.m_Newest));
    stage.ClickStage();  // the date stage: the stage window on its row
    WindowMapInfo* window = nullptr;
    ASSERT_TRUE(Until([&window] {
        window = dynamic_cast<WindowMapInfo*>(UIManager::GetWindowUI(EUI::window_map));
        return window != nullptr;
    }));
    EXPECT_EQ(stages.CurrentStageID(), 3002);
    UIManager::OnDestroyWindowUI(window->gameObject());
    m_Rt->Frames(2);
    // The story slot: one enter request with its id. The request stays in the script here: the
    // world's answer would load the dialogue scene, which the road test plays end to end.
    Run("DateTestEntered = '' UIEnterDialogStage = function(id) DateTestEntered = DateTestEntered .. id .. ';' end");
    story.ClickStage();
    EXPECT_EQ(Global("DateTestEntered"), "3001;");
}

TEST_F(SampleWorldDateTest, DateKeysAreBoughtAtTheNextPriceUntilTheCapacityRefuses) {
    DateUI* date = OpenDate(EDateClass::eDC_Char1);
    ASSERT_TRUE(date);
    CharData& p = *DB::Char()->GetCharData();
    ASSERT_EQ(p.DateKey().Keys(), 3);
    const int32_t gems = p.Diamond();
    const struct { const char* price; const char* call; int32_t keys; } buys[] = {
        {"花費20鑽石購買1把約會鑰匙？", "UIBuyItemmall(1021,1,0)", 4},
        {"花費40鑽石購買1把約會鑰匙？", "UIBuyItemmall(1022,1,0)", 5},
    };
    size_t n = 0;
    for (const auto& b : buys) {
        date->BuyKey();
        engine::Ref<WindowCheck> box = Box();
        ASSERT_TRUE(box) << b.price;
        EXPECT_EQ(Text(box->m_TxtContentMid.get()), b.price);
        box->OnYesButton();
        ASSERT_EQ(Calls("UIBuyItemmall").size(), ++n);
        EXPECT_EQ(Calls("UIBuyItemmall").back(), b.call);
        ASSERT_TRUE(Until([&] { return p.DateKey().Keys() == b.keys; })) << b.call;
        // The key label follows the player's refresh.
        EXPECT_TRUE(Until([&] { return Text(date->m_KeyNum.get()) == std::to_string(b.keys) + "/5"; }));
        CloseBox(box);
    }
    EXPECT_EQ(DB::Itemmall()->GetPayBuyTimes(EItemmallBuyType::eIB_DateKey), 2);
    EXPECT_EQ(p.Diamond(), gems - 60);
    // 5 + 1 passes the capacity of parameter 132: the one-button box, no purchase.
    date->BuyKey();
    engine::Ref<WindowCheck> box = Box();
    ASSERT_TRUE(box);
    EXPECT_EQ(Text(box->m_TxtContentMid.get()), "約會鑰匙已達上限");
    box->OnYesButton();
    EXPECT_EQ(Calls("UIBuyItemmall").size(), 2u);
}

TEST_F(SampleWorldDateTest, APlacesPanelFadesTheOthersListsItsOutingsAndUnlocksWithDateCoins) {
    OutDoorUI* out = OpenOutDoor();
    ASSERT_TRUE(out);
    ASSERT_EQ(out->m_Locs.size(), 8u);
    CharData& p = *DB::Char()->GetCharData();
    EXPECT_EQ(Text(out->m_CurrencyValue.get()), std::to_string(p.Date()));
    ASSERT_EQ(p.Date(), 5);
    for (auto& loc : out->m_Locs) EXPECT_FLOAT_EQ(Alpha(*loc), 1.0f);

    // Place 1: its normal outing only (the special 102 is elsewhere).
    out->m_Locs[0]->OpenInfoList();
    EXPECT_EQ(Text(out->m_WindowLocName.get()), "林柏宇的家");
    EXPECT_FLOAT_EQ(Alpha(*out->m_Locs[0]), 1.0f);
    for (size_t i = 1; i < 8; ++i) EXPECT_FLOAT_EQ(Alpha(*out->m_Locs[i]), 0.3f) << i;
    ASSERT_GE(out->m_WindowList.size(), 1u);
    OutDoorInfo& normal = *out->m_WindowList[0];
    ASSERT_TRUE(normal.m_Data);
    EXPECT_EQ(normal.m_Data->m_Id, 101);
    EXPECT_TRUE(Active(normal.m_Go));
    EXPECT_FALSE(Active(normal.m_Unlock));
    EXPECT_EQ(normal.m_Item->name(), "0");
    out->CloseWindowInfo();
    for (auto& loc : out->m_Locs) EXPECT_FLOAT_EQ(Alpha(*loc), 1.0f);

    // Place 5: no normal outing, the granted special 102 locked at 2 coins.
    out->OpenInfo(EOutDoorType::eODT_Place1);
    EXPECT_EQ(Text(out->m_WindowLocName.get()), "咖啡廳");
    EXPECT_FALSE(Active(out->m_WindowList[0]->m_Item));
    EXPECT_EQ(out->m_WindowList[0]->m_Item->name(), "Empty");
    ASSERT_GE(out->m_WindowList.size(), 2u);
    OutDoorInfo& special = *out->m_WindowList[1];
    ASSERT_TRUE(special.m_Data);
    EXPECT_EQ(special.m_Data->m_Id, 102);
    EXPECT_TRUE(Active(special.m_Unlock));
    EXPECT_FALSE(Active(special.m_Unread));
    EXPECT_FALSE(Active(special.m_Go));
    EXPECT_EQ(Text(special.m_Cost.get()), "2");
    // A tap asks first; the unlock costs the coins and the entry turns new.
    special.GoOutDoorOrUnlock();
    engine::Ref<WindowCheck> box = Box();
    ASSERT_TRUE(box);
    EXPECT_EQ(Text(box->m_TxtContentMid.get()), "花費2紀事鑰匙解鎖這次外出？");
    EXPECT_TRUE(Calls("UIEnterSpecialOutDoor").empty());
    box->OnYesButton();
    EXPECT_EQ(Calls("UIUnlockSpecialOutDoor"), std::vector<std::string>{"UIUnlockSpecialOutDoor(102)"});
    ASSERT_TRUE(Until([&] { return !Active(special.m_Unlock); }));
    EXPECT_TRUE(Active(special.m_Unread));
    EXPECT_EQ(p.Date(), 3);
    EXPECT_EQ(Text(out->m_CurrencyValue.get()), "3");
    CloseBox(box);
    // Unlocked, a tap enters it (kept in the script: the world's answer would load the dialogue scene).
    Run("DateTestEntered = '' UIEnterSpecialOutDoor = function(id) DateTestEntered = DateTestEntered .. id .. ';' end");
    special.GoOutDoorOrUnlock();
    EXPECT_EQ(Global("DateTestEntered"), "102;");

    // Place 6: the special 202 asks 50 coins: refused, and where to get them opens.
    out->OpenInfo(EOutDoorType::eODT_Place2);
    ASSERT_GE(out->m_WindowList.size(), 2u);
    ASSERT_TRUE(out->m_WindowList[1]->m_Data);
    EXPECT_EQ(out->m_WindowList[1]->m_Data->m_Id, 202);
    out->m_WindowList[1]->GoOutDoorOrUnlock();
    EXPECT_EQ(LastToast(), "紀事鑰匙不足");
    EXPECT_TRUE(Until([] { return UIManager::GetWindowUI(EUI::window_getway_item) != nullptr; }));
    EXPECT_EQ(Calls("UIUnlockSpecialOutDoor").size(), 1u);
    EXPECT_EQ(Global("DateTestEntered"), "102;");
}

TEST_F(SampleWorldDateTest, APlacesDotFollowsItsOutingsAndEveryOpenAndCloseAsksItsRemoval) {
    OutDoorUI* out = OpenOutDoor();
    ASSERT_TRUE(out);
    ZyDB::RedPointDB& dots = *DB::RedPoint();
    // Outing 102 is at place 5, 201 at place 2.
    dots.AddRedPoint(ERedPointType::eRPT_OutDoor, std::make_shared<ZyDB::RedPointDB::IdSet>(ZyDB::RedPointDB::IdSet{102}));
    out->SetHint();
    const bool unlocked = dots.IsRedPointSystemUnlock(ERedPointSystem::eRPS_13_Outdoor);
    for (size_t i = 0; i < 8; ++i) EXPECT_EQ(Active(out->m_Locs[i]->m_Hint), unlocked && i == 4) << i;
    out->OpenInfo(EOutDoorType::eODT_Char2Home);  // no dot of place 2: nothing asked
    EXPECT_TRUE(Calls("UIRemoveRedPoint").empty());
    out->CloseWindowInfo();
    EXPECT_TRUE(Calls("UIRemoveRedPoint").empty());
    // Open and close each ask once, before the server has answered the first.
    out->OpenInfo(EOutDoorType::eODT_Place1);
    out->CloseWindowInfo();
    EXPECT_EQ(Calls("UIRemoveRedPoint"), (std::vector<std::string>{"UIRemoveRedPoint(7,102)", "UIRemoveRedPoint(7,102)"}));
    ASSERT_TRUE(Until([&] { auto ids = dots.GetRedPointByType(ERedPointType::eRPT_OutDoor); return !ids || ids->empty(); }));
    EXPECT_FALSE(Active(out->m_Locs[4]->m_Hint));
}

}  // namespace

namespace {

TEST_F(SampleWorldDateTest, AnEnteredOutingWithoutARowScriptOrPlayableKindIsIgnoredAndOddKindsAreLogged) {
    OutDoorUI* out = OpenOutDoor();
    ASSERT_TRUE(out);
    OutDoorDB& outings = *DB::OutDoor();
    MiscDB& misc = *DB::Misc();
    SceneLoader::m_IsSceneLoading = false;  // the login's own scene request is not this test's
    // No row: nothing is set or loaded.
    outings.SetEnterOutDoorID(999);
    out->Refresh(ERefresh::eER_EnterOutDoor, nullptr);
    EXPECT_EQ(outings.m_NowSelecetOutDoor, nullptr);
    EXPECT_FALSE(SceneLoader::m_IsSceneLoading);
    // An event outing has a script but no play type here: logged, nothing played.
    outings.SetEnterOutDoorID(103);
    out->Refresh(ERefresh::eER_EnterOutDoor, nullptr);
    EXPECT_TRUE(m_Log->Contains("EnterOutDoor Unmaintained outdoor type(3)"));
    EXPECT_EQ(outings.m_NowSelecetOutDoor, nullptr);
    EXPECT_EQ(misc.DialogPlayType(), ZyDB::EDialogPlayType::eDPT_None);
    EXPECT_FALSE(SceneLoader::m_IsSceneLoading);
    // On tap an event outing sends nothing; a kind the screen does not know is logged.
    OutDoorInfo& entry = *out->m_WindowList[0];
    entry.m_Data = QueryDB::OutDoor()->GetDataByID(103);
    ASSERT_TRUE(entry.m_Data);
    entry.GoOutDoorOrUnlock();
    OutDoorQueryRow odd = *entry.m_Data;
    odd.m_EventType = static_cast<EOutDoorEventType>(7);
    entry.m_Data = &odd;
    entry.GoOutDoorOrUnlock();
    EXPECT_TRUE(m_Log->Contains("GoOutDoor unmaintained OutDoorEventType(7)"));
    EXPECT_TRUE(Calls("UIEnterNormalOutDoor").empty());
    EXPECT_TRUE(Calls("UIEnterSpecialOutDoor").empty());
    entry.m_Data = nullptr;
    SceneLoader::m_IsSceneLoading = false;
}

}  // namespace
