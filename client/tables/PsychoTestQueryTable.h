#pragma once
// Pages of the personality quizzes.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "client/tables/IQueryTable.h"

// Pages of a personality quiz.
enum class EPsychoTestPhase : int32_t {
    ePTP_None = 0,
    ePTP_Cover = 1,
    ePTP_Option = 2,
    ePTP_Result = 3,
};

class PsychoTestQueryRow : public IQueryData {
public:
    static constexpr std::string_view TypeName = "PsychoTestQueryRow";

    int32_t m_Id = 0;
    int32_t m_Group = 0;
    EPsychoTestPhase m_Phase{};
    int32_t m_PhaseValue = 0;
    int32_t m_Result = 0;
    int32_t m_Title = 0;
    int32_t m_Content = 0;
    std::string m_Image;
    int32_t m_Mail = 0;

    int32_t ID() const override { return m_Id; }
    static QueryFields Fields();
};

class PsychoTestQueryTable : public IQueryTable<PsychoTestQueryRow> {
public:
    static constexpr std::string_view TypeName = "PsychoTestQueryTable";
    PsychoTestQueryTable() : IQueryTable(TypeName) {}
    static std::string GetTableAssetName() { return "C_PsychoTest"; }
    std::string_view GetTableName() const override { return "心理測驗表"; }

    // The id index, then the quiz indexes over every row, whatever the id index
    // build reported (its result is the table's). A later cover of a quiz
    // replaces an earlier one; rows of other phases are in no index.
    bool RuntimeInitQueryTable() override;

    using RowList = std::vector<const PsychoTestQueryRow*>;
    // The cover, the options and the results of a quiz; nothing for an absent quiz.
    const PsychoTestQueryRow* GetPsychoTestCoverByGroup(int32_t group) const;
    const RowList* GetPsychoTestOptionsByGroup(int32_t group) const;
    const RowList* GetPsychoTestResultsByGroup(int32_t group) const;

private:
    std::unordered_map<int32_t, const PsychoTestQueryRow*> m_PsychoTestCovers;
    std::unordered_map<int32_t, RowList> m_PsychoTestOptionLists;
    std::unordered_map<int32_t, RowList> m_PsychoTestResultLists;
};
