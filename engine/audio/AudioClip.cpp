/*
 * Parses WAV files into interleaved float samples and serves them to readers, at the clip's own
 * rate or resampled. FromWav walks the RIFF chunks, has ReadFormat validate the fmt chunk, and
 * converts the data chunk with ReadSample only after the walk is over. Offsets and lengths are
 * counted in frames (one sample per channel), while the buffers are counted in single floats. The
 * clip keeps one resampled copy, which SamplesAt fills and SetData discards.
 */
#include "engine/audio/AudioClip.h"

#include <cstring>
#include <limits>

#include "engine/audio/Resampler.h"
#include "engine/core/Log.h"
#include "engine/text/Format.h"

namespace engine {

namespace {

constexpr int kMaxChannels = 32;
constexpr int kMaxFrequency = 1'000'000;

uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t U32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}

// KSDATAFORMAT_SUBTYPE_* GUIDs share everything but their first two bytes.
constexpr uint8_t kSubtypeTail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                      0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;

struct WavFormat {
    uint16_t tag = 0;
    int channels = 0;
    int frequency = 0;
    int blockAlign = 0;
    int bits = 0;
};

void Fail(const std::string& name, std::string_view why) {
    Debug::LogError(Format("AudioClip '{0}': {1}", name, why));
}

bool ReadFormat(const std::string& name, const uint8_t* p, uint32_t size, WavFormat& f) {
    if (size < 16) {
        Fail(name, "the fmt chunk is too short");
        return false;
    }
    f.tag = U16(p);
    f.channels = U16(p + 2);
    // Rates above the int range are capped rather than turning negative; 4,000,000,000 becomes
    // 2,147,483,647 and is refused by the kMaxFrequency test below.
    f.frequency = static_cast<int>(std::min<uint32_t>(U32(p + 4), std::numeric_limits<int>::max()));
    f.blockAlign = U16(p + 12);
    f.bits = U16(p + 14);
    if (f.tag == kFormatExtensible) {
        // The extension's own size field sits at 16 and must announce at least 22 bytes: 16 + 2 +
        // 22 = 40.
        if (size < 40 || U16(p + 16) < 22) {
            Fail(name, "the extensible fmt chunk is too short");
            return false;
        }
        const int validBits = U16(p + 18);
        // The first two bytes of the subformat GUID carry the format tag, and the other fourteen
        // must match kSubtypeTail.
        const uint16_t sub = U16(p + 24);
        if (std::memcmp(p + 26, kSubtypeTail, sizeof kSubtypeTail) != 0 ||
            (sub != kFormatPcm && sub != kFormatFloat)) {
            Fail(name, "unsupported WAVE_FORMAT_EXTENSIBLE subformat");
            return false;
        }
        // Samples sit in containers of `bits`; fewer valid bits are left-justified, so
        // reading the whole container as a full-scale value is exact.
        if (validBits > f.bits) {
            Fail(name, "more valid bits than the sample container holds");
            return false;
        }
        // From here on the tag is plain PCM or float, so the checks below and ReadSample need no
        // extensible case.
        f.tag = sub;
    }
    if (f.tag != kFormatPcm && f.tag != kFormatFloat) {
        Fail(name, Format("unsupported format tag {0} (only PCM and IEEE float)", f.tag));
        return false;
    }
    const bool okBits = f.tag == kFormatPcm ? (f.bits == 8 || f.bits == 16 || f.bits == 24 || f.bits == 32)
                                            : (f.bits == 32 || f.bits == 64);
    if (!okBits) {
        Fail(name, Format("unsupported sample size of {0} bits", f.bits));
        return false;
    }
    if (f.channels < 1 || f.channels > kMaxChannels) {
        Fail(name, Format("unsupported channel count {0}", f.channels));
        return false;
    }
    if (f.frequency < 1 || f.frequency > kMaxFrequency) {
        Fail(name, Format("unsupported sample rate {0}", f.frequency));
        return false;
    }
    // 2 channels of 16 bits need a block align of 4. As channels and bits are already known to be
    // nonzero, this also guarantees that FromWav never divides by zero and that whole frames fit
    // inside the data chunk.
    if (f.blockAlign != f.channels * (f.bits / 8)) {
        Fail(name, Format("block align {0} does not match {1} channels of {2} bits", f.blockAlign, f.channels, f.bits));
        return false;
    }
    return true;
}

float ReadSample(const uint8_t* p, const WavFormat& f) {
    if (f.tag == kFormatFloat) {
        if (f.bits == 32) {
            float v;
            // Copied bytewise because a sample may lie at an unaligned address. Float samples are
            // passed on without clamping.
            std::memcpy(&v, p, 4);
            return v;
        }
        double v;
        std::memcpy(&v, p, 8);
        return static_cast<float>(v);
    }
    switch (f.bits) {
        case 8:
            // 8-bit PCM is unsigned with silence at 128: 0 gives -1.0, 128 gives 0 and 255 gives
            // about 0.992.
            return (static_cast<int>(p[0]) - 128) / 128.0f;
        case 16:
            return static_cast<int16_t>(U16(p)) / 32768.0f;
        case 24: {
            int32_t v = static_cast<int32_t>(p[0] | (p[1] << 8) | (p[2] << 16));
            // Extends the sign of bit 23: 0xFFFFFF is 16777215, less 16777216 gives -1. The lowest
            // value, 0x800000, becomes -8388608 and so exactly -1.0.
            if (v & 0x800000) v -= 0x1000000;
            return static_cast<float>(v / 8388608.0);
        }
        default:
            return static_cast<float>(static_cast<int32_t>(U32(p)) / 2147483648.0);
    }
}

}  // namespace

