#pragma once
// The server-sent definition rows of the welfare store's own flows: bookmark
// missions and steps (flows 55, 56), lucky trees, online rewards and daily
// draws (flows 59, 69, 71). Plain records that the local cache writes whole.
#include <cstdint>
#include <string>
#include <vector>

#include "client/tables/TableEnums.h"

class CacheWriter;
class CacheReader;

// One reward of a mission or a step: type 1 an item (m_Var the item id), type 2
// a reward-buff group (m_Var the group).
struct BookmarkReward {
    int32_t m_RewardType = 0;
    int32_t m_Var = 0;
    int32_t m_Amount = 0;
};
struct StepReward {
    int32_t m_RewardType = 0;
    int32_t m_Var = 0;
    int32_t m_Amount = 0;
};

class BookmarkQueryData {
public:
    int32_t ID() const { return m_ID; }
    int32_t m_ID = 0;
    int32_t m_Group = 0;
    int32_t m_Numbering = 0;  // the tab inside the group
    std::string m_BookmarkName;
    std::string m_Title;
    std::string m_Contents;
    std::vector<EBookmarkSpecialFlag> m_SpecialFlag;
    EBookmarkCondition m_Condition = EBookmarkCondition::eBC_None;
    int32_t m_Variable1 = 0, m_Variable2 = 0, m_Variable3 = 0;
    std::vector<BookmarkReward> m_Reward;
};

class StepQueryData {
public:
    int32_t ID() const { return m_ID; }
    int32_t m_ID = 0;
    int32_t m_Group = 0;
    int32_t m_Step = 0;  // the step number inside the group
    std::string m_StepImage;
    std::string m_StepTitle;    // kept, not read
    std::string m_StepContent;  // kept, not read
    EStepActivityCondition m_Condition = EStepActivityCondition::eSAC_None;
    int32_t m_Variable1 = 0, m_Variable2 = 0, m_Variable3 = 0;
    std::vector<StepReward> m_Reward;
};

class LuckyTreeQueryData {
public:
    int32_t ID() const { return m_Id; }
    int32_t m_Id = 0;
    int32_t m_GroupId = 0;
    int32_t m_State = 0;  // the group state needed to buy from this tree
    std::string m_Name;
    std::string m_Icon;  // kept, not read
    ELuckyTreeType m_Type = ELuckyTreeType::eLT_None;
    int32_t m_Currency = 0;
    std::vector<int32_t> m_Price;  // by rewards taken; the last applies beyond the end
    int32_t m_RecordID = 0;        // kept, not read
    int32_t m_RewardGachaID = 0;
    std::string m_Rule;
    int32_t m_GiftGold = 0;
};

class OnlineRewardQueryData {
public:
    int32_t ID() const { return m_ID; }
    int32_t m_ID = 0;
    int32_t m_Group = 0;
    int32_t m_OnlineTime = 0;  // minutes
    int32_t m_ItemID = 0;
    int32_t m_ItemAmount = 0;
};

class DailyDrawQueryData {
public:
    int32_t ID() const { return m_ID; }
    int32_t m_ID = 0;
    int32_t m_Group = 0;
    int32_t m_Day = 0;  // day of the event, from 1
    int32_t m_GachaID = 0;
    int32_t m_GachaAmount = 0;
    int32_t m_DrawTimes = 0;  // draws allowed that day
    int32_t m_RewardMessageID = 0;
};

void CacheWrite(CacheWriter& w, const BookmarkReward& d);
void CacheRead(CacheReader& r, BookmarkReward& d);
void CacheWrite(CacheWriter& w, const StepReward& d);
void CacheRead(CacheReader& r, StepReward& d);
void CacheWrite(CacheWriter& w, const BookmarkQueryData& d);
void CacheRead(CacheReader& r, BookmarkQueryData& d);
void CacheWrite(CacheWriter& w, const StepQueryData& d);
void CacheRead(CacheReader& r, StepQueryData& d);
void CacheWrite(CacheWriter& w, const LuckyTreeQueryData& d);
void CacheRead(CacheReader& r, LuckyTreeQueryData& d);
void CacheWrite(CacheWriter& w, const OnlineRewardQueryData& d);
void CacheRead(CacheReader& r, OnlineRewardQueryData& d);
void CacheWrite(CacheWriter& w, const DailyDrawQueryData& d);
void CacheRead(CacheReader& r, DailyDrawQueryData& d);
