// The rename, profile-text, where-to-get and developer command windows over the
// packed sample world.
#include <array>
#include <string>
#include <vector>

#include "client/common/Util.h"
#include "client/store/core/SystemLockData.h"
#include "client/store/items/RecommendActivityQueryData.h"
#include "client/store/items/WelfareDB.h"
#include "client/store/player/ActivityDB.h"
#include "client/store/player/StageDB.h"
#include "client/tables/AvatarFrameQueryTable.h"
#include "client/tables/MemoryQueryTable.h"
#include "client/store/player/TeamDB.h"
#include "client/store/player/CharRecords.h"
#include "client/tables/CardQueryTable.h"
#include "client/tables/DropQueryTable.h"
#include "client/tables/ItemQueryTable.h"
#include "client/tables/MainMapQueryTable.h"
#include "client/ui/routes/date/DateTypes.h"
#include "client/ui/routes/date/DateUI.h"
#include "client/ui/stage/MapUI.h"
#include "client/ui/wish/WishTypes.h"
#include "client/ui/stage/StageServices.h"
#include "client/ui/widgets/windows/CommonWindowServices.h"
#include "client/ui/widgets/windows/CommonWindowTypes.h"
#include "client/ui/widgets/windows/WindowChangeName.h"
#include "client/ui/widgets/windows/WindowGetWay.h"
#include "engine/core/PlayerPrefs.h"
#if ZY_DEVELOPER_WINDOWS
#include <algorithm>
#include <mutex>

#include "client/ui/widgets/windows/WindowGM.h"
#include "engine/template/TypeRegistry.h"
#include "engine/text/Text.h"
#include "engine/ui/Dropdown.h"
#include "tests/engine/web/LocalHttpServer.h"
#endif
#include "engine/ui/InputField.h"
#include "tests/client/ui/shops/ShopTest.h"

