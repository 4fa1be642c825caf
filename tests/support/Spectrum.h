#pragma once
// How a sound's energy spreads over frequency, for tests of the mix: a Hann-windowed
// FFT over blocks of 8192 samples.
#include <cmath>
#include <complex>
#include <cstdint>
#include <span>
#include <vector>

namespace zytest {

// The power spectrum of `x` (its length a power of two), bins 0 to n/2 - 1.
inline std::vector<double> Spectrum(std::vector<double> x) {
    const size_t n = x.size();
    std::vector<std::complex<double>> a(n);
    for (size_t i = 0; i < n; ++i) a[i] = x[i] * (0.5 - 0.5 * std::cos(2 * M_PI * static_cast<double>(i) / static_cast<double>(n)));
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    for (size_t len = 2; len <= n; len <<= 1) {
        const std::complex<double> w = std::polar(1.0, -2 * M_PI / static_cast<double>(len));
        for (size_t i = 0; i < n; i += len) {
            std::complex<double> v = 1;
            for (size_t k = 0; k < len / 2; ++k, v *= w) {
                const auto p = a[i + k], q = a[i + k + len / 2] * v;
                a[i + k] = p + q;
                a[i + k + len / 2] = p - q;
            }
        }
    }
    std::vector<double> power(n / 2);
    for (size_t i = 0; i < n / 2; ++i) power[i] = std::norm(a[i]);
    return power;
}

// The share of the energy of `mono` above `hz` (0 for silence; the constant part left out).
inline double ShareAbove(std::span<const double> mono, double hz, int rate) {
    constexpr size_t kN = 8192;
    double above = 0, all = 0;
    for (size_t from = 0; from + kN <= mono.size(); from += kN) {
        const std::vector<double> p = Spectrum(std::vector<double>(mono.begin() + static_cast<std::ptrdiff_t>(from),
                                                                   mono.begin() + static_cast<std::ptrdiff_t>(from + kN)));
        for (size_t k = 1; k < p.size(); ++k) {
            all += p[k];
            if (static_cast<double>(k) * rate / kN > hz) above += p[k];
        }
    }
    return all > 0 ? above / all : 0;
}

// The left channel of interleaved stereo.
template <class T>
std::vector<double> LeftChannel(const std::vector<T>& stereo, double scale = 1.0) {
    std::vector<double> out(stereo.size() / 2);
    for (size_t i = 0; i < out.size(); ++i) out[i] = static_cast<double>(stereo[2 * i]) * scale;
    return out;
}

}  // namespace zytest
