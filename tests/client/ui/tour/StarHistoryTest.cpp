// The arena's fight history over the packed sample world's templates and tables,
// with the real arena store: a long history in its recycling list.
#include <gtest/gtest.h>

#include <algorithm>

#include "client/common/Util.h"
#include "client/store/social/PVPDB.h"
#include "client/ui/tour/StarHistoryUI.h"
#include "client/ui/tour/TourTypes.h"
#include "engine/ui/Graphic.h"
#include "tests/client/ui/shops/ShopTest.h"
#include "tests/client/ui/widgets/lists/ListWalk.h"

namespace {

using shoptest::EUI;
using shoptest::kNow;

// The tour types are registered on top of the shop fixture's set-up, before a test opens the
// screen.
class StarHistoryTest : public shoptest::ShopTest {
protected:
    void SetUp() override {
        ShopTest::SetUp();
        RegisterTourTypes();
    }
};

TEST_F(StarHistoryTest, ALongHistoryShowsEveryFightNewestFirstWithCellsOnlyForTheRowsOnScreen) {
    // Fight times out of arrival order, some alike: the alike keep their arrival order.
    constexpr int kFights = 1000;
    struct Fight {
        int32_t index, time;
    };
    std::vector<Fight> fights;
    for (int32_t i = 0; i < kFights; ++i) {
        // The step 7919 shares no factor with 300, so the offsets run through all 300 values
        // before repeating: fights 0, 300, 600 and 900 are alike. Fight 1 gets 119 * 7 = 833, so
        // it lies 893 seconds back.
        const int32_t time = kNow - 60 - (i * 7919) % 300 * 7;
        ZyDB::PvPReviewDataPtr r = DB::PVP()->NewReviewData(time);
        r->m_IsWin = i % 3 == 0;
        r->m_RankGap = i % 5;
        // The index in the name makes each row unique, which lets the comparison see the order
        // among alike times.
        r->m_PlayerData = std::make_shared<ZyDB::PvPRankingData>("對手" + std::to_string(i), 1 + i % 40);
        fights.push_back({i, time});
    }
    StarHistoryUI* ui = OpenScreen<StarHistoryUI>(EUI::ui_star_history, nullptr);
    ASSERT_TRUE(ui);
    // A plain sort could shuffle alike times, so the expected order needs the stable one.
    std::stable_sort(fights.begin(), fights.end(), [](const Fight& a, const Fight& b) { return a.time > b.time; });
    std::vector<std::string> expected;
    for (const Fight& f : fights)
        expected.push_back("對手" + std::to_string(f.index) + "|" + (f.index % 3 == 0 ? "win" : "lose") + "|" +
                           (f.index % 5 < 1 ? std::string("-") : std::to_string(f.index % 5)) + "|" +
                           Util::GetElapsedTimeString(kNow - f.time, false));
    // Each row is read back from its cell as one string, to compare with the expected one: fight 7
    // starts with its name, then lose, then 2. A cell without data, inactive, or with its win and
    // lose marks both on or both off gives a question mark and fails the comparison.
    const auto shown = listwalk::Rows<std::string>(ui->m_List.get(), static_cast<int>(fights.size()), [](int, ScrollViewCell* c) {
        auto* row = dynamic_cast<StarHistory*>(c);
        if (!row || !row->m_Data || !row->m_Go->activeSelf() || row->m_Win->activeSelf() == row->m_Lose->activeSelf())
            return std::string("?");
        return row->m_Name->text() + "|" + (row->m_Win->activeSelf() ? "win" : "lose") + "|" + row->m_RankChange->text() +
               "|" + row->m_Time->text();
    });
    EXPECT_EQ(shown, expected);
    // Checked after the walk through all 1000 rows, so cells made while scrolling count too.
    EXPECT_LE(ui->m_List->cellsMade(), 8);
    EXPECT_FALSE(ui->m_NoData->activeSelf());
}

}  // namespace
