#pragma once
// Fixture of the achievement and event tests: the player stores' fixture with
// the sample event and achievement sheets, a fixed server clock, empty stored
// settings, and helpers that open events in the welfare and event stores.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "client/store/items/RecommendActivityQueryData.h"
#include "client/store/items/WelfareDB.h"
#include "client/store/player/AchievementDB.h"
#include "client/store/player/ActivityDB.h"
#include "client/store/player/PlotActivityDB.h"
#include "engine/core/PlayerPrefs.h"
#include "tests/client/store/player/PlayerTestSupport.h"

namespace eventtest {

using playertest::SampleSheet;

// A fixed server time (2026-12-18).
constexpr int32_t kNow = 1797500000;

inline std::map<std::string, std::string> EventSheets() {
    std::map<std::string, std::string> sheets;
    for (const auto& [table, sheet] : std::map<std::string, std::string>{
             {"AchievementQueryTable", "C_Achievement"},
             {"SquareupActivityQueryTable", "C_SquareupActivity"},
             {"ScoreActivityQueryTable", "C_ScoreActivity"},
             {"MissionActivityQueryTable", "C_MissionActivity"},
             {"ComplexActivityQueryTable", "C_ComplexActivity"},
             {"PlotActivityQueryTable", "C_PlotActivity"},
         })
        sheets[table] = SampleSheet(sheet);
    return sheets;
}

class EventTest : public playertest::PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        engine::PlayerPrefs::DeleteAll();
        World({}, EventSheets());
        DB::System()->SetSyncServerTime(kNow);
        m_Log->Clear();
    }
    void TearDown() override {
        engine::PlayerPrefs::DeleteAll();
        PlayerTest::TearDown();
    }

    // The refresh codes the home screen was told since the last call.
    std::vector<int32_t> Codes() { return std::exchange(m_Refresh.codes, {}); }

    // An event definition in the welfare store (not yet open).
    static std::shared_ptr<RecommendActivityQueryData> Define(int32_t id, ERecommendActivityType type, int32_t group,
                                                              int32_t sort = 0, int32_t finishHide = 0) {
        auto data = std::make_shared<RecommendActivityQueryData>();
        data->m_ID = id;
        data->m_Type = type;
        data->m_TypeValue = group;
        data->m_Sort = sort;
        data->m_FinishHide = finishHide;
        DB::Welfare()->AddRecommendActivityQueryData(data);
        return data;
    }
    // Defined and opened.
    static std::shared_ptr<RecommendActivityQueryData> Open(int32_t id, ERecommendActivityType type, int32_t group,
                                                            int32_t sort = 0, int32_t finishHide = 0) {
        auto data = Define(id, type, group, sort, finishHide);
        DB::Activity()->AddCurrentActivity(id, false);
        return data;
    }
    // A goal's progress record.
    static void Progress(int32_t event, int32_t goal, bool canGet, bool get, int32_t num = 0) {
        auto data = std::make_shared<ActivityData>();
        data->m_CanGet = canGet;
        data->m_Get = get;
        data->m_Num = num;
        DB::Activity()->AddActivityData(event, goal, std::move(data));
    }
    void DropScreenManager() {
        engine::DestroyImmediate(manager->gameObject());
        manager = nullptr;
    }
};

}  // namespace eventtest
