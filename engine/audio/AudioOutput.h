#pragma once
// Sound out: mixes what the sources play (their audible volume, pitch and loop,
// one-shots included) into 44.1 kHz stereo once per frame, after the frame's
// updates, and sends it to the SDL2 audio device or to a WAV file (16-bit PCM).
// A clip of another rate is resampled once, with a low-pass (AudioClip::SamplesAt).
// Headless runs open neither and pay nothing.
//
//   engine::AudioOutput::StartWav("mix.wav");   // tests: the mix as a file
//   engine::AudioOutput::StartDevice();          // a person listening; false without a device
//   ...
//   engine::AudioOutput::Stop();                 // the WAV header gets its sizes
#include <cstdint>
#include <span>
#include <string>

namespace engine {

class AudioOutput {
public:
    static constexpr int kRate = 44100;
    static constexpr int kChannels = 2;

    // Starts writing the mix of the current runtime's frames to `path`; false (error logged) when it cannot.
    static bool StartWav(const std::string& path);
    // Starts playing the mix on the default audio device; false (warning logged) without one.
    static bool StartDevice();
    // Ends output: the WAV file is completed, the device closed. Idempotent.
    static void Stop();
    static bool isRunning();
    // Sample frames mixed so far.
    static uint64_t framesMixed();

    // Mixes `frames` sample frames of the current runtime's sources into `out`
    // (interleaved stereo, added to what is there), reading each source from its
    // place `seconds` ago: the part of the clip that the last frame played.
    static void Mix(std::span<float> out, int frames, double seconds);
};

}  // namespace engine
