#pragma once
// Two kinds of bonus. Card buffs the player owns (buff id -> amount) raise the
// attribute scores of the cards, stages and rarities their table rows name
// (flow 42). Reward buffs are granted by offer groups of the welfare events and
// raise one reward project for certain qualifiers (flow 58); a lookup keyed by
// (project, qualifier 1, qualifier 2) keeps the largest value any buff gave.
//
//   int32_t percent = DB::Buff()->GetRewardBuff(EBuffProject::eBP_MainStageExp, lead, chapter);
//
// Main thread only.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <unordered_map>

#include "client/common/WrapInt.h"
#include "client/store/core/PairDictionary.h"
#include "client/tables/CardQueryTable.h"
#include "client/tables/TableEnums.h"

// An offer group of one welfare event, compared by value.
struct RewardBuffKey {
    RewardBuffKey(int32_t recommendID, int32_t group) : m_RecommendID(recommendID), m_RewardBuffGroup(group) {}
    bool operator==(const RewardBuffKey&) const = default;
    int32_t m_RecommendID;
    int32_t m_RewardBuffGroup;
};

struct RewardBuffKeyHash {
    size_t operator()(const RewardBuffKey& k) const {
        return std::hash<uint64_t>()((static_cast<uint64_t>(static_cast<uint32_t>(k.m_RecommendID)) << 32) |
                                     static_cast<uint32_t>(k.m_RewardBuffGroup));
    }
};

// One value per reward project 1 to 12.
class RewardBuffData {
public:
    int32_t GetValue(EBuffProject project) const;
    // Keeps the larger of the held and the new value; projects outside 1 to 12 are ignored.
    void SetValue(EBuffProject project, int32_t value);
    // 0 for the two drop projects (extra multiples), 100 (percent) for the others.
    static int32_t GetDefaultValue(EBuffProject project);

    int32_t m_MainExp = 0, m_HardExp = 0, m_CardExp = 0, m_MainMoney = 0, m_HardMoney = 0, m_MainDrop = 0,
            m_HardDrop = 0, m_Entertainment = 0, m_ConcertTourDispatch = 0, m_NewVoice = 0, m_CatTravel = 0,
            m_DateExp = 0;

private:
    int32_t* Field(EBuffProject project);
};

// The op of flow 42.
enum class EUpdateBuffOP : int32_t {
    eUBOP_UpdateBuff = 0,
    eUBOP_RemoveBuff = 1,
};
const char* ToString(EUpdateBuffOP op);

class BuffDB {
public:
    using Attrs = std::array<int32_t, 4>;
    using BuffAmounts = std::unordered_map<int32_t, int32_t>;

    // --- card buffs ---
    void AddBuff(int32_t buffID, int32_t amount);
    void RemoveBuff(int32_t buffID) { m_BuffDict.erase(buffID); }
    void ClearBuff() { m_BuffDict.clear(); }
    // The weights of the card row's cooperation buff; zeros without either row.
    static Attrs GetCooperationBuff(int32_t cardID);
    // The owned buffs' bonus for a card on a stage; zeros when a buff has no row.
    Attrs GetCardBuff(int32_t stageID, int32_t cardID, EZyRareType rare) const;

    // --- reward buffs ---
    // Stores each (buff id, amount) under the group, then adds the buff to the lookup.
    void AddRewardBuff(const RewardBuffKey& key, const BuffAmounts& buffs);
    // Through the welfare store's definition; nothing without one.
    void AddRewardBuffLookUp(int32_t buffID);
    // The lookup keeps the group's values until the next rebuild.
    void RemoveRewardBuffGroup(const RewardBuffKey& key) { m_RewardBuffDict.RemoveDict(key); }
    void RefreshRewardBuffLookup();
    int32_t GetValue(EBuffProject project, int32_t q1, int32_t q2) const;
    // project x 100000 + q1 x 1000 + q2, wrapping as 32-bit values do (a card id
    // as qualifier passes 2^31 / 1000 easily). Inline: checked where it is used.
    static int32_t GetRewardBuffHashID(EBuffProject project, int32_t q1, int32_t q2) {
        return WrapInt::Add(WrapInt::Add(WrapInt::Mul(static_cast<int32_t>(project), 100000), WrapInt::Mul(q1, 1000)),
                            q2);
    }
    // The best value that applies; 999 as the chapter means any chapter.
    int32_t GetRewardBuff(EBuffProject project, int32_t q1, int32_t q2) const;

    std::map<int32_t, int32_t> m_BuffDict;
    PairDictionary<RewardBuffKey, int32_t, int32_t, RewardBuffKeyHash> m_RewardBuffDict;
    std::unordered_map<int32_t, RewardBuffData> m_RewardBuffLookUpDict;
};
