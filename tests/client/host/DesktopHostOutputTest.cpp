// zy1's outputs as a program: the sound mix as a WAV file and the frame as PNG,
// from a real run of the binary on the packed sample device data.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "client/host/DesktopHost.h"
#include "client/host/SampleOpen.h"
#include "client/store/player/CharData.h"
#include "engine/assets/Texture.h"
#include "engine/core/Files.h"
#include "engine/core/PlayerPrefs.h"
#include "tests/support/Spectrum.h"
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

TEST(DesktopHostOutputTest, TheGalleryOptionsNeedWhatTheyWorkOn) {
    auto o = Parse({"--device", "open=ui_card", "--screenshot", "a.png", "--screenshot-after-open", "2", "--ui-texts", "t.txt"});
    EXPECT_TRUE(o.errors.empty());
    ASSERT_TRUE(o.screenshotAfterOpen);
    EXPECT_DOUBLE_EQ(*o.screenshotAfterOpen, 2.0);
    EXPECT_EQ(o.uiTexts, "t.txt");
    EXPECT_EQ(Parse({"--screenshot", "a.png", "--ui-audit", "a.txt"}).uiAudit, "a.txt");
    EXPECT_TRUE(Parse({"--open-list"}).openList);
    const struct {
        std::vector<std::string> args;
        std::string error;
    } faults[] = {
        {{"--device", "open=ui_card", "--screenshot-after-open", "2"}, "--screenshot-after-open needs --screenshot PATH"},
        {{"--screenshot", "a.png", "--screenshot-after-open", "2"}, "--screenshot-after-open needs --device open=NAME"},
        {{"--device", "open=ui_card", "--screenshot", "a.png", "--screenshot-after-open", "later"},
         "--screenshot-after-open takes a number of seconds: later"},
        {{"--device", "open=ui_card", "--screenshot", "a.png", "--screenshot-after-open", "2", "--screenshot-at", "1"},
         "--screenshot-at and --screenshot-after-open exclude each other"},
        {{"--ui-texts", "t.txt"}, "--ui-texts needs --screenshot PATH"},
        {{"--ui-audit", "a.txt"}, "--ui-audit needs --screenshot PATH"},
    };
    for (const auto& f : faults) EXPECT_EQ(Parse(f.args).errors, std::vector<std::string>{f.error}) << f.error;
}

TEST(DesktopHostOutputTest, EveryListedFormOpensByItsNameAndNoNameIsListedTwice) {
    std::set<std::string> names;
    for (const SampleOpen::Name& n : SampleOpen::Names()) {
        EXPECT_TRUE(names.insert(n.name).second) << n.name << " is listed twice";
        EXPECT_NE(n.open, nullptr) << n.name;
    }
    const std::vector<std::string> forms = SampleOpen::Forms();
    EXPECT_GE(forms.size(), names.size());
    for (const std::string& form : forms) EXPECT_EQ(names.count(SampleOpen::Parse(form).name), 1u) << form;
    EXPECT_EQ(SampleOpen::Parse("ui_card_detail:1001:2").name, "ui_card_detail");
    EXPECT_EQ(SampleOpen::Parse("ui_card_detail:1001:2").arg, 1001);
    EXPECT_EQ(SampleOpen::Parse("ui_fund").arg, -1);
    EXPECT_FALSE(SampleOpen::Open("no_such_screen"));
}

// Every name an opener compares with is in the table: one left out would never open.
TEST(DesktopHostOutputTest, EveryNameTheOpenersKnowIsInTheTable) {
    std::set<std::string> names;
    for (const SampleOpen::Name& n : SampleOpen::Names()) names.insert(n.name);
    const std::regex compared("name == \"([A-Za-z_]+)\"");
    size_t seen = 0;
    for (const auto& entry : std::filesystem::directory_iterator(zytest::SourceDir() + "/client/host")) {
        const std::string file = entry.path().filename().string();
        if (file.rfind("SampleOpen", 0) != 0 || entry.path().extension() != ".cpp") continue;
        std::string text;
        ASSERT_TRUE(engine::Files::ReadAllText(entry.path().string(), text));
        for (std::sregex_iterator m(text.begin(), text.end(), compared), end; m != end; ++m, ++seen)
            EXPECT_EQ(names.count((*m)[1].str()), 1u) << (*m)[1].str() << " (" << file << ") is not in the table";
    }
    EXPECT_GT(seen, 100u);
}

// A device's first run of the day shows the sign-in over the home screen, which an open
// waits under: the device in `data` has shown it today. (A first run of a few seconds did
// that, and on a busy machine ended before the sign-in came.)
void SignInShownToday(const std::string& data) {
    zytest::TestRuntime device(data);
    engine::PlayerPrefs::SetInt(CharData::kSignInShowTimeKey, static_cast<int>(std::time(nullptr)));
    engine::PlayerPrefs::Save();
}

