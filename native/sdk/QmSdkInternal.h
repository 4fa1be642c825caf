#pragma once
// Shared state of the SDK stand-in's entry points (not part of the library's interface).
#include <functional>
#include <initializer_list>
#include <mutex>
#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "native/sdk/QmSdk.h"
#include "native/sdk/QmSdkStandIn.h"

namespace qmsdk::detail {

struct Arg {
    std::string text;
    bool null = false;
};
Arg T(const char* s);
Arg I(int32_t v);
Arg F(float v);

struct Callbacks {
    QmSdkLoginDataCB loginData = nullptr;
    QmSdkFBInviteDataCB fbInviteData = nullptr;
    QmSdkVoidCB fbLogined = nullptr, fbLogout = nullptr, notifyPause = nullptr, notifyResume = nullptr;
    QmSdkFirstViewFinishCB firstViewFinish = nullptr;
    QmSdkVoidCB floatBallHide = nullptr, agreeViewOK = nullptr;
    QmSdkNetworkStateCB networkState = nullptr;
    QmSdkBatteryStateCB batteryState = nullptr;
    QmSdkOtherEventsCB otherEvents = nullptr;
    QmSdkGVoiceEventsCB gvoiceEvents = nullptr;
};

struct State {
    std::recursive_mutex mutex;
    std::vector<SdkCall> calls;
    std::vector<AnalyticsEvent> analytics;
    std::map<int32_t, LocalPush> pushes;
    std::vector<std::string> webViews;
    std::vector<std::string> breadcrumbs;
    std::optional<bool> pushSwitch;
    bool floatingBallShown = false;
    std::vector<std::function<void()>> pending;
    engine::Connection frameHook;
    Callbacks callbacks;
    std::map<std::string, std::string, std::less<>> textResults;  // the library's returned texts
};

State& TheState();
// Records and prints one call.
void Record(const char* entry, std::initializer_list<Arg> args);
// A text the library returns: kept by the library until the entry's next call.
const char* ReturnText(const char* entry, std::string value);
// Runs at the next frame (or DeliverPending), on the main thread.
void Answer(std::function<void()> answer);
void AnswerOtherEvent(std::string eventId, std::string eventData);
void AnswerLogin();
void AnswerFirstView(const char* group);
bool IsMissing(std::string_view entry);

}  // namespace qmsdk::detail
