#pragma once
// The card store (DB::Card()): the held cards by card id (one record per card,
// Num counting the copies), the held experts with the bonus they give together,
// and the expert team. The card flow adds, rewrites and removes cards; the
// expert flow writes experts. The lists the card screens show are built here
// too (filters and sort orders, CardDBSort.cpp): each is a new list the caller
// owns, holding the store's own records except for the unevolved entries of
// evolved cards and the fragment records, which are new.
//
// Every order is a full comparison ending on the card id ascending.
#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "client/store/player/CardData.h"
#include "client/store/player/CharRecords.h"
#include "engine/core/OrderedMap.h"

class CardSublimationQueryRow;

namespace ZyType {
// Card tab.
enum class ECardUIToggleType : int32_t { eBT_Boy1 = 0, eBT_Boy2 = 1, eBT_Boy3 = 2, eBT_Boy4 = 3, eBT_Other = 4, eBT_All = 5 };
// Team-choice key.
enum class EFilterTeamType : int32_t { EFT_All = 0, EFT_Attr1 = 1, EFT_Attr2 = 2, EFT_Attr3 = 3, EFT_Attr4 = 4 };
// Direction: eSST_Down descending, every other value ascending.
enum class ESortSequenceType : int32_t { eSST_Up = 0, eSST_Down = 1 };
enum class ECardSortType1 : int32_t { ECS1_Lv = 0, ECS1_Attr1 = 1, ECS1_Attr2 = 2, ECS1_Attr3 = 3, ECS1_Attr4 = 4, ECS1_Star = 5 };
enum class ECardSortType2 : int32_t {
    ECS2_Lv = 0, ECS2_boy1 = 1, ECS2_boy2 = 2, ECS2_boy3 = 3, ECS2_boy4 = 4, ECS2_Other = 5,
    ECS2_Attr1 = 6, ECS2_Attr2 = 7, ECS2_Attr3 = 8, ECS2_Attr4 = 9, ECS2_Star = 10,
};
enum class ECardSortType3 : int32_t { ECS3_all = 0, ECS3_boy1 = 1, ECS3_boy2 = 2, ECS3_boy3 = 3, ECS3_boy4 = 4, ECS3_Other = 5 };
enum class ECardSortType4 : int32_t { ECS4_all = 0, ECS4_boy1 = 1, ECS4_boy2 = 2, ECS4_boy3 = 3, ECS4_boy4 = 4, ECS4_Other = 5 };
}  // namespace ZyType

class CardDB {
public:
    using CardPtr = std::shared_ptr<CardData>;
    using CardList = std::vector<CardPtr>;
    using ClipList = std::vector<ClipData>;
    // The card page's filter: key 0 the sort choice, 1 the main-attribute
    // toggles, 2 the group toggles (a missing key counts as all false).
    using CardFilter = std::map<int32_t, std::vector<bool>>;
    using ECardUIToggleType = ZyType::ECardUIToggleType;
    using EFilterTeamType = ZyType::EFilterTeamType;
    using ESortSequenceType = ZyType::ESortSequenceType;

    CardDB();

    engine::OrderedMap<int32_t, CardPtr>& Cards() { return m_Cards; }
    const engine::OrderedMap<int32_t, CardPtr>& Cards() const { return m_Cards; }
    engine::OrderedMap<int32_t, std::unique_ptr<ExpertData>>& Experts() { return m_Experts; }
    const BaseAttrMap& ExpertAttr() const { return m_ExpertAttr; }
    const std::vector<int32_t>& ExpertTeam() const { return m_ExpertTeam; }

