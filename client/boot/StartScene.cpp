#include "client/boot/StartScene.h"

#include "client/assets/IResources.h"
#include "client/boot/AssetBundlePatch.h"
#include "client/boot/Zy1Start.h"
#include "engine/assets/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/template/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"

#ifndef ZY_PATCH_HOST
#define ZY_PATCH_HOST "http://127.0.0.1:8090"
#endif

namespace {

engine::GameObject* UIObject(const char* name, engine::GameObject* parent) {
    engine::GameObject* go = engine::GameObject::Create(name, parent);
    go->AddComponent<engine::RectTransform>();
    return go;
}

// A child that fills its parent.
engine::RectTransform* Fill(engine::GameObject* go) {
    auto* rect = go->GetComponent<engine::RectTransform>();
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetSizeDelta({0, 0});
    return rect;
}

// The patch messages, as the built-in resources' "patch_message" has them: what the
// first scene shows while those resources are not in the data folder yet.
constexpr const char* kPlainPatchMessages =
    "正在安裝遊戲資源，請稍候…\n"
    "正在讀取本機資料…\n"
    "需要下載 {0:0.00} MB 的更新資料，建議在 Wi-Fi 環境下進行。\n"
    "正在下載更新資料 {0}/{1} ({2:0.0}%)\n"
    "正在檢查更新…\n"
    "網路連線不穩定，請稍後再試。\n"
    "無法連線到網路，請確認網路狀態後再試。\n"
    "連線逾時，請確認網路狀態後再試。\n"
    "伺服器暫時無法提供資料（{0}），請稍後再試。\n"
    "無法連線到伺服器，請確認網路狀態後再試。\n"
    "伺服器傳回的資料有誤，請稍後再試。\n"
    "裝置的儲存空間不足，請清出空間後再試。\n"
    "無法寫入遊戲資料，請確認裝置的儲存空間後再試。\n"
    "下載的資料已損壞，請再試一次。\n"
    "更新清單有誤，無法下載這個檔案。\n"
    "更新暫停，請依照提示處理後再試。";

// The hint dialog's tree as the built-in resources' "HintUI" has it, of plain
// rectangles and texts, without its open and close animations.
constexpr const char* kPlainHintUI = R"({
  "name": "HintUI",
  "rect": {},
  "components": [
    {"type": "Canvas", "fields": {"m_SortingOrder": 30}},
    {"type": "CanvasScaler", "fields": {"m_UiScaleMode": 1, "m_ReferenceResolution": [720, 1280]}},
    {"type": "GraphicRaycaster"},
    {"type": "HintUI", "fields": {"m_TxtTitle": "window/txt_title", "m_TxtContent": "window/txt_content",
                                  "m_BtnAdmit": "window/btn_admit"}}
  ],
  "children": [
    {"name": "space", "rect": {"m_AnchorMin": [0, 0], "m_AnchorMax": [1, 1], "m_SizeDelta": [0, 0]},
     "components": [{"type": "EmptyGraphic"}]},
    {"name": "window", "rect": {"m_SizeDelta": [600, 400]},
     "components": [{"type": "Image", "fields": {"m_RaycastTarget": true, "m_Color": [1, 1, 1, 1]}}],
     "children": [
       {"name": "txt_title", "rect": {"m_SizeDelta": [560, 60], "m_AnchoredPosition": [0, 150]},
        "components": [{"type": "Text", "fields": {"m_Color": [0.35, 0.25, 0.35, 1], "m_Alignment": 4,
                                                   "m_FontSize": 32, "m_RaycastTarget": false}}]},
       {"name": "txt_content", "rect": {"m_SizeDelta": [560, 200], "m_AnchoredPosition": [0, 20]},
        "components": [{"type": "Text", "fields": {"m_Color": [0.35, 0.25, 0.35, 1], "m_Alignment": 4,
                                                   "m_FontSize": 28, "m_BestFit": true, "m_MinSize": 16,
                                                   "m_MaxSize": 28, "m_RaycastTarget": false}}]},
       {"name": "btn_admit", "rect": {"m_SizeDelta": [200, 70], "m_AnchoredPosition": [0, -140]},
        "components": [{"type": "Image", "fields": {"m_RaycastTarget": true, "m_Color": [0.9, 0.6, 0.7, 1]}},
                       {"type": "Button", "fields": {"m_TargetGraphic": "window/btn_admit"}}],
        "children": [{"name": "text", "rect": {"m_SizeDelta": [200, 70]},
                      "components": [{"type": "Text", "fields": {"m_Alignment": 4, "m_Text": "OK",
                                                                 "m_FontSize": 26, "m_RaycastTarget": false}}]}]}
     ]}
  ]
})";

}  // namespace

