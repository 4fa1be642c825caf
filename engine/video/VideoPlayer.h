#pragma once
// A video player: plays a movie file (a clip asset's file or an address) with
// FFmpeg's libraries, decoding off the main thread into a bounded queue.
//
//   auto* vp = go->AddComponent<engine::VideoPlayer>();
//   vp->SetPlayOnAwake(false);
//   vp->SetSource(engine::VideoSource::Url);
//   vp->SetUrl(engine::Application::persistentDataPath() + "/Data/op.mp4");
//   vp->SetRenderMode(engine::VideoRenderMode::CameraNearPlane);
//   vp->SetTargetCamera(engine::Camera::main());
//   vp->SetAudioOutputMode(engine::VideoAudioOutputMode::AudioSource);
//   vp->EnableAudioTrack(0, true);
//   vp->SetTargetAudioSource(0, audio);
//   auto c = vp->loopPointReached.Add([](engine::VideoPlayer*) { ... });
//   vp->Play();
//
// Play prepares first (the file is opened on the worker; prepareCompleted fires in
// a later frame), then starts (started). Playback time advances at the start of
// every frame by the frame's unscaled time × playbackSpeed, as audio does, so the
// test clock gives exact frames: the picture shown is the last one whose time is
// at or before time(). Reaching the end raises loopPointReached once per pass;
// a looping player goes on from 0, another stops on its last picture. A missing
// or undecodable file raises errorReceived and logs an error; the player is then idle.
//
// Pictures are converted to RGBA only when the frame is drawn or texture() is
// read: headless runs decode and drop them. Audio track 0 is decoded whole when
// the file is prepared and played by the target audio source as one clip, kept at
// the video's time; direct output (no audio source) is not mixed.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Camera.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/render/FrameRenderer.h"

namespace engine {

class AudioClip;
class RenderTexture;
class Texture2D;
class VideoClip;
namespace detail {
class PictureConverter;
class VideoDecoder;
struct VideoSystem;
}  // namespace detail

enum class VideoSource { VideoClip = 0, Url = 1 };
enum class VideoRenderMode { CameraFarPlane = 0, CameraNearPlane = 1, RenderTexture = 2, APIOnly = 4 };
enum class VideoAudioOutputMode { None = 0, AudioSource = 1, Direct = 2, APIOnly = 3 };
enum class VideoAspectRatio { NoScaling = 0, FitVertically = 1, FitHorizontally = 2, FitInside = 3, FitOutside = 4, Stretch = 5 };

class VideoPlayer : public Behaviour, public CameraPlane {
public:
    VideoPlayer();
    ~VideoPlayer() override;

    // --- source: changing it stops the player
    VideoSource source() const { return m_Source; }
    void SetSource(VideoSource s);
    const std::string& url() const { return m_Url; }
    // A file path ("file://" allowed); relative paths are under the persistent data path.
    void SetUrl(std::string url);
    const std::shared_ptr<VideoClip>& clip() const { return m_Clip; }
    void SetClip(std::shared_ptr<VideoClip> clip);

    // --- where the picture goes
    VideoRenderMode renderMode() const { return m_RenderMode; }
    void SetRenderMode(VideoRenderMode m) { m_RenderMode = m; }
    Camera* targetCamera() const { return m_TargetCamera.get(); }
    void SetTargetCamera(Camera* c) { m_TargetCamera = c; }
    float targetCameraAlpha() const { return m_CameraAlpha; }
    void SetTargetCameraAlpha(float a);
    const std::shared_ptr<RenderTexture>& targetTexture() const { return m_TargetTexture; }
    void SetTargetTexture(std::shared_ptr<RenderTexture> t);
    VideoAspectRatio aspectRatio() const { return m_Aspect; }
    void SetAspectRatio(VideoAspectRatio a) { m_Aspect = a; }

