/*
 * Records owned furniture amounts by kind, taking the kind from the item's table row, and keeps
 * the room layout as one value replaced whole.
 */
#include "client/store/social/FurnitureDB.h"

#include <algorithm>

#include "client/tables/QueryDB.h"
#include "engine/core/HotPatch.h"

void FurnitureDB::UpdateFurnitureData(int32_t id, int32_t amount) {
    ZY_HOTFIX("FurnitureDB.UpdateFurnitureData", id, amount);
    const FurnitureQueryTable* table = QueryDB::Furniture();
    const FurnitureQueryRow* row = table ? table->GetDataByID(id) : nullptr;
    if (!row) return;
    std::vector<FurniteData>* list = m_FurnitureMap.Find(row->m_Furniture);
    if (!list) {
        m_FurnitureMap.Set(row->m_Furniture, std::vector<FurniteData>{FurniteData(id, amount)});
        return;
    }
    auto held = std::find_if(list->begin(), list->end(), [id](const FurniteData& f) { return f.m_ID == id; });
    // The amount replaces the old one instead of adding to it: 3 and then 5 leaves 5. An amount of
    // zero keeps its entry, so a listed item is not necessarily owned.
    if (held != list->end())
        held->m_Amount = amount;
    else
        list->emplace_back(id, amount);
}

void FurnitureDB::UpdateFurnitureLayoutData(const FurnitureLayoutData& furnitureLayoutData) {
    ZY_HOTFIX("FurnitureDB.UpdateFurnitureLayoutData");
    m_FurnitureLayoutData = furnitureLayoutData;
}
