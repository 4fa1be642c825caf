// Camera devices from a picture folder (what tests and CI drive), the V4L2 list
// and picture formats, and the picture folder that photos are saved to.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/assets/Texture.h"
#include "engine/core/Camera.h"
#include "engine/core/DeviceSettings.h"
#include "engine/core/Files.h"
#include "engine/core/GameObject.h"
#include "engine/core/Application.h"
#include "engine/devices/PictureFolder.h"
#include "engine/devices/WebCamTexture.h"
#include "engine/devices/detail/CameraFormats.h"
#include "engine/render/FrameRenderer.h"
#include "tests/support/MediaFiles.h"
#include "tests/support/TestSupport.h"

extern "C" {
#include <libavcodec/avcodec.h>
}

using namespace engine;

namespace {

// Returns void because ASSERT_TRUE needs that. A failed write ends this helper only, and the
// calling test runs on.
void WritePng(const std::string& path, int w, int h, Color32 c) {
    Texture2D t("p", w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) t.SetPixel(x, y, c);
    const auto png = t.EncodeToPNG();
    ASSERT_TRUE(Files::WriteAllBytes(path, png.data(), png.size()));
}

class CameraDeviceTest : public zytest::EngineTest {
protected:
    void TearDown() override {
        // Settings are static and would otherwise reach the next test.
        DeviceSettings::Clear();
        EngineTest::TearDown();
    }
};

TEST_F(CameraDeviceTest, NoDeviceConfiguredGivesAnEmptyList) {
    DeviceSettings::Remove("camera.source");
    EXPECT_TRUE(WebCamTexture::devices().empty());
    WebCamTexture none;
    EXPECT_EQ(none.deviceName(), "");
    EXPECT_FALSE(none.Play());
    EXPECT_FALSE(none.isPlaying());
    // V4L2 with no capture node, and a folder that is not there.
    Files::WriteAllText(m_Dir / "video0", "a plain file, not a device");
    DeviceSettings::Set("camera.source", "v4l2");
    // Points the V4L2 search at the test's own directory, so cameras of the machine do not change
    // the result. The name video0 alone is not enough to be listed.
    DeviceSettings::Set("camera.v4l2.dir", m_Dir.path());
    EXPECT_TRUE(WebCamTexture::devices().empty());
    DeviceSettings::Set("camera.source", "files:" + (m_Dir / "nothing"));
    // A picture folder is listed without a look at whether it exists; the failure comes from Play,
    // with an error in the log.
    ASSERT_EQ(WebCamTexture::devices().size(), 1u);
    WebCamTexture missing(WebCamTexture::devices()[0].name);
    EXPECT_FALSE(missing.Play());
    EXPECT_TRUE(m_Log->Contains(LogType::Error, "WebCamTexture: "));
}

TEST_F(CameraDeviceTest, APictureFolderPlaysItsPicturesInNameOrderOnePerNewFrame) {
    const std::string dir = m_Dir / "cam";
    Files::CreateDirectory(dir);
    // Written out of name order, so playing by creation order would show green first and fail.
    WritePng(dir + "/frame_b.png", 8, 6, Color32(0, 255, 0, 255));
    WritePng(dir + "/frame_a.png", 8, 6, Color32(255, 0, 0, 255));
    WritePng(dir + "/frame_c.png", 8, 6, Color32(0, 0, 255, 255));
    Files::WriteAllText(dir + "/notes.txt", "not a picture");
    DeviceSettings::Set("camera.source", "files:" + dir);
    DeviceSettings::Set("camera.front", "1");
    const auto devices = WebCamTexture::devices();
    ASSERT_EQ(devices.size(), 1u);
    // The device is named after the last part of the folder path.
    EXPECT_EQ(devices[0].name, "cam");
    EXPECT_TRUE(devices[0].isFrontFacing);

    // With no name given, the texture takes the listed device.
    auto cam = std::make_shared<WebCamTexture>();
    EXPECT_EQ(cam->deviceName(), "cam");
    ASSERT_TRUE(cam->Play());
    EXPECT_TRUE(cam->isPlaying());
    EXPECT_FALSE(cam->didUpdateThisFrame());  // pictures arrive with frames
    const Color32 expected[] = {Color32(255, 0, 0, 255), Color32(0, 255, 0, 255), Color32(0, 0, 255, 255)};
    // No camera.fps is set here, so each frame brings the next picture.
    for (const Color32& c : expected) {
        Frames(1);
        EXPECT_TRUE(cam->didUpdateThisFrame());
        EXPECT_EQ(cam->width(), 8);
        EXPECT_EQ(cam->height(), 6);
        EXPECT_EQ(cam->GetPixel(3, 2), c);
        EXPECT_EQ(cam->GetPixels32().size(), 48u);
        // 8 x 6 gives 48 pixels; index 47 is the last, so the whole picture must have been filled.
        EXPECT_EQ(cam->GetPixels32()[47], c);
    }
    // The pictures do not start over after the last one.
    for (int i = 0; i < 5; ++i) {
        Frames(1);
        EXPECT_FALSE(cam->didUpdateThisFrame());
    }
    EXPECT_EQ(cam->GetPixel(0, 0), expected[2]);  // the last picture stays
    cam->Stop();
    EXPECT_FALSE(cam->isPlaying());

    // At 10 pictures a second on a 30 Hz clock: a new picture every third frame;
    // a damaged picture is skipped with a warning.
    Files::WriteAllText(dir + "/frame_bb.png", "damaged");
    // By name the order is now a, b, bb, c, with turns at frames 1, 4, 7 and 10. A damaged picture
    // uses up its turn, so frame_c is not moved forward to 7.
    DeviceSettings::Set("camera.fps", "10");
    WebCamTexture slow("cam");
    ASSERT_TRUE(slow.Play());
    std::vector<int> updates;
    for (int f = 1; f <= 12; ++f) {
        Frames(1);
        if (slow.didUpdateThisFrame()) updates.push_back(f);
    }
    EXPECT_EQ(updates, (std::vector<int>{1, 4, 10}));  // frame_bb's turn (7) gave nothing
    EXPECT_TRUE(m_Log->Contains(LogType::Warning, "frame_bb.png"));
    // A picture claiming 16384x16384 is refused from its header and skipped the same way.
    const std::vector<uint8_t> huge = zytest::PngClaiming(16384, 16384);
    // frame_ab sorts between a and b, which moves frame_b from frame 4 to frame 7.
    ASSERT_TRUE(Files::WriteAllBytes(dir + "/frame_ab.png", huge.data(), huge.size()));
    WebCamTexture big("cam");
    ASSERT_TRUE(big.Play());
    // Frame 4 is the turn of the refused picture, so the red of frame_a must still be there.
    Frames(4);
    EXPECT_EQ(big.GetPixel(0, 0), Color32(255, 0, 0, 255)) << "frame_ab's turn (4) gave nothing";
    Frames(3);
    EXPECT_EQ(big.GetPixel(0, 0), Color32(0, 255, 0, 255)) << "then frame_b at its own time";
    EXPECT_TRUE(m_Log->Contains(LogType::Warning, "frame_ab.png"));
    EXPECT_TRUE(m_Log->Contains(LogType::Error, "Texture2D: picture frame_ab.png refused: 16384x16384"));
    // Paused: no pictures, and none is lost.
    Files::CreateDirectory(m_Dir / "cam2");
    WritePng(m_Dir / "cam2/1.png", 2, 2, Color32(1, 2, 3, 255));
    WritePng(m_Dir / "cam2/2.png", 2, 2, Color32(4, 5, 6, 255));
    DeviceSettings::Set("camera.source", "files:" + (m_Dir / "cam2"));
    // Back to one picture a frame, so without the pause 2.png would show on the second frame.
    DeviceSettings::Remove("camera.fps");
    WebCamTexture p("cam2");
    ASSERT_TRUE(p.Play());
    Frames(1);
    p.Pause();
    Frames(3);
    EXPECT_FALSE(p.didUpdateThisFrame());
    EXPECT_EQ(p.GetPixel(0, 0), Color32(1, 2, 3, 255));
    // Play after Pause goes on with 2.png; a restart would show 1.png again.
    p.Play();
    Frames(1);
    EXPECT_TRUE(p.didUpdateThisFrame());
    EXPECT_EQ(p.GetPixel(0, 0), Color32(4, 5, 6, 255));
}

TEST_F(CameraDeviceTest, YuyvAndMjpegPicturesBecomeRgba) {
    // BT.601 studio range: white, black, red, green, blue.
    const struct {
        uint8_t y, u, v;
        Color32 rgb;
    } cases[] = {{235, 128, 128, Color32(255, 255, 255, 255)}, {16, 128, 128, Color32(0, 0, 0, 255)},
                 {81, 90, 240, Color32(255, 0, 0, 255)},      {145, 54, 34, Color32(0, 255, 0, 255)},
                 {41, 240, 110, Color32(0, 0, 255, 255)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.y));
        // 2x2 with a row padding of 4 bytes.
        const uint8_t yuyv[] = {c.y, c.u, c.y, c.v, 0, 0, 0, 0, c.y, c.u, c.y, c.v, 0, 0, 0, 0};
        uint8_t rgba[16];
        detail::YuyvToRgba(yuyv, 2, 2, 8, rgba);
        for (int p = 0; p < 4; ++p) {
            // The tolerance of 3 allows for rounding in the conversion; alpha has to be exact.
            EXPECT_NEAR(rgba[4 * p], c.rgb.r, 3);
            EXPECT_NEAR(rgba[4 * p + 1], c.rgb.g, 3);
            EXPECT_NEAR(rgba[4 * p + 2], c.rgb.b, 3);
            EXPECT_EQ(rgba[4 * p + 3], 255);
        }
    }

