#include "client/boot/StartScene.h"

#include "client/assets/IResources.h"
#include "client/boot/AssetBundlePatch.h"
#include "client/boot/Zy1Start.h"
#include "engine/assets/Asset.h"
#include "engine/core/GameObject.h"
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

}  // namespace

ConnectSetup& StartScene::BuiltInSetup() {
    static ConnectSetup setup = [] {
        ConnectSetup s;
        s.m_Build = "1";
        s.m_RedirectTag = "zy1_tw_android";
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
    engine::GameObject* bar = UIObject("patch_slider", view);
    auto* barRect = bar->GetComponent<engine::RectTransform>();
    barRect->SetAnchorMin({0, 0});
    barRect->SetAnchorMax({1, 0});
    barRect->SetSizeDelta({-120, 16});
    barRect->SetAnchoredPosition({0, 100});
    bar->AddComponent<engine::Slider>();

    auto* start = boot->AddComponent<Zy1Start>();
    start->m_PublishConnectSetup = std::make_shared<ConnectSetup>(BuiltInSetup());
    start->m_assetBndlePath = view;
    start->m_HintUITemplate = IResources::Load<engine::Template>("HintUI");
    start->m_DefaultPatchText = IResources::Load<engine::TextAsset>("patch_message");
    boot->SetActive(true);
}

void StartScene::Register() { engine::SceneManager::RegisterScene("Zy1Start", &StartScene::Build); }
