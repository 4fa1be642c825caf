#pragma once
// Sample data brought from one rate to another by libswresample with SoX's resampler
// (libsoxr; the library's own long windowed sinc where it is missing): a low-pass below
// the lower rate's Nyquist frequency, so a 22.05 kHz clip played at 44.1 kHz holds no
// images above 11 kHz, as holding or repeating samples would leave.
//
//   std::vector<float> out = engine::Resample(clip.sampleData(), 1, 22050, 44100);
//
// Interleaved frames in and out, as many out as the input's length takes at the new
// rate (rounded), aligned with the input: frame i out is the input at i / toRate s.
#include <span>
#include <vector>

namespace engine {

// Empty (error logged) when the library refuses the conversion; a copy when the rates match.
std::vector<float> Resample(std::span<const float> interleaved, int channels, int fromRate, int toRate);

}  // namespace engine
