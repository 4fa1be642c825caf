/*
 * Decodes one movie on a worker thread and hands its pictures to the main thread through a queue
 * guarded by m_Mutex. Run goes through Open, DecodeAudio and DecodePictures in that order, and the
 * FFmpeg handles in Ctx belong to the worker until the destructor has joined it. The main thread
 * moves pictures from the queue to m_Current with Advance or PictureAt, which makes room and wakes
 * the worker. Seek empties the queue and raises m_Generation, by which the worker recognises a
 * picture it was decoding for the old position.
 */
#include "engine/video/detail/VideoDecoder.h"

#include <chrono>
#include <cmath>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libswresample/swresample.h>
}

namespace engine::detail {

namespace {

std::string AvError(int code) {
    char buf[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, buf, sizeof buf);
    return buf;
}

// Times within this of each other are the same instant (float clocks, rounded stream times).
constexpr double kEpsilon = 1e-6;

}  // namespace

// The worker's FFmpeg state. Fields are filled step by step while opening, and Close copes with
// any that are still null.
struct VideoDecoder::Ctx {
    AVFormatContext* fmt = nullptr;
    AVCodecContext* video = nullptr;
    AVCodecContext* audio = nullptr;
    SwrContext* swr = nullptr;
    AVPacket* pkt = nullptr;
    AVFrame* frame = nullptr;
    int vs = -1, as = -1;
    AVRational tb{1, 1};
    double start = 0;
    bool flushed = false;   // the decoder was told the packets ended
    double dropBefore = 0;  // pictures whose successor starts by then are skipped
    AVFrame* held = nullptr;  // the last one skipped: shown if the file ends before the target
    double heldTime = 0;
    bool hasHeld = false;
};

VideoDecoder::VideoDecoder(std::string path, size_t queueFrames)
    : m_Path(std::move(path)), m_Capacity(queueFrames < 2 ? 2 : queueFrames) {
    // Started in the body, when all members are constructed, because Run uses the mutex and the
    // queue.
    m_Thread = std::thread([this] { Run(); });
}

VideoDecoder::~VideoDecoder() {
    {
        std::lock_guard lk(m_Mutex);
        // Set under the lock so that the worker cannot miss it between testing m_Stop and going to
        // wait. The frames and Ctx are freed only after the join, since the worker uses them until
        // then.
        m_Stop = true;
    }
    m_WorkerWake.notify_all();
    if (m_Thread.joinable()) m_Thread.join();
    for (Queued& q : m_Queue) av_frame_free(&q.frame);
    m_Queue.clear();
    av_frame_free(&m_Current);
    Close();
}

std::string VideoDecoder::error() const {
    std::lock_guard lk(m_Mutex);
    return m_Error;
}

std::vector<float> VideoDecoder::TakeAudio() {
    std::lock_guard lk(m_Mutex);
    // The samples are moved out, so a second call gives an empty vector.
    return std::move(m_Audio);
}

double VideoDecoder::decodeSecondsPerPicture() const {
    const int64_t n = m_Decoded.load();
    // The time includes pictures skipped on the way to a seek target, but those are not counted in
    // n. 40 ms of work for 10 pictures gives 0.004.
    return n > 0 ? static_cast<double>(m_DecodeNanos.load()) * 1e-9 / static_cast<double>(n) : 0.0;
}

void VideoDecoder::Close() {
    if (!m_Ctx) return;
    avcodec_free_context(&m_Ctx->video);
    avcodec_free_context(&m_Ctx->audio);
    swr_free(&m_Ctx->swr);
    av_packet_free(&m_Ctx->pkt);
    av_frame_free(&m_Ctx->frame);
    av_frame_free(&m_Ctx->held);
    avformat_close_input(&m_Ctx->fmt);
    delete m_Ctx;
    m_Ctx = nullptr;
}

void VideoDecoder::Run() {
    std::string error;
    // DecodeAudio returns false only when the decoder is being stopped or the file cannot be
    // rewound; a sound track that cannot be decoded still counts as success.
    bool ok = Open(error) && DecodeAudio(error);
    if (!ok) {
        {
            std::lock_guard lk(m_Mutex);
            m_Error = error;
            // Lets a PictureAt that is waiting return instead of running to its deadline.
            m_End = true;
        }
        m_State.store(State::Failed, std::memory_order_release);
        m_MainWake.notify_all();
        return;
    }
    // The release store pairs with the acquire load in state(): a thread that sees Ready also sees
    // the finished m_Info, which is read without the lock. m_Info must not be written after this
    // point.
    m_State.store(State::Ready, std::memory_order_release);
    DecodePictures();
}

bool VideoDecoder::Open(std::string& error) {
    // On failure the partly filled context stays in m_Ctx, and the destructor's Close frees it.
    m_Ctx = new Ctx;
    Ctx& c = *m_Ctx;
    int r = avformat_open_input(&c.fmt, m_Path.c_str(), nullptr, nullptr);
    if (r < 0) {
        error = "cannot open " + m_Path + ": " + AvError(r);
        return false;
    }
    r = avformat_find_stream_info(c.fmt, nullptr);
    if (r < 0) {
        error = "cannot read the streams of " + m_Path + ": " + AvError(r);
        return false;
    }
    const AVCodec* vcodec = nullptr;
    c.vs = av_find_best_stream(c.fmt, AVMEDIA_TYPE_VIDEO, -1, -1, &vcodec, 0);
    if (c.vs < 0 || !vcodec) {
        error = m_Path + " has no playable video track";
        return false;
    }
    AVStream* st = c.fmt->streams[c.vs];
    c.video = avcodec_alloc_context3(vcodec);
    if (!c.video || avcodec_parameters_to_context(c.video, st->codecpar) < 0) {
        error = "cannot set up the video decoder of " + m_Path;
        return false;
    }
    // One thread per clip: several players may run at once on a shared machine.
    c.video->thread_count = 1;
    r = avcodec_open2(c.video, vcodec, nullptr);
    if (r < 0) {
        error = "cannot open the video decoder of " + m_Path + ": " + AvError(r);
        return false;
    }
    if (c.video->width <= 0 || c.video->height <= 0) {
        error = m_Path + " has a video track without a picture size";
        return false;
    }
    c.tb = st->time_base;
    // Subtracted from each picture's timestamp so that playback time begins at 0 even when the
    // stream's own clock does not.
    c.start = st->start_time != AV_NOPTS_VALUE ? static_cast<double>(st->start_time) * av_q2d(c.tb) : 0.0;
    c.pkt = av_packet_alloc();
    c.frame = av_frame_alloc();
    if (!c.pkt || !c.frame) {
        error = "out of memory opening " + m_Path;
        return false;
    }

    VideoInfo& info = m_Info;
    info.width = c.video->width;
    info.height = c.video->height;
    const AVRational fr = av_guess_frame_rate(c.fmt, st, nullptr);
    info.frameRate = fr.num > 0 && fr.den > 0 ? av_q2d(fr) : 30.0;
    // The stream's own duration is preferred to the container's, which is in AV_TIME_BASE units.
    // If neither is known, length stays 0 and may still be derived from the picture count below.
    if (st->duration != AV_NOPTS_VALUE && st->duration > 0) info.length = static_cast<double>(st->duration) * av_q2d(c.tb);
    else if (c.fmt->duration > 0) info.length = static_cast<double>(c.fmt->duration) / AV_TIME_BASE - c.start;
    // Without a stored count it is estimated: 2.5 s at 30 pictures a second gives 75.
    info.frameCount = st->nb_frames > 0 ? st->nb_frames : std::llround(info.length * info.frameRate);
    if (info.length <= 0 && info.frameCount > 0) info.length = static_cast<double>(info.frameCount) / info.frameRate;
    // Without a length the player could never reach the end (a picture file, a bare stream).
    if (!(info.length > 0) || !std::isfinite(info.length)) {
        error = m_Path + " declares no length: not a playable movie";
        return false;
    }

    // Audio track 0 is the first audio stream, whatever its place among the streams.
    for (unsigned i = 0; i < c.fmt->nb_streams; ++i) {
        if (c.fmt->streams[i]->codecpar->codec_type == AVMEDIA_TYPE_AUDIO) {
            c.as = static_cast<int>(i);
            break;
        }
    }
    return true;
}

bool VideoDecoder::DecodeAudio(std::string& error) {
    Ctx& c = *m_Ctx;
    if (c.as < 0) return true;
    AVStream* st = c.fmt->streams[c.as];
    const AVCodec* acodec = avcodec_find_decoder(st->codecpar->codec_id);
    if (!acodec) return true;  // an unknown sound track leaves the video silent
    c.audio = avcodec_alloc_context3(acodec);
    // The early successful returns all come before a packet is read, so the file is still at its
    // start for the pictures and hasAudio stays false.
    if (!c.audio || avcodec_parameters_to_context(c.audio, st->codecpar) < 0 || avcodec_open2(c.audio, acodec, nullptr) < 0)
        return true;
    const int channels = c.audio->ch_layout.nb_channels >= 2 ? 2 : 1;
    AVChannelLayout out{};
    av_channel_layout_default(&out, channels);
    // Only the sample format and the channel layout change; the rate is the same on both sides.
    int r = swr_alloc_set_opts2(&c.swr, &out, AV_SAMPLE_FMT_FLT, c.audio->sample_rate, &c.audio->ch_layout,
                                c.audio->sample_fmt, c.audio->sample_rate, 0, nullptr);
    av_channel_layout_uninit(&out);
    if (r < 0 || swr_init(c.swr) < 0) return true;

    std::vector<float> samples;
    std::vector<float> chunk;
    // Appends one frame's samples to the result; a null frame fetches what the resampler still
    // holds back.
    auto convert = [&](const AVFrame* f) {
        // An upper bound used to size the buffer; swr_convert reports how many samples it really
        // wrote.
        const int maxOut = swr_get_out_samples(c.swr, f ? f->nb_samples : 0);
        if (maxOut <= 0) return;
        chunk.resize(static_cast<size_t>(maxOut) * channels);
        uint8_t* outPlanes[1] = {reinterpret_cast<uint8_t*>(chunk.data())};
        const int got = swr_convert(c.swr, outPlanes, maxOut, f ? const_cast<const uint8_t**>(f->extended_data) : nullptr,
                                    f ? f->nb_samples : 0);
        // got counts samples per channel, so 1024 stereo samples append 2048 floats.
        if (got > 0) samples.insert(samples.end(), chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(got) * channels);
    };
    auto drain = [&] {
        while (avcodec_receive_frame(c.audio, c.frame) == 0) {
            convert(c.frame);
            av_frame_unref(c.frame);
        }
    };
    while (true) {
        {
            std::lock_guard lk(m_Mutex);
            if (m_Stop) {
                error = "stopped";
                return false;
            }
        }
        const int rr = av_read_frame(c.fmt, c.pkt);
        if (rr < 0) break;
        // Packets of other streams, the video's included, are read and dropped here, which is why
        // the file has to be rewound afterwards.
        if (c.pkt->stream_index == c.as && avcodec_send_packet(c.audio, c.pkt) == 0) drain();
        av_packet_unref(c.pkt);
    }
    // A null packet tells the decoder that the input has ended, so drain gets its delayed frames.
    // The resampler is emptied last, after those frames have gone through it.
    avcodec_send_packet(c.audio, nullptr);
    drain();
    convert(nullptr);
    m_Info.hasAudio = !samples.empty();
    m_Info.audioChannels = channels;
    m_Info.audioRate = c.audio->sample_rate;
    {
        std::lock_guard lk(m_Mutex);
        m_Audio = std::move(samples);
    }
    // Back to the start for the pictures.
    r = av_seek_frame(c.fmt, c.vs, c.fmt->streams[c.vs]->start_time != AV_NOPTS_VALUE ? c.fmt->streams[c.vs]->start_time : 0,
                      AVSEEK_FLAG_BACKWARD);
    if (r < 0) {
        error = "cannot rewind " + m_Path + ": " + AvError(r);
        return false;
    }
    avcodec_flush_buffers(c.video);
    return true;
}

// Runs until m_Stop, holding the lock except while seeking or decoding. Reaching the end does not
// finish the thread: it sleeps, and a later Seek sets it going again.
void VideoDecoder::DecodePictures() {
    Ctx& c = *m_Ctx;
    const double interval = 1.0 / m_Info.frameRate;
    int64_t pictures = 0;
    std::unique_lock lk(m_Mutex);
    uint64_t generation = m_Generation;
    while (!m_Stop) {
        if (m_SeekPending) {
            // The flag is cleared and the generation copied under the lock, so a Seek that arrives
            // during the unlocked work sets the flag again and is handled on the next pass.
            m_SeekPending = false;
            const double to = m_SeekTo;
            generation = m_Generation;
            lk.unlock();
            // Seconds back to stream units: 2.0 s with a time base of 1/15360 and start 0 gives
            // 30720. The backward flag asks for a key picture at or before that point, and the
            // pictures between it and the target are decoded and skipped through dropBefore.
            const int64_t ts = static_cast<int64_t>(std::floor((to + c.start) / av_q2d(c.tb)));
            av_seek_frame(c.fmt, c.vs, ts, AVSEEK_FLAG_BACKWARD);
            // Drops the pictures of the old position and ends draining, so the decoder accepts
            // packets again; flushed has to be reset with it.
            avcodec_flush_buffers(c.video);
            c.flushed = false;
            c.dropBefore = to;
            c.hasHeld = false;
            lk.lock();
            continue;
        }
        if (m_End || m_Queue.size() >= m_Capacity) {
            // No predicate is needed, since the loop tests stop, seek, end and room again after
            // each wake-up.
            m_WorkerWake.wait(lk);
            continue;
        }
        // Decoding runs unlocked so that the main thread can take queued pictures meanwhile.
        lk.unlock();
        // One picture: read packets until the decoder gives one or the file ends.
        AVFrame* got = nullptr;
        double time = 0;
        bool end = false;
        const auto t0 = std::chrono::steady_clock::now();
        while (!got && !end) {
            const int r = avcodec_receive_frame(c.video, c.frame);
            if (r == 0) {
                const int64_t pts = c.frame->best_effort_timestamp != AV_NOPTS_VALUE ? c.frame->best_effort_timestamp : c.frame->pts;
                time = pts != AV_NOPTS_VALUE ? static_cast<double>(pts) * av_q2d(c.tb) - c.start : 0.0;
                // Skipped on the way to a seek target: its successor is already shown there.
                if (time + interval <= c.dropBefore + kEpsilon) {
                    // At 25 pictures a second and a target of 1.0, the picture at 0.96 lasts until
                    // 1.00 and is held, while the one at 1.00 is queued. Each skipped picture
                    // replaces the one held before, which must be unreferenced first because
                    // av_frame_move_ref does not free its destination.
                    if (!c.held) c.held = av_frame_alloc();
                    if (c.held) {
                        av_frame_unref(c.held);
                        av_frame_move_ref(c.held, c.frame);
                        c.heldTime = time;
                        c.hasHeld = true;
                    } else {
                        av_frame_unref(c.frame);
                    }
                    continue;
                }
                c.hasHeld = false;
                got = av_frame_alloc();
                if (got) av_frame_move_ref(got, c.frame);
                else av_frame_unref(c.frame);
                continue;
            }
            if (r == AVERROR_EOF) {
                // A seek to 10.0 in a file whose last picture is at 9.96 skips every picture; the
                // held one is then delivered with its own time. The next receive reports the end
                // again, and with nothing held the loop finishes.
                if (c.hasHeld && (got = av_frame_alloc())) {
                    av_frame_move_ref(got, c.held);
                    time = c.heldTime;
                    c.hasHeld = false;
                    continue;
                }
                end = true;
                continue;
            }
            if (r != AVERROR(EAGAIN)) {  // a broken picture: skip to the next packet
                if (c.flushed) end = true;
            }
            if (c.flushed) continue;
            const int rr = av_read_frame(c.fmt, c.pkt);
            if (rr < 0) {
                // Starts draining: the decoder may still hold pictures it delayed for reordering,
                // and they come out of the next receives until AVERROR_EOF.
                avcodec_send_packet(c.video, nullptr);
                c.flushed = true;
                continue;
            }
            if (c.pkt->stream_index == c.vs) avcodec_send_packet(c.video, c.pkt);  // errors: damaged data, skipped
            av_packet_unref(c.pkt);
        }
        if (got) {
            m_DecodeNanos += std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - t0).count();
            ++m_Decoded;
            ++pictures;
        }
        lk.lock();
        // A seek came in while the lock was released, so this picture or end belongs to the old
        // position. Queuing it would show a wrong picture after the seek.
        if (generation != m_Generation || m_SeekPending) {
            av_frame_free(&got);
            continue;
        }
        if (end) {
            // pictures counts over all seeks, so only a file that never gave a picture fails. The
            // state can thus go from Ready to Failed; the message is stored before it.
            if (pictures == 0) {
                m_Error = m_Path + " holds no decodable picture";
                m_State.store(State::Failed, std::memory_order_release);
            }
            m_End = true;
        }
        if (got) m_Queue.push_back({time, got});
        m_MainWake.notify_all();
    }
}

