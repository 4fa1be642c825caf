/*
 * Applies one server message about tour concerts to the client's TourConcertDB, then tells the UI
 * which screens to redraw. The handler takes an operation number from the Lua stack and either
 * reads the message table itself or walks its elements with one of the record readers. Each record
 * is parsed into local values first, and the store is looked up and written after that, so a
 * message that arrives without a store is read and dropped. The single refresh goes out at the
 * very end, once the Lua stack has been emptied.
 */
#include "client/store/social/UpdateConcertTourData.h"

#include <string>
#include <vector>

#include "client/common/EnumText.h"
#include "client/net/LuaHelper.h"
#include "client/store/social/OtherCardRecord.h"
#include "client/net/LuaTableGuard.h"
#include "client/store/core/DB.h"
#include "client/store/core/SystemDB.h"
#include "client/store/player/CardData.h"
#include "client/store/social/TourConcertDB.h"
#include "client/ui/framework/UIManager.h"
#include "engine/core/HotPatch.h"
#include "engine/core/Log.h"
#include "engine/text/Format.h"

// Gives nullptr for a number that no member has, so a caller must be ready for null. With no
// default label, the compiler can warn when a new member is not listed here.
const char* ToString(EUpdateConcertTourOP op) {
    switch (op) {
        case EUpdateConcertTourOP::eUCTOP_UpdatePlayerConcertTour: return "eUCTOP_UpdatePlayerConcertTour";
        case EUpdateConcertTourOP::eUCTOP_UpdateDispatch: return "eUCTOP_UpdateDispatch";
        case EUpdateConcertTourOP::eUCTOP_UpdateGuardCard: return "eUCTOP_UpdateGuardCard";
        case EUpdateConcertTourOP::eUCTOP_RefreshRivals: return "eUCTOP_RefreshRivals";
        case EUpdateConcertTourOP::eUCTOP_SelfCardWearout: return "eUCTOP_SelfCardWearout";
        case EUpdateConcertTourOP::eUCTOP_RivalCardWearout: return "eUCTOP_RivalCardWearout";
        case EUpdateConcertTourOP::eUCTOP_UpdateConcertStage: return "eUCTOP_UpdateConcertStage";
        case EUpdateConcertTourOP::eUCTOP_UpdateConcertOpenStage: return "eUCTOP_UpdateConcertOpenStage";
        case EUpdateConcertTourOP::eUCTOP_FinishReward: return "eUCTOP_FinishReward";
        case EUpdateConcertTourOP::eUCTOP_EnterConcertTour: return "eUCTOP_EnterConcertTour";
        case EUpdateConcertTourOP::eUCTOP_EnterConcertTourStage: return "eUCTOP_EnterConcertTourStage";
        case EUpdateConcertTourOP::eUCTOP_FinishConcertTourStage: return "eUCTOP_FinishConcertTourStage";
        case EUpdateConcertTourOP::eUCTOP_ErrorInterrupt: return "eUCTOP_ErrorInterrupt";
        case EUpdateConcertTourOP::eUCTOP_FinishRewardAll: return "eUCTOP_FinishRewardAll";
        case EUpdateConcertTourOP::eUCTOP_ClearConcertTour: return "eUCTOP_ClearConcertTour";
    }
    return nullptr;
}

