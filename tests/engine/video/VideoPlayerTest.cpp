// The video player on the sample world's packed clips (made by zy-pack with
// ffmpeg at build time): events, exact pictures on the test clock, seeking,
// damaged files, the sound track and where the picture is drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/assets/AssetFactory.h"
#include "engine/assets/Texture.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/Camera.h"
#include "engine/core/Files.h"
#include "engine/core/GameObject.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITypes.h"
#include "engine/video/VideoPlayer.h"
#include "engine/video/detail/PictureConverter.h"
#include "tests/support/MediaFiles.h"
#include "tests/support/TestSupport.h"
#include "tests/support/Spectrum.h"
#include "tools/zy-pack/ClipMaker.h"

using namespace engine;

namespace {

std::string Packed(const std::string& rel) { return zytest::PackedDeviceDir() + "/" + rel; }

// The picture index a clip picture carries in its two grey blocks.
int CodeOf(const Texture2D& t, int x0 = 0, int y0 = 0, int w = -1, int h = -1) {
    // A negative width or height means the full size of the texture. That default ignores x0 and
    // y0, so a caller reading a region away from the corner passes its size as well.
    if (w < 0) w = t.width();
    if (h < 0) h = t.height();
    // The block centres are worked out from the region's size and then shifted by its corner. That
    // lets the same reader handle a full 360x640 picture and one drawn at 180x320 inside a larger
    // frame.
    const int y = y0 + zypack::ClipFrameCode::BlockCenterY(h);
    const Color32 lo = t.GetPixel(x0 + zypack::ClipFrameCode::BlockCenterX(w, 0), y);
    const Color32 hi = t.GetPixel(x0 + zypack::ClipFrameCode::BlockCenterX(w, 1), y);
    // The blocks are grey, so the green channel alone carries the level.
    return zypack::ClipFrameCode::Decode(lo.g, hi.g);
}

// Tallies a player's events and keeps the last error text. The handlers capture this, so a Counts
// must stay at one address while its connections are live. The tests reset it by assigning a fresh
// value into the same fixture member, which keeps the address and drops the stored connections.
struct Counts {
    int prepared = 0, started = 0, ends = 0, errors = 0;
    std::string error;
    std::vector<Connection> c;
    void Watch(VideoPlayer* vp) {
        c.push_back(vp->prepareCompleted.Add([this](VideoPlayer*) { ++prepared; }));
        c.push_back(vp->started.Add([this](VideoPlayer*) { ++started; }));
        c.push_back(vp->loopPointReached.Add([this](VideoPlayer*) { ++ends; }));
        c.push_back(vp->errorReceived.Add([this](VideoPlayer*, const std::string& m) {
            ++errors;
            error = m;
        }));
    }
};

// Fixture for the player tests. Its single counts member serves whichever player was made last, so
// a test that makes several resets it before each new one.
class VideoPlayerTest : public zytest::EngineTest {
protected:
    // The screen gets the same 360x640 size as the test clips, so a picture covering the whole
    // frame can be read back with CodeOf's default region.
    void SetUp() override {
        EngineTest::SetUp();
        RegisterUITypes();
        Screen::SetResolution(360, 640);
        FrameRenderer::Reset();
    }
    // The renderer is reset before the base class tears down, the reverse of the order in SetUp.
    void TearDown() override {
        FrameRenderer::Reset();
        EngineTest::TearDown();
    }
    // Makes a player that does nothing until Play is called. The handlers are attached before it
    // is returned, so events raised inside Play itself are counted too. APIOnly is a starting
    // point; tests about drawing change the mode afterwards.
    VideoPlayer* MakePlayer(const std::string& url) {
        GameObject* go = GameObject::Create("Video_Player");
        auto* vp = go->AddComponent<VideoPlayer>();
        vp->SetPlayOnAwake(false);
        vp->SetSource(VideoSource::Url);
        vp->SetUrl(url);
        vp->SetRenderMode(VideoRenderMode::APIOnly);
        counts.Watch(vp);
        return vp;
    }
    // Real I/O: the worker opens the file; bounded by a wall-clock time-out.
    bool UntilStarted(VideoPlayer* vp) {
        // An error also ends the wait, so a broken clip fails at once and not after ten seconds;
        // isPlaying then tells the two outcomes apart. The counters must be zero on entry, because
        // a leftover start or error would end the wait before the new player has done anything.
        return m_Rt->Until([&] { return counts.started > 0 || counts.errors > 0; }, 10.0) && vp->isPlaying();
    }
    Counts counts;
};

// Plays an mp4 and a webm through the same checks. Until the start the timing depends on real file
// reading; from the started event on, the position follows the test clock, so exact picture
// numbers can be expected.
TEST_F(VideoPlayerTest, APackedClipPlaysThroughOnTheTestClock) {
    struct Clip {
        const char* file;
        double length;
    };
    for (const Clip& clip : {Clip{"Data/video/testcard.mp4", 3.0}, Clip{"Data/video/cutin_01.webm", 2.0}}) {
        SCOPED_TRACE(clip.file);
        counts = Counts{};
        VideoPlayer* vp = MakePlayer(Packed(clip.file));
        EXPECT_FALSE(vp->isPrepared());
        EXPECT_EQ(vp->frame(), -1);
        vp->Play();
        ASSERT_TRUE(UntilStarted(vp)) << counts.error;
        EXPECT_EQ(counts.prepared, 1);
        EXPECT_EQ(counts.started, 1);
        EXPECT_EQ(vp->width(), 360u);
        EXPECT_EQ(vp->height(), 640u);
        EXPECT_FLOAT_EQ(vp->frameRate(), 30.0f);
        EXPECT_NEAR(vp->length(), clip.length, 0.05);
        // At 30 pictures a second the 3 s clip has 90 pictures and the 2 s clip has 60.
        EXPECT_EQ(vp->frameCount(), static_cast<uint64_t>(clip.length * 30));
        EXPECT_DOUBLE_EQ(vp->time(), 0.0);
        // The start has to leave the clip at time 0 with picture 0 showing, or the frame counts
        // below would be off.
        auto first = vp->texture();
        ASSERT_TRUE(first);
        EXPECT_EQ(CodeOf(*first), 0);

        Frames(30);  // 1.0 s of engine time
        EXPECT_NEAR(vp->time(), 1.0, 1e-5);
        EXPECT_EQ(vp->frame(), 30);
        EXPECT_EQ(CodeOf(*vp->texture()), 30);
        Frames(7);
        EXPECT_EQ(vp->frame(), 37);
        EXPECT_EQ(CodeOf(*vp->texture()), 37);
        EXPECT_TRUE(vp->isPlaying());
        EXPECT_EQ(counts.ends, 0);

        // From picture 37 this adds 90 or 60 frames, reaching 127 or 97, which is beyond the 90 or
        // 60 pictures of the clip.
        Frames(static_cast<int>(clip.length * 30));  // past the end
        EXPECT_EQ(counts.ends, 1);
        EXPECT_FALSE(vp->isPlaying());
        EXPECT_DOUBLE_EQ(vp->time(), vp->length());
        EXPECT_EQ(CodeOf(*vp->texture()), static_cast<int>(clip.length * 30) - 1);  // the last picture stays
        Frames(30);
        EXPECT_EQ(counts.ends, 1);  // once
        EXPECT_EQ(counts.errors, 0);
        engine::Destroy(vp->gameObject());
        Frames(1);
    }
}

// Checks seeking by time and by picture number, while playing and around a pause.
TEST_F(VideoPlayerTest, SeekingShowsThePictureOfTheNewTime) {
    VideoPlayer* vp = MakePlayer(Packed("Data/video/testcard.mp4"));
    vp->Play();
    ASSERT_TRUE(UntilStarted(vp)) << counts.error;
    Frames(10);
    // The expected picture is the time multiplied by 30: 1.5 s gives 45 and 0.2 s gives 6. The
    // last case lies beyond the 3 s clip and is held at its final picture, 89. The order jumps
    // both forward and back.
    const struct {
        double to;
        int frame;
    } cases[] = {{1.5, 45}, {0.2, 6}, {2.9, 87}, {1.0, 30}, {9.0, 89}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.to);
        // No frame runs between the seek and the checks, so SetTime itself must bring up the new
        // picture.
        vp->SetTime(c.to);
        EXPECT_EQ(vp->frame(), c.frame);
        EXPECT_EQ(CodeOf(*vp->texture()), c.frame);
    }
    // Moves back from the end of the clip, leaving room for the 15 pictures played after the
    // pause: 45 + 15 = 60.
    vp->SetTime(1.5);
    vp->Pause();
    Frames(15);  // a paused player keeps its picture
    EXPECT_EQ(vp->frame(), 45);
    EXPECT_FALSE(vp->isPlaying());
    vp->Play();
    Frames(15);
    EXPECT_EQ(vp->frame(), 60);
    EXPECT_EQ(CodeOf(*vp->texture()), 60);
    EXPECT_EQ(counts.started, 2);  // started again after the pause
    vp->SetFrame(12);
    EXPECT_EQ(CodeOf(*vp->texture()), 12);
}

