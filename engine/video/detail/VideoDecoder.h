#pragma once
// Engine internal: one video file decoded on a worker thread with FFmpeg's
// libraries. The worker opens the file, decodes the whole of audio track 0 (short
// clips; the player hands it to an audio source as one clip), then decodes
// pictures into a bounded queue, ahead of what the main thread shows. Pictures
// stay in the decoder's own format until someone asks for pixels.
//
//   VideoDecoder d(path, 8);
//   d.state();              // Opening, then Ready or Failed (error())
//   d.Advance(t);           // drops pictures that time t has passed (no wait)
//   d.PictureAt(t, 2.0);    // the picture shown at t, waiting up to 2 s for the worker
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct AVFrame;

namespace engine::detail {

struct VideoInfo {
    int width = 0, height = 0;
    double frameRate = 0;    // frames per second
    int64_t frameCount = 0;
    double length = 0;       // seconds
    bool hasAudio = false;
    int audioChannels = 0;   // 1 or 2 (more are mixed down to 2)
    int audioRate = 0;
};

class VideoDecoder {
public:
    enum class State { Opening, Ready, Failed };

    VideoDecoder(std::string path, size_t queueFrames);
    ~VideoDecoder();
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;

    State state() const { return m_State.load(std::memory_order_acquire); }
    // Valid once the state is Failed.
    std::string error() const;
    // Valid once the state is Ready.
    const VideoInfo& info() const { return m_Info; }
    // The interleaved float samples of audio track 0 (once, after Ready).
    std::vector<float> TakeAudio();

    // Decoding goes on from the picture shown at `seconds`; pictures queued so far are dropped.
    void Seek(double seconds);
    // Makes the picture of time t current, dropping the ones it passed. Never waits.
    void Advance(double t);
    // The picture shown at t: the last one whose time is at or before t. Waits up to
    // `waitSeconds` for the worker to get there; null before the first picture or
    // when it did not get there in time.
    const AVFrame* PictureAt(double t, double waitSeconds);
    // Changes each time another picture becomes current (0: none yet).
    uint64_t pictureSerial() const { return m_Serial; }
    // Seconds of the current picture (-1: none).
    double pictureTime() const { return m_CurrentTime; }

    // Seconds of decoding work per picture so far (benchmarks).
    double decodeSecondsPerPicture() const;

private:
    struct Queued {
        double time;
        AVFrame* frame;
    };
    void Run();
    bool Open(std::string& error);
    bool DecodeAudio(std::string& error);
    void DecodePictures();
    void TakeReady(double t);  // under the lock
    void Close();

    std::string m_Path;
    size_t m_Capacity;
    std::atomic<State> m_State{State::Opening};
    std::string m_Error;
    VideoInfo m_Info;
    std::vector<float> m_Audio;

    mutable std::mutex m_Mutex;
    std::condition_variable m_WorkerWake, m_MainWake;
    std::deque<Queued> m_Queue;
    bool m_Stop = false;
    bool m_End = false;         // the worker reached the end of the pictures
    bool m_SeekPending = false;
    double m_SeekTo = 0;
    uint64_t m_Generation = 0;  // pictures of an older generation are from before a seek

    // Main thread only.
    AVFrame* m_Current = nullptr;
    double m_CurrentTime = -1;
    uint64_t m_Serial = 0;

    // Worker only (and the destructor after the join).
    struct Ctx;
    Ctx* m_Ctx = nullptr;
    std::atomic<int64_t> m_DecodeNanos{0};
    std::atomic<int64_t> m_Decoded{0};
    std::thread m_Thread;
};

}  // namespace engine::detail
