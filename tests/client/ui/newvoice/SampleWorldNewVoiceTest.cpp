// New voice against the sample world: the packed scripts on the real network core, a
// login, then the entry screen on the sample event (each difficulty's drops), a room
// entered from it (the home screen opens it), the invitation list with a refused
// invitation, the team screen's setting, readiness, the playback the world starts and
// answers phase by phase (a relayed support and sticker), the result and its confirm;
// and a room left through its leave box.
#include <algorithm>
#include <ctime>
#include <string>

#include <gtest/gtest.h>

#include <lua.hpp>

#include <algorithm>

#include "client/assets/IResources.h"
#include "client/assets/ResourceLoader.h"
#include "client/common/Util.h"
#include "engine/text/Format.h"
#include "client/net/Mainentry.h"
#include "client/net/NativeBridge.h"
#include "client/net/ReceiveData.h"
#include "client/net/SendData.h"
#include "client/store/core/CountdownManager.h"
#include "client/store/core/DB.h"
#include "client/store/core/SystemDB.h"
#include "client/store/items/WelfareDB.h"
#include "client/store/social/FriendDB.h"
#include "client/store/social/NewVoiceDB.h"
#include "client/tables/QueryDB.h"
#include "client/tables/CardQueryTable.h"
#include "client/store/player/CardData.h"
#include "client/ui/newvoice/NewVoiceCommon.h"
#include "client/ui/shops/ShopCommon.h"
#include "client/ui/framework/FrameworkTypes.h"
#include "client/ui/framework/LoadingRoll.h"
#include "client/ui/framework/MainMenu.h"
#include "client/ui/framework/UIElement.h"
#include "client/ui/framework/UIManager.h"
#include "engine/ui/Graphic.h"
#include "client/ui/framework/WindowCheck.h"
#include "client/ui/newvoice/NewVoiceCooperationUI.h"
#include "client/ui/newvoice/NewVoicePerformanceEndUI.h"
#include "client/ui/newvoice/NewVoicePerformanceUI.h"
#include "client/ui/newvoice/NewVoiceRoomUI.h"
#include "client/ui/newvoice/NewVoiceScreens.h"
#include "client/ui/newvoice/NewVoiceTeamUI.h"
#include "client/ui/newvoice/NewVoiceUI.h"
#include "client/ui/shops/ShopTypes.h"
#include "client/ui/tour/TeamSetting.h"
#include "client/ui/tour/TourTypes.h"
#include "engine/template/Template.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Toggle.h"
#include "tests/support/NetTestSupport.h"
#include "tests/support/ZyServerProcess.h"

