#pragma once
// The player's state in the growth funds and passes of each event (DB::Fund()):
// per fund group whether it is bought and which rows were taken, per pass its
// experience. The fund and pass rows live in the welfare store. Main thread only.
#include <cstdint>
#include <set>

#include "client/store/core/PairDictionary.h"

class FundData {
public:
    FundData() = default;
    FundData(int32_t recommendID, int32_t group, bool isBought)
        : m_RecommendID(recommendID), m_Group(group), m_IsBought(isBought) {}

    int32_t m_RecommendID = 0;
    int32_t m_Group = 0;
    bool m_IsBought = false;
    std::set<int32_t> m_RewardList;  // fund rows whose rewards were taken
};

class PassData {
public:
    PassData() = default;
    PassData(int32_t recommendID, int32_t passID, int32_t exp) : m_RecommendID(recommendID), m_PassID(passID), m_Exp(exp) {}

    int32_t m_RecommendID = 0;
    int32_t m_PassID = 0;
    int32_t m_Exp = 0;
};

class FundDB {
public:
    const FundData* GetFundData(int32_t recommendID, int32_t group) const;
    const PassData* GetPassData(int32_t recommendID, int32_t passID) const;
    // A known state keeps its taken rows and adds the given ones; the bought flag is overwritten.
    void UpdateFund(int32_t recommendID, int32_t group, bool isBought, std::set<int32_t> rewards);
    void UpdatePass(int32_t recommendID, int32_t passID, int32_t exp);
    // Whether the fund row's level or pass experience is reached.
    bool IsUnlock(int32_t recommendID, int32_t fundID) const;
    // A group whose first row has no shelf is free and counts as bought.
    bool IsBought(int32_t recommendID, int32_t group) const;

    PairDictionary<int32_t, int32_t, FundData> m_FundMap;
    PairDictionary<int32_t, int32_t, PassData> m_PassMap;
};
