// What each place of the sample world plays, as ./dev.sh run plays it: the sound
// manager's interface music as zy1 logs it ("zy1: music bgm001") and the last seconds of
// the mix, which must sound (a level), sound like the piece the place plays (its spread
// over frequency against the built pieces') and never reach full scale (no clip).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <future>
#include <regex>
#include <string>
#include <vector>

#include "engine/core/Files.h"
#include "tests/support/Spectrum.h"
#include "tests/support/TestSupport.h"

namespace {

struct Sound {
    int rate = 0;
    std::vector<double> mono;  // -1..1, the first channel
    int peak = 0;              // the largest sample of any channel, as 16-bit
};

// A 16-bit PCM WAV file; empty when it is not one.
Sound ReadWav(const std::string& path) {
    Sound out;
    std::vector<uint8_t> b;
    if (!engine::Files::ReadAllBytes(path, b) || b.size() < 44) return out;
    if (std::string(b.begin(), b.begin() + 4) != "RIFF" || std::string(b.begin() + 8, b.begin() + 12) != "WAVE") return out;
    int channels = 0;
    for (size_t at = 12; at + 8 <= b.size();) {
        const std::string id(b.begin() + static_cast<long>(at), b.begin() + static_cast<long>(at) + 4);
        size_t size = b[at + 4] | (b[at + 5] << 8) | (b[at + 6] << 16) | (static_cast<size_t>(b[at + 7]) << 24);
        at += 8;
        if (id == "fmt " && at + 16 <= b.size()) {
            channels = b[at + 2] | (b[at + 3] << 8);
            out.rate = b[at + 4] | (b[at + 5] << 8) | (b[at + 6] << 16) | (b[at + 7] << 24);
        } else if (id == "data" && channels > 0) {
            size = std::min(size, b.size() - at);
            for (size_t i = 0; i + 1 < size; i += 2) {
                const int16_t s = static_cast<int16_t>(b[at + i] | (b[at + i + 1] << 8));
                out.peak = std::max(out.peak, std::abs(static_cast<int>(s)));
                if ((i / 2) % static_cast<size_t>(channels) == 0) out.mono.push_back(s / 32768.0);
            }
            return out;
        }
        at += size + (size & 1);
    }
    return out;
}

double Rms(const Sound& s, double from, double seconds) {
    const size_t a = static_cast<size_t>(from * s.rate), e = std::min(s.mono.size(), a + static_cast<size_t>(seconds * s.rate));
    double sum = 0;
    for (size_t i = a; i < e; ++i) sum += s.mono[i] * s.mono[i];
    return e > a ? std::sqrt(sum / static_cast<double>(e - a)) : 0;
}

constexpr size_t kBlock = 8192;

// The power of each block of 8192 samples (from `from`, for `seconds`) in 24 bands from
// 60 Hz to 10 kHz, whatever the rate.
std::vector<std::array<double, 24>> BlockBands(const Sound& s, double from, double seconds) {
    std::vector<std::array<double, 24>> out;
    const size_t a = static_cast<size_t>(from * s.rate), e = std::min(s.mono.size(), a + static_cast<size_t>(seconds * s.rate));
    for (size_t at = a; at + kBlock <= e; at += kBlock) {
        const std::vector<double> p = zytest::Spectrum(std::vector<double>(s.mono.begin() + static_cast<long>(at),
                                                                           s.mono.begin() + static_cast<long>(at + kBlock)));
        std::array<double, 24> bands{};
        for (size_t k = 1; k < p.size(); ++k) {
            const double hz = static_cast<double>(k) * s.rate / kBlock;
            if (hz < 60 || hz >= 10000) continue;
            bands[std::min<size_t>(23, static_cast<size_t>(24 * std::log(hz / 60) / std::log(10000.0 / 60)))] += p[k];
        }
        out.push_back(bands);
    }
    return out;
}

// How the blocks [first, first + count) spread over the bands (log10 of each band's share).
std::array<double, 24> Spread(const std::vector<std::array<double, 24>>& blocks, size_t first, size_t count) {
    std::array<double, 24> bands{};
    for (size_t b = first; b < std::min(blocks.size(), first + count); ++b)
        for (size_t i = 0; i < 24; ++i) bands[i] += blocks[b][i];
    double all = 0;
    for (double v : bands) all += v;
    for (double& v : bands) v = std::log10((all > 0 ? v / all : 0) + 1e-9);
    return bands;
}

std::array<double, 24> Profile(const Sound& s, double from, double seconds) {
    const auto blocks = BlockBands(s, from, seconds);
    return Spread(blocks, 0, blocks.size());
}

// The correlation of two profiles: 1 for the same spread.
double Likeness(const std::array<double, 24>& x, const std::array<double, 24>& y) {
    double mx = 0, my = 0;
    for (size_t i = 0; i < 24; ++i) mx += x[i] / 24, my += y[i] / 24;
    double xy = 0, xx = 0, yy = 0;
    for (size_t i = 0; i < 24; ++i) {
        xy += (x[i] - mx) * (y[i] - my);
        xx += (x[i] - mx) * (x[i] - mx);
        yy += (y[i] - my) * (y[i] - my);
    }
    return xx > 0 && yy > 0 ? xy / std::sqrt(xx * yy) : 0;
}

// How much `heard` sounds like the stretch of `piece` it is most like, over every stretch
// of as many blocks: the mix's seconds may come from any part of a theme, and how far
// into it depends on how fast the run started.
double BestLikeness(const std::array<double, 24>& heard, size_t heardBlocks, const Sound& piece) {
    const auto blocks = BlockBands(piece, 0, 1e9);
    double best = -1;
    for (size_t first = 0; first + heardBlocks <= blocks.size(); ++first)
        best = std::max(best, Likeness(heard, Spread(blocks, first, heardBlocks)));
    return best;
}

struct Place {
    const char* what;
    std::vector<std::string> args;  // for zy1, after the sample world's own
    const char* music;              // the last "zy1: music" line's piece
    const char* sounds;             // the piece the mix's last seconds sound like
    const char* other;              // a piece they sound less like
};

struct Heard {
    int status = -1;
    std::string log;
    Sound mix;
};

Heard Play(const Place& place, const std::string& dir) {
    std::string run = "ZY_PHONE_NEWS=0 ZY_ACCOUNTS='" + dir + "/accounts.txt' '" + zytest::SourceDir() +
                      "/tools/run-sample-world.sh' '" + zytest::BuildDir() + "' --data '" + dir + "/data' --audio-out '" + dir +
                      "/mix.wav'";
    for (const std::string& a : place.args) run += " '" + a + "'";
    run += " > '" + dir + "/log.txt' 2>&1";
    Heard h;
    h.status = std::system(run.c_str());
    engine::Files::ReadAllText(dir + "/log.txt", h.log);
    h.mix = ReadWav(dir + "/mix.wav");
    return h;
}

std::string LastMusic(const std::string& log) {
    std::string last;
    const std::regex line("^\\[Log\\] zy1: music (.+)$");
    std::smatch m;
    size_t from = 0;
    while (from < log.size()) {
        const size_t end = std::min(log.find('\n', from), log.size());
        const std::string l = log.substr(from, end - from);
        if (std::regex_match(l, m, line)) last = m[1];
        from = end + 1;
    }
    return last;
}

TEST(SampleMusicTest, EachPlacePlaysItsOwnMusicAudiblyAndNeverClips) {
    // The day's sign-in page is closed by the runs' opener; the screenshot ends each run
    // some seconds after its place opened.
    auto opened = [](const char* form, const char* after) {
        return std::vector<std::string>{"--device", std::string("open=") + form, "--screenshot-after-open", after,
                                        "--screenshot", "shot.png", "--seconds", "60"};
    };
    const std::vector<Place> places = {
        // Long enough that a slow start under load still leaves seconds of the login scene to hear.
        {"the login scene, before its tap", {"--no-autologin", "--seconds", "15"}, "bgm001", "bgm001", "bgm002"},
        {"the home screen after the login", opened("home", "5"), "bgm001", "bgm001", "bgm002"},
        {"the story map, which starts the theme again", opened("ui_map", "5"), "bgm001", "bgm001", "bgm002"},
        {"a stage's partner choice", opened("ui_cooperation:1002", "5"), "bgm002", "bgm002", "bgm001"},
        {"the show's game", opened("ui_show_game", "5"), "bgm002", "bgm002", "bgm001"},
        {"a call, whose script plays its music", opened("PhoneSystem:2", "5"), "bgm002", "bgm002", "bgm001"},
    };
    std::vector<zytest::TempDir> dirs(places.size());
    std::vector<std::future<Heard>> runs;
    for (size_t i = 0; i < places.size(); ++i) {
        // The runs write their screenshots where they stand: into their own folders.
        Place place = places[i];
        for (std::string& a : place.args)
            if (a == "shot.png") a = dirs[i].path() + "/shot.png";
        runs.push_back(std::async(std::launch::async, [place, dir = dirs[i].path()] { return Play(place, dir); }));
    }
    for (size_t i = 0; i < places.size(); ++i) {
        const Place& place = places[i];
        SCOPED_TRACE(place.what);
        const Heard h = runs[i].get();
        ASSERT_EQ(h.status, 0) << h.log;
        EXPECT_EQ(LastMusic(h.log), place.music) << h.log;
        ASSERT_EQ(h.mix.rate, 44100);
        const double seconds = static_cast<double>(h.mix.mono.size()) / h.mix.rate;
        ASSERT_GT(seconds, 4.0);
        const double from = seconds - 3;
        EXPECT_GT(20 * std::log10(Rms(h.mix, from, 3) + 1e-12), -40.0) << "silent";
        EXPECT_LT(h.mix.peak, 32767) << "the mix clips";
        const auto heard = Profile(h.mix, from, 3);
        const Sound want = ReadWav(zytest::BuildDir() + "/generated-content/audio/" + place.sounds + ".wav");
        const Sound other = ReadWav(zytest::BuildDir() + "/generated-content/audio/" + place.other + ".wav");
        ASSERT_GT(want.mono.size(), 0u);
        ASSERT_GT(other.mono.size(), 0u);
        const size_t heardBlocks = BlockBands(h.mix, from, 3).size();
        const double like = BestLikeness(heard, heardBlocks, want), unlike = BestLikeness(heard, heardBlocks, other);
        EXPECT_GT(like, 0.85) << place.sounds;
        EXPECT_GT(like, unlike + 0.05) << "sounds like " << place.other << " rather than " << place.sounds;
    }
}

}  // namespace
