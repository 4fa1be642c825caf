// The live channel scene that zy1 --device open= reaches: LiveScene[:CHANNEL]
// (channel 1 by default) asks the world to enter the channel, as the phone's live
// tab does, and loads the scene once the world's answer has named its script.
#include <string>

#include "client/boot/SceneLoader.h"
#include "client/host/SampleOpen.h"
#include "client/net/SendData.h"
#include "client/store/core/DB.h"
#include "client/store/social/ChannelDB.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

bool SampleOpen::OpenLive(const std::string& name, int32_t arg) {
    if (name != "LiveScene" || !DB::IsValid() || !DB::Channel() || !engine::Runtime::HasCurrent()) return false;
    SendData::EnterChannel(arg > 0 ? arg : 1);
    // Waits for the enter answer (flow 45) for a few hundred frames at most; the hook
    // then stays idle (it is not torn down from inside its own call).
    static engine::Connection hook;
    static int frames = 0;
    static bool waiting = false;
    frames = 0;
    waiting = true;
    hook = engine::Runtime::Current().AddFrameHook(engine::FramePhase::LateUpdate, [] {
        if (!waiting) return;
        ChannelDB* channels = DB::IsValid() ? DB::Channel() : nullptr;
        if (channels && !channels->CurrentLiveEventName().empty()) {
            waiting = false;
            SceneLoader::LoadSceneAsync("LiveScene", false);
        } else if (++frames >= 600) {
            waiting = false;
            engine::Debug::LogWarning("zy1: the world did not open the channel");
        }
    });
    return true;
}
