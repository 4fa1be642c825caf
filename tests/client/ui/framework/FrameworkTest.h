#pragma once
// The screen framework over the packed sample world: the resource loader and its
// tables, the global game state, and the screen manager made from its built-in
// template as the boot makes it. Probe screens and windows record what the
// framework calls on them.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/assets/AssetBundleManager.h"
#include "client/assets/IResources.h"
#include "client/assets/ResourceLoader.h"
#include "client/boot/GlobalGameState.h"
#include "client/tables/QueryDB.h"
#include "client/ui/framework/FrameworkTypes.h"
#include "client/ui/framework/LoadingRoll.h"
#include "client/ui/framework/MainMenu.h"
#include "client/ui/framework/MessageCenter.h"
#include "client/ui/framework/UIManager.h"
#include "client/ui/framework/UIServices.h"
#include "client/ui/framework/WindowUI.h"
#include "client/ui/cards/CardTypes.h"
#include "client/ui/profile/ProfileTypes.h"
#include "client/ui/stage/StageTypes.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/template/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Input.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Toggle.h"
#include "tests/support/LoaderTestSupport.h"
#include "tests/support/TestSupport.h"

namespace fwtest {

// What the probes were told, in order ("ui_card.OnTop", "window_achievement.Refresh:5").
inline std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}
inline void Record(const engine::Component* c, const std::string& what) {
    Calls().push_back((c->gameObject() ? c->gameObject()->name() : std::string("?")) + "." + what);
}
// The calls whose object part is `name`, without it.
inline std::vector<std::string> CallsOf(const std::string& name) {
    std::vector<std::string> out;
    for (auto& c : Calls())
        if (c.rfind(name + ".", 0) == 0) out.push_back(c.substr(name.size() + 1));
    return out;
}

// A full screen that records the framework's calls.
class ProbeScreen : public MainMenu {
public:
    static inline std::vector<std::string> ms_Refuse;  // names whose Init fails
    std::function<void(ERefresh)> onRefresh;
    std::function<void()> onInit;
    bool back = true;

    bool Init(IAsyncRequestLoad*) override {
        Record(this, "Init");
        if (onInit) onInit();
        for (auto& n : ms_Refuse)
            if (n == gameObject()->name()) return false;
        return true;
    }
    void Refresh(ERefresh code, IRefreshData*) override {
        Record(this, "Refresh:" + std::to_string(static_cast<int>(code)));
        if (onRefresh) onRefresh(code);
    }
    void SetMenuState() override { Record(this, "SetMenuState"); }
    void UpdateData() override { Record(this, "UpdateData"); }
    void InitLock() override { Record(this, "InitLock"); }
    void UpdateLock() override { Record(this, "UpdateLock"); }
    void OnTop() override { Record(this, "OnTop"); }
    void OnLeaveTop() override { Record(this, "OnLeaveTop"); }
    void OnBackKey() override { Record(this, "OnBackKey"); }
    bool CheckIsBack() override { return back; }
    void LockUIActions() override { Record(this, "Lock"); }
    void ReleaseUIActions() override { Record(this, "Release"); }
};

// A pop-up window that records the framework's calls.
class ProbeWindow : public WindowUI {
public:
    std::function<void(ERefresh)> onRefresh;
    void GetChilds() override { Record(this, "GetChilds"); }
    void Init() override { Record(this, "Init"); }
    void Refresh(ERefresh code, IRefreshData*) override {
        Record(this, "Refresh:" + std::to_string(static_cast<int>(code)));
        if (onRefresh) onRefresh(code);
    }
    void OnDestroyWindowUI() override { Record(this, "OnDestroyWindowUI"); }
};

class FrameworkTest : public zytest::EngineTest {
protected:
    struct Host : engine::Behaviour {};

