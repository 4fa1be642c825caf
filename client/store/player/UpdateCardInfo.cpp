/*
 * Writes the script's card, team and expert records into the card and team stores and tells the
 * screens. An entry opens the table, has a reader called per list record, clears the Lua state and
 * only then raises its closing refresh. The readers take their fields off the stack first and
 * touch the stores afterwards, so a missing store root drops a record whole. The card reader also
 * keeps the previous values beside the new ones and reports new or increased cards itself, ahead
 * of the closing refresh.
 */
#include "client/store/player/UpdateCardInfo.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "client/net/LuaHelper.h"
#include "client/net/LuaTableGuard.h"
#include "client/store/core/DB.h"
#include "client/store/player/CardDB.h"
#include "client/store/player/PlayerFlows.h"
#include "client/store/player/PlayerServices.h"
#include "client/store/player/TeamDB.h"
#include "client/tables/MissingRowLog.h"
#include "engine/core/HotPatch.h"
#include "engine/core/Log.h"
#include "engine/text/Format.h"

namespace ZyNetwork {

namespace {

// Reputation is the attribute sum divided by this and cut toward zero: a sum of 205 gives 10.
constexpr int32_t kReputationDivisor = 20;

void GetUnlockID(lua_State* L, std::vector<int32_t>& list) { list.push_back(LuaHelper::GetValue<int32_t>(L, "UnlockID")); }

// Adds as unsigned so that an overflow wraps instead of being undefined: 2147483647 + 1 + 0 + 0
// comes back as -2147483648.
int32_t WrapSum(const std::array<int32_t, 4>& v) {
    uint32_t sum = 0;
    for (int32_t x : v) sum += static_cast<uint32_t>(x);
    return static_cast<int32_t>(sum);
}

}  // namespace

void UpdateCardInfo::OnUpdateCardInfo(lua_State* L) {
    ZY_HOTFIX_S("UpdateCardInfo.OnUpdateCardInfo", L);
    const int32_t op = LuaHelper::GetValue<int32_t>(L, 2);
    LuaTableGuard guard(L, "CardInfo");
    switch (static_cast<EUpdateCardOP>(op)) {
        case EUpdateCardOP::eUCOP_UpdateCard: LuaHelper::GetListFields(L, &UpdateCardInfo::GetCardInfo); break;
        case EUpdateCardOP::eUCOP_RemoveCard: LuaHelper::GetListFields(L, &UpdateCardInfo::GetRemoveCardInfo); break;
        // Returns before the refresh, so an unknown operation leaves the screens alone.
        default: return;
    }
    guard.ClearLuaState();
    PlayerFlows::Refresh(ERefresh::eER_CardRefresh);
}

void UpdateCardInfo::GetCardInfo(lua_State* L) {
    ZY_HOTFIX_S("UpdateCardInfo.GetCardInfo", L);
    const int32_t id = LuaHelper::GetValue<int32_t>(L, "ID");
    const int32_t level = LuaHelper::GetValue<int32_t>(L, "Level");
    const int32_t exp = LuaHelper::GetValue<int32_t>(L, "Exp");
    const int32_t star = LuaHelper::GetValue<int32_t>(L, "Star");
    const bool evolved = LuaHelper::GetValue<bool>(L, "Evolved");
    const int32_t amount = LuaHelper::GetValue<int32_t>(L, "Amount");
    const bool showEvolve = LuaHelper::GetValue<bool>(L, "ShowEvolve");
    const int32_t maxLevel = LuaHelper::GetValue<int32_t>(L, "MaxLevel");
    const int32_t maxStar = LuaHelper::GetValue<int32_t>(L, "MaxStar");
    const int32_t maxType = LuaHelper::GetValue<int32_t>(L, "MaxType");
    // The order matters: position n is stored under attribute type n + 1 below, so Decision goes
    // to 1 and Action to 4.
    const std::array<int32_t, 4> attrs = {
        LuaHelper::GetValue<int32_t>(L, "Decision"), LuaHelper::GetValue<int32_t>(L, "Create"),
        LuaHelper::GetValue<int32_t>(L, "Affinity"), LuaHelper::GetValue<int32_t>(L, "Action")};
    std::vector<int32_t> unlocks = LuaHelper::GetContainer<std::vector<int32_t>>(L, "Sublimation", &GetUnlockID);
    if (!DB::IsValid()) return;

    CardDB* cards = DB::Card();
    CardData* card = cards->GetCardByID(id);
    const bool isNew = card == nullptr;
    // A held card moves its current values to the Old fields before taking the new ones (level 5
    // updated to 7 gives OldLv 5, Lv 7). A new card gets the same value in both, so it shows no
    // gain.
    if (!isNew) {
        card->OldExp = card->Exp;
        card->Exp = exp;
        card->OldLv = card->Lv;
        card->Lv = level;
        card->OldStar = card->Star;
        card->Star = star;
        // Compares with the stored flag, so it must run before IsEvolve is overwritten below. Only
        // the change from not evolved to evolved sets ShowEvolve here; the record's own
        // "ShowEvolve" field goes to IsShowEvolve.
        if (!card->IsEvolve && evolved) card->ShowEvolve = true;
    } else {
        card = cards->AddCardByID(id);
        card->Lv = card->OldLv = level;
        card->Exp = card->OldExp = exp;
        card->Star = card->OldStar = star;
    }
    // Taken before Num changes, for the comparison at the end of the method.
    const int32_t oldNum = card->Num;
    card->IsEvolve = evolved;
    card->IsShowEvolve = showEvolve;
    card->Num = amount;
    card->MaxLv = maxLevel;
    card->MaxStar = maxStar;
    card->MaxType = maxType;
    // Saves the attributes before the fallback below can replace them.
    for (const auto& [key, value] : card->BaseAttr) card->OldBaseAttr.Set(key, value);
    card->AllAttr = WrapSum(attrs);
    card->Reputation = card->AllAttr / kReputationDivisor;
    card->SublimateData.UnlockList = std::move(unlocks);
    // A row the tables lack (logged) keeps the server's caps; its attributes are the server's.
    if (!card->RefreshSublimation()) {
        for (int32_t n = 0; n < 4; ++n) card->BaseAttr.Set(static_cast<EBaseAttrDataType>(n + 1), attrs[static_cast<size_t>(n)]);
    }
    TourConcertService::UpdateSelfCard.Call(card);
    // A rise from 2 to 3 is announced, an unchanged or smaller amount is not. The update object is
    // a local, so a receiver may use the pointer only during the call.
    if (isNew || oldNum < amount) {
        CardUpdateData update;
        update.ID = id;
        update.IsNew = isNew;
        PlayerFlows::Refresh(ERefresh::eER_UpdateNewCard, &update);
    }
}

void UpdateCardInfo::GetRemoveCardInfo(lua_State* L) {
    ZY_HOTFIX_S("UpdateCardInfo.GetRemoveCardInfo", L);
    // Removal records name the card "CardID", while update records use "ID".
    const int32_t id = LuaHelper::GetValue<int32_t>(L, "CardID");
    if (!DB::IsValid()) return;
    DB::Card()->RemoveCardByID(id);
}

void UpdateCardInfo::OnUpdateTeamInfo(lua_State* L) {
    ZY_HOTFIX_S("UpdateCardInfo.OnUpdateTeamInfo", L);
    LuaTableGuard guard(L, "CardInfo");
    LuaHelper::GetListFields(L, &UpdateCardInfo::GetTeamInfo);
    guard.ClearLuaState();
    PlayerFlows::Refresh(ERefresh::eER_TeamRefresh);
}

void UpdateCardInfo::GetTeamInfo(lua_State* L) {
    ZY_HOTFIX_S("UpdateCardInfo.GetTeamInfo", L);
    const int16_t teamID = LuaHelper::GetValue<int16_t>(L, "TeamID");
    std::string name = LuaHelper::GetValue<std::string>(L, "TeamName");
    const bool show = teamID == static_cast<int16_t>(ETeamType::eTT_Show);
    // The array is sized for the show team and both loops run up to slots, so TEAMSHOW_MAX_COUNT
    // must not fall below TEAM_MAX_COUNT. The script fields count from one: slot 0 reads
    // "Member1".
    const int32_t slots = show ? TeamData::TEAMSHOW_MAX_COUNT : TeamData::TEAM_MAX_COUNT;
    std::array<int32_t, TeamData::TEAMSHOW_MAX_COUNT> members{};
    for (int32_t i = 0; i < slots; ++i)
        members[static_cast<size_t>(i)] = LuaHelper::GetValue<int32_t>(L, ("Member" + std::to_string(i + 1)).c_str());
    if (!DB::IsValid()) return;
    TeamData* team = DB::Team()->GetTeamData(teamID);
    // An unknown team is not created: its record is skipped, and the once-check for the id decides
    // whether a log line is written.
    if (!team) {
        if (MissingRowLog::Once("UpdateTeamInfo", teamID))
            engine::Debug::LogError(engine::Format("Try to update an invalid team! TeamID({0}).", teamID));
        return;
    }
    team->SetTeamName(std::move(name));
    for (int32_t i = 0; i < slots; ++i) team->ChangeMember(i, members[static_cast<size_t>(i)]);
}

void UpdateCardInfo::OnUpdateExpertInfo(lua_State* L) {
    ZY_HOTFIX_S("UpdateCardInfo.OnUpdateExpertInfo", L);
    LuaTableGuard guard(L, "CardInfo");
    LuaHelper::GetListFields(L, &UpdateCardInfo::GetExpertInfo);
    guard.ClearLuaState();
    // Both refreshes follow the whole list, once each, not once per expert.
    PlayerFlows::Refresh(ERefresh::eER_CardRefresh);
    PlayerFlows::Refresh(ERefresh::eER_Expert);
}

void UpdateCardInfo::GetExpertInfo(lua_State* L) {
    ZY_HOTFIX_S("UpdateCardInfo.GetExpertInfo", L);
    const int32_t id = LuaHelper::GetValue<int32_t>(L, "ID");
    const int16_t level = LuaHelper::GetValue<int16_t>(L, "Level");
    if (!DB::IsValid()) return;
    DB::Card()->UpdateExpert(id, level);
}

}  // namespace ZyNetwork
