/*
 * Turns what the audio sources play into samples once per frame and sends them to a WAV file, an
 * SDL device or both. One process-wide state object holds both targets, and a single end-of-frame
 * hook serves them. The hook works out how many sample frames the elapsed time is worth, has Mix
 * add the sources into a cleared buffer and hands the result on. Sources have already moved on by
 * then, so Mix reads from where they stood earlier. Starting needs a current runtime, and stopping
 * unhooks before it closes the targets.
 */
#include "engine/audio/AudioOutput.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {

namespace {

struct Output {
    std::FILE* wav = nullptr;
    uint32_t wavFrames = 0;
    SDL_AudioDeviceID device = 0;
    Connection hook;
    double carry = 0;  // fractions of a sample frame not mixed yet
    uint64_t mixed = 0;
    std::vector<float> buffer;
    std::vector<int16_t> pcm;
    int frameCounter = 0;
};

Output& O() {
    static Output o;
    return o;
}

// Low byte first, as WAV wants, whatever the machine's byte order: 44100 (0xAC44) is written as 44
// AC 00 00.
void Put32(std::FILE* f, uint32_t v) {
    const uint8_t b[4] = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v >> 16),
                          static_cast<uint8_t>(v >> 24)};
    std::fwrite(b, 1, 4, f);
}
void Put16(std::FILE* f, uint16_t v) {
    const uint8_t b[2] = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8)};
    std::fwrite(b, 1, 2, f);
}

void WriteHeader(std::FILE* f, uint32_t frames) {
    // Two bytes per sample: 100 stereo frames make 400 bytes of data.
    const uint32_t data = frames * AudioOutput::kChannels * 2;
    std::fseek(f, 0, SEEK_SET);
    std::fwrite("RIFF", 1, 4, f);
    // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
    // for the data chunk's head make 36.
    Put32(f, 36 + data);
    std::fwrite("WAVEfmt ", 1, 8, f);
    Put32(f, 16);
    Put16(f, 1);  // PCM
    Put16(f, AudioOutput::kChannels);
    Put32(f, AudioOutput::kRate);
    Put32(f, AudioOutput::kRate * AudioOutput::kChannels * 2);
    Put16(f, AudioOutput::kChannels * 2);
    Put16(f, 16);
    std::fwrite("data", 1, 4, f);
    Put32(f, data);
    // Back to the end, so that the next samples are appended and do not overwrite the start.
    std::fseek(f, 0, SEEK_END);
}

// Adds one clip's samples from `start` seconds on, `frames` output frames long. The clip
// comes at the output's rate (resampled once, band-limited); a pitch other than 1 reads
// it at a fractional step, between two samples.
void MixClip(const AudioClip& clip, double start, float pitch, bool loop, float gain, std::span<float> out,
             int frames) {
    const int ch = clip.channels();
    if (clip.samples() <= 0 || ch <= 0 || gain <= 0 || pitch <= 0) return;
    const auto& data = clip.SamplesAt(AudioOutput::kRate);
    // Counted from the resampled data, as clip.samples() is in the clip's own rate.
    const int64_t n = static_cast<int64_t>(data.size() / static_cast<size_t>(ch));
    if (n <= 0) return;
    const double step = pitch;
    double pos = start * AudioOutput::kRate;
    auto at = [&](int64_t k, int c) { return data[static_cast<size_t>(k) * static_cast<size_t>(ch) + static_cast<size_t>(c)]; };
    for (int i = 0; i < frames; ++i, pos += step) {
        int64_t k = static_cast<int64_t>(pos);
        if (k < 0) continue;
        if (k >= n) {
            if (!loop) break;
            k %= n;
        }
        // Wrapping takes off whole samples, so the fraction of the unwrapped position still fits.
        // At pitch 1.5 from 0 the second output frame is at 1.5, halfway between samples 1 and 2.
        const float frac = static_cast<float>(pos - std::floor(pos));
        int64_t k1 = k + 1;
        // The last sample blends into the first when looping, else it is held.
        if (k1 >= n) k1 = loop ? 0 : k;
        // Mono feeds both sides; of more than two channels the first two are heard.
        const int rc = ch > 1 ? 1 : 0;
        const float l = at(k, 0) + (at(k1, 0) - at(k, 0)) * frac;
        const float r = at(k, rc) + (at(k1, rc) - at(k, rc)) * frac;
        out[static_cast<size_t>(i) * 2] += l * gain;
        out[static_cast<size_t>(i) * 2 + 1] += r * gain;
    }
}

