/*
 * Converts camera data to tightly packed RGBA8. YUYV is computed directly, pixel by pixel, while
 * motion JPEG goes through libavcodec and then libswscale. The decoder keeps its codec context,
 * packet, frame and scaler between pictures, so a steady stream of one size and format reuses them
 * all.
 */
#include "engine/devices/detail/CameraFormats.h"

#include <algorithm>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libswscale/swscale.h>
}

namespace engine::detail {

namespace {
uint8_t Clip(int v) { return static_cast<uint8_t>(std::clamp(v, 0, 255)); }
}  // namespace

void YuyvToRgba(const uint8_t* yuyv, int width, int height, int stride, uint8_t* rgba) {
    // BT.601 studio range in fixed point (x 256), rounded.
    for (int y = 0; y < height; ++y) {
        const uint8_t* s = yuyv + static_cast<size_t>(y) * stride;
        uint8_t* d = rgba + static_cast<size_t>(y) * width * 4;
        for (int x = 0; x < width; x += 2) {
            // Two neighbouring pixels share one U and one V, both centred on 128; their own Y
            // values are at bytes 0 and 2.
            const int u = s[1] - 128, v = s[3] - 128;
            // With an odd width the last group yields one pixel only, so nothing is written past
            // the row.
            for (int k = 0; k < 2 && x + k < width; ++k) {
                // Y = 16 gives black. For Y = 235 with neutral chroma, 298 * 219 + 128 = 65390,
                // and >> 8 makes that 255.
                const int c = 298 * (s[2 * k] - 16);
                d[0] = Clip((c + 409 * v + 128) >> 8);
                d[1] = Clip((c - 100 * u - 208 * v + 128) >> 8);
                d[2] = Clip((c + 516 * u + 128) >> 8);
                d[3] = 255;
                d += 4;
            }
            s += 4;
        }
    }
}

struct MjpegDecoder::Impl {
    AVCodecContext* ctx = nullptr;
    AVPacket* pkt = nullptr;
    AVFrame* frame = nullptr;
    SwsContext* sws = nullptr;
    // Size and pixel format the scaler was built for; a change in any of them makes Decode build a
    // new one.
    int sw = 0, sh = 0, sf = -1;
    std::vector<uint8_t> buffer;
    int stride = 0;
};

MjpegDecoder::MjpegDecoder() : m_Impl(new Impl) {
    const AVCodec* codec = avcodec_find_decoder(AV_CODEC_ID_MJPEG);
    // If the codec does not open, the context is freed and set to null, and every Decode then
    // returns false.
    if (codec && (m_Impl->ctx = avcodec_alloc_context3(codec)) && avcodec_open2(m_Impl->ctx, codec, nullptr) < 0)
        avcodec_free_context(&m_Impl->ctx);
    m_Impl->pkt = av_packet_alloc();
    m_Impl->frame = av_frame_alloc();
}

MjpegDecoder::~MjpegDecoder() {
    avcodec_free_context(&m_Impl->ctx);
    av_packet_free(&m_Impl->pkt);
    av_frame_free(&m_Impl->frame);
    sws_freeContext(m_Impl->sws);
    delete m_Impl;
}

bool MjpegDecoder::Decode(const uint8_t* data, size_t size, std::vector<uint8_t>& rgba, int& width, int& height) {
    Impl& m = *m_Impl;
    // The upper limit keeps the size within int for the packet call below.
    if (!m.ctx || !m.pkt || !m.frame || !data || size == 0 || size > (1u << 30)) return false;
    // The decoder reads a little past the end: a padded copy.
    if (av_new_packet(m.pkt, static_cast<int>(size)) < 0) return false;
    std::copy_n(data, size, m.pkt->data);
    int r = avcodec_send_packet(m.ctx, m.pkt);
    av_packet_unref(m.pkt);
    if (r < 0) return false;
    r = avcodec_receive_frame(m.ctx, m.frame);
    if (r < 0) return false;
    const int w = m.frame->width, h = m.frame->height;
    bool ok = w > 0 && h > 0;
    if (ok && (!m.sws || m.sw != w || m.sh != h || m.sf != m.frame->format)) {
        sws_freeContext(m.sws);
        m.sws = sws_getContext(w, h, static_cast<AVPixelFormat>(m.frame->format), w, h, AV_PIX_FMT_RGBA, SWS_BILINEAR,
                               nullptr, nullptr, nullptr);
        m.sw = w;
        m.sh = h;
        m.sf = m.frame->format;
        // swscale's vector code writes past a row's end: aligned rows and a spare one.
        m.stride = (w * 4 + 63) / 64 * 64;
        m.buffer.assign(static_cast<size_t>(m.stride) * static_cast<size_t>(h + 1), 0);
    }
    ok = ok && m.sws;
    if (ok) {
        uint8_t* dst[4] = {m.buffer.data(), nullptr, nullptr, nullptr};
        int dstStride[4] = {m.stride, 0, 0, 0};
        ok = sws_scale(m.sws, m.frame->data, m.frame->linesize, 0, h, dst, dstStride) > 0;
    }
    // Released before the result is tested, so a failed conversion does not hold on to the frame's
    // buffers.
    av_frame_unref(m.frame);
    if (!ok) return false;
    // The outputs are touched only from here on, so a failed call leaves the caller's picture and
    // size as they were. Copying row by row drops the padding.
    rgba.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    for (int y = 0; y < h; ++y)
        std::copy_n(m.buffer.data() + static_cast<size_t>(y) * m.stride, static_cast<size_t>(w) * 4,
                    rgba.data() + static_cast<size_t>(y) * w * 4);
    width = w;
    height = h;
    return true;
}

}  // namespace engine::detail