namespace {

using shoptest::EUI;
using Kind = WindowChangeName::EChangeNameInputType;
using W = EZyItemGetWayType;

// Opens windows, drives them by direct handler calls or button events, then reads back their
// texts, toasts, message boxes and the requests they would send. This base fixture puts recorders
// in place of the Lua send functions and gives the player a known name; the where-to-get and
// gateway fixtures derive from it and add hooks of their own. A test puts its data into a window
// before calling Init, and where a window or screen closes over several frames the test waits for
// it instead of checking once.
class NameWindowTest : public shoptest::ShopTest {
protected:
    void SetUp() override {
        ShopTest::SetUp();
        RegisterCommonWindowTypes();
        // Each send function is replaced by one that joins its own name and its arguments with
        // commas and appends the line to Requests, so a team rename reads "UISetTeamName,2,星光隊".
        // Counting with select("#") keeps a nil in the middle of the arguments, which then shows
        // as "nil" instead of cutting the line short.
        ASSERT_EQ(luaL_dostring(m_L, R"(
            for _, name in ipairs({ "UIChangeName", "UISetTeamName", "UISetSelfInfo" }) do
                _G[name] = function(...)
                    local parts = { name }
                    for i = 1, select("#", ...) do parts[#parts + 1] = tostring((select(i, ...))) end
                    Requests[#Requests + 1] = table.concat(parts, ",")
                end
            end)"),
                  0);
        // The name differs from the defaults 蘇 and 曉晴 that emptied fields take, so a test can tell
        // a pre-filled field from a defaulted one.
        Player().SetSurName("林");
        Player().SetGivenName("小美");
    }
    // The form type and team number go in before Init, which builds the form from them. The team
    // number counts from zero and is shown one higher: team 2 appears as 隊伍3. The result can be
    // null, so callers assert it before use.
    WindowChangeName* OpenName(int32_t type, int32_t team = 0) {
        auto* w = OpenWindow<WindowChangeName>(EUI::window_changename, [type, team](WindowChangeName* w) {
            w->m_Type = type;
            w->m_TeamType = team;
            w->Init();
        });
        return w;
    }
    // Maps an input kind to its field. The switch has no default label, which lets a compiler warn
    // when a kind is added without a case; the null return serves values outside the enum.
    static engine::InputField* Field(WindowChangeName* w, Kind k) {
        switch (k) {
            case Kind::eCNIT_SurName: return w->m_SurName.get();
            case Kind::eCNIT_GivenName: return w->m_GivenName.get();
            case Kind::eCNIT_Cat: return w->m_CatName.get();
            case Kind::eCNIT_Team: return w->m_TeamName.get();
        }
        return nullptr;
    }
    // Waits for the window to go, because a confirmed window may need some frames to close. False
    // means it was still there when the wait gave up.
    bool Closed(EUI eui) {
        return Until([eui] { return !UIManager::IsExistWindowUI(eui); });
    }
};

// The limits count characters, not bytes: three for a surname, four for a given name, eight for a
// cat and ten for a team, so the twelve characters typed for the team keep the first ten. Removal
// comes before the default: a dingbat followed by an emoji leaves nothing, and the empty given
// name then becomes 曉晴.
TEST_F(NameWindowTest, FieldsAreCleanedCutAndDefaultedWhenAnEditEnds) {
    struct Case {
        int32_t form;
        Kind kind;
        std::string typed, want;
    } cases[] = {
        {0, Kind::eCNIT_SurName, "歐陽王子", "歐陽王"},                 // four characters: cut to three
        {0, Kind::eCNIT_SurName, "\xF0\x9F\x98\x80王", "王"},           // an emoji outside the BMP
        {0, Kind::eCNIT_SurName, "\xEE\x80\x80李", "李"},               // private use U+E000
        {0, Kind::eCNIT_GivenName, "\xE2\x9C\x82美美", "美美"},         // the dingbat U+2702
        {0, Kind::eCNIT_GivenName, "\xCD\xB8小", "小"},                 // unassigned U+0378
        {0, Kind::eCNIT_GivenName, "\xE2\x9C\x82\xF0\x9F\x98\x80", "曉晴"},  // only removed characters: the default
        {0, Kind::eCNIT_SurName, "", "蘇"},
        {0, Kind::eCNIT_GivenName, "abcdef", "abcd"},
        {2, Kind::eCNIT_Team, "", "隊伍3"},
        {2, Kind::eCNIT_Team, "一二三四五六七八九十十一", "一二三四五六七八九十"},
        {1, Kind::eCNIT_Cat, "小花小花小花小花貓", "小花小花小花小花"},
    };
    for (const Case& c : cases) {
        // Team number 2 is passed to all forms, but only the team form makes use of it: its
        // emptied field becomes 隊伍3.
        WindowChangeName* w = OpenName(c.form, 2);
        ASSERT_TRUE(w);
        engine::InputField* f = Field(w, c.kind);
        ASSERT_TRUE(f);
        f->SetText(c.typed);
        // The check is called by hand in place of the event that ends an edit, after the raw text
        // has been put into the field.
        w->CheckInput(c.kind);
        EXPECT_EQ(f->text(), c.want) << c.typed;
        // Destroying the window and running a frame gives the next case a new window, with no text
        // left from this one.
        UIManager::OnDestroyWindowUI(w->gameObject());
        Frames(1);
    }
}

// Two confirmations on one window. The first has an empty surname and a banned given name: the box
// reports the banned word, nothing is sent and the window stays usable. The second has the given
// name emptied as well, so both defaults are sent, surname first.
TEST_F(NameWindowTest, ConfirmSendsDefaultsAndRefusesBannedWords) {
    WindowChangeName* w = OpenName(WindowChangeName::eCNT_Character);
    ASSERT_TRUE(w);
    EXPECT_EQ(TextAt(w->gameObject(), "window/title"), "更改名字");
    EXPECT_EQ(w->m_SurName->text(), "林");
    EXPECT_TRUE(Shown(w->gameObject(), "window/char"));
    EXPECT_FALSE(Shown(w->gameObject(), "window/cat"));
    w->m_SurName->SetText("");
    w->m_GivenName->SetText("笨蛋");
    w->OnAdmit();
    EXPECT_EQ(BoxText(), "名稱含有不當文字，請重新輸入。");
    CloseBox();
    // Checked before the second attempt, so the single request found later can only come from that
    // one.
    EXPECT_TRUE(Requests().empty());
    w->m_GivenName->SetText("");
    w->OnAdmit();
    EXPECT_EQ(Requests(), std::vector<std::string>{"UIChangeName,蘇,曉晴"});
    EXPECT_TRUE(Closed(EUI::window_changename));
}

// The toast is looked for straight after OnAdmit with no frame run in between, so it can't depend
// on an answer from the server. The request carries the zero-based number 2 although the title
// says 隊伍3.
TEST_F(NameWindowTest, ATeamWithoutANameIsTitledByItsNumberAndARenameToastsAtOnce) {
    WindowChangeName* w = OpenName(WindowChangeName::eCNT_Team, 2);
    ASSERT_TRUE(w);
    EXPECT_EQ(TextAt(w->gameObject(), "window/title"), "隊伍3");
    EXPECT_EQ(w->m_TeamName->text(), "隊伍3");
    EXPECT_EQ(TextAt(w->gameObject(), "window/content"), "請輸入新的隊伍名稱");
    w->m_TeamName->SetText("星光隊");
    w->OnAdmit();
    EXPECT_EQ(Requests(), std::vector<std::string>{"UISetTeamName,2,星光隊"});
    auto t = Toasts();
    EXPECT_NE(std::find(t.begin(), t.end(), "隊伍名稱已修改"), t.end());
    EXPECT_TRUE(Closed(EUI::window_changename));
}

// The check holds a callback, a reference to its owner and a flag that says whether the owner
// counts. Two rounds run, one with the owner alive and one with it destroyed before the
// confirmation. Both store the name in CarrierObject and close the window, but only the first
// calls back, so the list ends with one name and not two.
TEST_F(NameWindowTest, TheCatFormCallsItsCheckOnlyWhileItsOwnerLives) {
    std::vector<std::string> named;
    engine::GameObject* owner = engine::GameObject::Create("cat_screen");
    // The check refers to this component and not to the object, so destroying the object ends the
    // component and with it the check.
    auto* ownerComp = owner->AddComponent<engine::Button>();
    for (bool alive : {true, false}) {
        auto* w = OpenWindow<WindowChangeName>(EUI::window_changename, [&](WindowChangeName* w) {
            w->m_Type = WindowChangeName::eCNT_Cat;
            w->m_EventTriggerCheck = {[&named](const std::string& n) { named.push_back(n); }, engine::Ref<engine::Component>(ownerComp), true};
            w->Init();
        });
        ASSERT_TRUE(w);
        EXPECT_EQ(w->m_CatName->text(), "cat");  // no pet record
        w->m_CatName->SetText("");
        // An empty cat name is refused with a box, unlike the character and team forms, which fill
        // in a default. The window stays open and the same one is confirmed again below.
        w->OnAdmit();
        EXPECT_EQ(BoxText(), "請輸入名字");
        CloseBox();
        // The owner goes while the window is already open, so its life has to be tested at
        // confirmation and not just when the window is set up. The frame lets the destruction take
        // effect.
        if (!alive) {
            engine::Destroy(owner);
            Frames(1);
        }
        w->m_CatName->SetText("咪咪");
        w->OnAdmit();
        EXPECT_EQ(w->CarrierObject, std::optional<std::string>("咪咪"));
        EXPECT_TRUE(Closed(EUI::window_changename));
    }
    EXPECT_EQ(named, std::vector<std::string>{"咪咪"});
    // An empty check is invalid because it has no callback. A callback without an owner is valid
    // as long as the flag says that the owner doesn't count.
    EXPECT_FALSE(WindowChangeName::IsDelegateValid({}));
    EXPECT_TRUE(WindowChangeName::IsDelegateValid({[](const std::string&) {}, {}, false}));
}

// SetText itself triggers the change handling here, so no extra call is needed. Twenty-five
// characters are cut to twenty, and a banned word is masked with one star for each character (笨蛋
// becomes **) where the name form would refuse it.
TEST_F(NameWindowTest, TheProfileTextIsMaskedAndCutAtEachChangeAndAnUnchangedOneIsNotSent) {
    Player().SetSelfInfo(std::string("你好"));
    auto* w = OpenWindow<WindowSetSelfInfo>(EUI::window_setselfinfo, [](WindowSetSelfInfo* w) { w->Init(); });
    ASSERT_TRUE(w);
    EXPECT_EQ(w->m_Input->text(), "你好");
    w->m_Input->SetText("一二三四五六七八九十一二三四五六七八九十一二三四五");
    EXPECT_EQ(w->m_Input->text(), "一二三四五六七八九十一二三四五六七八九十");
    w->m_Input->SetText("你是笨蛋嗎");
    EXPECT_EQ(w->m_Input->text(), "你是**嗎");
    w->m_Input->SetText("");
    w->OnAdmit();
    EXPECT_EQ(BoxText(), "請輸入名字");
    CloseBox();
    // This is the text the window opened with, so the confirmation closes the window and sends
    // nothing. The reopened window below gets a different text, which shows that the missing
    // request came from the comparison.
    w->m_Input->SetText("你好");
    w->OnAdmit();
    Frames(1);
    EXPECT_FALSE(UIManager::IsExistWindowUI(EUI::window_setselfinfo));  // destroyed at once
    EXPECT_TRUE(Requests().empty());
    // The first window is destroyed by now, so the pointer has to be replaced before it is used
    // again.
    w = OpenWindow<WindowSetSelfInfo>(EUI::window_setselfinfo, [](WindowSetSelfInfo* w) { w->Init(); });
    ASSERT_TRUE(w);
    w->m_Input->SetText("新的簡介");
    w->OnAdmit();
    EXPECT_EQ(Requests(), std::vector<std::string>{"UISetSelfInfo,新的簡介"});
}

// --- where to get ---

class GetWayTest : public NameWindowTest {
protected:
    // The page hook records the numbers it is given in m_Pages, so a test can see which page of
    // the card screen was asked for without the real screen reacting.
    void SetUp() override {
        NameWindowTest::SetUp();
        CardScreenService::SetPage.Fill([this](ZyUI::UI*, int32_t page) { m_Pages.push_back(page); });
    }
    // The hook is static and its lambda holds this fixture's address. It has to be cleared before
    // the fixture is gone, or a later call would write into a dead object.
    void TearDown() override {
        CardScreenService::SetPage.Clear();
        NameWindowTest::TearDown();
    }
    // The item id is set before Init because the list of sources is built from it. Many tests open
    // item 304 just to get a window with a row template and then make rows of their own.
    WindowGetWayItem* OpenItem(int32_t id) {
        return OpenWindow<WindowGetWayItem>(EUI::window_getway_item, [id](WindowGetWayItem* w) {
            w->m_GetItemID = id;
            w->Init();
        });
    }
    static StageDB& Stages() { return *DB::Stage(); }
    // The hard map's lock (row 9) open.
    static void UnlockHard() {
        if (SystemLockState* s = DB::Char()->GetSystemLockData().Find(9)) s->m_isLock = false;
    }
    // No toast on screen or waiting.
    void ClearToasts() {
        if (WindowUI* w = UIManager::GetWindowUI(EUI::window_screenhint)) UIManager::OnDestroyWindowUI(w->gameObject());
        // Toasts live in two places, the hint window and the handler's queue. Removing the window
        // alone would let a waiting message appear later and be taken for the result of the next
        // click.
        if (auto* h = MessageCenter::Handler<SystemMessageHandler>(EMessageType::eMT_SystemMessage)) h->m_SystemMessageQueue.clear();
        Frames(1);
    }
    // Null for an id without a row, such as 999999, so callers that need the row assert it first.
    static const ZyMainMapQueryRow* Row(int32_t id) { return QueryDB::MainMap()->GetDataByID(id); }
    std::vector<int32_t> m_Pages;
};

// Checks the listed sources against the drop tables, so a source that names a stage must lead to
// one that really gives item 304. The second half reuses the open window for item 3, whose held
// amount is the sum of two currencies.
TEST_F(GetWayTest, TheItemWindowListsItsSourcesAndShowsBothGemKinds) {
    WindowGetWayItem* w = OpenItem(304);
    ASSERT_TRUE(w);
    // the places that drop the crystal: the hard stage 1-1, the singing contest show, the new-voice contest
    ASSERT_EQ(w->m_GetWays.size(), 3u);
    EXPECT_EQ(w->m_GetWays[0]->m_txt->text(), Util::GetTextIndex(ETextIndex::eTI_2002_Hard) + "關卡 1-1");
    EXPECT_EQ(w->m_GetWays[1]->m_txt->text(), "娛樂通告");  // the shows' screen, named whole
    EXPECT_EQ(w->m_GetWays[2]->m_Data.m_GetWay, W::eGW_NewVoice);
    // a stage named as the crystal's source drops it
    for (const auto& way : w->m_GetWays) {
        if (way->m_Data.m_GetWay != W::eGW_MainStage && way->m_Data.m_GetWay != W::eGW_EliteStage) continue;
        const ZyMainMapQueryRow* stage = Row(way->m_Data.m_GetWayID);
        ASSERT_TRUE(stage) << way->m_Data.m_GetWayID;
        const DropQueryRow* drop = QueryDB::Drop()->GetDataByID(stage->m_GetItem);
        ASSERT_TRUE(drop) << way->m_Data.m_GetWayID;
        bool drops = false;
        // A stage can drop the item through either of two lists, so finding it in one of them is
        // enough.
        for (const auto* list : {&drop->m_Scrop1Drop, &drop->m_ExtDrop})
            for (const DropData& d : *list) drops = drops || d.m_ID == 304;
        EXPECT_TRUE(drops) << "stage " << way->m_Data.m_GetWayID << " does not drop the crystal";
    }
    // The rows are made from this template, so it has to stay hidden or it would show as one row
    // too many.
    EXPECT_FALSE(w->m_Template->activeSelf());
    Player().Currency[static_cast<size_t>(ECurrencyType::eCI_PayGem)] = 30;
    Player().Currency[static_cast<size_t>(ECurrencyType::eCI_FreeGem)] = 12;
    const ZyItemQueryRow* gem = QueryDB::Item()->GetDataByID(3);
    ASSERT_TRUE(gem);
    // Paid and free gems count as one amount: 30 + 12 = 42.
    EXPECT_EQ(Util::GetHeldAmount(*gem), 42);
    w->m_GetItemID = 3;
    // Refills the open window for the new id without a second Init.
    w->SetGetItemData();
    EXPECT_EQ(w->m_Number->text(), "擁有：42");
    // The bar is the held count divided by the needed one, capped at full: 3 of 10 gives 0.3, and
    // 12 of 10 gives 1, not 1.2. A need of zero gives an empty bar instead of a division by zero.
    EXPECT_EQ(WindowGetWay::FragmentValue(3, 10), 0.3f);
    EXPECT_EQ(WindowGetWay::FragmentValue(12, 10), 1.0f);
    EXPECT_EQ(WindowGetWay::FragmentValue(3, 0), 0.0f);
}

// What the sample world lists as a thing's source is one its player can use: a main-story source is
// a lead's own stage (the shared map's stages are on no lead's way and always show dark), and no
// material of the star-up names the star-up as where it comes from.
TEST_F(GetWayTest, TheSampleItemsSourcesAreStagesOfALeadAndNoStarUpMaterialComesFromTheStarUp) {
    // Counts the main-story sources met in the loop. The check for more than ten afterwards keeps
    // the test from passing when the tables hold hardly any.
    int32_t main = 0;
    for (const ZyItemQueryRow& item : QueryDB::Item()->GetData()) {
        for (const GetWayData& way : item.GetGetWayData()) {
            if (way.m_GetWay == W::eGW_StarUp) {
                // An item counts as star-up material when its description mentions 升星; other items
                // may name the star-up as their source.
                EXPECT_EQ(item.m_Info.find("升星"), std::string::npos) << item.m_Id << " " << item.m_Name;
            }
            if (way.m_GetWay != W::eGW_MainStage) continue;
            ++main;
            const ZyMainMapQueryRow* row = Row(way.m_GetWayID);
            ASSERT_TRUE(row) << item.m_Id;
            bool someLead = false;
            // IsStageSameWay compares the stage with the current m_WayType, so each of the four
            // leads is set in turn and one match is enough. The loop leaves a changed lead behind,
            // which is why the lead is set again before the window opens below.
            for (int32_t lead = 1; lead <= 4; ++lead) {
                Stages().m_WayType = lead;
                someLead = someLead || Stages().IsStageSameWay(row);
            }
            EXPECT_TRUE(someLead) << item.m_Id << " " << item.m_Name << " stage " << way.m_GetWayID;
        }
    }
    EXPECT_GT(main, 10);
    // The sample player (on the first lead's way, in chapter 1) sees none of the star crystal's sources dark.
    Stages().m_WayType = 1;
    Stages().m_WayEndType = 0;
    Stages().m_MainStageOpen.SetData(1, 3);
    // The hard map is open just as far as chapter 1, stage 1, which is the hard stage the crystal
    // comes from.
    Stages().m_HardStageOpen.SetData(1, 1);
    WindowGetWayItem* w = OpenItem(304);
    ASSERT_TRUE(w);
    for (const auto& row : w->m_GetWays) {
        // A row that can't be used has its image coloured plain black, so the test looks for all
        // three channels at zero.
        const engine::Color c = row->m_Item->GetComponent<engine::Image>()->color();
        EXPECT_FALSE(c.r == 0 && c.g == 0 && c.b == 0) << row->m_txt->text();
    }
}

// The expected text is put together from the same text entry as the stage screen's tab, so a
// change of that wording can't make the row and the tab differ unnoticed.
TEST_F(GetWayTest, AHardStageRowNamesTheModeAsTheStageScreensTabDoes) {
    WindowGetWayItem* w = OpenItem(304);
    ASSERT_TRUE(w);
    std::vector<std::unique_ptr<GetWayItem>> rows;
    MakeGetWayRows(w->m_Template.get(), {GetWayData{W::eGW_EliteStage, 2001}}, rows);
    ASSERT_EQ(rows.size(), 1u);
    const std::string tab = Util::GetTextIndex(ETextIndex::eTI_2002_Hard);
    // With an empty tab text the comparison below would also accept a row that names no mode at
    // all.
    ASSERT_FALSE(tab.empty());
    EXPECT_EQ(rows[0]->m_txt->text(), tab + "關卡 1-1");  // the hard map's chapter 1, stage 1
}

// The window gets a card and two held fragments. With no fragment item there is nothing to list
// sources for and the name falls back to question marks, yet the count still shows against the
// number the card needs.
TEST_F(GetWayTest, ACardWithoutFragmentItemShowsNoRowsAndAnUnknownName) {
    const ZyCardQueryRow* card = QueryDB::Card()->GetDataByID(1004);
    ASSERT_TRUE(card);
    auto* w = OpenWindow<WindowGetWay>(EUI::window_getway, [card](WindowGetWay* w) {
        w->m_ClipData = std::make_shared<ClipData>(1004, 2);
        w->m_ClipData->data = card;
        w->Init();
    });
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->m_GetWays.empty());
    EXPECT_EQ(w->m_CardName->text(), "????");
    EXPECT_EQ(w->m_Num->text(), engine::Format("2/{0}", card->m_ComposeNum));
}

// The progress is chosen so that each dark row has one cause. The main map is fully open, which
// leaves only the lead and the branch to darken 1103 and 1202. The hard map's lock is off but none
// of its stages is open, so 2001 fails on the stage and not on the lock. The tour row and the row
// with an unknown stage stay bright, and only the tour one answers with a toast.
TEST_F(GetWayTest, RowsDarkenAndClicksNavigateByKindLockWayAndStack) {
    WindowGetWayItem* w = OpenItem(304);
    ASSERT_TRUE(w);
    Stages().m_WayType = 1;
    Stages().m_WayEndType = 2;  // branch B
    Stages().m_MainStageOpen.SetData(99, 99);
    Stages().m_HardStageOpen.SetData(-1, 0);
    UnlockHard();
    struct Case {
        W kind;
        int32_t id;
        bool dark;
        std::string toast;
    } cases[] = {
        {W::eGW_MainStage, 1103, true, "非主要角色"},     // another lead's stage
        {W::eGW_MainStage, 1202, true, "路線不同"},       // branch A
        {W::eGW_EliteStage, 2001, true, "關卡尚未解鎖"},
        {W::eGW_TourConcert, 0, false, "活動已結束"},     // no open tour: the windows stay
        {W::eGW_MainStage, 999999, false, ""},            // no stage row: nothing
    };
    for (const Case& c : cases) {
        std::vector<std::unique_ptr<GetWayItem>> rows;
        MakeGetWayRows(w->m_Template.get(), {GetWayData{c.kind, c.id}}, rows);
        ASSERT_EQ(rows.size(), 1u);
        auto* img = rows[0]->m_Item->GetComponent<engine::Image>();
        EXPECT_EQ(img->color().r == 0 && img->color().g == 0 && img->color().b == 0, c.dark) << c.id;
        // The go-to mark dims with a dark row and keeps its pink on an open one.
        auto* go = UIElement::Get<engine::UIText>(rows[0]->m_Item.get(), "go");
        ASSERT_TRUE(go);
        EXPECT_EQ(go->color().r < 0.7f, c.dark) << c.id;
        // Without this, a toast from an earlier case could satisfy this one, or spoil a case that
        // expects none.
        ClearToasts();
        rows[0]->GoGet();
        auto t = Toasts();
        if (c.toast.empty()) {
            EXPECT_TRUE(t.empty()) << c.id;
        } else {
            EXPECT_NE(std::find(t.begin(), t.end(), c.toast), t.end()) << c.id << " " << c.toast;
        }
        // The frames give a window that was wrongly told to close the time to go, so finding it
        // afterwards means something.
        Frames(2);
        EXPECT_TRUE(UIManager::IsExistWindowUI(EUI::window_getway_item)) << c.id;
    }
}

// CheckSystemUnlock is not a plain query: for a locked system it also shows that system's hint as
// a toast. With the lock off it returns true, and a main stage passes because that kind of source
// has no lock.
TEST_F(GetWayTest, ALockedSourceShowsItsHintAndDoesNothingElse) {
    WindowGetWayItem* w = OpenItem(304);
    ASSERT_TRUE(w);
    SystemLockState* s = DB::Char()->GetSystemLockData().Find(22);  // the star arena's lock
    ASSERT_TRUE(s);
    s->m_isLock = true;
    EXPECT_FALSE(GetWayItem::CheckSystemUnlock(W::eGW_Star));
    auto t = Toasts();
    EXPECT_NE(std::find(t.begin(), t.end(), "星光大道將在等級提升後開放。"), t.end());
    s->m_isLock = false;
    EXPECT_TRUE(GetWayItem::CheckSystemUnlock(W::eGW_Star));
    EXPECT_TRUE(GetWayItem::CheckSystemUnlock(W::eGW_MainStage));  // no lock for main stages
}

// The memory window's way text by save condition; an empty text hides its button.
TEST_F(GetWayTest, TheMemoryWindowNamesTheStageOutingOrEventThatSavesItOrHidesItsButton) {
    // Only event 9901 is registered, so 9902 below stands for an event that can't be found.
    auto event = std::make_shared<RecommendActivityQueryData>();
    event->m_ID = 9901;
    event->m_Type = ERecommendActivityType::eRAT_TourConcert;
    event->m_Title = "星光巡演";
    DB::Welfare()->AddRecommendActivityQueryData(event);
    using C = EMeomrySaveCondition;
    // The label comes from the stage's row and not from the digits of its id: 1103 is stage 1 of
    // another lead and not stage 3. The value is read as the condition says, so 1002 names a stage
    // under eMSC_Stage but gives no text under eMSC_None or the value 4.
    struct Case {
        C cond;
        int32_t value;
        std::string way;  // empty: the button is hidden
    } cases[] = {
        {C::eMSC_Stage, 1002, "主線 第0章 第2關"},       // type 2, the common story map
        {C::eMSC_Stage, 1102, "林柏宇篇 第1章 第2關"},   // type 4, the first lead's stage
        {C::eMSC_Stage, 1103, "沈知遠篇 第1章 第1關"},   // type 10
        {C::eMSC_Stage, 3201, "挑戰 第1章 第1關"},       // type 27
        {C::eMSC_Stage, 1001, ""},                       // a story stage has no label
        {C::eMSC_Stage, 999999, ""},                     // no stage row
        {C::eMSC_Outdoor, 101, "外出「一起吃宵夜」・林柏宇的家"},
        {C::eMSC_Outdoor, 999999, ""},
        {C::eMSC_Activity, 9901, "活動「星光巡演」"},
        {C::eMSC_Activity, 9902, ""},
        {C::eMSC_None, 1002, ""},
        {static_cast<C>(4), 1002, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.cond)) + " " + std::to_string(c.value));
        MemoryQueryRow row;
        row.m_MemoryName = "初次見面";
        row.m_SaveCondition = c.cond;
        row.m_SaveValue = c.value;
        auto* w = OpenWindow<WindowGetWayMemory>(EUI::window_getway_memory, [&row](WindowGetWayMemory* w) {
            // The window keeps a pointer to a row on this loop's stack. It is therefore destroyed
            // at the end of each round, while the row still exists.
            w->m_Data = &row;
            w->Init();
        });
        ASSERT_TRUE(w);
        EXPECT_EQ(w->m_Name->text(), "初次見面");
        EXPECT_EQ(w->m_WayButton->activeSelf(), !c.way.empty());
        // A hidden button's text is not compared, since nothing is promised about what it holds.
        if (!c.way.empty()) {
            EXPECT_EQ(w->m_WayText->text(), c.way);
        }
        UIManager::OnDestroyWindowUI(w->gameObject());
        Frames(1);
    }
}

