#pragma once
// What the device says of its connection. Reachability is a setting of the
// platform layer (a phone would ask its radio): local network unless set, kept
// per runtime, so each test and the desktop host fix it themselves.
namespace engine {

enum class NetworkReachability { NotReachable = 0, ReachableViaCarrierDataNetwork = 1, ReachableViaLocalAreaNetwork = 2 };

class Network {
public:
    static NetworkReachability internetReachability();
    static void SetInternetReachability(NetworkReachability value);
};

}  // namespace engine
