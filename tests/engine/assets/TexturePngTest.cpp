// PNG pictures against the texture size limit: refused from the header, with a log
// line naming the picture, before any pixel is decoded.
#include <gtest/gtest.h>

#include <chrono>

#include "engine/assets/Texture.h"
#include "tests/support/MediaFiles.h"
#include "tests/support/TestSupport.h"

using namespace engine;

namespace {

class TexturePngTest : public zytest::EngineTest {};

TEST_F(TexturePngTest, PicturesOverTheLimitAreRefusedFromTheirHeaderWithTheirName) {
    const int L = Texture2D::kMaxSize;
    struct Case {
        uint32_t w, h;
    };
    for (const Case c : {Case{16384, 16384}, Case{uint32_t(L) + 1, 1}, Case{1, uint32_t(L) + 1}, Case{0x7fffffff, 2},
                         Case{0, 16}, Case{16, 0}}) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        m_Log->Clear();
        const std::vector<uint8_t> png = zytest::PngClaiming(c.w, c.h);
        std::string error;
        const auto t0 = std::chrono::steady_clock::now();
        EXPECT_FALSE(Texture2D::FromPNG("huge_banner", png.data(), png.size(), &error));
        EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count(), 0.5);
        EXPECT_NE(error.find("texture limit"), std::string::npos) << error;
        EXPECT_TRUE(m_Log->Contains(LogType::Error, "Texture2D: picture huge_banner refused")) << "the log names it";
    }
    // At the limit a picture still decodes.
    const std::vector<uint8_t> row(static_cast<size_t>(L) * 4, 255);
    const std::vector<uint8_t> wide = Texture2D::EncodePNG(L, 1, row.data());
    auto t = Texture2D::FromPNG("wide", wide.data(), wide.size());
    ASSERT_TRUE(t);
    EXPECT_EQ(t->width(), L);
    EXPECT_EQ(t->GetPixel(L - 1, 0), Color32(255, 255, 255, 255));
    // Not a PNG at all, and a header whose size the data does not hold.
    std::string error;
    const std::string junk = "GIF89a and more bytes than a header";
    EXPECT_FALSE(Texture2D::FromPNG("junk", reinterpret_cast<const uint8_t*>(junk.data()), junk.size(), &error));
    EXPECT_EQ(error, "not a PNG");
    const std::vector<uint8_t> short16 = zytest::PngClaiming(64, 64);
    EXPECT_FALSE(Texture2D::FromPNG("short", short16.data(), short16.size(), &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(Texture2D::FromPNG("none", nullptr, 0, &error));
}

}  // namespace
