#pragma once
// The server-sent definition rows that the welfare store keeps for the item
// mall's flows: growth funds and passes, exchange activities, reward buffs and
// puzzle gachas. Plain records that the local cache writes whole.
#include <cstdint>
#include <string>
#include <vector>

#include "client/tables/TableEnums.h"

class CacheWriter;
class CacheReader;

struct FundReward {
    int32_t ItemId = 0;
    int32_t Amount = 0;
};

class FundQueryData {
public:
    int32_t ID() const { return m_Id; }
    int32_t m_Id = 0;
    int32_t m_GroupId = 0;
    EFundType m_FundType = EFundType::eFT_None;
    int32_t m_Unlock = 0;  // the level or experience that unlocks the row
    std::vector<FundReward> m_RewardItems;
    int32_t m_ShelveId = 0;  // the group's paid offer; 0 for a free group
};

class PassQueryData {
public:
    int32_t ID() const { return m_ID; }
    int32_t m_ID = 0;
    int32_t m_FreeFundGroup = 0;
    std::vector<int32_t> m_PaidFundGroup;
    int32_t m_BookmarkGroup = 0;
    int32_t m_GoodsClass = 0;
};

struct ExchangeItemData {
    int32_t ItemId = 0;
    int32_t Amount = 0;
};

class ExchangeQueryData {
public:
    int32_t ID() const { return m_ID; }
    int32_t m_ID = 0;
    int32_t m_Group = 0;
    EExchangeResetType m_ResetType = EExchangeResetType::eERT_None;
    std::string m_Title;
    std::string m_Content;
    std::vector<ExchangeItemData> m_RequireItems;  // paid per exchange
    ExchangeItemData m_ExchangeItem;               // received per exchange
    int32_t m_LimitTimes = 0;
};

class RewardBuffQueryData {
public:
    int32_t ID() const { return m_ID; }
    int32_t m_ID = 0;
    int32_t m_Group = 0;
    std::string m_Name;
    EBuffProject m_BuffProject = EBuffProject::eBP_None;
    int32_t m_Variable1 = 0, m_Variable2 = 0;  // the buff store's qualifiers
    int32_t m_Variable3 = 0;                   // the value its lookup takes
};

class PuzzleGachaQueryData {
public:
    int32_t ID() const { return m_ID; }
    int32_t m_ID = 0;
    int32_t m_CharType = 0;
    int32_t m_WayType = 0;
    std::string m_Title;
    std::string m_Info;
    std::string m_Icon;
    int32_t m_ShelveID = 0;
    int32_t m_ShopID = 0;
};

void CacheWrite(CacheWriter& w, const FundReward& d);
void CacheRead(CacheReader& r, FundReward& d);
void CacheWrite(CacheWriter& w, const FundQueryData& d);
void CacheRead(CacheReader& r, FundQueryData& d);
void CacheWrite(CacheWriter& w, const PassQueryData& d);
void CacheRead(CacheReader& r, PassQueryData& d);
void CacheWrite(CacheWriter& w, const ExchangeItemData& d);
void CacheRead(CacheReader& r, ExchangeItemData& d);
void CacheWrite(CacheWriter& w, const ExchangeQueryData& d);
void CacheRead(CacheReader& r, ExchangeQueryData& d);
void CacheWrite(CacheWriter& w, const RewardBuffQueryData& d);
void CacheRead(CacheReader& r, RewardBuffQueryData& d);
void CacheWrite(CacheWriter& w, const PuzzleGachaQueryData& d);
void CacheRead(CacheReader& r, PuzzleGachaQueryData& d);