// The frame on the player's own icon, evolved or not; an unknown icon card leaves the picture.
TEST_F(GetWayTest, TheAvatarWindowShowsTheFrameOnThePlayersIcon) {
    AvatarFrameQueryRow frame;
    frame.m_Name = "星光框";
    frame.m_Description = "巡演的紀念";
    frame.m_FileName = "card_1002_1_3";
    // The picture name follows from the icon card and the evolved flag: card 1001 gives
    // card_1001_1_3 before and card_1001_2_3 after evolving. The last case has no such card, so no
    // picture is expected.
    struct Case {
        int32_t icon;
        bool evolved;
        std::string picture;
    } cases[] = {{1001, false, "card_1001_1_3"}, {1001, true, "card_1001_2_3"}, {999999, false, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        Player().SetIcon(c.icon);
        Player().IsIconEvolve = c.evolved;
        auto* w = OpenWindow<WindowGetWayAvatar>(EUI::window_getway_avatar, [&frame](WindowGetWayAvatar* w) {
            w->m_Data = &frame;
            // Emptying the icon first means that a picture found later was set by Init. For the
            // unknown card it lets the test see that Init left the icon alone.
            w->m_Icon->SetSprite(nullptr);
            w->Init();
        });
        ASSERT_TRUE(w);
        // Pictures may arrive some frames after Init. The wait watches the icon when one is
        // expected and otherwise the frame, because an icon that never comes would use up the
        // whole wait. The two extra frames then give an unexpected icon the chance to show.
        ASSERT_TRUE(Until([&] { return !c.picture.empty() ? w->m_Icon->sprite() != nullptr : w->m_Frame->sprite() != nullptr; }));
        Frames(2);
        EXPECT_EQ(w->m_Icon->sprite() ? w->m_Icon->sprite()->name() : std::string(), c.picture);
        ASSERT_TRUE(w->m_Frame->sprite());
        EXPECT_EQ(w->m_Frame->sprite()->name(), "card_1002_1_3");
        EXPECT_EQ(w->m_Title->text(), "星光框");
        EXPECT_EQ(w->m_Content->text(), "巡演的紀念");
        UIManager::OnDestroyWindowUI(w->gameObject());
        Frames(1);
    }
}

// Tour and new-voice sources: a given id is the event (the tour's group 0); id 0 takes the
// first event of the kind that is shown now, with the tour's group; none leaves the text.
TEST_F(GetWayTest, EventSourcesNameTheGivenOrTheOpenEventOfTheirKind) {
    // Registers one event in the welfare data; the group is kept in m_TypeValue.
    auto add = [](int32_t id, ERecommendActivityType type, int32_t group, const char* title) {
        auto e = std::make_shared<RecommendActivityQueryData>();
        e->m_ID = id;
        e->m_Type = type;
        e->m_TypeValue = group;
        e->m_Title = title;
        DB::Welfare()->AddRecommendActivityQueryData(e);
    };
    add(9801, ERecommendActivityType::eRAT_TourConcert, 5, "春季巡演");
    add(9802, ERecommendActivityType::eRAT_TourConcert, 7, "夏季巡演");
    add(9803, ERecommendActivityType::eRAT_NewVoice, 3, "新人選拔");
    // Of the three events only 9802 is marked as current. A tour source with id 0 therefore passes
    // over 9801 and gives 9802 with group 7, while a new-voice source with id 0 finds nothing,
    // although 9803 is registered.
    DB::Activity()->AddCurrentActivity(9802, false);
    struct Case {
        W kind;
        int32_t id;
        int32_t event, group;
        std::string text;  // "" : the template's text stays
    } cases[] = {
        {W::eGW_TourConcert, 0, 9802, 7, "巡迴演唱會「夏季巡演」"},
        {W::eGW_TourConcert, 9801, 9801, 0, "巡迴演唱會「春季巡演」"},
        {W::eGW_NewVoice, 0, 0, 0, ""},  // 9803 is not shown now
        {W::eGW_NewVoice, 9803, 9803, 0, "新聲代「新人選拔」"},
        {W::eGW_NewVoice, 9999, 9999, 0, ""},  // no such event
    };
    WindowGetWayItem* w = OpenItem(304);
    ASSERT_TRUE(w);
    // Read from the template so that rows without an event can be compared with the text they were
    // copied with.
    const std::string templateText = UIElement::Get<engine::UIText>(w->m_Template.get(), "txt")->text();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.kind)) + " " + std::to_string(c.id));
        // Starting at -1 shows that FindEvent writes the group itself, also when the result is 0.
        // A given id is returned unchanged even if no event has it, as with 9999.
        int32_t group = -1;
        EXPECT_EQ(GetWayItem::FindEvent(GetWayData{c.kind, c.id}, group), c.event);
        EXPECT_EQ(group, c.group);
        std::vector<std::unique_ptr<GetWayItem>> rows;
        MakeGetWayRows(w->m_Template.get(), {GetWayData{c.kind, c.id}}, rows);
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0]->m_txt->text(), c.text.empty() ? templateText : c.text);
    }
}

