/*
 * Keeps the progress of each tour in maps keyed by ConcertKey and works out card HP from it. An HP
 * record starts full from a card's attributes, then wear reports and card growth change it. Rivals
 * get their HP from InitHP, while the player's records are made the first time a card is asked
 * for. Before a performance, SetPerformanceData copies both sides into m_TourConcertNowData, so
 * the current key, stage and team must be set by then. Lookups return borrowed pointers, null when
 * nothing is found.
 */
#include "client/store/social/TourConcertDB.h"

#include "client/store/core/DB.h"
#include "client/store/player/CardDB.h"
#include "client/store/player/CardData.h"
#include "client/tables/MainMapQueryTable.h"
#include "client/tables/QueryDB.h"
#include "engine/core/HotPatch.h"

namespace {

// Attribute value k + 1 sits at index k of the HP vectors, so values 1 to 4 use indexes 0 to 3.
constexpr int32_t kAttrCount = 4;

// An attribute the card has no entry for counts as 0.
int32_t Attr(const CardData& card, int32_t k) {
    const int32_t* v = card.BaseAttr.Find(static_cast<EBaseAttrDataType>(k + 1));
    return v ? *v : 0;
}

// Accepts null so that the result of a lookup can be passed straight in; a missing record reads as
// 0 HP.
int32_t NowHp(const TourConcertHPData* hp, EBaseAttrDataType attr) { return hp ? hp->GetCardNowHp(attr) : 0; }

// Linear search that skips null entries and gives the first match. The list keeps ownership, so
// the pointer lasts only as long as the record does.
TourConcertHPData* FindHp(const std::vector<TourConcertHPDataPtr>& list, int32_t cardID) {
    for (const TourConcertHPDataPtr& hp : list)
        if (hp && hp->m_CardID == cardID) return hp.get();
    return nullptr;
}

}  // namespace

// The card ID stays 0 and all four totals are 0, for which GetCardHpPercent gives 0.
TourConcertHPData::TourConcertHPData() : m_TotalHp(kAttrCount, 0), m_NowHp(kAttrCount, 0) {}

// A new record is unworn: the current HP equals the total for each attribute.
TourConcertHPData::TourConcertHPData(const CardData& card) : m_CardID(card.ID) {
    m_TotalHp.reserve(static_cast<size_t>(kAttrCount));
    m_NowHp.reserve(static_cast<size_t>(kAttrCount));
    for (int32_t k = 0; k < kAttrCount; ++k) {
        const int32_t total = Attr(card, k);
        m_TotalHp.push_back(total);
        m_NowHp.push_back(total);
    }
}

// Works from the total, not from the current HP, so the same report applied twice changes nothing
// more. Totals 100, 80, 60, 40 with wear 30, 10 give 70, 70, 60, 40: attributes missing from the
// report count as wear 0 and return to full.
void TourConcertHPData::UpdateNowHP(const std::vector<int32_t>& wearout) {
    for (size_t k = 0; k < static_cast<size_t>(kAttrCount) && k < m_NowHp.size() && k < m_TotalHp.size(); ++k) {
        const int32_t wear = k < wearout.size() ? wearout[k] : 0;
        // The unsigned subtraction wraps on overflow, where a signed one would be undefined.
        m_NowHp[k] = static_cast<int32_t>(static_cast<uint32_t>(m_TotalHp[k]) - static_cast<uint32_t>(wear));
    }
}

void TourConcertHPData::UpdateCard(const CardData& card) {
    ZY_HOTFIX("TourConcertHPData.UpdateCard", card.ID);
    // Brings both vectors to four entries so that the indexing below stays in range.
    m_TotalHp.resize(kAttrCount, 0);
    m_NowHp.resize(kAttrCount, 0);
    for (size_t k = 0; k < static_cast<size_t>(kAttrCount); ++k) {
        const uint32_t grown = static_cast<uint32_t>(Attr(card, static_cast<int32_t>(k)));
        // The old total has to be read before the next line overwrites it, since the growth is the
        // difference between the two.
        const uint32_t oldTotal = static_cast<uint32_t>(m_TotalHp[k]);
        m_TotalHp[k] = static_cast<int32_t>(grown);
        // With total 100, current 70 and a new total of 120 this gives 70 + 120 - 100 = 90, so the
        // 30 lost stay lost.
        m_NowHp[k] = static_cast<int32_t>(static_cast<uint32_t>(m_NowHp[k]) + grown - oldTotal);
    }
}

