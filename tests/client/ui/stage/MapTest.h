#pragma once
// The story map's screens over the packed sample world: the home screen's fixture
// (real templates, stores and tables, a Lua state recording requests) with the
// stage types registered and the stage requests recorded too.
#include <string>

#include "client/store/player/StageDB.h"
#include "client/tables/EParamIndex.h"
#include "client/tables/ParameterQueryTable.h"
#include "client/tables/SystemUnlockQueryTable.h"
#include "client/ui/framework/WindowCheck.h"
#include "client/ui/stage/MapUI.h"
#include "client/ui/stage/OpUI.h"
#include "client/ui/stage/StageServices.h"
#include "client/ui/stage/StageTypes.h"
#include "tests/client/ui/framework/HomeScreenTest.h"

namespace maptest {

using EUI = UIName::EUI;

class MapTest : public hometest::HomeScreenTest {
protected:
    void SetUp() override {
        HomeScreenTest::SetUp();
        RegisterStageTypes();
        ASSERT_EQ(luaL_dostring(m_L, R"lua(
            for _, n in ipairs({"UIEnterDialogStage", "UIExecuteNoviceTeach", "UIRewardChapterStar",
                                "UIBuyAdditionalTimes", "UIExchangeAdditionalTimes", "UIClearActorWay"}) do
                _G[n] = function(...)
                    local parts = {}
                    for i, v in ipairs({...}) do parts[i] = tostring(v) end
                    Sent[#Sent + 1] = n .. "(" .. table.concat(parts, ",") .. ")"
                end
            end)lua"), 0);
    }
    void TearDown() override {
        StageWindowService::OpenWindowMap.Clear();
        HomeScreenTest::TearDown();
    }
    static StageDB& Stage() { return *DB::Stage(); }
    static WindowCheck* Box() { return dynamic_cast<WindowCheck*>(UIManager::GetWindowUI(EUI::window_check)); }
    // The story map loaded and shown as the home screen's Story button does, in a mode.
    MapUI* OpenMap(EMenuUIMapMode mode = EMenuUIMapMode::eMM_Normal) {
        Home();
        UIManager::LoadUI<MapUI>(EUI::ui_map, false, [mode](MapUI* map) {
            map->SetMapMode(mode);
            map->m_Newest = true;
            UIManager::SetUI(map);
        });
        EXPECT_TRUE(Until([] { return UIManager::IsTopUI(EUI::ui_map); }));
        return UIManager::GetUI<MapUI>(EUI::ui_map);
    }
    // The player's record of the first unlock row of a lock type, made when missing.
    static SystemLockState* LockOf(ESystemLockType type) {
        const auto* rows = QueryDB::SystemUnlcok() ? QueryDB::SystemUnlcok()->GetSystemUnlocksByType(type) : nullptr;
        if (!rows || rows->empty()) return nullptr;
        const int32_t id = rows->front()->ID();
        if (SystemLockState* s = DB::Char()->GetSystemLockData().Find(id)) return s;
        DB::Char()->GetSystemLockData().LockList().push_back(SystemLockState{id, false, false});
        return DB::Char()->GetSystemLockData().Find(id);
    }
    // The opening video was seen already, so the map does not start it.
    static void OpeningSeen() {
        int32_t id = 0;
        QueryDB::Param()->GetIntValue(EParamIndex::e10_OpSystemID, id);
        if (SystemLockState* s = DB::Char()->GetSystemLockData().Find(id)) s->m_isExecute = true;
        else DB::Char()->GetSystemLockData().LockList().push_back(SystemLockState{id, false, true});
    }
};

}  // namespace maptest
