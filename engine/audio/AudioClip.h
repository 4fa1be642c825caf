#pragma once
// Audio clips: decoded sample data with a name, shared by every source that plays it.
//
//   auto clip = engine::AudioClip::FromWav("ui007", bytes);   // null (error logged) when malformed
//   clip->length();      // seconds = samples() / frequency()
//   clip->samples();     // sample frames (one sample per channel each)
//
// Samples are kept interleaved as floats in -1..1 (float WAV data as stored).
// A clip is immutable once shared, except through SetData, which game code
// may use to fill a clip it created.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class AudioClip : public Object {
public:
    // A silent clip; null (error logged) when a count is out of range.
    static std::shared_ptr<AudioClip> Create(std::string name, int lengthSamples, int channels, int frequency);
    // A clip from the bytes of a RIFF/WAVE file: PCM 8 (unsigned), 16, 24 and 32 bit,
    // IEEE float 32 and 64 bit, plain or WAVE_FORMAT_EXTENSIBLE. Null, with an error
    // logged, for anything else or anything malformed; never reads past `bytes`.
    static std::shared_ptr<AudioClip> FromWav(std::string name, std::span<const uint8_t> bytes);

    // The class name bundles record for clips.
    static const std::string& StaticClassName();

    const std::string& name() const { return m_Name; }
    void SetName(std::string name) { m_Name = std::move(name); }
    float length() const;            // seconds
    double lengthAsDouble() const;
    int samples() const { return m_Samples; }  // frames
    int channels() const { return m_Channels; }
    int frequency() const { return m_Frequency; }
    const std::vector<float>& sampleData() const { return m_Data; }  // interleaved, samples() * channels()

    // Copies interleaved samples from frame `offsetSamples` on, wrapping at the end as a
    // looping read does; false when the clip is empty or the offset is outside it.
    bool GetData(std::span<float> data, int offsetSamples) const;
    // Writes interleaved samples from frame `offsetSamples` on, wrapping at the end.
    bool SetData(std::span<const float> data, int offsetSamples);

    // The samples brought to `rate` (engine/audio/Resampler.h): sampleData() itself at the
    // clip's own rate, else resampled at the first call and kept until SetData. Main thread only.
    const std::vector<float>& SamplesAt(int rate) const;

    AudioClip(std::string name, int samples, int channels, int frequency, std::vector<float> data);

private:
    std::string m_Name;
    int m_Samples = 0;
    int m_Channels = 1;
    int m_Frequency = 44100;
    std::vector<float> m_Data;
    mutable std::vector<float> m_Resampled;
    mutable int m_ResampledRate = 0;  // 0: nothing kept
};

}  // namespace engine