namespace {

// Null while the store root does not exist. Callers ask for it after they have read their fields
// and test the result before each use, so nobody holds the pointer while Lua is being read.
TourConcertDB* Tours() { return DB::IsValid() ? DB::TourConcert() : nullptr; }

// Reads both halves of the key from the table at the stack top. The two are plain int32 values, so
// swapping them in the constructor call would still compile and would address another tour.
ConcertKey ReadKey(lua_State* L) {
    const int32_t id = LuaHelper::GetValue<int32_t>(L, "RecommendID");
    const int32_t group = LuaHelper::GetValue<int32_t>(L, "GroupID");
    return ConcertKey(id, group);
}

// The list elements are tables with a CardID field, not bare numbers. The server's order and any
// repeated ids are kept.
std::vector<int32_t> ReadCardIDs(lua_State* L, const char* field) {
    return LuaHelper::GetContainer<std::vector<int32_t>>(
        L, field, [](lua_State* s, std::vector<int32_t>& ids) { ids.push_back(LuaHelper::GetValue<int32_t>(s, "CardID")); });
}

// A wear list per card id; a repeated id keeps the later list, with a warning.
using WearList = std::vector<std::pair<int32_t, std::vector<int32_t>>>;
// The field argument is the Lua key to read, while table is used just for the warning text. Cards
// keep the place of their first appearance: ids 7, 9, 7 give two entries, 7 with the third
// record's values and then 9.
WearList ReadWear(lua_State* L, const char* field, const char* table) {
    WearList wear = LuaHelper::GetContainer<WearList>(L, field, [](lua_State* s, WearList& list) {
        const int32_t id = LuaHelper::GetValue<int32_t>(s, "ID");
        // The store gets these four values by position, so this order is part of the contract.
        // GetRivals passes the base attributes in the same order.
        std::vector<int32_t> values{LuaHelper::GetValue<int32_t>(s, "Decision"), LuaHelper::GetValue<int32_t>(s, "Create"),
                                    LuaHelper::GetValue<int32_t>(s, "Affinity"), LuaHelper::GetValue<int32_t>(s, "Action")};
        list.emplace_back(id, std::move(values));
    });
    WearList kept;
    for (auto& entry : wear) {
        bool repeated = false;
        for (auto& k : kept)
            if (k.first == entry.first) {
                // Only the value list is moved out here; the id in entry.first stays intact and is
                // still needed for the warning below.
                k.second = std::move(entry.second);
                repeated = true;
            }
        if (repeated)
            engine::Debug::LogWarning(
                engine::Format("{0}: card {1} sent twice in one {2}, the later record kept", "ConcertTourInfo", entry.first, table));
        else
            kept.push_back(std::move(entry));
    }
    return kept;
}

// Only logs. Keeping the later record is the caller's work, so call this just where the later one
// really replaces the earlier.
void WarnRepeat(const char* what, int32_t id) {
    engine::Debug::LogWarning(engine::Format("ConcertTourInfo: {0} {1} sent twice, the later record kept", what, id));
}


}  // namespace