    CardData* GetCardByID(int32_t id) const;
    // One more copy of a held card, or a new level-1 card; the held record.
    CardData* AddCardByID(int32_t id);
    void RemoveCardByID(int32_t id);
    // The Amount of the first held fragment entry of that card, 0 when none.
    int32_t GetClipNumByID(int32_t id) const;
    ExpertData* GetExpertdByID(int32_t id) const;
    // Writes an expert's level (a level change of a held expert is toasted), then
    // the experts' bonus and the player's displayed attribute totals.
    void UpdateExpert(int32_t id, int32_t lv);
    // A message's experts (id, level): each as UpdateExpert, the totals computed once after the last.
    void UpdateExperts(const std::vector<std::pair<int32_t, int32_t>>& experts);
    void CaculateExpertValue();
    void UpdateExpertTeam(std::vector<int32_t> expertTeam);
    // The sublimation step before the row in its group, 0 for a first step or
    // when the table lacks it (logged).
    int32_t GetPreSublimationID(const CardSublimationQueryRow& sublimationData) const;
    void Clear();

    // --- filters and sort orders (CardDBSort.cpp) ---
    static bool IsInTab(const ZyCardQueryRow* row, ECardUIToggleType uiType);
    CardList GetCardsByUIType(ECardUIToggleType uiType, bool sort) const;
    CardList GetCanDecomposeCardsByUIType(ECardUIToggleType uiType) const;
    ClipList GetClipsByUIType(ECardUIToggleType uiType) const;
    static bool CheckFilter2(const CardFilter& filter, const ZyCardQueryRow* row);
    static bool CheckFilter3(const CardFilter& filter, const ZyCardQueryRow* row);
    // The highest index of key 0 that is true, 0 when none is.
    static int32_t GetSortIndex(const CardFilter& filter);
    CardList GetAllCardsAfterFilter(const CardFilter& filter, int32_t disturbID) const;
    CardList GetAllDecomposeCardsAfterFilter(const CardFilter& filter) const;
    ClipList GetAllClipAfterFilter(const CardFilter& filter) const;
    CardList GetAllCardsAfterFilter(EFilterTeamType type1, ESortSequenceType type2, const std::vector<int32_t>* teamData,
                                    int32_t& RecommendID) const;
    CardList GetLimitLvCardsAfterSort(int32_t Lv, EFilterTeamType type1, ESortSequenceType type2,
                                      const std::vector<int32_t>* teamData, int32_t& RecommendID) const;
    static void FilterWork(CardList& list, EFilterTeamType type1, ESortSequenceType type2,
                           const std::vector<int32_t>* teamData, int32_t& RecommendID);
    CardList GetAllCardsAfterSort(ZyType::ECardSortType1 type1, ESortSequenceType type2) const;
    CardList GetReputationCardsAfterSort() const;
    CardList GetTraingingCardsAfterSort(EFilterTeamType type1, ESortSequenceType type2) const;
    CardList GetAllCardsAfterSort(ZyType::ECardSortType2 type1, ESortSequenceType type2) const;
    ClipList GetAllCardsAfterSort(ZyType::ECardSortType3 type1, ESortSequenceType type2) const;
    CardList GetAllCardsAfterSort(ZyType::ECardSortType4 type1, ESortSequenceType type2) const;
    CardList GetTourConcertAllCardsAfterSort(ZyType::ECardSortType1 type1, ESortSequenceType type2) const;

    engine::OrderedMap<int32_t, CardPtr> m_Cards;
    engine::OrderedMap<int32_t, std::unique_ptr<ExpertData>> m_Experts;
    BaseAttrMap m_ExpertAttr;
    std::vector<int32_t> m_ExpertTeam;

    // (card id, fragments held) of each held fragment entry of the inventory, in its order.
    static std::vector<std::pair<int32_t, int32_t>> HeldClips();

private:
    // An expert's level written, a held one's change toasted; the totals are the caller's.
    void SetExpert(int32_t id, int32_t lv);
    CardList AllCards() const;
    // Sorted in order E (level, an attribute or star) over the given cards.
    static void SortOrderE(CardList& list, ZyType::ECardSortType1 type1, ESortSequenceType type2);
};
