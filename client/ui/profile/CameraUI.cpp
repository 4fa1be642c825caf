/*
 * Runs a two-page screen: a page of picture cells built from table rows, and a camera page that
 * lays the chosen picture over a live preview and photographs the result. Init() finds the
 * widgets, fills the cells and calls Play(), which sets up the preview; a click on a cell reaches
 * SelectImg(), which swaps the pages and starts the camera. AndroidTakePhoto() starts the
 * CaptureTexture() routine, which ends in ShowTexture() or PhotoFailed(). m_DevID chooses between
 * two camera textures made at first use, and m_Capturing or a visible photo keeps the camera from
 * being restarted.
 */
#include "client/ui/profile/CameraUI.h"

#include <cmath>

#include "client/common/Util.h"
#include "client/net/sdk/QmSDKCall.h"
#include "client/store/core/DB.h"
#include "client/store/core/SystemDB.h"
#include "client/store/social/ARDB.h"
#include "client/tables/ARQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/ui/framework/MessageCenter.h"
#include "client/ui/framework/UIElement.h"
#include "client/ui/profile/CameraPhoto.h"
#include "client/ui/profile/ImageRotate.h"
#include "client/ui/shops/ShopCommon.h"
#include "engine/assets/Texture.h"
#include "engine/core/Application.h"
#include "engine/core/DeviceSettings.h"
#include "engine/core/HotPatch.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/devices/WebCamTexture.h"
#include "engine/text/Format.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Toggle.h"

namespace {

constexpr const char* kStoragePermission = "android.permission.WRITE_EXTERNAL_STORAGE";
// Picture type of pages 1 to 5; page 2 is never filled.
constexpr int32_t kPageTypes[CameraUI::kPages] = {1, 2, 3, 4, 5};

engine::RectTransform* RectOf(const engine::Ref<engine::GameObject>& go) {
    return go ? dynamic_cast<engine::RectTransform*>(go->transform()) : nullptr;
}
engine::RectTransform* RectOf(const engine::Component* c) {
    return c ? dynamic_cast<engine::RectTransform*>(c->gameObject()->transform()) : nullptr;
}

}  // namespace

// --- picture cell ---

CameraImg::CameraImg(engine::GameObject* item, ILoadAdapter* loader) : m_Item(item), IALoader(loader) {
    m_Img = UIElement::Get<engine::Image>(item, "img");
    m_Txt = UIElement::Get<engine::UIText>(item, "txt");
    m_Btn = item ? item->GetComponent<engine::Button>() : nullptr;
    // The listener holds a bare this, so the cell must stay at one address: CameraUI keeps cells
    // by unique_ptr, and its vectors can grow without moving them.
    if (engine::Button* b = m_Btn.get()) b->onClick.AddListener([this] { Select(); });
}

// A cell without a row hides itself. Otherwise ownership is read here into m_CanUse, which sets
// the tint and later decides whether Select() reacts; a picture gained afterwards needs another
// SetData().
void CameraImg::SetData() {
    if (!m_Data) {
        UIElement::Show(m_Item, false);
        return;
    }
    UIElement::Show(m_Item, true);
    if (m_Img) ShopCommon::LoadIcon(IALoader, m_Img.get(), m_Data->m_ImgFile);
    ShopCommon::SetText(m_Txt.get(), m_Data->m_From);
    m_CanUse = DB::IsValid() && DB::AR() && DB::AR()->ContainsAR(m_Data->m_Id);
    if (engine::Image* img = m_Img.get()) img->SetColor(m_CanUse ? engine::Color(1, 1, 1, 1) : engine::Color(0, 0, 0, 1));
}

void CameraImg::Select() {
    if (m_CanUse && OnSelect && m_Data) OnSelect(m_Data->m_ImgFile);
}

// --- screen ---

CameraUI::~CameraUI() = default;

