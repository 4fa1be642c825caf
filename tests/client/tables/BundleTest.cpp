// Tables as data assets of an archive: each sheet stored under its table class
// loads as that table, and the registry fills from what the archive gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "client/tables/ItemQueryTable.h"
#include "client/tables/QueryTableClasses.h"
#include "client/tables/TextQueryTable.h"
#include "engine/assets/AssetBundle.h"
#include "engine/core/Files.h"
#include "tests/client/tables/TableSheets.h"

namespace {

class BundleTest : public zytest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        QueryTableClasses::RegisterAssetReaders();
    }
    // An archive of every sample sheet, each under its asset name and table class.
    std::vector<uint8_t> PackSamples(const std::string& extraName = {}, const std::string& extraClass = {},
                                     const std::string& extraPayload = {}) {
        engine::AssetBundleWriter writer("dbs");
        std::vector<std::string> files = engine::Files::ListFiles(tabletest::SampleFolder());
        std::sort(files.begin(), files.end());
        for (const std::string& path : files) {
            std::string text;
            EXPECT_TRUE(engine::Files::ReadAllText(path, text));
            std::string name = engine::Files::FileName(path);
            name = name.substr(0, name.rfind('.'));
            writer.Add(name, QuerySheetReader::PeekClassName(text), std::string_view(text));
        }
        if (!extraName.empty()) writer.Add(extraName, extraClass, std::string_view(extraPayload));
        return writer.Build();
    }
    // As the table generator keeps them: by class, the first asset of a class kept.
    std::map<std::string, std::shared_ptr<IQueryTableInfo>, std::less<>> LoadByClass(engine::AssetBundle& bundle) {
        std::map<std::string, std::shared_ptr<IQueryTableInfo>, std::less<>> byClass;
        for (const engine::AssetPtr& a : bundle.LoadAllAssets("DataAsset"))
            if (auto t = std::dynamic_pointer_cast<IQueryTableInfo>(a)) byClass.try_emplace(a->ClassName(), t);
        return byClass;
    }
};

TEST_F(BundleTest, EveryTableLoadsFromTheArchiveAndFillsTheRegistry) {
    auto bundle = engine::AssetBundle::LoadFromMemory(PackSamples());
    ASSERT_TRUE(bundle);
    auto tables = LoadByClass(*bundle);
    EXPECT_EQ(tables.size(), 67u);
    ASSERT_TRUE(tables.count("TextQueryTable"));
    EXPECT_EQ(tables["TextQueryTable"]->name(), "C_ZyText");

    tabletest::Registry reg;
    EXPECT_TRUE(reg.db()->InitDB([&](std::string_view name) -> IQueryTableInfo* {
        auto it = tables.find(name);
        return it == tables.end() ? nullptr : it->second.get();
    }));
    EXPECT_TRUE(m_Log->errors().empty()) << m_Log->errors().front();
    EXPECT_EQ(QueryDB::Text()->GetDataByID(1017)->m_txt, "與伺服器的連線中斷，是否重新連線？");
    EXPECT_EQ(QueryDB::Item()->GetItemIDByCardID(1001)->m_Id, 201);
}

TEST_F(BundleTest, AMalformedSheetLoadsWithItsFaultsLogged) {
    auto bundle = engine::AssetBundle::LoadFromMemory(PackSamples("C_Extra", "ItemQueryTable", "5\ti\t名\tx\t1\n6\ti\t名\t7"));
    ASSERT_TRUE(bundle);
    auto extra = std::dynamic_pointer_cast<ItemQueryTable>(bundle->LoadAsset("C_Extra", "ItemQueryTable"));
    ASSERT_TRUE(extra);
    EXPECT_EQ(extra->GetDataCount(), 2);
    EXPECT_EQ(m_Log->Count("轉檔錯誤 檔名:C_Extra 表格:Zy物品表 第1列 第4行  欄位為空白或字串錯誤(Enum)"), 1u);
    // The sample's own item sheet comes first in the archive and is the one kept.
    EXPECT_EQ(LoadByClass(*bundle)["ItemQueryTable"]->name(), "C_ZyItem");
}

}  // namespace