// The four attributes are pooled, not averaged: totals 100, 80, 60, 40 make 280 and current values
// 70, 70, 60, 40 make 240, so the result is 24000 / 280 = 85.
int32_t TourConcertHPData::GetCardHpPercent() const {
    uint32_t now = 0, total = 0;
    for (size_t k = 0; k < m_TotalHp.size(); ++k) total += static_cast<uint32_t>(m_TotalHp[k]);
    for (size_t k = 0; k < m_NowHp.size(); ++k) now += static_cast<uint32_t>(m_NowHp[k]);
    const auto t = static_cast<int32_t>(total);
    // Keeps the division below from dividing by zero.
    if (t == 0) return 0;
    const auto scaled = static_cast<int32_t>(now * 100u);
    // INT_MIN / -1 is the one division that overflows; it wraps to INT_MIN.
    if (t == -1) return static_cast<int32_t>(0u - static_cast<uint32_t>(scaled));
    return scaled / t;
}

// An attribute outside the stored range, such as value 0, gives 0 instead of reading past the
// vector.
int32_t TourConcertHPData::GetCardNowHp(EBaseAttrDataType attr) const {
    const int32_t k = static_cast<int32_t>(attr) - 1;
    return k >= 0 && static_cast<size_t>(k) < m_NowHp.size() ? m_NowHp[static_cast<size_t>(k)] : 0;
}

// Puts a 0 entry in for each of the four attributes, so they exist before SetEnemyBaseAttr fills
// them.
TourConcertEnemyData::TourConcertEnemyData(int32_t loc) : m_Loc(loc) {
    for (int32_t k = 1; k <= kAttrCount; ++k) m_BaseAttr[static_cast<EBaseAttrDataType>(k)] = 0;
}

void TourConcertEnemyData::SetEnemyBaseInfo(int32_t id, std::string name, int16_t level, int32_t icon,
                                            bool iconEvolve, int32_t avatarFrame, int32_t lastLoginTime) {
    m_EnemyData.SetFriendData(id, std::move(name), level, icon, avatarFrame, lastLoginTime, 0);
    // SetFriendData is not given this flag, so it is written separately.
    m_EnemyData.IsIconEvolve = iconEvolve;
}

void TourConcertEnemyData::SetEnemyBaseAttr(int32_t a1, int32_t a2, int32_t a3, int32_t a4) {
    m_BaseAttr[EBaseAttrDataType::eBAD_Attr1] = a1;
    m_BaseAttr[EBaseAttrDataType::eBAD_Attr2] = a2;
    m_BaseAttr[EBaseAttrDataType::eBAD_Attr3] = a3;
    m_BaseAttr[EBaseAttrDataType::eBAD_Attr4] = a4;
}

// Needs m_CardDatas first and does nothing without it. It appends, so call it once per rival: a
// second call would add duplicates that FindHp never reaches.
void TourConcertEnemyData::InitHP() {
    if (!m_CardDatas) return;
    m_Hps.reserve(m_Hps.size() + m_CardDatas->size());
    for (const auto& card : *m_CardDatas)
        if (card) m_Hps.push_back(std::make_shared<TourConcertHPData>(*card));
}

TourConcertHPData* TourConcertEnemyData::GetCardHpData(int32_t cardID) const { return FindHp(m_Hps, cardID); }

int32_t TourConcertEnemyData::GetCardHp(int32_t cardID, EBaseAttrDataType attr) const {
    return NowHp(GetCardHpData(cardID), attr);
}

// Slots outside the team are ignored; with the default size only 0 and 1 are accepted.
void TourConcertProtectCard::ChangeMember(int32_t slot, int32_t cardID) {
    if (slot >= 0 && static_cast<size_t>(slot) < m_Members.size()) m_Members[static_cast<size_t>(slot)] = cardID;
}

// Leaves m_StageID alone; SetPerformanceData writes it right after this call.
void TourConcertPerformanceData::Clear() {
    m_PlayerHpData.clear();
    m_EnemyHpData.clear();
    m_PlayerScore = 0;
    m_EnemyScore = 0;
}

TourConcertHPData* TourConcertPerformanceData::GetPlayerCardHp(int32_t cardID) const {
    return FindHp(m_PlayerHpData, cardID);
}
TourConcertHPData* TourConcertPerformanceData::GetEnemyCardHp(int32_t cardID) const {
    return FindHp(m_EnemyHpData, cardID);
}
int32_t TourConcertPerformanceData::GetPlayerCardHp(int32_t cardID, EBaseAttrDataType attr) const {
    return NowHp(GetPlayerCardHp(cardID), attr);
}
int32_t TourConcertPerformanceData::GetEnemyCardHp(int32_t cardID, EBaseAttrDataType attr) const {
    return NowHp(GetEnemyCardHp(cardID), attr);
}