void CameraUI::GetChilds() {
    // A second run would add the listeners again and make one click act twice.
    if (m_Found) return;
    m_Found = true;
    engine::GameObject* root = gameObject();
    engine::Ref<CameraUI> self(this);
    m_Screen = UIElement::Find(root, "screen");
    m_PageSelect = UIElement::Find(root, "screen/page_select");
    m_PageCamera = UIElement::Find(root, "screen/page_camera");
    for (int32_t j = 0; j < kPages; ++j) {
        const auto i = static_cast<size_t>(j);
        // Array slots count from 0 and object names from 1: slot 0 is toggle1 and page1.
        m_Toggles[i] = UIElement::Get<engine::Toggle>(root, engine::Format("screen/page_select/toggles/toggle{0}", j + 1));
        m_Pages[i] = UIElement::Find(root, engine::Format("screen/page_select/pages/page{0}", j + 1));
        m_PageCard00[i] = UIElement::Find(root, engine::Format("screen/page_select/pages/page{0}/content/card00", j + 1));
        if (engine::Toggle* t = m_Toggles[i].get())
            t->onValueChanged.AddListener([self, j](bool on) { if (self) self->SetOption(on, j + 1); });
    }
    m_RawImageTexture = UIElement::Get<engine::RawImage>(root, "screen/page_camera/preview");
    m_PhotoImg = UIElement::Get<engine::Image>(root, "screen/page_camera/photo");
    m_SelectImg = UIElement::Get<engine::Image>(root, "screen/page_camera/select_img");
    m_SelectImgScript = UIElement::Get<ImageRotate>(root, "screen/page_camera/select_img");
    m_Buttons = UIElement::Find(root, "screen/page_camera/buttons");
    m_CameraSwitch = UIElement::Get<engine::Button>(root, "screen/page_camera/buttons/btn_switch");
    m_TakePhoto = UIElement::Get<engine::Button>(root, "screen/page_camera/buttons/btn_photo");
    m_Reset = UIElement::Get<engine::Button>(root, "screen/page_camera/buttons/btn_reset");
    m_Rotate = UIElement::Get<engine::Button>(root, "screen/page_camera/buttons/btn_rotate");
    m_Next = UIElement::Get<engine::Button>(root, "screen/page_camera/btn_next");
    m_Back = UIElement::Get<engine::Button>(root, "screen/btn_back");
    auto on = [self](void (CameraUI::*f)()) { return [self, f] { if (self) (self.get()->*f)(); }; };
    if (engine::Button* b = m_CameraSwitch.get()) b->onClick.AddListener(on(&CameraUI::CameraSwitch));
    if (engine::Button* b = m_TakePhoto.get()) b->onClick.AddListener(on(&CameraUI::TakePhoto));
    if (engine::Button* b = m_Reset.get()) b->onClick.AddListener(on(&CameraUI::Reset));
    if (engine::Button* b = m_Rotate.get()) b->onClick.AddListener(on(&CameraUI::Rotate));
    if (engine::Button* b = m_Next.get()) b->onClick.AddListener(on(&CameraUI::KeepGoing));
    if (engine::Button* b = m_Back.get()) b->onClick.AddListener(on(&CameraUI::Back));
    UIElement::Show(m_Next, false);
    Util::SetScreenSize("screen", transform());
    // Slot 1 is page 2. SetOption() and SetData() pass over it, so hiding its page, card and
    // toggle here is enough.
    UIElement::Show(m_Pages[1], false);
    UIElement::Show(m_PageCard00[1], false);
    UIElement::Show(m_Toggles[1], false);
}

bool CameraUI::Init(IAsyncRequestLoad*) {
    ZY_HOTFIX_R("CameraUI.Init");
    GetChilds();
    SetMenuShow(false, false, false, false);
    SetData();
    Play();
    // The cameras run only under the camera page.
    if (!IsCameraPageShown()) WebCamStop();
    return true;
}

void CameraUI::SetMenuState() {
    ZY_HOTFIX("CameraUI.SetMenuState");
    SetMenuShow(false, false, false, false);
    MainMenu::SetMenuState();
}

void CameraUI::OnDestroy() {
    StopCameras();
    MainMenu::OnDestroy();
}

