#pragma once
// Every card: rarity, character, main attribute, pictures, star-up and evolution materials, events
// unlocked by stars.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "client/tables/IQueryTable.h"
#include "client/tables/TableEnums.h"
#include "engine/core/OrderedMap.h"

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

// One event a card unlocks: at a star, or (star 0) by its evolution.
struct CardEvent {
    CardEvent(int32_t star, bool evolve, EZyEventType type, int32_t eventID)
        : m_Star(star), m_Evolve(evolve), m_Type(type), m_EventID(eventID) {}
    int32_t m_Star = 0;
    bool m_Evolve = false;
    EZyEventType m_Type = EZyEventType::eRE_None;
    int32_t m_EventID = 0;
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

    // The star-up material in `slot` (1, 2, anything else 3) for a card at
    // `star` 1 to 6, with its count; item 0 and count 0 for another star.
    int32_t GetStarUpItem(int32_t slot, int32_t star, int32_t& count) const;
    // The evolution material in `slot` 1 to 3 with its count; 0 and 0 otherwise.
    int32_t GetEvolveItem(int32_t slot, int32_t& count) const;
    // The hearts rewarded on reaching `star` 2 to 7; 0 for another star.
    int32_t GetStarReward(int32_t star) const;
    // The events of stars 1 to 7 in order whose type and id are both set, then
    // the evolution event (star 0) when its type and id are set.
    std::vector<CardEvent> GetCardEvents() const;
    // The sprite of the rarity frame of this card's rarity; empty for another
    // frame kind or a rarity outside N to SSR.
    std::string_view GetRareFrameImgName(ERareFromType type) const;
};

class CardQueryTable : public IQueryTable<ZyCardQueryRow> {
public:
    static constexpr std::string_view TypeName = "CardQueryTable";
    CardQueryTable() : IQueryTable(TypeName) {}
    static std::string GetTableAssetName() { return "C_Card"; }
    std::string_view GetTableName() const override { return "Zy卡牌表"; }

    using CardList = std::vector<const ZyCardQueryRow*>;
    // Character number -> that character's cards in table order, numbers in
    // the order each first occurs in the table.
    using CharCards = engine::OrderedMap<int32_t, CardList>;

    // The id index, then the index by character kind and number; the second is
    // built even when the id index build fails, whose result is passed on.
    bool RuntimeInitQueryTable() override;

    // A kind's cards by character number, or nothing.
    const CharCards* GetDataByGroup(ECharType type) const;
    // All cards of a kind: each character number in the order it first occurs,
    // its cards in table order; empty (nothing) for a kind without cards.
    CardList GetDataListByGroup(ECharType type) const;
    // The number of cards of a kind; 0 for a kind without cards.
    int32_t GetDataCountByGroupID(ECharType type) const;
    // One character's cards, or nothing.
    const CardList* GetDataByGroupID(ECharType type, int32_t num) const;
    // Whether the card exists and is neither N nor NH.
    bool IsCardCanEvolve(int32_t cardID) const;

private:
    engine::OrderedMap<ECharType, CharCards> m_GroupMapping;
};