TEST_F(VideoPlayerTest, ALoopingPlayerReachesItsLoopPointEachPassAndGoesOnFromTheStart) {
    VideoPlayer* vp = MakePlayer(Packed("Data/video/cutin_01.webm"));
    vp->SetIsLooping(true);
    vp->Play();
    ASSERT_TRUE(UntilStarted(vp)) << counts.error;
    // Pictures 0 to 59 make one pass, so 70 frames after the start the player is at picture 10 of
    // the second pass.
    Frames(60 + 10);  // one pass (2 s) and 10 pictures
    EXPECT_EQ(counts.ends, 1);
    EXPECT_TRUE(vp->isPlaying());
    EXPECT_EQ(vp->frame(), 10);
    EXPECT_EQ(CodeOf(*vp->texture()), 10);
    // Exactly one more pass lands on the same picture, so a frame lost or doubled at the wrap
    // would show up here.
    Frames(60);
    EXPECT_EQ(counts.ends, 2);
    EXPECT_EQ(CodeOf(*vp->texture()), 10);
}

// Runs one player per bad file and expects a single error event, a log line and a file name in the
// message. The damaged movies are built from the good test card, so the damage is what sets them
// apart.
TEST_F(VideoPlayerTest, AMissingOrDamagedFileGivesTheErrorEventAndALogLine) {
    std::vector<uint8_t> movie;
    ASSERT_TRUE(Files::ReadAllBytes(Packed("Data/video/testcard.mp4"), movie));
    // Pictures damaged past their headers: the container opens, no picture decodes.
    std::vector<uint8_t> scrambled = movie;
    // The first 2048 bytes stay as they were. The rest gets a fixed pattern, the low byte of i *
    // 131: 0 at 2048, 131 at 2049, 6 at 2050. Being fixed, it makes the same file on each run.
    for (size_t i = 2048; i < scrambled.size(); ++i) scrambled[i] = static_cast<uint8_t>(i * 131u);
    const std::string junk = "not a movie at all";
    Files::WriteAllBytes(m_Dir / "junk.mp4", junk.data(), junk.size());
    Files::WriteAllBytes(m_Dir / "half.mp4", movie.data(), movie.size() / 2);
    Files::WriteAllBytes(m_Dir / "scrambled.mp4", scrambled.data(), scrambled.size());
    Files::WriteAllBytes(m_Dir / "empty.mp4", "", 0);
    // A picture handed over as a movie: it decodes, but declares no length to end at.
    const std::vector<uint8_t> rgba(32 * 32 * 4, 90);
    const std::vector<uint8_t> png = Texture2D::EncodePNG(32, 32, rgba.data());
    Files::WriteAllBytes(m_Dir / "picture.mp4", png.data(), png.size());
    // Its index intact, its pictures garbage: it opens, declares 3 s, and nothing decodes.
    std::vector<uint8_t> undecodable = movie;
    ASSERT_TRUE(zytest::ScrambleMoviePictures(undecodable));
    Files::WriteAllBytes(m_Dir / "undecodable.mp4", undecodable.data(), undecodable.size());
    for (const char* name :
         {"missing.mp4", "junk.mp4", "half.mp4", "scrambled.mp4", "empty.mp4", "picture.mp4", "undecodable.mp4"}) {
        SCOPED_TRACE(name);
        // Both the counters and the log are cleared for each file, otherwise an earlier file's
        // error would satisfy the checks for this one.
        counts = Counts{};
        m_Log->Clear();
        VideoPlayer* vp = MakePlayer(m_Dir / name);
        vp->Play();
        // Waits for the error alone. UntilStarted would return too early for undecodable.mp4,
        // which may report a start first.
        ASSERT_TRUE(m_Rt->Until([&] { return counts.errors > 0; }, 10.0));
        EXPECT_EQ(counts.errors, 1);
        // A movie whose index reads may start before its pictures turn out undecodable.
        if (std::string(name) != "undecodable.mp4") {
            EXPECT_EQ(counts.started, 0);
        }
        EXPECT_FALSE(vp->isPlaying());
        EXPECT_FALSE(vp->texture());
        EXPECT_TRUE(m_Log->Contains(LogType::Error, "VideoPlayer: ")) << counts.error;
        EXPECT_NE(counts.error.find(name), std::string::npos) << "the error names the file: " << counts.error;
        // Further frames must not raise the same error again.
        Frames(5);
        EXPECT_EQ(counts.errors, 1);
        engine::Destroy(vp->gameObject());
        Frames(1);
    }
    // Addresses that are not files, and a clip without a file.
    counts = Counts{};
    VideoPlayer* web = MakePlayer("https://127.0.0.1/op.mp4");
    web->Play();
    // There is no wait here: a web address has to be refused inside Play, before any file is
    // opened.
    EXPECT_EQ(counts.errors, 1);
    EXPECT_NE(counts.error.find("only files"), std::string::npos);
    // The same player is used again without resetting the counters, so the second failure brings
    // the total to 2.
    web->SetSource(VideoSource::VideoClip);
    web->SetClip(std::make_shared<VideoClip>("op", 3.0));
    web->Play();
    EXPECT_EQ(counts.errors, 2);
}