TEST(DesktopHostOutputTest, TheScreenOpenedByNameIsShotWithTheTextsItShows) {
    zytest::TempDir dir;
    SignInShownToday(dir.path() + "/data");
    const std::string world = "ZY_ACCOUNTS='" + dir.path() + "/accounts.txt' '" + zytest::SourceDir() +
                              "/tools/run-sample-world.sh' '" + zytest::BuildDir() + "' --data '" + dir.path() + "/data' ";
    const std::string run = world + "--seconds 60 --device open=ui_card --screenshot-after-open 0.5 --screenshot '" +
                            dir.path() + "/shot.png' --ui-texts '" + dir.path() + "/texts.txt' > '" + dir.path() +
                            "/log.txt' 2>&1";
    ASSERT_EQ(std::system(run.c_str()), 0);
    std::string log, texts;
    ASSERT_TRUE(engine::Files::ReadAllText(dir.path() + "/log.txt", log));
    ASSERT_NE(log.find("zy1: open ui_card"), std::string::npos) << log;
    ASSERT_NE(log.find("zy1: screenshot"), std::string::npos) << log;
    // The shot ends the run: it stopped long before its 60 seconds (30 frames a second).
    const size_t stopped = log.find("zy1: stopped after ");
    ASSERT_NE(stopped, std::string::npos);
    EXPECT_LT(std::atoi(log.c_str() + stopped + 19), 900);
    ASSERT_TRUE(engine::Files::ReadAllText(dir.path() + "/texts.txt", texts));
    // One line a shown text: the path of its object, a tab, the text; the card list's are among them.
    size_t cardScreen = 0, lines = 0;
    for (size_t at = 0; at < texts.size();) {
        const size_t end = texts.find('\n', at);
        const std::string line = texts.substr(at, end - at);
        at = end == std::string::npos ? texts.size() : end + 1;
        ++lines;
        const size_t tab = line.find('\t');
        ASSERT_NE(tab, std::string::npos) << line;
        EXPECT_GT(line.size(), tab + 1) << "an empty text is not shown: " << line;
        if (line.rfind("UIManager/ui_card/", 0) == 0) ++cardScreen;
        // The first scene's patch messages went with it.
        EXPECT_NE(line.rfind("PatchView/", 0), 0u) << line;
    }
    EXPECT_GT(lines, 0u);
    EXPECT_GT(cardScreen, 0u) << texts;
    std::vector<uint8_t> png;
    ASSERT_TRUE(engine::Files::ReadAllBytes(dir.path() + "/shot.png", png));
    EXPECT_TRUE(engine::Texture2D::FromPNG("shot", png.data(), png.size()));
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    for (size_t at = 0; at < text.size();) {
        const size_t end = text.find('\n', at);
        out.push_back(text.substr(at, end - at));
        at = end == std::string::npos ? text.size() : end + 1;
    }
    return out;
}

TEST(DesktopHostOutputTest, OnAGameDaysFirstRunTheSignInIsClosedAndTheOpenFollows) {
    zytest::TempDir dir;
    const std::string run = "ZY_ACCOUNTS='" + dir.path() + "/accounts.txt' '" + zytest::SourceDir() +
                            "/tools/run-sample-world.sh' '" + zytest::BuildDir() + "' --data '" + dir.path() +
                            "/data' --seconds 60 --device open=ui_card --screenshot-after-open 0.5 --screenshot '" +
                            dir.path() + "/shot.png' --ui-texts '" + dir.path() + "/texts.txt' --ui-audit '" + dir.path() +
                            "/audit.txt' > '" + dir.path() + "/log.txt' 2>&1";
    ASSERT_EQ(std::system(run.c_str()), 0);
    std::string log, texts, audit;
    ASSERT_TRUE(engine::Files::ReadAllText(dir.path() + "/log.txt", log));
    // The audit is written with the shot: one finding a line, each of a known check, then what
    // each element seen shows with what it stands for, and what the stores hold of its counts.
    ASSERT_TRUE(engine::Files::ReadAllText(dir.path() + "/audit.txt", audit));
    const std::regex finding("^(glyph|text|offscreen|covered|upscale|mask|over|rowcut)\t[^\t]+\t.+$");
    const std::regex shown("^shown\t[^\t]+\t(text|image)\t(rich|plain)\t([a-z]+=[^;\t]+(;[a-z]+=[^;\t]+)*)?\t.*$");
    const std::regex store("^store\t[a-z]+:[0-9+]+\t-?[0-9]+$");
    for (const std::string& line : Lines(audit))
        EXPECT_TRUE(std::regex_match(line, finding) || std::regex_match(line, shown) || std::regex_match(line, store)) << line;
    // The frame's gold, read from the wallet, and a team card's art, of 沈知遠.
    EXPECT_NE(audit.find("\tcount=currency:1\t12800\n"), std::string::npos) << audit;
    EXPECT_NE(audit.find("store\tcurrency:1\t12800\n"), std::string::npos) << audit;
    EXPECT_NE(audit.find("\tperson=char:12\tcard_1002_1_2\n"), std::string::npos) << audit;
    const size_t closed = log.find("zy1: the day's sign-in closed"), opened = log.find("zy1: open ui_card");
    ASSERT_NE(closed, std::string::npos) << log;
    ASSERT_NE(opened, std::string::npos) << log;
    EXPECT_LT(closed, opened);
    ASSERT_TRUE(engine::Files::ReadAllText(dir.path() + "/texts.txt", texts));
    EXPECT_EQ(texts.find("UIManager/ui_calendar/"), std::string::npos) << "the sign-in page is gone";
    EXPECT_NE(texts.find("UIManager/ui_card/"), std::string::npos) << texts;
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
    // The sample world as ./dev.sh run plays it: its servers, a freshly installed device,
    // --autologin; the run ends on the home screen's open, well after the login scene
    // (not after a fixed time, which a busy machine's start-up may take up).
    SignInShownToday(dir.path() + "/data");
    const std::string run = "ZY_ACCOUNTS='" + dir.path() + "/accounts.txt' '" + zytest::SourceDir() +
                            "/tools/run-sample-world.sh' '" + zytest::BuildDir() + "' --data '" + dir.path() +
                            "/data' --seconds 60 --device open=ui_card --screenshot-after-open 0.5 --audio-out '" +
                            dir.path() + "/mix.wav' --screenshot '" + dir.path() + "/shot.png' > '" + dir.path() +
                            "/log.txt' 2>&1";
    ASSERT_EQ(std::system(run.c_str()), 0);
    std::string log;
    ASSERT_TRUE(engine::Files::ReadAllText(dir.path() + "/log.txt", log));
    ASSERT_NE(log.find("zy1: open ui_card"), std::string::npos) << log;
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
    // The 22.05 kHz music is resampled with a low-pass: nothing of it lies above its band.
    EXPECT_LT(zytest::ShareAbove(zytest::LeftChannel(s, 1.0 / 32768), 11025, rate), 0.001);

    std::vector<uint8_t> png;
    ASSERT_TRUE(engine::Files::ReadAllBytes(dir.path() + "/shot.png", png));
    auto shot = engine::Texture2D::FromPNG("shot", png.data(), png.size());
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->width(), 720);
    EXPECT_EQ(shot->height(), 1280);
}

