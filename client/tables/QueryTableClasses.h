#pragma once
// Every table class by its class name: the name a table is stored under in the
// "dbs" bundle and fetched by at the fill.
#include <memory>
#include <span>
#include <string_view>

#include "client/tables/IQueryTable.h"

struct QueryTableClass {
    std::string_view className;
    std::shared_ptr<IQueryTableInfo> (*create)();  // an empty table of the class
};

class QueryTableClasses {
public:
    // The 68 table classes: the 67 of the registry in its order, then PVPScheduleQueryTable.
    static std::span<const QueryTableClass> All();
    static const QueryTableClass* Find(std::string_view className);
    // An empty table of the class, or nothing for a name no table class has.
    static std::shared_ptr<IQueryTableInfo> Create(std::string_view className);

    // Registers every table class with the engine's asset readers, so that an
    // archive entry of a table class (a sheet in its text form) loads as that
    // table, rows imported, indexes not yet built. Call once before the table
    // bundle is read; a second call changes nothing.
    static void RegisterAssetReaders();
};