TEST_F(VideoPlayerTest, AClipAssetNamesItsFileUnderThePersistentDataFolder) {
    // The clip's file entry is a relative path, so the persistent data folder must point at the
    // packed data before the player opens it.
    Application::SetPersistentDataPath(zytest::PackedDeviceDir());
    const std::string payload = R"({"length": 3, "width": 360, "height": 640, "file": "Data/video/testcard.mp4"})";
    const std::vector<uint8_t> bytes(payload.begin(), payload.end());
    // The cast gives null if the factory returns some other asset type, and the assert below then
    // stops the test.
    auto clip = std::dynamic_pointer_cast<VideoClip>(AssetFactory::Read(AssetSource{"op", "VideoClip", bytes}));
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->originalPath(), "Data/video/testcard.mp4");
    VideoPlayer* vp = MakePlayer("");
    vp->SetSource(VideoSource::VideoClip);
    vp->SetClip(clip);
    EXPECT_DOUBLE_EQ(vp->length(), 3.0);  // known from the asset before the file opens
    vp->Play();
    ASSERT_TRUE(UntilStarted(vp)) << counts.error;
    Frames(45);
    EXPECT_EQ(CodeOf(*vp->texture()), 45);
}

// Nothing in this test draws a frame, so the decoded pictures have no viewer until texture() is
// called.
TEST_F(VideoPlayerTest, HeadlessPlayDecodesWithoutConvertingPictures) {
    VideoPlayer* vp = MakePlayer(Packed("Data/video/testcard.mp4"));
    vp->SetRenderMode(VideoRenderMode::CameraNearPlane);
    vp->Play();
    ASSERT_TRUE(UntilStarted(vp)) << counts.error;
    // The baseline is taken after the start, so conversions made while preparing, or by earlier
    // tests, do not count. The checks below compare differences.
    const uint64_t before = detail::PictureConverter::conversions();
    Frames(60);
    EXPECT_EQ(detail::PictureConverter::conversions(), before);
    EXPECT_EQ(CodeOf(*vp->texture()), 60);  // a read converts once
    EXPECT_EQ(detail::PictureConverter::conversions(), before + 1);
    // A second read of the same picture must reuse the converted one.
    vp->texture();
    EXPECT_EQ(detail::PictureConverter::conversions(), before + 1);
}