// A date source opens the date screen on the lead its stage type names (4, 10, 16, 22; any
// other type none) and closes the windows; a date stage not open yet only toasts.
TEST_F(GetWayTest, ADateSourceOpensTheDateScreenOnItsLeadOrToastsAClosedStage) {
    // The date screen's types must be registered before a click can open the screen.
    RegisterDateTypes();
    for (EDateClass d : {EDateClass::eDC_Char1, EDateClass::eDC_Char2}) Stages().m_DateOpen[d].SetData(99, 99);
    // 3101 leads to the second lead. 3001 has a stage type outside the four, so the screen opens
    // on no lead. 3002 runs last because its case closes the first lead's dates and nothing opens
    // them again.
    struct Case {
        int32_t stage;
        bool open;
        EDateClass shown;
    } cases[] = {{3101, true, EDateClass::eDC_Char2}, {3001, true, EDateClass::eDC_None}, {3002, false, EDateClass::eDC_None}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage);
        if (!c.open) Stages().m_DateOpen[EDateClass::eDC_Char1].SetData(0, 0);
        WindowGetWayItem* w = OpenItem(304);
        ASSERT_TRUE(w);
        std::vector<std::unique_ptr<GetWayItem>> rows;
        MakeGetWayRows(w->m_Template.get(), {GetWayData{W::eGW_Date, c.stage}}, rows);
        ClearToasts();
        rows[0]->GoGet();
        if (!c.open) {
            const auto t = Toasts();
            EXPECT_NE(std::find(t.begin(), t.end(), "關卡尚未解鎖"), t.end());
            // Some frames pass before the check, so a screen that was opened by mistake would have
            // had time to appear.
            Frames(3);
            EXPECT_FALSE(UIManager::IsExistUI(EUI::ui_date));
            EXPECT_TRUE(UIManager::IsExistWindowUI(EUI::window_getway_item));
            continue;
        }
        // The screen has to be on top before its lead is read, since the click only starts the
        // opening.
        ASSERT_TRUE(Until([] { return UIManager::IsTopUI(EUI::ui_date); }));
        EXPECT_EQ(UIManager::GetUI<DateUI>(EUI::ui_date)->m_DateClass, c.shown);
        EXPECT_TRUE(Closed(EUI::window_getway_item));
        // Removed so that the closed-stage case can rely on finding no date screen at all.
        UIManager::main->DestroyUI(EUI::ui_date);
        Frames(2);
    }
}

