#include "engine/web/Network.h"

#include "engine/core/Runtime.h"

namespace engine {

namespace {
// The setting and the runtime it belongs to; a runtime's death is seen through its
// frame hook, whose connection reads disconnected once the runtime's events are gone.
struct Setting {
    Runtime* runtime = nullptr;
    Connection hook;
    NetworkReachability value = NetworkReachability::ReachableViaLocalAreaNetwork;
};
Setting& State() {
    static Setting s;
    return s;
}
bool Current(const Setting& s) {
    return Runtime::HasCurrent() && s.runtime == &Runtime::Current() && s.hook.Connected();
}
}  // namespace

NetworkReachability Network::internetReachability() {
    const Setting& s = State();
    return Current(s) ? s.value : NetworkReachability::ReachableViaLocalAreaNetwork;
}

void Network::SetInternetReachability(NetworkReachability value) {
    Setting& s = State();
    if (!Current(s)) {
        Runtime& rt = Runtime::Current();
        s.runtime = &rt;
        s.hook = rt.AddFrameHook(FramePhase::EndOfFrame, [] {});
    }
    s.value = value;
}

}  // namespace engine