void UpdateConcertTourData::OnUpdateConcertTourData(lua_State* L) {
    ZY_HOTFIX_S("UpdateConcertTourData.OnUpdateConcertTourData", L);
    using O = EUpdateConcertTourOP;
    // The number is taken out before the guard exists, since the guard empties the stack. A number
    // without a member survives the cast unchanged and ends in the default branch.
    const auto op = static_cast<O>(LuaHelper::GetValue<int32_t>(L, 2));
    // The guard pops the table and empties the stack on every path, a failing reader included.
    LuaTableGuard guard(L, "ConcertTourInfo");
    // Stays eER_None for operations 0, 3, 4, 5, 8 and 13 and for unknown numbers: those may change
    // the store but no screen is told from here.
    ERefresh code = ERefresh::eER_None;
    switch (op) {
        case O::eUCTOP_UpdatePlayerConcertTour: {
            const int32_t history = LuaHelper::GetValue<int32_t>(L, "HistoryStageLoc");
            if (TourConcertDB* tours = Tours()) tours->m_HistoryPass = history;
            break;
        }
        case O::eUCTOP_UpdateDispatch:
            LuaHelper::GetListFields(L, &UpdateConcertTourData::GetDispatch);
            code = ERefresh::eER_TourConcertDispatch;
            break;
        case O::eUCTOP_UpdateGuardCard:
            LuaHelper::GetListFields(L, &UpdateConcertTourData::GetGuardCards);
            code = ERefresh::eER_UpdateProtectCard;
            break;
        case O::eUCTOP_RefreshRivals: LuaHelper::GetListFields(L, &UpdateConcertTourData::GetRivals); break;
        case O::eUCTOP_SelfCardWearout: LuaHelper::GetListFields(L, &UpdateConcertTourData::GetSelfWear); break;
        case O::eUCTOP_RivalCardWearout: LuaHelper::GetListFields(L, &UpdateConcertTourData::GetRivalWear); break;
        case O::eUCTOP_UpdateConcertStage:
            LuaHelper::GetListFields(L, &UpdateConcertTourData::GetStages);
            code = ERefresh::eER_UpdateTourConcertStage;
            break;
        case O::eUCTOP_UpdateConcertOpenStage:
            LuaHelper::GetListFields(L, &UpdateConcertTourData::GetOpenStage);
            code = ERefresh::eER_UpdateTourConcertStage;
            break;
        // These three read one record from the message table itself rather than walking a list.
        // Key and stage are written together so that they describe the same tour. A finished
        // reward moves them too, but sends no refresh.
        case O::eUCTOP_FinishReward:
        case O::eUCTOP_EnterConcertTourStage:
        case O::eUCTOP_FinishConcertTourStage: {
            const ConcertKey key = ReadKey(L);
            const int32_t stage = LuaHelper::GetValue<int32_t>(L, "StageID");
            if (TourConcertDB* tours = Tours()) {
                tours->m_NowConcertKey = key;
                tours->m_NowStageID = stage;
            }
            if (op == O::eUCTOP_EnterConcertTourStage) code = ERefresh::eER_EnterTourConcertStage;
            if (op == O::eUCTOP_FinishConcertTourStage) code = ERefresh::eER_FinishTourConcertStage;
            break;
        }
        // Only the tour key moves here; m_NowStageID keeps what an earlier stage message put
        // there.
        case O::eUCTOP_EnterConcertTour:
        case O::eUCTOP_FinishRewardAll: {
            const ConcertKey key = ReadKey(L);
            if (TourConcertDB* tours = Tours()) tours->m_NowConcertKey = key;
            if (op == O::eUCTOP_EnterConcertTour) code = ERefresh::eER_EnterTourConcert;
            break;
        }
        // Reads no field and leaves the store alone; the refresh code is the whole effect.
        case O::eUCTOP_ErrorInterrupt: code = ERefresh::eER_TourConcertErrorInterrupt; break;
        // The reset refresh is sent even when there was no store to clear.
        case O::eUCTOP_ClearConcertTour: {
            const ConcertKey key = ReadKey(L);
            if (TourConcertDB* tours = Tours()) tours->ClearConcertTour(key);
            code = ERefresh::eER_TourConcertReset;
            break;
        }
        // An unknown operation is logged and then leaves by the common exit below, so the stack is
        // emptied as usual.
        default:
            engine::Debug::LogError(engine::Format("Unmaintained operator: {0}", EnumText(op)));
            break;
    }
    // The stack is emptied before the screens are told, so whatever they run in answer finds
    // nothing of this message on it.
    guard.ClearLuaState();
    // A message may be handled while no UI manager exists; the store has been written by then and
    // just the redraw is skipped.
    if (code != ERefresh::eER_None && UIManager::main) UIManager::OnRefresh(code, nullptr);
}

// One record holds the dispatches of one tour. They are gathered in a local map and handed to the
// store in one call.
void UpdateConcertTourData::GetDispatch(lua_State* L) {
    ZY_HOTFIX_S("UpdateConcertTourData.GetDispatch", L);
    const ConcertKey key = ReadKey(L);
    // Read once, so that all dispatches of the record are judged against the same moment. The 0
    // used without a store root does no harm, because the map is then dropped at the end.
    const int32_t now = DB::IsValid() ? DB::System()->CurrentServerTime() : 0;
    TourConcertDB::DispatchMap dispatches = LuaHelper::GetContainer<TourConcertDB::DispatchMap>(
        L, "Dispatch", [now](lua_State* s, TourConcertDB::DispatchMap& map) {
            const int32_t id = LuaHelper::GetValue<int32_t>(s, "ID");
            const int32_t complete = LuaHelper::GetValue<int32_t>(s, "CompleteTime");
            const bool hasReward = LuaHelper::GetValue<bool>(s, "HasReward");
            std::vector<int32_t> cards = ReadCardIDs(s, "Cards");
            // A repeated id reuses the record already in the map and overwrites the fields below,
            // so the later one wins, here without a warning. Find returns a pointer to the stored
            // shared pointer, hence the two dereferences.
            DisPatchDataPtr* held = map.Find(id);
            DisPatchData& d = held ? **held : *map.Set(id, std::make_shared<DisPatchData>());
            d.m_ID = id;
            d.m_FinishTime = complete;
            // The order of the tests matters. The reward flag wins over any time, and 0 must be
            // caught before the comparison, or it would count as a time long past. With now at
            // 1000 and no reward, a completion time of 1200 is executing, while 1000 is already
            // waiting for its reward.
            if (hasReward) d.m_State = EDispatchState::eDS_AllFinish;
            else if (complete == 0) d.m_State = EDispatchState::eDS_None;
            else if (now < complete) d.m_State = EDispatchState::eDS_Executing;
            else d.m_State = EDispatchState::eDS_WaitReward;
            d.m_ExecuteTeamID = std::move(cards);
        });
    if (TourConcertDB* tours = Tours()) tours->AddDispatchData(key, std::move(dispatches));
}