// After the frame's updates: this frame's share of the mix.
void OnFrame() {
    Output& o = O();
    if (!Runtime::HasCurrent()) return;
    const double dt = Runtime::Current().clock().unscaledDeltaTime;
    // The carry keeps rounding from adding up to drift: 0.0165 s is 727.65 frames, so 727 are
    // mixed and 0.65 is kept; the same time again gives 728.3, so 728.
    const double want = dt * AudioOutput::kRate + o.carry;
    const int frames = static_cast<int>(want);
    o.carry = want - frames;
    if (frames <= 0) return;
    o.buffer.assign(static_cast<size_t>(frames) * 2, 0.0f);
    AudioOutput::Mix(o.buffer, frames, dt);
    o.mixed += static_cast<uint64_t>(frames);
    if (o.wav) {
        o.pcm.resize(o.buffer.size());
        for (size_t i = 0; i < o.buffer.size(); ++i)
            o.pcm[i] = static_cast<int16_t>(std::lround(std::clamp(o.buffer[i], -1.0f, 1.0f) * 32767.0f));
        std::fwrite(o.pcm.data(), sizeof(int16_t), o.pcm.size(), o.wav);
        o.wavFrames += static_cast<uint32_t>(frames);
        // Keep the header current now and then, so a run that is killed leaves a readable file.
        if (++o.frameCounter % 30 == 0) WriteHeader(o.wav, o.wavFrames);
    }
    if (o.device) {
        // More than a quarter second queued: the frame loop runs ahead of the device; drop this share.
        if (SDL_GetQueuedAudioSize(o.device) < static_cast<Uint32>(AudioOutput::kRate / 4 * 2 * sizeof(float)))
            SDL_QueueAudio(o.device, o.buffer.data(), static_cast<Uint32>(o.buffer.size() * sizeof(float)));
    }
}

bool Hook() {
    Output& o = O();
    // File and device share one hook; a second one would mix each frame twice.
    if (o.hook.Connected()) return true;
    if (!Runtime::HasCurrent()) {
        Debug::LogError("AudioOutput: no runtime");
        return false;
    }
    o.hook = Runtime::Current().AddFrameHook(FramePhase::EndOfFrame, OnFrame);
    return true;
}

}  // namespace

void AudioOutput::Mix(std::span<float> out, int frames, double seconds) {
    if (out.size() < static_cast<size_t>(frames) * 2) return;
    auto* sys = detail::AudioSystem::Find();
    if (!sys) return;
    for (AudioSource* s : sys->sources()) {
        if (!s || !s->isActiveAndEnabled() || s->isPaused()) continue;
        // A source with only one-shots left also counts as playing, but its audibleVolume() is 0
        // then, so MixClip returns at once.
        if (s->clip() && s->isPlaying() && !s->isScheduled()) {
            // Steps back by the clip time that `seconds` covers: at 2 s with pitch 1.5, a frame of
            // 0.02 s starts at 1.97 s.
            const double start = std::max(0.0, s->timeAsDouble() - seconds * s->pitch());
            MixClip(*s->clip(), start, s->pitch(), s->loop(), s->audibleVolume(), out, frames);
        }
        for (const auto& shot : s->oneShots()) {
            if (!shot.clip) continue;
            const double start = std::max(0.0, shot.time - seconds * s->pitch());
            MixClip(*shot.clip, start, s->pitch(), false, s->audibleVolume(shot), out, frames);
        }
    }
}

bool AudioOutput::StartWav(const std::string& path) {
    Output& o = O();
    if (o.wav) return true;
    o.wav = std::fopen(path.c_str(), "wb");
    if (!o.wav) {
        Debug::LogError("AudioOutput: cannot write " + path);
        return false;
    }
    o.wavFrames = 0;
    // Reserves the header's 44 bytes; the sizes are filled in later.
    WriteHeader(o.wav, 0);
    return Hook();
}

bool AudioOutput::StartDevice() {
    Output& o = O();
    if (o.device) return true;
    if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Debug::LogWarning(std::string("AudioOutput: no audio (") + SDL_GetError() + ")");
        return false;
    }
    SDL_AudioSpec want{}, have{};
    want.freq = kRate;
    // Matches the mix buffer's floats. The callback stays null, which SDL_QueueAudio needs.
    want.format = AUDIO_F32SYS;
    want.channels = kChannels;
    want.samples = 1024;
    // With no format changes allowed, SDL converts to the hardware's format itself, so `have` need
    // not be read.
    o.device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!o.device) {
        Debug::LogWarning(std::string("AudioOutput: no audio device (") + SDL_GetError() + ")");
        return false;
    }
    // SDL opens devices paused.
    SDL_PauseAudioDevice(o.device, 0);
    return Hook();
}

void AudioOutput::Stop() {
    Output& o = O();
    // First, so that no frame writes to a closed target. The count of mixed frames is kept across
    // stops.
    o.hook.Disconnect();
    if (o.wav) {
        WriteHeader(o.wav, o.wavFrames);
        std::fclose(o.wav);
        o.wav = nullptr;
    }
    if (o.device) {
        SDL_CloseAudioDevice(o.device);
        o.device = 0;
    }
    o.carry = 0;
}

bool AudioOutput::isRunning() { return O().hook.Connected(); }
uint64_t AudioOutput::framesMixed() { return O().mixed; }

}  // namespace engine
