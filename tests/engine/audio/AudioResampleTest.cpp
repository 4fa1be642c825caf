// Clips of another rate reach the 44.1 kHz mix through a band-limiting resampler:
// no images of the clip above its own band, the clip's length and timing kept, and a
// clip refilled by SetData heard as it is now.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Resampler.h"
#include "engine/core/GameObject.h"
#include "tests/support/Spectrum.h"
#include "tests/support/TestSupport.h"

using namespace engine;

namespace {

// Noise filling the whole band of a 22.05 kHz clip, the harshest music for a resampler.
std::shared_ptr<AudioClip> NoiseClip(int seconds) {
    auto clip = AudioClip::Create("noise", 22050 * seconds, 1, 22050);
    std::vector<float> v(static_cast<size_t>(clip->samples()));
    uint32_t s = 12345;
    for (float& x : v) {
        s = s * 1664525u + 1013904223u;
        x = (static_cast<float>(s >> 8) / 16777216.0f - 0.5f) * 0.8f;
    }
    clip->SetData(v, 0);
    return clip;
}

class AudioResampleTest : public zytest::EngineTest {};

TEST_F(AudioResampleTest, ResampledDataKeepsLengthTimingAndLevel) {
    // An impulse lands where its time says, whatever the rates.
    struct Case {
        int from, to;
    };
    for (const Case c : {Case{22050, 44100}, Case{48000, 44100}, Case{8000, 44100}}) {
        SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
        std::vector<float> in(static_cast<size_t>(c.from), 0.0f);  // 1 s
        const size_t at = static_cast<size_t>(c.from / 4);
        in[at] = 1.0f;
        const std::vector<float> out = Resample(in, 1, c.from, c.to);
        ASSERT_EQ(out.size(), static_cast<size_t>(c.to));
        size_t peak = 0;
        for (size_t i = 0; i < out.size(); ++i)
            if (std::abs(out[i]) > std::abs(out[peak])) peak = i;
        EXPECT_NEAR(static_cast<double>(peak), static_cast<double>(c.to / 4), 1.0);
    }
    // A tone well inside the band keeps its level; stereo channels stay apart.
    std::vector<float> tone(22050 * 2);
    for (size_t i = 0; i < 22050; ++i) {
        tone[2 * i] = 0.5f * static_cast<float>(std::sin(2 * M_PI * 1000.0 * static_cast<double>(i) / 22050));
        tone[2 * i + 1] = 0.0f;
    }
    const std::vector<float> up = Resample(tone, 2, 22050, 44100);
    ASSERT_EQ(up.size(), 44100u * 2);
    float left = 0, right = 0;
    for (size_t i = 4410; i < 44100 - 4410; ++i) {
        left = std::max(left, std::abs(up[2 * i]));
        right = std::max(right, std::abs(up[2 * i + 1]));
    }
    EXPECT_NEAR(left, 0.5f, 0.01f);
    EXPECT_LT(right, 1e-3f);
    EXPECT_EQ(Resample(tone, 2, 44100, 44100), tone);
}

TEST_F(AudioResampleTest, TheMixOfALowRateClipHoldsNoImagesAboveItsBand) {
    auto clip = NoiseClip(3);
    auto* src = GameObject::Create("music")->AddComponent<AudioSource>();
    src->SetClip(clip);
    src->Play();
    Frames(60);  // 2 s in
    std::vector<float> mix(static_cast<size_t>(AudioOutput::kRate) * 2, 0.0f);
    AudioOutput::Mix(mix, AudioOutput::kRate, 1.0);  // the second before
    // Samples held for two output frames would put a fifth of the noise's energy above 11 kHz.
    const double share = zytest::ShareAbove(zytest::LeftChannel(mix), 11025, AudioOutput::kRate);
    EXPECT_LT(share, 0.001) << share;
    double level = 0;
    for (float v : mix) level += static_cast<double>(v) * v;
    EXPECT_GT(level / static_cast<double>(mix.size()), 0.02) << "the noise is heard";

    // A clip filled anew after it was played is mixed as it is now.
    std::vector<float> silence(static_cast<size_t>(clip->samples()), 0.0f);
    clip->SetData(silence, 0);
    std::fill(mix.begin(), mix.end(), 0.0f);
    AudioOutput::Mix(mix, 4410, 0.1);
    for (float v : mix) ASSERT_EQ(v, 0.0f);
}

}  // namespace
