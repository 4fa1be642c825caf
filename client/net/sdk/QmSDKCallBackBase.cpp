/*
 * Connects a C-style SDK to C++ receiver objects. Each callback has a small C function that runs a
 * static entry under an exception guard, and that entry looks up the current receiver in its slot
 * and calls the matching virtual operation. Constructing a receiver hands the C function addresses
 * to the SDK through named native setters, and only afterwards points the slots at the new object.
 * The addresses stay the same for the whole process while the receiver behind them can change.
 * Everything runs on the thread the SDK calls from, with no queue in between.
 */
#include "client/net/sdk/QmSDKCallBackBase.h"

#include <exception>

#include "client/net/sdk/QmSDKNative.h"
#include "engine/core/HotPatch.h"
#include "engine/core/Log.h"

namespace {

// Nothing may unwind into the SDK's C frames: a failure escaping a receiver is
// logged (without the callback's texts) and the callback returns normally.
template <class F>
void Guarded(const char* callback, F&& f) noexcept {
    // The function is noexcept, so an exception thrown by the logging itself would end the program
    // instead of reaching the SDK's frames.
    try {
        f();
    } catch (const std::exception& e) {
        // CSGetLoginData and CSOtherEvents in QmSDKCallBack already catch standard exceptions
        // around their main work, so this handler mainly serves the other operations and other
        // receivers.
        engine::Debug::LogError(std::string("SDK callback ") + callback + " failed: " + e.what());
    } catch (...) {
        // Catches thrown values that do not derive from std::exception and so have no message to
        // log.
        engine::Debug::LogError(std::string("SDK callback ") + callback + " failed");
    }
}

// The C-callable objects whose addresses the SDK keeps for the whole process.
extern "C" {
// The lambda captures the parameters by reference, which holds because Guarded runs it before
// returning. The function has internal linkage, so the SDK can reach it only through the address
// passed at registration.
static void QmCGetLoginData(const char* a, const char* b) {
    Guarded("CGetLoginData", [&] { QmSDKCallBackBase::CGetLoginDataCB(a, b); });
}
static void QmCGetFBInviteData(const char* a) {
    Guarded("CGetFBInviteData", [&] { QmSDKCallBackBase::CGetFBInviteDataCB(a); });
}
static void QmCGetFBLogined() {
    Guarded("CGetFBLogined", [] { QmSDKCallBackBase::CGetFBLoginedCB(); });
}
static void QmCGetFBLogout() {
    Guarded("CGetFBLogout", [] { QmSDKCallBackBase::CGetFBLogoutCB(); });
}
static void QmCNotifyPause() {
    Guarded("CNotifyPause", [] { QmSDKCallBackBase::CNotifyPauseCB(); });
}
static void QmCNotifyResume() {
    Guarded("CNotifyResume", [] { QmSDKCallBackBase::CNotifyResumeCB(); });
}
static void QmCFirstViewFinish(const char* a, int32_t b) {
    Guarded("CFirstViewFinish", [&] { QmSDKCallBackBase::CFirstViewFinishCB(a, b); });
}
static void QmCFloatBallHide() {
    Guarded("CFloatBallHide", [] { QmSDKCallBackBase::CFloatBallHideCB(); });
}
static void QmCAgreeViewOK() {
    Guarded("CAgreeViewOK", [] { QmSDKCallBackBase::CAgreeViewOKCB(); });
}
static void QmCNetworkState(int32_t a, int32_t b) {
    Guarded("CNetworkState", [&] { QmSDKCallBackBase::CNetworkStateCB(a, b); });
}
static void QmCBatteryState(int32_t a, float b) {
    Guarded("CBatteryState", [&] { QmSDKCallBackBase::CBatteryStateCB(a, b); });
}
static void QmCOtherEvents(const char* a, const char* b) {
    Guarded("COtherEvents", [&] { QmSDKCallBackBase::COtherEventsCB(a, b); });
}
static void QmCGVoiceEvents(const char* a, int32_t b, const char* c) {
    Guarded("CGVoiceEvents", [&] { QmSDKCallBackBase::CGVoiceEventsCB(a, b, c); });
}
}  // extern "C"

// Holds the addresses given to the SDK, one per callback, typed by the aliases of
// QmSDKCallBackBase. A null field means that callback has not been registered yet.
struct Callables {
    QmSDKCallBackBase::CGetLoginData loginData = nullptr;
    QmSDKCallBackBase::CGetFBInviteData fbInviteData = nullptr;
    QmSDKCallBackBase::CGetFBLogined fbLogined = nullptr;
    QmSDKCallBackBase::CGetFBLogout fbLogout = nullptr;
    QmSDKCallBackBase::CNotifyPause notifyPause = nullptr;
    QmSDKCallBackBase::CNotifyResume notifyResume = nullptr;
    QmSDKCallBackBase::CFirstViewFinish firstViewFinish = nullptr;
    QmSDKCallBackBase::CFloatBallHide floatBallHide = nullptr;
    QmSDKCallBackBase::CAgreeViewOK agreeViewOK = nullptr;
    QmSDKCallBackBase::CNetworkState networkState = nullptr;
    QmSDKCallBackBase::CBatteryState batteryState = nullptr;
    QmSDKCallBackBase::COtherEvents otherEvents = nullptr;
    QmSDKCallBackBase::CGVoiceEvents gvoiceEvents = nullptr;
};
// All initializers are constants, so the fields are null before any dynamic initialization runs,
// and a receiver built during start-up finds them in a defined state.
Callables g_Callables;  // created at the first registration, kept for the process

// Fn is deduced from all three arguments, so a function with the wrong signature does not compile.
// Callbacks that share a signature, such as the parameterless ones or login data and other events,
// could still be swapped unnoticed.
template <class Fn>
void Register(QmSDKEntry<void(Fn)>& setter, Fn& callable, Fn address) {
    if (!callable) callable = address;  // a later registration hands over the same address
    // Runs at every registration, not just the first, so the SDK is given the address again each
    // time a receiver is constructed.
    QmSDKInvoke(setter, callable);
}

// The shape of a native setter: it takes one callback address and returns nothing.
template <class Fn>
using Setter = QmSDKEntry<void(Fn)>;

}  // namespace

