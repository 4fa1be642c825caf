#pragma once
// Test helpers: the sample tables as the client reads them (the "dbs" bundle that
// zy-pack made from content/tables, through the resource loader), the sample
// sheets themselves, and a registry object.
#include <filesystem>
#include <memory>
#include <string>

#include "client/assets/AssetBundleManager.h"
#include "client/assets/IResources.h"
#include "client/assets/ResourceLoader.h"
#include "client/tables/QueryDB.h"
#include "client/tables/SheetTableSource.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "tests/support/LoaderTestSupport.h"
#include "tests/support/TestSupport.h"

namespace tabletest {

inline std::string SampleFolder() { return zytest::SourceDir() + "/content/tables"; }

// A "QueryDB" object with the registry, destroyed with the helper.
class Registry {
public:
    Registry() {
        m_Object = engine::GameObject::Create("QueryDB");
        m_DB = m_Object->AddComponent<QueryDB>();
    }
    ~Registry() {
        if (m_Object) engine::DestroyImmediate(m_Object.get());
    }
    QueryDB* db() const { return m_DB.get(); }

private:
    engine::Ref<engine::GameObject> m_Object;
    engine::Ref<QueryDB> m_DB;
};

// The resource loader over a copy of the packed sample world, its tables read.
class PackedTablesTest : public zytest::EngineTest {
protected:
    struct Host : engine::Behaviour {};
    void SetUp() override {
        EngineTest::SetUp();
        zytest::CopyPackedDevice();
        m_Host = engine::GameObject::Create("Boot")->AddComponent<Host>();
        zytest::StartLoader(m_Host);
    }
    void TearDown() override {
        m_Registry.reset();
        zytest::EndLoader();
        EngineTest::TearDown();
    }
    // The registry filled from the loader, as the boot fills it.
    QueryDB* Fill() {
        m_Registry = std::make_unique<Registry>();
        m_Filled = m_Registry->db()->InitDB(ResourceLoader::Adapter());
        return m_Registry->db();
    }
    Host* m_Host = nullptr;
    std::unique_ptr<Registry> m_Registry;
    bool m_Filled = false;
};

}  // namespace tabletest
