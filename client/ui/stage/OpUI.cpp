/*
 * Plays a film over the other screens and puts things back when it is over. Init finds the
 * widgets, hooks the callbacks and starts playback at once. The clip's end, a player error, an
 * accepted skip, a back refresh and a missing player all lead to End, which resumes the interface
 * audio that SetData paused. m_AutoPlayChap04 then decides whether End enters a dialog stage or
 * shows the hidden screens again.
 */
#include "client/ui/stage/OpUI.h"

#include "client/audio/AudioMgr.h"
#include "client/common/Util.h"
#include "client/net/SendData.h"
#include "client/tables/EParamIndex.h"
#include "client/tables/ParameterQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/ui/framework/UIElement.h"
#include "client/ui/framework/UIManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/Camera.h"
#include "engine/core/HotPatch.h"
#include "engine/core/Log.h"
#include "engine/ui/Selectable.h"
#include "engine/video/VideoPlayer.h"

using EUI = UIName::EUI;

namespace {
constexpr int32_t kOpeningStage = 4;
}  // namespace

bool OpUI::Init(IAsyncRequestLoad*) {
    ZY_HOTFIX_R("OpUI.Init");
    // Must run before SetData, which plays through the references found here.
    GetChilds();
    SetMenuShow(false, false, false, false);
    SetData();
    return true;
}

void OpUI::SetMenuState() {
    ZY_HOTFIX("OpUI.SetMenuState");
    SetMenuShow(false, false, false, false);
    MainMenu::SetMenuState();
}

void OpUI::Refresh(ERefresh code, IRefreshData*) {
    ZY_HOTFIX("OpUI.Refresh", code);
    switch (code) {
        case ERefresh::eER_EnterStage: OnReceiveStage(); break;
        case ERefresh::eER_BackRefresh:
            // Cleared first so that End takes the ShowAllUI branch instead of entering the stage.
            m_AutoPlayChap04 = false;
            End();
            break;
        default: break;
    }
}

void OpUI::GetChilds() {
    engine::GameObject* root = gameObject();
    m_VideoPlayerObj = UIElement::Find(root, "Video_Player");
    m_VideoPlayer = UIElement::Get<engine::VideoPlayer>(root, "Video_Player");
    m_AudioSource = UIElement::Get<engine::AudioSource>(root, "Video_Player");
    m_SkipBtn = UIElement::Get<engine::Button>(root, "btn_skip");
    engine::Ref<OpUI> self(this);
    if (engine::Button* b = m_SkipBtn.get()) {
        // Clearing first keeps a second GetChilds call from stacking handlers, which would open
        // the skip box more than once per click.
        b->onClick.RemoveAllListeners();
        b->onClick.AddListener([self] { if (self) self->StopVideoPlayer(); });
    }
    engine::VideoPlayer* vp = m_VideoPlayer.get();
    if (!vp) return;
    vp->SetRenderMode(engine::VideoRenderMode::CameraNearPlane);
    vp->SetTargetCamera(engine::Camera::main());
    // Playback has to wait for Play in SetData, after the sound has been routed to the audio
    // source.
    vp->SetPlayOnAwake(false);
    vp->SetSource(engine::VideoSource::Url);
    const std::string url = engine::Application::persistentDataPath() + "/Data/op.mp4";
    vp->SetUrl(url);
    engine::Debug::Log("VideoPlayer:" + url);
    m_EndConnection = vp->loopPointReached.Add([self](engine::VideoPlayer*) { if (self) self->End(); });
    // A missing or broken file would leave every screen hidden for good.
    m_ErrorConnection = vp->errorReceived.Add([self](engine::VideoPlayer*, const std::string&) {
        if (self) self->End();
    });
}

void OpUI::SetData() {
    ZY_HOTFIX("OpUI.SetData");
    AudioMgr::PauseAudio(EAudioMgrMainAudioName::UI);
    if (UIManager::main) UIManager::main->HideAllUI(EUI::ui_op);
    if (engine::VideoPlayer* vp = m_VideoPlayer.get()) {
        vp->SetAudioOutputMode(engine::VideoAudioOutputMode::AudioSource);
        vp->EnableAudioTrack(0, true);
        vp->SetTargetAudioSource(0, m_AudioSource.get());
        vp->Play();
    } else {
        engine::Debug::LogWarning("OpUI: no video player on Video_Player");
    }
    if (engine::AudioSource* a = m_AudioSource.get()) a->Play();
    int32_t id = 0;
    // A missing table or parameter leaves id at 0, and the teach step is still sent with that
    // value.
    if (const ParameterQueryTable* p = QueryDB::Param(); !p || !p->GetIntValue(EParamIndex::e10_OpSystemID, id)) id = 0;
    SendData::ExecuteNoviceTeach(id);
    // Without a player neither the end nor the error callback can arrive, so the screen closes
    // itself here, after the setup above is done.
    if (!m_VideoPlayer) End();
}

void OpUI::StopVideoPlayer() {
    ZY_HOTFIX("OpUI.StopVideoPlayer");
    // The film stands still while the box is open. Declining resumes it through ContinuePlay,
    // accepting goes to End.
    if (engine::VideoPlayer* vp = m_VideoPlayer.get()) vp->Pause();
    engine::Ref<OpUI> self(this);
    Util::CheckMessageBox(ETextIndex::eTI_10201_System, ETextIndex::eTI_9516_SkipFilm,
                          MessageBoxAction(this, [self](const std::any&) { if (self) self->End(); }),
                          MessageBoxAction(this, [self](const std::any&) { if (self) self->ContinuePlay(); }));
}

void OpUI::ContinuePlay() {
    ZY_HOTFIX("OpUI.ContinuePlay");
    if (engine::VideoPlayer* vp = m_VideoPlayer.get()) vp->Play();
}

void OpUI::End() {
    ZY_HOTFIX("OpUI.End");
    // The clip end, the skip box and a back refresh may all arrive; the screen ends once.
    if (m_Ended) return;
    // Set before the calls below, so an End reached from inside one of them returns at the top.
    m_Ended = true;
    // Both callbacks are dropped before Stop, so nothing the player raises while stopping comes
    // back to this screen.
    m_EndConnection.Disconnect();
    m_ErrorConnection.Disconnect();
    if (engine::VideoPlayer* vp = m_VideoPlayer.get()) vp->Stop();
    AudioMgr::UnPauseAudio(EAudioMgrMainAudioName::UI);
    if (m_AutoPlayChap04) {
        SendData::EnterDialogStage(kOpeningStage);
    } else if (UIManager::main) {
        UIManager::main->ShowAllUI();
    }
    BackBtnClick();
}