    // --- sound
    VideoAudioOutputMode audioOutputMode() const { return m_AudioMode; }
    void SetAudioOutputMode(VideoAudioOutputMode m) { m_AudioMode = m; }
    void EnableAudioTrack(uint16_t track, bool enabled);
    bool IsAudioTrackEnabled(uint16_t track) const { return track == 0 && m_Track0; }
    void SetTargetAudioSource(uint16_t track, AudioSource* source);
    AudioSource* GetTargetAudioSource(uint16_t track) const;
    // Tracks of the prepared file that the player can play (0 or 1).
    uint16_t audioTrackCount() const;

    // --- playback
    bool playOnAwake() const { return m_PlayOnAwake; }
    void SetPlayOnAwake(bool v) { m_PlayOnAwake = v; }
    bool isLooping() const { return m_Looping; }
    void SetIsLooping(bool v) { m_Looping = v; }
    float playbackSpeed() const { return m_Speed; }
    void SetPlaybackSpeed(float s);  // clamped to 0..10

    // Opens the file without playing it.
    void Prepare();
    bool isPrepared() const { return m_Prepared; }
    void Play();
    void Pause();
    // Stops, rewinds and closes the file.
    void Stop();
    bool isPlaying() const { return m_State == State::Playing; }
    bool isPaused() const { return m_State == State::Paused; }

    // Seconds into the video; setting seeks (clamped to 0..length).
    double time() const { return m_Time; }
    void SetTime(double seconds);
    // The index of the picture shown at time() (-1 before the file is prepared).
    int64_t frame() const;
    void SetFrame(int64_t index);
    uint64_t frameCount() const;
    float frameRate() const;
    double length() const;   // seconds (0 before the file is prepared)
    uint32_t width() const;
    uint32_t height() const;

    // The picture at time(), at the video's size (converted now when needed); null
    // before the first picture.
    std::shared_ptr<Texture2D> texture();

    Event<VideoPlayer*> prepareCompleted;
    Event<VideoPlayer*> started;
    Event<VideoPlayer*> loopPointReached;
    Event<VideoPlayer*, const std::string&> errorReceived;

    // CameraPlane
    bool PlanePicture(const Camera& camera, CameraPlanePicture& out) override;

    // Engine internal: one frame of playback; the picture for a drawn frame.
    void EngineAdvance(double unscaledDt);
    void EngineBeforeDraw();
    // Seconds of decoding work per picture so far (benchmarks).
    double decodeSecondsPerPicture() const;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    enum class State : uint8_t { Idle, Preparing, Prepared, Playing, Paused };
    void Open();
    void Close();
    void Fail(const std::string& message);
    void OnPrepared();
    void StartPlayback();
    void SyncAudio(bool restart);
    bool UpdatePicture();
    std::string ResolvePath(std::string& error) const;

    VideoSource m_Source = VideoSource::VideoClip;
    std::string m_Url;
    std::shared_ptr<VideoClip> m_Clip;
    VideoRenderMode m_RenderMode = VideoRenderMode::CameraFarPlane;
    Ref<Camera> m_TargetCamera;
    float m_CameraAlpha = 1;
    std::shared_ptr<RenderTexture> m_TargetTexture;
    VideoAspectRatio m_Aspect = VideoAspectRatio::FitVertically;
    VideoAudioOutputMode m_AudioMode = VideoAudioOutputMode::Direct;
    bool m_Track0 = true;
    Ref<AudioSource> m_AudioTarget;
    bool m_PlayOnAwake = true;
    bool m_Looping = false;
    float m_Speed = 1;

    State m_State = State::Idle;
    bool m_Prepared = false;
    bool m_PlayWanted = false;
    double m_Time = 0;
    std::unique_ptr<detail::VideoDecoder> m_Decoder;
    std::unique_ptr<detail::PictureConverter> m_Converter;
    std::shared_ptr<Texture2D> m_Texture;
    std::shared_ptr<AudioClip> m_AudioClip;
    uint64_t m_ShownSerial = 0;        // the decoder's picture last converted
    const void* m_ShownInto = nullptr;  // the texture it went into
    bool m_HasPicture = false;
    detail::VideoSystem* m_System = nullptr;
};

// Registers the player for templates ("VideoPlayer"); safe to call twice.
void RegisterVideoTypes();

}  // namespace engine
