/*
 * Feeds hand-built WAV bytes to AudioClip::FromWav and checks the result: exact samples for the
 * layouts it reads, or a null clip and one logged error for input it refuses. Chunk, FmtChunk and
 * Riff assemble the buffers, and some tests then edit bytes in place, which relies on the RIFF
 * layout of an 8-byte id and size before each chunk body. The closing test leaves WAV aside and
 * works on clips made by Create. No fixture is shared, so a test that checks the log makes its own
 * LogCapture before the calls it counts.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "engine/audio/AudioClip.h"
#include "tests/engine/audio/WavBytes.h"
#include "tests/support/TestSupport.h"

using namespace engine;
using zytest::wav::Chunk;
using zytest::wav::FmtChunk;
using zytest::wav::Riff;

namespace {

struct FormatCase {
    const char* label;
    uint16_t tag;
    uint16_t bits;
    std::vector<uint8_t> frame;  // one stereo frame: left, right
    float left, right;
};

TEST(AudioClipTest, DecodesEveryPcmAndFloatLayout) {
    auto f32 = [](float v) {
        std::vector<uint8_t> b(4);
        std::memcpy(b.data(), &v, 4);
        return b;
    };
    auto f64 = [](double v) {
        std::vector<uint8_t> b(8);
        std::memcpy(b.data(), &v, 8);
        return b;
    };
    auto cat = [](std::vector<uint8_t> a, const std::vector<uint8_t>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    // The frames are little-endian and chosen so the expected floats are exact. 8-bit PCM is
    // unsigned around 128, so 0xC0 gives (192 - 128) / 128 = 0.5; the wider ones are signed, so 00
    // 40 is 16384 / 32768 = 0.5. Positive full scale stays just below 1, as the 24-bit right
    // channel shows.
    const FormatCase cases[] = {
        {"pcm8", 1, 8, {0x00, 0xC0}, -1.0f, 0.5f},
        {"pcm16", 1, 16, {0x00, 0x80, 0x00, 0x40}, -1.0f, 0.5f},
        {"pcm24", 1, 24, {0x00, 0x00, 0x80, 0xFF, 0xFF, 0x7F}, -1.0f, 8388607.0f / 8388608.0f},
        {"pcm32", 1, 32, {0x00, 0x00, 0x00, 0x80, 0x00, 0x00, 0x00, 0xC0}, -1.0f, -0.5f},
        {"float32", 3, 32, cat(f32(0.25f), f32(-0.75f)), 0.25f, -0.75f},
        {"float64", 3, 64, cat(f64(0.125), f64(1.0)), 0.125f, 1.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // The same samples go through the plain and the extensible fmt header, and both must
        // decode alike.
        for (bool extensible : {false, true}) {
            std::vector<uint8_t> data;
            for (int i = 0; i < 3; ++i) data.insert(data.end(), c.frame.begin(), c.frame.end());
            auto bytes = Riff({FmtChunk(c.tag, 2, 22050, c.bits, extensible), Chunk("data", data)});
            auto clip = AudioClip::FromWav("bgm001", bytes);
            ASSERT_TRUE(clip);
            EXPECT_EQ(clip->name(), "bgm001");
            EXPECT_EQ(clip->channels(), 2);
            EXPECT_EQ(clip->frequency(), 22050);
            EXPECT_EQ(clip->samples(), 3);
            ASSERT_EQ(clip->sampleData().size(), 6u);
            // Indices 4 and 5 are the third frame, so a wrong stride or swapped channels would
            // show here even if the first frame came out right.
            EXPECT_EQ(clip->sampleData()[4], c.left);
            EXPECT_EQ(clip->sampleData()[5], c.right);
            EXPECT_FLOAT_EQ(clip->length(), 3.0f / 22050);
        }
    }
}

TEST(AudioClipTest, ChunkWalkToleratesWhatRealFilesCarry) {
    zytest::LogCapture log;
    // An odd-sized chunk before fmt is padded; a LIST chunk between; a RIFF size of 0
    // (as streaming writers leave it); a trailing partial frame; a cut-off trailing chunk.
    std::vector<uint8_t> pcm(2 * 44100 + 1, 0);  // 44100 mono 16-bit frames and one stray byte
    auto bytes = Riff({Chunk("junk", {1, 2, 3}), FmtChunk(1, 1, 44100, 16), Chunk("LIST", {'I', 'N', 'F', 'O'}),
                       Chunk("data", pcm)});
    // Bytes 4 to 7 are the RIFF size field.
    bytes[4] = bytes[5] = bytes[6] = bytes[7] = 0;
    const uint8_t tail[] = {'c', 'u', 'e', ' ', 100, 0, 0, 0, 1, 2};
    bytes.insert(bytes.end(), std::begin(tail), std::end(tail));
    auto clip = AudioClip::FromWav("voice", bytes);
    ASSERT_TRUE(clip);
    // 88201 data bytes at 2 bytes a frame make 44100 whole frames; the odd byte is dropped, not
    // rounded up to a frame.
    EXPECT_EQ(clip->samples(), 44100);
    EXPECT_FLOAT_EQ(clip->length(), 1.0f);
    EXPECT_TRUE(log.errors().empty());
}

TEST(AudioClipTest, MalformedInputGivesNullAndOneError) {
    const std::vector<uint8_t> pcm(8, 0);
    auto good = Riff({FmtChunk(1, 2, 44100, 16), Chunk("data", pcm)});
    auto truncatedData = good;
    // The data chunk still claims 8 bytes but only 5 are left.
    truncatedData.resize(truncatedData.size() - 3);
    auto fmtWithBlock = [&](uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits, uint16_t block) {
        auto f = FmtChunk(tag, channels, rate, bits);
        // Block align sits 12 bytes into the fmt body, after the 8-byte chunk header, low byte
        // first. Two 16-bit channels need 4, so the case that writes 3 contradicts its own header.
        f[8 + 12] = static_cast<uint8_t>(block);
        f[8 + 13] = static_cast<uint8_t>(block >> 8);
        return Riff({f, Chunk("data", pcm)});
    };
    auto badGuid = FmtChunk(1, 2, 44100, 16, true);
    // Only the end of the subformat GUID changes; the format tag at its start still says PCM, so
    // the whole GUID has to be compared for this to be refused.
    badGuid.back() ^= 0xFF;
    const struct {
        const char* label;
        std::vector<uint8_t> bytes;
        const char* why;
    } cases[] = {
        {"empty", {}, "not a RIFF/WAVE"},
        {"riff only", {'R', 'I', 'F', 'F'}, "not a RIFF/WAVE"},
        {"not wave", Riff({}, "AVI "), "not a RIFF/WAVE"},
        {"no fmt", Riff({Chunk("data", pcm)}), "no fmt"},
        {"no data", Riff({FmtChunk(1, 2, 44100, 16)}), "no data"},
        {"data cut short", truncatedData, "past the end"},
        {"fmt too short", Riff({Chunk("fmt ", {1, 0, 2, 0}), Chunk("data", pcm)}), "too short"},
        {"adpcm", Riff({FmtChunk(2, 2, 44100, 4), Chunk("data", pcm)}), "format tag 2"},
        {"12 bit", Riff({FmtChunk(1, 2, 44100, 12), Chunk("data", pcm)}), "12 bits"},
        {"float 16", Riff({FmtChunk(3, 2, 44100, 16), Chunk("data", pcm)}), "16 bits"},
        {"no channels", Riff({FmtChunk(1, 0, 44100, 16), Chunk("data", pcm)}), "channel count 0"},
        {"rate 0", Riff({FmtChunk(1, 2, 0, 16), Chunk("data", pcm)}), "sample rate 0"},
        {"block align", fmtWithBlock(1, 2, 44100, 16, 3), "block align 3"},
        {"extensible guid", Riff({badGuid, Chunk("data", pcm)}), "subformat"},
        {"two fmt", Riff({FmtChunk(1, 2, 44100, 16), FmtChunk(1, 1, 8000, 8), Chunk("data", pcm)}), "more than one"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // A fresh capture for each case keeps the count of exactly one error from including
        // earlier cases.
        zytest::LogCapture log;
        EXPECT_EQ(AudioClip::FromWav("ui126", c.bytes), nullptr);
        auto errors = log.errors();
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("ui126"), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(c.why), std::string::npos) << errors[0];
    }
}

TEST(AudioClipTest, EveryPrefixAndRandomDamageIsRefusedOrDecodedWithinBounds) {
    zytest::LogCapture log;
    std::vector<uint8_t> pcm(64);
    for (size_t i = 0; i < pcm.size(); ++i) pcm[i] = static_cast<uint8_t>(i * 7);
    const auto good = Riff({FmtChunk(1, 2, 8000, 16, true), Chunk("LIST", {1, 2, 3, 4, 5}), Chunk("data", pcm)});
    for (size_t n = 0; n < good.size(); ++n) {
        // The data chunk comes last, so every proper prefix cuts it short.
        EXPECT_EQ(AudioClip::FromWav("cut", std::span(good.data(), n)), nullptr) << n;
    }
    // The fixed seed repeats the same damage on each run, so a failure can be reproduced.
    std::mt19937 rng(7);
    const bool echo = Debug::ConsoleOutput();
    Debug::SetConsoleOutput(false);  // thousands of expected errors
    for (int i = 0; i < 2000; ++i) {
        auto bytes = good;
        for (int k = 0; k < 3; ++k) bytes[rng() % bytes.size()] = static_cast<uint8_t>(rng());
        // Either outcome is accepted, since a changed byte may land in sample data and leave a
        // valid file. A clip that does come back must have consistent counts and no more samples
        // than the input could hold: undamaged, 64 data bytes give 32 samples.
        if (auto clip = AudioClip::FromWav("noise", bytes)) {
            EXPECT_EQ(clip->sampleData().size(), static_cast<size_t>(clip->samples()) * clip->channels());
            EXPECT_LE(clip->sampleData().size() * 2, bytes.size());
        }
    }
    // The setting is global, so the value saved above is put back for the tests that follow.
    Debug::SetConsoleOutput(echo);
}

TEST(AudioClipTest, CreatedClipsReadAndWriteWrappingAtTheEnd) {
    auto clip = AudioClip::Create("tone", 4, 1, 8);
    ASSERT_TRUE(clip);
    EXPECT_FLOAT_EQ(clip->length(), 0.5f);
    const float in[] = {1, 2, 3};
    // Writing from frame 2 puts 1 and 2 in the last two frames and wraps 3 to frame 0. Frame 1
    // keeps its initial 0, hence 3, 0, 1, 2 below, and the fifth value read wraps to frame 0
    // again.
    EXPECT_TRUE(clip->SetData(in, 2));  // frames 2, 3, then 0
    float out[5] = {};
    EXPECT_TRUE(clip->GetData(out, 0));
    EXPECT_EQ(std::vector<float>(out, out + 5), (std::vector<float>{3, 0, 1, 2, 3}));
    // Valid offsets run from 0 to 3; one equal to the length is refused rather than wrapped.
    EXPECT_FALSE(clip->GetData(out, 4));
    zytest::LogCapture log;
    EXPECT_EQ(AudioClip::Create("bad", -1, 1, 8), nullptr);
    EXPECT_EQ(AudioClip::Create("bad", 1, 0, 8), nullptr);
    EXPECT_EQ(log.errors().size(), 2u);
}

}  // namespace
