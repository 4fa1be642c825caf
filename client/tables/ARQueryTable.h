#pragma once
// Character pictures of the AR camera.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "client/tables/IQueryTable.h"

// Whose AR picture.
enum class EARType : int32_t {
    eART_None = 0,
    eART_Char1 = 1,
    eART_Char2 = 2,
    eART_Char3 = 3,
    eART_Char4 = 4,
    eART_Other = 5,
};

class ARQueryRow : public IQueryData {
public:
    static constexpr std::string_view TypeName = "ARQueryRow";

    int32_t m_Id = 0;
    EARType m_Type{};
    int32_t m_Sort = 0;
    std::string m_ImgFile;
    std::string m_ImgName;
    std::string m_From;

    int32_t ID() const override { return m_Id; }
    static QueryFields Fields();
};

class ARQueryTable : public IQueryTable<ARQueryRow> {
public:
    static constexpr std::string_view TypeName = "ARQueryTable";
    ARQueryTable() : IQueryTable(TypeName) {}
    static std::string GetTableAssetName() { return "C_AR"; }
    std::string_view GetTableName() const override { return "AR表"; }

    // The id index, then the type index over every row, whatever the id index
    // build reported (its result is the table's).
    bool RuntimeInitQueryTable() override;

    using RowList = std::vector<const ARQueryRow*>;
    // Whose pictures, in table order, or nothing.
    const RowList* GetListByType(EARType type) const;

private:
    std::unordered_map<EARType, RowList> m_GroupMapping;
};
