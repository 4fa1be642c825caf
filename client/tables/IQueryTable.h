#pragma once
// Table bases. A table holds its rows in table order and, once built at the
// fill, an id index; lookups hand out the stored rows themselves (const: no
// caller changes a row).
//
// Each table lives in client/tables/<TableClass>.h/.cpp with its row class and
// the enumerations its rows use; its rows are the sheet content/tables/<asset
// name>.tsv, which content/tables/pack.json maps to the table class for zy-pack.
//
// A concrete table names itself three ways:
//
//   class CurrencyQueryTable : public IQueryTable<CurrencyQueryRow> {
//   public:
//       static constexpr std::string_view TypeName = "CurrencyQueryTable";  // its class in "dbs"
//       CurrencyQueryTable() : IQueryTable(TypeName) {}
//       static std::string GetTableAssetName() { return "C_Currency"; }
//       std::string_view GetTableName() const override { return "貨幣表"; }   // sheet name
//   };
//
// and may replace RuntimeInitQueryTable to build further indexes, running the
// base build first. Indexes hold pointers to the stored rows, which never move
// once the table is built (ItemQueryTable is a worked example):
//
//   bool ItemQueryTable::RuntimeInitQueryTable() {
//       if (!IQueryTable::RuntimeInitQueryTable()) return false;   // or keep the result and go on
//       for (const ZyItemQueryRow& row : m_TableData) m_TypeDic[row.m_Type].push_back(&row);
//       return true;
//   }
//
// The registry runs the build once per table object (BuildOnce).
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "client/tables/ExcelParserDebugTool.h"
#include "client/tables/IQueryData.h"
#include "client/tables/MissingRowLog.h"
#include "client/tables/QueryIdIndex.h"
#include "client/tables/QueryRowFill.h"
#include "client/tables/QuerySheet.h"
#include "engine/assets/Asset.h"
#include "engine/core/Log.h"
#include "engine/text/Format.h"

// A table is an engine data asset whose class is its table class, so the
// table bundle stores and hands it out by that name.
class IQueryTableInfo : public engine::DataAsset {
public:
    explicit IQueryTableInfo(std::string_view typeName) : DataAsset({}, std::string(typeName)) {}

    // The sheet name, used in messages.
    virtual std::string_view GetTableName() const = 0;
    // Builds the table's indexes; true when all went well.
    virtual bool RuntimeInitQueryTable() = 0;
    // The table's class name: the name it is stored and fetched under.
    std::string_view GetTableClassName() const { return ClassName(); }
    virtual int32_t GetDataCount() const = 0;

    // The asset name of table class T; an empty one is logged.
    template <class T>
    static std::string GetTableAssetName();

    // Fills the rows from a sheet in its text form (QuerySheet.h), appending to
    // what the table holds. `fileName` names the sheet in importer messages.
    // True when no cell failed to convert.
    virtual bool ImportSheet(std::string_view text, std::string_view fileName) = 0;

    // Runs RuntimeInitQueryTable the first time only and keeps its result, so a
    // second fill over the same table object never indexes its rows twice.
    bool BuildOnce() {
        if (!m_Built) {
            m_Built = true;
            m_BuildResult = RuntimeInitQueryTable();
        }
        return m_BuildResult;
    }
    bool IsBuilt() const { return m_Built; }

private:
    bool m_Built = false;
    bool m_BuildResult = false;
};

template <class T>
class IQueryTable : public IQueryTableInfo {
public:
    using Row = T;
    explicit IQueryTable(std::string_view typeName) : IQueryTableInfo(typeName) {}

    // Id 0 gives nothing silently; an id the index lacks gives nothing and is logged
    // once in a run (MissingRowLog.h).
    const T* GetDataByID(int32_t id) const {
        if (id == 0) return nullptr;
        auto it = m_DictTable.find(id);
        if (it != m_DictTable.end()) return it->second;
        MissingRowLog::Report(this, T::TypeName, GetTableName(), id);
        return nullptr;
    }
    const T* GetDataByIndex(int32_t index) const {
        if (index < 0 || index >= static_cast<int32_t>(m_TableData.size())) return nullptr;
        return &m_TableData[static_cast<size_t>(index)];
    }
    int32_t GetDataCount() const override { return static_cast<int32_t>(m_TableData.size()); }
    const std::vector<T>& GetData() const { return m_TableData; }
    // The id of the last row in table order (not the largest id); 0 for an empty table.
    int32_t GetMaxID() const { return m_TableData.empty() ? 0 : m_TableData.back().ID(); }
    // Empties the row list; the id index keeps the rows it holds, as do the
    // table's other indexes (the rows are kept alive for them).
    void ClearQueryTable() {
        if (!m_TableData.empty()) m_Retired.push_back(std::move(m_TableData));
        m_TableData.clear();
    }

    // The id index build.
    bool RuntimeInitQueryTable() override {
        bool result = true;
        m_DictTable.reserve(m_DictTable.size() + m_TableData.size());
        for (size_t i = 0; i < m_TableData.size(); ++i) {
            const T& row = m_TableData[i];
            const int32_t id = row.ID();
            if (id == std::numeric_limits<int32_t>::min()) {
                engine::Debug::LogError(engine::Format("{0} ID:{1} Error", T::TypeName, id));
                return false;
            }
            if (!m_DictTable.try_emplace(id, &row).second) {
                engine::Debug::LogError(
                    engine::Format("Table:{0} ID Repeating:{1} In Row:{2}", GetTableName(), id, static_cast<int64_t>(i)));
                result = false;
            }
        }
        return result;
    }

    bool ImportSheet(std::string_view text, std::string_view fileName) override {
        if (IsBuilt()) {
            // The indexes point into the row list; an indexed table never grows.
            engine::Debug::LogError(engine::Format("ImportSheet {0}: {1} is already indexed", fileName, GetTableClassName()));
            return false;
        }
        QuerySheetReader reader(text);
        ExcelParserDebugTool::m_FileName.assign(fileName);
        ExcelParserDebugTool::m_TableName.assign(GetTableName());
        ExcelParserDebugTool::m_ParserError = false;
        m_TableData.reserve(m_TableData.size() + QuerySheetReader::CountLines(text));
        std::optional<QueryRowPlan> plan;
        while (reader.Next()) {
            ExcelParserDebugTool::m_Row = reader.lineNumber();
            ExcelParserDebugTool::m_Col = 0;
            T& row = m_TableData.emplace_back();
            if (!plan) plan.emplace(row, T::Fields());
            query_fill::FillRow<T>(row, reader.version(), *plan, reader.cells());
        }
        m_Version = reader.version();
        m_VerTimeStamp = reader.timeStamp();
        return !ExcelParserDebugTool::m_ParserError;
    }

    // Stored with the table; nothing in the client reads them.
    float m_Version = 0;
    int64_t m_VerTimeStamp = 0;

protected:
    std::vector<T> m_TableData;
    QueryIdIndex<const T*> m_DictTable;

private:
    std::vector<std::vector<T>> m_Retired;  // rows cleared while indexes still point at them
};

template <class T>
std::string IQueryTableInfo::GetTableAssetName() {
    std::string name = T::GetTableAssetName();
    if (name.empty()) engine::Debug::LogError(engine::Format("class {0} GetTableAssetName() Method not found!", T::TypeName));
    return name;
}
