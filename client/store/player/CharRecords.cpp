/*
 * Computes the derived values of the small store records from the query tables: displayed
 * attribute totals, card rows for fragment stacks, and expert values. Records look up their table
 * row once, on construction, and hold a plain pointer to it without owning it.
 */
#include "client/store/player/CharRecords.h"

#include "client/store/core/DB.h"
#include "client/store/player/CardDB.h"
#include "client/store/player/CharDB.h"
#include "client/tables/CardQueryTable.h"
#include "client/tables/ExpertQueryTable.h"
#include "client/tables/LevelQueryTable.h"
#include "client/tables/QueryDB.h"
#include "engine/core/HotPatch.h"

int32_t DisplayCharData::GetAttr(EBaseAttrDataType type) const {
    const int32_t* v = m_BaseAttr.Find(type);
    return v ? *v : 0;
}

void DisplayCharData::CaculateAttr() {
    ZY_HOTFIX("DisplayCharData.CaculateAttr");
    if (!DB::IsValid()) return;
    CharDB* chars = DB::Char();
    if (!chars) return;
    const CardDB* cards = DB::Card();
    const LevelQueryTable* levels = QueryDB::Level();
    BaseAttrMap totals;
    // Walks the existing totals, so a key must already be in m_BaseAttr to be shown; new ones are
    // never added here. Results go to a separate map because the old totals are still being read.
    for (const auto& [key, old] : m_BaseAttr) {
        const BaseAttrData* attr = chars->GetCharData()->BaseAttr().Find(key);
        if (!attr) continue;
        const ZyLevelQueryRow* row = levels ? levels->GetDataByID(attr->m_LV) : nullptr;
        if (!row) {
            totals.Set(key, old);
            continue;
        }
        // A level value of 120 with an expert bonus of 15 gives 135; without a card store or bonus
        // it stays 120.
        int32_t total = row->m_AttrValue;
        if (cards)
            if (const int32_t* bonus = cards->ExpertAttr().Find(key))
                total = static_cast<int32_t>(static_cast<uint32_t>(total) + static_cast<uint32_t>(*bonus));
        totals.Set(key, total);
    }
    m_BaseAttr = std::move(totals);
}

ClipData::ClipData(int32_t id, int32_t num) : ID(id), Num(num) {
    if (const CardQueryTable* table = QueryDB::Card()) data = table->GetDataByID(id);
}

bool ClipData::IsEnough() const { return data && Num >= data->m_ComposeNum; }

ExpertData::ExpertData(int32_t id, int32_t lv) : ID(id), Lv(lv) {
    if (const ExpertQueryTable* table = QueryDB::Expert()) data = table->GetDataByID(id);
    CaculateValue();
}

// Reads the current Lv, so call it again after changing the level. During construction a missing
// level row leaves Value at 0.
void ExpertData::CaculateValue() {
    ZY_HOTFIX("ExpertData.CaculateValue");
    const LevelQueryTable* levels = QueryDB::Level();
    if (const ZyLevelQueryRow* row = levels ? levels->GetDataByID(Lv) : nullptr) Value = row->m_ExpertValue;
}