namespace {

using EUI = UIName::EUI;
using EActionType = NewVoicePlayer::EActionType;
constexpr int32_t kEvent = 5301;

class SampleWorldNewVoiceTest : public zytest::NetTest {
protected:
    void SetUp() override {
        NetTest::SetUp();
        ASSERT_TRUE(m_Server.ok()) << m_Server.error();
        RegisterFrameworkTypes();
        RegisterShopTypes();
        RegisterTourTypes();
        RegisterNewVoiceTypes();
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
        Run("UserInfoQmSDK('voice-e2e', 'token', 'device', 'Android') UILogin('QmLogin')");
        ASSERT_TRUE(Until([this] { return Count(63) > 0; })) << "the after-login answers did not end" << Flows();
        ASSERT_TRUE(Until([] {
            return DB::Welfare()->GetRecommendActivityData(kEvent) && DB::NewVoice()->GetNewVoiceDataByRecommendID(kEvent);
        }));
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
    bool Until(const std::function<bool()>& pred, double seconds = 10) { return m_Rt->Until(pred, seconds); }
    size_t Count(int32_t flow, int32_t op = -1) const {
        size_t n = 0;
        for (auto& f : m_Flows) n += f.flow == flow && (op < 0 || f.op == op);
        return n;
    }
    std::string Flows() const {
        std::string out;
        for (auto& f : m_Flows) out += " " + std::to_string(f.flow) + "/" + std::to_string(f.op);
        return out;
    }
    int Calls(const std::string& name) {
        Run("NvCount = 0 for _, c in ipairs(ScriptCalls or {}) do if c.name == '" + name +
            "' then NvCount = NvCount + 1 end end NvCount = tostring(NvCount)");
        return std::atoi(Global("NvCount").c_str());
    }
    std::string LastCall(const std::string& name) {
        Run("NvLast = '' for _, c in ipairs(ScriptCalls or {}) do if c.name == '" + name + "' then NvLast = c.text end end");
        return Global("NvLast");
    }
    WindowCheck* Box() {
        WindowCheck* w = nullptr;
        Until([&] {
            w = dynamic_cast<WindowCheck*>(UIManager::GetWindowUI(EUI::window_check));
            return w && w->IsOpened();
        });
        return w;
    }
    // The entry screen on the sample event, as the home screen's launchers open it.
    NewVoiceUI* OpenEntry() {
        auto event = DB::Welfare()->GetRecommendActivityData(kEvent);
        UIManager::LoadUI<NewVoiceUI>(EUI::ui_newvoice, false, [event](NewVoiceUI* ui) {
            ui->m_Data = event;
            UIManager::SetUI(ui);
        });
        EXPECT_TRUE(Until([] { return UIManager::IsTopUI(EUI::ui_newvoice); }));
        return UIManager::GetUI<NewVoiceUI>(EUI::ui_newvoice);
    }
    static size_t ShownDrops(NewVoiceUI* ui) {
        size_t n = 0;
        for (auto& cell : ui->m_NewVoiceDropItems) n += cell->m_DropItem->activeSelf();
        return n;
    }
    NewVoiceRoomUI* EnterRoom(NewVoiceUI* entry) {
        entry->m_StartBtn->onClick.Invoke();
        // The room, then its invitation list in a message of its own.
        EXPECT_TRUE(Until([] {
            return UIManager::IsTopUI(EUI::ui_newvoice_room) && NewVoiceCommon::Room() && NewVoiceCommon::Room()->InviteList;
        }));
        return UIManager::GetUI<NewVoiceRoomUI>(EUI::ui_newvoice_room);
    }

    zytest::ZyServerProcess m_Server;
    engine::Ref<engine::GameObject> m_QueryDB;
    UIManager* m_Manager = nullptr;
};

// A caption of a screen's template, shown, or empty.
std::string Caption(MainMenu* ui, const char* path) {
    engine::GameObject* go = ui ? UIElement::Find(ui->gameObject(), path) : nullptr;
    auto* text = go && go->activeInHierarchy() ? go->GetComponent<engine::UIText>() : nullptr;
    return text ? text->text() : std::string();
}

TEST_F(SampleWorldNewVoiceTest, EntryShowsExactlyTheChosenDifficultysDrops) {
    NewVoiceUI* entry = OpenEntry();
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->m_CurrentDifficulty, ENewVoiceDifficulty::eNVD_Easy);
    EXPECT_EQ(entry->m_Title->text(), "新聲初試");
    EXPECT_EQ(ShownDrops(entry), 2u);
    // The drop's own name and count.
    EXPECT_EQ(entry->m_NewVoiceDropItems[0]->m_NameText->text(), "初級經驗書");
    EXPECT_EQ(entry->m_NewVoiceDropItems[0]->m_NumberText->text(), "2");
    EXPECT_EQ(entry->m_PlayTimes->text(), "剩餘獎勵次數：5/5");
    EXPECT_TRUE(entry->m_StartDot->activeSelf());
    // The challenge has four drops; back on easy only two show.
    entry->m_Toggles[4]->SetIsOn(true);
    EXPECT_EQ(entry->m_CurrentDifficulty, ENewVoiceDifficulty::eNVD_Challenge);
    EXPECT_EQ(ShownDrops(entry), 4u);
    entry->m_Toggles[0]->SetIsOn(true);
    EXPECT_EQ(ShownDrops(entry), 2u);
    // A toggle turning off changes nothing.
    entry->SetDifficulty(false, ENewVoiceDifficulty::eNVD_Expert);
    EXPECT_EQ(entry->m_CurrentDifficulty, ENewVoiceDifficulty::eNVD_Easy);
    // The start carries the difficulty chosen last.
    entry->m_Toggles[2]->SetIsOn(true);
    entry->m_StartBtn->onClick.Invoke();
    EXPECT_EQ(LastCall("UIEnterNewVoiceRoom"), "UIEnterNewVoiceRoom(5301,3)");
    ASSERT_TRUE(Until([] { return UIManager::IsTopUI(EUI::ui_newvoice_room); }));
}

// The event's routes read "category「title」": a title that only repeats the category says
// its name twice.
TEST_F(SampleWorldNewVoiceTest, TheSampleEventHasATitleOfItsOwn) {
    auto event = DB::Welfare()->GetRecommendActivityData(kEvent);
    ASSERT_TRUE(event);
    EXPECT_EQ(event->m_Title, "冬季新秀擂台");
    const std::string route = engine::Format(Util::GetTextIndex(ETextIndex::eTI_758_NewVoice), event->m_Title);
    EXPECT_EQ(route, "新聲代「冬季新秀擂台」");
    EXPECT_EQ(route.find(event->m_Title), route.rfind(event->m_Title));
    EXPECT_EQ(route.find("新聲代"), route.rfind("新聲代"));
}

TEST_F(SampleWorldNewVoiceTest, ARoomPlayedToItsResult) {
    NewVoiceUI* entry = OpenEntry();
    ASSERT_TRUE(entry);
    const int64_t askedAt = DB::System()->CurrentServerTime();
    NewVoiceRoomUI* room = EnterRoom(entry);
    ASSERT_TRUE(room);
    ASSERT_TRUE(NewVoiceCommon::Room());
    EXPECT_EQ(room->m_Title->text(), "新聲初試 - 簡單");
    // Ten minutes by the world's clock; the screen counts them on the client's, which the
    // test clock runs ahead of by as many frames as the waits took.
    const ZyDB::NewVoiceStageData* data = NewVoiceCommon::Room();
    EXPECT_NEAR(static_cast<double>(data->CloseTime) - static_cast<double>(std::time(nullptr)), 600.0, 15.0);
    const std::string closeText = room->m_CloseTime->text();
    const size_t digit = closeText.find_first_of("-0123456789");
    ASSERT_NE(digit, std::string::npos) << closeText;
    // The label was made from the client's clock when the room arrived, somewhere between
    // the ask and now (the frames of a late answer run that clock on).
    const int64_t shown = std::stoll(closeText.substr(digit));
    EXPECT_GE(shown, data->CloseTime - DB::System()->CurrentServerTime() - 1) << closeText;
    EXPECT_LE(shown, data->CloseTime - askedAt + 1) << closeText;
    EXPECT_NE(CountdownManager::GetTimer(ZyType::ECountDownType::eCDT_NewVoiceRoom), nullptr);
    EXPECT_EQ(room->m_ReadyText->text(), Util::GetTextIndex(ETextIndex::eTI_9055_GetReady));
    // The player's seat, two ready NPC teammates, three NPC rivals.
    NewVoicePlayer* mine = room->m_NewVoicePlayers[0].get();
    EXPECT_EQ(mine->m_ActionType, EActionType::eEAT_Player);
    EXPECT_EQ(mine->m_ActionText->text(), Util::GetTextIndex(ETextIndex::eTI_9052_ChangeTeam));
    EXPECT_TRUE(mine->m_ActionBtn->interactable());
    EXPECT_EQ(room->m_NewVoicePlayers[1]->m_ActionType, EActionType::eEAT_Ready);
    EXPECT_FALSE(room->m_NewVoicePlayers[1]->m_ActionBtn->interactable());
    EXPECT_EQ(room->m_NewVoiceRivals[2]->m_Profile.m_Name->text(), "新聲代學員 米可");
    // The player's row adds up the player's team cards, not the profile's own attributes,
    // and the screen says what the rows count.
    {
        const ZyDB::NewVoicePlayerData* me = NewVoiceCommon::MemberAt(NewVoiceCommon::Room()->PlayerTeam, 0);
        ASSERT_TRUE(me);
        const auto sums = NewVoiceCommon::CardSums(me->TeamCards);
        for (size_t k = 0; k < 4; ++k) EXPECT_EQ(mine->m_Profile.m_Attrs[k]->text(), std::to_string(sums[k])) << k;
        EXPECT_NE(Caption(room, "screen/sum_t").find("隊伍卡牌屬性總和"), std::string::npos) << Caption(room, "screen/sum_t");
    }
    // The easy room is matched to a new player: no rival out-levels the strongest teammate,
    // and a member's card totals rise with the member's level, whichever team they sit in.
    {
        std::vector<std::pair<int32_t, int32_t>> levelAndTotal;
        int32_t rivalTop = 0, teamTop = 0;
        for (const auto* team : {&NewVoiceCommon::Room()->RivalTeam, &NewVoiceCommon::Room()->PlayerTeam})
            for (int32_t at = 0; at < 3; ++at) {
                const ZyDB::NewVoicePlayerData* member = NewVoiceCommon::MemberAt(*team, at);
                ASSERT_TRUE(member);
                const auto sums = NewVoiceCommon::CardSums(member->TeamCards);
                levelAndTotal.emplace_back(member->Level, sums[0] + sums[1] + sums[2] + sums[3]);
                int32_t& top = team == &NewVoiceCommon::Room()->RivalTeam ? rivalTop : teamTop;
                top = std::max<int32_t>(top, member->Level);
            }
        EXPECT_LT(rivalTop, teamTop);
        std::sort(levelAndTotal.begin(), levelAndTotal.end());
        for (size_t i = 1; i < levelAndTotal.size(); ++i)
            EXPECT_LT(levelAndTotal[i - 1].second, levelAndTotal[i].second)
                << "Lv." << levelAndTotal[i - 1].first << " against Lv." << levelAndTotal[i].first;
    }

    // The invitation list, friends first; the invited player is busy, named without markup.
    NewVoiceScreens::OpenCooperation();
    ASSERT_TRUE(Until([] { return UIManager::IsTopUI(EUI::ui_newvoice_cooperation); }));
    auto* invites = UIManager::GetUI<NewVoiceCooperationUI>(EUI::ui_newvoice_cooperation);
    ASSERT_TRUE(invites);
    ASSERT_EQ(invites->m_NewVoiceInvites.size(), 7u);
    EXPECT_NE(Caption(invites, "screen/sum_t").find("隊伍卡牌屬性總和"), std::string::npos) << Caption(invites, "screen/sum_t");
    // Friends first, then the other players.
    std::vector<std::string> names;
    std::vector<bool> friends;
    for (size_t i = 0; i < invites->m_NewVoiceInvites.size(); ++i) {
        names.push_back(invites->m_NewVoiceInvites[i]->m_Profile.m_Name->text());
        friends.push_back(invites->m_NewVoiceInvites[i]->m_FriendMark->activeSelf());
    }
    // The friend mark follows the friend list the login brought: exactly its players are marked.
    std::vector<std::string> marked, listed;
    for (size_t i = 0; i < names.size(); ++i)
        if (friends[i]) marked.push_back(names[i]);
    for (const auto& f : DB::Friend()->FriendList())
        if (f) listed.push_back(f->Name);
    std::sort(marked.begin(), marked.end());
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(marked, listed);
    EXPECT_EQ(friends, (std::vector<bool>{true, true, true, true, false, false, false}));
    const size_t star = std::find(names.begin(), names.end(), "星夜") - names.begin();
    ASSERT_LT(star, names.size());
    const size_t le = std::find(names.begin(), names.end(), "阿樂") - names.begin();
    ASSERT_LT(le, names.size());
    // The sums of each player's three cards (affinity 74 + 95 + 104 and 131 + 110 + 118).
    EXPECT_EQ(invites->m_NewVoiceInvites[le]->m_Profile.m_Attrs[2]->text(), "273");
    EXPECT_EQ(invites->m_NewVoiceInvites[star]->m_Profile.m_Attrs[2]->text(), "359");
    invites->m_NewVoiceInvites[star]->m_InviteBtn->onClick.Invoke();
    WindowCheck* busy = Box();
    ASSERT_TRUE(busy);
    EXPECT_EQ(busy->m_TxtContentMid->text().find("<b>"), std::string::npos) << busy->m_TxtContentMid->text();
    EXPECT_NE(busy->m_TxtContentMid->text().find("星"), std::string::npos);
    EXPECT_TRUE(invites->m_NewVoiceInvites[star]->m_InvitedBtn->gameObject()->activeSelf());
    EXPECT_FALSE(invites->m_NewVoiceInvites[star]->m_InviteBtn->gameObject()->activeSelf());
    busy->OnAdmit();
    invites->m_BackBtn->onClick.Invoke();
    ASSERT_TRUE(Until([] { return UIManager::IsTopUI(EUI::ui_newvoice_room); }));

    // The own seat opens the team screen, then tells the world; the team starts from the
    // arena team while the new voice team was never stored, and OK without an edit only ends.
    mine->m_ActionBtn->onClick.Invoke();
    ASSERT_TRUE(Until([] { return UIManager::IsTopUI(EUI::ui_newvoice_team); }));
    EXPECT_EQ(Calls("UINewVoiceBeginSetting"), 1);
    auto* team = UIManager::GetUI<NewVoiceTeamUI>(EUI::ui_newvoice_team);
    ASSERT_TRUE(team);
    EXPECT_EQ(team->m_Picker.m_SelectLoc, 0);
    EXPECT_EQ(team->m_Picker.m_Team, NewVoiceTeamUI::StoredIDs(5));
    // One player, one team: the room's row is the team screen's cards and totals.
    {
        const ZyDB::NewVoicePlayerData* me = NewVoiceCommon::MemberAt(NewVoiceCommon::Room()->PlayerTeam, 0);
        ASSERT_TRUE(me && me->TeamCards);
        std::vector<int32_t> ids;
        for (const auto& c : *me->TeamCards) ids.push_back(c ? c->ID : 0);
        EXPECT_EQ(ids, team->m_Picker.m_Team);
        for (size_t k = 0; k < 4; ++k) {
            EXPECT_EQ(mine->m_Profile.m_Attrs[k]->text(), team->m_AttrTotals[k]->text()) << k;
            EXPECT_NE(team->m_AttrTotals[k]->text(), "0") << k;
        }
    }
    ASSERT_TRUE(Until([] { return NewVoiceCommon::Me() && NewVoiceCommon::Me()->IsSetting; }));
    team->m_OkBtn->onClick.Invoke();
    EXPECT_EQ(Calls("UISetTeamMembers"), 0);
    EXPECT_EQ(Calls("UINewVoiceEndSetting"), 1);
    ASSERT_TRUE(Until([] { return UIManager::IsTopUI(EUI::ui_newvoice_room); }));
    ASSERT_TRUE(Until([] { return NewVoiceCommon::Me() && !NewVoiceCommon::Me()->IsSetting; }));

    // Again: a key toggle switched off resets the selection without changing the key; with
    // position 0 selected the card of row 3 goes into slot 0, and OK stores team 7, then ends.
    mine->m_ActionBtn->onClick.Invoke();
    ASSERT_TRUE(Until([] { return UIManager::IsTopUI(EUI::ui_newvoice_team); }));
    team = UIManager::GetUI<NewVoiceTeamUI>(EUI::ui_newvoice_team);
    ASSERT_TRUE(team);
    team->m_KeyToggles[1]->SetIsOn(true);
    EXPECT_EQ(team->m_FilterTeamType, ZyType::EFilterTeamType::EFT_Attr1);
    team->SetSelection(0);
    team->SetBotTeamFilter(false, ZyType::EFilterTeamType::EFT_Attr3);
    EXPECT_EQ(team->m_Picker.m_SelectLoc, -1);
    EXPECT_EQ(team->m_FilterTeamType, ZyType::EFilterTeamType::EFT_Attr1);
    team->SetSelection(0);
    ASSERT_GE(team->m_List->liveCount(), 4);
    // A long press shows the card's values; the click that ends it changes nothing.
    const int32_t first = team->m_Picker.m_Team[0];
    team->ShowTeamCardValue(team->Row(3)->m_CardData);
    EXPECT_TRUE(team->m_ValuePanel.IsShown());
    team->CloseTeamCardValue();
    EXPECT_FALSE(team->m_ValuePanel.IsShown());
    team->Row(3)->Select();
    EXPECT_EQ(team->m_Picker.m_Team[0], first);
    EXPECT_EQ(team->m_Picker.m_SelectLoc, 0);
    const int32_t card = team->Row(3)->m_CardData->ID;
    team->Row(3)->Select();
    EXPECT_EQ(team->m_Picker.m_Team[0], card);
    team->m_OkBtn->onClick.Invoke();
    EXPECT_EQ(Calls("UISetTeamMembers"), 1);
    EXPECT_EQ(LastCall("UISetTeamMembers").rfind("UISetTeamMembers(7,", 0), 0u) << LastCall("UISetTeamMembers");
    EXPECT_EQ(Calls("UINewVoiceEndSetting"), 2);
    ASSERT_TRUE(Until([] { return UIManager::IsTopUI(EUI::ui_newvoice_room); }));
    ASSERT_TRUE(Until([] { return NewVoiceCommon::Me() && !NewVoiceCommon::Me()->IsSetting; }));
    // The stored team comes back from the world, and the room's row follows it.
    ASSERT_TRUE(Until([card] { return NewVoiceTeamUI::StoredIDs(7)[0] == card; })) << "team 7 was not stored";
    {
        const auto totals = TeamSetting::AttrTotals(NewVoiceTeamUI::StoredTeam());
        ASSERT_TRUE(Until([&] {
            for (size_t k = 0; k < 4; ++k)
                if (mine->m_Profile.m_Attrs[k]->text() != std::to_string(totals[k])) return false;
            return true;
        })) << mine->m_Profile.m_Attrs[0]->text() << " against " << totals[0];
        ASSERT_TRUE(NewVoiceCommon::Me() && NewVoiceCommon::Me()->TeamCards && !NewVoiceCommon::Me()->TeamCards->empty());
        EXPECT_EQ(NewVoiceCommon::Me()->TeamCards->front()->ID, card);
    }

    // Ready: everyone is, the world starts the game.
    room->m_ReadyBtn->onClick.Invoke();
    EXPECT_EQ(Calls("UINewVoiceGetReady"), 1);
    ASSERT_TRUE(Until([] { return UIManager::IsTopUI(EUI::ui_newvoice_performance); }));
    auto* play = UIManager::GetUI<NewVoicePerformanceUI>(EUI::ui_newvoice_performance);
    ASSERT_TRUE(play);
    EXPECT_EQ(play->m_CurrentPhase, 0);
    // A card on the stand says whose card it is; the side's plate keeps the member's name.
    ASSERT_TRUE(Until([play] { return play->m_Segment == NewVoicePerformanceUI::ESegment::eS_Card; }, 30)) << "no card";
    for (auto [side, team] : {std::pair{&play->m_Rival, NewVoiceCommon::Room()->RivalTeam},
                              std::pair{&play->m_Player, NewVoiceCommon::Room()->PlayerTeam}}) {
        const ZyDB::NewVoicePlayerData* member = NewVoiceCommon::MemberAt(team, 0);
        ASSERT_TRUE(member && member->TeamCards && !member->TeamCards->empty());
        const ZyCardQueryRow* row = QueryDB::Card()->GetDataByID((*member->TeamCards)[0]->ID);
        ASSERT_TRUE(row);
        EXPECT_TRUE(side->m_CardName->activeSelf());
        EXPECT_EQ(side->m_CardNameTxt->text(), ShopCommon::CardTitle(*row));
        EXPECT_EQ(side->m_Name->text(), member->Name);
    }
    // Every member's cards stay within their kind's caps: no star past its slots, no level past its cap.
    for (const auto* team : {&NewVoiceCommon::Room()->RivalTeam, &NewVoiceCommon::Room()->PlayerTeam})
        for (int32_t at = 0; at < 3; ++at) {
            const ZyDB::NewVoicePlayerData* member = NewVoiceCommon::MemberAt(*team, at);
            if (!member || !member->TeamCards) continue;
            for (const auto& card : *member->TeamCards) {
                ASSERT_TRUE(card);
                CardData kind(card->ID, 1);
                kind.IsEvolve = card->IsEvolve;
                kind.CaculateMaxLv();
                EXPECT_LE(card->Star, kind.MaxStar) << member->Name << " card " << card->ID;
                EXPECT_LE(card->Lv, kind.MaxLv) << member->Name << " card " << card->ID;
            }
        }
    ASSERT_TRUE(Until([play] { return play->m_CurrentPhase == 1; }, 30)) << "no second phase";
    EXPECT_EQ(LastCall("UINewVoicePhaseComplete"), "UINewVoicePhaseComplete(0)");
    // A teammate performs: the player's support and a sticker come back from the world.
    const int32_t before = play->m_PlayerSupportScore[1];
    ASSERT_TRUE(play->m_SupportBtn->interactable());
    play->m_SupportBtn->onClick.Invoke();
    ASSERT_TRUE(Until([play, before] { return play->m_PlayerSupportScore[1] >= before + play->m_PlayerScoreData[0].m_SupportScore; }));
    EXPECT_GT(play->m_PlayerScoreData[0].m_SupportScore, 0);
    play->m_ChatBtn->onClick.Invoke();
    EXPECT_TRUE(play->m_NewVoiceChatWindow.IsOpen());
    ASSERT_EQ(play->m_NewVoiceChatWindow.m_Items.size(), 3u);
    UIElement::Show(play->m_Player.m_Bubble.get(), false);
    play->m_NewVoiceChatWindow.m_Items[1]->m_Button->onClick.Invoke();
    EXPECT_FALSE(play->m_NewVoiceChatWindow.IsOpen());
    EXPECT_EQ(LastCall("UINewVoicePlayerChat"), "UINewVoicePlayerChat(2)");
    ASSERT_TRUE(Until([play] { return play->m_Player.m_Bubble->activeSelf(); }));

    // The world answers the last phase with the scores: the result screen.
    ASSERT_TRUE(Until([] { return UIManager::IsTopUI(EUI::ui_newvoice_performance_end); }, 60)) << "no result";
    auto* result = UIManager::GetUI<NewVoicePerformanceEndUI>(EUI::ui_newvoice_performance_end);
    ASSERT_TRUE(result);
    const ZyDB::NewVoiceStageData* voice = NewVoiceCommon::Room();
    ASSERT_TRUE(voice && voice->PlayerTeamScore && voice->RivalTeamScore);
    for (size_t i = 0; i < 3; ++i) {
        const bool win = (*voice->PlayerTeamScore)[i] >= (*voice->RivalTeamScore)[i];
        EXPECT_EQ(result->m_Win[i]->activeSelf(), win) << i;
        EXPECT_EQ(result->m_Lose[i]->activeSelf(), !win) << i;
    }
    EXPECT_EQ(result->m_Rivals[0].m_Name->text(), "新聲代學員 小芸");
    // The easy stage's two rewards.
    ASSERT_EQ(result->m_Rewards.size(), 2u);
    EXPECT_EQ(result->m_Rewards[0]->m_NameText->text(), "初級經驗書");
    EXPECT_EQ(result->m_Rewards[1]->m_NumberText->text(), "500");

    // Confirm: the room is forgotten with its countdown, the entry screen is back, the world resets.
    result->m_ConfirmBtn->onClick.Invoke();
    EXPECT_EQ(NewVoiceCommon::Room(), nullptr);
    EXPECT_EQ(CountdownManager::GetTimer(ZyType::ECountDownType::eCDT_NewVoiceRoom), nullptr);
    EXPECT_EQ(Calls("UINewVoiceResetRoom"), 1);
    ASSERT_TRUE(Until([] { return UIManager::IsTopUI(EUI::ui_newvoice); }));
    for (EUI eui : {EUI::ui_newvoice_room, EUI::ui_newvoice_team, EUI::ui_newvoice_performance, EUI::ui_newvoice_performance_end,
                    EUI::ui_newvoice_cooperation})
        EXPECT_FALSE(UIManager::IsExistUI(eui)) << static_cast<int>(eui);
    ASSERT_TRUE(Until([] { return DB::NewVoice()->GetNewVoiceDataByRecommendID(kEvent)->PlayTimes == 4; }));
}

TEST_F(SampleWorldNewVoiceTest, LeavingTheRoomReturnsToTheEntry) {
    NewVoiceUI* entry = OpenEntry();
    ASSERT_TRUE(entry);
    NewVoiceRoomUI* room = EnterRoom(entry);
    ASSERT_TRUE(room);
    room->m_LeaveBtn->onClick.Invoke();
    WindowCheck* box = Box();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->m_TxtContentMid->text(), Util::GetTextIndex(ETextIndex::eTI_9209_ConfirmLeaveTeam));
    box->OnYesButton();
    EXPECT_EQ(Calls("UILeaveNewVoiceRoom"), 1);
    ASSERT_TRUE(Until([] { return UIManager::IsTopUI(EUI::ui_newvoice); }));
    EXPECT_EQ(NewVoiceCommon::Room(), nullptr);
    EXPECT_FALSE(UIManager::IsExistUI(EUI::ui_newvoice_room));
}

