/*
 * Converts interleaved float samples between rates in one pass: set up a converter, feed it the
 * whole input, drain it, then fit the result to the exact length. The converter is created and
 * freed within the call, so nothing is kept between calls.
 */
#include "engine/audio/Resampler.h"

#include <cmath>
#include <cstdint>

extern "C" {
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}

#include "engine/core/Log.h"
#include "engine/text/Format.h"

namespace engine {

std::vector<float> Resample(std::span<const float> in, int channels, int fromRate, int toRate) {
    // Returns empty without a log entry; it also keeps the divisions by channels and fromRate
    // below from meeting zero.
    if (channels < 1 || fromRate < 1 || toRate < 1) return {};
    if (fromRate == toRate || in.empty()) return std::vector<float>(in.begin(), in.end());
    // Counts whole frames only: 7 samples in 2 channels are 3 frames, and the last sample is
    // dropped.
    const int64_t frames = static_cast<int64_t>(in.size() / static_cast<size_t>(channels));
    // The exact output length: 100 frames from 44100 Hz to 48000 Hz come to 108.84, so 109.
    const int64_t want = static_cast<int64_t>(std::llround(static_cast<double>(frames) * toRate / fromRate));
    // SoX's resampler (libsoxr, through libswresample) leaves nothing of note above the
    // band; the library's own windowed sinc, a long one, where it lacks SoX's.
    SwrContext* swr = nullptr;
    int r = -1;
    for (const bool soxr : {true, false}) {
        // Drops the context whose init failed in the first pass; freeing a null one does nothing.
        swr_free(&swr);
        AVChannelLayout layout{};
        av_channel_layout_default(&layout, channels);
        r = swr_alloc_set_opts2(&swr, &layout, AV_SAMPLE_FMT_FLT, toRate, &layout, AV_SAMPLE_FMT_FLT, fromRate, 0, nullptr);
        av_channel_layout_uninit(&layout);
        if (r < 0) break;
        if (soxr) {
            av_opt_set_int(swr, "resampler", SWR_ENGINE_SOXR, 0);
        } else {
            av_opt_set_int(swr, "filter_size", 256, 0);
        }
        // A build without SoX's resampler fails here, not when the option is set, and the loop
        // then tries the built-in filter.
        r = swr_init(swr);
        if (r >= 0) break;
    }
    std::vector<float> out;
    if (r < 0) {
        char why[AV_ERROR_MAX_STRING_SIZE] = {};
        av_strerror(r, why, sizeof why);
        Debug::LogError(Format("Resample: {0} Hz to {1} Hz with {2} channels refused: {3}", fromRate, toRate, channels, why));
        swr_free(&swr);
        return out;
    }
    out.resize(static_cast<size_t>(swr_get_out_samples(swr, static_cast<int>(frames)) + 64) * static_cast<size_t>(channels));
    int64_t got = 0;
    auto convert = [&](const float* src, int count) {
        while (true) {
            // Free space in frames, not samples, since the library counts per channel.
            const int room = static_cast<int>(out.size() / static_cast<size_t>(channels) - static_cast<size_t>(got));
            uint8_t* dst[1] = {reinterpret_cast<uint8_t*>(out.data() + got * channels)};
            const uint8_t* from[1] = {reinterpret_cast<const uint8_t*>(src)};
            const int n = swr_convert(swr, dst, room, src ? from : nullptr, count);
            if (n < 0) return false;
            got += n;
            if (n < room) return true;  // all it had
            // A completely filled buffer cannot tell "just fitted" from "more waiting", so it
            // grows and asks again. The input went in with the first call, so later rounds pass
            // none.
            out.resize(out.size() * 2);  // full: more is pending
            src = nullptr;
            count = 0;
        }
    };
    const bool ok = convert(in.data(), static_cast<int>(frames)) && convert(nullptr, 0);  // then what the filter holds
    swr_free(&swr);
    if (!ok) {
        Debug::LogError(Format("Resample: {0} Hz to {1} Hz failed", fromRate, toRate));
        return {};
    }
    // The flush may give a frame more or less than the exact length.
    out.resize(static_cast<size_t>(want) * static_cast<size_t>(channels), 0.0f);
    return out;
}

}  // namespace engine
