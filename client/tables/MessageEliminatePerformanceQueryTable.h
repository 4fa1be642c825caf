#pragma once
// The timeline of a message-elimination game.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "client/tables/IQueryTable.h"

// What a message of the elimination game is.
enum class EEliminateAction : int32_t {
    eEA_None = 0,
    eEA_NoEliminate = 1,
    eEA_EliminateAttr1 = 2,
    eEA_EliminateAttr2 = 3,
    eEA_EliminateAttr3 = 4,
    eEA_EliminateAttr4 = 5,
};

class MessageEliminatePerformanceQueryRow : public IQueryData {
public:
    static constexpr std::string_view TypeName = "MessageEliminatePerformanceQueryRow";

    int32_t m_Id = 0;
    int32_t m_Group = 0;
    std::string m_CharImg;
    EEliminateAction m_EliminateAction{};
    float m_Timing = 0;

    int32_t ID() const override { return m_Id; }
    static QueryFields Fields();
};

class MessageEliminatePerformanceQueryTable : public IQueryTable<MessageEliminatePerformanceQueryRow> {
public:
    static constexpr std::string_view TypeName = "MessageEliminatePerformanceQueryTable";
    MessageEliminatePerformanceQueryTable() : IQueryTable(TypeName) {}
    static std::string GetTableAssetName() { return "C_MessageEliminatePerformance"; }
    std::string_view GetTableName() const override { return "訊息消除表演表"; }
};
