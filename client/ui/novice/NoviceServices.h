#pragma once
// What the tutorial overlay needs of the chat and call scenes and their incoming
// pop-ups. Those scenes fill the slots when their types register; until then the
// overlay finds their screens by object name and the calls log once.
#include "client/net/ServiceSlot.h"

namespace engine {
class GameObject;
}
class WindowUI;

class NovicePhoneService {
public:
    // The live chat scene's / call scene's screen object, or nothing.
    static inline ServiceSlot<engine::GameObject*()> LineSystem{"LineSystemUI.lineSys"};
    static inline ServiceSlot<engine::GameObject*()> PhoneSystem{"PhoneSystemUI.phoneSys"};
    // Leaving the chat / call is blocked until the scene's end check calls EndLock.
    static inline ServiceSlot<void()> LineSystem_LockReturn{"LineSystemUI.LockReturn"};
    static inline ServiceSlot<void()> PhoneSystem_LockReturn{"PhoneSystemUI.LockReturn"};
    static inline ServiceSlot<void()> LineSystem_UnLockReturn{"LineSystemUI.UnLockReturn"};
    // The chat scene answers through NoviceTeachingUI::PhoneEndJudge while a tutorial plays.
    static inline ServiceSlot<void()> LineSystem_PhoneEndJudge{"LineSystemUI.PhoneEndJudge"};
    // Sets IsNovice on the window when it is the incoming-call / incoming-chat pop-up:
    // it then stays open instead of closing by itself. False when it is not.
    static inline ServiceSlot<bool(WindowUI*)> WindowPhone_SetNovice{"WindowPhone.IsNovice"};
    static inline ServiceSlot<bool(WindowUI*)> WindowLine_SetNovice{"WindowLine.IsNovice"};
};
