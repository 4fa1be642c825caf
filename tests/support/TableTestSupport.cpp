/*
 * Creates one table for each listed class, imports the sheet text given under its class name, then
 * has QueryDB initialise through a lookup by that name. The tables stay owned here, while the
 * lookup hands out raw pointers.
 */
#include "tests/support/TableTestSupport.h"

#include "client/tables/QueryDB.h"
#include "client/tables/QueryTableClasses.h"
#include "engine/core/GameObject.h"

namespace zytest {

SheetRegistry::SheetRegistry(const std::map<std::string, std::string>& sheets) {
    bool imported = true;
    for (const QueryTableClass& c : QueryTableClasses::All()) {
        std::shared_ptr<IQueryTableInfo> table = c.create();
        auto it = sheets.find(std::string(c.className));
        // The import stands left of && so that a sheet is still imported after an earlier one
        // failed.
        if (it != sheets.end()) imported = table->ImportSheet(it->second, it->first + ".tsv") && imported;
        m_Tables.push_back(std::move(table));
    }
    engine::GameObject* go = engine::GameObject::Create("QueryDB");
    m_Object = go;
    m_DB = go->AddComponent<QueryDB>();
    m_Ok = m_DB->InitDB([this](std::string_view name) -> IQueryTableInfo* {
        for (auto& t : m_Tables)
            if (t->GetTableClassName() == name) return t.get();
        return nullptr;
    }) && imported;
}

SheetRegistry::~SheetRegistry() {
    if (m_Object) engine::DestroyImmediate(m_Object.get());
}

}  // namespace zytest
