#pragma once
// The connectivity watchdog: a component on the boot object that, while the scripts
// ask for it (flow 16), pings a public address every 60 s of game time and reports a
// lost connection through disconnectcb.
//
//   InternetChecker::Instance()->StartCheck();   // ping now, check 60 s later, and so on
//   InternetChecker::Instance()->StopCheck();    // the pending check finds no ping
//
// Each StartCheck schedules its own check, so a second start while one is pending
// makes a second chain; the older check then finds the newer ping and, while it is
// younger than waitingTime, ends without a verdict.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Ping;
}

class InternetChecker : public engine::Behaviour {
public:
    // A well-known public DNS server (a setting of the build: ZY_PING_ADDRESS); a
    // test points it at 127.0.0.1.
    static std::string pingAddress;
    static constexpr float waitingTime = 2.0f;
    static constexpr float timeInterval = 60.0f;
    static constexpr const char* CheckName = "CheckPing";

    // Called with false when a check fails. Nothing in the client sets it.
    static inline std::function<void(bool)> disconnectcb;

    static InternetChecker* Instance() { return mSingleton.get(); }

    void StartCheck();
    void StopCheck();
    static void InternetIsNotAvailable();
    void InternetAvailable();

    std::shared_ptr<engine::Ping> ping;
    float pingStartTime = 0;
    bool pingAlive = false;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void CheckPing();
    static inline engine::Ref<InternetChecker> mSingleton;
};