// Three of the four windows are opened without any data, so Init has to accept an empty window as
// well. All four keep their close button at the same path, which lets one loop serve them.
TEST_F(GetWayTest, EachWindowClosesByATapOnItsCloseButton) {
    const std::pair<EUI, std::function<WindowUI*()>> windows[] = {
        {EUI::window_getway, [this] { return OpenWindow<WindowGetWay>(EUI::window_getway, [](WindowGetWay* w) { w->Init(); }); }},
        {EUI::window_getway_item, [this] { return OpenItem(304); }},
        {EUI::window_getway_memory,
         [this] { return OpenWindow<WindowGetWayMemory>(EUI::window_getway_memory, [](WindowGetWayMemory* w) { w->Init(); }); }},
        {EUI::window_getway_avatar,
         [this] { return OpenWindow<WindowGetWayAvatar>(EUI::window_getway_avatar, [](WindowGetWayAvatar* w) { w->Init(); }); }},
    };
    for (const auto& [eui, open] : windows) {
        WindowUI* w = open();
        ASSERT_TRUE(w) << UIName::GetUIName(eui);
        // The tap comes after the opening animation has ended, when the window has settled in
        // place.
        ASSERT_TRUE(Until([w] { return w->IsOpenTweenerEnd(); }));
        engine::GameObject* close = UIElement::Find(w->gameObject(), "window/btn_close");
        ASSERT_TRUE(close) << UIName::GetUIName(eui);
        Click(close);
        EXPECT_TRUE(Closed(eui)) << UIName::GetUIName(eui);
    }
}

