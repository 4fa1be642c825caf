// The player's stores fed long lists: the same contents as the plain algorithm they
// replaced (kept here as the model: a scan per record, the list re-sorted after
// each), through repeated ids, equal keys, removals of held and absent records and
// reads in between, whichever way a message sends them.
#include <algorithm>
#include <cstdint>
#include <map>
#include <tuple>
#include <utility>
#include <vector>

#include "client/store/player/CardDB.h"
#include "client/store/player/CharDB.h"
#include "client/store/player/MemoryDB.h"
#include "client/store/player/StageDB.h"
#include "tests/client/store/player/EventsTestSupport.h"

namespace {

using eventtest::EventTest;
using RAT = ERecommendActivityType;

class PlayerLongListTest : public EventTest {
protected:
    uint32_t m_Seed = 11;
    int32_t Pick(int32_t n) {
        m_Seed = m_Seed * 1664525u + 1013904223u;
        return static_cast<int32_t>((m_Seed >> 8) % static_cast<uint32_t>(n));
    }
};

// The open events as they were kept: a scan for the id, a stable sort after each opening.
struct OpenModel {
    std::vector<std::pair<int32_t, int32_t>> open;  // (id, sort)
    void Open(int32_t id, int32_t sort) {
        for (auto& [held, s] : open)
            if (held == id) return;
        open.emplace_back(id, sort);
        std::stable_sort(open.begin(), open.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    }
    void Close(int32_t id) {
        auto it = std::find_if(open.begin(), open.end(), [id](const auto& e) { return e.first == id; });
        if (it != open.end()) open.erase(it);
    }
    std::vector<int32_t> Ids() const {
        std::vector<int32_t> ids;
        for (auto& [id, s] : open) ids.push_back(id);
        return ids;
    }
};

TEST_F(PlayerLongListTest, OpenEventsKeepTheStableOrderThroughClosingsAndReopenings) {
    struct Case {
        const char* what;
        int32_t steps, ids, sorts;  // steps, distinct ids (a tenth have no definition), distinct sorts
        int readEvery;              // a read of the list between steps (0: only at the end)
        int closeOneIn;             // a closing every so many steps
    } cases[] = {
        {"openings only, one message", 4000, 5000, 4000, 0, 1000000},
        {"equal sorts, closings, reopenings", 4000, 300, 3, 0, 3},
        {"reads in between", 2000, 200, 4, 29, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DB::instance()->ReSet();
        std::map<int32_t, int32_t> sorts;
        for (int32_t id = 1; id <= c.ids; ++id)
            if (id % 10 != 0) sorts[id] = Define(id, RAT::eRAT_MissionActivity, id, Pick(c.sorts))->m_Sort;
        ActivityDB& events = *DB::Activity();
        OpenModel model;
        for (int32_t i = 0; i < c.steps; ++i) {
            const int32_t id = 1 + Pick(c.ids + 5);  // some past the definitions
            if (Pick(c.closeOneIn) == 0) {
                events.RemoveCurrentActivity(id);
                model.Close(id);
            } else {
                events.AddCurrentActivity(id, false);
                if (sorts.count(id)) model.Open(id, sorts[id]);
            }
            if (c.readEvery && i % c.readEvery == 0) {
                std::vector<int32_t> held;
                for (const auto& e : events.CurrentActivities()) held.push_back(e->m_ID);
                ASSERT_EQ(held, model.Ids()) << i;
            }
        }
        std::vector<int32_t> held;
        for (const auto& e : events.CurrentActivities()) held.push_back(e->m_ID);
        EXPECT_EQ(held, model.Ids());
        EXPECT_EQ(events.GetOpenedActivities(static_cast<int32_t>(RAT::eRAT_MissionActivity)), model.Ids());
        events.ClearCurrentActivities();
        EXPECT_TRUE(events.CurrentActivities().empty());
        events.AddCurrentActivity(1, false);
        EXPECT_EQ(events.CurrentActivities().size(), 1u);
    }
}

TEST_F(PlayerLongListTest, MemoriesAreKeptOnceEachInArrivalOrderFromALongMessage) {
    // Flow 43: memories once each (the model is a scan per id); a stored list taken as
    // it stands keeps its repeats.
    std::vector<int32_t> memories;
    std::string records = "MemoryInfo = {";
    for (int i = 0; i < 5000; ++i) {
        const int32_t id = 1 + Pick(1800);
        records += "{ID=" + std::to_string(id) + "},";
        if (std::find(memories.begin(), memories.end(), id) == memories.end()) memories.push_back(id);
    }
    Flow(43, 1, records + "}");
    EXPECT_EQ(DB::Memory()->UnlockData(), memories);
    for (int32_t id = 0; id < 1900; id += 13)
        EXPECT_EQ(DB::Memory()->IsUnlock(id), std::find(memories.begin(), memories.end(), id) != memories.end()) << id;
    DB::Memory()->SetUnlockData({4, 4, 9});
    DB::Memory()->AddUnlock(4);
    DB::Memory()->AddUnlock(5);
    EXPECT_EQ(DB::Memory()->UnlockData(), (std::vector<int32_t>{4, 4, 9, 5}));
    EXPECT_FALSE(DB::Memory()->IsUnlock(1));
}

TEST_F(PlayerLongListTest, SignedDaysAreKeptOnceEachInArrivalOrderFromLongMessages) {
    // Flow 34 operation 1: days repeated across and within messages; state 0 adds nothing,
    // 2 is a make-up sign as well. The model is a scan per day.
    std::vector<int32_t> signedDays, madeUp;
    auto once = [](std::vector<int32_t>& days, int32_t day) {
        if (std::find(days.begin(), days.end(), day) == days.end()) days.push_back(day);
    };
    for (int message = 0; message < 3; ++message) {
        std::string records = "SignInfo = {";
        for (int i = 0; i < 3000; ++i) {
            const int32_t day = 1 + Pick(2500), state = Pick(3);
            records += "{Day=" + std::to_string(day) + ",State=" + std::to_string(state) + "},";
            if (state == 0) continue;
            once(signedDays, day);
            if (state == 2) once(madeUp, day);
        }
        Flow(34, 1, records + "}");
    }
    const CharData& player = *DB::Char()->GetCharData();
    EXPECT_EQ(player.RewardStatus(), signedDays);
    EXPECT_EQ(player.AfterSignStatus(), madeUp);
}

TEST_F(PlayerLongListTest, AMessageOfExpertsEndsAsAnUpdatePerExpertDoes) {
    // Levels changing back and forth over a few ids (some the table lacks): the same
    // experts, values, bonus, displayed totals and level toasts as one UpdateExpert each.
    std::vector<std::pair<int32_t, int32_t>> records;
    std::string message = "ExpertInfo = {";
    for (int i = 0; i < 3000; ++i) {
        const int32_t id = 1 + Pick(24), level = 1 + Pick(3);
        records.emplace_back(id, level);
        message += "{ID=" + std::to_string(id) + ",Level=" + std::to_string(level) + "},";
    }
    struct State {
        std::vector<std::tuple<int32_t, int32_t, int32_t>> experts;  // id, level, value
        std::vector<int32_t> bonus, shown;
        std::vector<std::string> toasts;
    };
    auto state = [] {
        State s;
        for (const auto& [id, e] : DB::Card()->Experts()) s.experts.emplace_back(id, e->Lv, e->Value);
        for (int n = 1; n <= 4; ++n) {
            const int32_t* b = DB::Card()->ExpertAttr().Find(static_cast<EBaseAttrDataType>(n));
            s.bonus.push_back(b ? *b : -1);
            s.shown.push_back(DB::Char()->DisplayData().GetAttr(static_cast<EBaseAttrDataType>(n)));
        }
        s.toasts = playertest::QueuedToasts();
        return s;
    };
    for (const auto& [id, level] : records) DB::Card()->UpdateExpert(id, level);
    const State expected = state();
    DB::instance()->ReSet();
    MessageCenter::ClearMessage(EMessageType::eMT_SystemMessage);
    Flow(23, 1, message + "}");
    const State held = state();
    EXPECT_EQ(held.experts, expected.experts);
    EXPECT_EQ(held.bonus, expected.bonus);
    EXPECT_EQ(held.shown, expected.shown);
    EXPECT_EQ(held.toasts, expected.toasts);
    EXPECT_GT(held.toasts.size(), 100u);
}

TEST_F(PlayerLongListTest, ChapterStarsKeepOneEntryPerChapterInArrivalOrderThroughScreensChanges) {
    // Flow 22 operation 11, chapters repeated across (class, type, chapter): the model scans.
    struct Star {
        int32_t cls, type, chapter, stars;
    };
    std::vector<Star> model;
    auto update = [&](int32_t cls, int32_t type, int32_t chapter, int32_t stars) {
        for (Star& s : model)
            if (s.cls == cls && s.type == type && s.chapter == chapter) {
                s.stars = stars;
                return;
            }
        model.push_back({cls, type, chapter, stars});
    };
    std::string records = "StageInfo = {";
    for (int i = 0; i < 4000; ++i) {
        const int32_t cls = 1 + Pick(2), type = 1 + Pick(2), chapter = Pick(700), stars = Pick(30);
        records += "{StageClassType=" + std::to_string(cls) + ",StageType=" + std::to_string(type) +
                   ",Chapter=" + std::to_string(chapter) + ",StarAmount=" + std::to_string(stars) + "},";
        update(cls, type, chapter, stars);
    }
    Flow(22, 11, records + "}");
    StageDB& stages = *DB::Stage();
    auto same = [&](const char* when) {
        SCOPED_TRACE(when);
        ASSERT_EQ(stages.m_ChapterStarList.size(), model.size());
        for (size_t i = 0; i < model.size(); ++i) {
            const ChapterStarData& held = stages.m_ChapterStarList[i];
            ASSERT_EQ(held.m_StageClassType, model[i].cls);
            ASSERT_EQ(held.m_Chapter, model[i].chapter);
            ASSERT_EQ(held.m_StarAmount, model[i].stars);
            const ChapterStarData* found = stages.GetChapterStar(model[i].cls, model[i].type, model[i].chapter, 0);
            ASSERT_EQ(found, &held);
        }
        EXPECT_EQ(stages.GetChapterStar(1, 1, 701, 0), nullptr);
    };
    same("after the message");
    // A screen empties the list and the store fills it again.
    stages.m_ChapterStarList.clear();
    model.clear();
    EXPECT_EQ(stages.GetChapterStar(1, 1, 3, 0), nullptr);
    stages.UpdateChapterStar(2, 1, 3, 9);
    stages.UpdateChapterStar(2, 1, 3, 10);
    update(2, 1, 3, 10);
    same("after a clear");
}

}  // namespace
