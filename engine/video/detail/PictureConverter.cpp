/*
 * Scales a decoded picture into a private RGBA buffer with swscale and then copies the part that
 * overlaps the texture into its pixels. The scaling context and the buffer are kept between calls
 * and rebuilt when the picture's size or format or the target size changes.
 */
#include "engine/video/detail/PictureConverter.h"

#include <algorithm>
#include <atomic>
#include <cstring>

#include "engine/assets/Texture.h"

extern "C" {
#include <libavutil/frame.h>
#include <libswscale/swscale.h>
}

namespace engine::detail {

namespace {
std::atomic<uint64_t>& Count() {
    static std::atomic<uint64_t> n{0};
    return n;
}
}  // namespace

uint64_t PictureConverter::conversions() { return Count().load(); }

PictureConverter::~PictureConverter() { sws_freeContext(m_Sws); }

bool PictureConverter::Convert(const AVFrame& picture, Texture2D& target, int x, int y, int w, int h, bool clearRest) {
    if (w <= 0 || h <= 0 || picture.width <= 0 || picture.height <= 0) return false;
    if (!m_Sws || m_SrcW != picture.width || m_SrcH != picture.height || m_SrcFormat != picture.format || m_DstW != w ||
        m_DstH != h) {
        // A failed sws_getContext leaves m_Sws null, so the next call tries again whatever the
        // sizes.
        sws_freeContext(m_Sws);
        m_Sws = sws_getContext(picture.width, picture.height, static_cast<AVPixelFormat>(picture.format), w, h,
                               AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
        if (!m_Sws) return false;
        m_SrcW = picture.width;
        m_SrcH = picture.height;
        m_SrcFormat = picture.format;
        m_DstW = w;
        m_DstH = h;
        // swscale's vector code writes past the last pixel of a row: aligned rows and a spare one.
        m_Stride = (w * 4 + 63) / 64 * 64;
        // For w = 100 a row takes 400 bytes and the stride becomes 448; the buffer holds h + 1
        // such rows.
        m_Buffer.assign(static_cast<size_t>(m_Stride) * static_cast<size_t>(h + 1), 0);
    }
    uint8_t* dst[4] = {m_Buffer.data(), nullptr, nullptr, nullptr};
    int dstStride[4] = {m_Stride, 0, 0, 0};
    // Scaling goes to m_Buffer first, so a failure here leaves the texture's pixels as they were.
    if (sws_scale(m_Sws, picture.data, picture.linesize, 0, picture.height, dst, dstStride) <= 0) return false;
    ++Count();

    uint8_t* px = target.pixelData();
    const int tw = target.width(), th = target.height();
    if (clearRest && (x > 0 || y > 0 || x + w < tw || y + h < th)) std::memset(px, 0, static_cast<size_t>(tw) * static_cast<size_t>(th) * 4);
    const int x0 = std::max(0, x), x1 = std::min(tw, x + w);
    if (x1 <= x0) return true;
    for (int row = std::max(0, y); row < std::min(th, y + h); ++row) {
        // A rectangle hanging over the left or top edge starts inside the buffer: with x = -10, x0
        // is 0 and 10 pixels (40 bytes) of each row are skipped.
        const uint8_t* s = m_Buffer.data() + static_cast<size_t>(row - y) * m_Stride + static_cast<size_t>(x0 - x) * 4;
        std::memcpy(px + (static_cast<size_t>(row) * tw + x0) * 4, s, static_cast<size_t>(x1 - x0) * 4);
    }
    target.Apply();
    return true;
}

}  // namespace engine::detail
