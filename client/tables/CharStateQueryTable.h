#pragma once
// The male leads' current states, keyed by the stage after which each holds.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "client/tables/IQueryTable.h"

class CharStateQueryRow : public IQueryData {
public:
    static constexpr std::string_view TypeName = "CharStateQueryRow";

    int32_t m_Id = 0;
    int32_t m_StageID = 0;
    int32_t m_CharType = 0;
    std::string m_Avatar;
    std::string m_Job;
    std::string m_Content;
    std::string m_Photo;
    std::string m_BackGround;
    int32_t m_NameID = 0;

    int32_t ID() const override { return m_Id; }
    static QueryFields Fields();
};

class CharStateQueryTable : public IQueryTable<CharStateQueryRow> {
public:
    static constexpr std::string_view TypeName = "CharStateQueryTable";
    CharStateQueryTable() : IQueryTable(TypeName) {}
    static std::string GetTableAssetName() { return "C_CharState"; }
    std::string_view GetTableName() const override { return "男角近況表"; }

    // The id index, then the rows by stage in table order (built even when the
    // id index build fails, whose result is passed on).
    bool RuntimeInitQueryTable() override;

    // The state rows attached to a stage, or nothing (never an empty list).
    const std::vector<const CharStateQueryRow*>* GetDataByStageID(int32_t stageID) const;

private:
    std::unordered_map<int32_t, std::vector<const CharStateQueryRow*>> m_StageMap;
};
