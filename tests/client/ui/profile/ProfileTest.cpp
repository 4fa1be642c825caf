// The profile screen on its sample template: the record with the experts' bonus
// and the lesson time, the avatar list's order, key and direction, the frame list,
// the picker's choices, the circle strip, and the camera permission's answers.
#include "client/net/sdk/QmSDKCall.h"
#include "client/net/sdk/QmSDKCallBack.h"
#include "client/store/core/DB.h"
#include "client/store/items/ItemDB.h"
#include "client/store/items/ZyItemData.h"
#include "client/store/player/AvatarFrameDB.h"
#include "client/store/player/CardDB.h"
#include "client/store/player/CharDB.h"
#include "client/tables/AvatarFrameQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/ui/framework/UIElement.h"
#include "client/ui/profile/AlbumTypes.h"
#include "client/ui/profile/CameraUI.h"
#include "client/ui/profile/CompanyUI.h"
#include "client/ui/social/FansUI.h"
#include "engine/core/DeviceSettings.h"
#include "native/sdk/QmSdkStandIn.h"
#include "engine/ui/Graphic.h"
#include "tests/client/ui/events/TaskTestFixture.h"

namespace {

using EUI = UIName::EUI;
using K = ZyType::ECardSortType2;

// Runs the profile screen on a small fixed store and checks what it shows, lists and sends. SetUp
// gives three owned cards, makes the evolved 1003 the avatar and puts frame 999 in use; a test
// needing more changes the store before Profile() loads the screen. The tests then call the
// screen's methods directly and read its fields, with Avatars, Frames and Cell turning lists into
// comparable values. Requests to the script are recorded as text rather than carried out, so a
// test can compare names, arguments and order.
class ProfileTest : public tasktest::TaskTest {
protected:
    void SetUp() override {
        TaskTest::SetUp();
        RegisterAlbumTypes();
        // Replaces three script functions with recorders that append to the global Sent table,
        // which must already exist. A call with 1003 and true is kept as
        // "UIChangeIcon(1003,true)". ipairs stops at the first nil, so arguments after a nil are
        // not recorded.
        ASSERT_EQ(luaL_dostring(m_L, R"lua(
            for _, n in ipairs({"UIChangeIcon", "UIChangeAvatarFrame", "UILogSystemUse"}) do
                _G[n] = function(...)
                    local parts = {}
                    for i, v in ipairs({...}) do parts[i] = tostring(v) end
                    Sent[#Sent + 1] = n .. "(" .. table.concat(parts, ",") .. ")"
                end
            end)lua"),
                  0);
        // The list tests expect exact contents, so no card from the base fixture may remain.
        DB::Card()->Cards().Clear();
        Own(1001, 10, false);
        Own(1003, 20, true);
        // Levels 10, 20 and 5 all differ, so sorting by level has one certain lowest card, this
        // one.
        Own(1004, 5, false);
        CharData& c = *DB::Char()->GetCharData();
        c.SetIcon(1003);
        c.IsIconEvolve = true;
        c.SetAvatarFrame(999);
    }
    void TearDown() override {
        // Both services are static and outlive the screen, so whatever a test leaves in them would
        // reach the next test.
        NoticeServices::WindowAchievement_Open.Clear();
        HomeScreenService::AchievementBack.Clear();
        engine::DeviceSettings::Clear();
        TaskTest::TearDown();
    }
    // The attributes are computed last, once the level and the evolved flag are in place. The id
    // must be one the card table can create, as the returned card is used at once.
    static void Own(int32_t id, int32_t lv, bool evolved) {
        CardData* card = DB::Card()->AddCardByID(id);
        card->Lv = lv;
        card->IsEvolve = evolved;
        card->CaculateAttr();
    }
    // Waits until the screen is on top and gives it one more frame before handing it out. Callers
    // assert that the result is not null before using it.
    CompanyUI* Profile() {
        UIManager::LoadUI<CompanyUI>(EUI::ui_company, true);
        Until([] { return UIManager::IsTopUI(EUI::ui_company); });
        Frames(1);
        return UIManager::GetUI<CompanyUI>(EUI::ui_company);
    }
    // The avatar list as (card id, evolved).
    static std::vector<std::pair<int32_t, bool>> Avatars(const CompanyUI& ui) {
        std::vector<std::pair<int32_t, bool>> out;
        for (const auto& c : ui.m_CardData) out.emplace_back(c->ID, c->IsEvolve);
        return out;
    }
    // Shares its name with the base fixture's frame stepping, which this overload would hide
    // without the using declaration at the end of the class.
    static std::vector<int32_t> Frames(const CompanyUI& ui) {
        std::vector<int32_t> out;
        for (const auto* r : ui.m_AvatarFrameQueryRows) out.push_back(r->m_Id);
        return out;
    }
    // Only active cells are offered to pick, after the null check, so pick may read a cell's data
    // directly. A null list or no match gives null.
    static AvatarItem* Cell(ScrollView* list, const std::function<bool(AvatarItem*)>& pick) {
        return list ? list->Find<AvatarItem>([&](AvatarItem* c) { return c && c->gameObject()->activeSelf() && pick(c); }) : nullptr;
    }
    using TaskTest::Frames;
};

TEST_F(ProfileTest, TheRecordShowsTheExpertsBonusAndTheLessonTime) {
    DB::Card()->m_ExpertAttr.Set(EBaseAttrDataType::eBAD_Attr1, 35);
    DB::Card()->m_ExpertAttr.Set(EBaseAttrDataType::eBAD_Attr2, 0);
    DB::Char()->GetCharData()->BaseAttr().Set(EBaseAttrDataType::eBAD_Attr1, BaseAttrData(3, 150, 3, 150));
    // Only the next two items may count: 125 s in use plus 3600 s waiting make 3725 s, which is 1
    // hour, 2 minutes and 5 seconds.
    DB::Item()->ClearPartItem();
    DB::Item()->AddPartItem(std::make_unique<PartItemData>(601, EPartType::ePT_Using, 125, 0));
    DB::Item()->AddPartItem(std::make_unique<PartItemData>(602, EPartType::ePT_Waiting, 3600, 1));
    CompanyUI* ui = Profile();
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(ui->m_PlayerAttrValueTxt[0]->text(), "30+35");  // level 3's value and the bonus
    // Only the part from the plus sign is compared, because this test does not set attribute 2's
    // own value. Without a plus sign, find gives npos and substr throws, which fails the test too.
    EXPECT_EQ(ui->m_PlayerAttrValueTxt[1]->text().substr(ui->m_PlayerAttrValueTxt[1]->text().find('+')), "+0");
    EXPECT_EQ(ui->m_PlayerAttrLvTxt[0]->text(), "3");
    EXPECT_EQ(ui->m_LessonTime->text(), "1小時2分");  // 3725 s: seconds dropped
    struct Case {
        int32_t seconds;
        const char* text;
    };
    // Both units round down: 59 s is still 0 minutes, and 7199 s, one second short of two hours,
    // stays at 1 hour 59.
    for (const Case& c : {Case{0, "0小時0分"}, Case{59, "0小時0分"}, Case{3600, "1小時0分"}, Case{7199, "1小時59分"}})
        EXPECT_EQ(CompanyUI::LessonTimeText(c.seconds), c.text);
    EXPECT_EQ(CompanyUI::AttrValueText(120, 0), "120+0");
}

TEST_F(ProfileTest, TheAvatarListStartsOnAttribute1DescendingWithEvolvedCardsTwice) {
    CompanyUI* ui = Profile();
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(ui->m_Dropdown->captionText()->text(), "全部");
    EXPECT_EQ(ui->m_Dropdown->options().size(), 10u);
    EXPECT_EQ(ui->m_PageCardSortType2_1, K::ECS2_Attr1);
    const auto list = Avatars(*ui);
    // Three cards give four entries: 1001 and 1004 once each, and 1003 in both its plain and its
    // evolved form.
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(std::count(list.begin(), list.end(), std::make_pair(1003, true)), 1);
    EXPECT_EQ(std::count(list.begin(), list.end(), std::make_pair(1003, false)), 1);
    // A card without the attribute counts as 0, so it belongs at the end of a descending list.
    const auto attr1 = [](const CardDB::CardPtr& c) {
        const int32_t* v = c->BaseAttr.Find(EBaseAttrDataType::eBAD_Attr1);
        return v ? *v : 0;
    };
    // Neighbours may be equal; the order among ties is left open.
    for (size_t i = 1; i < ui->m_CardData.size(); ++i) EXPECT_GE(attr1(ui->m_CardData[i - 1]), attr1(ui->m_CardData[i]));
}

TEST_F(ProfileTest, TheDropDownIndexGivesItsKeyAndOnlyADifferentKeyRefetches) {
    struct Case {
        int32_t index;
        K key;
    };
    // The keys do not simply count up with the index: option 2 gives boy3 and option 3 boy4.
    const Case cases[] = {{0, K::ECS2_Lv}, {1, K::ECS2_boy1}, {2, K::ECS2_boy3}, {3, K::ECS2_boy4}, {4, K::ECS2_Other},
                          {5, K::ECS2_Attr1}, {8, K::ECS2_Attr4}, {9, K::ECS2_Star}};
    for (const Case& c : cases) EXPECT_EQ(CompanyUI::KeyOfIndex(c.index), c.key) << c.index;
    CompanyUI* ui = Profile();
    ASSERT_NE(ui, nullptr);
    // The buffer's address serves as a mark of the list: unchanged after a call is read as no
    // refetch. It is only compared, never followed, since a later refetch may free that buffer.
    const auto* before = ui->m_CardData.data();
    ui->ChangeWindowTeamSort(5);  // the key in use: nothing
    EXPECT_EQ(ui->m_CardData.data(), before);
    ui->AvatarSortDescend();  // already descending: nothing
    EXPECT_EQ(ui->m_CardData.data(), before);
    ui->ChangeWindowTeamSort(1);  // lead 1 only
    EXPECT_EQ(ui->m_PageCardSortType2_1, K::ECS2_boy1);
    // This key filters as well as sorts, so 1003 and 1004 drop out.
    EXPECT_EQ(Avatars(*ui), (std::vector<std::pair<int32_t, bool>>{{1001, false}}));
    // The option list hides the avatar list while it is open.
    ui->OpenAvatarWindow();
    ui->m_Dropdown->Show();
    EXPECT_TRUE(ui->m_Dropdown->IsExpanded());
    EXPECT_FALSE(ui->m_AvatarList->gameObject()->activeSelf());
    ui->m_Dropdown->Hide();
    EXPECT_TRUE(ui->m_AvatarList->gameObject()->activeSelf());
    // Only the direction in use shows as chosen.
    engine::GameObject* downOn = UIElement::Find(ui->gameObject(), "window_avatar/panel/page_avatar/btn_down/on");
    engine::GameObject* upOn = UIElement::Find(ui->gameObject(), "window_avatar/panel/page_avatar/btn_up/on");
    ASSERT_TRUE(downOn && upOn);
    EXPECT_TRUE(downOn->activeSelf());
    EXPECT_FALSE(upOn->activeSelf());
    // Index 0 is the level key, which brings back the cards filtered out above. Ascending then has
    // to start with level 5.
    ui->ChangeWindowTeamSort(0);
    ui->AvatarSortAscend();
    EXPECT_EQ(ui->m_PageCardSortType2_2, ZyType::ESortSequenceType::eSST_Up);
    EXPECT_EQ(ui->m_CardData.front()->Lv, 5);
    EXPECT_FALSE(downOn->activeSelf());
    EXPECT_TRUE(upOn->activeSelf());
}

TEST_F(ProfileTest, OwnedFramesComeFirstAndAnUnownedOneIsLockedUnlessChosen) {
    DB::AvatarFrame()->AddAvatarFrame(2);
    CompanyUI* ui = Profile();
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(Frames(*ui), (std::vector<int32_t>{999, 2, 1}));  // owned by m_Sort, then the others
    ui->OpenAvatarWindow();
    // Cell sees only active cells, so the list gets two frames to fill first.
    Frames(2);
    AvatarItem* locked = Cell(ui->m_FrameList.get(), [](AvatarItem* c) { return c->AvatarFrameQueryRow->m_Id == 1; });
    AvatarItem* chosen = Cell(ui->m_FrameList.get(), [](AvatarItem* c) { return c->AvatarFrameQueryRow->m_Id == 999; });
    ASSERT_TRUE(locked && chosen);
    EXPECT_TRUE(locked->m_Lock->activeSelf());
    EXPECT_FALSE(chosen->m_Lock->activeSelf());
    EXPECT_TRUE(chosen->m_Selected->activeSelf());
    // An unowned frame cannot be chosen: where to get it instead.
    ui->SetAvatarFrameSelect(locked->AvatarFrameQueryRow);
    // Trying the unowned frame 1 leaves the choice on 999.
    EXPECT_EQ(ui->m_SelectedAvatarFrame->m_Id, 999);
}

TEST_F(ProfileTest, AChosenFrameSurvivesACancelWhileTheAvatarIsReset) {
    DB::AvatarFrame()->AddAvatarFrame(2);
    CompanyUI* ui = Profile();
    ASSERT_NE(ui, nullptr);
    ui->OpenAvatarWindow();
    Frames(2);
    // The evolved avatar in use marks only its evolved portrait.
    const auto selected = [&](bool evolved) {
        AvatarItem* c = Cell(ui->m_AvatarList.get(), [&](AvatarItem* x) { return x->CardData->ID == 1003 && x->CardData->IsEvolve == evolved; });
        // A missing cell reads as not selected.
        return c && c->m_Selected->activeSelf();
    };
    EXPECT_TRUE(selected(true));
    EXPECT_FALSE(selected(false));
    // Frame 2 was added to the store above, so this choice is accepted, unlike that of an unowned
    // frame.
    ui->SetAvatarFrameSelect(QueryDB::AvatarFrame()->GetDataByID(2));
    ui->SetAvatarSelect(ui->m_CardData.back());
    ui->CloseAvatarWindowTweener();
    // The window closes over several frames, so its state is checked only after they have run.
    Frames(15);
    EXPECT_FALSE(ui->m_IsSelectMode);
    EXPECT_FALSE(ui->m_AvatarWindow->activeSelf());
    ui->OpenAvatarWindow();
    EXPECT_EQ(ui->m_SelectedAvatarFrame->m_Id, 2);
    EXPECT_EQ(ui->m_SelectedAvatar, ui->m_OriginAvatar);
    ui->ChangeAvatar();  // sent even when it is the avatar in use
    ui->ChangeAvatarFrame();
    // Comparing the whole list also proves that selecting, cancelling and reopening sent nothing.
    // The avatar request carries the evolved flag as its second argument.
    EXPECT_EQ(Sent(), (std::vector<std::string>{"UIChangeIcon(1003,true)", "UIChangeAvatarFrame(2)"}));
}

TEST_F(ProfileTest, TheCircleStripShowsOneActorNoFriendAndAlwaysAnExpert) {
    CharData& c = *DB::Char()->GetCharData();
    // All five states start at 0, so the one set next is the only actor the strip can show.
    c.CharState = {0, 0, 0, 0, 0};
    c.CharState[2] = 1;  // one main-actor state
    CompanyUI* ui = Profile();
    ASSERT_NE(ui, nullptr);
    ui->SetFanMini();
    // State index 2 fills slot 0: actors take the first free slot, not the slot of their index.
    EXPECT_EQ(ui->m_FanMiniItem[0]->m_Type, FanMiniItem::eFMT_Man);
    EXPECT_EQ(ui->m_FanMiniItem[1]->m_Type, FanMiniItem::eFMT_None);
    EXPECT_FALSE(ui->m_FanMiniItem[1]->m_Item->activeSelf());
    EXPECT_EQ(ui->m_FanMiniItem[2]->m_Type, FanMiniItem::eFMT_None);  // no friends
    EXPECT_EQ(ui->m_FanMiniItem[3]->m_Type, FanMiniItem::eFMT_Fan);
    EXPECT_NE(ui->m_FanMiniItem[3]->m_FanData, nullptr);
}

TEST_F(ProfileTest, TheCameraPermissionsAnswerAsTheirWholeText) {
    qmsdk::StandIn::Install();
    qmsdk::StandIn::Reset();
    auto* boot = engine::GameObject::Create("Boot");
    boot->AddComponent<QmSDKCallBack>();
    struct Case {
        const char* camera;  // the stand-in's answer
        bool opens;
    };
    // The refusal has to come first. Once the granted case has opened the camera screen, IsExistUI
    // would find it in a later refusal as well. The checks after the loop also use the screen that
    // the granted case leaves open.
    for (const Case& c : {Case{"0", false}, Case{"1", true}}) {
        engine::DeviceSettings::Set("qmsdk.permission.android.permission.CAMERA", c.camera);
        const size_t toasts = Toasts().size();
        CompanyUI* ui = Profile();
        ASSERT_NE(ui, nullptr);
        ui->OpenWebCam();
        Frames(3);
        // For the refusal the wait must run to its limit and return false, which shows that the
        // screen did not open late.
        EXPECT_EQ(Until([] { return UIManager::IsExistUI(EUI::ui_ar); }, 20), c.opens) << c.camera;
        if (!c.opens) {
            ASSERT_EQ(Toasts().size(), toasts + 1);
            EXPECT_EQ(Toasts().back(), "開啟相機");
        }
    }
    // Any other text is ignored; a storage answer acts only on the camera page.
    CameraUI* camera = UIManager::GetUI<CameraUI>(EUI::ui_ar);
    ASSERT_NE(camera, nullptr);
    // Near misses of the expected text: another digit, a trailing space, another permission name
    // and nothing at all.
    for (const char* data : {"android.permission.CAMERA:2", "android.permission.CAMERA:1 ", "x:1", ""})
        QmSDKCallBackBase::COtherEventsCB("QmSDK_PERMISSION_REQUEST", data);
    Frames(2);
    QmSDKCallBackBase::COtherEventsCB("QmSDK_PERMISSION_REQUEST", "android.permission.WRITE_EXTERNAL_STORAGE:1");
    Frames(2);
    // The selection page is still showing, so even a granted storage permission must save no photo
    // and leave the page as it was.
    EXPECT_TRUE(camera->m_PhotoPath.empty());
    EXPECT_TRUE(camera->m_PageSelect->activeSelf());
    qmsdk::StandIn::Reset();
}

}  // namespace