void CameraUI::OnApplicationPause(bool paused) {
    if (paused) {
        StopCameras();
        return;
    }
    // Coming back, the camera restarts only where a live preview belongs: not under the selection
    // page, not during a capture, which paused it on purpose, and not behind a photo on show.
    if (IsCameraPageShown() && !m_Capturing && !(m_PhotoImg && m_PhotoImg->gameObject()->activeSelf())) WebCamPlay();
}

void CameraUI::StopCameras() {
    // Works on the held textures directly, because webCamera() returns just one of them, gives
    // null when no device is listed and may create a texture.
    if (m_WebcamTexBack) m_WebcamTexBack->Stop();
    if (m_WebcamTexFront) m_WebcamTexFront->Stop();
}

bool CameraUI::IsCameraPageShown() const { return m_PageCamera && m_PageCamera->activeSelf(); }

void CameraUI::SetOption(bool on, int32_t page) {
    if (!on) return;
    for (int32_t j : {1, 3, 4, 5}) UIElement::Show(m_Pages[static_cast<size_t>(j - 1)], j == page);
}

void CameraUI::SetData() {
    for (int32_t j : {1, 3, 4, 5}) {
        const auto i = static_cast<size_t>(j - 1);
        SetPageData(kPageTypes[i], m_PageCard00[i].get(), m_PageImgs[i]);
    }
}

// Clones the template once for each row of the type and ends by hiding the template. Cells are
// appended to the vector, so a second call for the same page would add a second set. Each cell
// keeps a pointer to its table row, which must stay valid as long as the cell.
void CameraUI::SetPageData(int32_t type, engine::GameObject* cellTemplate, std::vector<std::unique_ptr<CameraImg>>& cells) {
    ZY_HOTFIX("CameraUI.SetPageData", type);
    const ARQueryTable* table = QueryDB::AR();
    const auto* rows = table ? table->GetListByType(static_cast<EARType>(type)) : nullptr;
    engine::Ref<CameraUI> self(this);
    if (rows && cellTemplate) {
        for (const ARQueryRow* row : *rows) {
            if (!row || static_cast<int32_t>(row->m_Type) != type) continue;
            engine::GameObject* go = ShopCommon::CloneCell(cellTemplate);
            if (!go) break;
            go->SetActive(true);
            auto cell = std::make_unique<CameraImg>(go, IALoader);
            cell->m_Data = row;
            cell->OnSelect = [self](const std::string& icon) { if (self) self->SelectImg(icon); };
            cell->SetData();
            cells.push_back(std::move(cell));
        }
    }
    if (cellTemplate) cellTemplate->SetActive(false);
}

void CameraUI::SelectImg(const std::string& icon) {
    ZY_HOTFIX("CameraUI.SelectImg");
    if (m_SelectImg) ShopCommon::LoadIcon(IALoader, m_SelectImg.get(), icon);
    UIElement::Show(m_PageSelect, false);
    UIElement::Show(m_PageCamera, true);
    // Stopped while the selection page showed.
    if (!m_Capturing && !(m_PhotoImg && m_PhotoImg->gameObject()->activeSelf())) WebCamPlay();
}

// m_DevID 0 asks for the back camera, other values for the front one. The texture is created at
// first use and then reused; the search runs from the end of the list, so of several cameras
// facing the same way the last listed is taken. With m_DevID 0 and no back camera the code falls
// through to the front one. Null means no device, or none that fits.
engine::WebCamTexture* CameraUI::webCamera() {
    const std::vector<engine::WebCamDevice> devices = engine::WebCamTexture::devices();
    if (devices.empty()) return nullptr;
    if (m_DevID >= 0 && static_cast<size_t>(m_DevID) < devices.size()) m_DeviceName = devices[static_cast<size_t>(m_DevID)].name;
    if (m_DevID == 0) {
        if (m_WebcamTexBack) return m_WebcamTexBack.get();
        for (auto it = devices.rbegin(); it != devices.rend(); ++it)
            if (!it->isFrontFacing) {
                m_WebcamTexBack = std::make_shared<engine::WebCamTexture>(it->name);
                m_DeviceName = it->name;
                return m_WebcamTexBack.get();
            }
    }
    if (m_WebcamTexFront) return m_WebcamTexFront.get();
    for (auto it = devices.rbegin(); it != devices.rend(); ++it)
        if (it->isFrontFacing) {
            m_WebcamTexFront = std::make_shared<engine::WebCamTexture>(it->name);
            m_DeviceName = it->name;
            return m_WebcamTexFront.get();
        }
    return nullptr;
}