    // A real motion-JPEG picture, encoded here: left half red, right half blue.
    const int W = 64, H = 48;
    const AVCodec* enc = avcodec_find_encoder(AV_CODEC_ID_MJPEG);
    ASSERT_TRUE(enc);
    AVCodecContext* ctx = avcodec_alloc_context3(enc);
    ctx->width = W;
    ctx->height = H;
    // Full-range 4:2:0: the two colour planes have half the width and half the height of the Y
    // plane.
    ctx->pix_fmt = AV_PIX_FMT_YUVJ420P;
    ctx->time_base = {1, 30};
    // This flag makes the encoder use a fixed quantiser taken from global_quality, which is in
    // lambda units. A low value such as 2 keeps the loss small enough for the colour limits below.
    ctx->flags |= AV_CODEC_FLAG_QSCALE;
    ctx->global_quality = FF_QP2LAMBDA * 2;
    ASSERT_EQ(avcodec_open2(ctx, enc, nullptr), 0);
    AVFrame* f = av_frame_alloc();
    f->format = ctx->pix_fmt;
    f->width = W;
    f->height = H;
    // Format and size must be set first, as the plane sizes are worked out from them.
    ASSERT_EQ(av_frame_get_buffer(f, 0), 0);
    f->quality = ctx->global_quality;
    // Rows step by linesize, which may be larger than the width because of alignment. Red has a Y
    // of 0.299 * 255 = 76 and blue 0.114 * 255 = 29.
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) f->data[0][y * f->linesize[0] + x] = x < W / 2 ? 76 : 29;  // full-range Y
    for (int y = 0; y < H / 2; ++y)
        for (int x = 0; x < W / 2; ++x) {
            // W / 4 = 16 colour samples cover 32 pixels, so the edge falls in the same place as in
            // the Y plane.
            f->data[1][y * f->linesize[1] + x] = x < W / 4 ? 85 : 255;
            f->data[2][y * f->linesize[2] + x] = x < W / 4 ? 255 : 107;
        }
    AVPacket* pkt = av_packet_alloc();
    ASSERT_EQ(avcodec_send_frame(ctx, f), 0);
    // Each motion-JPEG picture is coded on its own, so one frame gives its packet at once, with no
    // flush.
    ASSERT_EQ(avcodec_receive_packet(ctx, pkt), 0);
    // Copied out because freeing the packet releases its data.
    std::vector<uint8_t> jpeg(pkt->data, pkt->data + pkt->size);
    av_packet_free(&pkt);
    av_frame_free(&f);
    avcodec_free_context(&ctx);

    detail::MjpegDecoder dec;
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    ASSERT_TRUE(dec.Decode(jpeg.data(), jpeg.size(), rgba, w, h));
    EXPECT_EQ(w, W);
    EXPECT_EQ(h, H);
    // The decoded rows are tightly packed, four bytes a pixel.
    auto px = [&](int x, int y) { return &rgba[(static_cast<size_t>(y) * W + x) * 4]; };
    // Samples are taken 24 pixels from the edge at x = 32, where compression mixes the colours,
    // and are held to limits because JPEG is lossy.
    EXPECT_GT(px(8, 24)[0], 220);
    EXPECT_LT(px(8, 24)[2], 40);
    EXPECT_GT(px(56, 24)[2], 220);
    EXPECT_LT(px(56, 24)[0], 40);
    // Damaged or cut pictures are refused, never read past.
    const std::vector<uint8_t> junk = {0xFF, 0xD8, 0x00, 0x01, 0x02};
    EXPECT_FALSE(dec.Decode(junk.data(), junk.size(), rgba, w, h));
    EXPECT_FALSE(dec.Decode(nullptr, 0, rgba, w, h));
}

