/*
 * Keeps the arena store in step with the script table and opens the performance screen when a
 * fight starts. OnUpdatePVPData picks one branch per operation; the list branches run a reader on
 * one record at a time, and the readers write straight into the store. Opponents and leaderboard
 * entries share one reader, with a flag choosing the list they go to. Order matters in two places:
 * an entry is written before its team cards, which look it up by id, and the challenger id is
 * stored before the screen opens.
 */
#include "client/store/social/UpdatePVPData.h"

#include <string>
#include <vector>

#include "client/common/EnumText.h"
#include "client/net/LuaHelper.h"
#include "client/store/social/OtherCardRecord.h"
#include "client/net/LuaTableGuard.h"
#include "client/store/core/CountdownManager.h"
#include "client/store/core/DB.h"
#include "client/store/player/CardData.h"
#include "client/store/social/PVPDB.h"
#include "client/store/social/SocialStoreServices.h"
#include "client/ui/framework/MainMenu.h"
#include "client/ui/framework/UIManager.h"
#include "engine/core/HotPatch.h"
#include "engine/core/Log.h"
#include "engine/text/Format.h"

using ZyDB::PvPRankingData;
using ZyDB::PvPRankingDataPtr;

// Gives null for a value outside the enum, so it must not be printed unchecked.
const char* ToString(EUpdatePVPOP op) {
    switch (op) {
        case EUpdatePVPOP::eUPVPOP_EnterPVP: return "eUPVPOP_EnterPVP";
        case EUpdatePVPOP::eUPVPOP_FinishPVP: return "eUPVPOP_FinishPVP";
        case EUpdatePVPOP::eUPVPOP_UpdatePlayerData: return "eUPVPOP_UpdatePlayerData";
        case EUpdatePVPOP::eUPVPOP_UpdateChallenger: return "eUPVPOP_UpdateChallenger";
        case EUpdatePVPOP::eUPVPOP_ClearLeaderboard: return "eUPVPOP_ClearLeaderboard";
        case EUpdatePVPOP::eUPVPOP_UpdateLeaderboard: return "eUPVPOP_UpdateLeaderboard";
        case EUpdatePVPOP::eUPVPOP_UpdateRecords: return "eUPVPOP_UpdateRecords";
        case EUpdatePVPOP::eUPVPOP_RemoveRecords: return "eUPVPOP_RemoveRecords";
        case EUpdatePVPOP::eUPVPOP_UpdateChallengerRank: return "eUPVPOP_UpdateChallengerRank";
        case EUpdatePVPOP::eUPVPOP_PVPStage: return "eUPVPOP_PVPStage";
    }
    return nullptr;
}

namespace ZyNetwork {

namespace {

// Null when the store is not valid, which is why callers test the result before each use. It is
// asked for again each time rather than kept.
ZyDB::PVPDB* Arena() { return DB::IsValid() ? DB::PVP() : nullptr; }

// The player's face an arena entry and a fight record both carry.
struct PlayerFace {
    std::string name;
    int16_t level = 0;
    int32_t icon = 0;
    bool iconEvolve = false;
    int32_t frame = 0;