void CameraUI::WebCamPlay() {
    if (engine::WebCamTexture* cam = webCamera()) cam->Play();
}
void CameraUI::WebCamPause() {
    if (engine::WebCamTexture* cam = webCamera()) cam->Pause();
}
void CameraUI::WebCamStop() {
    if (engine::WebCamTexture* cam = webCamera()) cam->Stop();
}
// Until the camera reports a size above zero the default is used, which also keeps PreviewSize()
// from dividing by zero.
int32_t CameraUI::WebCamWidth() {
    engine::WebCamTexture* cam = webCamera();
    return cam && cam->width() > 0 ? cam->width() : DEFAULT_IMAGE_WIDTH;
}
int32_t CameraUI::WebCamHeight() {
    engine::WebCamTexture* cam = webCamera();
    return cam && cam->height() > 0 ? cam->height() : DEFAULT_IMAGE_HEIGHT;
}

// Fits the picture's h side to the shorter screen side. A screen of 1080 × 1920 with a picture of
// 1280 × 720 gives 1080 / 720 * 1280 = 1920 by 1080; a screen of 1920 × 1080 gives the same
// lengths swapped, 1080 by 1920.
engine::Vector2 CameraUI::PreviewSize(float W, float H, float w, float h) {
    if (W > H) return {H, H / h * w};
    return {W / h * w, W};
}

// Centres a strip of full screen width. For 1080 × 1920 and aspect 0.5625 the height is 607.5 cut
// to 607, half is 303.75 cut to 303, and the bottom row is 960 - 303 = 657.
std::pair<int32_t, int32_t> CameraUI::Band(int32_t Ws, int32_t Hs, float aspect) {
    const auto height = static_cast<int32_t>(static_cast<float>(Ws) * aspect);
    const auto half = static_cast<int32_t>(static_cast<float>(Ws) * aspect * 0.5f);
    return {Hs / 2 - half, height};
}

// Puts the camera page back to the live preview: it shows again what CaptureTexture() and
// ShowTexture() hid, and hides the photo and the next button. Init(), KeepGoing() and
// PhotoFailed() all come here.
void CameraUI::Play() {
    ZY_HOTFIX("CameraUI.Play");
    UIElement::Show(m_Back, true);
    UIElement::Show(m_Buttons, true);
    if (ImageRotate* r = m_SelectImgScript.get()) r->ShowImageCtrlPoint(true);
    UIElement::Show(m_SelectImg, true);
    UIElement::Show(m_RawImageTexture, true);
    UIElement::Show(m_Next, false);
    UIElement::Show(m_PhotoImg, false);
    engine::WebCamTexture* cam = webCamera();
    if (engine::RawImage* raw = m_RawImageTexture.get()) {
        raw->SetTexture(cam == m_WebcamTexBack.get() ? std::shared_ptr<engine::Texture2D>(m_WebcamTexBack)
                                                     : std::shared_ptr<engine::Texture2D>(m_WebcamTexFront));
    }
    WebCamPlay();
    LayoutPreview();
}

void CameraUI::LayoutPreview() {
    engine::RectTransform* screen = RectOf(m_Screen);
    engine::RectTransform* preview = RectOf(m_RawImageTexture.get());
    // Update() compares the camera's size with these two values. They are stored even when a rect
    // is missing, so the layout is not tried again each frame.
    m_LaidOutW = WebCamWidth();
    m_LaidOutH = WebCamHeight();
    if (screen && preview) {
        const engine::Vector2 size = PreviewSize(screen->rect().width, screen->rect().height, static_cast<float>(m_LaidOutW),
                                                 static_cast<float>(m_LaidOutH));
        preview->SetSizeDelta(size);
        // Band() later uses this ratio to cut the photo; a zero height keeps the old ratio.
        m_Aspect = size.y != 0 ? size.x / size.y : m_Aspect;
    }
    FixAngle();
}

