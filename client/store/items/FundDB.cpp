/*
 * Keeps the player's fund and pass progress per event and decides whether a fund track is bought
 * and whether a fund row is unlocked. The update methods write the two maps. IsBought and IsUnlock
 * combine that progress with the fund rows of the welfare store, and for growth funds with the
 * player's level.
 */
#include "client/store/items/FundDB.h"

#include "client/store/core/DB.h"
#include "client/store/items/WelfareDB.h"
#include "client/store/player/CharDB.h"
#include "engine/core/HotPatch.h"

const FundData* FundDB::GetFundData(int32_t recommendID, int32_t group) const {
    ZY_HOTFIX_R("FundDB.GetFundData", recommendID, group);
    return m_FundMap.TryGetValue(recommendID, group);
}

const PassData* FundDB::GetPassData(int32_t recommendID, int32_t passID) const {
    ZY_HOTFIX_R("FundDB.GetPassData", recommendID, passID);
    return m_PassMap.TryGetValue(recommendID, passID);
}

void FundDB::UpdateFund(int32_t recommendID, int32_t group, bool isBought, std::set<int32_t> rewards) {
    ZY_HOTFIX("FundDB.UpdateFund", recommendID, group, isBought);
    // A known entry is edited in place so that its taken rewards survive. With 1 and 2 held, a
    // message with 2 and 3 leaves 1, 2 and 3, whereas the bought flag simply takes the new value.
    if (FundData* known = m_FundMap.TryGetValue(recommendID, group)) {
        known->m_RecommendID = recommendID;
        known->m_Group = group;
        known->m_IsBought = isBought;
        // A taken row is never given back.
        known->m_RewardList.insert(rewards.begin(), rewards.end());
        return;
    }
    FundData fresh(recommendID, group, isBought);
    fresh.m_RewardList = std::move(rewards);
    m_FundMap.UpdateOrNewValue(recommendID, group, std::move(fresh));
}

void FundDB::UpdatePass(int32_t recommendID, int32_t passID, int32_t exp) {
    ZY_HOTFIX("FundDB.UpdatePass", recommendID, passID, exp);
    if (PassData* known = m_PassMap.TryGetValue(recommendID, passID)) {
        // Experience is replaced by the value sent, not increased by it.
        known->m_Exp = exp;
        return;
    }
    m_PassMap.UpdateOrNewValue(recommendID, passID, PassData(recommendID, passID, exp));
}

bool FundDB::IsBought(int32_t recommendID, int32_t group) const {
    ZY_HOTFIX_R("FundDB.IsBought", recommendID, group);
    if (!DB::IsValid()) return false;
    const auto* rows = DB::Welfare()->GetFundDataByGroup(group);
    if (!rows || rows->empty()) return false;
    // The group's first row decides for the whole group, and a free track counts as bought even
    // when no fund state is stored.
    if (rows->front() && rows->front()->m_ShelveId == 0) return true;  // a free track
    const FundData* state = GetFundData(recommendID, group);
    return state && state->m_IsBought;
}

bool FundDB::IsUnlock(int32_t recommendID, int32_t fundID) const {
    ZY_HOTFIX_R("FundDB.IsUnlock", recommendID, fundID);
    if (!DB::IsValid()) return false;
    const std::shared_ptr<FundQueryData> row = DB::Welfare()->GetFundData(fundID);
    if (!row) return false;
    int32_t value = 0;
    // Picks the number to hold against the row's threshold: pass experience for this event, or the
    // player's level, which is the same for every event. Any other type stays locked.
    switch (row->m_FundType) {
        case EFundType::eFT_Pass: {
            // The pass that owns the row's group (0 for none) and the event's experience in it.
            const int32_t passID = DB::Welfare()->GetPassIdByFundGroup(row->m_GroupId);
            const PassData* pass = GetPassData(recommendID, passID);
            if (!pass) return false;
            value = pass->m_Exp;
            break;
        }
        case EFundType::eFT_Grow: {
            const CharData* player = DB::Char() ? DB::Char()->GetCharData() : nullptr;
            if (!player) return false;
            value = player->LV();
            break;
        }
        default:
            return false;
    }
    // The threshold itself is enough: with m_Unlock at 10, a value of 10 unlocks the row and 9
    // does not.
    return value >= row->m_Unlock;
}