class PictureFolderTest : public zytest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        const char* home = std::getenv("HOME");
        const char* xdg = std::getenv("XDG_CONFIG_HOME");
        // Copied into strings, since the tests call setenv, which can invalidate pointers from
        // getenv.
        m_Home = home ? home : "";
        // Tells an unset variable from an empty one, so TearDown can unset it again instead of
        // leaving it empty.
        m_HadXdg = xdg != nullptr;
        m_Xdg = xdg ? xdg : "";
    }
    void TearDown() override {
        setenv("HOME", m_Home.c_str(), 1);
        if (m_HadXdg) setenv("XDG_CONFIG_HOME", m_Xdg.c_str(), 1);
        else unsetenv("XDG_CONFIG_HOME");
        DeviceSettings::Clear();
        EngineTest::TearDown();
    }
    std::string m_Home, m_Xdg;
    bool m_HadXdg = false;
};

TEST_F(PictureFolderTest, TheFolderIsTheSettingElseTheXdgPicturesFolderElseHomePictures) {
    const std::string home = m_Dir / "home";
    Files::CreateDirectory(home + "/.config");
    setenv("HOME", home.c_str(), 1);
    unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(PictureFolder::Path(), home + "/Pictures");
    Files::WriteAllText(home + "/.config/user-dirs.dirs",
                        "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_PICTURES_DIR=\"$HOME/Fotos\"\n");
    // The same call gives a new answer once the file exists, so the path is worked out anew and
    // $HOME in it is expanded.
    EXPECT_EQ(PictureFolder::Path(), home + "/Fotos");
    const std::string other = m_Dir / "cfg";
    Files::CreateDirectory(other);
    Files::WriteAllText(other + "/user-dirs.dirs", "XDG_PICTURES_DIR=\"/srv/shots\"\n");
    // This directory takes the place of ~/.config, and an absolute path is used as it stands.
    setenv("XDG_CONFIG_HOME", other.c_str(), 1);
    EXPECT_EQ(PictureFolder::Path(), "/srv/shots");
    Files::WriteAllText(other + "/user-dirs.dirs", "XDG_PICTURES_DIR=relative/shots\n");  // not a path: ignored
    // The fallback is the plain Pictures folder, not the ~/.config file, which still names Fotos.
    EXPECT_EQ(PictureFolder::Path(), home + "/Pictures");
    DeviceSettings::Set("pictures.folder", m_Dir / "set");
    EXPECT_EQ(PictureFolder::Path(), m_Dir / "set");
}

