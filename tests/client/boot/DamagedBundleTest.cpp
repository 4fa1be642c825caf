// A bundle damaged on the device at its listed size: the start-up check trusts its
// CRC record, so the damage shows only once the bundle is read. The assets layer
// tells of it, the patcher (forwarded to as the boot does) empties the CRC table,
// and the next patch run reads every file again and fetches what differs. The device
// and the patch tree are zy-pack's, served by the real sample server; the bundles are
// read by the real resource loader.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "client/assets/CipherStream.h"
#include "client/assets/ResourceLoader.h"
#include "client/boot/AssetBundlePatch.h"
#include "client/assets/Generators.h"
#include "client/ui/framework/HintUI.h"
#include "engine/assets/AssetBundle.h"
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
        m_Forward = AssetBundlePatch::ForgetDamagedBundles();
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
    // `tablesOnly`: a start that ends at the tables (a damaged one ends it there).
    Reads ReadAsAStartDoes(bool tablesOnly = false) {
        Reads r;
        auto* host = engine::GameObject::Create("loader")->AddComponent<patchtest::Host>();
        zytest::StartLoader(host);
        ILoadAdapter* loader = ResourceLoader::Adapter();
        r.tables = ResourceLoader::Instance()->m_dbGenerator->TableCount();
        if (tablesOnly) {
            zytest::EndLoader();
            engine::Destroy(host->gameObject());
            Frames(1);
            return r;
        }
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

    // Writes `bytes` as the device's ciphered bundle `name` of the folder `folder`.
    void WriteBundle(const std::string& folder, const std::string& name, const std::vector<uint8_t>& bytes) {
        auto stream = CipherStream::CipherHelper::CreateCipherStream(
            CipherStream::CipherHelper::DefaultCipherMode, m_Data + folder + "/data_" + name, engine::FileMode::Create,
            name);
        ASSERT_TRUE(stream);
        std::vector<uint8_t> plain = bytes;  // the stream ciphers in place
        ASSERT_TRUE(stream->Write(plain.data(), 0, static_cast<int64_t>(plain.size())));
        stream->Close();
    }

    patchtest::Host* m_Host = nullptr;
    engine::Connection m_Forward;
};

TEST_F(DamagedBundleTest, ADamagedBundleLosesItsRecordWhenReadAndTheNextPatchFetchesIt) {
    ASSERT_TRUE(Patch());  // the CRC table of the installed data, every file read once
    const Reads clean = ReadAsAStartDoes();
    ASSERT_GT(clean.tables, 10u);
    ASSERT_GT(clean.scripts, 10u);
    ASSERT_TRUE(clean.home);
    struct Case {
        const char* file;
        int64_t at;    // the byte flipped; -1: the middle, among the assets
        uint8_t mask;  // what it is flipped by
    };
    // The home screen's archive directory and its entry count (one entry fewer: the
    // archive opens and lacks its asset), a script and a table.
    for (const Case c : {Case{"ui/data_ui_menu", 40, 0x20}, Case{"ui/data_ui_menu", 20, 0x01},
                         Case{"lua/data_luasrc", -1, 0x20}, Case{"db/data_dbs", -1, 0x20}}) {
        SCOPED_TRACE(std::string(c.file) + " at " + std::to_string(c.at));
        std::vector<uint8_t> bytes = Local(c.file);
        ASSERT_FALSE(bytes.empty());
        bytes[c.at < 0 ? bytes.size() / 2 : static_cast<size_t>(c.at)] ^= c.mask;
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

// A whole, readable bundle that is not the one its folder's asset map was made with:
// the home screen's bundle holds some other asset, at the listed size. The missing
// asset counts as damage like a failed check, and the next patch fetches the file.
TEST_F(DamagedBundleTest, AnAssetTheMapNamesThatItsBundleLacksIsDamage) {
    ASSERT_TRUE(Patch());
    const int64_t size = static_cast<int64_t>(Served("ui/data_ui_menu").size());
    auto archive = [](size_t pad) {
        engine::AssetBundleWriter w("ui_menu");
        w.Add("ui_menu_old", "TextAsset", std::vector<uint8_t>(pad, 'x'));
        return w.Build();
    };
    const size_t bare = archive(0).size();
    ASSERT_LT(static_cast<int64_t>(bare), size);
    const std::vector<uint8_t> other = archive(static_cast<size_t>(size) - bare);
    ASSERT_EQ(static_cast<int64_t>(other.size()), size);
    WriteBundle("ui", "ui_menu", other);
    ASSERT_TRUE(Patch());  // the record and the size still match: trusted
    EXPECT_EQ(m_Server->Requests("ui/data_ui_menu"), 0u);

    m_Log->Clear();
    EXPECT_FALSE(ReadAsAStartDoes().home);
    EXPECT_EQ(m_Log->Count("Damaged file ui/data_ui_menu (asset ui_menu that its map names is missing)"), 1u);
    ASSERT_TRUE(Patch());
    EXPECT_EQ(m_Server->Requests("ui/data_ui_menu"), 1u);
    EXPECT_EQ(Local("ui/data_ui_menu"), Served("ui/data_ui_menu"));
    EXPECT_TRUE(ReadAsAStartDoes().home);
}

// A start ends at the first damaged file it reads, so other damaged files stay unread:
// the run after it reads every file in place once and fetches them all, and the run
// after that trusts the table again.
TEST_F(DamagedBundleTest, AfterOneDamagedFileTheNextPatchFindsAndFetchesEveryDamagedFile) {
    ASSERT_TRUE(Patch());
    const char* damaged[] = {"db/data_dbs", "lua/data_luasrc", "ui/data_ui_menu", "ui_icon/data_card1001_0"};
    for (const char* file : damaged) {
        std::vector<uint8_t> bytes = Local(file);
        ASSERT_GT(bytes.size(), 100u) << file;
        bytes[bytes.size() / 2] ^= 0x20;
        ASSERT_TRUE(engine::Files::WriteAllBytes(m_Data + file, bytes.data(), bytes.size()));
    }
    ASSERT_TRUE(Patch());
    for (const char* file : damaged) EXPECT_EQ(m_Server->Requests(file), 0u) << file;

    m_Log->Clear();
    (void)ReadAsAStartDoes(true);  // the tables only: the first damaged file ends this start
    EXPECT_EQ(m_Log->Count("Damaged file db/data_dbs"), 1u);
    EXPECT_EQ(m_Log->Count("Damaged file"), 1u);

    ASSERT_TRUE(Patch());
    for (const char* file : damaged) {
        EXPECT_EQ(m_Server->Requests(file), 1u) << file;
        EXPECT_EQ(Local(file), Served(file)) << file;
    }
    EXPECT_EQ(m_Server->Requests("ui/data_zy1login"), 0u) << "a whole file is read in place, not fetched";
    m_Log->Clear();
    const Reads mended = ReadAsAStartDoes();
    EXPECT_TRUE(mended.home);
    EXPECT_FALSE(m_Log->Contains("Damaged file"));
    ASSERT_TRUE(InitCRCTable(m_Data.c_str(), AssetBundlePatch::CRCTableName));
    EXPECT_GT(zynative::CrcTableCount(), 100) << "every file recorded again";
    FreeCRCTable();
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
