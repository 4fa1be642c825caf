/*
 * Holds the player's own record and what surrounds it: relations by kind and id, way values,
 * selections, displayed attributes and system locks. Relation data comes in by two paths,
 * UpdateRelation with absolute values and UpdateRelationEndWay with amounts to add, and the
 * getters measure it against the favor table. Reputation is computed on demand from the show
 * team's cards and the displayed attributes. Missing tables or records lead to fallback values, so
 * the getters can be called before everything is loaded.
 */
#include "client/store/player/CharDB.h"

#include "client/store/core/DB.h"
#include "client/store/core/ValueChangeData.h"
#include "client/store/player/CardDB.h"
#include "client/store/player/PlayerServices.h"
#include "client/store/player/TeamDB.h"
#include "client/common/Util.h"
#include "client/tables/FavorQueryTable.h"
#include "client/tables/LevelQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/tables/TextQueryTable.h"
#include "client/common/Refresh.h"
#include "client/ui/framework/UIManager.h"
#include "engine/core/HotPatch.h"
#include "engine/core/Random.h"
#include "engine/text/Format.h"

namespace {

constexpr int32_t kSurNameText = 7301;
constexpr int32_t kGivenNameText = 7401;
// Surname rows run from 7301 to 7400 and given-name rows start at 7401, so a larger count would
// let a surname draw reach the given names.
constexpr int32_t kNameChoices = 100;
constexpr int32_t kReputationDivisor = 20;

// Signed overflow is undefined in C++, so the sum is formed unsigned and wraps: 2147483647 + 1
// gives -2147483648.
int32_t WrapAdd(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

const FavorQueryRow* FavorRow(int32_t level) {
    const FavorQueryTable* table = QueryDB::Favor();
    return table ? table->GetDataByID(level) : nullptr;
}

// The text of row `first + r` for a uniform r in 0..99, or nothing for a missing row.
const std::string* RandomText(int32_t first) {
    const int32_t r = engine::Random::Range(0, kNameChoices);
    const TextQueryTable* texts = QueryDB::Text();
    const TextQueryRow* row = texts ? texts->GetDataByID(first + r) : nullptr;
    return row ? &row->m_txt : nullptr;
}

}  // namespace

// Both loops include eBAD_End, so each attribute key in the range has an entry in both maps from
// the start.
CharDB::CharDB() : m_CharData(std::make_unique<::CharData>()) {
    for (int32_t i = static_cast<int32_t>(EBaseAttrDataType::eBAD_Start); i <= static_cast<int32_t>(EBaseAttrDataType::eBAD_End);
         ++i)
        m_CharData->BaseAttr().Set(static_cast<EBaseAttrDataType>(i), BaseAttrData(1, 0, -1, 0));
    for (int32_t i = static_cast<int32_t>(EBaseAttrDataType::eBAD_Start); i <= static_cast<int32_t>(EBaseAttrDataType::eBAD_End);
         ++i)
        m_DisplayData.m_BaseAttr.Set(static_cast<EBaseAttrDataType>(i), 1);
}

// Stores the server's totals as they are, then announces a rise: from 120 to 150 the gain is 30. A
// first record, an equal value or a drop is stored silently.
void CharDB::UpdateRelation(ECharType kind, int32_t id, int32_t lv, int32_t favor) {
    ZY_HOTFIX("CharDB.UpdateRelation", kind, id, lv, favor);
    FavorMap& leads = m_RelationValue[kind];
    auto [it, isNew] = leads.try_emplace(id);
    FavorData& record = it->second;
    record.m_Lv = lv;
    record.m_OldFavor = record.m_Favor;
    record.m_Favor = favor;
    if (isNew || record.m_OldFavor >= record.m_Favor) return;
    const int32_t gain = static_cast<int32_t>(static_cast<uint32_t>(record.m_Favor) - static_cast<uint32_t>(record.m_OldFavor));
    // The rise is announced in one place: a running line system takes it first, then an open favor
    // window is refreshed, and otherwise that window is opened.
    if (LineSystemService::IsRunning.Call(false)) {
        LineSystemService::SetFavor.Call(id, gain);
        return;
    }
    if (UIManager::GetWindowUI(UIName::EUI::window_favor_value)) {
        UIManager::OnRefresh(ERefresh::eER_FavorLevelUp, nullptr);
        return;
    }
    FavorWindowService::OpenFavorValue.Call(id, gain);
}

int32_t CharDB::GetRelationValueByTypeID(ECharType kind, int32_t id) const {
    ZY_HOTFIX_R("CharDB.GetRelationValueByTypeID", kind, id);
    auto k = m_RelationValue.find(kind);
    if (k == m_RelationValue.end()) return 0;
    auto it = k->second.find(id);
    return it == k->second.end() ? 0 : it->second.m_Favor;
}

// An unknown relation is at level 1, not 0, while its favor value reads 0.
int32_t CharDB::GetRelationLvByTypeID(ECharType kind, int32_t id) const {
    ZY_HOTFIX_R("CharDB.GetRelationLvByTypeID", kind, id);
    auto k = m_RelationValue.find(kind);
    if (k == m_RelationValue.end()) return 1;
    auto it = k->second.find(id);
    return it == k->second.end() ? 1 : it->second.m_Lv;
}

// Row m_Exp values are running totals, so progress is measured from the current row's. With rows
// at 100 and 300, a favor of 150 gives 50 / 200 = 0.25.
float CharDB::GetRelationExpPerByTypeID(ECharType kind, int32_t id) const {
    ZY_HOTFIX_R("CharDB.GetRelationExpPerByTypeID", kind, id);
    auto k = m_RelationValue.find(kind);
    if (k == m_RelationValue.end()) return 0.0f;
    auto it = k->second.find(id);
    if (it == k->second.end()) return 0.0f;
    const FavorData& record = it->second;
    const FavorQueryTable* table = QueryDB::Favor();
    if (table && record.m_Lv == table->GetMaxFavorLevel()) return 1.0f;
    const FavorQueryRow* now = FavorRow(record.m_Lv);
    const FavorQueryRow* up = FavorRow(record.m_Lv + 1);
    // Equal totals would divide by zero; they count as full, as does a missing row.
    if (!now || !up || up->m_Exp == now->m_Exp) return 1.0f;
    return static_cast<float>(record.m_Favor - now->m_Exp) / static_cast<float>(up->m_Exp - now->m_Exp);
}

std::pair<float, float> CharDB::GetRelationExp(ECharType kind, int32_t id) const {
    ZY_HOTFIX_R("CharDB.GetRelationExp", kind, id);
    auto k = m_RelationValue.find(kind);
    if (k == m_RelationValue.end()) return {0.0f, 0.0f};
    auto it = k->second.find(id);
    if (it == k->second.end()) return {0.0f, 0.0f};
    const FavorData& record = it->second;
    const FavorQueryTable* table = QueryDB::Favor();
    // At the highest level there is no row above.
    if (!table || record.m_Lv >= table->GetMaxFavorLevel()) return {0.0f, 0.0f};
    const FavorQueryRow* now = FavorRow(record.m_Lv);
    const FavorQueryRow* up = FavorRow(record.m_Lv + 1);
    if (!now || !up) return {0.0f, 0.0f};
    return {static_cast<float>(record.m_Favor - now->m_Exp), static_cast<float>(up->m_Exp - now->m_Exp)};
}

std::string CharDB::GetRelationExpByTypeID(ECharType kind, int32_t id) const {
    ZY_HOTFIX_R("CharDB.GetRelationExpByTypeID", kind, id);
    const auto [done, width] = GetRelationExp(kind, id);
    return engine::Format(Util::GetTextIndex(ETextIndex::eTI_7111_FavorExp), done, width);
}

// Points at the stored record, so a change made through it shows in the other getters.
FavorData* CharDB::GetFavorData(ECharType kind, int32_t id) {
    ZY_HOTFIX_R("CharDB.GetFavorData", kind, id);
    auto k = m_RelationValue.find(kind);
    if (k == m_RelationValue.end()) return nullptr;
    auto it = k->second.find(id);
    return it == k->second.end() ? nullptr : &it->second;
}

int32_t CharDB::GetRoadBytType(EEndWayType way) const {
    ZY_HOTFIX_R("CharDB.GetRoadBytType", way);
    auto it = m_WayValue.find(way);
    return it == m_WayValue.end() ? 0 : it->second;
}

// Type 1 adds value2 to way value1. Type 0 finds the relation by kind value1 and id value2, adds
// value3 to its favor and replaces its level with value4. Other types are ignored, and m_OldFavor
// and the windows are left alone.
void CharDB::UpdateRelationEndWay(const ValueChangeData& data) {
    ZY_HOTFIX("CharDB.UpdateRelationEndWay", data.m_valueType, data.m_value1, data.m_value2, data.m_value3, data.m_value4);
    if (data.m_valueType == 1) {
        auto [it, isNew] = m_WayValue.try_emplace(static_cast<EEndWayType>(data.m_value1), data.m_value2);
        // A new entry already holds the amount from try_emplace, so adding again would count it
        // twice: 5 then 3 must give 8.
        if (!isNew) it->second = WrapAdd(it->second, data.m_value2);
    } else if (data.m_valueType == 0) {
        FavorMap& leads = m_RelationValue[static_cast<ECharType>(data.m_value1)];
        auto it = leads.find(data.m_value2);
        if (it == leads.end()) {
            leads.emplace(data.m_value2, FavorData(data.m_value4, data.m_value3));
        } else {
            it->second.m_Favor = WrapAdd(it->second.m_Favor, data.m_value3);
            it->second.m_Lv = data.m_value4;
        }
    }
}

const SelectGroup* CharDB::GetSelect(int32_t id) const {
    ZY_HOTFIX_R("CharDB.GetSelect", id);
    for (const SelectGroup& s : m_SelectDatas)
        if (s.m_ID == id) return &s;
    return nullptr;
}

void CharDB::AddSelectData(int32_t id, int32_t select) {
    ZY_HOTFIX("CharDB.AddSelectData", id, select);
    // The first selection stored for an id stands; later ones are ignored.
    if (!GetSelect(id)) m_SelectDatas.emplace_back(id, select);
}

int32_t CharDB::AllCharValue() const {
    ZY_HOTFIX_R("CharDB.AllCharValue");
    int32_t sum = 0;
    for (int32_t i = static_cast<int32_t>(EBaseAttrDataType::eBAD_Start); i <= static_cast<int32_t>(EBaseAttrDataType::eBAD_End);
         ++i)
        sum = WrapAdd(sum, m_DisplayData.GetAttr(static_cast<EBaseAttrDataType>(i)));
    return sum;
}

int32_t CharDB::ShowTeamAllValue() const {
    ZY_HOTFIX_R("CharDB.ShowTeamAllValue");
    if (!DB::IsValid()) return 0;
    const TeamDB* teams = DB::Team();
    const CardDB* cards = DB::Card();
    const TeamData* show = teams ? teams->GetTeamData(static_cast<int32_t>(ETeamType::eTT_Show)) : nullptr;
    if (!show || !cards) return 0;
    int32_t sum = 0;
    const std::vector<int32_t>& ids = show->GetTeamIDList();
    for (size_t i = 0; i < ids.size() && i < static_cast<size_t>(TeamData::TeamShowMemberCount()); ++i) {
        // An empty slot still uses up a position: with a limit of 3, ids 11, 0, 12, 13 count cards
        // 11 and 12.
        if (ids[i] == 0) continue;
        if (const CardData* card = cards->GetCardByID(ids[i])) sum = WrapAdd(sum, card->Reputation);
    }
    return sum;
}

int32_t CharDB::GetReputation() const {
    ZY_HOTFIX_R("CharDB.GetReputation");
    // The division drops the remainder: a team value of 300 and attributes of 250 give 300 + 12 =
    // 312.
    return WrapAdd(ShowTeamAllValue(), AllCharValue() / kReputationDivisor);
}

void CharDB::UpdateSystemLockData(bool isInit, int32_t lockID, bool isLock, bool hasExeNoviceTeach) {
    ZY_HOTFIX("CharDB.UpdateSystemLockData", isInit, lockID, isLock, hasExeNoviceTeach);
    m_SystemLockData.Update(isInit, lockID, isLock, hasExeNoviceTeach);
}

std::string CharDB::RandomSurName() const {
    ZY_HOTFIX_R("CharDB.RandomSurName");
    const std::string* text = RandomText(kSurNameText);
    // If the table or the drawn row is missing, the player's present surname is returned.
    return text ? *text : m_CharData->SurName();
}

std::string CharDB::RandomGiveName() const {
    ZY_HOTFIX_R("CharDB.RandomGiveName");
    const std::string* text = RandomText(kGivenNameText);
    return text ? *text : m_CharData->GivenName();
}

// Adds experience to the player. The old values are saved before the change and the refresh comes
// last, so listeners see both states. The level follows from the new total, and without the level
// table it stays as it was.
void CharDB::GetExp(int32_t amount) {
    ZY_HOTFIX("CharDB.GetExp", amount);
    ::CharData& player = *m_CharData;
    player.m_OldEXP = player.m_EXP;
    player.m_OldLV = player.m_LV;
    player.m_EXP = WrapAdd(player.m_EXP, amount);
    if (const LevelQueryTable* levels = QueryDB::Level()) player.m_LV = levels->GetCompanyLv(player.m_EXP);
    UIManager::OnRefresh(ERefresh::eER_Player, nullptr);
}
