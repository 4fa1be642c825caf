// A ciphered bundle cut or rewritten by someone else while its archive is open:
// the reads past the new end fail and the archive reports those assets, without
// a signal (the built-in resources stay open while the patcher writes).
#include <gtest/gtest.h>
#include <unistd.h>

#include "client/assets/CipherStream.h"
#include "engine/assets/AssetBundle.h"
#include "engine/core/Files.h"
#include "tests/support/TestSupport.h"

namespace {

// Adds nothing to the base, whose temporary folder and captured log the test uses.
class CipherStreamCutTest : public zytest::EngineTest {};

TEST_F(CipherStreamCutTest, ReadsPastTheCutFailCleanlyThroughEitherCipher) {
    std::vector<std::string> payloads;
    engine::AssetBundleWriter w("data_cut");
    for (uint32_t i = 0; i < 40; ++i) {
        // Each part has its own seed, so bytes read from the wrong part would not compare equal.
        payloads.push_back(zytest::NoiseBytes(16 * 1024, i + 1));
        w.Add("part_" + std::to_string(i), "TextAsset", payloads.back());
    }
    auto bytes = w.Build();
    const std::string path = m_Dir / "data_cut";
    for (const int mode : {CipherStream::eCM_XOR, CipherStream::eCM_AES}) {
        {
            auto out = CipherStream::CipherHelper::CreateCipherStream(mode, path, engine::FileMode::Create, "data_cut");
            ASSERT_TRUE(out);
            // Write leaves the ciphered bytes in the buffer it is given, and the second mode needs
            // the clean ones.
            auto copy = bytes;
            ASSERT_TRUE(out->Write(copy.data(), 0, static_cast<int64_t>(copy.size())));
        }
        auto in = CipherStream::CipherHelper::CreateCipherStream(mode, path, engine::FileMode::Open, "data_cut",
                                                                 nullptr, engine::FileAccess::Read);
        ASSERT_TRUE(in);
        auto b = engine::AssetBundle::LoadFromStream(std::move(in));
        ASSERT_TRUE(b) << mode;
        // The archive was opened on the whole file, so only the later asset reads meet the new
        // end.
        ASSERT_EQ(::truncate(path.c_str(), static_cast<off_t>(bytes.size() / 2)), 0);
        // Cleared for each mode, so the count of log lines below belongs to this pass alone.
        m_Log->Clear();
        size_t loaded = 0, failed = 0;
        for (size_t i = 0; i < payloads.size(); ++i) {
            auto a = engine::AssetCast<engine::TextAsset>(b->LoadAsset("part_" + std::to_string(i)));
            if (a) {
                ++loaded;
                EXPECT_EQ(a->text(), payloads[i]) << mode << " " << i;
                // Once one part has failed, no later part may load, since the parts follow one
                // another in the file.
                EXPECT_EQ(failed, 0u) << mode << ": an asset past the cut loaded: " << i;
            } else {
                ++failed;
            }
        }
        EXPECT_GT(loaded, 0u) << mode;
        // With half the file gone about 20 of 40 parts should fail; the bound is 40 / 3 = 13, so
        // 14 are enough.
        EXPECT_GT(failed, payloads.size() / 3) << mode;
        EXPECT_EQ(m_Log->Count("is truncated or corrupt"), failed) << mode;
        b->Unload(true);
    }
}

}  // namespace
