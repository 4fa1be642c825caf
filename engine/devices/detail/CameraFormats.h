#pragma once
// Engine internal: what capture devices send, into RGBA8 (rows top to bottom).
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine::detail {

// Packed 4:2:2 (Y0 U Y1 V), BT.601 studio range; `stride` bytes per row.
void YuyvToRgba(const uint8_t* yuyv, int width, int height, int stride, uint8_t* rgba);

// One motion-JPEG picture; false when it does not decode. `width` and `height` are set.
class MjpegDecoder {
public:
    MjpegDecoder();
    ~MjpegDecoder();
    MjpegDecoder(const MjpegDecoder&) = delete;
    MjpegDecoder& operator=(const MjpegDecoder&) = delete;
    bool Decode(const uint8_t* data, size_t size, std::vector<uint8_t>& rgba, int& width, int& height);

private:
    struct Impl;
    Impl* m_Impl;
};

}  // namespace engine::detail
