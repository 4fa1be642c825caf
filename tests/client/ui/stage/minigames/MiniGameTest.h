#pragma once
// The mini-games over the packed sample world, opened as a stage's performance
// opens them: a copy of a sample stage row with the game's event, the team of
// the performance tests, taps on the performance until the game is on top.
#include <memory>
#include <string>
#include <vector>

#include "client/store/player/CardData.h"
#include "client/store/player/CardDB.h"
#include "client/store/social/FriendData.h"
#include "client/tables/SystemUnlockQueryTable.h"
#include "client/ui/framework/UIElement.h"
#include "client/ui/stage/MainStagePerformanceUI.h"
#include "engine/ui/Input.h"
#include "tests/client/ui/stage/MapTest.h"

namespace minigametest {

using EUI = UIName::EUI;

class MiniGameTest : public maptest::MapTest {
protected:
    void SetUp() override {
        MapTest::SetUp();
        ASSERT_EQ(luaL_dostring(m_L, R"lua(
            for _, n in ipairs({"UICompletePerformanceStage", "UICompleteActivityPerformanceStage"}) do
                _G[n] = function(...)
                    local parts = {}
                    for i, v in ipairs({...}) do parts[i] = tostring(v) end
                    Sent[#Sent + 1] = n .. "(" .. table.concat(parts, ",") .. ")"
                end
            end)lua"), 0);
        for (int32_t id = 1001; id <= 1004; ++id) {
            auto card = std::make_shared<CardData>(id, 10, 1, false);
            for (int32_t k = 1; k <= 4; ++k) card->BaseAttr.Set(static_cast<EBaseAttrDataType>(k), k == 1 ? (id - 1000) * 100 : 0);
            DB::Card()->Cards().Set(id, card);
        }
        m_Row = *QueryDB::MainMap()->GetDataByID(1002);
        m_Row.m_Class = EStageClassType(1);
        m_Row.m_AbilityList.clear();
        m_Row.m_PersonalityList.clear();
        Stage().m_NowSelecetMainMapStage = &m_Row;
        Stage().m_StageData.Clear();
        Stage().m_StageData.m_MainMapID = m_Row.ID();
        Stage().m_StageData.m_CardIDs = {1001, 1002, 1003};
        auto partner = std::make_shared<FriendData>();
        partner->MainCard = DB::Card()->Cards().Find(1004) ? *DB::Card()->Cards().Find(1004) : nullptr;
        Stage().m_StageData.m_FriendData = partner;
        Home();
    }
    void TearDown() override {
        Stage().m_NowSelecetMainMapStage = nullptr;
        MapTest::TearDown();
    }
    static MainStagePerformanceUI* Performance() {
        return UIManager::GetUI<MainStagePerformanceUI>(EUI::ui_mainstage_performance);
    }
    // The performance opened and tapped on until the game's screen is on top.
    template <class T>
    T* OpenGame(EUI game) {
        UIManager::LoadUI<MainStagePerformanceUI>(EUI::ui_mainstage_performance, true);
        EXPECT_TRUE(Until([] { return Performance() && Performance()->m_State != EPerformanceState::ePS_None; }));
        for (int f = 0; f < 3000 && !UIManager::IsTopUI(game); ++f) {
            MainStagePerformanceUI* p = Performance();
            if (!p) break;
            if (p->m_Touch && p->m_Touch->activeSelf()) p->NextState();
            Frames(1);
        }
        EXPECT_TRUE(UIManager::IsTopUI(game)) << UIName::GetUIName(game);
        return UIManager::GetUI<T>(game);
    }
    // Frames until the performance has taken the game's score and closed it.
    bool UntilClosed(EUI game, int maxFrames = 3000) {
        for (int f = 0; f < maxFrames; ++f) {
            if (!UIManager::IsExistUI(game)) return true;
            Frames(1);
        }
        return !UIManager::IsExistUI(game);
    }
    // The first-time tutorial of a lock type pending (unlocked, not executed) or done.
    static void Tutorial(ESystemLockType type, bool pending) {
        const SystemUnlockQueryTable::Rows* rows = QueryDB::SystemUnlcok()->GetSystemUnlocksByType(type);
        ASSERT_TRUE(rows && !rows->empty());
        const int32_t id = rows->front()->ID();
        SystemLockState* s = DB::Char()->GetSystemLockData().Find(id);
        if (!s) {
            DB::Char()->GetSystemLockData().LockList().push_back(SystemLockState{id, false, !pending});
            return;
        }
        s->m_isLock = false;
        s->m_isExecute = !pending;
    }
    void Press(engine::GameObject* go) {
        const engine::Vector2 at = engine::Input::ScreenPointOf(go);
        engine::Input::QueuePress(at);
        Frames(1);
        engine::Input::QueueRelease(at);
        Frames(1);
    }
    ZyMainMapQueryRow m_Row;
};

}  // namespace minigametest