// Goertzel power of one frequency in interleaved stereo samples (left channel).
double ToneLevel(const std::vector<int16_t>& s, size_t from, size_t frames, double hz) {
    // w is the tone's phase step per sample and k the factor of the Goertzel recurrence, which
    // measures one frequency without a full transform.
    const double w = 2 * M_PI * hz / AudioOutput::kRate, k = 2 * std::cos(w);
    double a = 0, b = 0;
    // The samples are interleaved, so frame i has its left sample at 2 * i. The loop also stops at
    // the end of the buffer, while the result is still divided by the requested frame count.
    for (size_t i = from; i < from + frames && 2 * i < s.size(); ++i) {
        const double x = s[2 * i] / 32768.0, n = x + k * a - b;
        b = a;
        a = n;
    }
    // With the square root this is a magnitude, not a squared power. A sine of amplitude A that
    // matches hz gives about A / 2, so a full-scale tone reads near 0.5.
    return std::sqrt(a * a + b * b - k * a * b) / static_cast<double>(frames);
}

// The story map's opening is a clip of the world's own pictures and music: no index
// blocks counting its pictures, and a sound that is music, not one tone.
TEST_F(VideoPlayerTest, TheOpeningIsPicturesAndMusicNotATestCard) {
    VideoPlayer* vp = MakePlayer(Packed("Data/op.mp4"));
    auto* audio = vp->gameObject()->AddComponent<AudioSource>();
    audio->SetPlayOnAwake(false);
    vp->SetAudioOutputMode(VideoAudioOutputMode::AudioSource);
    vp->EnableAudioTrack(0, true);
    vp->SetTargetAudioSource(0, audio);
    vp->Play();
    ASSERT_TRUE(UntilStarted(vp)) << counts.error;
    EXPECT_NEAR(vp->length(), 10.0, 0.1);
    EXPECT_EQ(vp->width(), 360u);
    EXPECT_EQ(vp->height(), 640u);
    // Four pictures are sampled, 15 frames apart. A test card would match its picture number on
    // all four; one match is allowed, since ordinary artwork can hit the right greys by chance.
    int counting = 0;
    for (int i = 0; i < 4; ++i) {
        Frames(15);
        counting += CodeOf(*vp->texture()) == static_cast<int>(vp->frame() % 256);
    }
    EXPECT_LT(counting, 2) << "the pictures carry a test card's index";
    ASSERT_TRUE(audio->clip());
    const auto& data = audio->clip()->sampleData();
    const int ch = audio->clip()->channels();
    std::vector<double> left;
    // Stepping by the channel count keeps the first channel of the interleaved samples.
    for (size_t i = 0; i < data.size(); i += static_cast<size_t>(ch)) left.push_back(data[i]);
    double level = 0;
    for (double v : left) level += v * v;
    // This is the root mean square of the channel, so a silent track fails here.
    EXPECT_GT(std::sqrt(level / static_cast<double>(left.size())), 0.02) << "the music is heard";
    // A tone puts nearly all its energy in one narrow band; music spreads it.
    std::vector<double> p = zytest::Spectrum(std::vector<double>(left.begin(), left.begin() + 65536));
    double all = 0, best = 0;
    for (double v : p) all += v;
    // Slides a window of seven neighbouring bins over the spectrum and keeps the strongest sum. A
    // pure tone leaks into the bins beside its peak, so a single bin would understate it. The
    // limits keep k - 3 and k + 3 inside the array.
    for (size_t k = 3; k + 3 < p.size(); ++k) {
        double band = 0;
        for (size_t j = k - 3; j <= k + 3; ++j) band += p[j];
        best = std::max(best, band);
    }
    EXPECT_LT(best / all, 0.5);
}

