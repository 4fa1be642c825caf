#pragma once
// Rewards for the stars gathered in a chapter.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "client/tables/IQueryTable.h"
#include "client/tables/TableEnums.h"
#include "engine/core/OrderedMap.h"

class StarAmountQueryRow : public IQueryData {
public:
    static constexpr std::string_view TypeName = "StarAmountQueryRow";

    int32_t m_ID = 0;
    EStageClassType m_Class{};
    EStageType m_Type{};
    int32_t m_Chapter = 0;
    int32_t m_StateStar = 0;
    int32_t m_RewardVar1 = 0;
    int32_t m_RewardVar2 = 0;

    int32_t ID() const override { return m_ID; }
    static QueryFields Fields();
};

class StarAmountQueryTable : public IQueryTable<StarAmountQueryRow> {
public:
    static constexpr std::string_view TypeName = "StarAmountQueryTable";
    StarAmountQueryTable() : IQueryTable(TypeName) {}
    static std::string GetTableAssetName() { return "C_StarAmount"; }
    std::string_view GetTableName() const override { return "累計通關星數表"; }

    using Rows = std::vector<const StarAmountQueryRow*>;

    // The id index, then the rows by stage class, stage type and chapter; the
    // index is built only when the id index build succeeded.
    bool RuntimeInitQueryTable() override;

    // The first row of the chapter, in table order, needing exactly `stars`; or nothing.
    const StarAmountQueryRow* GetStarAmountRow(EStageClassType stageClass, EStageType type, int32_t chapter, int32_t stars) const;
    // The chapter's rows in table order, or nothing.
    const Rows* GetStarAmountListRow(EStageClassType stageClass, EStageType type, int32_t chapter) const;

    // Stage class -> stage type -> chapter -> rows in table order.
    engine::OrderedMap<EStageClassType, engine::OrderedMap<EStageType, engine::OrderedMap<int32_t, Rows>>> m_StarDic;
};
