#pragma once
// The inventory's records: one item entry, one timed training slot of the
// company, and the refresh payload that carries a list of entries to the
// screens. Nothing observes the entries: screens learn of changes from the
// item flow's refresh codes.
#include <cstdint>
#include <memory>
#include <vector>

#include "client/common/ISubject.h"
#include "client/tables/TableEnums.h"
#include "client/common/Refresh.h"

class ZyItemQueryRow;

// State of a training slot.
enum class EPartType : int32_t {
    ePT_None = 0,
    ePT_Using = 1,  // counting down
    ePT_Finish = 2,
    ePT_Waiting = 3,
};

// Kind of a dropped entry in a drop notice.
enum class EDropItemType : int32_t {
    eDIT_None = 0,
    eDIT_Normal = 1,
    eDIT_Extra = 2,
};

// One item entry: the server's unique id (0 for entries the client builds to
// show drops and notices), the amount and the item row. An id missing from the
// item table logs an error and leaves the entry without a row at amount 0.
class ZyItemData : public ISubject {
public:
    ZyItemData(int32_t uid, int32_t itemID);

    int32_t UID = 0;
    int32_t Amount = 0;
    // Set at construction only; nothing for an unknown item id.
    const ZyItemQueryRow* ItemQueryRow() const { return m_ItemQueryRow; }
    // The row's id, or 0 without a row.
    int32_t ItemID() const;

private:
    const ZyItemQueryRow* m_ItemQueryRow = nullptr;
};

// One timed training slot of the company (the company flow fills them in
// order, the countdown manager advances them).
class PartItemData : public ISubject {
public:
    // An unknown item id logs as ZyItemData does and leaves state, seconds and position at 0.
    PartItemData(int32_t itemID, EPartType state, int32_t showCDTime, int32_t loc);

    const ZyItemQueryRow* ItemQueryRow() const { return m_ItemQueryRow; }

    EPartType m_ItemState = EPartType::ePT_None;
    int32_t m_ShowCDTime = 0;  // seconds left
    int32_t m_Loc = 0;         // position in the list, from 0

private:
    const ZyItemQueryRow* m_ItemQueryRow = nullptr;
};

// Refresh payload: a list of entries (the entries of one drop notice, ...).
class ItemUpdateData : public IRefreshData {
public:
    using ItemList = std::vector<std::shared_ptr<ZyItemData>>;
    const ItemList& Items() const { return m_Items; }
    ItemList& Items() { return m_Items; }
    void Items(ItemList items) { m_Items = std::move(items); }
    void AddItem(std::shared_ptr<ZyItemData> item) { m_Items.push_back(std::move(item)); }

private:
    ItemList m_Items;
};