// Follows the sound from the clip to the audio source and on to the mixed output, which is
// recorded to a WAV file and measured.
TEST_F(VideoPlayerTest, TheSoundTrackReachesItsAudioSource) {
    const std::string wav = m_Dir / "mix.wav";
    VideoPlayer* vp = MakePlayer(Packed("Data/video/testcard.mp4"));
    auto* audio = vp->gameObject()->AddComponent<AudioSource>();
    audio->SetPlayOnAwake(false);
    vp->SetAudioOutputMode(VideoAudioOutputMode::AudioSource);
    vp->EnableAudioTrack(0, true);
    vp->SetTargetAudioSource(0, audio);
    vp->Play();
    audio->Play();  // as screens do; the clip is not there yet
    ASSERT_TRUE(UntilStarted(vp)) << counts.error;
    EXPECT_EQ(vp->audioTrackCount(), 1);
    ASSERT_TRUE(audio->clip());
    // The Play call made before the clip existed must still take effect once the clip arrives.
    EXPECT_TRUE(audio->isPlaying());
    EXPECT_NEAR(audio->clip()->length(), 3.0, 0.1);
    ASSERT_TRUE(AudioOutput::StartWav(wav));
    Frames(30);
    // The sound may differ from the picture by up to one picture's duration.
    EXPECT_NEAR(audio->time(), vp->time(), 1.0 / 30 + 1e-4);
    vp->SetTime(2.0);  // seeking moves the sound too
    EXPECT_NEAR(audio->time(), 2.0, 1e-4);
    vp->Pause();
    EXPECT_FALSE(audio->isPlaying());
    // Recording ends before the file is read back, so the reader sees the finished file.
    AudioOutput::Stop();

    std::vector<uint8_t> bytes;
    ASSERT_TRUE(Files::ReadAllBytes(wav, bytes));
    // A 44-byte header is followed by 4 bytes per frame, two 16-bit channels. At least 40000
    // frames are required, which covers the measured window: it starts at frame 4410 and ends at
    // 26460.
    ASSERT_GT(bytes.size(), 44u + 4u * 40000u);
    std::vector<int16_t> s((bytes.size() - 44) / 2);
    std::memcpy(s.data(), bytes.data() + 44, s.size() * 2);
    // The clip's 440 Hz tone, well above any other pitch.
    const size_t from = 4410, n = 22050;
    const double tone = ToneLevel(s, from, n, 440), other = ToneLevel(s, from, n, 1000);
    // By ToneLevel's scale, 0.1 corresponds to a sine of about a fifth of full scale.
    EXPECT_GT(tone, 0.1);
    EXPECT_GT(tone, 20 * other);
    // Without an audio source nothing is routed.
    counts = Counts{};
    VideoPlayer* silent = MakePlayer(Packed("Data/video/testcard.mp4"));
    auto* other2 = silent->gameObject()->AddComponent<AudioSource>();
    // A target source is set while the mode is None, which shows that the mode decides the routing
    // and a target alone is not enough.
    silent->SetAudioOutputMode(VideoAudioOutputMode::None);
    silent->SetTargetAudioSource(0, other2);
    silent->Play();
    ASSERT_TRUE(UntilStarted(silent));
    EXPECT_FALSE(other2->clip());
}

