/*
 * Prepares a scripted client for tests of the story event screens and supplies the records they
 * read. SetUp swaps the script functions that ask for something for recorders, then builds the
 * event record that tests hand to a screen. Route and Score write progress into the plot activity
 * store under the same event and group, so tests call them before opening a screen. Partner and
 * Rank only build records.
 */
#pragma once
// The story event screens over the packed sample world: the shop fixture's
// framework, stores and recording scripts, the event types, and the sample
// story event (group 3: routes 1 and 2, chapter 3 of the map) as records.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/store/items/RecommendActivityQueryData.h"
#include "client/store/player/ActivityDB.h"
#include "client/store/player/PlotActivityDB.h"
#include "client/ui/events/EventTypes.h"
#include "client/ui/widgets/WidgetTypes.h"
#include "tests/client/ui/shops/ShopTest.h"

namespace eventuitest {

inline constexpr int32_t kEvent = 5102, kGroup = 3;

class EventsUITest : public shoptest::ShopTest {
protected:
    void SetUp() override {
        ShopTest::SetUp();
        RegisterEventTypes();
        RegisterWidgetTypes();  // the lucky bag's contents window
        // Each recorder joins its name and arguments with commas. The extra parentheses around
        // select cut its result to one value, since it returns that argument and all after it.
        // Partner ids are not arguments, so they are read from the global PartnerIDMap at the time
        // of the call.
        ASSERT_EQ(luaL_dostring(m_L, R"(
            for _, name in ipairs({ "UISelectPlotActivityCharacterRoute", "UISelectPlotActivityBranchRoute",
                                    "UIResetPlotActivityRoute", "UIRefreshPlotActivityRecommend", "UISetPlotActivityPartner",
                                    "UIRefreshStore", "UIEnterActivityDialogStage", "UIGetScoreRank", "UIGetSelfScoreRank" }) do
                _G[name] = function(...)
                    local parts = { name }
                    for i = 1, select("#", ...) do parts[#parts + 1] = tostring((select(i, ...))) end
                    if name == "UISetPlotActivityPartner" then
                        for i = 1, #PartnerIDMap do parts[#parts + 1] = tostring(PartnerIDMap[i]) end
                    end
                    Requests[#Requests + 1] = table.concat(parts, ",")
                end
            end)"),
                  0);
        m_Data = std::make_shared<RecommendActivityQueryData>();
        m_Data->m_ID = kEvent;
        m_Data->m_Type = ERecommendActivityType::eRAT_PlotActivity;
        m_Data->m_TypeValue = kGroup;
        m_Data->m_Title = "冬日物語";
    }

    // The store call takes stage before way, the reverse of this helper. Route(1, 2) means way 1,
    // stage 2, with the chapter fixed at 3.
    static void Route(int32_t way, int32_t stage = 0, int32_t wayEnd = 0, int32_t judge = 0) {
        DB::PlotActivity()->UpdatePlotActivityStage(kEvent, kGroup, 3, stage, way, wayEnd, judge);
    }
    // The collected card count of 7 is kept apart from the scores tests pass, so a row that draws
    // the wrong one is noticed.
    static std::shared_ptr<PlotActivityPartnerData> Partner(int32_t id, int32_t score) {
        auto p = std::make_shared<PlotActivityPartnerData>();
        p->m_ID = id;
        p->m_Name = "p" + std::to_string(id);
        p->m_Score = score;
        p->m_CardID = 1003;
        p->m_CardLevel = 10;
        p->m_CardStar = 2;
        p->m_CollectCards = 7;
        return p;
    }
    // Partner ids run from 40001 in argument order. With no scores the store gets an empty map,
    // not null.
    static void Score(int32_t score, int32_t checks, const std::vector<int32_t>& partnerScores = {}, int32_t resets = 0) {
        auto partners = std::make_shared<PlotActivityPartnerMap>();
        int32_t id = 40001;
        for (int32_t s : partnerScores) {
            partners->Set(id, Partner(id, s));
            ++id;
        }
        DB::PlotActivity()->UpdatePlotActivity(kEvent, kGroup, score, checks, resets, false, partners);
    }
    static std::shared_ptr<ActivityRankingData> Rank(int32_t rank, int32_t score, std::string name = "") {
        auto r = std::make_shared<ActivityRankingData>(name.empty() ? "玩家" + std::to_string(rank) : name, 20);
        r->m_ID = 30000 + rank;
        r->m_Ranking = rank;
        r->m_Score = score;
        r->m_PlayerIcon = 1003;
        r->m_AvatarFrame = 999;
        return r;
    }

    std::shared_ptr<RecommendActivityQueryData> m_Data;
};

}  // namespace eventuitest
