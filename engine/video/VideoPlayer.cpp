/*
 * Plays movie files for a component: a decoder opens the file and supplies pictures and sound,
 * while the player keeps its own clock and draws the picture matching it. VideoSystem drives the
 * enabled players twice a frame. EngineAdvance polls the decoder, moves m_Time and raises events;
 * EngineBeforeDraw then converts the picture due at m_Time. The states run from Idle through
 * Preparing to Prepared, Playing and Paused, and Close returns to Idle from any of them. Sound
 * goes to an AudioSource that is told to follow m_Time, so m_Time is the master clock.
 */
#include "engine/video/VideoPlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/AssetFactory.h"
#include "engine/assets/Texture.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/Camera.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/RuntimeSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/template/TypeRegistry.h"
#include "engine/video/detail/PictureConverter.h"
#include "engine/video/detail/VideoDecoder.h"

namespace engine {

namespace detail {

// The players of one runtime, advanced at the start of every frame (beside the
// audio sources) and asked for pictures before a frame is drawn.
struct VideoSystem {
    // The before-draw callback is registered with FrameRenderer rather than with this runtime, so
    // it first checks that its own runtime is the current one. Without that check, drawing one
    // runtime would convert pictures for the players of another.
    explicit VideoSystem(Runtime& rt)
        : m_Runtime(rt),
          m_Hook(rt.AddFrameHook(FramePhase::Input, [this] { Advance(); })),
          m_Draw(FrameRenderer::AddBeforeDraw([this] {
              if (Runtime::HasCurrent() && &Runtime::Current() == &m_Runtime) BeforeDraw();
          })) {
        m_Players.reserve(8);
        m_Pass.reserve(8);
    }
    bool Alive() const { return m_Hook.Connected(); }

    // Adding a player twice keeps one entry, so it cannot be advanced twice in a frame.
    void Add(VideoPlayer* p) {
        if (std::find(m_Players.begin(), m_Players.end(), p) == m_Players.end()) m_Players.push_back(p);
    }
    void Remove(VideoPlayer* p) {
        std::erase(m_Players, p);
        // Entries in a running pass are nulled rather than erased, so the index in Each stays
        // valid and the removed player is skipped.
        std::replace(m_Pass.begin(), m_Pass.end(), p, static_cast<VideoPlayer*>(nullptr));
    }
    // Listeners of a player's events may disable players: the pass walks a copy
    // in which removed players read as null.
    template <class F>
    void Each(F f) {
        // Players added during the pass wait for the next one. Passes must not nest, since an
        // inner call would overwrite and then clear the m_Pass the outer one is walking.
        m_Pass.assign(m_Players.begin(), m_Players.end());
        for (size_t i = 0; i < m_Pass.size(); ++i)
            if (m_Pass[i]) f(*m_Pass[i]);
        m_Pass.clear();
    }
    void Advance() {
        // Unscaled time keeps movies running at their own rate when game time is slowed or
        // stopped.
        const double dt = m_Runtime.clock().unscaledDeltaTime;
        Each([dt](VideoPlayer& p) { p.EngineAdvance(dt); });
    }
    void BeforeDraw() {
        Each([](VideoPlayer& p) { p.EngineBeforeDraw(); });
    }

