// The album's card illustration tab on the sample template: rates and counts by
// card value and weight, pages that wrap, the filter, the switch and the room card.
#include "client/store/core/DB.h"
#include "client/store/player/CardDB.h"
#include "client/store/player/CharDB.h"
#include "client/tables/AlbumQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/ui/framework/UIElement.h"
#include "client/ui/profile/AchievementUI.h"
#include "client/ui/profile/AlbumTypes.h"
#include "engine/ui/Graphic.h"
#include "tests/client/ui/events/TaskTestFixture.h"

namespace {

using EUI = UIName::EUI;

// Drives the album through a loaded AchievementUI: a test writes ownership into the global card
// store, opens the window, then reads back its cells, labels and page numbers, and the Lua calls
// it sent. SetUp empties the card store and the room card first, because the counts depend on
// exactly which cards are held. Own cards before calling Album(), as the tests here do, so that
// the tiles are drawn from the finished store. Page() and Cell() then reach into the three page
// objects the window slides between.
class IllustrationTest : public tasktest::TaskTest {
protected:
    void SetUp() override {
        TaskTest::SetUp();
        RegisterAlbumTypes();
        // Puts a recorder in place of the global Lua function: each call becomes one string in
        // Sent, such as "UIChangeRoomIcon(1003,true)", so a test compares name, arguments and
        // order together. luaL_dostring returns 0 on success, so a broken script stops the test
        // here and not at some later comparison.
        ASSERT_EQ(luaL_dostring(m_L, R"lua(
            function UIChangeRoomIcon(id, evolved) Sent[#Sent + 1] = "UIChangeRoomIcon(" .. tostring(id) .. "," .. tostring(evolved) .. ")" end)lua"),
                  0);
        DB::Card()->Cards().Clear();
        Player()->SetRoomIcon(0);
        Player()->SetRoomIconIsEvolve(false);
    }
    void TearDown() override {
        // Both services are static, so the end of the fixture object does not empty them; handlers
        // left by this test's window would still be there for the next test.
        NoticeServices::WindowAchievement_Open.Clear();
        HomeScreenService::AchievementBack.Clear();
        TaskTest::TearDown();
    }
    static CharData* Player() { return DB::Char()->GetCharData(); }
    // The result of AddCardByID is dereferenced unchecked, so the id must be one the store can
    // create a card for.
    static void Own(int32_t cardID, bool evolved) { DB::Card()->AddCardByID(cardID)->IsEvolve = evolved; }
    AchievementUI* Album() {
        UIManager::LoadUI<AchievementUI>(EUI::ui_achievement, true);
        Until([] { return UIManager::IsTopUI(EUI::ui_achievement); });
        Frames(1);
        return UIManager::GetUI<AchievementUI>(EUI::ui_achievement);
    }
    // Offset -1 is the previous page, 0 the current and 1 the next, stored at indices 0, 1 and 2;
    // other offsets fall outside that arrangement.
    static IllustrationPage& Page(AchievementUI& ui, int32_t offset) { return *ui.m_IllustrationPageList[static_cast<size_t>(offset + 1)]; }
    // The card ids the page's shown cells hold, in order.
    static std::vector<int32_t> Cards(IllustrationPage& page) {
        std::vector<int32_t> out;
        // Both checks matter: a page with fewer cards than cells leaves some cells unused, and
        // those must not count as cards on the page.
        for (auto& cell : page.m_IllustrationElementList)
            if (cell->m_AlbumData && Shown(cell->m_Item)) out.push_back(cell->m_AlbumData->m_CardID);
        return out;
    }
    // Searches the current page only, so a card on another page gives null. The pointer belongs to
    // the page's list, and the cell may hold a different card once the page changes.
    static IllustrationListElement* Cell(AchievementUI& ui, int32_t cardID) {
        for (auto& cell : Page(ui, 0).m_IllustrationElementList)
            if (cell->m_AlbumData && cell->m_AlbumData->m_CardID == cardID) return cell.get();
        return nullptr;
    }
    // Counts a second as 30 frames: 0.3 gives 9 and 1.2 gives 36. The added half rounds to the
    // nearest frame, so a product that lands just below a whole number does not lose one.
    void Seconds(double s) { Frames(static_cast<int>(s * 30 + 0.5)); }
    // Group 5's pages over rows of these cards (the sample's groups hold two to four cards).
    void ShowCards(AchievementUI& ui, const std::vector<int32_t>& cards) {
        // The group index is zero-based, so 4 is group 5. The group is opened first and its own
        // rows are then replaced by the given ones.
        ui.SetIllustrationList(4);
        // Sized in full before any address is taken, since growing the vector later would move the
        // rows and leave the list with dangling pointers. The rows are a member so that they
        // outlive this call; a second call overwrites them.
        m_Rows.assign(cards.size(), AlbumQueryRow{});
        Illustration::RowList list;
        for (size_t i = 0; i < cards.size(); ++i) {
            m_Rows[i].m_CardID = cards[i];
            list.push_back(&m_Rows[i]);
        }
        ui.ShowIllustrationRows(4, std::move(list));
    }
    // Nine cards at four to a page make two full pages and a third that holds 2001 alone.
    static inline const std::vector<int32_t> kNine = {1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008, 2001};
    std::vector<AlbumQueryRow> m_Rows;
};

TEST_F(IllustrationTest, CountsByCardValueAndWeight) {
    // 1001 and 1008 are R (weight 2), 1004 and 2003 N, 1005 NH (weight 1).
    struct Case {
        std::vector<int32_t> cards;
        std::vector<std::pair<int32_t, bool>> owned;
        int32_t sum, total;
    };
    // A held card counts 1, or 2 when it is evolved and has weight 2; the total adds the weights
    // whether held or not. In the third case 1001 and 1005 are both held unevolved, giving 1 + 1
    // of 2 + 1, so owning every card can still fall short of the total.
    const Case cases[] = {
        {{1001, 1008}, {{1001, true}}, 2, 4},
        {{1004, 2003, 1005}, {{2003, false}}, 1, 3},
        {{1001, 1005}, {{1001, false}, {1005, false}}, 2, 3},
        {{}, {}, 0, 0},
    };
    for (const Case& c : cases) {
        DB::Card()->Cards().Clear();
        for (auto [id, evolved] : c.owned) Own(id, evolved);
        std::vector<AlbumQueryRow> rows(c.cards.size());
        Illustration::RowList list;
        for (size_t i = 0; i < c.cards.size(); ++i) {
            rows[i].m_CardID = c.cards[i];
            list.push_back(&rows[i]);
        }
        // Starting at -1 makes the empty case mean something: Count has to write both zeros
        // itself.
        int32_t sum = -1, total = -1;
        Illustration::Count(list, sum, total);
        EXPECT_EQ(sum, c.sum) << c.cards.size();
        EXPECT_EQ(total, c.total) << c.cards.size();
    }
}

TEST_F(IllustrationTest, TileRatesTruncate) {
    // Group 1 lists 1001 (R) and 1005 (NH): total 3. Group 4 has no rows.
    struct Case {
        std::vector<std::pair<int32_t, bool>> owned;
        int32_t rate;
    };
    // The percentage is cut, not rounded: 1 of 3 is 33 and 2 of 3 is 66, where rounding would give
    // 67. Rate takes a zero-based index, and group 4, with a total of 0, has to come out as 0.
    const Case cases[] = {{{}, 0}, {{{1005, false}}, 33}, {{{1001, true}}, 66}, {{{1001, true}, {1005, false}}, 100}};
    for (const Case& c : cases) {
        DB::Card()->Cards().Clear();
        for (auto [id, evolved] : c.owned) Own(id, evolved);
        EXPECT_EQ(IllustrationElement::Rate(0), c.rate) << c.owned.size();
        EXPECT_EQ(IllustrationElement::Rate(3), 0);
    }
    DB::Card()->Cards().Clear();
    Own(1001, true);
    AchievementUI* ui = Album();
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(ui->m_Illustrations[0]->m_CompleteNum->text(), "66%");
    EXPECT_EQ(ui->m_Illustrations[3]->m_CompleteNum->text(), "0%");
}

TEST_F(IllustrationTest, TilesAndPagesSayTheyCountEvolvedPictures) {
    // Both of group 2's SR cards held, one evolved: 3 of 4 pictures, though every card is held.
    Own(1002, false);
    Own(1006, true);
    AchievementUI* ui = Album();
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(ui->m_Illustrations[1]->m_CompleteNum->text(), "75%");
    for (auto& tile : ui->m_Illustrations) {
        auto* hint = UIElement::Get<engine::UIText>(tile->m_Item.get(), "txt_rate_hint");
        ASSERT_NE(hint, nullptr) << tile->m_Count;
        EXPECT_TRUE(hint->gameObject()->activeSelf()) << tile->m_Count;
        EXPECT_EQ(hint->text(), "收集率（含進化）") << tile->m_Count;
    }
    // The tile gives a percentage, the page it opens the raw counts behind it: 1 for 1002 and 2
    // for 1006, out of 2 + 2.
    ui->m_Illustrations[1]->ClickIllustration();
    EXPECT_EQ(Page(*ui, 0).m_TotalNumTxt->text(), "3/4");
    auto* hint = UIElement::Get<engine::UIText>(Page(*ui, 0).m_Go.get(), "txt_total_hint");
    ASSERT_NE(hint, nullptr);
    EXPECT_TRUE(hint->gameObject()->activeSelf());
    EXPECT_EQ(hint->text(), "含進化");
}

TEST_F(IllustrationTest, NinePagesWrapAndTheThirdShowsOneCard) {
    AchievementUI* ui = Album();
    ASSERT_NE(ui, nullptr);
    ShowCards(*ui, kNine);
    EXPECT_EQ(ui->m_MaxPage, 3);
    // The neighbours are filled in before any swipe, and they wrap: before page 1 comes page 3.
    EXPECT_EQ(Page(*ui, -1).m_NowPage, 3);
    EXPECT_EQ(Page(*ui, 0).m_NowPage, 1);
    EXPECT_EQ(Page(*ui, 1).m_NowPage, 2);
    EXPECT_EQ(Cards(Page(*ui, 0)), (std::vector<int32_t>{1001, 1002, 1003, 1004}));
    EXPECT_EQ(Page(*ui, 0).m_NameTypeTxt->text(), "其他");
    EXPECT_FALSE(Shown(Page(*ui, 1).m_Go));
    ui->NextPage();
    EXPECT_TRUE(Shown(Page(*ui, 1).m_Go));  // sliding in
    // Long enough for the slide to end. The side page is then hidden again and the object at
    // offset 0 has taken over the new page, which is why later checks keep reading offset 0.
    Seconds(1.2);
    EXPECT_EQ(ui->m_PageNum, 2);
    EXPECT_FALSE(Shown(Page(*ui, 1).m_Go));
    ui->NextPage();
    Seconds(1.2);
    EXPECT_EQ(ui->m_PageNum, 3);
    EXPECT_EQ(Cards(Page(*ui, 0)), std::vector<int32_t>{2001});
    EXPECT_EQ(Page(*ui, 1).m_NowPage, 1);  // next from the last page is the first
    ui->NextPage();
    Seconds(1.2);
    EXPECT_EQ(ui->m_PageNum, 1);
    ui->PrePage();
    Seconds(1.2);
    EXPECT_EQ(ui->m_PageNum, 3);
}

TEST_F(IllustrationTest, ASecondSwipeSettlesTheRunningChangeFirst) {
    AchievementUI* ui = Album();
    ASSERT_NE(ui, nullptr);
    ShowCards(*ui, kNine);
    ui->NextPage();
    Seconds(0.3);
    EXPECT_EQ(Page(*ui, 0).m_NowPage, 1);  // still sliding: the current object shows the old page
    ui->NextPage();
    // m_PageNum moves as soon as a swipe starts, while the page at offset 0 follows only when the
    // slide ends. After the second swipe the target is therefore already 3 and the object still
    // shows 2.
    EXPECT_EQ(ui->m_PageNum, 3);
    EXPECT_EQ(Page(*ui, 0).m_NowPage, 2);  // the first change settled at once
    Seconds(1.2);
    EXPECT_EQ(Page(*ui, 0).m_NowPage, 3);
}

TEST_F(IllustrationTest, OwnedOnlyWithNothingOwnedIsEmptyAndATileStartsUnfiltered) {
    AchievementUI* ui = Album();
    ASSERT_NE(ui, nullptr);
    ui->SetIllustrationList(4);
    // Turns on the owned-only filter. No card is held, so no row is left: zero pages and 0/0, with
    // m_IsShow visible.
    ui->SetIllustrationListIsGet();
    EXPECT_TRUE(ui->m_bShowGet);
    EXPECT_EQ(ui->m_MaxPage, 0);
    EXPECT_EQ(Page(*ui, 0).m_TotalNumTxt->text(), "0/0");
    EXPECT_TRUE(Cards(Page(*ui, 0)).empty());
    EXPECT_TRUE(Shown(Page(*ui, 0).m_IsShow));
    ui->NextPage();
    // With m_MaxPage at 0 there is nothing to wrap to, and the page number has to stay at 1.
    EXPECT_EQ(ui->m_PageNum, 1);
    EXPECT_TRUE(Shown(Page(*ui, 1).m_Go));  // the slide still plays
    Seconds(1.2);
    ui->AchievementBack();
    EXPECT_EQ(ui->m_PageState, EAchievementUIPageState::EAS_Illustraion);
    // Entering through a tile drops the filter left on by the previous visit. All four cards
    // return, and two of weight 2 plus two of weight 1 make the 6.
    ui->m_Illustrations[4]->ClickIllustration();
    EXPECT_FALSE(ui->m_bShowGet);
    EXPECT_EQ(ui->m_MaxPage, 1);  // the other people's four cards, two of them evolvable
    EXPECT_EQ(Page(*ui, 0).m_TotalNumTxt->text(), "0/6");
}

TEST_F(IllustrationTest, TheSwitchShowsAboveNHAndWorksOnlyOnAnEvolvedCard) {
    Own(1001, false);  // R, not evolved
    Own(1003, true);   // SSR, evolved
    Own(1004, false);  // N
    AchievementUI* ui = Album();
    ASSERT_NE(ui, nullptr);
    ShowCards(*ui, {1001, 1002, 1003, 1004});
    IllustrationListElement* r = Cell(*ui, 1001);
    IllustrationListElement* ssr = Cell(*ui, 1003);
    IllustrationListElement* n = Cell(*ui, 1004);
    IllustrationListElement* notOwned = Cell(*ui, 1002);
    ASSERT_TRUE(r && ssr && n && notOwned);
    EXPECT_FALSE(Shown(n->m_Switch));
    EXPECT_TRUE(Shown(r->m_Switch));
    // 1001 is held but not evolved: its switch is visible, yet pressing it must leave the normal
    // picture on. 1003 is evolved, so the same press changes its picture.
    r->SwitchIcon();
    EXPECT_TRUE(r->NormalOn());
    ssr->SwitchIcon();
    EXPECT_FALSE(ssr->NormalOn());
    EXPECT_TRUE(Shown(ssr->m_Evolve));
    EXPECT_EQ(r->m_CardName->text(), "林柏宇-練習室的夜晚");  // one separator, as every card title
    EXPECT_EQ(notOwned->m_CardName->text(), "????");
    EXPECT_TRUE(Shown(notOwned->m_Mask));
    EXPECT_FALSE(Shown(notOwned->m_BtnRoom));
    // The full-size view of the evolved picture, closed by its background.
    ssr->ClickIllustration();
    EXPECT_TRUE(Shown(ui->m_Play));
    ui->CloseShow();
    EXPECT_FALSE(Shown(ui->m_Play));
    // An id that none of the cards here has must leave the view closed.
    ui->OpenShow(999999, true);
    EXPECT_FALSE(Shown(ui->m_Play));
}

TEST_F(IllustrationTest, TheRoomButtonMovesTheRoomCardAndClearsItOnTheCurrentOne) {
    Own(1001, false);
    Own(1003, true);
    AchievementUI* ui = Album();
    ASSERT_NE(ui, nullptr);
    ShowCards(*ui, {1001, 1002, 1003, 1004});
    IllustrationListElement* ssr = Cell(*ui, 1003);
    ASSERT_NE(ssr, nullptr);
    ssr->SwitchIcon();  // the evolved picture
    ssr->ChangeRoom();
    EXPECT_EQ(Player()->RoomIcon(), 1003);
    EXPECT_TRUE(Player()->RoomIconIsEvolve());
    EXPECT_TRUE(Shown(ssr->m_RoomIsOn));
    // Cells are looked up by card again after each change, so the checks do not depend on which
    // cell object the redraw gave the card to.
    Cell(*ui, 1001)->ChangeRoom();
    EXPECT_EQ(Player()->RoomIcon(), 1001);
    EXPECT_FALSE(Player()->RoomIconIsEvolve());
    EXPECT_FALSE(Shown(Cell(*ui, 1003)->m_RoomIsOn));  // redrawn at once
    EXPECT_TRUE(Shown(Cell(*ui, 1001)->m_RoomIsOn));
    // Pressing the button of the card already in the room takes it out, which is stored as id 0
    // and sent as (0,false).
    Cell(*ui, 1001)->ChangeRoom();
    EXPECT_EQ(Player()->RoomIcon(), 0);
    // The second argument follows the picture the cell was showing: 1003 had been switched to its
    // evolved one, 1001 had not.
    EXPECT_EQ(Sent(), (std::vector<std::string>{"UIChangeRoomIcon(1003,true)", "UIChangeRoomIcon(1001,false)",
                                                "UIChangeRoomIcon(0,false)"}));
}

}  // namespace
