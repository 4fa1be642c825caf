// A bundle damaged on the device at its listed size: the start-up check trusts its
// CRC record, so the damage shows only once the bundle is read. The reader that
// finds it drops the record, and the next patch run reads the file again and
// fetches it. The device and the patch tree are zy-pack's, served by the real
// sample server; the bundles are read by the real resource loader.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "client/assets/ResourceLoader.h"
#include "client/boot/AssetBundlePatch.h"
#include "client/assets/Generators.h"
#include "client/ui/framework/HintUI.h"
#include "engine/core/Files.h"
#include "engine/core/GameObject.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/template/Template.h"
#include "native/patch/CrcTable.h"
#include "tests/client/boot/PatchTestSupport.h"
#include "tests/support/LoaderTestSupport.h"
#include "tests/support/ZyServerProcess.h"

namespace {

class DamagedBundleTest : public patchtest::PatchTest {
protected:
    void SetUp() override {
        PatchTest::SetUp();
        engine::PlayerPrefs::SetInt("USE_OBB", 1);
        m_Host = engine::GameObject::Create("host")->AddComponent<patchtest::Host>();
        m_Server = std::make_unique<patchtest::PatchServer>(zytest::PackedServerDir());
        Start();
    }
    // One patch run to its end, every dialog closed; false when it showed a failure.
    bool Patch() {
        AssetBundlePatch* p = patchtest::MakePatchView();
        bool done = false, failed = false, closing = false;
        m_Host->StartRoutine(patchtest::RunPatch(p, &done));
        const bool ended = m_Rt->Until(
            [&] {
                if (!HintUI::IsVisible()) {
                    closing = false;
                } else if (!closing) {
                    closing = true;
                    failed |= HintUI::Main()->m_TxtTitle->text() == "Download Error";
                    HintUI::Main()->CloseWindow();
                }
                return done;
            },
            60);
        engine::Destroy(p->gameObject());
        return ended && !failed;
    }
    // What a start reads after its patch run: the tables, the scripts, the home screen.
    struct Reads {
        size_t tables = 0, scripts = 0;
        bool home = false;
    };
    Reads ReadAsAStartDoes() {
        Reads r;
        auto* host = engine::GameObject::Create("loader")->AddComponent<patchtest::Host>();
        zytest::StartLoader(host);
        ILoadAdapter* loader = ResourceLoader::Adapter();
        r.tables = ResourceLoader::Instance()->m_dbGenerator->TableCount();
        LuaFileDict scripts;
        if (loader->LoadLua(scripts)) r.scripts = scripts.size();
        bool answered = false;
        loader->RequestUI("ui_menu", [&](std::shared_ptr<engine::Template> t) {
            answered = true;
            r.home = t != nullptr;
        });
        m_Rt->Until([&] { return answered || loader->IsReady(); }, 10);
        zytest::EndLoader();
        engine::Destroy(host->gameObject());
        Frames(1);
        return r;
    }
    std::vector<uint8_t> Local(const std::string& name) {
        std::vector<uint8_t> b;
        engine::Files::ReadAllBytes(m_Data + name, b);
        return b;
    }
    std::vector<uint8_t> Served(const std::string& name) {
        std::vector<uint8_t> b;
        engine::Files::ReadAllBytes(zytest::PackedServerDir() + "/Android/" + name, b);
        return b;
    }

    patchtest::Host* m_Host = nullptr;
};

TEST_F(DamagedBundleTest, ADamagedBundleLosesItsRecordWhenReadAndTheNextPatchFetchesIt) {
    ASSERT_TRUE(Patch());  // the CRC table of the installed data, every file read once
    const Reads clean = ReadAsAStartDoes();
    ASSERT_GT(clean.tables, 10u);
    ASSERT_GT(clean.scripts, 10u);
    ASSERT_TRUE(clean.home);
    struct Case {
        const char* file;
        int64_t at;  // the byte flipped; -1: the middle, among the assets
    };
    // The home screen's archive directory, a script and a table.
    for (const Case c : {Case{"ui/data_ui_menu", 40}, Case{"lua/data_luasrc", -1}, Case{"db/data_dbs", -1}}) {
        SCOPED_TRACE(c.file);
        std::vector<uint8_t> bytes = Local(c.file);
        ASSERT_FALSE(bytes.empty());
        bytes[c.at < 0 ? bytes.size() / 2 : static_cast<size_t>(c.at)] ^= 0x20;
        ASSERT_TRUE(engine::Files::WriteAllBytes(m_Data + c.file, bytes.data(), bytes.size()));
        const size_t before = m_Server->Requests(c.file);

        ASSERT_TRUE(Patch());  // the record and the size still match: trusted
        EXPECT_EQ(m_Server->Requests(c.file), before);
        m_Log->Clear();
        const Reads damaged = ReadAsAStartDoes();
        EXPECT_EQ(m_Log->Count(std::string("Damaged file ") + c.file), 1u);
        EXPECT_TRUE(damaged.tables < clean.tables || damaged.scripts < clean.scripts || !damaged.home);
        EXPECT_EQ(AssetBundlePatch::CheckedFile(c.file), nullptr);

        ASSERT_TRUE(Patch());  // read again in place, refused, fetched
        EXPECT_EQ(m_Server->Requests(c.file), before + 1);
        EXPECT_EQ(Local(c.file), Served(c.file));
        m_Log->Clear();
        const Reads mended = ReadAsAStartDoes();
        EXPECT_EQ(mended.tables, clean.tables);
        EXPECT_EQ(mended.scripts, clean.scripts);
        EXPECT_TRUE(mended.home);
        EXPECT_FALSE(m_Log->Contains("Damaged file"));
    }
}

// Files the start-up check never reads stay cheap: the run after a complete one reads
// no bundle, only the table and each file's size.
TEST_F(DamagedBundleTest, AFileWithoutARecordIsReadOnceAndRecorded) {
    ASSERT_TRUE(Patch());
    ASSERT_TRUE(InitCRCTable(m_Data.c_str(), AssetBundlePatch::CRCTableName));
    const int64_t recorded = zynative::CrcTableCount();
    FreeCRCTable();
    EXPECT_GT(recorded, 100);
    EXPECT_TRUE(ForgetCRCTableFile(m_Data.c_str(), AssetBundlePatch::CRCTableName, "ui/data_ui_menu"));
    ASSERT_TRUE(Patch());
    EXPECT_EQ(m_Server->Requests("ui/data_ui_menu"), 0u);  // whole and right: recorded in place
    ASSERT_TRUE(InitCRCTable(m_Data.c_str(), AssetBundlePatch::CRCTableName));
    EXPECT_EQ(zynative::CrcTableCount(), recorded);
    FreeCRCTable();
}

}  // namespace