TEST_F(PictureFolderTest, SavingNeverReplacesAPictureAndAScreenBandIsReadBack) {
    const std::string dir = m_Dir / "shots";
    DeviceSettings::Set("pictures.folder", dir);
    Texture2D red("red", 4, 4), blue("blue", 4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            red.SetPixel(x, y, Color32(255, 0, 0, 255));
            blue.SetPixel(x, y, Color32(0, 0, 255, 255));
        }
    const std::string first = PictureFolder::SavePicture(red, "20260101120000");
    EXPECT_EQ(first, dir + "/20260101120000.png");  // the folder is made
    // A taken name gets a number before the extension, starting at 2.
    const std::string second = PictureFolder::SavePicture(blue, "20260101120000");
    EXPECT_EQ(second, dir + "/20260101120000 (2).png");
    auto read = [](const std::string& path) {
        std::vector<uint8_t> b;
        Files::ReadAllBytes(path, b);
        return Texture2D::FromPNG("x", b.data(), b.size());
    };
    ASSERT_TRUE(read(first));
    EXPECT_EQ(read(first)->GetPixel(0, 0), Color32(255, 0, 0, 255));  // untouched
    EXPECT_EQ(read(second)->GetPixel(0, 0), Color32(0, 0, 255, 255));
    // Names that are empty, are dots or hold a separator give an empty path, so a picture cannot
    // land outside the folder.
    for (const char* bad : {"../escape", "a/b", "", ".."}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(PictureFolder::SavePicture(red, bad), "");
    }
    // Where "../escape" would have ended up, as the folder is m_Dir/shots.
    EXPECT_FALSE(Files::Exists(m_Dir / "escape.png"));
    EXPECT_FALSE(Files::CreateNewFile(first, "x", 1));  // exclusive creation
    EXPECT_EQ(read(first)->GetPixel(0, 0), Color32(255, 0, 0, 255));

    // A band of the drawn frame: a camera clearing to green.
    Screen::SetResolution(40, 80);
    // The renderer is static too, so it is reset before and after this frame.
    FrameRenderer::Reset();
    GameObject* go = GameObject::Create("Main Camera");
    auto* cam = go->AddComponent<Camera>();
    cam->SetClearFlags(CameraClearFlags::SolidColor);
    cam->SetBackgroundColor(Color(0, 1, 0, 1));
    // The band is read from a drawn frame, so one has to run before SaveScreen.
    Frames(1);
    // The middle 40 of 80 rows, leaving 20 above and below, so the band is the same whichever end
    // y is counted from.
    const std::string band = PictureFolder::SaveScreen({0, 20, 40, 40}, "share");
    ASSERT_EQ(band, dir + "/share.png");
    auto shot = read(band);
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->width(), 40);
    EXPECT_EQ(shot->height(), 40);
    EXPECT_EQ(shot->GetPixel(20, 20), Color32(0, 255, 0, 255));
    FrameRenderer::Reset();
}

}  // namespace
