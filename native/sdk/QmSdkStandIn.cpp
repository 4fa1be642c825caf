/*
 * Plays the part of the SDK library by recording each call passed to Record and queuing answers
 * that later reach the game's registered callbacks. All functions share one State, locked by its
 * mutex. An answer is a closure put in the pending list by Answer and run by DeliverPending,
 * either from a frame hook or by a direct call. What is answered comes mostly from device settings
 * read when the answer is queued, while the callback address is looked up only on delivery. Tests
 * read the records back as copies and can queue SDK events themselves through the Send methods.
 */
#include "native/sdk/QmSdkStandIn.h"

#include <nlohmann/json.hpp>

#include "engine/core/DeviceSettings.h"
#include "engine/core/Log.h"
#include "engine/core/NativeLibrary.h"
#include "engine/core/Runtime.h"
#include "engine/text/Format.h"
#include "engine/text/Text.h"
#include "native/sdk/QmSdkInternal.h"

namespace qmsdk {
namespace detail {

// A null address and an empty text both store "", so the flag is what tells them apart: T("")
// gives {"", false}, T(nullptr) gives {"", true}.
Arg T(const char* s) { return s ? Arg{s, false} : Arg{"", true}; }
Arg I(int32_t v) { return Arg{std::to_string(v), false}; }
Arg F(float v) { return Arg{engine::ToText(v), false}; }

State& TheState() {
    // Allocated once and never deleted, so code that runs during process exit can still use the
    // state.
    static State* s = new State();  // the library stays loaded until the process ends
    return *s;
}

namespace {
// Positions of arguments never printed, by entry point.
bool IsSecretArg(std::string_view entry, size_t i) { return entry == "Native_GVoice_Init" && i == 2; }
}  // namespace

// Builds the stored call and the printed line in one pass. An entry X with T("a"), T(nullptr) and
// I(3) prints "[QmSDK] X(a, null, 3)". Masking applies to the printed line only; the stored call
// keeps the argument's text.
void Record(const char* entry, std::initializer_list<Arg> args) {
    SdkCall call;
    call.entry = entry;
    std::string line = "[QmSDK] ";
    line += entry;
    line += '(';
    size_t i = 0;
    for (const Arg& a : args) {
        call.args.push_back(a.text);
        call.nulls.push_back(a.null);
        if (i > 0) line += ", ";
        if (a.null)
            line += "null";
        else if (IsSecretArg(entry, i))
            line += "***";
        else
            line += a.text;
        ++i;
    }
    line += ')';
    {
        State& s = TheState();
        std::lock_guard lock(s.mutex);
        s.calls.push_back(std::move(call));
    }
    // Printed after the lock is released, so with calls from several threads the log order can
    // differ from the order in Calls().
    engine::Debug::Log(line);
}

const char* ReturnText(const char* entry, std::string value) {
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    // Map nodes don't move, so storing a text for another entry leaves this pointer valid. A
    // second call for the same entry replaces the string, and Reset drops them all; either ends
    // the life of the earlier pointer.
    auto [it, inserted] = s.textResults.insert_or_assign(std::string(entry), std::move(value));
    return it->second.c_str();
}

void Answer(std::function<void()> answer) {
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    s.pending.push_back(std::move(answer));
    // One hook serves all answers and is added on first need, or again after Reset disconnects it.
    // With no current runtime the answer just stays queued until DeliverPending is called or a
    // later Answer can add the hook.
    if (!s.frameHook.Connected() && engine::Runtime::HasCurrent())
        s.frameHook =
            engine::Runtime::Current().AddFrameHook(engine::FramePhase::Input, [] { StandIn::DeliverPending(); });
}

void AnswerOtherEvent(std::string eventId, std::string eventData) {
    Answer([id = std::move(eventId), data = std::move(eventData)] {
        QmSdkOtherEventsCB cb;
        {
            // The callback is read at delivery, so one registered after the event was queued still
            // gets it. The inner block releases the lock before the callback runs, so game code is
            // never called from here with this lock held. With no callback set, the event is
            // logged and dropped.
            State& s = TheState();
            std::lock_guard lock(s.mutex);
            cb = s.callbacks.otherEvents;
        }
        engine::Debug::Log("[QmSDK] event " + id + " (" + data + ")");
        if (cb) cb(id.c_str(), data.c_str());
    });
}

// Any mode other than "cancel" and "silent" logs in as "account" does. Settings are read here, so
// changing them after this call doesn't alter the queued answer.
void AnswerLogin() {
    const std::string mode = engine::DeviceSettings::Get("qmsdk.login", "account");
    if (mode == "cancel") {
        AnswerOtherEvent("QmSDK_LOGIN_CANCEL", "");
        return;
    }
    if (mode == "silent") return;
    const std::string account = engine::DeviceSettings::Get("qmsdk.account", "zy1-desktop-account");
    std::string tokenText;
    // Has is tested rather than the text's content, so a token text set to empty is still sent as
    // it stands.
    if (engine::DeviceSettings::Has("qmsdk.token_text")) {
        tokenText = engine::DeviceSettings::Get("qmsdk.token_text");
    } else {
        nlohmann::json j = nlohmann::json::object();
        j["token"] = engine::DeviceSettings::Get("qmsdk.token", "zy1-desktop-token");
        // Compact output: a token "abc" becomes {"token":"abc"}. With the replace handler, invalid
        // UTF-8 in the setting becomes a replacement character instead of making dump throw.
        tokenText = j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
    StandIn::SendLoginData(account, std::move(tokenText));
}

// The group must not be null, since it is turned into a std::string.
void AnswerFirstView(const char* group) {
    if (engine::DeviceSettings::Get("qmsdk.first_view") == "silent") return;
    StandIn::SendFirstViewFinish(group, 0);
}

bool IsMissing(std::string_view entry) {
    const std::string list = engine::DeviceSettings::Get("qmsdk.missing");
    if (list.empty()) return false;
    // Names are trimmed, then compared whole and case-sensitively: "A, B" matches "A" and "B", but
    // not "b".
    for (const auto& part : engine::Text::Split(list, ','))
        if (engine::Text::Trim(part) == entry) return true;
    return false;
}

}  // namespace detail

using namespace detail;

void StandIn::Install() { engine::NativeLibrary::Register("qmsdk", &qmsdk_resolve); }

void StandIn::Reset() {
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    s.calls.clear();
    s.analytics.clear();
    s.pushes.clear();
    s.webViews.clear();
    s.breadcrumbs.clear();
    s.pushSwitch.reset();
    s.floatingBallShown = false;
    s.pending.clear();
    // Without a hook nothing polls the emptied queue; the next Answer connects a new one.
    s.frameHook.Disconnect();
    s.textResults.clear();
}

std::vector<SdkCall> StandIn::Calls() {
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    return s.calls;
}

std::vector<SdkCall> StandIn::CallsOf(std::string_view entry) {
    std::vector<SdkCall> out;
    // Calls() takes the lock and returns a copy, so the filtering runs unlocked on a snapshot and
    // keeps call order.
    for (auto& c : Calls())
        if (c.entry == entry) out.push_back(c);
    return out;
}

std::vector<AnalyticsEvent> StandIn::AnalyticsEvents() {
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    return s.analytics;
}

std::map<int32_t, LocalPush> StandIn::ScheduledPushes() {
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    return s.pushes;
}

std::vector<std::string> StandIn::OpenedWebViews() {
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    return s.webViews;
}

std::vector<std::string> StandIn::Breadcrumbs() {
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    return s.breadcrumbs;
}

bool StandIn::PushEnabled() {
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    // A stored switch value wins over the setting; Reset clears it, which brings the setting back
    // into force.
    return s.pushSwitch.value_or(engine::DeviceSettings::GetBool("qmsdk.push_enabled", true));
}

size_t StandIn::PendingAnswers() {
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    return s.pending.size();
}

void StandIn::DeliverPending() {
    std::vector<std::function<void()>> now;
    {
        State& s = TheState();
        std::lock_guard lock(s.mutex);
        // Swapping empties the shared list before any answer runs, so answers may queue more
        // without disturbing the loop below. PendingAnswers called during delivery therefore
        // counts only the new ones, and a Reset then doesn't stop the batch already taken.
        now.swap(s.pending);
    }
    // Answers queued while delivering wait for the next frame.
    for (auto& answer : now) answer();
}

void StandIn::SendLoginData(std::string loginId, std::string tokenText) {
    Answer([id = std::move(loginId), token = std::move(tokenText)] {
        QmSdkLoginDataCB cb;
        {
            State& s = TheState();
            std::lock_guard lock(s.mutex);
            cb = s.callbacks.loginData;
        }
        // The token is a credential: never printed.
        engine::Debug::Log("[QmSDK] login answered for account " + id);
        // The pointers belong to strings held by the queued closure, which is destroyed when
        // delivery ends, so the callback must copy whatever it wants to keep.
        if (cb) cb(id.c_str(), token.c_str());
    });
}

void StandIn::SendOtherEvent(std::string eventId, std::string eventData) {
    AnswerOtherEvent(std::move(eventId), std::move(eventData));
}

void StandIn::SendFirstViewFinish(std::string group, int32_t closeCommand) {
    Answer([g = std::move(group), closeCommand] {
        QmSdkFirstViewFinishCB cb;
        {
            State& s = TheState();
            std::lock_guard lock(s.mutex);
            cb = s.callbacks.firstViewFinish;
        }
        engine::Debug::Log("[QmSDK] first view finished (" + g + ")");
        if (cb) cb(g.c_str(), closeCommand);
    });
}

// Queued like the other answers, so the pause arrives on delivery and in order with them, not
// inside this call.
void StandIn::SendPause() {
    Answer([] {
        QmSdkVoidCB cb;
        {
            State& s = TheState();
            std::lock_guard lock(s.mutex);
            cb = s.callbacks.notifyPause;
        }
        if (cb) cb();
    });
}

void StandIn::SendResume() {
    Answer([] {
        QmSdkVoidCB cb;
        {
            State& s = TheState();
            std::lock_guard lock(s.mutex);
            cb = s.callbacks.notifyResume;
        }
        if (cb) cb();
    });
}

// Null means either an unknown setter name or a callback not yet set. The address has lost its
// type, so a caller must cast it back to that setter's exact callback type before calling it.
void* StandIn::Callback(std::string_view setter) {
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    const Callbacks& c = s.callbacks;
    if (setter == "Native_SetLoginDataCB") return reinterpret_cast<void*>(c.loginData);
    if (setter == "Native_SetFBInviteDataCB") return reinterpret_cast<void*>(c.fbInviteData);
    if (setter == "Native_SetGetFBLoginedCB") return reinterpret_cast<void*>(c.fbLogined);
    if (setter == "Native_SetGetFBLogoutCB") return reinterpret_cast<void*>(c.fbLogout);
    if (setter == "Native_SetNotifyPauseCB") return reinterpret_cast<void*>(c.notifyPause);
    if (setter == "Native_SetNotifyResumeCB") return reinterpret_cast<void*>(c.notifyResume);
    if (setter == "Native_SetFirstViewFinishCB") return reinterpret_cast<void*>(c.firstViewFinish);
    if (setter == "Native_SetFloatBallHideCB") return reinterpret_cast<void*>(c.floatBallHide);
    if (setter == "Native_SetAgreeViewOKCB") return reinterpret_cast<void*>(c.agreeViewOK);
    if (setter == "Native_SetNetworkStateCB") return reinterpret_cast<void*>(c.networkState);
    if (setter == "Native_SetBatteryStateCB") return reinterpret_cast<void*>(c.batteryState);
    if (setter == "Native_SetOtherEventsCB") return reinterpret_cast<void*>(c.otherEvents);
    if (setter == "Native_SetGVoiceEventsCB") return reinterpret_cast<void*>(c.gvoiceEvents);
    return nullptr;
}

}  // namespace qmsdk