// Registration happens in the base constructor, so creating any derived receiver is enough and no
// separate call is needed.
QmSDKCallBackBase::QmSDKCallBackBase() { SetNativeCallBack(); }

// Keep the two phases in this order: first every setter, then every slot. A new callback needs a
// field in Callables, a C function, a setter here, a static entry and a slot.
void QmSDKCallBackBase::SetNativeCallBack() {
    ZY_HOTFIX("QmSDKCallBackBase.SetNativeCallBack");
    Callables& c = g_Callables;
    // Being static, each setter is built once and reused by later receivers. Its type follows the
    // field through decltype, but the native name is plain text that the compiler cannot check.
    static Setter<decltype(c.loginData)> loginDataSetter{"Native_SetLoginDataCB"};
    Register(loginDataSetter, c.loginData, &QmCGetLoginData);
    static Setter<decltype(c.fbInviteData)> fbInviteDataSetter{"Native_SetFBInviteDataCB"};
    Register(fbInviteDataSetter, c.fbInviteData, &QmCGetFBInviteData);
    // The two FB login-state setters have an extra "Get" in their native names, unlike the
    // neighbouring ones.
    static Setter<decltype(c.fbLogined)> fbLoginedSetter{"Native_SetGetFBLoginedCB"};
    Register(fbLoginedSetter, c.fbLogined, &QmCGetFBLogined);
    static Setter<decltype(c.fbLogout)> fbLogoutSetter{"Native_SetGetFBLogoutCB"};
    Register(fbLogoutSetter, c.fbLogout, &QmCGetFBLogout);
    static Setter<decltype(c.notifyPause)> notifyPauseSetter{"Native_SetNotifyPauseCB"};
    Register(notifyPauseSetter, c.notifyPause, &QmCNotifyPause);
    static Setter<decltype(c.notifyResume)> notifyResumeSetter{"Native_SetNotifyResumeCB"};
    Register(notifyResumeSetter, c.notifyResume, &QmCNotifyResume);
    static Setter<decltype(c.firstViewFinish)> firstViewFinishSetter{"Native_SetFirstViewFinishCB"};
    Register(firstViewFinishSetter, c.firstViewFinish, &QmCFirstViewFinish);
    static Setter<decltype(c.floatBallHide)> floatBallHideSetter{"Native_SetFloatBallHideCB"};
    Register(floatBallHideSetter, c.floatBallHide, &QmCFloatBallHide);
    static Setter<decltype(c.agreeViewOK)> agreeViewOKSetter{"Native_SetAgreeViewOKCB"};
    Register(agreeViewOKSetter, c.agreeViewOK, &QmCAgreeViewOK);
    static Setter<decltype(c.networkState)> networkStateSetter{"Native_SetNetworkStateCB"};
    Register(networkStateSetter, c.networkState, &QmCNetworkState);
    static Setter<decltype(c.batteryState)> batteryStateSetter{"Native_SetBatteryStateCB"};
    Register(batteryStateSetter, c.batteryState, &QmCBatteryState);
    static Setter<decltype(c.otherEvents)> otherEventsSetter{"Native_SetOtherEventsCB"};
    Register(otherEventsSetter, c.otherEvents, &QmCOtherEvents);
    static Setter<decltype(c.gvoiceEvents)> gvoiceEventsSetter{"Native_SetGVoiceEventsCB"};
    Register(gvoiceEventsSetter, c.gvoiceEvents, &QmCGVoiceEvents);

    // Only now do the slots point here: a callback made inside a setter went to the previous receiver, if any.
    engine::Ref<QmSDKCallBackBase> self(this);
    // All thirteen slots change together. If receiver A is constructed and then B, every slot
    // refers to B; when B is destroyed the slots do not go back to A, and callbacks are dropped
    // until another receiver is constructed.
    m_kCGetLoginDataAction = self;
    m_kCGetFBInviteDataAction = self;
    m_kCGetFBLoginedAction = self;
    m_kCGetFBLogoutAction = self;
    m_kCNotifyPauseAction = self;
    m_kCNotifyResumeAction = self;
    m_kCFirstViewFinishAction = self;
    m_kCFloatBallHideAction = self;
    m_kCAgreeViewOKAction = self;
    m_kCNetworkStateAction = self;
    m_kCBatteryStateAction = self;
    m_kCOtherEventsAction = self;
    m_kCGVoiceEventsAction = self;
}

