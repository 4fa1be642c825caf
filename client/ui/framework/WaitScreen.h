#pragma once
// The wait overlay: a turning cursor above every screen and, when asked for, a
// dark backdrop that catches all input; shown for a number of seconds or until a
// condition holds. A scene-component singleton kept across scene loads; it
// builds its own canvas (sorting order 25), backdrop and cursor when it is made
// and stays inactive while not waiting.
//
//   WaitScreen::instance()->StartWait(false, 15.0f);                   // boot: at most 15 s
//   WaitScreen::instance()->StartWait(true, [] { return loggedIn; });  // until it holds
//   if (WaitScreen::IsValid()) WaitScreen::instance()->StopWait();
//
// A new start replaces mode, time and function; only a timed start restarts the timer.
#include <cstdint>
#include <functional>

#include "client/common/ComponentSingleton.h"
#include "engine/core/Ref.h"

namespace engine {
class Canvas;
class RawImage;
class Transform;
}  // namespace engine

class WaitScreen : public ComponentSingleton<WaitScreen> {
public:
    enum class EWaitingType : int32_t { eWT_None = 0, eWT_Timer = 1, eWT_Event = 2 };

    // Timed wait without a time-out function.
    void StartWait(bool backdrop, float seconds);
    // Timed wait; the function runs once when the time is up (its result is ignored).
    void StartWait(bool backdrop, float seconds, std::function<bool()> onTimeUp);
    // Ends on the first frame the function returns true; no time limit.
    void StartWait(bool backdrop, std::function<bool()> predicate);
    void StopWait();
    void SetTimer(float seconds);
    // True once the wait time has passed; otherwise turns the cursor and counts the frame.
    bool IsTimeUp();
    bool IsEventReached();

    EWaitingType WaitingType() const { return m_WaitingType; }
    float WaitingTimer() const { return m_WaitingTimer; }

    engine::Ref<engine::Canvas> m_LoadingScreen;
    engine::Ref<engine::RawImage> m_RawImage;
    engine::Ref<engine::Transform> m_WaitCursorTs;
    EWaitingType m_WaitingType = EWaitingType::eWT_None;
    float m_WaitTime = 1;
    float m_WaitingTimer = 0;
    std::function<bool()> m_Predicate;

protected:
    void OnInitialize() override;
    void Update() override;

private:
    void Begin(bool backdrop);
    uint32_t m_Starts = 0;
};

namespace ZyUI {
using ::WaitScreen;
}  // namespace ZyUI