// Draws one running clip in three ways: opaque over the camera, half transparent, and through a
// render texture shown by the UI. The picture number keeps counting across the changes of mode.
TEST_F(VideoPlayerTest, TheNearPlaneCoversTheCameraAndARenderTextureFeedsARawImage) {
    GameObject* camGo = GameObject::Create("Main Camera");
    // The tag is what lets Camera::main() find this camera when it is made the target below.
    camGo->SetTag("MainCamera");
    auto* cam = camGo->AddComponent<Camera>();
    cam->SetClearFlags(CameraClearFlags::SolidColor);
    // With black behind the video, an alpha of 0.5 simply halves the grey levels.
    cam->SetBackgroundColor(Color(0, 0, 0, 1));
    VideoPlayer* vp = MakePlayer(Packed("Data/video/testcard.mp4"));
    vp->SetRenderMode(VideoRenderMode::CameraNearPlane);
    vp->SetTargetCamera(Camera::main());
    vp->Play();
    ASSERT_TRUE(UntilStarted(vp)) << counts.error;
    Frames(30);
    const Texture2D& f = FrameRenderer::DrawFrame();
    EXPECT_EQ(CodeOf(f), 30);
    ASSERT_TRUE(ScreenCapture::CaptureScreenshot(m_Dir / "video-near-plane.png"));
    // Half transparent: the black camera shows through.
    vp->SetTargetCameraAlpha(0.5f);
    Frames(1);
    const Color32 half = FrameRenderer::DrawFrame().GetPixel(zypack::ClipFrameCode::BlockCenterX(360, 0),
                                                             zypack::ClipFrameCode::BlockCenterY(640));
    // One more frame has run, so picture 31 shows. Its low block has level 31 % 16 = 15, a grey of
    // 15 * 16 + 8 = 248, which halves to 124 over black. An opaque picture would read about 248,
    // far outside the tolerance of 8.
    EXPECT_NEAR(half.g, (31 % 16 * 16 + 8) / 2, 8);

    // A render texture shown by a raw image in the top half of the screen.
    vp->SetTargetCameraAlpha(1);
    // Half the clip's size in both directions, so the picture must be scaled into it.
    auto rt = std::make_shared<RenderTexture>(180, 320, 0);
    vp->SetRenderMode(VideoRenderMode::RenderTexture);
    vp->SetTargetTexture(rt);
    GameObject* canvas = GameObject::Create("canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    GameObject* imgGo = GameObject::Create("video", canvas);
    auto* rect = imgGo->AddComponent<RectTransform>();
    rect->SetSizeDelta({180, 320});
    // Moving the image 160 up from the screen's centre makes it fill x 90 to 270 and the top 320
    // rows, the region read back below.
    rect->SetAnchoredPosition({0, 160});
    imgGo->AddComponent<RawImage>()->SetTexture(rt);
    Frames(15);
    const Texture2D& g = FrameRenderer::DrawFrame();
    // 30 frames, 1 for the alpha change and 15 here make picture 46. Both the texture and the
    // screen must show it.
    EXPECT_EQ(CodeOf(*rt), 46);
    EXPECT_EQ(CodeOf(g, 90, 0, 180, 320), 46);  // the raw image, drawn from the texture
    ASSERT_TRUE(ScreenCapture::CaptureScreenshot(m_Dir / "video-raw-image.png"));
}

}  // namespace
