#pragma once
// The client's receiver of the SDK callbacks: login data to the scripts and the
// login screen, the end of the patched first view to analytics (event 202, at
// the next frame), and the general events (logout, permission answers, login
// cancelled). The other callbacks are ignored. It lives on the boot object for
// the whole run.
#include <atomic>
#include <cstdint>
#include <string>

#include "client/net/sdk/QmSDKCallBackBase.h"

class QmSDKCallBack : public QmSDKCallBackBase {
public:
    // The "patched" first view has ended and event 202 is still due. Set on the
    // SDK's thread, read on the main thread once per frame.
    std::atomic<bool> Flag_PatchedFirstViewFinish{false};


    void CSGetLoginData(const char* loginId, const char* loginToken) override;
    void CSNotifyPause() override;
    void CSNotifyResume() override;
    void CSGetFBLogined() override;
    void CSGetFBLogout() override;
    void CSGetFBInviteData(const char* invitedIds) override;
    void CSFirstViewFinish(const char* group, int32_t closeCommand) override;
    void CSFloatBallHideCB() override;
    void CSAgreeViewOK() override;
    void CSNetworkState(int32_t networkType, int32_t signal) override;
    void CSBatteryState(int32_t state, float level) override;
    void CSOtherEvents(const char* eventId, const char* eventData) override;
    void CSGVoiceEvents(const char* eventId, int32_t success, const char* eventData) override;

protected:
    void Awake() override;
    void Update() override;

private:
    // The token of a login token text: the member "token" of the JSON object,
    // else the last ";"-piece containing "token" that has an "=": its text
    // between the first and second "=", without double quotes and spaces.
    // False when the text is not a JSON object (`rejected` when not JSON at all).
    static bool ReadLoginToken(const char* tokenText, std::string& token, bool& rejected);
    void OnPermissionRequest(const std::string& data);
};