// Null means either that the tour has no stages stored or that this stage is missing.
TourConcertData* TourConcertDB::GetTourConcertData(const ConcertKey& key, int32_t stageID) {
    StageMap* stages = GetTourConcertDatas(key);
    TourConcertDataPtr* record = stages ? stages->Find(stageID) : nullptr;
    return record ? record->get() : nullptr;
}

TourConcertDB::StageMap* TourConcertDB::GetTourConcertDatas(const ConcertKey& key) {
    // Uses find because operator[] would create an empty tour on a mere read.
    const auto it = m_StageDatas.find(key);
    return it == m_StageDatas.end() ? nullptr : &it->second;
}

void TourConcertDB::AddTourConcertStageData(const ConcertKey& key, int32_t stageID, TourConcertDataPtr record) {
    m_StageDatas[key].Set(stageID, std::move(record));
}

// A tour without an entry starts at stage 1, and that 1 is stored; try_emplace leaves an existing
// value untouched.
int32_t TourConcertDB::GetOpenStage(const ConcertKey& key) { return m_OpenStages.try_emplace(key, 1).first->second; }

void TourConcertDB::AddOpenStage(const ConcertKey& key, int32_t stage) { m_OpenStages[key] = stage; }

TourConcertEnemyData* TourConcertDB::GetTourConcertEnemyData(const ConcertKey& key, int32_t position) {
    const auto it = m_EnemyDic.find(key);
    if (it == m_EnemyDic.end()) return nullptr;
    TourConcertEnemyDataPtr* rival = it->second.Find(position);
    return rival ? rival->get() : nullptr;
}

// Replaces all rivals of the tour at once, so do not keep a pointer from GetTourConcertEnemyData
// across this call.
void TourConcertDB::AddTourConcertEnemyData(const ConcertKey& key, EnemyMap rivals) {
    m_EnemyDic[key] = std::move(rivals);
}

// A report for an unknown rival or card is dropped without a record being made.
void TourConcertDB::UpdateEnemyCardHP(const ConcertKey& key, int32_t position, int32_t cardID,
                                      const std::vector<int32_t>& wearout) {
    TourConcertEnemyData* rival = GetTourConcertEnemyData(key, position);
    if (!rival) return;
    if (TourConcertHPData* hp = rival->GetCardHpData(cardID)) hp->UpdateNowHP(wearout);
}

void TourConcertDB::AddDispatchData(const ConcertKey& key, DispatchMap dispatches) {
    const auto it = m_DispatchDataDic.find(key);
    if (it == m_DispatchDataDic.end()) {
        m_DispatchDataDic.emplace(key, std::move(dispatches));
        return;
    }
    // The tour already has missions, so the new ones are merged in by ID and those not in the
    // batch stay.
    for (auto& [id, dispatch] : dispatches) it->second.Set(id, dispatch);
}

TourConcertDB::DispatchMap* TourConcertDB::GetDispatchDatas(const ConcertKey& key) {
    const auto it = m_DispatchDataDic.find(key);
    return it == m_DispatchDataDic.end() ? nullptr : &it->second;
}

DisPatchData* TourConcertDB::GetDispatchData(const ConcertKey& key, int32_t id) {
    DispatchMap* map = GetDispatchDatas(key);
    DisPatchDataPtr* dispatch = map ? map->Find(id) : nullptr;
    return dispatch ? dispatch->get() : nullptr;
}

TourConcertHPData* TourConcertDB::GetOrNewSelfCardHP(const ConcertKey& key, int32_t cardID) {
    // This creates the tour's map even if the card turns out to be unknown.
    HPMap& map = m_CardHP[key];
    if (TourConcertHPDataPtr* hp = map.Find(cardID)) return hp->get();
    // The record is built from the card's attributes at this moment, so the store root and card
    // store must exist; otherwise the caller gets null.
    const CardData* card = DB::IsValid() && DB::Card() ? DB::Card()->GetCardByID(cardID) : nullptr;
    if (!card) return nullptr;
    return map.Set(cardID, std::make_shared<TourConcertHPData>(*card)).get();
}