void CameraUI::Update() {
    if (m_Capturing || !IsCameraPageShown() || !m_RawImageTexture || !m_RawImageTexture->gameObject()->activeSelf()) return;
    // Chooses the texture as webCamera() does, but without asking for the device list or creating
    // anything, as this runs each frame.
    const engine::WebCamTexture* cam = m_DevID == 0 && m_WebcamTexBack ? m_WebcamTexBack.get() : m_WebcamTexFront.get();
    if (!cam || cam->width() <= 0 || cam->height() <= 0) return;
    if (cam->width() != m_LaidOutW || cam->height() != m_LaidOutH) LayoutPreview();
}

// The z angle turns the preview a quarter, and a scale of -1 mirrors it on that axis. On Android
// only the front camera is mirrored, in x; on iOS y is flipped for both, and the front camera also
// gets x and the opposite turn. Other platforms leave the transform as it is.
void CameraUI::FixAngle() {
    engine::RectTransform* preview = RectOf(m_RawImageTexture.get());
    if (!preview) return;
    const std::string platform = CameraPlatform();
    if (platform == "Android") {
        preview->SetLocalEulerAngles({0, 0, -90});
        preview->SetLocalScale(m_DevID == 0 ? engine::Vector3{1, 1, 1} : engine::Vector3{-1, 1, 1});
    } else if (platform == "iOS") {
        preview->SetLocalEulerAngles({0, 0, m_DevID == 0 ? -90.0f : 90.0f});
        preview->SetLocalScale(m_DevID == 0 ? engine::Vector3{1, -1, 1} : engine::Vector3{-1, -1, 1});
    }
}

void CameraUI::CameraSwitch() {
    ZY_HOTFIX("CameraUI.CameraSwitch");
    const std::vector<engine::WebCamDevice> devices = engine::WebCamTexture::devices();
    const engine::WebCamDevice* other = nullptr;
    for (const auto& d : devices)
        if (d.name != m_DeviceName) {
            other = &d;
            break;
        }
    if (!other) return;
    const std::string name = other->name;
    // Must come before m_DevID changes, since webCamera() follows m_DevID and would otherwise stop
    // the camera about to be used.
    WebCamStop();
    if (++m_DevID >= static_cast<int32_t>(devices.size())) m_DevID = 0;
    engine::WebCamTexture* cam = webCamera();
    if (cam) cam->SetDeviceName(name);
    if (engine::RawImage* raw = m_RawImageTexture.get()) {
        raw->SetTexture(cam == m_WebcamTexBack.get() ? std::shared_ptr<engine::Texture2D>(m_WebcamTexBack)
                                                     : std::shared_ptr<engine::Texture2D>(m_WebcamTexFront));
    }
    FixAngle();
    WebCamPlay();
}

// Only asks for the storage permission; AndroidTakePhoto() is the step that starts the capture.
void CameraUI::TakePhoto() {
    ZY_HOTFIX("CameraUI.TakePhoto");
    QmSDKCall::API_PermissionRequest(kStoragePermission);
}

bool CameraUI::AndroidTakePhoto() {
    ZY_HOTFIX_R("CameraUI.AndroidTakePhoto");
    if (m_Capturing) return false;
    const std::string folder = CameraPhoto::Folder();
    if (folder.empty()) {
        PhotoFailed();
        return false;
    }
    // The folder is settled first, so a failure there leaves no capture pending. The flag goes up
    // before the routine starts; from then on Update(), SelectImg() and a return from pause leave
    // the camera alone.
    m_Capturing = true;
    StartRoutine(CaptureTexture(folder));
    return true;
}

std::string CameraUI::CameraPlatform() { return engine::DeviceSettings::Get("camera.platform", "Linux"); }

std::string CameraUI::PhotoBaseName() {
    const SystemDB* sys = DB::IsValid() ? DB::System() : nullptr;
    return CameraPhoto::ProductName() + "_" + (sys ? sys->GetCurrentTimeString() : std::string("00000000000000"));
}