// The list is passed on as it was read, an empty one included, so the store is called for every
// record.
void UpdateConcertTourData::GetGuardCards(lua_State* L) {
    ZY_HOTFIX_S("UpdateConcertTourData.GetGuardCards", L);
    const ConcertKey key = ReadKey(L);
    const std::vector<int32_t> cards = ReadCardIDs(L, "Cards");
    if (TourConcertDB* tours = Tours()) tours->ChangeProtectMember(key, cards);
}

// Rivals are keyed by their position, Loc, not by their player id. The map is complete before the
// store sees it.
void UpdateConcertTourData::GetRivals(lua_State* L) {
    ZY_HOTFIX_S("UpdateConcertTourData.GetRivals", L);
    const ConcertKey key = ReadKey(L);
    TourConcertDB::EnemyMap rivals = LuaHelper::GetContainer<TourConcertDB::EnemyMap>(
        L, "Rivals", [](lua_State* s, TourConcertDB::EnemyMap& map) {
            // The rival's own fields before its cards: making a card may run script code.
            const LuaHelper::Record r(s);
            const int32_t loc = r.Get<int32_t>("Loc");
            const int32_t id = r.Get<int32_t>("ID");
            std::string name = r.Name("Name");
            const int16_t level = r.Get<int16_t>("Level");
            const int32_t icon = r.Get<int32_t>("Icon");
            const bool iconEvolve = r.Get<bool>("IconEvolve");
            const int32_t frame = r.Get<int32_t>("AvatarFrame");
            const int32_t lastLogin = r.Get<int32_t>("LastLoginTime");
            // Same order as the wear lists in ReadWear: decision, create, affinity, action.
            // SetEnemyBaseAttr takes them by position, so a swap would go unnoticed by the
            // compiler.
            const int32_t a1 = r.Get<int32_t>("Decision");
            const int32_t a2 = r.Get<int32_t>("Create");
            const int32_t a3 = r.Get<int32_t>("Affinity");
            const int32_t a4 = r.Get<int32_t>("Action");
            auto cards = std::make_shared<std::vector<std::shared_ptr<CardData>>>(
                LuaHelper::GetContainer<std::vector<std::shared_ptr<CardData>>>(
                    s, "TeamCards",
                    [](lua_State* c, std::vector<std::shared_ptr<CardData>>& list) { list.push_back(ZyNetwork::ReadOtherCardRecord(c, "CardID")); }));
            auto guards = std::make_shared<std::vector<int32_t>>(ReadCardIDs(s, "GuardCards"));
            auto rival = std::make_shared<TourConcertEnemyData>(loc);
            rival->SetEnemyBaseInfo(id, std::move(name), level, icon, iconEvolve, frame, lastLogin);
            rival->SetEnemyBaseAttr(a1, a2, a3, a4);
            rival->m_CardDatas = std::move(cards);
            rival->m_ProtectCard = std::move(guards);
            // Kept as the last step on the new rival, when its attributes, cards and guard cards
            // are in place for InitHP to draw on.
            rival->InitHP();
            // One lookup of the position: a repeat leaves the count as it was.
            const size_t held = map.size();
            map.Set(loc, std::move(rival));
            // Positions 1, 2, 1 give sizes 1, 2, 2: the third Set does not grow the map, which
            // shows that it replaced an entry.
            if (map.size() == held) WarnRepeat("rival position", loc);
        });
    if (TourConcertDB* tours = Tours()) tours->AddTourConcertEnemyData(key, std::move(rivals));
}

