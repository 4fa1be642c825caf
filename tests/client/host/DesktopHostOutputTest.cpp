// zy1's outputs as a program: the sound mix as a WAV file and the frame as PNG,
// from a real run of the binary on the packed sample device data.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "client/host/DesktopHost.h"
#include "engine/assets/Texture.h"
#include "engine/core/Files.h"
#include "tests/support/TestSupport.h"

namespace {


DesktopHostOptions Parse(std::vector<std::string> args) {
    args.insert(args.begin(), "zy1");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    return DesktopHost::ParseArguments(static_cast<int>(argv.size()), argv.data());
}

TEST(DesktopHostOutputTest, OutputOptionsAreReadAndCheckedByTheHost) {
    auto o = Parse({"--screenshot", "a.png", "--screenshot-at", "1.5", "--window", "--audio-out", "m.wav"});
    EXPECT_TRUE(o.errors.empty());
    EXPECT_EQ(o.screenshot, "a.png");
    ASSERT_TRUE(o.screenshotAt);
    EXPECT_DOUBLE_EQ(*o.screenshotAt, 1.5);
    EXPECT_TRUE(o.window);
    EXPECT_EQ(o.audioOut, "m.wav");
    EXPECT_EQ(Parse({"--screenshot-at", "2"}).errors, std::vector<std::string>{"--screenshot-at needs --screenshot PATH"});
    EXPECT_EQ(Parse({"--screenshot", "a.png", "--screenshot-at", "soon"}).errors.size(), 1u);
}

// Reads 16-bit PCM stereo; empty when the file is not that.
std::vector<int16_t> ReadWav(const std::string& path, int& rate) {
    std::vector<uint8_t> b;
    if (!engine::Files::ReadAllBytes(path, b) || b.size() < 44) return {};
    if (std::string(b.begin(), b.begin() + 4) != "RIFF" || std::string(b.begin() + 8, b.begin() + 16) != "WAVEfmt ") return {};
    rate = b[24] | (b[25] << 8) | (b[26] << 16) | (b[27] << 24);
    const uint32_t size = b[40] | (b[41] << 8) | (b[42] << 16) | (static_cast<uint32_t>(b[43]) << 24);
    std::vector<int16_t> s(std::min<size_t>(size, b.size() - 44) / 2);
    for (size_t i = 0; i < s.size(); ++i) s[i] = static_cast<int16_t>(b[44 + 2 * i] | (b[45 + 2 * i] << 8));
    return s;
}

TEST(DesktopHostOutputTest, TheLoginMusicIsInTheMixAndTheFrameIsWrittenAsPng) {
    zytest::TempDir dir;
    // The sample world as ./dev.sh run plays it: its servers, a fresh device, --autologin.
    const std::string run = "ZY_ACCOUNTS='" + dir.path() + "/accounts.txt' '" + zytest::SourceDir() +
                            "/tools/run-sample-world.sh' '" + zytest::BuildDir() + "' --data '" + dir.path() +
                            "/data' --seconds 4 --audio-out '" + dir.path() + "/mix.wav' --screenshot '" + dir.path() +
                            "/shot.png' > '" + dir.path() + "/log.txt' 2>&1";
    ASSERT_EQ(std::system(run.c_str()), 0);
    int rate = 0;
    const std::vector<int16_t> s = ReadWav(dir.path() + "/mix.wav", rate);
    ASSERT_EQ(rate, 44100);
    ASSERT_GT(s.size(), 44100u * 2);
    // The login scene plays its music from its first frame: some second of the run is not silent.
    double best = 0;
    for (size_t start = 0; start + 88200 <= s.size(); start += 8820) {
        double sum = 0;
        for (size_t i = start; i < start + 88200; ++i) sum += (s[i] / 32768.0) * (s[i] / 32768.0);
        best = std::max(best, std::sqrt(sum / 88200));
    }
    EXPECT_GT(best, 0.01) << "the mix is silent";

    std::vector<uint8_t> png;
    ASSERT_TRUE(engine::Files::ReadAllBytes(dir.path() + "/shot.png", png));
    auto shot = engine::Texture2D::FromPNG("shot", png.data(), png.size());
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->width(), 720);
    EXPECT_EQ(shot->height(), 1280);
}

}  // namespace
