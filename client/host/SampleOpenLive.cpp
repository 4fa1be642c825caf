// The live channel scene that zy1 --device open= reaches: LiveScene[:CHANNEL]
// (channel 1 by default) asks the world to enter the channel, as the phone's live
// tab does, and loads the scene once the world's answer has named its script;
// window_live[:CHANNEL] then taps the scene's gift button, so the gift window
// stands over the broadcast it sends to.
#include <string>

#include "client/boot/SceneLoader.h"
#include "client/host/SampleOpen.h"
#include "client/net/SendData.h"
#include "client/store/core/DB.h"
#include "client/store/social/ChannelDB.h"
#include "client/ui/story/live/LiveSystemUI.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

bool SampleOpen::OpenLive(const std::string& name, int32_t arg) {
    if ((name != "LiveScene" && name != "window_live") || !DB::IsValid() || !DB::Channel() ||
        !engine::Runtime::HasCurrent())
        return false;
    SendData::EnterChannel(arg > 0 ? arg : 1);
    // Waits for the enter answer (flow 45), then for the scene's channel when the gift
    // window is wanted, for a few hundred frames at most each; the hook then stays idle
    // (it is not torn down from inside its own call).
    static engine::Connection hook;
    static int frames = 0;
    static int step = 0;
    static bool gift = false;
    frames = 0;
    step = 1;
    gift = name == "window_live";
    hook = engine::Runtime::Current().AddFrameHook(engine::FramePhase::LateUpdate, [] {
        if (step == 0) return;
        ChannelDB* channels = DB::IsValid() ? DB::Channel() : nullptr;
        if (step == 1 && channels && !channels->CurrentLiveEventName().empty()) {
            step = gift ? 2 : 0;
            frames = 0;
            SceneLoader::LoadSceneAsync("LiveScene", false);
        } else if (LiveSystemUI* live = step == 2 ? LiveSystemUI::liveSys.get() : nullptr; live && live->m_nowQuery) {
            step = 0;
            live->OpenSendGiftWindow();
        } else if (++frames >= 600) {
            engine::Debug::LogWarning(step == 1 ? "zy1: the world did not open the channel" : "zy1: the live scene did not open");
            step = 0;
        }
    });
    return true;
}