std::shared_ptr<engine::TextAsset> StartScene::PlainPatchMessages() {
    const std::string_view text = kPlainPatchMessages;
    return std::make_shared<engine::TextAsset>("patch_message", std::vector<uint8_t>(text.begin(), text.end()));
}

std::shared_ptr<engine::Template> StartScene::PlainHintTemplate() {
    std::string error;
    auto tpl = engine::Template::Parse("HintUI", kPlainHintUI, nullptr, &error);
    if (!tpl) engine::Debug::LogError("StartScene: the plain hint dialog does not parse: " + error);
    return tpl;
}

ConnectSetup& StartScene::BuiltInSetup() {
    static ConnectSetup setup = [] {
        ConnectSetup s;
        s.m_Build = "1";
        s.m_RedirectTag = "zy1twandroid";
        s.m_Data.ServerName = "Zy1 sample world";
        s.m_Data.ServerVersion = "1.0.0";
        s.m_Data.ConnectIP = "127.0.0.1";
        s.m_Data.Port = 7001;
        s.m_Data.CGIPort = 0;
        s.m_Data.DownloadPath = ZY_PATCH_HOST "/patch/";
        return s;
    }();
    return setup;
}

void StartScene::Build() {
    // The sound manager sits on the first scene; the boot does not make it.
    if (auto audio = IResources::Load<engine::Template>("AudioMgr")) audio->Instantiate(nullptr, "AudioMgr");

    engine::GameObject* boot = engine::GameObject::Create("Zy1Start");
    boot->SetActive(false);  // the component wakes once its fields are set
    engine::GameObject* frame = UIObject("CanvasFrame", boot);
    frame->AddComponent<engine::Canvas>();
    UIObject("top", frame);

    // The patch view is an object of this scene only, not of the boot object that stays:
    // the next scene's load takes it and its last message away.
    engine::GameObject* view = UIObject("PatchView", nullptr);
    view->SetActive(false);
    view->AddComponent<engine::Canvas>();
    view->AddComponent<AssetBundlePatch>();
    // The message on one line across the screen above the bar, near the bottom.
    engine::GameObject* text = UIObject("num_spend", view);
    auto* rect = text->GetComponent<engine::RectTransform>();
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 0});
    rect->SetSizeDelta({-40, 40});
    rect->SetAnchoredPosition({0, 140});
    auto* message = text->AddComponent<engine::UIText>();
    message->SetFontSize(24);
    message->SetAlignment(engine::TextAnchor::MiddleCenter);
    // The bar is drawn of its own, a track and a fill of plain colour: it needs no
    // picture, so a data folder before its first patch shows it too.
    engine::GameObject* bar = UIObject("patch_slider", view);
    auto* barRect = bar->GetComponent<engine::RectTransform>();
    barRect->SetAnchorMin({0, 0});
    barRect->SetAnchorMax({1, 0});
    barRect->SetSizeDelta({-120, 16});
    barRect->SetAnchoredPosition({0, 100});
    engine::GameObject* track = UIObject("track", bar);
    Fill(track);
    track->AddComponent<engine::Image>()->SetColor({1, 1, 1, 0.25f});
    engine::GameObject* fill = UIObject("fill", bar);
    engine::RectTransform* fillRect = Fill(fill);
    fill->AddComponent<engine::Image>()->SetColor({0.9f, 0.6f, 0.7f, 1});
    auto* slider = bar->AddComponent<engine::Slider>();
    slider->SetInteractable(false);
    slider->SetFillRect(fillRect);

    auto* start = boot->AddComponent<Zy1Start>();
    start->m_PublishConnectSetup = std::make_shared<ConnectSetup>(BuiltInSetup());
    start->m_assetBndlePath = view;
    // The built-in resources' dialog and messages, else the plain ones of this scene.
    start->m_HintUITemplate = IResources::Load<engine::Template>("HintUI");
    if (!start->m_HintUITemplate) start->m_HintUITemplate = PlainHintTemplate();
    start->m_DefaultPatchText = IResources::Load<engine::TextAsset>("patch_message");
    if (!start->m_DefaultPatchText) start->m_DefaultPatchText = PlainPatchMessages();
    boot->SetActive(true);
}

void StartScene::Register() { engine::SceneManager::RegisterScene("Zy1Start", &StartScene::Build); }
