// The AR camera on the picture-folder camera source: the preview's layout, the
// turn table, the band a photo keeps, photos saved under a temporary picture folder
// with distinct names, a failed save bringing the preview back, the overlay's hand
// controls; and the stand-alone camera component's sliders and photo name.
#include <filesystem>
#include <fstream>

#include "client/net/sdk/QmSDKCallBack.h"
#include "client/store/core/DB.h"
#include "client/store/social/ARDB.h"
#include "client/tables/ARQueryTable.h"
#include "client/ui/framework/UIElement.h"
#include "client/ui/profile/AlbumTypes.h"
#include "client/ui/profile/CameraPhoto.h"
#include "client/ui/profile/CameraUI.h"
#include "client/ui/profile/ImageRotate.h"
#include "client/ui/profile/WebCamera.h"
#include "engine/assets/Texture.h"
#include "engine/core/Application.h"
#include "engine/core/DateTime.h"
#include "engine/core/DeviceSettings.h"
#include "engine/core/Files.h"
#include "engine/core/Transform.h"
#include "engine/devices/WebCamTexture.h"
#include "engine/render/FrameRenderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "native/sdk/QmSdkStandIn.h"
#include "tests/client/ui/events/TaskTestFixture.h"

namespace {

using EUI = UIName::EUI;

// Writes a picture of a single colour for the folder camera to play. It returns nothing because
// ASSERT_TRUE leaves the function with a plain return; a failure ends only this helper, and the
// caller goes on.
void WriteFrame(const std::string& path, int w, int h, engine::Color32 c) {
    engine::Texture2D t("f", w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) t.SetPixel(x, y, c);
    const auto png = t.EncodeToPNG();
    ASSERT_TRUE(engine::Files::WriteAllBytes(path, png.data(), png.size()));
}

// Width and height from a PNG file's header.
std::pair<int, int> PngSize(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // In a PNG the signature and the head of the first chunk take 16 bytes; then come width and
    // height, four bytes each, highest byte first. The bytes 0, 0, 4, 56 read as 4 * 256 + 56 =
    // 1080. For a missing file the buffer stays zero and the size is 0 by 0, so the comparison
    // fails.
    unsigned char h[24] = {};
    in.read(reinterpret_cast<char*>(h), 24);
    auto be = [&](int o) { return (h[o] << 24) | (h[o + 1] << 16) | (h[o + 2] << 8) | h[o + 3]; };
    return {be(16), be(20)};
}

std::vector<std::string> Pngs(const std::string& dir) {
    std::vector<std::string> out;
    std::error_code ec;
    // With the error code a missing folder gives an empty list and no exception. Every entry is
    // listed, whatever its ending, so a stray file would be counted too. The sort is needed
    // because a directory is read in no fixed order.
    for (auto& e : std::filesystem::directory_iterator(dir, ec)) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

// The camera plays three still pictures from a temporary folder, so the tests need no device.
// Camera source, picture folder and screen size are all set before a test opens the screen,
// because the layout and the photo sizes follow from them.
class CameraTest : public tasktest::TaskTest {
protected:
    void SetUp() override {
        TaskTest::SetUp();
        RegisterAlbumTypes();
        qmsdk::StandIn::Install();
        qmsdk::StandIn::Reset();
        m_Boot = engine::GameObject::Create("Boot");
        m_Boot->AddComponent<QmSDKCallBack>();
        engine::Files::CreateDirectory(m_Dir / "frames");
        for (int i = 0; i < 3; ++i)
            WriteFrame(m_Dir / ("frames/f" + std::to_string(i) + ".png"), 1280, 720, {static_cast<uint8_t>(80 * i), 120, 200, 255});
        engine::DeviceSettings::Set("camera.source", "files:" + (m_Dir / "frames"));
        engine::DeviceSettings::Set("pictures.folder", m_Dir / "pictures");
        // A portrait screen of this size is what the 1080 by 1920 photos below are measured
        // against.
        engine::Screen::SetResolution(1080, 1920);
        engine::FrameRenderer::Reset();
        // Makes picture 1 an owned one. Without it Pick would find no usable cell and no test
        // could reach the camera page.
        DB::AR()->AddAR(1);
    }
    // Handlers, device settings, renderer and SDK state do not belong to a screen and would carry
    // over into the next test.
    void TearDown() override {
        NoticeServices::WindowAchievement_Open.Clear();
        HomeScreenService::AchievementBack.Clear();
        engine::DeviceSettings::Clear();
        engine::FrameRenderer::Reset();
        qmsdk::StandIn::Reset();
        TaskTest::TearDown();
    }
    // Opens the screen on its selection page; the camera page follows only after Pick. The result
    // may be null, so callers check it first.
    CameraUI* Camera() {
        UIManager::LoadUI<CameraUI>(EUI::ui_ar, true);
        Until([] { return UIManager::IsTopUI(EUI::ui_ar); });
        Frames(1);
        return UIManager::GetUI<CameraUI>(EUI::ui_ar);
    }
    // Picks the first owned picture of page 1: the camera page.
    static void Pick(CameraUI& ui) {
        for (auto& cell : ui.m_PageImgs[0])
            if (cell->m_CanUse) {
                cell->Select();
                return;
            }
        FAIL() << "no owned picture";
    }
    std::string Folder() { return m_Dir / "pictures/Zy1"; }
    engine::GameObject* m_Boot = nullptr;
};

TEST_F(CameraTest, ThePreviewAndTheBandOfAPortraitScreen) {
    // 1080 x 1920 units and a 1280 x 720 camera: 1920 x 1080, the band the whole screen from row 0.
    const engine::Vector2 size = CameraUI::PreviewSize(1080, 1920, 1280, 720);
    EXPECT_FLOAT_EQ(size.x, 1920);
    EXPECT_FLOAT_EQ(size.y, 1080);
    const float aspect = size.x / size.y;
    EXPECT_FLOAT_EQ(aspect, 1280.0f / 720.0f);
    // A band is its first row and its number of rows: the screen's width times the aspect, centred
    // on the height. Here 1080 * 16 / 9 = 1920 rows cover the whole screen.
    EXPECT_EQ(CameraUI::Band(1080, 1920, aspect), std::make_pair(0, 1920));
    // 1080 * 0.5625 = 607.5 is cut to 607 rows. Half of that, cut to 303, is taken from the middle
    // row 960, so the band starts at 657.
    EXPECT_EQ(CameraUI::Band(1080, 1920, 0.5625f), std::make_pair(657, 607));  // 960 - 303
    const engine::Vector2 wide = CameraUI::PreviewSize(1920, 1080, 1280, 720);  // landscape: (H, H / h × w)
    EXPECT_FLOAT_EQ(wide.x, 1080);
    EXPECT_FLOAT_EQ(wide.y, 1920);

    CameraUI* ui = Camera();
    ASSERT_NE(ui, nullptr);
    Pick(*ui);
    // The camera's real size is known only when its first picture arrives, and the layout is done
    // again then, so a few frames have to pass.
    Frames(3);
    ASSERT_NE(ui->webCamera(), nullptr);
    EXPECT_TRUE(ui->webCamera()->isPlaying());
    EXPECT_EQ(ui->WebCamWidth(), 1280);
    // Laid out again once the first picture gave the camera's size.
    EXPECT_FLOAT_EQ(ui->m_Aspect, 1280.0f / 720.0f);
    auto* preview = dynamic_cast<engine::RectTransform*>(ui->m_RawImageTexture->gameObject()->transform());
    EXPECT_FLOAT_EQ(preview->sizeDelta().x / preview->sizeDelta().y, 1280.0f / 720.0f);
}

// The turn and the mirroring depend on the platform setting and on which camera is chosen. Both
// phone systems turn the preview a quarter; of the two, only iOS turns its second camera the other
// way. Other platforms leave it alone.
TEST_F(CameraTest, ThePreviewTurnsOnlyOnPhones) {
    CameraUI* ui = Camera();
    ASSERT_NE(ui, nullptr);
    auto* preview = dynamic_cast<engine::RectTransform*>(ui->m_RawImageTexture->gameObject()->transform());
    struct Case {
        const char* platform;
        int32_t dev;
        float z;
        engine::Vector3 scale;
    };
    const Case cases[] = {{"Android", 0, -90, {1, 1, 1}}, {"Android", 1, -90, {-1, 1, 1}}, {"iOS", 0, -90, {1, -1, 1}},
                          {"iOS", 1, 90, {-1, -1, 1}},    {"Linux", 1, 0, {1, 1, 1}},
                          {"WebGL", 0, 0, {1, 1, 1}}};
    for (const Case& c : cases) {
        // Turn and scale are put back first, so a case that changes nothing cannot pass or fail on
        // what the case before it left behind.
        preview->SetLocalEulerAngles({0, 0, 0});
        preview->SetLocalScale({1, 1, 1});
        engine::DeviceSettings::Set("camera.platform", c.platform);
        ui->m_DevID = c.dev;
        ui->FixAngle();
        const float z = preview->localEulerAngles().z;
        // The angle may come back as 270 where the table says -90. Adding 720 and taking the rest
        // by 360 makes the two equal: 270 + 90 + 720 = 1080, which leaves 0.
        EXPECT_NEAR(std::fmod(z - c.z + 720.0f, 360.0f), 0.0f, 0.01f) << c.platform << c.dev;
        EXPECT_EQ(preview->localScale().x, c.scale.x) << c.platform << c.dev;
        EXPECT_EQ(preview->localScale().y, c.scale.y) << c.platform << c.dev;
    }
    // Without the setting (this machine's cameras): unturned, whatever the engine's platform.
    engine::DeviceSettings::Remove("camera.platform");
    preview->SetLocalEulerAngles({0, 0, 0});
    ui->FixAngle();
    EXPECT_NEAR(preview->localEulerAngles().z, 0.0f, 0.01f);
    // One camera: switching does nothing.
    ui->m_DevID = 0;
    ui->webCamera();
    ui->CameraSwitch();
    EXPECT_EQ(ui->m_DevID, 0);
}

// Two photos are taken through the two entries: TakePhoto asks for the storage permission first,
// so its photo needs a wait, while AndroidTakePhoto starts the capture directly. Both must end up
// as separate files in the folder.
TEST_F(CameraTest, PhotosGoToThePictureFolderUnderDistinctNames) {
    CameraUI* ui = Camera();
    ASSERT_NE(ui, nullptr);
    // The cameras wait while the selection page shows.
    ASSERT_NE(ui->webCamera(), nullptr);
    EXPECT_FALSE(ui->webCamera()->isPlaying());
    Pick(*ui);
    Frames(2);
    EXPECT_TRUE(ui->webCamera()->isPlaying());
    ui->TakePhoto();  // the stand-in grants the storage permission
    ASSERT_TRUE(Until([&] { return !ui->m_PhotoPath.empty(); }, 20));
    const std::string first = ui->m_PhotoPath;
    EXPECT_EQ(std::filesystem::path(first).parent_path().string(), Folder());
    EXPECT_EQ(PngSize(first), std::make_pair(1080, 1920));  // the band of the whole screen
    EXPECT_TRUE(ui->m_PhotoImg->gameObject()->activeSelf());
    EXPECT_FALSE(ui->m_RawImageTexture->gameObject()->activeSelf());
    EXPECT_EQ(ui->m_PhotoImg->sprite()->texture(), ui->m_Photo);  // shown from the picture held
    // Returns from the finished photo to the live preview before the next shot.
    ui->KeepGoing();
    ui->AndroidTakePhoto();
    Frames(2);
    const std::string second = ui->m_PhotoPath;
    ASSERT_NE(second, first);
    // Two files in the folder prove that the second photo did not replace the first, even though
    // both names start from the same second.
    const auto files = Pngs(Folder());
    ASSERT_EQ(files.size(), 2u);
    const std::string base = std::filesystem::path(first).stem().string();
    EXPECT_EQ(base.substr(0, 4), "Zy1_");
    EXPECT_EQ(base.size(), 4u + 14u);
    EXPECT_EQ(std::filesystem::path(second).filename().string(), base + "_1.png");  // the same second
}

// The capture is started in one step and written at the end of the frame. That gap lets the test
// break the folder in between. After the failed write the screen must be usable again: preview,
// buttons and back button shown, the photo hidden and the camera playing.
TEST_F(CameraTest, AFailedSaveBringsThePreviewBackWithAToast) {
    CameraUI* ui = Camera();
    ASSERT_NE(ui, nullptr);
    Pick(*ui);
    Frames(2);
    const size_t toasts = Toasts().size();
    ASSERT_TRUE(ui->AndroidTakePhoto());
    // The folder goes before the frame ends: the write fails.
    ASSERT_TRUE(engine::Files::DeleteDirectory(Folder()));
    // A plain file now stands where the folder was, so the folder cannot simply be made again when
    // the photo is written.
    ASSERT_TRUE(engine::Files::WriteAllText(Folder(), "not a folder"));
    Frames(2);
    EXPECT_TRUE(ui->m_PhotoPath.empty());
    EXPECT_TRUE(ui->m_RawImageTexture->gameObject()->activeSelf());
    EXPECT_TRUE(ui->m_Buttons->activeSelf());
    EXPECT_TRUE(ui->m_Back->gameObject()->activeSelf());
    EXPECT_FALSE(ui->m_PhotoImg->gameObject()->activeSelf());
    EXPECT_TRUE(ui->webCamera()->isPlaying());
    ASSERT_EQ(Toasts().size(), toasts + 1);
    EXPECT_EQ(Toasts().back(), "照片儲存失敗，請稍後再試。");
    // A folder that cannot be made fails before the capture.
    EXPECT_FALSE(ui->AndroidTakePhoto());
    // The picture folder is named after the product, so a name with a path in it is refused; only
    // a plain name such as Zy1 is accepted.
    engine::DeviceSettings::Set("product.name", "../elsewhere");
    EXPECT_EQ(CameraPhoto::Folder(), "");
    EXPECT_FALSE(CameraPhoto::IsPlainName("a/b"));
    EXPECT_TRUE(CameraPhoto::IsPlainName("Zy1"));
}

// The drag target decides what happens: the corner handle RotRB resizes, the picture itself moves.
// Resizing goes by the width, and the height follows in the 1 to 2 shape of 200 by 400.
TEST_F(CameraTest, TheOverlayResizesKeepingItsShapeTurnsAndResets) {
    CameraUI* ui = Camera();
    ASSERT_NE(ui, nullptr);
    Pick(*ui);
    ImageRotate* rotate = ui->m_SelectImgScript.get();
    ASSERT_NE(rotate, nullptr);
    auto* rt = rotate->m_ImageTS.get();
    rt->SetSizeDelta({200, 400});
    engine::PointerEventData e;
    e.pointerDrag = rt->gameObject()->FindChild("RotRB");
    // Far more than the width of 200, so the width stops at its minimum and the height at twice
    // that, 60. The next drag of 20 starts from the stopped size and not from where the pointer
    // would be: 30 + 20 = 50 wide, 100 high.
    e.delta = {-1000, 0};
    rotate->OnDrag(e);
    EXPECT_FLOAT_EQ(rt->sizeDelta().x, ImageRotate::kMinWidth);
    EXPECT_FLOAT_EQ(rt->sizeDelta().y, 60);
    e.delta = {20, 0};
    rotate->OnDrag(e);
    EXPECT_FLOAT_EQ(rt->sizeDelta().x, 50);
    EXPECT_FLOAT_EQ(rt->sizeDelta().y, 100);
    // The direction (0, 1) points straight up, at 90 degrees. The 45 taken off is the direction of
    // the corner handle, so the picture turns by the difference.
    rotate->DragRotate(0, 1);  // 90 degrees less 45
    EXPECT_NEAR(rt->localEulerAngles().z, 45.0f, 0.01f);
    // With the picture itself as the target the drag shifts it, which gives Reset a position to
    // undo besides the size and the turn.
    e.pointerDrag = rt->gameObject();
    e.delta = {30, 40};
    rotate->OnDrag(e);
    ui->Reset();
    EXPECT_FLOAT_EQ(rt->sizeDelta().x, 512);
    EXPECT_FLOAT_EQ(rt->sizeDelta().y, 1024);
    EXPECT_NEAR(rt->localPosition().x, 0, 1e-4);
    EXPECT_NEAR(rt->localPosition().y, 0, 1e-4);
    EXPECT_NEAR(rt->localEulerAngles().z, 0.0f, 0.01f);
    // Back on the camera page shows the selection again and stops the camera.
    ui->Back();
    EXPECT_TRUE(ui->m_PageSelect->activeSelf());
    EXPECT_FALSE(ui->webCamera()->isPlaying());
}

// The overlay's own screen shot: handles hidden for the shot and shown again, the
// name from the local time without its hour, and a second shot an hour later
// (the same name) kept beside the first.
TEST_F(CameraTest, TheOverlaysScreenShotKeepsEveryShot) {
    engine::DateTime t;
    t.year = 2026, t.month = 3, t.day = 5, t.hour = 7, t.minute = 8, t.second = 9;
    // Month 03, day 05, minute 08 and second 09 make up the digits; the hour 7 does not appear.
    EXPECT_EQ(ImageRotate::SnapName(t), "Image_03050809");
    CameraUI* ui = Camera();
    ASSERT_NE(ui, nullptr);
    Pick(*ui);
    Frames(1);
    ImageRotate* rotate = ui->m_SelectImgScript.get();
    ASSERT_NE(rotate, nullptr);
    engine::GameObject* handle = rotate->m_ImageTS->gameObject()->FindChild("RotRB");
    ASSERT_NE(handle, nullptr);
    ASSERT_TRUE(handle->activeSelf());
    const std::string data = engine::Application::persistentDataPath();
    // With the clock held still, the file name is known beforehand and does not depend on when the
    // test runs.
    engine::LocalTime::SetFixedNow(static_cast<double>(engine::LocalTime::ToUnix(t)));
    rotate->SnapPhoto();
    // SnapPhoto hides the handles at once, but the picture is taken when the frame is drawn, so
    // they come back only after that frame.
    EXPECT_FALSE(handle->activeSelf());
    Frames(1);
    EXPECT_TRUE(handle->activeSelf());
    EXPECT_EQ(PngSize(data + "/Image_03050809.png"), std::make_pair(1080, 1920));
    // One hour later is 08:08:09, which gives the same name again. The second shot therefore gets
    // the ending _1, and the first file has to remain.
    engine::LocalTime::SetFixedNow(static_cast<double>(engine::LocalTime::ToUnix(t) + 3600));
    rotate->SnapPhoto();
    Frames(1);
    engine::LocalTime::SetFixedNow(0);
    EXPECT_TRUE(engine::Files::Exists(data + "/Image_03050809.png"));
    EXPECT_EQ(PngSize(data + "/Image_03050809_1.png"), std::make_pair(1080, 1920));
}

TEST_F(CameraTest, TheStandAloneComponentsSlidersAndPhotoName) {
    struct Case {
        float value, scale;
    };
    for (const Case& c : {Case{0, 0.5f}, Case{50, 1}, Case{100, 1.5f}}) EXPECT_FLOAT_EQ(WebCamera::ScaleOf(c.value), c.scale);
    EXPECT_EQ(WebCamera::PhotoName(12.5f), "12.5.png");
    EXPECT_EQ(WebCamera::PhotoName(3.0f), "3.png");
    auto* go = engine::GameObject::Create("cam");
    go->AddComponent<engine::RectTransform>();
    auto* control = engine::GameObject::Create("control", go)->AddComponent<engine::RectTransform>();
    auto* area = engine::GameObject::Create("area", go);
    auto* cam = go->AddComponent<WebCamera>();
    // The fields are set before the first frame, because the component starts in that frame and
    // switches the control area off there.
    cam->m_controlImg = control;
    cam->m_imgControlArea = area;
    Frames(1);  // starts: the camera plays, the edit mode is off
    ASSERT_NE(cam->webCamera(), nullptr);
    EXPECT_TRUE(cam->webCamera()->isPlaying());
    EXPECT_FALSE(area->activeSelf());
    cam->SizeValueChange(100);  // outside the edit mode: nothing
    EXPECT_FLOAT_EQ(control->localScale().x, 1);
    cam->StartEditorMode();
    // In the edit mode the lowest slider values take effect: half the size, and a turn of 90
    // degrees for the rotation slider.
    cam->SizeValueChange(0);
    cam->RotateValueChange(0);
    EXPECT_FLOAT_EQ(control->localScale().x, 0.5f);
    EXPECT_NEAR(control->localEulerAngles().z, 90.0f, 0.01f);
    cam->CancelEditorMode();
    EXPECT_FALSE(area->activeSelf());
    engine::Destroy(go);
    Frames(1);
}

TEST_F(CameraTest, AnUnownedPictureIsBlackAndIgnoresTheTapAnOwnedOneOpensTheCamera) {
    CameraUI* ui = Camera();
    ASSERT_NE(ui, nullptr);
    // Page 1 (type 1): picture 1 owned, picture 4 not.
    CameraImg* owned = nullptr;
    CameraImg* unowned = nullptr;
    for (auto& cell : ui->m_PageImgs[0])
        if (cell->m_Data) (cell->m_Data->m_Id == 1 ? owned : unowned) = cell.get();
    ASSERT_NE(owned, nullptr);
    ASSERT_NE(unowned, nullptr);
    EXPECT_FALSE(unowned->m_CanUse);
    // Red at 0 stands for the blackened picture; an owned one keeps its full colour, with red at
    // 1.
    EXPECT_EQ(unowned->m_Img->color().r, 0.0f);
    EXPECT_EQ(owned->m_Img->color().r, 1.0f);
    // The unowned picture is tapped first, while the selection page is still open, so that its tap
    // can be seen to change nothing.
    unowned->Select();
    Frames(2);
    EXPECT_TRUE(ui->m_PageSelect->activeSelf());
    EXPECT_FALSE(ui->m_PageCamera->activeSelf());
    owned->Select();
    Frames(2);
    EXPECT_FALSE(ui->m_PageSelect->activeSelf());
    EXPECT_TRUE(ui->m_PageCamera->activeSelf());
}

}  // namespace