// The card list lies under the card detail screen when the row is clicked. The click goes back to
// the list instead of opening a second one, and asks it for page 1 exactly once.
TEST_F(GetWayTest, StarUpWithTheCardScreenStackedClosesBothWindowsAndReturnsToTheFullList) {
    Push(EUI::ui_card);
    Push(EUI::ui_card_detail);
    WindowGetWayItem* w = OpenItem(304);
    ASSERT_TRUE(w);
    std::vector<std::unique_ptr<GetWayItem>> rows;
    MakeGetWayRows(w->m_Template.get(), {GetWayData{W::eGW_StarUp, 0}}, rows);
    ASSERT_EQ(rows.size(), 1u);
    // These two checks state what the click depends on: the star-up is unlocked and the card list
    // is on the stack. If either were untrue, the failure would show here and not as a puzzling
    // result of GoGet.
    ASSERT_TRUE(GetWayItem::CheckSystemUnlock(W::eGW_StarUp));
    ASSERT_TRUE(UIManager::GetUI(UIName::GetUIName(EUI::ui_card)));
    rows[0]->GoGet();
    EXPECT_TRUE(Until([] { return UIManager::IsTopUI(EUI::ui_card); }));
    EXPECT_EQ(m_Pages, std::vector<int32_t>{1});
    EXPECT_TRUE(Closed(EUI::window_getway_item));
}

// Show, wish, star and cat sources share one rule: a stacked screen is returned to, the
// where-to-get windows closed first (the wish screen stands for the four).
TEST_F(GetWayTest, AStackedSourceScreenIsReturnedToAndTheWindowsClose) {
    RegisterWishTypes();  // its template names its screen type
    const std::pair<W, EUI> cases[] = {{W::eGW_Wish, EUI::ui_wish}};
    for (const auto& [kind, eui] : cases) {
        SCOPED_TRACE(UIName::GetUIName(eui));
        Push(eui);
        Push(EUI::ui_card_detail);
        WindowGetWayItem* w = OpenItem(304);
        ASSERT_TRUE(w);
        std::vector<std::unique_ptr<GetWayItem>> rows;
        MakeGetWayRows(w->m_Template.get(), {GetWayData{kind, 0}}, rows);
        rows[0]->GoGet();
        // A structured binding can't be captured directly by a lambda in C++17, so its value is
        // copied into a new name.
        EXPECT_TRUE(Until([e = eui] { return UIManager::IsTopUI(e); }));
        // Going back to the stacked screen also removes what lay above it.
        EXPECT_FALSE(UIManager::IsExistUI(EUI::ui_card_detail));
        EXPECT_TRUE(Closed(EUI::window_getway_item));
        UIManager::main->DestroyUI(eui);
        Frames(2);
    }
}