TEST_F(SampleWorldNewVoiceTest, ARefusedSwapOrInvitationSaysWhoRefusedAndAnAcceptedOneSaysNothing) {
    NewVoiceUI* entry = OpenEntry();
    ASSERT_TRUE(entry);
    ASSERT_TRUE(EnterRoom(entry));
    const ZyDB::NewVoiceStageData* room = NewVoiceCommon::Room();
    ASSERT_TRUE(room && room->PlayerTeam && room->PlayerTeam->size() > 1 && room->InviteList && !room->InviteList->empty());
    const ZyDB::NewVoicePlayerData& mate = *(*room->PlayerTeam)[1];
    const ZyDB::NewVoiceInviteData& invited = *(*room->InviteList)[0];
    ASSERT_EQ(invited.Name.find('<'), std::string::npos) << "a plain name, so the box's text is the text table's";
    struct Case {
        const char* what;
        int32_t op, id;
        bool reply;
        std::string box;  // empty: no box
    };
    const Case cases[] = {
        {"a swap refused", 14, mate.ID, false,
         engine::Format(Util::GetTextIndex(ETextIndex::eTI_9203_RejectChange), mate.Name)},
        {"a swap accepted", 14, mate.ID, true, ""},
        {"an invitation refused", 7, invited.ID, false,
         engine::Format(Util::GetTextIndex(ETextIndex::eTI_9207_IsBusy), invited.Name)},
        {"an invitation accepted", 7, invited.ID, true, ""},
    };
    lua_State* L = NativeBridge::luaState;
    ASSERT_TRUE(L);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The world's answer as its flow brings it.
        ASSERT_TRUE(Run("NewVoiceInfo = {ID = " + std::to_string(c.id) + ", Reply = " + (c.reply ? "true" : "false") + "}"));
        lua_settop(L, 0);
        lua_pushinteger(L, 50);
        lua_pushinteger(L, c.op);
        ReceiveData::UpdateData(50, L);
        lua_settop(L, 0);
        if (c.box.empty()) {
            m_Rt->Frames(10);
            EXPECT_FALSE(UIManager::IsExistWindowUI(EUI::window_check));
            continue;
        }
        WindowCheck* box = Box();
        ASSERT_TRUE(box);
        EXPECT_EQ(box->m_TxtContentMid->text(), c.box);
        box->OnAdmit();
        ASSERT_TRUE(Until([] { return !UIManager::IsExistWindowUI(EUI::window_check); }));
    }
}

}  // namespace
