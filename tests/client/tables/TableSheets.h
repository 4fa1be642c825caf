#pragma once
// Test helpers: the sample sheets of content/tables, and a registry filled from them.
#include <memory>
#include <string>

#include "client/tables/QueryDB.h"
#include "client/tables/SheetTableSource.h"
#include "engine/core/GameObject.h"
#include "tests/support/TestSupport.h"

namespace tabletest {

inline std::string SampleFolder() { return zytest::SourceDir() + "/content/tables"; }

// A "QueryDB" object with the registry, destroyed with the fixture.
class Registry {
public:
    Registry() {
        m_Object = engine::GameObject::Create("QueryDB");
        m_DB = m_Object->AddComponent<QueryDB>();
    }
    ~Registry() { engine::DestroyImmediate(m_Object); }
    QueryDB* db() const { return m_DB; }

private:
    engine::GameObject* m_Object = nullptr;
    QueryDB* m_DB = nullptr;
};

}  // namespace tabletest
