// The card screens against the sample world: the packed sample scripts on the real
// network core and the sample server. A card is levelled from its detail screen,
// starred up through the confirmation box, a team is set from the team page, spare
// copies are decomposed, and ten wishes are drawn from the wish screen, each
// answered by the server's flows.
#include <gtest/gtest.h>

#include <lua.hpp>

#include <set>

#include "client/tables/AlbumQueryTable.h"
#include "client/tables/CardQueryTable.h"
#include "client/net/Mainentry.h"
#include "client/net/NativeBridge.h"
#include "client/net/ReceiveData.h"
#include "client/net/SendData.h"
#include "client/store/core/CountdownManager.h"
#include "client/store/core/SystemDB.h"
#include "client/store/player/AchievementDB.h"
#include "client/store/items/ItemDB.h"
#include "client/store/items/ItemmallDB.h"
#include "client/store/items/ZyItemData.h"
#include "client/store/player/CardDB.h"
#include "client/store/player/CardData.h"
#include "client/store/player/CharDB.h"
#include "client/store/player/CharData.h"
#include "client/store/player/TeamDB.h"
#include "client/ui/cards/CardDetailUI.h"
#include "client/ui/cards/CardTypes.h"
#include "client/ui/cards/CardUI.h"
#include "client/ui/framework/LoadingRoll.h"
#include "client/ui/framework/UIElement.h"
#include "client/ui/framework/WindowCheck.h"
#include "client/ui/wish/WishTypes.h"
#include "client/ui/wish/WishUI.h"
#include "tests/client/store/items/ItemsTest.h"
#include "tests/support/NetTestSupport.h"
#include "tests/support/ZyServerProcess.h"

