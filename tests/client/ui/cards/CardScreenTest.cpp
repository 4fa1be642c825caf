// The card screen's list page and the card detail screen's level tab on the
// packed sample world: the tutorial card first for one build, the filter records
// the filter window edits, the level-up plan and preview against worked values,
// paging through the card screen's order and the request of the one-tap level up.
#include <cmath>

#include "client/common/Util.h"
#include "client/store/items/ItemDB.h"
#include "client/store/items/ZyItemData.h"
#include "client/store/player/CardDB.h"
#include "client/store/player/CardData.h"
#include "client/store/player/StageDB.h"
#include "client/store/player/TeamDB.h"
#include "client/store/player/CharDB.h"
#include "client/store/player/CharData.h"
#include "client/tables/ItemQueryTable.h"
#include "engine/core/GameObject.h"
#include "engine/text/Format.h"
#include "client/tables/LevelQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/ui/cards/CardDetailUI.h"
#include "client/ui/cards/CardEventUI.h"
#include "client/ui/cards/WindowCardDiscuss.h"
#include "client/tables/CardSublimationQueryTable.h"
#include "client/ui/framework/UIServices.h"
#include "client/ui/cards/CardTypes.h"
#include "client/ui/cards/CardPages.h"
#include "client/ui/cards/CardUI.h"
#include "client/ui/framework/UIElement.h"
#include "engine/ui/Graphic.h"
#include "client/ui/widgets/windows/CommonWindowServices.h"
#include "engine/ui/Toggle.h"
#include "tests/client/ui/shops/ShopTest.h"