// The same stacked map gets two clicks. A hard stage switches the map to hard mode but leaves the
// card detail on top; a main stage switches it back to normal and brings it to the front. Both
// close the where-to-get window.
TEST_F(GetWayTest, AHardStageChangesAStackedMapWithoutRaisingItAndAMainStageRaisesIt) {
    std::vector<const ZyMainMapQueryRow*> opened;  // the stages the map opens its stage window for
    // The hook stands in for opening the stage window and notes which stage was asked for. It
    // refers to a local list, so it is cleared at the end of the test.
    StageWindowService::OpenWindowMap.Fill([&opened](const ZyMainMapQueryRow* row) { opened.push_back(row); });
    UIManager::LoadUI<MapUI>(EUI::ui_map, true);
    ASSERT_TRUE(Until([] { return UIManager::IsTopUI(EUI::ui_map); }));
    auto* map = UIManager::GetUI<MapUI>(EUI::ui_map);
    ASSERT_TRUE(map);
    Push(EUI::ui_card_detail);
    UnlockHard();
    Stages().m_HardStageOpen.SetData(99, 99);
    Stages().m_MainStageOpen.SetData(99, 99);
    // Stage 1102 belongs to the first lead, so it counts as usable only while that lead is set.
    Stages().m_WayType = 1;
    WindowGetWayItem* w = OpenItem(304);
    ASSERT_TRUE(w);
    std::vector<std::unique_ptr<GetWayItem>> rows;
    MakeGetWayRows(w->m_Template.get(), {GetWayData{W::eGW_EliteStage, 2001}, GetWayData{W::eGW_MainStage, 1102}}, rows);
    rows[0]->GoGet();
    Frames(3);
    EXPECT_EQ(map->m_NowMode, EMenuUIMapMode::eMM_Hard);
    EXPECT_TRUE(UIManager::IsTopUI(EUI::ui_card_detail));
    EXPECT_TRUE(Closed(EUI::window_getway_item));
    w = OpenItem(304);
    ASSERT_TRUE(w);
    // The old rows were made from the window that has just closed, so they are dropped before rows
    // are made from the new window's template.
    rows.clear();
    MakeGetWayRows(w->m_Template.get(), {GetWayData{W::eGW_MainStage, 1102}}, rows);
    rows[0]->GoGet();
    EXPECT_TRUE(Until([] { return UIManager::IsTopUI(EUI::ui_map); }));
    EXPECT_EQ(map->m_NowMode, EMenuUIMapMode::eMM_Normal);
    Frames(3);
    // Two outcomes are accepted: the stage is still noted as the one to open, or the map has
    // already passed it on to the stage window.
    EXPECT_TRUE(Stages().m_NowSelecetCardStage == Row(1102) || (!opened.empty() && opened.back() == Row(1102)));
    StageWindowService::OpenWindowMap.Clear();
}

// --- developer command window (built only with -DZY_DEVELOPER_WINDOWS=ON) ---
#if ZY_DEVELOPER_WINDOWS

TEST(WindowGMTest, TheGatewayAddressByServerFieldsAndEscaping) {
    using P = std::array<std::string, WindowGM::PARAMATERS_MAX>;
    // The command, the player id and the fields are joined with spaces and then percent-encoded as
    // UTF-8, so 金 becomes %E9%87%91. The fields end at the first empty one: "301", "", "5" sends
    // 301 alone. An empty player id is merely left out and doesn't end the list. Server 100 gives
    // port 21000 and server 120 gives 21001.
    struct Case {
        std::string host;
        int32_t server;
        std::string cmd, id;
        P params;
        std::string want;
    } cases[] = {
        {"10.0.0.5", 100, "gaingold", "7", {"99999", "", ""}, "http://10.0.0.5/fcgi-bin/CGIAgent.fcgi?10.0.0.5,21000,zy_cgi,gaingold%207%2099999"},
        {"dev", 120, "setlevel", "7", {"30", "", ""}, "http://dev/fcgi-bin/CGIAgent.fcgi?dev,21001,zy_cgi,setlevel%207%2030"},
        {"dev", 130, "setlevel", "7", {"30", "", ""}, ""},  // no gateway port: nothing sent
        {"", 100, "setlevel", "7", {"30", "", ""}, ""},     // no host: nothing sent
        {"dev", 100, "additem", "7", {"301", "", "5"}, "http://dev/fcgi-bin/CGIAgent.fcgi?dev,21000,zy_cgi,additem%207%20301"},
        {"dev", 100, "setteammember", "7", {"1", "2", "1003"},
         "http://dev/fcgi-bin/CGIAgent.fcgi?dev,21000,zy_cgi,setteammember%207%201%202%201003"},
        {"dev", 100, "additem", "", {"a b", "金", ""}, "http://dev/fcgi-bin/CGIAgent.fcgi?dev,21000,zy_cgi,additem%20a%20b%20%E9%87%91"},
    };
    for (const Case& c : cases) EXPECT_EQ(WindowGM::BuildURL(c.host, c.server, c.cmd, c.id, c.params), c.want) << c.want;
    EXPECT_EQ(WindowGM::PortOf(100), 21000);
    EXPECT_EQ(WindowGM::PortOf(120), 21001);
    // Zero means that the server has no gateway port; BuildURL then returns an empty address.
    EXPECT_EQ(WindowGM::PortOf(0), 0);
    EXPECT_STREQ(WindowGM::CommandName(WindowGM::eCM_addexpert), "addexpert");
}