    Runtime& m_Runtime;
    Connection m_Hook, m_Draw;
    std::vector<VideoPlayer*> m_Players, m_Pass;
};

}  // namespace detail

namespace {
// Pictures queued ahead of the one shown.
constexpr size_t kQueuedPictures = 8;
// How long a drawn frame waits for the worker to reach its picture.
constexpr double kPictureWait = 2.0;
constexpr double kEpsilon = 1e-6;

// Where a w x h picture goes in a W x H area (pixels, from the top left).
void Fit(VideoAspectRatio mode, int w, int h, int W, int H, int& x, int& y, int& outW, int& outH) {
    // One scale serves both axes except in Stretch. For a 1600 x 900 picture in an 800 x 800 area,
    // rx is 0.5 and ry about 0.889. FitInside takes 0.5, giving 800 x 450 at (0, 175); FitOutside
    // takes 0.889, giving 1422 x 800 at (-311, 0). Offsets can therefore be negative, and callers
    // must accept a rectangle larger than the area. w and h must not be zero.
    double s = 1, sx = 1, sy = 1;
    const double rx = static_cast<double>(W) / w, ry = static_cast<double>(H) / h;
    switch (mode) {
        case VideoAspectRatio::NoScaling: s = 1; break;
        case VideoAspectRatio::FitVertically: s = ry; break;
        case VideoAspectRatio::FitHorizontally: s = rx; break;
        case VideoAspectRatio::FitInside: s = std::min(rx, ry); break;
        case VideoAspectRatio::FitOutside: s = std::max(rx, ry); break;
        case VideoAspectRatio::Stretch: break;
    }
    if (mode == VideoAspectRatio::Stretch) {
        sx = rx;
        sy = ry;
    } else {
        sx = sy = s;
    }
    // At least one pixel remains on each side, however small the scale.
    outW = std::max(1, Mathf::SaturatingInt(std::round(w * sx)));
    outH = std::max(1, Mathf::SaturatingInt(std::round(h * sy)));
    x = (W - outW) / 2;
    y = (H - outH) / 2;
}
}  // namespace

VideoPlayer::VideoPlayer() = default;

VideoPlayer::~VideoPlayer() {
    if (m_System) m_System->Remove(this);
    FrameRenderer::RemoveCameraPlane(this);
}

void VideoPlayer::SetSource(VideoSource s) {
    if (s == m_Source) return;
    // Stops while the old source is still set, so an open movie is closed before the new choice
    // takes effect.
    Stop();
    m_Source = s;
}

void VideoPlayer::SetUrl(std::string url) {
    if (url == m_Url) return;
    // An address that is not the active source can change without disturbing playback of a clip;
    // SetClip does the same the other way round.
    if (m_Source == VideoSource::Url) Stop();
    m_Url = std::move(url);
}

void VideoPlayer::SetClip(std::shared_ptr<VideoClip> clip) {
    if (clip == m_Clip) return;
    if (m_Source == VideoSource::VideoClip) Stop();
    m_Clip = std::move(clip);
}

void VideoPlayer::SetTargetCameraAlpha(float a) { m_CameraAlpha = Mathf::Clamp01(a); }

void VideoPlayer::SetTargetTexture(std::shared_ptr<RenderTexture> t) {
    m_TargetTexture = std::move(t);
    // Forgetting the last target makes UpdatePicture convert again even if the picture is
    // unchanged. Otherwise a paused movie could leave the new texture unfilled.
    m_ShownInto = nullptr;
}

void VideoPlayer::EnableAudioTrack(uint16_t track, bool enabled) {
    // Track 0 is the one track supported; other numbers are ignored. The flag is read by
    // SyncAudio, so a change takes effect the next time that runs.
    if (track == 0) m_Track0 = enabled;
}

void VideoPlayer::SetTargetAudioSource(uint16_t track, AudioSource* source) {
    if (track == 0) m_AudioTarget = source;
}

AudioSource* VideoPlayer::GetTargetAudioSource(uint16_t track) const { return track == 0 ? m_AudioTarget.get() : nullptr; }

uint16_t VideoPlayer::audioTrackCount() const { return m_Prepared && m_AudioClip ? 1 : 0; }

void VideoPlayer::SetPlaybackSpeed(float s) {
    // Speed is held between 0 and 10, and a value that is not finite becomes 1. At 0 the player
    // stays in Playing while its time stands still.
    m_Speed = std::isfinite(s) ? std::clamp(s, 0.0f, 10.0f) : 1.0f;
    // The source is touched only while it still holds this movie's sound, because other code may
    // have given it another clip. Close, Pause and SetTime make the same test.
    if (AudioSource* a = m_AudioTarget.get(); a && m_AudioClip && a->clip() == m_AudioClip) a->SetPitch(m_Speed);
}

// --- lifecycle --------------------------------------------------------------------------

void VideoPlayer::OnEnable() {
    m_System = &RuntimeSystem<detail::VideoSystem>::Get();
    m_System->Add(this);
    FrameRenderer::AddCameraPlane(this);
}

void VideoPlayer::OnDisable() {
    Stop();
    if (m_System) m_System->Remove(this);
    m_System = nullptr;
    FrameRenderer::RemoveCameraPlane(this);
}

void VideoPlayer::Start() {
    const bool hasSource = m_Source == VideoSource::Url ? !m_Url.empty() : m_Clip != nullptr;
    // The Idle test leaves alone a player that was already prepared or played before Start ran.
    if (m_PlayOnAwake && hasSource && m_State == State::Idle) Play();
}

std::string VideoPlayer::ResolvePath(std::string& error) const {
    std::string path;
    if (m_Source == VideoSource::Url) {
        path = m_Url;
        if (path.rfind("file://", 0) == 0) path = path.substr(7);
        else if (path.find("://") != std::string::npos) {
            error = "cannot play " + m_Url + ": only files can be played";
            return {};
        }
        if (path.empty()) {
            error = "no address to play";
            return {};
        }
    } else {
        if (!m_Clip) {
            error = "no clip to play";
            return {};
        }
        path = m_Clip->originalPath();
        if (path.empty()) {
            error = "the clip " + m_Clip->name() + " names no movie file";
            return {};
        }
    }
    if (path.front() != '/') path = Files::Combine(Application::persistentDataPath(), path);
    return path;
}

void VideoPlayer::Open() {
    std::string error;
    const std::string path = ResolvePath(error);
    if (path.empty()) {
        Fail(error);
        return;
    }
    // Opening only starts the work; EngineAdvance polls the decoder's state and finishes the job
    // in OnPrepared.
    m_Decoder = std::make_unique<detail::VideoDecoder>(path, kQueuedPictures);
    m_State = State::Preparing;
    m_Prepared = false;
    // A time set while idle is dropped here. One set later, during preparation, is kept and sought
    // in OnPrepared.
    m_Time = 0;
    m_HasPicture = false;
    m_ShownSerial = 0;
    m_ShownInto = nullptr;
}

void VideoPlayer::Close() {
    m_Decoder.reset();
    m_Prepared = false;
    m_HasPicture = false;
    m_State = State::Idle;
    // Must come before m_AudioClip is released, since the test compares the source's clip with it.
    if (AudioSource* a = m_AudioTarget.get(); a && m_AudioClip && a->clip() == m_AudioClip) a->Stop();
    m_AudioClip.reset();
}

void VideoPlayer::Fail(const std::string& message) {
    Close();
    m_PlayWanted = false;
    Debug::LogError("VideoPlayer: " + message);
    // Raised last, when the player is already Idle, so a listener can start another movie from
    // inside the event.
    errorReceived.Invoke(this, message);
}

void VideoPlayer::Prepare() {
    if (m_State == State::Idle) Open();
}

void VideoPlayer::Play() {
    if (!enabled() || !isActiveAndEnabled()) {
        Debug::LogWarning("VideoPlayer: Play on a disabled player is ignored");
        return;
    }
    switch (m_State) {
        case State::Idle:
            // Set before Open because opening can fail at once, and Fail then clears the request.
            m_PlayWanted = true;
            Open();
            break;
        case State::Preparing: m_PlayWanted = true; break;
        case State::Prepared:
        case State::Paused: StartPlayback(); break;
        case State::Playing: break;
    }
}

void VideoPlayer::Pause() {
    if (m_State == State::Preparing) {
        // Preparation continues; only the pending request to play is withdrawn, so the player will
        // come to rest in Prepared.
        m_PlayWanted = false;
        return;
    }
    if (m_State != State::Playing) return;
    m_State = State::Paused;
    if (AudioSource* a = m_AudioTarget.get(); a && m_AudioClip && a->clip() == m_AudioClip) a->Pause();
}

void VideoPlayer::Stop() {
    m_PlayWanted = false;
    if (m_State == State::Idle && !m_Decoder) return;
    Close();
    m_Time = 0;
}

// Runs once per opened movie, when the decoder reports Ready. From here until Close, m_Prepared
// implies that m_Decoder exists, which is why frame(), length() and the size getters use it
// without a null test.
void VideoPlayer::OnPrepared() {
    const detail::VideoInfo& info = m_Decoder->info();
    m_Prepared = true;
    m_State = State::Prepared;
    m_Texture = std::make_shared<Texture2D>("VideoTexture", info.width, info.height);
    if (!m_Converter) m_Converter = std::make_unique<detail::PictureConverter>();
    std::vector<float> audio = m_Decoder->TakeAudio();
    if (info.hasAudio && !audio.empty()) {
        // Samples are interleaved, so 96000 of them in 2 channels make 48000 frames. This is
        // counted before the vector is moved into the clip.
        const int frames = static_cast<int>(audio.size() / static_cast<size_t>(info.audioChannels));
        const std::string name = m_Clip && m_Source == VideoSource::VideoClip ? m_Clip->name() : Files::FileName(m_Url);
        m_AudioClip = std::make_shared<AudioClip>(name, frames, info.audioChannels, info.audioRate, std::move(audio));
    }
    if (m_Time > 0) m_Decoder->Seek(m_Time);
}

// Brings the target source in line with m_Time. It does nothing unless sound goes to an
// AudioSource, track 0 is enabled, and both the clip and the source exist. With restart set,
// playback is started even if the source says it is playing; assigning a new clip forces the same.
void VideoPlayer::SyncAudio(bool restart) {
    if (m_AudioMode != VideoAudioOutputMode::AudioSource || !m_Track0 || !m_AudioClip) return;
    AudioSource* a = m_AudioTarget.get();
    if (!a) return;
    if (a->clip() != m_AudioClip) {
        a->SetClip(m_AudioClip);
        restart = true;
    }
    // Looping belongs to EngineAdvance, which moves picture and sound back together.
    a->SetLoop(false);
    a->SetPitch(m_Speed);
    if (restart || !a->isPlaying()) {
        if (a->isPaused()) a->UnPause();
        else a->Play();
    }
    // Sound may be shorter than the pictures, so the position is capped at the clip's length.
    a->SetTime(static_cast<float>(std::min(m_Time, static_cast<double>(m_AudioClip->length()))));
}

void VideoPlayer::StartPlayback() {
    m_State = State::Playing;
    m_PlayWanted = false;
    SyncAudio(false);
    started.Invoke(this);
}

void VideoPlayer::EngineAdvance(double dt) {
    if (!m_Decoder) return;
    if (m_State == State::Preparing) {
        const auto st = m_Decoder->state();
        if (st == detail::VideoDecoder::State::Failed) {
            Fail(m_Decoder->error());
            return;
        }
        if (st != detail::VideoDecoder::State::Ready) return;
        OnPrepared();
        prepareCompleted.Invoke(this);
        // The listener just called may have stopped the player or started it itself, so the state
        // is tested again. Playback starts without adding this frame's dt, so it begins at the
        // prepared time.
        if (m_State == State::Prepared && m_PlayWanted) StartPlayback();
        return;
    }
    if (m_Decoder->state() == detail::VideoDecoder::State::Failed) {
        Fail(m_Decoder->error());
        return;
    }
    if (m_State != State::Playing) return;
    const double len = length();
    m_Time += dt * m_Speed;
    if (len > 0 && m_Time >= len - kEpsilon) {
        if (m_Looping) {
            // Keeps the overshoot so loops do not drift: with a length of 10, a time of 10.02
            // becomes 0.02. A time just short of the end, within kEpsilon, passes through fmod
            // unchanged and is set to 0 on the next line.
            m_Time = std::fmod(m_Time, len);
            if (m_Time >= len - kEpsilon) m_Time = 0;
            m_Decoder->Seek(m_Time);
            SyncAudio(true);
        } else {
            // Without looping the clock rests at the end and the decoder stays open, so the last
            // picture can still be shown.
            m_Time = len;
            m_State = State::Prepared;
        }
        loopPointReached.Invoke(this);
        // A listener may have stopped the player, which destroys the decoder.
        if (!m_Decoder) return;
    }
    m_Decoder->Advance(m_Time);
}

// --- pictures ---------------------------------------------------------------------------

bool VideoPlayer::UpdatePicture() {
    if (!m_Decoder || !m_Prepared) return m_HasPicture;
    // The time is kept just below the length so that a finished movie asks for its last picture,
    // not one past the end. The call can hold up the frame for as long as kPictureWait.
    const AVFrame* pic = m_Decoder->PictureAt(std::min(m_Time, std::max(0.0, length() - kEpsilon)), kPictureWait);
    if (!pic) return m_HasPicture;
    Texture2D* into = m_RenderMode == VideoRenderMode::RenderTexture && m_TargetTexture
                          ? static_cast<Texture2D*>(m_TargetTexture.get())
                          : m_Texture.get();
    // Conversion is skipped only if both the picture and its destination are unchanged.
    if (m_Decoder->pictureSerial() == m_ShownSerial && into == m_ShownInto) return m_HasPicture;
    bool ok;
    // The player's own texture has the movie's size and is filled whole; a render texture can have
    // any size, so the picture is placed by the aspect mode.
    if (into == m_Texture.get()) {
        ok = m_Converter->Convert(*pic, *into, 0, 0, into->width(), into->height(), false);
    } else {
        int x, y, w, h;
        Fit(m_Aspect, m_Texture->width(), m_Texture->height(), into->width(), into->height(), x, y, w, h);
        ok = m_Converter->Convert(*pic, *into, x, y, w, h, true);
    }
    if (ok) {
        // Recorded only on success, so a failed conversion is tried again at the next request.
        m_ShownSerial = m_Decoder->pictureSerial();
        m_ShownInto = into;
        m_HasPicture = true;
    }
    return m_HasPicture;
}

void VideoPlayer::EngineBeforeDraw() {
    if (m_RenderMode == VideoRenderMode::APIOnly) return;  // converted when texture() is read
    UpdatePicture();
}

// Reading this can convert a picture and so may wait for the decoder. A target render texture is
// returned even before it holds a picture, whereas the player's own texture is withheld until
// then.
std::shared_ptr<Texture2D> VideoPlayer::texture() {
    if (m_RenderMode == VideoRenderMode::RenderTexture && m_TargetTexture) {
        UpdatePicture();
        return m_TargetTexture;
    }
    const bool mine = m_RenderMode != VideoRenderMode::RenderTexture || !m_TargetTexture;
    if (!mine) return nullptr;
    return UpdatePicture() ? m_Texture : nullptr;
}

bool VideoPlayer::PlanePicture(const Camera& camera, CameraPlanePicture& out) {
    if (m_RenderMode != VideoRenderMode::CameraNearPlane && m_RenderMode != VideoRenderMode::CameraFarPlane) return false;
    // Relies on UpdatePicture having run before the draw; nothing is converted here.
    if (m_TargetCamera.get() != &camera || !m_HasPicture || !m_Texture || !isActiveAndEnabled()) return false;
    const int W = std::max(1, camera.pixelWidth()), H = std::max(1, camera.pixelHeight());
    int x, y, w, h;
    Fit(m_Aspect, m_Texture->width(), m_Texture->height(), W, H, x, y, w, h);
    // Area from the viewport's bottom left; x, y are from its top left.
    out.texture = m_Texture;
    // Fractions of the viewport, with y turned over. A 1600 x 900 picture fitted inside 800 x 600
    // gets w 800, h 450 and y 75, so the area is (0, 0.125, 1, 0.75).
    out.area = Rect(static_cast<float>(x) / W, static_cast<float>(H - y - h) / H, static_cast<float>(w) / W,
                    static_cast<float>(h) / H);
    out.alpha = m_CameraAlpha;
    out.nearPlane = m_RenderMode == VideoRenderMode::CameraNearPlane;
    return true;
}

// --- time -------------------------------------------------------------------------------

void VideoPlayer::SetTime(double seconds) {
    if (!std::isfinite(seconds)) return;
    seconds = std::max(0.0, seconds);
    // Before preparation the movie's length is not settled, so the time is capped only afterwards.
    if (m_Prepared) seconds = std::min(seconds, length());
    m_Time = seconds;
    if (m_Prepared && m_Decoder) {
        m_Decoder->Seek(seconds);
        // Makes the next UpdatePicture convert afresh, as after Open.
        m_ShownSerial = 0;
        // When not playing, the source's position is moved without starting it, so seeking a
        // paused movie stays silent.
        if (m_State == State::Playing) SyncAudio(false);
        else if (AudioSource* a = m_AudioTarget.get(); a && m_AudioClip && a->clip() == m_AudioClip)
            a->SetTime(static_cast<float>(std::min(seconds, static_cast<double>(m_AudioClip->length()))));
    }
}

int64_t VideoPlayer::frame() const {
    if (!m_Prepared) return -1;
    const auto& info = m_Decoder->info();
    // The small addition absorbs rounding: a product of 2.9999995 counts as frame 3. At the very
    // end, 10 seconds at 30 frames a second gives 300, which the clamp brings back to the last
    // index, 299.
    const int64_t f = static_cast<int64_t>(std::floor(m_Time * info.frameRate + kEpsilon));
    return std::clamp<int64_t>(f, 0, std::max<int64_t>(0, info.frameCount - 1));
}

void VideoPlayer::SetFrame(int64_t index) {
    const float fps = frameRate();
    // Has no effect before preparation, when frameRate() is 0. Negative indices go to the first
    // frame.
    if (fps > 0) SetTime(static_cast<double>(std::max<int64_t>(0, index)) / fps);
}

uint64_t VideoPlayer::frameCount() const {
    return m_Prepared ? static_cast<uint64_t>(std::max<int64_t>(0, m_Decoder->info().frameCount)) : 0;
}
float VideoPlayer::frameRate() const { return m_Prepared ? static_cast<float>(m_Decoder->info().frameRate) : 0.0f; }
double VideoPlayer::length() const {
    if (m_Prepared) return m_Decoder->info().length;
    // Before preparation a clip can report its own length; an address gives 0.
    return m_Source == VideoSource::VideoClip && m_Clip ? m_Clip->length() : 0.0;
}
uint32_t VideoPlayer::width() const { return m_Prepared ? static_cast<uint32_t>(m_Decoder->info().width) : 0; }
uint32_t VideoPlayer::height() const { return m_Prepared ? static_cast<uint32_t>(m_Decoder->info().height) : 0; }

double VideoPlayer::decodeSecondsPerPicture() const { return m_Decoder ? m_Decoder->decodeSecondsPerPicture() : 0.0; }

void RegisterVideoTypes() {
    // Repeated calls find the type already registered and return.
    if (TypeRegistry::Of<VideoPlayer>()) return;
    TypeRegistry::Register<VideoPlayer>("VideoPlayer")
        .Property("source", &VideoPlayer::SetSource, &VideoPlayer::source)
        .Property("url", &VideoPlayer::SetUrl, &VideoPlayer::url)
        .Property("clip", &VideoPlayer::SetClip, &VideoPlayer::clip)
        .Property("renderMode", &VideoPlayer::SetRenderMode, &VideoPlayer::renderMode)
        .Property("targetCamera", &VideoPlayer::SetTargetCamera, &VideoPlayer::targetCamera)
        .Property("targetCameraAlpha", &VideoPlayer::SetTargetCameraAlpha, &VideoPlayer::targetCameraAlpha)
        .Property("aspectRatio", &VideoPlayer::SetAspectRatio, &VideoPlayer::aspectRatio)
        .Property("audioOutputMode", &VideoPlayer::SetAudioOutputMode, &VideoPlayer::audioOutputMode)
        .Property("playOnAwake", &VideoPlayer::SetPlayOnAwake, &VideoPlayer::playOnAwake)
        .Property("isLooping", &VideoPlayer::SetIsLooping, &VideoPlayer::isLooping)
        .Property("playbackSpeed", &VideoPlayer::SetPlaybackSpeed, &VideoPlayer::playbackSpeed)
        .Method("Play", &VideoPlayer::Play)
        .Method("Pause", &VideoPlayer::Pause)
        .Method("Stop", &VideoPlayer::Stop)
        .Method("Prepare", &VideoPlayer::Prepare);
}

}  // namespace engine
