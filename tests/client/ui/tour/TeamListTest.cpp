// The card lists of the team-setting screens (tour concert team and guard, star arena
// team, new voice team) over the packed sample world's templates and tables, with the
// real card store: a thousand held cards in their recycling lists.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "client/store/player/CardDB.h"
#include "client/store/player/CardData.h"
#include "client/tables/CardQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/ui/newvoice/NewVoiceTeamUI.h"
#include "client/ui/newvoice/NewVoiceScreens.h"
#include "client/ui/tour/StarTeamUI.h"
#include "client/ui/tour/TourConcertProtectUI.h"
#include "client/ui/tour/TourConcertTeamUI.h"
#include "client/ui/tour/TourTypes.h"
#include "engine/core/Log.h"
#include "engine/ui/Graphic.h"
#include "tests/client/ui/shops/ShopTest.h"
#include "tests/client/ui/widgets/lists/ListWalk.h"

namespace {

using shoptest::EUI;

class TeamListTest : public shoptest::ShopTest {
protected:
    void SetUp() override {
        ShopTest::SetUp();
        RegisterTourTypes();
        RegisterNewVoiceTypes();
        // A thousand held cards, of which only the sample table's have a row; levels 20 and up
        // so the tour's level floor leaves all of them in. Each card without a row logs its
        // lookup, which the console need not show a thousand times.
        const bool console = engine::Debug::ConsoleOutput();
        engine::Debug::SetConsoleOutput(false);
        for (int32_t id = 1; id <= 1000; ++id) DB::Card()->AddCardByID(id)->Lv = 20 + id % 30;
        engine::Debug::SetConsoleOutput(console);
        for (const ZyCardQueryRow& row : QueryDB::Card()->GetData()) {
            CardData* card = DB::Card()->AddCardByID(row.ID());
            card->Lv = 20 + row.ID() % 30;
            m_TableCards.insert(row.ID());
        }
    }
    // What a screen's list shows, walked row by row: each row's card id and the name it draws.
    template <class Row>
    static std::vector<std::string> Walk(ScrollView* list, int rows) {
        return listwalk::Rows<std::string>(list, rows, [](int, ScrollViewCell* c) {
            auto* row = dynamic_cast<Row*>(c);
            if (!row || !row->m_CardData || !row->m_Item->activeSelf()) return std::string("?");
            return std::to_string(row->m_CardData->ID) + "|" + row->m_NameTxt->text();
        });
    }
    // What the list showed before: the cards of the screen's list in its order, those
    // without a row hidden and taking no place.
    std::vector<std::string> Expected(const CardDB::CardList& cards) const {
        std::vector<std::string> out;
        std::set<int32_t> ids;
        for (const auto& c : cards)
            if (c && c->data) {
                out.push_back(std::to_string(c->ID) + "|" + c->data->m_Name);
                ids.insert(c->ID);
            }
        EXPECT_EQ(ids, m_TableCards);
        return out;
    }
    template <class Row>
    void Check(ScrollView* list, const CardDB::CardList& cards) {
        ASSERT_TRUE(list);
        const std::vector<std::string> expected = Expected(cards);
        EXPECT_EQ(Walk<Row>(list, static_cast<int>(expected.size())), expected);
        EXPECT_LE(list->cellsMade(), 16);  // four rows of four
    }
    std::set<int32_t> m_TableCards;
};

TEST_F(TeamListTest, TheStarArenaTeamShowsTheHeldCardsWithARowInItsOrderWithCellsOnlyForTheRowsOnScreen) {
    StarTeamUI* ui = OpenScreen<StarTeamUI>(EUI::ui_star_team, nullptr);
    ASSERT_TRUE(ui);
    ASSERT_GT(ui->m_WindowTeamData.size(), 1000u);
    Check<StarTeamWindowTeamItem>(ui->m_List.get(), ui->m_WindowTeamData);
    // A row keeps its card's place in the whole list: the picker selects by it.
    ui->m_List->content()->SetAnchoredPosition({0, 0});
    ui->m_List->OnScroll({});
    ASSERT_TRUE(ui->Row(2) && ui->Row(2)->m_CardData);
    EXPECT_EQ(ui->m_WindowTeamData[static_cast<size_t>(ui->Row(2)->Index)].get(), ui->Row(2)->m_CardData);
}

TEST_F(TeamListTest, TheNewVoiceTeamShowsTheHeldCardsWithARowInItsOrderWithCellsOnlyForTheRowsOnScreen) {
    NewVoiceTeamUI* ui = OpenScreen<NewVoiceTeamUI>(EUI::ui_newvoice_team, nullptr);
    ASSERT_TRUE(ui);
    Check<NewVoiceTeamWindowTeamItem>(ui->m_List.get(), ui->m_WindowTeamData);
}

TEST_F(TeamListTest, TheTourTeamAndGuardShowTheHeldCardsWithARowInTheirOrderWithCellsOnlyForTheRowsOnScreen) {
    TourConcertTeamUI* team = OpenScreen<TourConcertTeamUI>(EUI::ui_tourconcert_team, [](TourConcertTeamUI* ui) { ui->m_sceneID = 6002; });
    ASSERT_TRUE(team);
    Check<SelectTourConcertTeamItem>(team->m_TeamList.get(), team->m_TeamCards);
    team->BackBtnClick();
    ASSERT_TRUE(Until([] { return !UIManager::IsExistUI(EUI::ui_tourconcert_team); }));
    TourConcertProtectUI* guard = OpenScreen<TourConcertProtectUI>(EUI::ui_tourconcert_protect, nullptr);
    ASSERT_TRUE(guard);
    Check<SelectTourConcertProtectTeamItem>(guard->m_TeamList.get(), guard->m_TeamCards);
}

}  // namespace