    // Reads from the record at the stack top and touches no store, so it can run before the store
    // is checked. The last login time is read and dropped: no field here holds it.
    static PlayerFace Read(lua_State* L) {
        PlayerFace p;
        p.name = LuaHelper::GetName(L, "Name");
        p.level = LuaHelper::GetValue<int16_t>(L, "Level");
        p.icon = LuaHelper::GetValue<int32_t>(L, "Icon");
        p.iconEvolve = LuaHelper::GetValue<bool>(L, "IconEvolve");
        p.frame = LuaHelper::GetValue<int32_t>(L, "AvatarFrame");
        (void)LuaHelper::GetValue<int32_t>(L, "LastLoginTime");
        return p;
    }
    // Moves the name out, so a face can fill one entry only; a second call would no longer have
    // the name to give. Rank, cards and attributes are left as they were in the target.
    void MoveTo(PvPRankingData& d) {
        d.m_Name = std::move(name);
        d.m_PlayerIcon = icon;
        d.m_PlayerLevel = level;
        d.m_IsIconEvolve = iconEvolve;
        d.m_AvatarFrame = frame;
    }
};

}  // namespace

void UpdatePVPData::OnUpdatePVPData(lua_State* L) {
    ZY_HOTFIX_S("UpdatePVPData.OnUpdatePVPData", L);
    using O = EUpdatePVPOP;
    const auto op = static_cast<O>(LuaHelper::GetValue<int32_t>(L, 2));
    // Branches that go on to the screens clear the Lua state explicitly first, so the table is
    // finished with before any screen code runs.
    LuaTableGuard guard(L, "PVPInfo");
    switch (op) {
        case O::eUPVPOP_EnterPVP: {
            const int32_t challenger = LuaHelper::GetValue<int32_t>(L, "ChallengerID");
            // Must be stored before OpenPerformance, whose callback finds the opponent through the
            // store and not through an argument.
            if (ZyDB::PVPDB* arena = Arena()) arena->m_CurrentChallenger = challenger;
            guard.ClearLuaState();
            OpenPerformance();
            break;
        }
        case O::eUPVPOP_FinishPVP:
            guard.ClearLuaState();
            UIManager::OnRefresh(ERefresh::eER_StarFinish, nullptr);
            break;
        case O::eUPVPOP_UpdatePlayerData: {
            const int32_t rank = LuaHelper::GetValue<int32_t>(L, "Rank");
            const int32_t remainCD = LuaHelper::GetValue<int32_t>(L, "RemainCD");
            const int32_t times = LuaHelper::GetValue<int32_t>(L, "ChallengeTimes");
            if (ZyDB::PVPDB* arena = Arena()) {
                arena->m_PvPRankingData->m_Ranking = rank;
                arena->m_nPVPMatchCoolDownTime = remainCD;
                arena->m_ChallengeTimes = times;
                // The same remaining time goes to the store field and to the shared countdown, so
                // both start from one value.
                CountdownManager::Sync(ZyType::ECountDownType::eCDT_StarMatchCD, remainCD, nullptr);
            }
            guard.ClearLuaState();
            UIManager::OnRefresh(ERefresh::eER_Star, nullptr);
            break;
        }
        case O::eUPVPOP_UpdateChallenger:
            // The offered opponents are replaced as a whole: without this, opponents from the
            // previous offer would stay beside the new ones. The leaderboard branch does not
            // clear, so its batches add up until operation 4 empties the list.
            if (DB::IsValid() && DB::PVP()) DB::PVP()->ClearMatchData();
            LuaHelper::GetListFields(L, &UpdatePVPData::GetChallenger);
            guard.ClearLuaState();
            UIManager::OnRefresh(ERefresh::eER_StarChallenge, nullptr);
            break;
        case O::eUPVPOP_ClearLeaderboard:
            // Sends no refresh of its own; the rank screen is told by the next leaderboard update.
            if (ZyDB::PVPDB* arena = Arena()) arena->ClearLeaderboard();
            break;
        case O::eUPVPOP_UpdateLeaderboard:
            LuaHelper::GetListFields(L, &UpdatePVPData::GetLeaderboard);
            guard.ClearLuaState();
            UIManager::OnRefresh(ERefresh::eER_StarRank, nullptr);
            break;
        // Records are written and removed without telling a screen from here.
        case O::eUPVPOP_UpdateRecords: LuaHelper::GetListFields(L, &UpdatePVPData::GetRecord); break;
        case O::eUPVPOP_RemoveRecords: LuaHelper::GetListFields(L, &UpdatePVPData::RemoveRecord); break;
        case O::eUPVPOP_UpdateChallengerRank: {
            // Collects bare ranks with no ids, so three entries ranked 7, 5 and 9 reach the store
            // as a list of three numbers in the order they were read.
            const std::vector<int32_t> ranks = LuaHelper::GetContainer<std::vector<int32_t>>(
                L, "Ranks", [](lua_State* s, std::vector<int32_t>& list) { list.push_back(LuaHelper::GetValue<int32_t>(s, "Rank")); });
            if (ZyDB::PVPDB* arena = Arena()) arena->RefreshMatchRank(ranks);
            break;
        }
        case O::eUPVPOP_PVPStage: {
            const int32_t stage = LuaHelper::GetValue<int32_t>(L, "StageID");
            if (ZyDB::PVPDB* arena = Arena()) arena->m_NowPVP = stage;
            guard.ClearLuaState();
            UIManager::OnRefresh(ERefresh::eER_Star, nullptr);
            break;
        }
        default:
            engine::Debug::LogError(engine::Format("Unmaintained operator: {0}", EnumText(op)));
            break;
    }
}

// The opponent is looked up inside the load callback, so it is the one the store holds when the
// screen is ready. A store that is gone by then is handled like an opponent that was not offered.
void UpdatePVPData::OpenPerformance() {
    ZY_HOTFIX_S("UpdatePVPData.OpenPerformance");
    // Every full screen is a home-screen kind; a bare template gets the base.
    UIManager::LoadUI<MainMenu>(UIName::EUI::ui_star_performance, false, [](MainMenu* ui) {
        ZyDB::PVPDB* arena = Arena();
        PvPRankingDataPtr enemy = arena ? arena->GetCurrentChallengerData() : nullptr;
        if (!enemy) {
            // Not offered: a loaded screen that nobody pushes would stay hidden for good.
            engine::Debug::LogError(engine::Format("EnterPVP: challenger {0} is not offered, the arena screen is released",
                                                   arena ? arena->m_CurrentChallenger : 0));
            engine::DestroyImmediate(ui->gameObject());
            return;
        }
        // The opponent is handed over before SetUI, so the screen already has it when it is shown.
        StarPerformanceService::SetEnemyRankingData.Call(ui, enemy);
        UIManager::SetUI(ui);
    });
}

void UpdatePVPData::GetChallenger(lua_State* L) { GetRankingEntry(L, false); }

void UpdatePVPData::GetLeaderboard(lua_State* L) { GetRankingEntry(L, true); }

// Works in two steps: the entry itself is created or updated first, then the nested team list is
// walked and each card finds that entry again by id. The flag must be the same in both steps, or
// the cards would be looked up in the wrong list.
void UpdatePVPData::GetRankingEntry(lua_State* L, bool leaderboard) {
    ZY_HOTFIX_S("UpdatePVPData.GetRankingEntry", L, leaderboard);
    const int32_t id = LuaHelper::GetValue<int32_t>(L, "ID");
    const int32_t rank = LuaHelper::GetValue<int32_t>(L, "Rank");
    PlayerFace face = PlayerFace::Read(L);
    const int32_t a1 = LuaHelper::GetValue<int32_t>(L, "Decision");
    const int32_t a2 = LuaHelper::GetValue<int32_t>(L, "Create");
    const int32_t a3 = LuaHelper::GetValue<int32_t>(L, "Affinity");
    const int32_t a4 = LuaHelper::GetValue<int32_t>(L, "Action");
    if (ZyDB::PVPDB* arena = Arena()) {
        PvPRankingDataPtr entry = leaderboard ? arena->GetLeaderboardData(id) : arena->GetMatchData(id);
        // A known id is updated in place and only a new one creates an entry, so a repeated record
        // does not add a second.
        if (!entry) entry = leaderboard ? arena->NewLeaderboardData(id) : arena->NewMatchData(id);
        // GetTeamCard only appends, so the old team has to go first. Without this, an entry sent
        // twice with 5 cards would end up with 10.
        entry->m_Cards.clear();
        entry->m_Ranking = rank;
        face.MoveTo(*entry);
        // The four script fields fill the attribute slots by position: Decision, Create, Affinity,
        // Action go to Attr1 to Attr4.
        entry->m_BaseAttr[EBaseAttrDataType::eBAD_Attr1] = a1;
        entry->m_BaseAttr[EBaseAttrDataType::eBAD_Attr2] = a2;
        entry->m_BaseAttr[EBaseAttrDataType::eBAD_Attr3] = a3;
        entry->m_BaseAttr[EBaseAttrDataType::eBAD_Attr4] = a4;
    }
    // Enters the nested team table, and the PopStack below leaves it again. The two must stay
    // paired so the outer list walk finds its own record on top.
    LuaHelper::SetField(L, "TeamCards");
    LuaHelper::GetListFields(L, [leaderboard](lua_State* s) { GetTeamCard(s, leaderboard); });
    LuaHelper::PopStack(L);
}

// Each card record carries its owner's id, and that id alone ties it to an entry. The card is read
// before the store is checked; with no store or no matching entry it is dropped.
void UpdatePVPData::GetTeamCard(lua_State* L, bool leaderboard) {
    ZY_HOTFIX_S("UpdatePVPData.GetTeamCard", L, leaderboard);
    const int32_t owner = LuaHelper::GetValue<int32_t>(L, "ID");
    auto card = ReadOtherCardRecord(L, "CardID", !leaderboard);
    ZyDB::PVPDB* arena = Arena();
    if (!arena) return;
    const PvPRankingDataPtr entry = leaderboard ? arena->GetLeaderboardData(owner) : arena->GetMatchData(owner);
    if (!entry) return;  // its owner is not written (yet)
    entry->m_Cards.push_back(std::move(card));
}

// History entries are keyed by RecordTime, while the record's ID is read and dropped. A record
// whose time is already stored overwrites that entry instead of adding another.
void UpdatePVPData::GetRecord(lua_State* L) {
    ZY_HOTFIX_S("UpdatePVPData.GetRecord", L);
    (void)LuaHelper::GetValue<int32_t>(L, "ID");
    PlayerFace face = PlayerFace::Read(L);
    const int32_t result = LuaHelper::GetValue<int32_t>(L, "Result");
    const int32_t time = LuaHelper::GetValue<int32_t>(L, "RecordTime");
    const int32_t rankDiff = LuaHelper::GetValue<int32_t>(L, "RankDiff");
    ZyDB::PVPDB* arena = Arena();
    if (!arena) return;
    ZyDB::PvPReviewDataPtr record = arena->GetReviewData(time);
    if (!record) record = arena->NewReviewData(time);
    // A new opponent object replaces the earlier one on every update. Only the face is filled in;
    // rank, attributes and cards keep their defaults because the record does not carry them.
    auto opponent = std::make_shared<PvPRankingData>();
    face.MoveTo(*opponent);
    record->m_PlayerData = std::move(opponent);
    // Only 1 counts as a win; 0, 2 or any other result is stored as not won.
    record->m_IsWin = result == 1;
    record->m_RankGap = rankDiff;
}

// Uses the same key as GetRecord, so the time has to match the one the record was stored under.
void UpdatePVPData::RemoveRecord(lua_State* L) {
    ZY_HOTFIX_S("UpdatePVPData.RemoveRecord", L);
    const int32_t time = LuaHelper::GetValue<int32_t>(L, "RecordTime");
    if (ZyDB::PVPDB* arena = Arena()) arena->RemoveReviewData(time);
}

}  // namespace ZyNetwork
