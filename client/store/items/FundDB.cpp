#include "client/store/items/FundDB.h"

#include "client/store/core/DB.h"
#include "client/store/items/WelfareDB.h"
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
    if (rows->front() && rows->front()->m_ShelveId == 0) return true;  // a free track
    const FundData* state = GetFundData(recommendID, group);
    return state && state->m_IsBought;
}