namespace {

using itemstest::RefreshProbe;
using EUI = UIName::EUI;

class CardSampleWorldTest : public zytest::NetTest {
protected:
    void SetUp() override {
        NetTest::SetUp();
        ASSERT_TRUE(m_Server.ok()) << m_Server.error();
        RegisterFrameworkTypes();
        RegisterCardTypes();
        RegisterWishTypes();
        m_OnFlow = [](int32_t flow, lua_State* L) { ReceiveData::UpdateData(flow, L); };
        ASSERT_TRUE(StartLoader());
        m_QueryDB = engine::GameObject::Create("QueryDB");
        ASSERT_TRUE(m_QueryDB->AddComponent<QueryDB>()->InitDB(ResourceLoader::Adapter()));
        m_QueryDB->AddComponent<DB>();
        m_QueryDB->SetActive(false);
        auto tpl = IResources::Load<engine::Template>("Prefab/UIManager");
        ASSERT_TRUE(tpl);
        m_Manager = tpl->Instantiate(nullptr, "UIManager")->GetComponent<UIManager>();
        UIManager::LoadUI<RefreshProbe>(EUI::ui_menu, true);
        ASSERT_TRUE(Until([] { return UIManager::IsTopUI(EUI::ui_menu); }));
        Mainentry::SetRedirectLoginServer([this] { NativeBridge::RedirectConnectLoginIP("127.0.0.1", m_Server.loginPort(), 1); });
        Mainentry::SetNetworkInitComplete([] { SendData::GetServerList(); });
        engine::GameObject::Create("Boot")->AddComponent<Mainentry>();
        ASSERT_TRUE(Until([this] { return Count(6) > 0; })) << "no world-server list";
        Run("UISetWorldID(1)");
        Run("UserInfoQmSDK('cards-e2e', 'token', 'device', 'Android') UILogin('QmLogin')");
        ASSERT_TRUE(Until([this] { return Count(63) > 0; })) << "the after-login answers did not end";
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
    template <class S>
    S* Open(EUI eui, std::function<void(S*)> fill) {
        UIManager::LoadUI<S>(eui, false, [fill](S* s) {
            if (fill) fill(s);
            UIManager::SetUI(s);
        });
        EXPECT_TRUE(Until([eui] { return UIManager::IsTopUI(eui); }));
        Frames(70);  // past the buttons' cool-down
        return UIManager::GetUI<S>(eui);
    }
    static WindowCheck* Box() { return dynamic_cast<WindowCheck*>(UIManager::GetWindowUI(EUI::window_check)); }
    // Presses Yes on the message box once it is open.
    bool Yes() {
        if (!Until([] { return Box() && Box()->IsOpened(); })) return false;
        Box()->OnYesButton();
        return true;
    }

    zytest::ZyServerProcess m_Server;
    engine::Ref<engine::GameObject> m_QueryDB;
    UIManager* m_Manager = nullptr;
};

TEST_F(CardSampleWorldTest, ALevelAStarATeamADecomposeAndTenWishesAreAnswered) {
    CardData* card = DB::Card()->GetCardByID(2002);  // SR, level 14, star 2
    ASSERT_TRUE(card);
    ASSERT_EQ(card->Lv, 14);
    CardDetailUI* detail = Open<CardDetailUI>(EUI::ui_card_detail, [card](CardDetailUI* ui) { ui->cardData = card; });
    ASSERT_TRUE(detail);

    // One-tap level up: the exp books the plan takes, then the card at its new level.
    const int32_t books = DB::Item()->GetItem(301)->Amount;
    const size_t cards = Count(9, 1);
    detail->LevelUp();
    ASSERT_TRUE(Until([&] { return Count(9, 1) > cards; })) << "no card update";
    EXPECT_EQ(card->Lv, 15);
    EXPECT_EQ(DB::Item()->GetItem(301)->Amount, books - 3);
    Frames(120);  // the bar's run
    EXPECT_EQ(UIElement::Get<engine::UIText>(detail->gameObject(), "bot/level/txt_lv")->text(), "15/30");

    // Star 2 needs level 20: the other books take it there, then the star-up is asked and answered.
    SendData::ItemCountMap rest;
    rest.Set(301, DB::Item()->GetItem(301)->Amount);
    rest.Set(302, DB::Item()->GetItem(302)->Amount);
    const size_t more = Count(9, 1);
    SendData::UseExpItem(card->ID, rest);
    ASSERT_TRUE(Until([&] { return Count(9, 1) > more; }));
    ASSERT_GE(card->Lv, 20);
    detail->SetDetailTab(EZyDetailType::eDT_StarUp);
    detail->SetStarUp();
    EXPECT_TRUE(detail->TryCardStarUp());
    const int32_t gold = DB::Char()->GetCharData()->Gold();
    const size_t stars = Count(9, 1);
    detail->StarUp();
    ASSERT_TRUE(Yes()) << "no star-up box";
    ASSERT_TRUE(Until([&] { return Count(9, 1) > stars; })) << "no star answer";
    EXPECT_EQ(card->Star, 3);
    EXPECT_EQ(DB::Char()->GetCharData()->Gold(), gold - 2000);
    EXPECT_EQ(DB::Item()->GetItemsByID(EZyItemType::eIT_Star, 304)->Amount, 40 - 10);
    detail->BackBtnClick();
    Frames(5);

    // The team page's OK: the server's team flow writes the stored team.
    CardUI* cards2 = Open<CardUI>(EUI::ui_card, [](CardUI* ui) { ui->m_Page = 0; });
    ASSERT_TRUE(cards2);
    cards2->StartSelectMode(2);
    cards2->SelectWindowItem(1001, 3 + 0);  // a non-member row puts 1001 into slot 2
    const std::vector<int32_t> team = cards2->m_TempTeamCards;
    ASSERT_EQ(team[2], 1001);
    const size_t teams = Count(10, 0);
    cards2->ChangeMember();
    ASSERT_TRUE(Until([&] { return Count(10, 0) > teams; })) << "no team answer";
    EXPECT_EQ(DB::Team()->GetTeamData(0)->GetTeamIDList(), team);
    // Two spare copies of 1004 decomposed from the decompose page: one copy stays, crystals come.
    cards2->SetPage(ECardUIPageType::ENP_Decompose);
    CardData* spare = DB::Card()->GetCardByID(1004);
    ASSERT_TRUE(spare);
    ASSERT_EQ(spare->Num, 3);
    const int32_t crystals = DB::Item()->GetItemsByID(EZyItemType::eIT_Star, 304)->Amount;
    cards2->AddDeCompose(*spare, 2, true);
    const size_t decomposed = Count(9, 1);
    cards2->DeCompose();
    ASSERT_TRUE(Until([&] { return Count(9, 1) > decomposed; })) << "no decompose answer";
    EXPECT_EQ(DB::Card()->GetCardByID(1004)->Num, 1);
    EXPECT_EQ(DB::Item()->GetItemsByID(EZyItemType::eIT_Star, 304)->Amount, crystals + 2 * 5);
    cards2->BackBtnClick();
    Frames(5);

    // Ten wishes on the first banner, paid in gems after the test top-up.
    const size_t balances = Count(7, 0);
    Run("Network.Send(Network.WORLD, Protocol.C_TEST_GEMS, {})");
    ASSERT_TRUE(Until([&] { return Count(7, 0) > balances; }));
    WishUI* wish = Open<WishUI>(EUI::ui_wish, nullptr);
    ASSERT_TRUE(wish);
    wish->SetPage(3001);
    Frames(40);
    ASSERT_LT(static_cast<size_t>(wish->m_CurrentPage), wish->m_Datas.size());
    ASSERT_EQ(wish->m_Datas[static_cast<size_t>(wish->m_CurrentPage)]->m_nGoods_id, 3001u);
    const size_t draws = Count(32, 13);
    wish->BuyTen(nullptr);
    ASSERT_TRUE(Yes()) << "no draw box";
    ASSERT_TRUE(Until([&] { return Count(32, 13) > draws; })) << "no draw results";
    auto results = DB::Itemmall()->GetGachaResultItems();
    ASSERT_TRUE(results);
    EXPECT_EQ(results->size(), 10u);
    EXPECT_TRUE(Until([] { return UIManager::IsExistUI(EUI::ui_wish_performance); })) << "no result show";
}

}  // namespace

// The card list opens on every held card, every team member among them, and each held card
// is on the album page of its person, so the list, the teams and the album's rates agree.
TEST_F(CardSampleWorldTest, TheCardListTheTeamsAndTheAlbumAgreeOnTheHeldCards) {
    CardUI* ui = Open<CardUI>(EUI::ui_card, [](CardUI* ui) { ui->m_Page = 1; });
    ASSERT_TRUE(ui);
    std::set<int32_t> listed, held;
    for (const CardData* c : ui->m_PageCardData) listed.insert(c->ID);
    for (const auto& [id, card] : DB::Card()->Cards()) held.insert(id);
    EXPECT_EQ(listed, held);
    EXPECT_EQ(held.size(), 12u);
    // Every row the view shows has its cells: twelve cards in three rows of four.
    auto* list = UIElement::Get<ScrollView>(ui->gameObject(), "screen/page_card/list");
    ASSERT_TRUE(list);
    EXPECT_EQ(list->liveCount(), 12);
    int32_t members = 0;
    // The teams the sample world sends (the others keep their stand-in members 1 to 3).
    for (int32_t kind : {0, 1, 6})
        for (int32_t id : DB::Team()->GetTeamData(kind)->GetTeamIDList()) {
            if (id == 0) continue;
            ++members;
            EXPECT_TRUE(listed.count(id)) << "team member " << id << " is not in the card list";
        }
    EXPECT_EQ(members, 6);  // three, two and the show team's one open slot
    // The first team stands side by side on the show's stage: three different people.
    std::set<int32_t> people;
    for (int32_t id : DB::Team()->GetTeamData(0)->GetTeamIDList()) {
        const CardData* card = DB::Card()->GetCardByID(id);
        ASSERT_TRUE(card && card->data) << "first team member " << id;
        people.insert(card->data->m_CharTypeNum);
    }
    EXPECT_EQ(people.size(), 3u) << "the first team holds one person twice";
    // The album: a lead's page (1 to 4) lists only that lead's cards, page 5 only the others'.
    const AlbumQueryTable* album = QueryDB::Album();
    ASSERT_TRUE(album);
    std::set<int32_t> inAlbum;
    for (int32_t page = 1; page <= 5; ++page) {
        const auto rows = album->GetDataListByGroup(static_cast<EAlbumType>(page));
        if (!rows) continue;
        for (const AlbumQueryRow* row : *rows) {
            const ZyCardQueryRow* card = QueryDB::Card()->GetDataByID(row->m_CardID);
            ASSERT_TRUE(card) << row->m_CardID;
            if (page <= 4)
                EXPECT_TRUE(card->m_CardType == ECharType::ECT_Man && card->m_CharTypeNum == page)
                    << "card " << row->m_CardID << " on lead page " << page;
            else
                EXPECT_EQ(card->m_CardType, ECharType::ECT_Other) << "card " << row->m_CardID << " on the others' page";
            inAlbum.insert(row->m_CardID);
        }
    }
    for (int32_t id : held) EXPECT_TRUE(inAlbum.count(id)) << "held card " << id << " is on no album page";
    // The collection achievements still to reach count the cards held.
    for (int32_t id : {10, 11}) {
        EXPECT_FALSE(DB::Achievement()->GetIsComplete(id)) << id;
        EXPECT_EQ(DB::Achievement()->GetAchievementProcess(id), static_cast<int32_t>(held.size())) << id;
    }
    // The decision chain counts the decision level the profile shows.
    const BaseAttrData* decision = DB::Char()->GetCharData()->BaseAttr().Find(EBaseAttrDataType::eBAD_Attr1);
    ASSERT_TRUE(decision);
    for (int32_t id : {12, 13, 14}) EXPECT_EQ(DB::Achievement()->GetAchievementProcess(id), decision->LV()) << id;
    // Of two cards of one rarity, the one at least as high and as starred is at least as strong
    // before evolution (a formula far above the rest, or a level step that loses attributes,
    // would show the weaker card ahead).
    for (const auto& [idA, a] : DB::Card()->Cards())
        for (const auto& [idB, b] : DB::Card()->Cards()) {
            if (idA == idB || a->GetRareType() != b->GetRareType() || a->Lv < b->Lv || a->Star < b->Star) continue;
            const auto attrA = a->CalculateAttr(a->Lv, a->Star, false, nullptr);
            const auto attrB = b->CalculateAttr(b->Lv, b->Star, false, nullptr);
            ASSERT_TRUE(attrA && attrB);
            int32_t sumA = 0, sumB = 0;
            for (const auto& [key, v] : *attrA) sumA += v;
            for (const auto& [key, v] : *attrB) sumB += v;
            EXPECT_GE(sumA, sumB) << "card " << idA << " below card " << idB;
        }
}
