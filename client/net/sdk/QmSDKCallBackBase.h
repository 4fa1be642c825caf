#pragma once
// Registration and routing of the SDK's thirteen callbacks. The SDK holds one
// C-callable address per callback for the whole process; each calls its static
// entry, which calls the handler slot, which calls the receiver's operation,
// inside the SDK's call. Constructing a receiver registers every callback and
// then points every slot at it: the receiver constructed last gets them all.
// A slot that is empty, or whose receiver was destroyed, drops the callback.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class QmSDKCallBackBase : public engine::Behaviour {
public:
    static constexpr const char* QmSDKLIB = "qmsdk";

    using CGetLoginData = void (*)(const char* loginId, const char* loginToken);
    using CGetFBInviteData = void (*)(const char* invitedIds);
    using CGetFBLogined = void (*)();
    using CGetFBLogout = void (*)();
    using CNotifyPause = void (*)();
    using CNotifyResume = void (*)();
    using CFirstViewFinish = void (*)(const char* group, int32_t closeCommand);
    using CFloatBallHide = void (*)();
    using CAgreeViewOK = void (*)();
    using CNetworkState = void (*)(int32_t networkType, int32_t signal);
    using CBatteryState = void (*)(int32_t state, float level);
    using COtherEvents = void (*)(const char* eventId, const char* eventData);
    using CGVoiceEvents = void (*)(const char* eventId, int32_t success, const char* eventData);

    // Static entries: each calls its handler slot when it holds a live receiver.
    static void CGetLoginDataCB(const char* loginId, const char* loginToken);
    static void CGetFBInviteDataCB(const char* invitedIds);
    static void CGetFBLoginedCB();
    static void CGetFBLogoutCB();
    static void CNotifyPauseCB();
    static void CNotifyResumeCB();
    static void CFirstViewFinishCB(const char* group, int32_t closeCommand);
    static void CFloatBallHideCB();
    static void CAgreeViewOKCB();
    static void CNetworkStateCB(int32_t networkType, int32_t signal);
    static void CBatteryStateCB(int32_t state, float level);
    static void COtherEventsCB(const char* eventId, const char* eventData);
    static void CGVoiceEventsCB(const char* eventId, int32_t success, const char* eventData);

    // Texts are the SDK's, valid during the call; a null address is no text.
    virtual void CSGetLoginData(const char* loginId, const char* loginToken) = 0;
    virtual void CSNotifyPause() = 0;
    virtual void CSNotifyResume() = 0;
    virtual void CSGetFBLogined() = 0;
    virtual void CSGetFBLogout() = 0;
    virtual void CSGetFBInviteData(const char* invitedIds) = 0;
    virtual void CSFirstViewFinish(const char* group, int32_t closeCommand) = 0;
    virtual void CSFloatBallHideCB() = 0;
    virtual void CSAgreeViewOK() = 0;
    virtual void CSNetworkState(int32_t networkType, int32_t signal) = 0;
    virtual void CSBatteryState(int32_t state, float level) = 0;
    virtual void CSOtherEvents(const char* eventId, const char* eventData) = 0;
    virtual void CSGVoiceEvents(const char* eventId, int32_t success, const char* eventData) = 0;

protected:
    QmSDKCallBackBase();
    void SetNativeCallBack();

private:
    static inline engine::Ref<QmSDKCallBackBase> m_kCGetLoginDataAction;
    static inline engine::Ref<QmSDKCallBackBase> m_kCGetFBInviteDataAction;
    static inline engine::Ref<QmSDKCallBackBase> m_kCGetFBLoginedAction;
    static inline engine::Ref<QmSDKCallBackBase> m_kCGetFBLogoutAction;
    static inline engine::Ref<QmSDKCallBackBase> m_kCNotifyPauseAction;
    static inline engine::Ref<QmSDKCallBackBase> m_kCNotifyResumeAction;
    static inline engine::Ref<QmSDKCallBackBase> m_kCFirstViewFinishAction;
    static inline engine::Ref<QmSDKCallBackBase> m_kCFloatBallHideAction;
    static inline engine::Ref<QmSDKCallBackBase> m_kCAgreeViewOKAction;
    static inline engine::Ref<QmSDKCallBackBase> m_kCNetworkStateAction;
    static inline engine::Ref<QmSDKCallBackBase> m_kCBatteryStateAction;
    static inline engine::Ref<QmSDKCallBackBase> m_kCOtherEventsAction;
    static inline engine::Ref<QmSDKCallBackBase> m_kCGVoiceEventsAction;
};