// Nothing is checked here: `data` must hold samples * channels floats, since GetData and SetData
// index it by that product. Create and FromWav both ensure this.
AudioClip::AudioClip(std::string name, int samples, int channels, int frequency, std::vector<float> data)
    : m_Name(std::move(name)), m_Samples(samples), m_Channels(channels), m_Frequency(frequency), m_Data(std::move(data)) {}

const std::string& AudioClip::StaticClassName() {
    static const std::string name = "AudioClip";
    return name;
}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, int lengthSamples, int channels, int frequency) {
    // The product is taken in 64 bits so it cannot overflow before the comparison. A length of 0
    // is accepted and gives an empty clip, for which GetData and SetData return false.
    if (lengthSamples < 0 || channels < 1 || channels > kMaxChannels || frequency < 1 || frequency > kMaxFrequency ||
        static_cast<int64_t>(lengthSamples) * channels > std::numeric_limits<int32_t>::max()) {
        Fail(name, Format("cannot create a clip of {0} samples, {1} channels at {2} Hz", lengthSamples, channels,
                          frequency));
        return nullptr;
    }
    std::vector<float> data(static_cast<size_t>(lengthSamples) * static_cast<size_t>(channels), 0.0f);
    return std::make_shared<AudioClip>(std::move(name), lengthSamples, channels, frequency, std::move(data));
}

