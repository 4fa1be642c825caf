#pragma once
// Lines and magazine pages of the stage result, by star grade.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "client/tables/IQueryTable.h"
#include "engine/core/OrderedMap.h"

// Star grades of a stage result.
enum class EStarAppraiseType : int32_t {
    eSA_Zero = 0,
    eSA_One = 1,
    eSA_Two = 2,
    eSA_Three = 3,
};

class StarAppraiseQueryRow : public IQueryData {
public:
    static constexpr std::string_view TypeName = "StarAppraiseQueryRow";

    int32_t m_Id = 0;
    EStarAppraiseType m_Type{};
    std::string m_CardID;
    std::string m_StringContent;
    int32_t m_StageID = 0;
    std::string m_MagCardID;
    std::string m_MagTitle;
    std::string m_MagContent;

    int32_t ID() const override { return m_Id; }
    static QueryFields Fields();
};

class StarAppraiseQueryTable : public IQueryTable<StarAppraiseQueryRow> {
public:
    static constexpr std::string_view TypeName = "StarAppraiseQueryTable";
    StarAppraiseQueryTable() : IQueryTable(TypeName) {}
    static std::string GetTableAssetName() { return "C_StarAppraise"; }
    std::string_view GetTableName() const override { return "星級評價表"; }

    using Rows = std::vector<const StarAppraiseQueryRow*>;

    // The id index, then the rows by stage and grade (built even when the id
    // index build fails, whose result is passed on).
    bool RuntimeInitQueryTable() override;

    // The lines of a stage and grade. A stage without rows of its own uses the
    // rows of stage 0; nothing when the grade has no rows there.
    const Rows* GetStarAppraises(int32_t stageID, EStarAppraiseType type) const;

private:
    std::unordered_map<int32_t, std::unordered_map<EStarAppraiseType, Rows>> m_StageMapping;
};
