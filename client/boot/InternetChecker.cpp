/*
 * Runs a repeating reachability test on one component: StartCheck sends a ping and books
 * CheckPing, which judges that ping and calls StartCheck again while pingAlive holds. The boot
 * service slots filled in Awake start and stop this loop through the current instance.
 */
#include "client/boot/InternetChecker.h"

#include "client/net/NetServices.h"
#include "engine/core/GameObject.h"
#include "engine/core/HotPatch.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/web/Ping.h"

#ifndef ZY_PING_ADDRESS
#define ZY_PING_ADDRESS "8.8.8.8"
#endif

std::string InternetChecker::pingAddress = ZY_PING_ADDRESS;

void InternetChecker::Awake() {
    ZY_HOTFIX("InternetChecker.Awake");
    mSingleton = this;
    if (!gameObject()->parent()) engine::DontDestroyOnLoad(gameObject());
    BootService::StartInternetCheck.Fill([] {
        if (InternetChecker* checker = Instance()) checker->StartCheck();
    });
    BootService::StopInternetCheck.Fill([] {
        if (InternetChecker* checker = Instance()) checker->StopCheck();
    });
}

void InternetChecker::OnDestroy() {
    ZY_HOTFIX("InternetChecker.OnDestroy");
    ping.reset();
    // An older component destroyed after a newer one has woken leaves the newer one's singleton
    // and slots in place.
    if (mSingleton.get() == this || !mSingleton) {
        mSingleton.reset();
        BootService::StartInternetCheck.Clear();
        BootService::StopInternetCheck.Clear();
    }
}

void InternetChecker::StartCheck() {
    ZY_HOTFIX("InternetChecker.StartCheck");
    ping = engine::Ping::Send(pingAddress);
    pingStartTime = engine::Time::time();
    pingAlive = true;
    Invoke(CheckName, timeInterval, [this] { CheckPing(); });
}

void InternetChecker::StopCheck() {
    ZY_HOTFIX("InternetChecker.StopCheck");
    ping.reset();
    // The booked check is not cancelled; it finds no ping and a false flag, so the chain ends
    // there.
    pingAlive = false;
}

void InternetChecker::InternetIsNotAvailable() {
    ZY_HOTFIX_S("InternetChecker.InternetIsNotAvailable");
    if (disconnectcb) disconnectcb(false);
}

void InternetChecker::InternetAvailable() { ZY_HOTFIX("InternetChecker.InternetAvailable"); }

void InternetChecker::CheckPing() {
    ZY_HOTFIX("InternetChecker.CheckPing");
    if (ping) {
        // With starts at 0 s and 59 s, the check at 60 s sees a ping 1 s old, under the 2 s limit,
        // and leaves the verdict to the check at 119 s.
        if (!ping->isDone()) {
            // Too young for a verdict: this check ends here and starts nothing.
            if (engine::Time::time() - pingStartTime < waitingTime) return;
            InternetIsNotAvailable();
        } else if (ping->time() < 0) {
            InternetIsNotAvailable();
        }
        ping.reset();
    }
    if (pingAlive) StartCheck();
}
