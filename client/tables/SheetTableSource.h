#pragma once
// Tables read straight from a folder of sheets in their text form, as the
// authoring side reads them (the running client takes its tables from the
// "dbs" bundle through the resource loader). Each sheet names its table class
// in its "#class" directive; files without one are skipped.
//
//   SheetTableSource sheets;
//   sheets.LoadFolder(zytest::SourceDir() + "/content/tables");
//   db->InitDB(sheets.Fetcher());
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "client/tables/IQueryTable.h"
#include "client/tables/QueryDB.h"

class SheetTableSource {
public:
    // Reads every sheet of the folder (not below it). A sheet of an unknown
    // class, or a second sheet of a class already read, is logged and skipped.
    // The number of tables read; 0 when the folder cannot be read.
    int LoadFolder(const std::string& folder);
    // Reads one sheet's text into a new table of its class; false when the
    // sheet names no known class or that class is already read.
    bool LoadSheet(std::string_view text, std::string_view fileName);

    // The table of that class, or nothing.
    IQueryTableInfo* FetchTable(std::string_view className) const;
    QueryDB::TableFetcher Fetcher() const {
        return [this](std::string_view className) { return FetchTable(className); };
    }
    // Takes a table out (for a test that wants a table missing).
    std::shared_ptr<IQueryTableInfo> Remove(std::string_view className);
    size_t Count() const { return m_Tables.size(); }

private:
    std::map<std::string, std::shared_ptr<IQueryTableInfo>, std::less<>> m_Tables;
};
