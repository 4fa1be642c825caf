#pragma once
// Builds RIFF/WAVE bytes for tests, written from the file format, not from the decoder.
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

namespace zytest::wav {

inline void Put16(std::vector<uint8_t>& b, uint32_t v) {
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
}
inline void Put32(std::vector<uint8_t>& b, uint32_t v) {
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}

// One chunk: id, size, payload, pad byte when the size is odd.
inline std::vector<uint8_t> Chunk(const char* id, const std::vector<uint8_t>& payload) {
    std::vector<uint8_t> b(id, id + 4);
    Put32(b, static_cast<uint32_t>(payload.size()));
    b.insert(b.end(), payload.begin(), payload.end());
    if (payload.size() & 1) b.push_back(0);
    return b;
}

// A "fmt " chunk; extensible wraps the tag into WAVE_FORMAT_EXTENSIBLE's subformat GUID.
inline std::vector<uint8_t> FmtChunk(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits,
                                     bool extensible = false) {
    std::vector<uint8_t> p;
    Put16(p, extensible ? 0xFFFE : tag);
    Put16(p, channels);
    Put32(p, rate);
    Put32(p, rate * channels * (bits / 8));
    Put16(p, channels * (bits / 8));
    Put16(p, bits);
    if (extensible) {
        Put16(p, 22);
        Put16(p, bits);
        Put32(p, channels == 2 ? 3 : 4);
        Put16(p, tag);
        const uint8_t tail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
        p.insert(p.end(), tail, tail + 14);
    }
    return Chunk("fmt ", p);
}

inline std::vector<uint8_t> Riff(std::initializer_list<std::vector<uint8_t>> chunks, const char* form = "WAVE") {
    std::vector<uint8_t> body(form, form + 4);
    for (auto& c : chunks) body.insert(body.end(), c.begin(), c.end());
    std::vector<uint8_t> b{'R', 'I', 'F', 'F'};
    Put32(b, static_cast<uint32_t>(body.size()));
    b.insert(b.end(), body.begin(), body.end());
    return b;
}

// A mono 16-bit PCM file of `frames` silent frames.
inline std::vector<uint8_t> Silence(uint32_t frames, uint32_t rate = 8000) {
    return Riff({FmtChunk(1, 1, rate, 16), Chunk("data", std::vector<uint8_t>(frames * 2, 0))});
}

}  // namespace zytest::wav
