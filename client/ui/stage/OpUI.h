#pragma once
// The opening video screen ui_op: plays "Data/op.mp4" of the persistent data
// folder full screen with its own sound over every other screen. Opened by the
// story map the first time after the opening unlocks (its end then enters story
// stage 4) and by the options window (its end returns to where the player was).
#include "client/ui/framework/MainMenu.h"
#include "engine/core/Event.h"

namespace engine {
class AudioSource;
class VideoPlayer;
}  // namespace engine

class OpUI : public MainMenu {
public:
    bool Init(IAsyncRequestLoad* request) override;
    void Refresh(ERefresh code, IRefreshData* data) override;
    void SetMenuState() override;

    void GetChilds();
    void SetData();
    void End();
    void StopVideoPlayer();
    void ContinuePlay();

    engine::Ref<engine::GameObject> m_VideoPlayerObj;
    engine::Ref<engine::VideoPlayer> m_VideoPlayer;
    engine::Ref<engine::AudioSource> m_AudioSource;
    engine::Ref<engine::Button> m_SkipBtn;
    bool m_AutoPlayChap04 = false;

private:
    engine::Connection m_EndConnection, m_ErrorConnection;
    bool m_Ended = false;
};
