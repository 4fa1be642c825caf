#pragma once
// The scrolling news line (marquee): one message at a time moves from x = 570 to
// x = -1570 over m_RunTime seconds inside "viewport/content", as a copy of the text
// template "viewport/content/txt_scroll01". With no message due it looks again every
// 5 seconds. Messages come from QueueMsg, CheckTime and CheckConditions, the points
// where a message source plugs in; in this client the source is empty, so the line
// checks every 5 seconds and shows nothing.
#include <cstdint>
#include <deque>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

struct RunScrollData {
    int32_t m_ID = 0;
    int32_t m_Type = 0;
    std::string m_Content;
    uint64_t m_BeginTime = 0, m_EndTime = 0;
};

class RunScroll : public engine::UIBehaviour {
public:
    // Stops the line and the timer, then runs again.
    void ReRun();
    void SetNextRunTimer(float countTime);
    void CloseNextRunTimer();
    // The next message due, or the 5-second timer when none is.
    void NextRun();
    // Fills the queue from the message source (none here).
    virtual void QueueMsg() {}
    virtual bool CheckTime(uint64_t /*time*/, bool /*isBegin*/) { return false; }
    virtual bool CheckConditions(const RunScrollData& /*data*/) { return true; }
    // A moving copy of the text template with the content, at the start of the run.
    engine::GameObject* CreateTextRScroll(const std::string& content);

    int32_t m_RunTime = 35;
    engine::Ref<engine::Transform> m_BG;
    engine::Ref<engine::GameObject> m_TextScroll;
    engine::Ref<engine::GameObject> m_RunScroll;  // the line moving now
    std::deque<RunScrollData> runScrollQueue;
    float showTimer = 1;
    bool m_NextRunTimerEnable = false;
    float m_NextRunTimer = 0;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    engine::Routine Run();
    void StartRun();
    engine::RoutineHandle m_Running;
};