// For the main thread. If several seeks arrive before the worker wakes, only the last target is
// used; one made while the file is still opening waits until the pictures start.
void VideoDecoder::Seek(double seconds) {
    {
        std::lock_guard lk(m_Mutex);
        for (Queued& q : m_Queue) av_frame_free(&q.frame);
        m_Queue.clear();
        m_SeekPending = true;
        m_SeekTo = seconds < 0 ? 0 : seconds;
        ++m_Generation;
        m_End = false;
        // After a failure to open, the worker has gone; keeping m_End set stops PictureAt from
        // waiting for it.
        if (m_State.load() == State::Failed) m_End = true;
    }
    // Done outside the lock because the worker does not touch m_Current. A pointer obtained from
    // PictureAt is invalid from here on.
    av_frame_free(&m_Current);
    m_CurrentTime = -1;
    m_WorkerWake.notify_all();
}

// With 0.00, 0.04 and 0.08 queued, t = 0.05 makes 0.04 current and leaves 0.08. The serial rises
// once per call however many pictures were passed, and it stays the same when none was taken.
void VideoDecoder::TakeReady(double t) {
    bool took = false;
    while (!m_Queue.empty() && m_Queue.front().time <= t + kEpsilon) {
        av_frame_free(&m_Current);
        m_Current = m_Queue.front().frame;
        m_CurrentTime = m_Queue.front().time;
        m_Queue.pop_front();
        took = true;
    }
    if (took) {
        ++m_Serial;
        m_WorkerWake.notify_all();
    }
}

void VideoDecoder::Advance(double t) {
    std::lock_guard lk(m_Mutex);
    TakeReady(t);
}

// The frame remains owned by the decoder and is valid until a later Advance, PictureAt or Seek
// replaces it.
const AVFrame* VideoDecoder::PictureAt(double t, double waitSeconds) {
    std::unique_lock lk(m_Mutex);
    // One deadline for the whole call, so repeated wake-ups do not lengthen the wait.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(waitSeconds);
    while (true) {
        TakeReady(t);
        // Known once a later picture is queued or the pictures have ended.
        if (!m_Queue.empty() || m_End || m_Stop) break;
        if (m_MainWake.wait_until(lk, deadline) == std::cv_status::timeout) {
            // Takes what arrived at the last moment. After a timeout the result is the latest
            // picture reached, which may be older than the one for t, or null if there is none.
            TakeReady(t);
            break;
        }
    }
    return m_Current;
}

}  // namespace engine::detail
