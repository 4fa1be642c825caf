/*
 * Keeps the player's show state in step with the script: rank, coins and timers, the offered
 * stages, the running show with its bubbles, and the result of a finished one. The readers write
 * all of it to the player's character data. Entering a stage has to select the current show before
 * bubbles can be attached to it, and a finished show reuses the stored cool-down time. Where an
 * operation raises countdowns or refreshes, they run after the Lua state is cleared.
 */
#include "client/store/player/UpdateEntertainmentData.h"

#include "client/net/LuaHelper.h"
#include "client/net/LuaTableGuard.h"
#include "client/store/core/CountdownManager.h"
#include "client/store/core/DB.h"
#include "client/store/player/CharDB.h"
#include "client/store/player/PlayerFlows.h"
#include "engine/core/HotPatch.h"
#include "engine/core/Log.h"
#include "engine/text/Format.h"

using ZyNetwork::EUpdateEntertainmentOP;
using ZyType::ECountDownType;

void UpdateEntertainmentData::OnUpdateEntertainmentData(lua_State* L) {
    ZY_HOTFIX_S("UpdateEntertainmentData.OnUpdateEntertainmentData", L);
    const int32_t op = LuaHelper::GetValue<int32_t>(L, 2);
    LuaTableGuard guard(L, "EntertainmentInfo");
    switch (static_cast<EUpdateEntertainmentOP>(op)) {
        case EUpdateEntertainmentOP::eUEOP_UpdateEntertainmentData:
        case EUpdateEntertainmentOP::eUEOP_SearchFinish: {
            // UpdateData fills both even when there is no store root, so the countdowns below
            // still get the sent values.
            int32_t cdTime = 0, refreshTime = 0;
            UpdateData(L, cdTime, refreshTime);
            guard.ClearLuaState();
            CountdownManager::Sync(ECountDownType::eCDT_Entertainment, cdTime, nullptr);
            CountdownManager::Sync(ECountDownType::eCDT_EntertainmentRefresh, refreshTime, nullptr);
            PlayerFlows::Refresh(ERefresh::eER_CheckShowState);
            break;
        }
        case EUpdateEntertainmentOP::eUEOP_EnterStage: {
            const int32_t stageID = LuaHelper::GetValue<int32_t>(L, "StageID");
            // Selecting the show must come before the bubble list is read, since GetBubbles
            // appends to the current show. Without a store root this test is skipped, the bubbles
            // are dropped and the refresh still goes out.
            if (DB::IsValid() && !DB::Char()->GetCharData()->SetCurrentShowData(stageID)) {
                // Its bubbles would land in whatever show is current.
                engine::Debug::LogWarning(engine::Format(
                    "UpdateEntertainmentData: entered show stage {0} is neither offered nor the tutorial stage; ignored",
                    stageID));
                // Leaves without the refresh, so no screen is told to enter a show that was not
                // selected.
                break;
            }
            LuaHelper::GetListFields(L, &UpdateEntertainmentData::GetBubbles);
            guard.ClearLuaState();
            PlayerFlows::Refresh(ERefresh::eER_EnterShow);
            break;
        }
        case EUpdateEntertainmentOP::eUEOP_FinishStage: {
            GetFinishData(L);
            guard.ClearLuaState();
            PlayerFlows::Refresh(ERefresh::eER_CheckShowState);
            PlayerFlows::Refresh(ERefresh::eER_ShowFinish);
            // The finish reader takes no cool-down from the record, so the stored one is used,
            // read after both refreshes; without a store root it is 0.
            const int32_t cdTime = DB::IsValid() ? DB::Char()->GetCharData()->m_ShowCDTime : 0;
            CountdownManager::Sync(ECountDownType::eCDT_Entertainment, cdTime, nullptr);
            break;
        }
        // Stage completion changes stored data only; neither a countdown nor a refresh follows
        // from here.
        case EUpdateEntertainmentOP::eUEOP_UpdateEntertainmentStage:
            LuaHelper::GetListFields(L, &UpdateEntertainmentData::UpdateEntertainmentStage);
            break;
        default:
            PlayerFlows::LogUnmaintained(op, {});
            break;
    }
}