// Takes the folder by value, because the routine goes on after the caller has returned and a
// reference would dangle. m_Capturing is cleared on each way out once the screen is known to
// exist.
engine::Routine CameraUI::CaptureTexture(std::string folder) {
    engine::Ref<CameraUI> self(this);
    UIElement::Show(m_Back, false);
    UIElement::Show(m_Buttons, false);
    if (ImageRotate* r = m_SelectImgScript.get()) r->ShowImageCtrlPoint(false);
    WebCamPause();
    // The controls are hidden first and the end of the frame awaited, so the pixels read below
    // come from a frame drawn without them; the chosen picture stays visible and becomes part of
    // the photo.
    co_await engine::WaitForEndOfFrame();
    // The screen may have gone during the wait, so its members are reached through self from here
    // on.
    if (!self) co_return;
    const int32_t Ws = engine::Screen::width(), Hs = engine::Screen::height();
    const auto [bottom, height] = Band(Ws, Hs, self->m_Aspect);
    if (Ws <= 0 || height <= 0) {
        self->m_Capturing = false;
        self->PhotoFailed();
        co_return;
    }
    auto shot = std::make_shared<engine::Texture2D>("photo", Ws, height);
    shot->ReadPixels({0, static_cast<float>(bottom), static_cast<float>(Ws), static_cast<float>(height)}, 0, 0);
    shot->Apply();
    const std::vector<uint8_t> png = shot->EncodeToPNG();
    const std::string path = CameraPhoto::Save(png, folder, PhotoBaseName());
    self->m_Capturing = false;
    if (path.empty()) {
        self->PhotoFailed();
        co_return;
    }
    self->m_Photo = shot;
    self->m_PhotoPath = path;
    engine::Debug::Log("CameraUI: photo " + path);
    // Shown from the picture already held.
    self->ShowTexture(std::make_shared<engine::Sprite>("photo", shot,
                                                       engine::Rect{0, 0, static_cast<float>(Ws), static_cast<float>(height)}));
}

void CameraUI::PhotoFailed() {
    Play();
    MessageCenter::ShowSystemMessage(ESystemMessageType::eSMT_None, Util::GetTextIndex(ETextIndex::eTI_8010_PhotoFailed));
}

void CameraUI::ShowTexture(std::shared_ptr<engine::Sprite> picture) {
    ZY_HOTFIX("CameraUI.ShowTexture");
    UIElement::Show(m_RawImageTexture, false);
    UIElement::Show(m_SelectImg, false);
    UIElement::Show(m_PhotoImg, true);
    UIElement::Show(m_Next, true);
    if (engine::Image* photo = m_PhotoImg.get()) photo->SetSprite(std::move(picture));
    engine::RectTransform* screen = RectOf(m_Screen);
    engine::RectTransform* photo = RectOf(m_PhotoImg.get());
    if (!screen || !photo) return;
    const float W = screen->rect().width, H = screen->rect().height;
    const auto w = static_cast<float>(WebCamWidth()), h = static_cast<float>(WebCamHeight());
    // Same lengths as PreviewSize() with the sides swapped, as the photo was read from the screen
    // and is not turned by FixAngle(): 1080 × 1920 with a 1280 × 720 camera gives 1080 by 1920.
    photo->SetSizeDelta(W > H ? engine::Vector2{H / h * w, H} : engine::Vector2{W, W / h * w});
}

void CameraUI::Reset() {
    engine::Image* img = m_SelectImg.get();
    engine::RectTransform* rt = RectOf(img);
    if (!rt) return;
    rt->SetLocalPosition({0, 0, 0});
    rt->SetSizeDelta({512, 1024});
    rt->SetLocalEulerAngles({0, 0, 0});
}

void CameraUI::Rotate() {}

void CameraUI::KeepGoing() { Play(); }

// On the selection page this leaves the screen; on the camera page it returns to the selection and
// stops both cameras, and SelectImg() starts one again.
void CameraUI::Back() {
    ZY_HOTFIX("CameraUI.Back");
    if (m_PageSelect && m_PageSelect->activeSelf()) {
        WebCamStop();
        MainMenu::BackBtnClick();
        return;
    }
    UIElement::Show(m_PageSelect, true);
    UIElement::Show(m_PageCamera, false);
    StopCameras();
}
