#pragma once
// Replayable memories.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "client/tables/IQueryTable.h"
#include "engine/core/OrderedMap.h"

// Whose memory.
enum class EMemoryType : int32_t {
    eMT_None = 0,
    eMT_Char1 = 1,
    eMT_Char2 = 2,
    eMT_Char3 = 3,
    eMT_Char4 = 4,
    eMT_Same = 5,
};

// Pages of a memory type.
enum class EMemoryDetailType : int32_t {
    eMDT_None = 0,
    eMDT_Main = 1,
    eMDT_Card = 2,
    eMDT_Special = 3,
    eMDT_Record = 4,
};

// What saves a memory.
enum class EMeomrySaveCondition : int32_t {
    eMSC_None = 0,
    eMSC_Stage = 1,
    eMSC_Outdoor = 2,
    eMSC_Activity = 3,
};

class MemoryQueryRow : public IQueryData {
public:
    static constexpr std::string_view TypeName = "MemoryQueryRow";

    int32_t m_Id = 0;
    EMemoryType m_MemoryType{};
    EMemoryDetailType m_MemoryDetailType{};
    int32_t m_Sort = 0;
    std::string m_MemoryName;
    std::string m_SubTitle;
    std::string m_EventName;
    int32_t m_SelectMemory = 0;
    EMeomrySaveCondition m_SaveCondition{};
    int32_t m_SaveValue = 0;
    int32_t m_Show = 0;
    int32_t m_StageTextID = 0;

    int32_t ID() const override { return m_Id; }
    static QueryFields Fields();
};

class MemoryQueryTable : public IQueryTable<MemoryQueryRow> {
public:
    static constexpr std::string_view TypeName = "MemoryQueryTable";
    MemoryQueryTable() : IQueryTable(TypeName) {}
    static std::string GetTableAssetName() { return "C_Memory"; }
    std::string_view GetTableName() const override { return "回憶表"; }

    // The id index, then the memory indexes; those are built only when the id
    // index build succeeded. Each page is put in ascending m_Sort order here,
    // once: rows of equal sort value keep their table order.
    bool RuntimeInitQueryTable() override;

    using IdMap = engine::OrderedMap<int32_t, const MemoryQueryRow*>;
    using RowList = std::vector<const MemoryQueryRow*>;
    // Whose memories by id, in table order, or nothing.
    const IdMap* GetMemoryByType(EMemoryType type) const;
    // One page of them in ascending m_Sort order: the same list at every call, or
    // the shared empty list when the type or the page has no rows. Hidden
    // memories (m_Show 0) are in it; the screens leave them out.
    const RowList& GetMemoryByType(EMemoryType type, EMemoryDetailType detailType) const;

private:
    std::unordered_map<EMemoryType, IdMap> m_AllMemory;
    std::unordered_map<EMemoryType, std::unordered_map<EMemoryDetailType, RowList>> m_DetailMemory;
    const RowList m_EmptyList;
};