std::shared_ptr<AudioClip> AudioClip::FromWav(std::string name, std::span<const uint8_t> bytes) {
    const uint8_t* b = bytes.data();
    if (bytes.size() < 12 || std::memcmp(b, "RIFF", 4) != 0 || std::memcmp(b + 8, "WAVE", 4) != 0) {
        Fail(name, "not a RIFF/WAVE file");
        return nullptr;
    }
    // The RIFF size is often wrong in files from streaming writers; the bytes we have bound the walk.
    size_t end = bytes.size();
    // The sum is 64-bit, so a size field of 0xFFFFFFFF does not wrap. A size of 0 gives 8, which
    // is below the 12-byte header, and is ignored in favour of the real length.
    const uint64_t riffEnd = 8ull + U32(b + 4);
    if (riffEnd < end && riffEnd >= 12) end = static_cast<size_t>(riffEnd);

    WavFormat fmt;
    bool haveFmt = false;
    const uint8_t* data = nullptr;
    uint32_t dataSize = 0;
    size_t pos = 12;
    while (pos + 8 <= end) {
        const uint8_t* id = b + pos;
        const uint32_t size = U32(b + pos + 4);
        pos += 8;
        // `pos` is at most `end` here, so the subtraction cannot wrap; comparing this way also
        // avoids overflow in pos + size.
        if (size > end - pos) {
            if (haveFmt && data) break;  // trailing metadata cut short: the audio itself is whole
            Fail(name, Format("the '{0}' chunk runs past the end of the file",
                              std::string_view(reinterpret_cast<const char*>(id), 4)));
            return nullptr;
        }
        if (std::memcmp(id, "fmt ", 4) == 0) {
            if (haveFmt) {
                Fail(name, "more than one fmt chunk");
                return nullptr;
            }
            if (!ReadFormat(name, b + pos, size, fmt)) return nullptr;
            // The first data chunk wins and later ones are skipped. It may come before the fmt
            // chunk, because only its place and size are noted here.
            haveFmt = true;
        } else if (std::memcmp(id, "data", 4) == 0 && !data) {
            data = b + pos;
            dataSize = size;
        }
        pos += size;
        // The pad byte is not part of `size`: a 5-byte chunk takes up 6. This may put `pos` one
        // past `end`, which just ends the loop.
        if (size & 1) ++pos;  // chunks are word aligned
    }
    if (!haveFmt) {
        Fail(name, "no fmt chunk");
        return nullptr;
    }
    if (!data) {
        Fail(name, "no data chunk");
        return nullptr;
    }
    // 10 bytes with a block align of 4 make 2 frames, and the last 2 bytes are ignored.
    const uint64_t frames = dataSize / static_cast<uint32_t>(fmt.blockAlign);  // a trailing partial frame is dropped
    // Bounding the total sample count also makes the frame count fit the int it is cast to below.
    if (frames * static_cast<uint64_t>(fmt.channels) > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) {
        Fail(name, "too many samples");
        return nullptr;
    }
    const size_t count = static_cast<size_t>(frames) * static_cast<size_t>(fmt.channels);
    std::vector<float> samples(count);
    const int step = fmt.bits / 8;
    for (size_t i = 0; i < count; ++i) samples[i] = ReadSample(data + i * step, fmt);
    return std::make_shared<AudioClip>(std::move(name), static_cast<int>(frames), fmt.channels, fmt.frequency,
                                       std::move(samples));
}

float AudioClip::length() const { return static_cast<float>(lengthAsDouble()); }

// m_Samples counts frames, so channels do not enter: 22050 frames at 44100 Hz last 0.5 seconds.
double AudioClip::lengthAsDouble() const { return m_Frequency > 0 ? static_cast<double>(m_Samples) / m_Frequency : 0.0; }

bool AudioClip::GetData(std::span<float> data, int offsetSamples) const {
    if (m_Samples <= 0 || offsetSamples < 0 || offsetSamples >= m_Samples) return false;
    const size_t total = m_Data.size();
    size_t src = static_cast<size_t>(offsetSamples) * static_cast<size_t>(m_Channels);
    // Reading wraps to the start of the clip until the span is full. With 4 stereo frames (8
    // floats) and an offset of 3, four floats come from indices 6, 7, 0 and 1.
    for (float& v : data) {
        v = m_Data[src];
        if (++src == total) src = 0;
    }
    return true;
}

bool AudioClip::SetData(std::span<const float> data, int offsetSamples) {
    if (m_Samples <= 0 || offsetSamples < 0 || offsetSamples >= m_Samples) return false;
    const size_t total = m_Data.size();
    size_t dst = static_cast<size_t>(offsetSamples) * static_cast<size_t>(m_Channels);
    // Wraps as GetData does, so a span longer than the clip overwrites what it wrote first.
    for (float v : data) {
        m_Data[dst] = v;
        if (++dst == total) dst = 0;
    }
    // 0 marks the resampled copy as stale: SamplesAt returns early for rates of 0 or less, so no
    // rate it looks up can match it.
    m_ResampledRate = 0;
    m_Resampled.clear();
    return true;
}

// Though const, this may rewrite the cached copy. Only one rate is kept, so asking for another
// rate, or calling SetData, changes the contents behind a reference returned earlier; callers
// alternating between two rates resample every time.
const std::vector<float>& AudioClip::SamplesAt(int rate) const {
    if (rate == m_Frequency || rate <= 0) return m_Data;
    if (m_ResampledRate != rate) {
        m_Resampled = Resample(m_Data, m_Channels, m_Frequency, rate);
        m_ResampledRate = rate;
    }
    return m_Resampled;
}

}  // namespace engine
