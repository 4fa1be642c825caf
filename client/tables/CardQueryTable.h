#pragma once
// Every card: rarity, character, main attribute, pictures, star-up and evolution materials, events
// unlocked by stars.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "client/tables/IQueryTable.h"
#include "client/tables/TableEnums.h"

// Card rarities.
enum class EZyRareType : int32_t {
    eRT_None = 0,
    eRT_N = 1,
    eRT_NH = 2,
    eRT_R = 3,
    eRT_SR = 4,
    eRT_SSR = 5,
};

// Which rarity frame a screen draws.
enum class ERareFromType : int32_t {
    eRF_Type1 = 0,
    eRF_Type2 = 1,
    eRF_Type3 = 2,
    eRF_Type4 = 3,
    eRF_GetCard = 4,
    eRF_Shop = 5,
};

class ZyCardQueryRow : public IQueryData {
public:
    static constexpr std::string_view TypeName = "ZyCardQueryRow";

    int32_t m_Id = 0;
    EZyRareType m_RareType{};
    ECharType m_CardType{};
    int32_t m_CharTypeNum = 0;
    EBaseAttrDataType m_MaxType{};
    std::string m_Name;
    std::string m_Lv1Icon;
    std::string m_Lv2Icon;
    int32_t m_AttriID = 0;
    int32_t m_StarID = 0;
    int32_t m_EvolveID = 0;
    std::string m_MsgStr;
    int32_t m_Star1Reward = 0;
    EZyEventType m_Star1EventType{};
    int32_t m_Star1EventID = 0;
    int32_t m_Star1Item1 = 0;
    int32_t m_Star1Item1Num = 0;
    int32_t m_Star1Item2 = 0;
    int32_t m_Star1Item2Num = 0;
    int32_t m_Star1Item3 = 0;
    int32_t m_Star1Item3Num = 0;
    int32_t m_Star2Reward = 0;
    int32_t m_Star2HeartNum = 0;
    EZyEventType m_Star2EventType{};
    int32_t m_Star2EventID = 0;
    int32_t m_Star2Item1 = 0;
    int32_t m_Star2Item1Num = 0;
    int32_t m_Star2Item2 = 0;
    int32_t m_Star2Item2Num = 0;
    int32_t m_Star2Item3 = 0;
    int32_t m_Star2Item3Num = 0;
    int32_t m_Star3Reward = 0;
    int32_t m_Star3HeartNum = 0;
    EZyEventType m_Star3EventType{};
    int32_t m_Star3EventID = 0;
    int32_t m_Star3Item1 = 0;
    int32_t m_Star3Item1Num = 0;
    int32_t m_Star3Item2 = 0;
    int32_t m_Star3Item2Num = 0;
    int32_t m_Star3Item3 = 0;
    int32_t m_Star3Item3Num = 0;
    int32_t m_Star4Reward = 0;
    int32_t m_Star4HeartNum = 0;
    EZyEventType m_Star4EventType{};
    int32_t m_Star4EventID = 0;
    int32_t m_Star4Item1 = 0;
    int32_t m_Star4Item1Num = 0;
    int32_t m_Star4Item2 = 0;
    int32_t m_Star4Item2Num = 0;
    int32_t m_Star4Item3 = 0;
    int32_t m_Star4Item3Num = 0;
    int32_t m_Star5Reward = 0;
    int32_t m_Star5HeartNum = 0;
    EZyEventType m_Star5EventType{};
    int32_t m_Star5EventID = 0;
    int32_t m_Star5Item1 = 0;
    int32_t m_Star5Item1Num = 0;
    int32_t m_Star5Item2 = 0;
    int32_t m_Star5Item2Num = 0;
    int32_t m_Star5Item3 = 0;
    int32_t m_Star5Item3Num = 0;
    int32_t m_Star6Reward = 0;
    int32_t m_Star6HeartNum = 0;
    EZyEventType m_Star6EventType{};
    int32_t m_Star6EventID = 0;
    int32_t m_Star6Item1 = 0;
    int32_t m_Star6Item1Num = 0;
    int32_t m_Star6Item2 = 0;
    int32_t m_Star6Item2Num = 0;
    int32_t m_Star6Item3 = 0;
    int32_t m_Star6Item3Num = 0;
    int32_t m_Star7Reward = 0;
    int32_t m_Star7HeartNum = 0;
    EZyEventType m_Star7EventType{};
    int32_t m_Star7EventID = 0;
    int32_t m_EvolveNeedStar = 0;
    int32_t m_EvolveItem1 = 0;
    int32_t m_EvolveItem1Num = 0;
    int32_t m_EvolveItem2 = 0;
    int32_t m_EvolveItem2Num = 0;
    int32_t m_EvolveItem3 = 0;
    int32_t m_EvolveItem3Num = 0;
    int32_t m_EvolveReward = 0;
    EZyEventType m_EvolveEventType{};
    int32_t m_EvolveEventID = 0;
    int32_t m_DecomposeNum = 0;
    int32_t m_ComposeNum = 0;
    int32_t m_Cooperation = 0;
    int32_t m_SublimationGroup = 0;

    int32_t ID() const override { return m_Id; }
    static QueryFields Fields();
};

class CardQueryTable : public IQueryTable<ZyCardQueryRow> {
public:
    static constexpr std::string_view TypeName = "CardQueryTable";
    CardQueryTable() : IQueryTable(TypeName) {}
    static std::string GetTableAssetName() { return "C_Card"; }
    std::string_view GetTableName() const override { return "Zy卡牌表"; }
};