void UpdateEntertainmentData::UpdateData(lua_State* L, int32_t& cdTime, int32_t& refreshTime) {
    ZY_HOTFIX_S("UpdateEntertainmentData.UpdateData", L);
    const int32_t rank = LuaHelper::GetValue<int32_t>(L, "ShowRank");
    const int32_t rankExp = LuaHelper::GetValue<int32_t>(L, "ShowExp");
    cdTime = LuaHelper::GetValue<int32_t>(L, "CDTime");
    const int32_t state = LuaHelper::GetValue<int32_t>(L, "State");
    (void)LuaHelper::GetValue<int32_t>(L, "DailyResetTime");
    const int32_t coin = LuaHelper::GetValue<int32_t>(L, "DailyGetCoin");
    refreshTime = LuaHelper::GetValue<int32_t>(L, "RefreshCD");
    // Braced initialisers are evaluated left to right, so the fields are read from Stage1 to
    // Stage3, which is also the order in which the shows are added below.
    const int32_t stages[] = {LuaHelper::GetValue<int32_t>(L, "Stage1"), LuaHelper::GetValue<int32_t>(L, "Stage2"),
                              LuaHelper::GetValue<int32_t>(L, "Stage3")};
    // The two output values are already set at this point, so returning here loses only the stored
    // copy.
    if (!DB::IsValid()) return;
    CharData& player = *DB::Char()->GetCharData();
    player.m_ShowRank = rank;
    player.m_ShowRankExp = rankExp;
    player.m_ShowCDTime = cdTime;
    player.m_ShowTodayCoin = coin;
    player.m_ShowRefreshTime = refreshTime;
    player.m_ShowState = static_cast<ZyType::EShowState>(state);
    // The old offers go first, as the loop only adds; without this, earlier stages would stay
    // beside the three new ones.
    player.ClearShowDatas();
    for (int32_t stage : stages) player.AddShowDatas(stage);
}

void UpdateEntertainmentData::GetBubbles(lua_State* L) {
    ZY_HOTFIX_S("UpdateEntertainmentData.GetBubbles", L);
    const int32_t id = LuaHelper::GetValue<int32_t>(L, "ID");
    const int32_t drop = LuaHelper::GetValue<int32_t>(L, "DropIndex");
    if (!DB::IsValid()) return;
    // A bubble that arrives without a current show is dropped. Repeated ids are kept, each as its
    // own entry.
    if (const auto& current = DB::Char()->GetCharData()->CurrentShowData) current->m_Bubbles.emplace_back(id, drop);
}

void UpdateEntertainmentData::GetFinishData(lua_State* L) {
    ZY_HOTFIX_S("UpdateEntertainmentData.GetFinishData", L);
    FinishData finish;
    finish.m_StageID = LuaHelper::GetValue<int32_t>(L, "StageID");
    finish.m_BubbleClickCount = LuaHelper::GetValue<int32_t>(L, "BubbleClickCount");
    finish.m_BubbleMoney = LuaHelper::GetValue<int32_t>(L, "BubbleMoney");
    finish.m_ExtraClickCount = LuaHelper::GetValue<int32_t>(L, "ExtraClickCount");
    finish.m_IsGetReward = LuaHelper::GetValue<bool>(L, "IsGetReward");
    if (!DB::IsValid()) return;
    // Assigned as a whole, so nothing of an earlier result is left.
    DB::Char()->GetCharData()->FinishShowData = finish;
}

void UpdateEntertainmentData::UpdateEntertainmentStage(lua_State* L) {
    ZY_HOTFIX_S("UpdateEntertainmentData.UpdateEntertainmentStage", L);
    const int32_t stageID = LuaHelper::GetValue<int32_t>(L, "StageID");
    const bool complete = LuaHelper::GetValue<bool>(L, "IsComplete");
    // A record not marked complete is ignored: it does not take back an earlier completion.
    if (!DB::IsValid() || !complete) return;
    CharData& player = *DB::Char()->GetCharData();
    player.AddCompleteStage(stageID);
    player.UpdateShowData(stageID);
}