// A developer window with the children its template gives it, for a player on world server
// 100, with a real command gateway on 127.0.0.1 that records what it is asked.
class WindowGMGatewayTest : public NameWindowTest {
protected:
    // The order matters. The route is added before the server starts, the port is known only after
    // the start, and the host setting must be stored before a window is made and sends to it.
    void SetUp() override {
        NameWindowTest::SetUp();
        m_Gateway.http().Get("/fcgi-bin/CGIAgent.fcgi", [this](const httplib::Request& req, httplib::Response& res) {
            // The handler runs on a server thread while the test reads the list on its own, so
            // both sides take the mutex.
            std::lock_guard lock(m_Mutex);
            // The target is kept as it came over the wire, still encoded, which lets the tests
            // compare the escaping too.
            m_Asked.push_back(req.target);
            res.set_content("done", "text/plain");
        });
        m_Gateway.Start();
        m_Host = "127.0.0.1:" + std::to_string(m_Gateway.port());
        engine::PlayerPrefs::SetString(WindowGM::kHostSetting, m_Host);
        Player().SetID(7);
        Player().SetServerID(100);
    }
    // The stored host is deleted so that no later test finds it. The server is stopped here
    // because it is declared before the mutex and the list and so is destroyed after them; a
    // request handled in between would use members that no longer exist.
    void TearDown() override {
        engine::PlayerPrefs::DeleteKey(WindowGM::kHostSetting);
        m_Gateway.Stop();
        NameWindowTest::TearDown();
    }
    // Builds the object tree by hand. The children and their components are made before Init,
    // which looks them up by path.
    WindowGM* Make() {
        engine::GameObject* root = engine::GameObject::Create("window_gm");
        m_Root = root;
        // Walks a path from the root, reusing the parts that exist and creating the others, so
        // paths with a common beginning share their parents.
        auto at = [root](const std::string& path) {
            engine::GameObject* go = root;
            for (const std::string& part : engine::Text::Split(path, '/')) {
                engine::GameObject* child = go->FindChild(part);
                go = child ? child : engine::GameObject::Create(part, go);
            }
            return go;
        };
        at("window/area_l/dropdownlist")->AddComponent<engine::Dropdown>();
        for (int i = 1; i <= 3; ++i) {
            // The title and the input have differently placed underscores: InputField01_title
            // beside InputField_01. Both spellings must stay as they are, or the window won't find
            // them.
            at("window/area_l/InputField0" + std::to_string(i) + "_title")->AddComponent<engine::UIText>();
            at("window/area_l/InputField_0" + std::to_string(i))->AddComponent<engine::InputField>();
        }
        for (const char* b : {"area_l/btn_send", "area_r/btn_getmoney", "area_r/btn_setlv", "area_r/btn_getcard",
                              "area_r/btn_getexpitem", "area_r/btn_starupitem", "area_r/btn_evolveitem"})
            at(std::string("window/") + b)->AddComponent<engine::Button>();
        auto* w = root->AddComponent<WindowGM>();
        w->Init();
        return w;
    }
    // Goes through the button's own event, so a button that Init didn't connect would be noticed.
    void Press(const char* button) {
        UIElement::Get<engine::Button>(m_Root.get(), std::string("window/") + button)->onClick.Invoke();
    }
    // The gateway's requests, once `count` have come (bounded real time).
    std::vector<std::string> Asked(size_t count) {
        // The mutex is held only for each look at the list, which leaves the server free to add to
        // it between looks. EXPECT is used because the ASSERT macros work only in functions that
        // return void. The copy returned can hold more than count entries.
        EXPECT_TRUE(m_Rt->Until([&] {
            std::lock_guard lock(m_Mutex);
            return m_Asked.size() >= count;
        })) << count;
        std::lock_guard lock(m_Mutex);
        return m_Asked;
    }
    std::string Url(const std::string& tail) const {
        return "/fcgi-bin/CGIAgent.fcgi?" + m_Host + ",21000,zy_cgi," + tail;
    }

    zytest::LocalHttpServer m_Gateway;
    std::mutex m_Mutex;
    std::vector<std::string> m_Asked;
    std::string m_Host;
    engine::Ref<engine::GameObject> m_Root;
};

// One window is taken through choosing entries, the send button, a quick button and a batch. The
// request count runs on through all the steps: one after the send button, two after the quick
// button and five after the three books.
TEST_F(WindowGMGatewayTest, EntriesSetTheFieldsAndEverySendReachesTheGatewayAndLogsItsAnswer) {
    WindowGM* w = Make();
    ASSERT_TRUE(engine::TypeRegistry::Find("WindowGM")) << "registered with the templates";
    ASSERT_EQ(w->m_Dropdown->options().size(), 15u);
    EXPECT_EQ(w->m_Dropdown->options()[14].text, "獲得專家");
    // Init has taken the player's id into this static text, and it becomes the first argument of
    // the commands below.
    EXPECT_EQ(WindowGM::ms_CharacterID, "7");
    // An entry of two fields: the third hides and loses its text; the team entry keeps all three.
    w->m_Inputs[2]->SetText("left over");
    w->m_Dropdown->SetValue(13);
    EXPECT_EQ(w->cmd_string, "additem");
    EXPECT_EQ(w->m_Titles[0]->text(), "道具ID");
    EXPECT_EQ(w->m_Titles[1]->text(), "數量");
    EXPECT_FALSE(w->m_Inputs[2]->gameObject()->activeSelf());
    EXPECT_EQ(w->m_Inputs[2]->text(), "");
    // The third field is hidden at this point but still takes text. Switching to the team entry
    // shows the field and leaves the text in place, because only an entry with fewer fields clears
    // it.
    w->m_Inputs[2]->SetText("1003");
    w->m_Dropdown->SetValue(8);
    EXPECT_EQ(w->cmd_string, "setteammember");
    EXPECT_TRUE(w->m_Inputs[2]->gameObject()->activeSelf());
    EXPECT_EQ(w->m_Inputs[2]->text(), "1003");
    // The send button: the player id, then the fields in order, escaped.
    w->m_Inputs[0]->SetText("1");
    w->m_Inputs[1]->SetText("二 號");
    Press("area_l/btn_send");
    EXPECT_EQ(Asked(1).back(), Url("setteammember%207%201%20%E4%BA%8C%20%E8%99%9F%201003"));
    // A quick button sends once and writes the fields it sent; a second press within the
    // cool-down does nothing; the command stays for the send button. (The test clock starts
    // at 0, inside the first cool-down.)
    m_Rt->Seconds(w->m_BtnCD + 0.1);
    Press("area_r/btn_getmoney");
    Press("area_r/btn_getmoney");
    EXPECT_EQ(Asked(2).back(), Url("gaingold%207%2099999"));
    EXPECT_EQ(w->m_Inputs[0]->text(), "99999");
    EXPECT_EQ(w->m_Inputs[1]->text(), "");
    // The experience books: one command per item row of that type, 100 each, all in flight at
    // once (so in any order); every one logs its own answer.
    w->GetExpItem();
    std::vector<std::string> books = Asked(5);
    // The first two requests belong to the buttons pressed earlier. The three left are sorted
    // because their order of arrival isn't fixed.
    books.erase(books.begin(), books.begin() + 2);
    std::sort(books.begin(), books.end());
    EXPECT_EQ(books, (std::vector<std::string>{Url("additem%207%20301%20100"), Url("additem%207%20302%20100"),
                                               Url("additem%207%20303%20100")}));
    EXPECT_TRUE(m_Rt->Until([&] { return m_Log->Count("answered 200") == 5; })) << m_Log->Count("answered 200");
    // Counted again after all five answers are logged, so a request from the second press would
    // have had time to arrive and make it six.
    EXPECT_EQ(Asked(5).size(), 5u) << "the second press sent nothing";
}

// Uses the plain fixture, which stores no host. The window also has no children here, so Init has
// to manage without its dropdown, fields and buttons. It still picks gaingold as the command and
// writes no host setting of its own; the send then returns false, starts no request and leaves a
// line in the log.
TEST_F(NameWindowTest, TheDeveloperWindowSendsNothingWithoutAHost) {
    engine::GameObject* go = engine::GameObject::Create("window_gm");
    auto* w = go->AddComponent<WindowGM>();
    w->Init();
    EXPECT_EQ(w->cmd_string, "gaingold");
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(WindowGM::kHostSetting));
    EXPECT_FALSE(w->SendGMCmd());
    EXPECT_FALSE(w->m_www);
    EXPECT_TRUE(m_Log->Contains("the command is not sent"));
}
#endif

}  // namespace