// The slot is read once into a local pointer, so the test and the call use the same receiver. This
// and the entries below run on the SDK's calling thread; a receiver that needs the main thread has
// to defer the work itself, as QmSDKCallBack does with its flag.
void QmSDKCallBackBase::CGetLoginDataCB(const char* loginId, const char* loginToken) {
    if (auto* r = m_kCGetLoginDataAction.get()) r->CSGetLoginData(loginId, loginToken);
}
void QmSDKCallBackBase::CGetFBInviteDataCB(const char* invitedIds) {
    if (auto* r = m_kCGetFBInviteDataAction.get()) r->CSGetFBInviteData(invitedIds);
}
void QmSDKCallBackBase::CGetFBLoginedCB() {
    if (auto* r = m_kCGetFBLoginedAction.get()) r->CSGetFBLogined();
}
void QmSDKCallBackBase::CGetFBLogoutCB() {
    if (auto* r = m_kCGetFBLogoutAction.get()) r->CSGetFBLogout();
}
void QmSDKCallBackBase::CNotifyPauseCB() {
    if (auto* r = m_kCNotifyPauseAction.get()) r->CSNotifyPause();
}
void QmSDKCallBackBase::CNotifyResumeCB() {
    if (auto* r = m_kCNotifyResumeAction.get()) r->CSNotifyResume();
}
// The text pointer is passed on uncopied and possibly null, so the receiver must check it and copy
// whatever it keeps.
void QmSDKCallBackBase::CFirstViewFinishCB(const char* group, int32_t closeCommand) {
    if (auto* r = m_kCFirstViewFinishAction.get()) r->CSFirstViewFinish(group, closeCommand);
}
void QmSDKCallBackBase::CFloatBallHideCB() {
    if (auto* r = m_kCFloatBallHideAction.get()) r->CSFloatBallHideCB();
}
void QmSDKCallBackBase::CAgreeViewOKCB() {
    if (auto* r = m_kCAgreeViewOKAction.get()) r->CSAgreeViewOK();
}
void QmSDKCallBackBase::CNetworkStateCB(int32_t networkType, int32_t signal) {
    if (auto* r = m_kCNetworkStateAction.get()) r->CSNetworkState(networkType, signal);
}
void QmSDKCallBackBase::CBatteryStateCB(int32_t state, float level) {
    if (auto* r = m_kCBatteryStateAction.get()) r->CSBatteryState(state, level);
}
void QmSDKCallBackBase::COtherEventsCB(const char* eventId, const char* eventData) {
    if (auto* r = m_kCOtherEventsAction.get()) r->CSOtherEvents(eventId, eventData);
}
// The success value is passed on as the SDK's raw number, without being reduced to a bool.
void QmSDKCallBackBase::CGVoiceEventsCB(const char* eventId, int32_t success, const char* eventData) {
    if (auto* r = m_kCGVoiceEventsAction.get()) r->CSGVoiceEvents(eventId, success, eventData);
}