// What a command prints on standard error, and its exit status.
std::pair<int, std::string> RunForErrors(const std::string& command, const zytest::TempDir& dir) {
    const int status = std::system((command + " > /dev/null 2> '" + dir.path() + "/err.txt'").c_str());
    std::string err;
    engine::Files::ReadAllText(dir.path() + "/err.txt", err);
    return {status, err};
}

TEST(DesktopHostOutputTest, AnUnknownOptionsErrorIsTheLastLineAndTheUsageStaysWithHelp) {
    zytest::TempDir dir;
    const std::string zy1 = "'" + zytest::BuildDir() + "/client/zy1'";
    const auto [status, err] = RunForErrors(zy1 + " --frames 1 --bogus", dir);
    EXPECT_EQ(WEXITSTATUS(status), 2);
    const auto lines = Lines(err);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "zy1: unknown option: --bogus (zy1 --help lists every option)");
    EXPECT_LE(lines.size(), 2u) << err;
    EXPECT_EQ(err.find("usage:"), std::string::npos) << "the usage buries the error";
    // Several errors: each on its line, the hint on the last.
    const auto [status2, err2] = RunForErrors(zy1 + " --bogus --frames x", dir);
    EXPECT_EQ(Lines(err2), (std::vector<std::string>{"zy1: unknown option: --bogus",
                                                     "zy1: --frames takes a whole number: x (zy1 --help lists every option)"}));
    EXPECT_EQ(WEXITSTATUS(status2), 2);
}

TEST(DesktopHostOutputTest, DevShRunTakesRelativePathsFromWhereTheUserStands) {
    // ./dev.sh run as a user runs it from a folder of their own, with a cmake that
    // finds nothing to build (the build is this one): the screenshot, the sound mix and
    // the data folder land in that folder, not in the repository's.
    zytest::TempDir dir;
    const std::string stub = dir.path() + "/bin", here = dir.path() + "/user";
    std::filesystem::create_directories(stub);
    std::filesystem::create_directories(here);
    ASSERT_TRUE(engine::Files::WriteAllText(stub + "/cmake", "#!/bin/sh\nexit 0\n"));
    std::filesystem::permissions(stub + "/cmake", std::filesystem::perms::owner_all);
    const std::string run = "cd '" + here + "' && PATH='" + stub + "':\"$PATH\" ZY_BUILD='" + zytest::BuildDir() +
                            "' ZY_PHONE_NEWS=0 ZY_ACCOUNTS='" + dir.path() + "/accounts.txt' '" + zytest::SourceDir() +
                            "/dev.sh' run --data data --frames 20 --screenshot shot.png --audio-out mix.wav > '" +
                            dir.path() + "/log.txt' 2>&1";
    ASSERT_EQ(std::system(run.c_str()), 0);
    std::string log;
    engine::Files::ReadAllText(dir.path() + "/log.txt", log);
    for (const char* made : {"shot.png", "mix.wav", "data/Data/version.dat"})
        EXPECT_TRUE(std::filesystem::exists(here + "/" + made)) << made << "\n" << log;
    EXPECT_NE(log.find("zy1: screenshot shot.png"), std::string::npos) << log;
}

}  // namespace
