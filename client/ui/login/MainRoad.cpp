/*
 * Polls the interface once per frame from a LateUpdate hook and writes a log line when the music,
 * the top screen or the window count has changed since the last frame. With auto-login on, the
 * same pass then queues pointer clicks: first for the download prompt, and once that is gone, for
 * the login screen. Members remember what was last logged or tapped, so an unchanged state stays
 * silent. The scene-loaded hook clears the tap mark, which arms the login tap again for the next
 * login scene.
 */
#include "client/ui/login/MainRoad.h"

#include "client/audio/AudioMgr.h"
#include "client/audio/AudioSourceCrossFaderHandler.h"
#include "client/boot/AssetBundlePatch.h"
#include "client/tables/VarDefine.h"
#include "client/ui/framework/HintUI.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "client/ui/framework/UI.h"
#include "client/ui/framework/UIManager.h"
#include "client/ui/framework/WindowUI.h"
#include "client/ui/login/LoginUI.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/text/Format.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Input.h"
#include "engine/ui/UISystem.h"

MainRoad::MainRoad(bool autoLogin) : m_AutoLogin(autoLogin) {
    m_SceneLoaded = engine::SceneManager::sceneLoaded().Add([this](engine::Scene& scene, engine::LoadSceneMode) {
        if (scene.name() == VarDefine::Zy_LOGIN_SCENE) m_Tapped = false;
    });
    // Without a current runtime no frame hook is added, so the object neither logs nor taps.
    if (engine::Runtime::HasCurrent())
        m_Frame = engine::Runtime::Current().AddFrameHook(engine::FramePhase::LateUpdate, [this] { OnFrame(); });
}

MainRoad::~MainRoad() = default;

namespace {

// The music of the interface group: its primary source's clip, when it has one.
std::string UIMusic() {
    AudioMgr* mgr = AudioMgr::GetInstance();
    auto* fader = mgr ? dynamic_cast<AudioSourceCrossFaderHandler*>(mgr->GetHandler(EAudioMgrMainAudioName::UI)) : nullptr;
    engine::AudioSource* primary = fader ? fader->PrimaryAudioSource() : nullptr;
    if (!primary || !primary->clip()) return "none";
    if (primary->isPlaying()) return primary->clip()->name();
    // A clip that is not playing counts as paused only when its position is past zero; at position
    // 0 it reads as "none".
    return primary->time() > 0.0f ? "paused " + primary->clip()->name() : std::string("none");
}

}  // namespace

void MainRoad::OnFrame() {
    if (std::string music = UIMusic(); music != m_Music) {
        m_Music = std::move(music);
        engine::Debug::Log(engine::Format("zy1: music {0}", m_Music));
    }
    UIManager* manager = UIManager::main.get();
    if (manager) {
        ZyUI::UI* top = manager->TopUI();
        const std::string name = top && top->gameObject() ? top->gameObject()->name() : std::string();
        if (name != m_Screen) {
            // Stored even when empty, so a screen that goes away and comes back is logged a second
            // time.
            m_Screen = name;
            if (!name.empty()) engine::Debug::Log(engine::Format("zy1: screen {0}", name));
        }
        const int windows = manager->GetWindowUICount();
        if (windows > m_Windows)
            if (WindowUI* window = UIManager::LastWindowUI(); window && window->gameObject())
                engine::Debug::Log(engine::Format("zy1: window {0}", window->gameObject()->name()));
        // Follows the count down as well as up: after 2, 1, 2 the last step is a rise and is
        // logged.
        m_Windows = windows;
    }
    if (!m_AutoLogin) return;
    // The download-size prompt before the login scene takes a tap on its button, as a
    // player's; again after a second if the first came while it was still opening.
    if (AssetBundlePatch::IsAskingToDownload() && HintUI::IsVisible()) {
        HintUI* hint = HintUI::Main();
        engine::Button* admit = hint ? hint->m_BtnAdmit.get() : nullptr;
        const uint64_t frame = engine::Time::frameCount();
        // Zero means this prompt has had no tap yet. After a tap at frame 500 the next may come at
        // frame 560.
        if (admit && (m_PromptTapFrame == 0 || frame >= m_PromptTapFrame + 60)) {
            m_PromptTapFrame = frame;
            engine::Input::QueueClick(engine::Input::ScreenPointOf(admit->gameObject()));
            engine::Debug::Log("zy1: auto-login answers the download prompt");
        }
        // Leaves even when no tap was due, so the login tap below cannot run while the prompt is
        // up.
        return;
    }
    m_PromptTapFrame = 0;
    if (m_Tapped) return;
    engine::GameObject* go = engine::GameObject::Find(LoginUI::ObjectName);
    LoginUI* login = go ? go->GetComponent<LoginUI>() : nullptr;
    // The list is shown once its entries are made (or found empty).
    if (!login || !login->m_WorldServerList) return;
    // Set together with the click, because the login screen stays up for further frames and would
    // otherwise be tapped in each.
    m_Tapped = true;
    ++m_Taps;
    engine::UISystem::Get();
    engine::Input::QueueClick(engine::Vector2{engine::Screen::width() * 0.5f, engine::Screen::height() * 0.5f});
    engine::Debug::Log("zy1: auto-login taps the login screen");
}