namespace {

using namespace shoptest;
using Plan = CardDetailUI::ItemCountMap;

// Flattens a plan into id and count pairs in the map's own iteration order, so a whole plan can be
// compared with a literal list in one check.
std::vector<std::pair<int32_t, int32_t>> Entries(const Plan& plan) {
    std::vector<std::pair<int32_t, int32_t>> out;
    for (const auto& [id, n] : plan) out.emplace_back(id, n);
    return out;
}

// The worked case pins the sizing rule. After two of 301 give 200, the rest of the 500 is 300,
// which one item of 302 would cover; the expected count is still 2, because each kind is sized as
// ceil(gap / worth) against the full gap. The running total decides just whether a further kind is
// used at all.
TEST(CardLevelUpPlan, EachKindIsSizedAgainstTheWholeGap) {
    struct Case {
        const char* name;
        // The buff is a percentage: 100 leaves an item's worth as it is, and 150 lets a 100 exp
        // item count as 150, so a gap of 300 takes ceil(300 / 150) = 2 of them.
        int32_t gap, buff;
        // Each offer is the item id, the amount held and the exp of one item. An offer with
        // nothing held or worth 0 adds no entry to the plan, so expected lists leave such ids out
        // instead of giving them a count of 0.
        std::vector<CardDetailUI::ExpItemOffer> offers;
        std::vector<std::pair<int32_t, int32_t>> items;
        // The expected return value: whether the planned items reach the gap. A plan that falls
        // short is still filled in, as with three of 301 giving 300 towards 1000.
        bool enough;
    };
    const std::vector<Case> cases = {
        // 2 x 100 = 200, then ceil(500 / 300) = 2 of the second kind: 800; the third is not used.
        {"worked", 500, 100, {{301, 2, 100}, {302, 5, 300}, {303, 9, 1000}}, {{301, 2}, {302, 2}}, true},
        {"buff 150 makes 100 worth 150", 300, 150, {{301, 9, 100}}, {{301, 2}}, true},
        {"not held is skipped", 500, 100, {{301, 0, 100}, {302, 1, 300}}, {{302, 1}}, false},
        {"a kind worth 0 is skipped", 100, 100, {{301, 5, 0}, {302, 1, 300}}, {{302, 1}}, true},
        {"a buff of 0 sends nothing", 100, 0, {{301, 5, 100}}, {}, false},
        {"at most the held amount", 1000, 100, {{301, 3, 100}}, {{301, 3}}, false},
    };
    for (const Case& c : cases) {
        Plan plan;
        EXPECT_EQ(CardDetailUI::PlanLevelUp(c.gap, c.buff, c.offers, plan), c.enough) << c.name;
        EXPECT_EQ(Entries(plan), c.items) << c.name;
    }
}

// Opens the real screens over the shop fixture's world and replaces the Lua request function with
// one that writes its arguments as a line into Requests. The C++ Requests() hands out the lines
// gathered so far and empties the list, so a bare call drops what came before and a second read
// shows just what is new. The stub changes no card or item, so state moves on only where a test
// sets it or the screen does so itself.
class CardScreenTest : public ShopTest {
protected:
    // The base set-up has to run first, because the stub below is loaded into its Lua state m_L.
    void SetUp() override {
        ShopTest::SetUp();
        RegisterCardTypes();
        // The chosen items travel in the global table UseExpItem, and the second argument is the
        // number of kinds. Lua's pairs has no fixed order, so the ids are sorted before they are
        // joined; without that the expected strings could differ from run to run.
        ASSERT_EQ(luaL_dostring(m_L, R"(
            function UIAddCardExp(card, n)
                local parts = { "UIAddCardExp", tostring(card), tostring(n) }
                local ids = {}
                for id in pairs(UseExpItem or {}) do ids[#ids + 1] = id end
                table.sort(ids)
                for _, id in ipairs(ids) do parts[#parts + 1] = id .. "=" .. UseExpItem[id] end
                Requests[#Requests + 1] = table.concat(parts, ",")
            end)"),
                  0);
    }
    // A held card of the sample table at a level, star and exp.
    static CardData* Card(int32_t id, int32_t lv, int32_t star) {
        CardData* card = DB::Card()->AddCardByID(id);
        card->Lv = lv;
        card->Star = star;
        // Exp is a running total, not the exp within a level. Setting it to the table value of the
        // level puts the card exactly at that level's start, so the gap to the next level is E(lv
        // + 1) - E(lv).
        card->Exp = E(lv, card->GetRareType());
        return card;
    }
    static int32_t E(int32_t lv, EZyRareType rare) { return QueryDB::Level()->GetDataExpByIDRare(lv, rare); }
    static void Hold(int32_t item, int32_t amount) {
        // The entry's own id is derived from the item id, so different items held through here do
        // not share one.
        auto entry = std::make_shared<ZyItemData>(900000 + item, item);
        entry->Amount = amount;
        DB::Item()->AddItem(entry);
    }
    // Page 0 is the team page, 1 the card list and 3 the decompose page. The page is set in the
    // load callback, before SetUI, so the screen already opens on it. A wait that fails is
    // recorded here without ending the test, which is why callers assert on the returned pointer.
    CardUI* OpenCards(int32_t page) {
        UIManager::LoadUI<CardUI>(EUI::ui_card, false, [page](CardUI* ui) {
            ui->m_Page = page;
            UIManager::SetUI(ui);
        });
        EXPECT_TRUE(Until([] { return UIManager::IsTopUI(EUI::ui_card); }));
        return UIManager::GetUI<CardUI>(EUI::ui_card);
    }
    CardDetailUI* OpenDetail(CardData* card) {
        UIManager::LoadUI<CardDetailUI>(EUI::ui_card_detail, false, [card](CardDetailUI* ui) {
            // The card must be in place before SetUI, since the screen opens on it.
            ui->cardData = card;
            UIManager::SetUI(ui);
        });
        EXPECT_TRUE(Until([] { return UIManager::IsTopUI(EUI::ui_card_detail); }));
        return UIManager::GetUI<CardDetailUI>(EUI::ui_card_detail);
    }
    // Reads the list the last build left in the screen. After changing a filter, a level or the
    // tutorial way, a test has to trigger a build before this shows the effect.
    static std::vector<int32_t> Ids(const CardUI* ui) {
        std::vector<int32_t> ids;
        for (const CardData* c : ui->m_PageCardData) ids.push_back(c->ID);
        return ids;
    }
};

TEST_F(CardScreenTest, ThePageOpensWithItsTabAndTheInitialFilters) {
    // The cards are added in the order 1001, 1003, 1002, which is not the expected rarity order,
    // so a list left in insertion order would fail the check below.
    Card(1001, 12, 2);
    Card(1003, 25, 3);
    Card(1002, 20, 3);  // the second lead's card is listed too
    CardUI* ui = OpenCards(1);
    ASSERT_TRUE(ui);
    engine::Toggle* tab = UIElement::Get<engine::Toggle>(ui->gameObject(), "screen/tabs/card");
    ASSERT_TRUE(tab);
    EXPECT_TRUE(tab->isOn());
    EXPECT_EQ(ui->m_CardFilter, CardUI::InitialFilter());
    // Record 2 holds one flag per character, the second flag being the second lead. Record 0 holds
    // the three sort flags, of which one is set at a time.
    EXPECT_EQ(ui->m_CardFilter.at(2), (std::vector<bool>{true, true, true, true, true}));
    // The filter window reads and writes the same record through the screen's registration.
    std::vector<bool>* sort = CardScreenService::Filter.Call(nullptr, ui, 0, 0);
    // The service must return the address of the screen's own record and not a copy, because the
    // window edits through that pointer. An index without a record gives null.
    ASSERT_EQ(sort, &ui->m_CardFilter.at(0));
    EXPECT_EQ(CardScreenService::Filter.Call(nullptr, ui, 5, 0), nullptr);
    // Rarity order: the SSR card (1003), the SR (1002), the R (1001); the list cells follow it.
    EXPECT_EQ(Ids(ui), (std::vector<int32_t>{1003, 1002, 1001}));
    // Level order through the record the window writes, then its refresh.
    *sort = {false, true, false};
    // The levels are 25, 20 and 12, so level order here happens to equal rarity order. The step
    // that tells the two apart is the next one, which raises 1001 to 30 and expects it to move to
    // the front.
    CardScreenService::FilterRefresh.Call(ui, 0);
    EXPECT_EQ(Ids(ui), (std::vector<int32_t>{1003, 1002, 1001}));
    DB::Card()->GetCardByID(1001)->Lv = 30;
    CardScreenService::FilterRefresh.Call(ui, 0);
    EXPECT_EQ(Ids(ui), (std::vector<int32_t>{1001, 1003, 1002}));
}

TEST_F(CardScreenTest, TheTutorialCardComesFirstForOneBuildOnly) {
    // Parameters 6 to 9 name cards 1001 to 1004.
    Card(1001, 20, 1);
    // Levels, stars and rarities are mixed so that the named card is not simply first under each
    // sort anyway.
    Card(1002, 5, 2);
    Card(1003, 10, 3);
    Card(1004, 15, 2);
    CardUI* ui = OpenCards(1);
    ASSERT_TRUE(ui);
    struct Case {
        // Ways 1 to 4 pick a tutorial card. 0 and 5 lie just outside that range and must leave the
        // order alone.
        int32_t way;
        int32_t first;  // 0: the plain order
    };
    // Way 2 names 1002, the second lead's card: the initial filter lists it too.
    for (const Case c : {Case{1, 1001}, Case{2, 1002}, Case{3, 1003}, Case{4, 1004}, Case{0, 0}, Case{5, 0}}) {
        for (int32_t sort = 0; sort < 3; ++sort) {
            ui->m_CardFilter[0] = {sort == 0, sort == 1, sort == 2};
            // This build takes the plain order for the sort just set. The way of the previous case
            // may still be stored in the stage data, but a bare SetPageCardData does not act on
            // it; ChangeAllSort is what brings the tutorial card in.
            ui->SetPageCardData();
            const std::vector<int32_t> plain = Ids(ui);
            std::vector<int32_t> expected = plain;
            if (c.first != 0) {
                // The expected list is the plain one with the named card moved to the front, so
                // the other cards must keep their order among themselves.
                std::erase(expected, c.first);
                expected.insert(expected.begin(), c.first);
            }
            DB::Stage()->m_WayType = c.way;
            ui->ChangeAllSort();
            EXPECT_EQ(Ids(ui), expected) << "way " << c.way << " sort " << sort;
            // ChangeAllSort has to clear the id again once its build is done. If it stayed set,
            // the following build would put the card first once more, which the last check of the
            // loop would catch.
            EXPECT_EQ(ui->m_DisturbCardID, 0);
            // The next build lists it in its normal place again.
            ui->SetPageCardData();
            EXPECT_EQ(Ids(ui), plain) << "way " << c.way << " sort " << sort;
        }
    }
    // Outside ways 1 to 4 the function hands back its second argument unchanged; 77 is an
    // arbitrary value that stands for no tutorial card.
    EXPECT_EQ(CardUI::TutorialCardOf(0, 77), 77);
    EXPECT_EQ(CardUI::TutorialCardOf(5, 77), 77);
    EXPECT_EQ(CardUI::TutorialCardOf(2, 77), 1002);
}

TEST_F(CardScreenTest, ThePreviewShowsThePendingExpWithoutTheBuff) {
    CardData* card = Card(1001, 12, 2);  // R
    // The card stands 10 exp into level 12, so the card's own part and the pending part of the bar
    // can be told apart.
    card->Exp = E(12, EZyRareType::eRT_R) + 10;
    const int32_t b = E(12, EZyRareType::eRT_R), c = E(13, EZyRareType::eRT_R);
    const CardDetailUI::Preview p = CardDetailUI::ComputePreview(*card, 100);
    EXPECT_FALSE(p.max);
    EXPECT_EQ(p.level, 12);
    // Shown is the exp inside the level plus the pending amount: 10 + 100 = 110. That is below the
    // 198 needed for level 13, so the level stays at 12, and the bar is 110 / 198, about 0.56.
    EXPECT_EQ(p.shown, 110);
    EXPECT_EQ(p.need, c - b);
    EXPECT_FLOAT_EQ(p.bar, 110.0f / static_cast<float>(c - b));
    // The offset moves with the share of the shown exp the card already has: 10 / 110 is about
    // 0.09, which leaves about 0.41.
    EXPECT_FLOAT_EQ(p.uvX, 0.5f - 10.0f / 110.0f);
    // Past the cap: the cap's level and "Max".
    const CardDetailUI::Preview top = CardDetailUI::ComputePreview(*card, 100000000);
    EXPECT_TRUE(top.max);
    EXPECT_EQ(top.level, card->MaxLv);
}

TEST_F(CardScreenTest, OneTapLevelUpSendsThePlanAndACappedCardIsRefused) {
    Hold(301, 2);   // parameter 305: 100 exp each
    Hold(302, 5);   // parameter 306: 500 exp each
    CardData* card = Card(1001, 12, 2);
    CardDetailUI* ui = OpenDetail(card);
    ASSERT_TRUE(ui);
    // Drops whatever opening the screen has sent, so the next read holds the level-up request
    // alone.
    Requests();
    // Gap E(13) - E(12) = 198: ceil(198 / 100) = 2 of the first; the second is not needed.
    ui->LevelUp();
    EXPECT_EQ(Requests(), std::vector<std::string>{"UIAddCardExp,1001,1,301=2"});
    // One exp short of level 13, ceil(1 / 100) = 1 item is enough. The two items are still held,
    // since the stub consumed none for the request before.
    card->Exp = E(13, EZyRareType::eRT_R) - 1;  // a gap of 1
    Plan plan;
    EXPECT_TRUE(ui->TryCardLevelUp(plan));
    EXPECT_EQ(Entries(plan), (std::vector<std::pair<int32_t, int32_t>>{{301, 1}}));
    // At the level cap planning fails, and LevelUp must answer with the toast and send nothing,
    // even though items are held.
    card->Lv = card->MaxLv;
    EXPECT_FALSE(ui->TryCardLevelUp(plan));
    ui->LevelUp();
    EXPECT_TRUE(Requests().empty());
    EXPECT_EQ(Toasts(), std::vector<std::string>{Util::GetTextIndex(ETextIndex::eTI_3035_ReachMaxLevel)});
}

TEST_F(CardScreenTest, PagingFollowsTheCardScreensOrderAndWraps) {
    for (int32_t id : {1001, 1002, 1003, 1004}) Card(id, 10, 1);
    CardUI* cards = OpenCards(1);
    ASSERT_TRUE(cards);
    // One card of each rarity at the same level and star, so rarity alone gives the order: SSR,
    // SR, R, N.
    ASSERT_EQ(Ids(cards), (std::vector<int32_t>{1003, 1002, 1001, 1004}));
    // The second lead filtered out: 1002 is no longer in the list the detail pages through.
    cards->m_CardFilter[2] = {true, false, true, true, true};
    cards->SetPageCardData();
    ASSERT_EQ(Ids(cards), (std::vector<int32_t>{1003, 1001, 1004}));  // SSR, R, N
    // The detail screen opens on top of the card screen and pages through the list that screen
    // built last, so the filter has to be applied before this point.
    CardDetailUI* ui = OpenDetail(DB::Card()->GetCardByID(1004));
    ASSERT_TRUE(ui);
    struct Case {
        int32_t from, step, to;
    };
    // With the list 1003, 1001, 1004, stepping past either end wraps around. A card outside the
    // list behaves as if it stood at index -1: +1 gives index 0, which is 1003, and -1 gives -2,
    // which wraps to index 1, 1001.
    for (const Case c : {Case{1004, 1, 1003}, Case{1003, -1, 1004}, Case{1003, 1, 1001}, Case{1001, -1, 1003},
                         // not in the list: the first with +1, the second-to-last with -1
                         Case{1002, 1, 1003}, Case{1002, -1, 1001}}) {
        ui->cardData = DB::Card()->GetCardByID(c.from);
        // A value other than 0 is planted so that the check below proves SetPage resets it. Left
        // over, the last level of one card would be carried to the next.
        ui->LastLv = 7;
        ui->SetPage(c.step);
        ASSERT_TRUE(ui->cardData);
        EXPECT_EQ(ui->cardData->ID, c.to) << c.from << " " << c.step;
        EXPECT_EQ(ui->LastLv, 0);
    }
}


// Adds the decompose request to the recording stubs. The choices travel in the global DecomposeMap
// from card id to count, and the argument is the number of entries. As with the exp items, the ids
// are sorted to make the recorded line stable.
class DecomposeTest : public CardScreenTest {
protected:
    void SetUp() override {
        CardScreenTest::SetUp();
        ASSERT_EQ(luaL_dostring(m_L, R"(
            function UIDecomposeCard(n)
                local parts = { "UIDecomposeCard", tostring(n) }
                local ids = {}
                for id in pairs(DecomposeMap or {}) do ids[#ids + 1] = id end
                table.sort(ids)
                for _, id in ipairs(ids) do parts[#parts + 1] = id .. "=" .. DecomposeMap[id] end
                Requests[#Requests + 1] = table.concat(parts, ",")
            end)"),
                  0);
    }
    // Num counts all copies of the card, including the one that has to be kept, so a card has Num
    // - 1 spare copies to decompose.
    static CardData* Copies(int32_t id, int32_t num) {
        CardData* card = Card(id, 10, 1);
        card->Num = num;
        return card;
    }
};

TEST_F(DecomposeTest, ComposeCostsComeFromTheParameterTable) {
    struct Case {
        EZyRareType rare;
        int32_t cost;
    };
    // The last case checks the fallback: a rarity without a cost of its own gives 0.
    for (const Case c : {Case{EZyRareType::eRT_N, 100}, Case{EZyRareType::eRT_NH, 200}, Case{EZyRareType::eRT_R, 500},
                         Case{EZyRareType::eRT_SR, 1000}, Case{EZyRareType::eRT_SSR, 2000}, Case{EZyRareType::eRT_None, 0}})
        EXPECT_EQ(CardPageComposeItem::GetComposeCost(c.rare), c.cost) << static_cast<int>(c.rare);
}

TEST_F(DecomposeTest, SpareCopiesTotalsAndSelectAll) {
    CardData* a = Copies(1001, 4);  // 3 spare
    CardData* b = Copies(1003, 2);  // 1 spare
    Copies(1004, 1);                // none: not listed
    CardUI* ui = OpenCards(3);
    ASSERT_TRUE(ui);
    std::vector<int32_t> listed;
    for (const CardData* c : ui->m_PageDecomposeData) listed.push_back(c->ID);
    EXPECT_EQ(listed, (std::vector<int32_t>{1003, 1001}));
    // Taps on the picture stop at the spare copies.
    CardPageDecomposeItem cell;
    // The cell is built on its own, not taken from the page, yet its taps must reach the choices
    // of the open card screen: the totals below count its three copies.
    cell.m_CardData = a;
    // Five taps against three spare copies: the last two must change nothing.
    for (int i = 0; i < 5; ++i) cell.AddSelect();
    EXPECT_EQ(cell.m_SelectNum, 3);
    ui->AddDeCompose(*b, 1, true);
    // The material is the sum of chosen copies times the card's own yield, kept in 64 bits as
    // DecomposeTotals returns it. The first half of the pair is the number of copies, 3 + 1 = 4.
    const int64_t material = 3LL * a->data->m_DecomposeNum + 1LL * b->data->m_DecomposeNum;
    EXPECT_EQ(CardUI::DecomposeTotals(ui->m_DecomposeData), (std::pair<int32_t, int64_t>{4, material}));
    EXPECT_EQ(UIElement::Get<engine::UIText>(ui->gameObject(), "screen/page_decompose/txt_preview")->text(),
              "+" + std::to_string(material));
    // A choice set back to 0 stays listed with 0 and is not sent.
    cell.DecreaseSelect();
    // Three decreases in all take 1001 from 3 to 0. Both cards stay in the list, so its size says
    // nothing about how many copies are chosen.
    cell.DecreaseSelect();
    cell.DecreaseSelect();
    EXPECT_EQ(ui->m_DecomposeData.size(), 2u);
    // Select-all with a choice clears; again it takes every spare copy of the listed cards.
    ui->PageDeComposeSelect();
    EXPECT_TRUE(ui->m_DecomposeData.empty());
    // The call before cleared the list because 1003 was still chosen. This one starts from no
    // choice and takes all spare copies, three of 1001 and one of 1003.
    ui->PageDeComposeSelect();
    EXPECT_EQ(CardUI::DecomposeTotals(ui->m_DecomposeData).first, 4);
    Requests();
    ui->DeCompose();
    EXPECT_EQ(Requests(), std::vector<std::string>{"UIDecomposeCard,2,1001=3,1003=1"});
    // Sending also empties the choices, so a second press does not ask for the same copies again.
    EXPECT_TRUE(ui->m_DecomposeData.empty());
    // Nothing chosen: an empty map is still sent.
    ui->DeCompose();
    EXPECT_EQ(Requests(), std::vector<std::string>{"UIDecomposeCard,0"});
}

TEST_F(DecomposeTest, AStaleChoiceNeverTakesTheLastCopyAndHiddenChoicesAreSent) {
    CardData* a = Copies(1001, 4);
    CardData* hidden = Copies(1002, 3);  // the second character: filtered out below
    CardData* gone = Copies(1004, 3);
    CardData* zero = Copies(1003, 3);
    CardUI* ui = OpenCards(3);
    ASSERT_TRUE(ui);
    ui->m_DecomposeFilter[2] = {true, false, true, true, true};
    ui->SetPageDecomposeData();
    // Four choices that each meet another rule when sending: one larger than the spare copies
    // left, one hidden by the filter, one whose card is gone, and one of 0.
    ui->AddDeCompose(*a, 3, false);
    ui->AddDeCompose(*hidden, 2, false);
    ui->AddDeCompose(*gone, 2, false);
    ui->AddDeCompose(*zero, 0, false);
    // Meanwhile the copies change: 1001 is down to 2, 1004 is gone.
    a->Num = 2;
    // The choice for 1004 stays in the screen's list after the card is removed. It has to be
    // dropped by a lookup when the request is built.
    DB::Card()->RemoveCardByID(1004);
    // The request is checked against the cards held now, not those held when the choice was made.
    // 1001 asked for 3 but has 2 copies left, so 1 is sent and one copy stays. The filter plays no
    // part, so hidden 1002 keeps its 2; missing 1004 and the 0 of 1003 fall out.
    const std::vector<DecomposeData> request = CardUI::DecomposeRequest(ui->m_DecomposeData, *DB::Card());
    std::vector<std::pair<int32_t, int32_t>> got;
    for (const DecomposeData& d : request) got.emplace_back(d.m_ID, d.m_Num);
    EXPECT_EQ(got, (std::vector<std::pair<int32_t, int32_t>>{{1001, 1}, {1002, 2}}));
    Requests();
    // The button must apply the same reduction as the static function. The count it passes is 2,
    // the entries that are left, not the 4 that were chosen.
    ui->DeCompose();
    EXPECT_EQ(Requests(), std::vector<std::string>{"UIDecomposeCard,2,1001=1,1002=2"});
}


// --- team page ---

TEST(CardTeamPick, TapsEditTheWorkingTeamBySlot) {
    struct Tap {
        // The row is the card's place in the pick list, which need not be its slot: as soon as a
        // slot is empty, the members behind it move up in the list.
        int32_t card, row;
    };
    struct Case {
        const char* name;
        std::vector<int32_t> team;
        int32_t openSlot;  // -1: no slot chosen when the window opened
        // The taps of a case run one after another on the same team and choice, so a later tap
        // sees what an earlier one chose.
        std::vector<Tap> taps;
        std::vector<int32_t> expected;
        // -1 means no choice is pending, after a completed exchange as well as after a cleared
        // one. The 9 in the case with a single tap is a non-member in row 6: it is numbered three
        // past its row, which keeps it apart from slots 0 to 2.
        int32_t selectAfter;
    };
    // Pick rows: the members first in slot order, then the other cards.
    const std::vector<Case> cases = {
        {"slot 2, then a non-member", {11, 12, 13}, 2, {{15, 5}}, {11, 12, 15}, -1},
        {"slot 0, then the member of slot 2: swap", {11, 12, 13}, 0, {{13, 2}}, {13, 12, 11}, -1},
        {"a member twice: cleared", {11, 12, 13}, -1, {{12, 1}, {12, 1}}, {11, 12, 13}, -1},
        {"a member, then another member: swap", {11, 12, 13}, -1, {{11, 0}, {13, 2}}, {13, 12, 11}, -1},
        {"a non-member, then a member: replaced", {11, 12, 13}, -1, {{16, 6}, {12, 1}}, {11, 16, 13}, -1},
        {"a non-member twice: cleared", {11, 12, 13}, -1, {{16, 6}, {16, 6}}, {11, 12, 13}, -1},
        {"first tap only chooses", {11, 12, 13}, -1, {{16, 6}}, {11, 12, 13}, 9},
        // An empty slot: 13 is listed second but is the member of slot 2.
        {"empty slot, a non-member onto the member listed second", {11, 0, 13}, -1, {{15, 2}, {13, 1}}, {11, 0, 15}, -1},
        {"empty slot filled from the panel", {11, 0, 13}, 1, {{15, 2}}, {11, 15, 13}, -1},
        {"a card no longer held is a slot like an empty one", {11, 99, 13}, 1, {{15, 2}}, {11, 15, 13}, -1},
        {"a short team grows to three slots", {11}, 2, {{15, 1}}, {11, 0, 15}, -1},
    };
    for (const Case& c : cases) {
        std::vector<int32_t> team = c.team;
        int32_t loc = c.openSlot, id = 0;
        // PickPosition turns the row into a position: a member gives its slot, another card its
        // row plus 3. ApplyPick then edits team, loc and id in place. With the team 11, 0, 13,
        // tapping 15 in row 2 stores position 5; tapping 13 in row 1 gives slot 2, so 15 replaces
        // 13 there. Taking row 1 as the slot would have filled the empty one.
        for (const Tap& t : c.taps) CardUI::ApplyPick(team, loc, id, t.card, CardUI::PickPosition(team, t.card, t.row));
        EXPECT_EQ(team, c.expected) << c.name;
        EXPECT_EQ(loc, c.selectAfter) << c.name;
    }
}

// Records team requests and gives the tests four cards and five teams. 1006 is the one card
// outside team 0, and team 1 has an empty middle slot, so that list rows and team slots differ
// there.
class CardTeamTest : public CardScreenTest {
protected:
    void SetUp() override {
        CardScreenTest::SetUp();
        // The members travel in the global CardIDMap, indexed from 1. They are joined in slot
        // order and not sorted, because here the order is part of what is being checked.
        ASSERT_EQ(luaL_dostring(m_L, R"(
            function UISetTeamMembers(team, n)
                local parts = { "UISetTeamMembers", tostring(team), tostring(n) }
                for i = 1, n do parts[#parts + 1] = tostring(CardIDMap[i]) end
                Requests[#Requests + 1] = table.concat(parts, ",")
            end)"),
                  0);
        for (int32_t id : {1001, 1003, 1004, 1006}) Card(id, 10, 1);
        for (int32_t t = 0; t < 5; ++t) DB::Team()->GetTeamData(t)->m_IDs = {1001, 1003, 1004};
        DB::Team()->GetTeamData(1)->m_IDs = {1006, 0, 1001};
    }
    static std::string TextOf(CardUI* ui, const std::string& path) {
        auto* t = UIElement::Get<engine::UIText>(ui->gameObject(), path);
        // A missing text gives "?" instead of a null access, so a wrong path shows up as a failed
        // comparison.
        return t ? t->text() : "?";
    }
};

TEST_F(CardTeamTest, PanelsShowTheNeighboursAndSwitchesWrap) {
    CardUI* ui = OpenCards(0);
    ASSERT_TRUE(ui);
    ASSERT_EQ(ui->m_CardTeamPages.size(), 3u);
    const std::string num = Util::GetTextIndex(ETextIndex::eTI_2095_TeamNum);
    auto shown = [&] {
        std::vector<int32_t> ids;
        for (auto& p : ui->m_CardTeamPages) ids.push_back(p->m_TeamID);
        return ids;
    };
    // The panels hold the previous, the current and the next team. Team 0 is the first of five, so
    // its left neighbour wraps to 4.
    EXPECT_EQ(shown(), (std::vector<int32_t>{4, 0, 1}));
    ui->PrevTeam();
    // The team number changes at once, while the panels follow when the running switch ends. Code
    // that reads the current team must not take it from the panels during a switch.
    EXPECT_EQ(ui->m_NowTeamID, 4);
    Frames(40);  // 1.1 s: the switch redraws
    EXPECT_FALSE(ui->m_PageSwitch.IsRunning());
    EXPECT_EQ(shown(), (std::vector<int32_t>{3, 4, 0}));
    // Two quick taps: the second ends the first at once and the team advances by two.
    ui->NextTeam();
    ui->NextTeam();
    // The team goes from 4 over 0 to 1. The second tap finishes the first switch, which redraws
    // the panels around team 0; the ones around team 1 come when the second switch ends.
    EXPECT_EQ(ui->m_NowTeamID, 1);
    EXPECT_EQ(shown(), (std::vector<int32_t>{4, 0, 1}));  // the first switch's redraw
    Frames(40);
    EXPECT_EQ(shown(), (std::vector<int32_t>{0, 1, 2}));
    // Off the team page a switch does nothing.
    ui->SetPage(ECardUIPageType::ENP_Card);
    ui->NextTeam();
    EXPECT_EQ(ui->m_NowTeamID, 1);
}

TEST_F(CardTeamTest, OkSendsTheWorkingTeamAndOtherClosesDropIt) {
    CardUI* ui = OpenCards(0);
    ASSERT_TRUE(ui);
    Requests();
    // Unchanged: still sent.
    ui->StartSelectMode(0);
    EXPECT_TRUE(ui->m_IsSelectMode);
    // ChangeMember sends the working copy without comparing it with the stored team, then leaves
    // select mode. The request carries the team index, the number of slots and the member ids.
    ui->ChangeMember();
    EXPECT_FALSE(ui->m_IsSelectMode);
    EXPECT_EQ(Requests(), std::vector<std::string>{"UISetTeamMembers,0,3,1001,1003,1004"});
    // Slot 2, then 1006 (a non-member): sums of the working copy are coloured.
    ui->StartSelectMode(2);
    // The window lists the three members in slot order and then the remaining card, so 1006 is in
    // row 3.
    ASSERT_EQ(ui->m_WindowTeamData.size(), 4u);
    EXPECT_EQ(ui->m_WindowTeamData[3]->ID, 1006);
    ui->SelectWindowItem(1006, 3);
    EXPECT_EQ(ui->m_TempTeamCards, (std::vector<int32_t>{1001, 1003, 1006}));
    const CardData* out = DB::Card()->GetCardByID(1004);
    const CardData* in = DB::Card()->GetCardByID(1006);
    for (int32_t k = 1; k <= 4; ++k) {
        // Only slot 2 changed, so the difference of each sum is the new card's value minus that of
        // the card it replaced.
        const int32_t diff = *in->BaseAttr.Find(static_cast<EBaseAttrDataType>(k)) - *out->BaseAttr.Find(static_cast<EBaseAttrDataType>(k));
        // Panel 1 is the middle one, showing the working team. The attribute types count from 1
        // and the texts from 0, hence k - 1. A rise must look greener than red, a fall redder than
        // green, and no change neutral; the exact shades are left open.
        const engine::Color c = ui->m_CardTeamPages[1]->m_AttrTexts[static_cast<size_t>(k - 1)]->color();
        if (diff > 0) {
            EXPECT_GT(c.g, c.r) << k;
        } else if (diff < 0) {
            EXPECT_GT(c.r, c.g) << k;
        } else {
            EXPECT_EQ(c.r, c.g) << k;
        }
        // The side panels stay white.
        EXPECT_EQ(ui->m_CardTeamPages[0]->m_AttrTexts[static_cast<size_t>(k - 1)]->color().g, 1.0f);
    }
    // A team switch closes the window without sending.
    ui->NextTeam();
    EXPECT_FALSE(ui->m_IsSelectMode);
    EXPECT_TRUE(Requests().empty());
    Frames(40);
    // Team 1 has an empty slot: its members map to their own slots.
    ui->StartSelectMode(1);
    // The members 1006 and 1001 take rows 0 and 1, so 1003 is in row 2 although the team has a
    // card in slot 2. As a non-member it goes into the opened slot 1 and leaves 1001 where it is.
    ui->SelectWindowItem(1003, 2);
    EXPECT_EQ(ui->m_TempTeamCards, (std::vector<int32_t>{1006, 1003, 1001}));
    ui->ChangeMember();
    EXPECT_EQ(Requests(), std::vector<std::string>{"UISetTeamMembers,1,3,1006,1003,1001"});
}

TEST_F(CardTeamTest, ALongPressShowsValuesAndSwallowsItsTap) {
    CardUI* ui = OpenCards(0);
    ASSERT_TRUE(ui);
    ui->StartSelectMode(0);
    const CardData* card = DB::Card()->GetCardByID(1006);
    // While the values are showing, a tap on a card is ignored. Releasing a long press also
    // arrives as a tap, and without this rule it would put the card into the chosen slot.
    ui->ShowTeamCardValue(card);
    EXPECT_EQ(TextOf(ui, "window_team/window/cardvalue/value1"),
              std::to_string(*card->BaseAttr.Find(static_cast<EBaseAttrDataType>(1))));
    ui->SelectWindowItem(1006, 3);
    EXPECT_EQ(ui->m_SelectLoc, 0);  // the tap ending the press did nothing
    ui->CloseTeamCardValue();
    ui->SelectWindowItem(1006, 3);
    EXPECT_EQ(ui->m_TempTeamCards[0], 1006);
    // A sort key change clears a pending choice; a direction change keeps it.
    ui->SelectWindowItem(1003, 1);
    EXPECT_EQ(ui->m_SelectLoc, 1);
    ui->ChangeWindowTeamSort(true);
    EXPECT_EQ(ui->m_SelectLoc, 1);
    ui->SetWindowTeamFilter(true);
    EXPECT_EQ(ui->m_SelectLoc, -1);
}

TEST_F(CardTeamTest, ASingleCardAboveZeroIsRecommended) {
    // The teams still name the removed cards, but the window lists held cards alone, which leaves
    // one row.
    for (int32_t id : {1003, 1004, 1006}) DB::Card()->RemoveCardByID(id);
    CardUI* ui = OpenCards(0);
    ASSERT_TRUE(ui);
    ui->StartSelectMode(0);
    ASSERT_EQ(ui->m_WindowTeamData.size(), 1u);
    const int32_t only = ui->m_WindowTeamData[0]->ID;
    DB::Card()->GetCardByID(only)->AllAttr = 120;
    // The recommendation is worked out when the window's list is built, so a changed value needs a
    // rebuild. It takes a value above 0: with 120 the card is named, with 0 the id goes back to 0
    // even though no other card is there.
    ui->SetWindowTeamData();
    EXPECT_EQ(ui->m_RecommendCardID, only);
    DB::Card()->GetCardByID(only)->AllAttr = 0;
    ui->SetWindowTeamData();
    EXPECT_EQ(ui->m_RecommendCardID, 0);
}


TEST_F(CardTeamTest, TheRecommendedCardIsTheFirstListedOfTheHighestValue) {
    // Key 0 (the sum): 1003 and 1006 share the highest value; 1003 is a member, so listed first.
    for (int32_t id : {1001, 1003, 1004, 1006}) DB::Card()->GetCardByID(id)->AllAttr = 100;
    DB::Card()->GetCardByID(1003)->AllAttr = 500;
    DB::Card()->GetCardByID(1006)->AllAttr = 500;
    CardUI* ui = OpenCards(0);
    ASSERT_TRUE(ui);
    // Opening the window builds the list. On the tie at 500 the earlier row must win, so a later
    // card has to be strictly higher to take over the recommendation.
    ui->StartSelectMode(0);
    EXPECT_EQ(ui->m_RecommendCardID, 1003);
    // None above 0: none recommended.
    for (int32_t id : {1001, 1003, 1004, 1006}) DB::Card()->GetCardByID(id)->AllAttr = 0;
    ui->SetWindowTeamData();
    EXPECT_EQ(ui->m_RecommendCardID, 0);
}

// --- star up and evolve ---

class CardGrowthTest : public CardScreenTest {
protected:
    void SetUp() override {
        CardScreenTest::SetUp();
        // One recorder serves three functions that differ in name only. Each closure keeps its own
        // name, select("#") counts the arguments, and the extra parentheses cut select down to the
        // single argument at i.
        ASSERT_EQ(luaL_dostring(m_L, R"(
            for _, name in ipairs({ "UIAscendCardStar", "UIEvolveCard", "UIChangeCardEvolveShow" }) do
                _G[name] = function(...)
                    local parts = { name }
                    for i = 1, select("#", ...) do parts[#parts + 1] = tostring((select(i, ...))) end
                    Requests[#Requests + 1] = table.concat(parts, ",")
                end
            end)"),
                  0);
    }
    static void HoldIn(int32_t item, int32_t amount) {
        // Uses another id range than Hold, so entries made through either helper do not collide,
        // even for the same item.
        auto entry = std::make_shared<ZyItemData>(800000 + item, item);
        entry->Amount = amount;
        DB::Item()->AddItem(entry);
    }
    static void Gold(int32_t v) { DB::Char()->GetCharData()->SetGold(v); }
    static bool Shown(CardDetailUI* ui, const char* path) {
        engine::GameObject* go = UIElement::Find(ui->gameObject(), path);
        // Looks at the whole parent chain, so an active object under a hidden group counts as not
        // shown. A path that finds nothing gives false as well.
        return go && go->activeInHierarchy();
    }
};

TEST_F(CardGrowthTest, StarUpRefusesInOrderThenAsks) {
    // The level and the gold of 100 set below are both too low and no material is held, so all
    // three conditions fail at first and the first answer reveals which is checked first.
    CardData* card = Card(1002, 20, 3);  // SR: star 3 needs level 30, 15 star crystals, 3000 gold
    Gold(100);
    CardDetailUI* ui = OpenDetail(card);
    ASSERT_TRUE(ui);
    ui->SetDetailTab(EZyDetailType::eDT_StarUp);
    EXPECT_TRUE(Shown(ui, "bot/star/use"));
    EXPECT_EQ(TextAt(ui->gameObject(), "bot/star/use/items/item1/txt_num"), "0/15");
    EXPECT_EQ(ui->StarUpCost, 3000);
    Requests();
    struct Step {
        const char* name;
        // The changes add up: each step removes one obstacle and leaves the later ones, so the
        // steps have to stay in this order.
        std::function<void()> change;
        std::vector<std::string> toasts;
        bool box;
    };
    const std::vector<Step> steps = {
        {"level below star x 10", [] {}, {engine::Format(Util::GetTextIndex(ETextIndex::eTI_3028_StarUpCheck3), 30)}, false},
        {"a material short", [card] { card->Lv = 30; }, {Util::GetTextIndex(ETextIndex::eTI_3027_StarUpCheck2)}, false},
        {"gold short: the gold offer, no toast", [] { HoldIn(304, 15); }, {}, false},
        {"everything there: the box", [] { Gold(3000); }, {}, true},
    };
    size_t seen = 0;
    for (const Step& st : steps) {
        st.change();
        // The tab is redrawn after each change so that StarUp works with the new level, materials
        // and gold rather than the counts shown before.
        ui->SetStarUp();
        ui->StarUp();
        // Toasts stay listed while they show: the new ones only.
        const std::vector<std::string> all = Toasts();
        // Compares just the toasts added since the last step. The min covers toasts that have run
        // out meanwhile: with a shorter list the start lands on its end and not behind it.
        EXPECT_EQ(std::vector<std::string>(all.begin() + static_cast<std::ptrdiff_t>(std::min(seen, all.size())), all.end()), st.toasts) << st.name;
        seen = all.size();
        EXPECT_EQ(ui->TryCardStarUp(), st.box) << st.name;
        // Even the last step sends nothing by itself. The request goes out when the box is
        // confirmed with yes.
        EXPECT_TRUE(Requests().empty()) << st.name;
    }
    EXPECT_EQ(BoxText(), engine::Format(Util::GetTextIndex(ETextIndex::eTI_3023_StarUpCheck), 3000));
    Box()->OnYesButton();
    EXPECT_EQ(Requests(), std::vector<std::string>{"UIAscendCardStar,1002"});
    // At the star cap the end group shows instead.
    CloseBox();
    card->Star = card->MaxStar;
    ui->SetStarUp();
    EXPECT_FALSE(Shown(ui, "bot/star/use"));
    EXPECT_TRUE(Shown(ui, "bot/star/end"));
}

TEST_F(CardGrowthTest, EvolveNeedsTheCapLevelAndNAndNHHaveNoTabs) {
    // Level 19 is one below the cap of 20, while gold and materials are already there, so the
    // level is the one thing holding the evolution back.
    CardData* card = Card(1008, 19, 1);  // R: cap 20 before evolving, 40 after
    Gold(100000);
    HoldIn(305, 20);
    CardDetailUI* ui = OpenDetail(card);
    ASSERT_TRUE(ui);
    ui->SetDetailTab(EZyDetailType::eDT_Evolve);
    // Below the cap the confirm button names the level that is needed; once the card has reached
    // it, the button reads OK.
    EXPECT_EQ(TextAt(ui->gameObject(), "bot/evolve/use/btn_confirm/t"),
              engine::Format(Util::GetTextIndex(ETextIndex::eTI_3032_CardEvolveLv), 20));
    EXPECT_EQ(TextAt(ui->gameObject(), "bot/evolve/use/txt_capafter"), "40");
    Requests();
    ui->Evolve();
    EXPECT_EQ(Toasts(), std::vector<std::string>{engine::Format(Util::GetTextIndex(ETextIndex::eTI_3028_StarUpCheck3), 20)});
    card->Lv = 20;
    // The button text follows the new level when the tab is redrawn.
    ui->SetEvolve();
    EXPECT_EQ(TextAt(ui->gameObject(), "bot/evolve/use/btn_confirm/t"), Util::GetTextIndex(ETextIndex::eTI_522_OK));
    EXPECT_TRUE(ui->TryCardEvolve());
    ui->Evolve();
    EXPECT_EQ(BoxText(), engine::Format(Util::GetTextIndex(ETextIndex::eTI_3029_EvolveCheck), card->GetEvolveCost()));
    Box()->OnYesButton();
    EXPECT_EQ(Requests(), std::vector<std::string>{"UIEvolveCard,1008"});
    CloseBox();
    // Evolved: the picture toggle sends at once and twice for two switches.
    card->IsEvolve = true;
    card->IsShowEvolve = true;
    ui->SetEvolve();
    // The screen has to take over the new state as it sends, without waiting for an answer: the
    // stub never gives one, yet the repeated false below finds nothing to change.
    ui->ChangeShowEvolve(false);
    ui->ChangeShowEvolve(false);  // the same state: nothing
    ui->ChangeShowEvolve(true);
    EXPECT_EQ(Requests(), (std::vector<std::string>{"UIChangeCardEvolveShow,1008,false", "UIChangeCardEvolveShow,1008,true"}));
    // An N card: no star or evolve tab.
    CardData* n = Card(1004, 5, 1);
    ui->cardData = n;
    // The tabs are decided when the screen is filled from the card, so swapping the card in the
    // same window has to hide them again.
    ui->SetData();
    EXPECT_FALSE(Shown(ui, "bot/tabs/star"));
    EXPECT_FALSE(Shown(ui, "bot/tabs/evolve"));
}

TEST_F(CardGrowthTest, AnEmptySlotCountsAsEnoughAndNoFlagOutlivesItsCard) {
    struct Case {
        const char* name;
        int32_t id, need, held;
        // The value planted in the flag before SetData is the opposite of the expected one in each
        // case. A cell that forgot to write it on some path would keep the state of the card shown
        // before.
        bool before, enough, shown;
    };
    for (const Case c : {Case{"empty slot after a short one", 0, 0, 0, false, true, false},
                         Case{"item the table lacks, not held", 99999, 3, 0, true, false, false},
                         Case{"held enough", 304, 5, 5, false, true, true},
                         Case{"held short", 304, 5, 4, true, false, true}}) {
        engine::GameObject* go = engine::GameObject::Create("cell");
        ItemElement cell(go);
        cell.IsEnough = c.before;
        cell.m_ItemID = c.id;
        cell.m_NeedSize = c.need;
        cell.m_ItemQueryData = QueryDB::Item()->GetDataByID(c.id);
        // With nothing held the item pointer stays null, so SetData has to cope with a slot that
        // has a need but no entry.
        if (c.held > 0) {
            cell.m_itemData = std::make_shared<ZyItemData>(1, c.id);
            cell.m_itemData->Amount = c.held;
        }
        cell.SetData();
        // Whether enough is held and whether the cell shows are separate: an empty slot is hidden
        // and enough, an unknown item is hidden and short, and 4 of 5 is shown but short.
        EXPECT_EQ(cell.IsEnough, c.enough) << c.name;
        EXPECT_EQ(go->activeSelf(), c.shown) << c.name;
        engine::Destroy(go);
    }
}

TEST_F(CardGrowthTest, TheEvolveNoticeWinsOverTheStarNotice) {
    CardData* card = Card(1002, 30, 4);
    CardDetailUI* ui = OpenDetail(card);
    ASSERT_TRUE(ui);
    // An old star below the current one marks a rise not yet shown. With the evolve flag set too,
    // both notices are waiting at once.
    card->OldStar = 3;
    card->ShowEvolve = true;
    ui->CheckWindowLvUp();
    EXPECT_TRUE(Shown(ui, "e0015"));
    EXPECT_FALSE(Shown(ui, "bg/stars/star3/e0014"));
    // Hidden by hand, so that the next check proves the evolve effect is not started again. The
    // star rise must have survived the first check, because it is the one expected now.
    UIElement::Show(ui->gameObject(), "e0015", false);
    card->ShowEvolve = false;
    ui->CheckWindowLvUp();
    EXPECT_FALSE(Shown(ui, "e0015"));
    EXPECT_TRUE(Shown(ui, "bg/stars/star3/e0014"));
}


// --- card events ---

TEST_F(CardScreenTest, EventCellsFollowTheRowAndMarkWhatTheCardReached) {
    CardData* held = Card(1001, 10, 3);
    // Works on a copy of the table row, so the shared table stays as it is while the events are
    // rearranged. The card points to this local copy until the last line of the test.
    ZyCardQueryRow row = *held->data;
    for (EZyEventType* t : {&row.m_Star1EventType, &row.m_Star3EventType, &row.m_Star5EventType, &row.m_Star6EventType,
                            &row.m_Star7EventType})
        *t = EZyEventType::eRE_None;
    // Events are left at star 2, star 4 and evolution, which gives three cells in that order. The
    // card has 3 stars and is not evolved, so only the first counts as reached.
    row.m_Star2EventType = EZyEventType::eRE_Line;
    row.m_Star2EventID = 77001;
    row.m_Star4EventType = EZyEventType::eRE_Phone;
    row.m_Star4EventID = 77002;
    row.m_EvolveEventType = EZyEventType::eRE_FB;
    row.m_EvolveEventID = 77003;
    held->data = &row;
    CardDetailUI* detail = OpenDetail(held);
    ASSERT_TRUE(detail);
    detail->OpenEventDetail();
    ASSERT_TRUE(Until([] { return UIManager::IsTopUI(EUI::ui_card_event); }));
    auto* ui = UIManager::GetUI<CardEventUI>(EUI::ui_card_event);
    ASSERT_TRUE(ui);
    EXPECT_EQ(ui->CardData(), held);
    ASSERT_EQ(ui->m_CardEventItems.size(), 3u);
    auto done = [&] {
        std::vector<bool> out;
        for (auto& cell : ui->m_CardEventItems) {
            // A mark that is missing counts as not done, the same as one that is hidden.
            engine::GameObject* mark = UIElement::Find(cell->m_Item.get(), "done_img");
            out.push_back(mark && mark->activeSelf());
        }
        return out;
    };
    EXPECT_EQ(done(), (std::vector<bool>{true, false, false}));
    const std::string& t = Util::GetTextIndex(ETextIndex::eTI_3052_CardStarUpTo);
    EXPECT_EQ(ui->m_CardEventItems[0]->m_TxtGetWay->text(), engine::Format(t, 2));
    EXPECT_EQ(ui->m_CardEventItems[1]->m_TxtGetWay->text(), engine::Format(t, 4));
    EXPECT_EQ(ui->m_CardEventItems[2]->m_TxtGetWay->text(), Util::GetTextIndex(ETextIndex::eTI_3053_CardEvolve));
    EXPECT_NE(ui->m_CardEventItems[1]->m_TxtTitle->text().find(Util::GetTextIndex(ETextIndex::eTI_2601_Phone)), std::string::npos);
    // Evolved meanwhile: the card flow's refresh redraws the marks.
    held->IsEvolve = true;
    ui->Refresh(ERefresh::eER_CardRefresh, nullptr);
    EXPECT_EQ(done(), (std::vector<bool>{true, false, true}));
    // Another card with a single event: the surplus cells hide.
    ZyCardQueryRow one = row;
    one.m_Star2EventType = EZyEventType::eRE_None;
    one.m_Star4EventType = EZyEventType::eRE_None;
    CardData other(1003, 1, 1, false);
    other.data = &one;
    ui->SetCardData(&other);
    ui->SetData();
    // The cells are reused rather than removed: the list keeps its three entries and the two
    // without an event are switched off.
    std::vector<bool> shown;
    for (auto& cell : ui->m_CardEventItems) shown.push_back(cell->m_Item->activeSelf());
    EXPECT_EQ(shown, (std::vector<bool>{true, false, false}));
    // Cell 0 was marked for star 2 of the card before, so filling it again must also clear the
    // mark and not merely set it where an event is reached.
    EXPECT_FALSE(done()[0]);  // the evolution event of a card not evolved
    // The card stays in the card store when this function ends, while the row it points to does
    // not, so it gets its table row back.
    held->data = QueryDB::Card()->GetDataByID(1001);
}

TEST_F(CardScreenTest, TheDiscussionButtonAsksForTheBoardAndShowsMarkupAsText) {
    ASSERT_EQ(luaL_dostring(m_L, R"(
        function UIQueryMessage(card, newest, oldest)
            Requests[#Requests + 1] = "UIQueryMessage," .. card .. "," .. newest .. "," .. oldest
        end)"),
              0);
    CardDetailUI* detail = OpenDetail(Card(1002, 10, 1));
    ASSERT_TRUE(detail);
    Requests();
    detail->OpenDiscuss();
    EXPECT_EQ(Requests(), std::vector<std::string>{"UIQueryMessage,1002,0,0"});
    // The two texts are created under the names txt_name and txt_content before the cell is built
    // on their parent, so that it finds them there.
    engine::GameObject* go = engine::GameObject::Create("message");
    engine::GameObject* name = engine::GameObject::Create("txt_name", go);
    engine::GameObject* content = engine::GameObject::Create("txt_content", go);
    auto* nameText = name->AddComponent<engine::UIText>();
    auto* contentText = content->AddComponent<engine::UIText>();
    CardDiscussItem cell(go);
    auto m = std::make_shared<CardMessage>();
    // Name and content carry both colour or style tags and a numbered placeholder. They have to
    // appear character for character, so the cell must switch rich text off and must not pass them
    // through Format.
    m->CharacterName = "<color=red>{0}</color>";
    m->Content = "<b>hi</b> {1}";
    cell.SetData(m);
    EXPECT_FALSE(nameText->supportRichText());
    EXPECT_FALSE(contentText->supportRichText());
    EXPECT_EQ(nameText->text(), m->CharacterName);
    EXPECT_EQ(contentText->text(), m->Content);
    engine::Destroy(go);
}


TEST_F(CardGrowthTest, TheUnboundSublimationTabSendsAStepOnlyAfterItsPredecessor) {
    ASSERT_EQ(luaL_dostring(m_L, R"(
        function UISublimate(card, id) Requests[#Requests + 1] = "UISublimate," .. card .. "," .. id end)"),
              0);
    CardData* card = Card(1001, 10, 1);  // sublimation group 1: rows 1, 2 and 4 on layers 1 to 3
    CardDetailUI* ui = OpenDetail(card);
    ASSERT_TRUE(ui);
    Requests();
    // Nothing chosen: logged, nothing sent.
    ui->OnSublimate();
    EXPECT_TRUE(m_Log->Contains("OnSublimate current sublimation data is null"));
    const CardSublimationQueryTable* table = QueryDB::CardSublimation();
    struct Case {
        const char* name;
        int32_t row;
        std::vector<int32_t> unlocked;
        bool sent;
    };
    // A step is sent when it is still locked and the layer before it is open; the first layer has
    // none before it. Row 2 is therefore refused with an empty list and sent once row 1 is in it,
    // and row 1 is refused when it is already open.
    for (const Case& c : {Case{"first layer", 1, {}, true}, Case{"second layer, first locked", 2, {}, false},
                         Case{"second layer, first open", 2, {1}, true}, Case{"already open", 1, {1}, false}}) {
        card->SublimateData.UnlockList = c.unlocked;
        // Choosing the row comes before each press, since OnSublimate sends the row chosen last.
        // The unlock list is set even earlier, so both calls see it.
        ui->SublimationClickSetting(table->GetDataByID(c.row));
        ui->OnSublimate();
        EXPECT_EQ(Requests(), c.sent ? std::vector<std::string>{"UISublimate,1001," + std::to_string(c.row)} : std::vector<std::string>{})
            << c.name;
    }
    // "+{0}" of a gain, empty for none.
    engine::GameObject* go = engine::GameObject::Create("gain");
    auto* text = go->AddComponent<engine::UIText>();
    // A gain of 12 reads "+12". For 0 the text is emptied, which also clears the 12 written just
    // before.
    CardDetailUI::SetAddAttr(12, text);
    EXPECT_EQ(text->text(), "+12");
    CardDetailUI::SetAddAttr(0, text);
    EXPECT_EQ(text->text(), "");
    engine::Destroy(go);
}

TEST_F(CardGrowthTest, TheNoticeTakesTheRiseOnceFromTheCardShown) {
    CardData* card = Card(1002, 30, 4);
    CardDetailUI* ui = OpenDetail(card);
    ASSERT_TRUE(ui);
    card->OldStar = 3;
    // A recognisable old value, to prove that the left-hand number comes from the stored old
    // attributes and not from the current ones.
    card->OldBaseAttr.Set(EBaseAttrDataType(1), 5);
    std::array<int32_t, 4> from{}, to{};
    // Taking the rise fills the four old and four new values, attribute type 1 at index 0, and
    // uses the rise up: the old star is brought level with the current 4. A second caller then
    // finds nothing to show.
    ASSERT_TRUE(CardDetailService::TakeStarUp.Call(false, from, to));
    EXPECT_EQ(from[0], 5);
    EXPECT_EQ(to[0], *card->BaseAttr.Find(EBaseAttrDataType(1)));
    EXPECT_EQ(card->OldStar, 4);
    // Shown once: the next star notice has nothing to show.
    ui->CheckWindowLvUp();
    EXPECT_FALSE(Shown(ui, "bg/stars/star3/e0014"));
    card->ShowEvolve = true;
    int32_t evolveID = 0;
    // The evolution notice works the same way: it hands out the evolution id from the card's table
    // row and clears the flag, so it is shown once.
    ASSERT_TRUE(CardDetailService::TakeEvolve.Call(false, evolveID));
    EXPECT_EQ(evolveID, card->data->m_EvolveID);
    EXPECT_FALSE(card->ShowEvolve);
}

}  // namespace
