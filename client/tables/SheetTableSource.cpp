/*
 * Turns sheet texts into table objects and keeps them by class name. LoadFolder passes each
 * readable file that names a class to LoadSheet, which creates the table, imports the text and
 * stores the result in m_Tables; FetchTable and Remove work on that map. Tables are only imported
 * here, and their runtime indexes are not built.
 */
#include "client/tables/SheetTableSource.h"

#include <algorithm>
#include <vector>

#include "client/tables/QueryTableClasses.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/text/Format.h"

int SheetTableSource::LoadFolder(const std::string& folder) {
    if (!engine::Files::IsDirectory(folder)) {
        engine::Debug::LogError(engine::Format("SheetTableSource: no folder {0}", folder));
        return 0;
    }
    std::vector<std::string> files = engine::Files::ListFiles(folder);
    // Sorting fixes which sheet wins when two name the same class: the one whose path sorts first
    // is kept, whatever order the folder listing had.
    std::sort(files.begin(), files.end());
    int read = 0;
    std::string text;
    for (const std::string& path : files) {
        if (!engine::Files::ReadAllText(path, text)) {
            engine::Debug::LogError(engine::Format("SheetTableSource: cannot read {0}", path));
            continue;
        }
        // Skipped before LoadSheet, which would log an error for an empty class name.
        if (QuerySheetReader::PeekClassName(text).empty()) continue;
        if (LoadSheet(text, engine::Files::FileName(path))) ++read;
    }
    return read;
}

bool SheetTableSource::LoadSheet(std::string_view text, std::string_view fileName) {
    const std::string className = QuerySheetReader::PeekClassName(text);
    // An unknown class is reported before the duplicate check; for a duplicate, this new table is
    // simply dropped and the stored one stays untouched.
    std::shared_ptr<IQueryTableInfo> table = QueryTableClasses::Create(className);
    if (!table) {
        engine::Debug::LogError(engine::Format("SheetTableSource: {0} names no table class ({1})", fileName, className));
        return false;
    }
    if (m_Tables.contains(className)) {
        engine::Debug::LogError(engine::Format("SheetTableSource: {0} is a second sheet of {1}", fileName, className));
        return false;
    }
    table->ImportSheet(text, fileName);
    m_Tables.emplace(className, std::move(table));
    return true;
}

IQueryTableInfo* SheetTableSource::FetchTable(std::string_view className) const {
    auto it = m_Tables.find(className);
    // The map keeps ownership, so the pointer lasts only while the table is held there or by
    // another shared owner.
    return it == m_Tables.end() ? nullptr : it->second.get();
}

std::shared_ptr<IQueryTableInfo> SheetTableSource::Remove(std::string_view className) {
    auto it = m_Tables.find(className);
    if (it == m_Tables.end()) return nullptr;
    // Moved out before the erase so the table survives it; afterwards a sheet of the same class
    // can be loaded again.
    std::shared_ptr<IQueryTableInfo> table = std::move(it->second);
    m_Tables.erase(it);
    return table;
}
