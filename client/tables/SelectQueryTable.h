#pragma once
// Options of the story, messenger, live and phone scenes and of the answer and picture mini-games.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "client/tables/IQueryTable.h"
#include "engine/core/OrderedMap.h"

// Effects of choosing an option.
enum class ESelectScoreType : int32_t {
    ESS_None = 0,
    ESS_Stage = 1,
    ESS_Love = 2,
    ESS_Way = 3,
    ESS_Memory = 4,
    ESS_ScoreSelect = 5,
    ESS_LoveLevel = 6,
    ESS_MessageTime = 7,
};

class ZySelectQueryRow : public IQueryData {
public:
    static constexpr std::string_view TypeName = "ZySelectQueryRow";

    int32_t m_Id = 0;
    int32_t m_Group = 0;
    int32_t m_Sequence = 0;
    ESelectScoreType m_ScoreType1{};
    int32_t m_ScoreParam1 = 0;
    int32_t m_ScoreValue1 = 0;
    ESelectScoreType m_ScoreType2{};
    int32_t m_ScoreParam2 = 0;
    int32_t m_ScoreValue2 = 0;
    ESelectScoreType m_ScoreType3{};
    int32_t m_ScoreParam3 = 0;
    int32_t m_ScoreValue3 = 0;
    std::string m_ShortConten;
    std::string m_Content;
    std::string m_Icon;
    int32_t m_Evaluation = 0;

    int32_t ID() const override { return m_Id; }
    static QueryFields Fields();
};

class SelectQueryTable : public IQueryTable<ZySelectQueryRow> {
public:
    static constexpr std::string_view TypeName = "SelectQueryTable";
    SelectQueryTable() : IQueryTable(TypeName) {}
    static std::string GetTableAssetName() { return "C_ZySelect"; }
    std::string_view GetTableName() const override { return "Zy選項表"; }

    // Sequence number -> option of one group.
    using Options = engine::OrderedMap<int32_t, const ZySelectQueryRow*>;

    // The id index, then the options by group and sequence number (built even
    // when the id index build fails, whose result is passed on). A repeated
    // (group, sequence) keeps its first row and is logged.
    bool RuntimeInitQueryTable() override;

    // A group's options by sequence number, or nothing for an absent group.
    const Options* GetDataByGroup(int32_t group) const;

private:
    std::unordered_map<int32_t, Options> m_GroupMapping;
};