// Makes the record first if needed, so wear reported before anything has asked for the card still
// counts.
void TourConcertDB::UpdateSelfCardHP(const ConcertKey& key, int32_t cardID, const std::vector<int32_t>& wearout) {
    if (TourConcertHPData* hp = GetOrNewSelfCardHP(key, cardID)) hp->UpdateNowHP(wearout);
}

void TourConcertDB::UpdateSelfCard(const CardData& card) {
    ZY_HOTFIX("TourConcertDB.UpdateSelfCard", card.ID);
    // The same card can have a record in several tours. Tours without one need no update, because
    // a later record starts from the grown card.
    for (auto& [key, map] : m_CardHP)
        if (TourConcertHPDataPtr* hp = map.Find(card.ID)) (*hp)->UpdateCard(card);
}

TourConcertHPData* TourConcertDB::GetNowTourConcertCardHpData(int32_t cardID) {
    return GetOrNewSelfCardHP(m_NowConcertKey, cardID);
}

int32_t TourConcertDB::GetNowTourConcertCardHpPercent(int32_t cardID) {
    const TourConcertHPData* hp = GetNowTourConcertCardHpData(cardID);
    return hp ? hp->GetCardHpPercent() : 0;
}

// On false the old performance is already cleared and only the stage ID is set.
bool TourConcertDB::SetPerformanceData() {
    ZY_HOTFIX_R("TourConcertDB.SetPerformanceData");
    m_TourConcertNowData.Clear();
    m_TourConcertNowData.m_StageID = m_NowStageID;
    const MainMapQueryTable* map = QueryDB::MainMap();
    const auto* row = map ? map->GetDataByID(m_NowStageID) : nullptr;
    if (!row) return false;
    // Stages count from 1 and rival positions from 0, so stage 3 meets the rival at position 2.
    const TourConcertEnemyData* rival = GetTourConcertEnemyData(m_NowConcertKey, row->m_Stage - 1);
    if (!rival) return false;
    // Each record is copied, so changes made during the performance do not reach the stored HP.
    for (const TourConcertHPDataPtr& hp : rival->m_Hps)
        if (hp) m_TourConcertNowData.m_EnemyHpData.push_back(std::make_shared<TourConcertHPData>(*hp));
    for (const int32_t cardID : m_NowTeamCards) {
        // An ID of 0 marks an empty team slot.
        if (cardID == 0) continue;
        // Cards without a record are left out, so the player list can be shorter than the team;
        // find entries by card ID, not by slot.
        if (const TourConcertHPData* hp = GetNowTourConcertCardHpData(cardID))
            m_TourConcertNowData.m_PlayerHpData.push_back(std::make_shared<TourConcertHPData>(*hp));
    }
    return true;
}

TourConcertProtectCard& TourConcertDB::GetOrNewProtectCard(const ConcertKey& key) { return m_ProtectCards[key]; }

std::vector<int32_t>& TourConcertDB::GetProtectMember(const ConcertKey& key) {
    return GetOrNewProtectCard(key).Members();
}

void TourConcertDB::ChangeProtectMember(const ConcertKey& key, const std::vector<int32_t>& cardIDs) {
    TourConcertProtectCard& guard = GetOrNewProtectCard(key);
    // Writes slot by slot: a list holding only 7 turns members 3, 5 into 7, 5, and entries beyond
    // the team size are ignored.
    for (size_t i = 0; i < cardIDs.size(); ++i) guard.ChangeMember(static_cast<int32_t>(i), cardIDs[i]);
}

void TourConcertDB::ChangeProtectMember(const ConcertKey& key, int32_t slot, int32_t cardID) {
    GetOrNewProtectCard(key).ChangeMember(slot, cardID);
}

// Drops the tour's records but keeps its guard cards in m_ProtectCards. The current selection and
// performance are reset whichever tour the key names.
void TourConcertDB::ClearConcertTour(const ConcertKey& key) {
    ZY_HOTFIX("TourConcertDB.ClearConcertTour", key.RecommendID, key.ConcertGroup);
    m_StageDatas.erase(key);
    m_OpenStages.erase(key);
    m_EnemyDic.erase(key);
    m_DispatchDataDic.erase(key);
    m_CardHP.erase(key);
    m_NowStageID = 0;
    m_HistoryPass = 0;
    m_NowDispath = 0;
    m_NowConcertKey = ConcertKey();
    m_NowTeamCards = {};
    m_TourConcertNowData = TourConcertPerformanceData();
}