// ReadWear has already merged repeated cards, so the store is called once for each card id in the
// record.
void UpdateConcertTourData::GetSelfWear(lua_State* L) {
    ZY_HOTFIX_S("UpdateConcertTourData.GetSelfWear", L);
    const ConcertKey key = ReadKey(L);
    const WearList wear = ReadWear(L, "CardAttr", "CardAttr");
    TourConcertDB* tours = Tours();
    if (!tours) return;
    for (const auto& [cardID, values] : wear) tours->UpdateSelfCardHP(key, cardID, values);
}

// Two levels: a list of rival positions, each with its own wear list. Both are read to the end
// before the first store call.
void UpdateConcertTourData::GetRivalWear(lua_State* L) {
    ZY_HOTFIX_S("UpdateConcertTourData.GetRivalWear", L);
    const ConcertKey key = ReadKey(L);
    using RivalWear = std::vector<std::pair<int32_t, WearList>>;
    RivalWear rivals = LuaHelper::GetContainer<RivalWear>(L, "RivalCards", [](lua_State* s, RivalWear& list) {
        const int32_t loc = LuaHelper::GetValue<int32_t>(s, "Loc");
        WearList wear = ReadWear(s, "RivalCardAttr", "RivalCardAttr");
        // A repeated position replaces the earlier wear list whole; the two are not merged. If
        // position 3 comes with cards 10 and 11 and later with card 12, only card 12 is applied.
        for (auto& entry : list)
            if (entry.first == loc) {
                WarnRepeat("rival position", loc);
                entry.second = std::move(wear);
                // Leaves just this element's callback; the walk goes on with the next rival.
                return;
            }
        list.emplace_back(loc, std::move(wear));
    });
    TourConcertDB* tours = Tours();
    if (!tours) return;
    for (const auto& [loc, wear] : rivals)
        for (const auto& [cardID, values] : wear) tours->UpdateEnemyCardHP(key, loc, cardID, values);
}

// Stages go to the store one at a time, unlike dispatches and rivals, which are handed over as a
// whole map.
void UpdateConcertTourData::GetStages(lua_State* L) {
    ZY_HOTFIX_S("UpdateConcertTourData.GetStages", L);
    const ConcertKey key = ReadKey(L);
    TourConcertDB::StageMap stages = LuaHelper::GetContainer<TourConcertDB::StageMap>(
        L, "ConcertStageData", [](lua_State* s, TourConcertDB::StageMap& map) {
            const int32_t id = LuaHelper::GetValue<int32_t>(s, "ID");
            const bool complete = LuaHelper::GetValue<bool>(s, "IsComplete");
            const bool reward = LuaHelper::GetValue<bool>(s, "HasReward");
            // The size before Set is compared with the size after it; an unchanged size means the
            // stage id was already in this record.
            const size_t held = map.size();
            map.Set(id, std::make_shared<TourConcertData>(id, complete, reward));
            if (map.size() == held) WarnRepeat("stage", id);
        });
    TourConcertDB* tours = Tours();
    if (!tours) return;
    for (auto& [id, record] : stages) tours->AddTourConcertStageData(key, id, record);
}

void UpdateConcertTourData::GetOpenStage(lua_State* L) {
    ZY_HOTFIX_S("UpdateConcertTourData.GetOpenStage", L);
    const ConcertKey key = ReadKey(L);
    const int32_t loc = LuaHelper::GetValue<int32_t>(L, "CurrentLoc");
    // The stage opened is the one after CurrentLoc: 4 is stored as 5. The sum is done in unsigned
    // arithmetic because signed overflow is undefined, so the largest int32 wraps instead.
    if (TourConcertDB* tours = Tours())
        tours->AddOpenStage(key, static_cast<int32_t>(static_cast<uint32_t>(loc) + 1u));
}
