#pragma once
// Layers of each sublimation group.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "client/tables/IQueryTable.h"
#include "engine/core/OrderedMap.h"

// Kinds of sublimation layer effect.
enum class ESublimationUnlockType : int32_t {
    eSUT_None = 0,
    eSUT_Item = 1,
    eSUT_LevelBound = 2,
    eSUT_Heart = 3,
    eSUT_Date = 4,
};

class CardSublimationQueryRow : public IQueryData {
public:
    static constexpr std::string_view TypeName = "CardSublimationQueryRow";

    int32_t m_Id = 0;
    int32_t m_Group = 0;
    int32_t m_Layer = 0;
    int32_t m_StarLimit = 0;
    std::string m_Icon;
    ESublimationUnlockType m_UnlockType{};
    int32_t m_Var1 = 0;
    int32_t m_Var2 = 0;
    int32_t m_Attr1 = 0;
    int32_t m_Attr2 = 0;
    int32_t m_Attr3 = 0;
    int32_t m_Attr4 = 0;
    int32_t m_AbilityTip = 0;
    int32_t m_Item1 = 0;
    int32_t m_Item1Num = 0;
    int32_t m_Item2 = 0;
    int32_t m_Item2Num = 0;
    int32_t m_Item3 = 0;
    int32_t m_Item3Num = 0;

    int32_t ID() const override { return m_Id; }
    static QueryFields Fields();
};

class CardSublimationQueryTable : public IQueryTable<CardSublimationQueryRow> {
public:
    static constexpr std::string_view TypeName = "CardSublimationQueryTable";
    CardSublimationQueryTable() : IQueryTable(TypeName) {}
    static std::string GetTableAssetName() { return "C_CardSublimation"; }
    std::string_view GetTableName() const override { return "卡牌昇華表"; }

    // Layer -> row of one sublimation group.
    using Layers = engine::OrderedMap<int32_t, const CardSublimationQueryRow*>;

    // The id index, then the index by group and layer (built even when the id
    // index build fails, whose result is passed on). A repeated (group, layer)
    // keeps its first row and is logged.
    bool RuntimeInitQueryTable() override;

    // A group's layers, or nothing.
    const Layers* GetDataByGroup(int32_t group) const;
    // One layer of a group, or nothing when the group or the layer is absent.
    const CardSublimationQueryRow* GetDataByGroupLayer(int32_t group, int32_t layer) const;

private:
    engine::OrderedMap<int32_t, Layers> m_GroupMapping;
};