    void SetUp() override {
        EngineTest::SetUp();
        zytest::CopyPackedDevice();
        RegisterFrameworkTypes();
        RegisterStageTypes();  // the templates of the story map and the opening name their classes
        RegisterCardTypes();   // and so do the card screens' templates
        RegisterProfileTypes();  // and the company screen's, which the stack tests push
        Calls().clear();
        ProbeScreen::ms_Refuse.clear();
        UIManager::ms_BackKeyTime = 0;  // a static: each test's clock starts again
        engine::GameObject* boot = engine::GameObject::Create("Boot");
        engine::DontDestroyOnLoad(boot);  // as the boot keeps its object across scenes
        m_Host = boot->AddComponent<Host>();
        boot->AddComponent<AssetBundleManager>();
        m_GameState = boot->AddComponent<GlobalGameState>();
        ResourceLoader::Init(m_Host);
        ResourceLoader::LoadTable();
        if (fillTables) {
            m_QueryDB = engine::GameObject::Create("QueryDB");
            engine::DontDestroyOnLoad(m_QueryDB.get());
            ASSERT_TRUE(m_QueryDB->AddComponent<QueryDB>()->InitDB(ResourceLoader::Adapter()));
        }
        // The tutorial runner exists and plays while `tutorial` is set.
        NoviceTeachingUIService::Exists.Fill([] { return true; });
        NoviceTeachingUIService::IsPlaying.Fill([this] { return tutorial; });
        auto tpl = IResources::Load<engine::Template>("Prefab/UIManager");
        ASSERT_TRUE(tpl);
        manager = tpl->Instantiate(nullptr, "UIManager")->GetComponent<UIManager>();
        ASSERT_TRUE(manager);
        ASSERT_EQ(UIManager::main.get(), manager);
    }
    void TearDown() override {
        NoviceTeachingUIService::Exists.Clear();
        NoviceTeachingUIService::IsPlaying.Clear();
        LoadingRoll::CloseWaitLoading();
        ConnectingRoll::CloseWaitLoading();
        if (manager) engine::DestroyImmediate(manager->gameObject());
        if (m_QueryDB) engine::DestroyImmediate(m_QueryDB.get());
        zytest::EndLoader();
        EngineTest::TearDown();
    }

    // Frames until the predicate holds (bundle reads are real file reads).
    bool Until(const std::function<bool()>& pred, int maxFrames = 120) {
        for (int i = 0; i < maxFrames; ++i) {
            if (pred()) return true;
            Frames(1);
        }
        return pred();
    }
    // Loads and pushes a probe screen and waits until it is stacked.
    ProbeScreen* Push(UIName::EUI eui) {
        UIManager::LoadUI<ProbeScreen>(eui, true);
        EXPECT_TRUE(Until([&] { return UIManager::IsTopUI(eui); })) << UIName::GetUIName(eui);
        return UIManager::GetUI<ProbeScreen>(eui);
    }
    template <class W = ProbeWindow>
    W* Open(UIName::EUI eui, std::function<void(W*)> cb = [](W* w) { w->Init(); }) {
        EXPECT_TRUE(UIManager::LoadWindowUI<W>(eui, cb));
        EXPECT_TRUE(Until([&] { return UIManager::IsExistWindowUI(eui); })) << UIName::GetUIName(eui);
        return dynamic_cast<W*>(UIManager::GetWindowUI(eui));
    }
    static engine::Canvas* CanvasOf(ZyUI::UI* ui) { return ui ? ui->GetCanvas() : nullptr; }

public:
    // A click on the object, or near the screen's corner (outside any window) for none.
    void Click(engine::GameObject* go) {
        engine::Input::QueueClick(go ? engine::Input::ScreenPointOf(go) : engine::Vector2{20, 20});
        Frames(1);
    }
    void BackKey() {
        engine::Input::QueueKey(engine::KeyCode::Escape);
        Frames(2);
    }

protected:
    bool fillTables = true;
    bool tutorial = false;
    UIManager* manager = nullptr;
    GlobalGameState* m_GameState = nullptr;
    Host* m_Host = nullptr;
    engine::Ref<engine::GameObject> m_QueryDB;
};

}  // namespace fwtest
