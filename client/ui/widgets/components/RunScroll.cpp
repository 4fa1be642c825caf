/*
 * Plays queued messages one after another as a moving text line. Run moves the current line and,
 * when it ends or there is none, calls NextRun, which either creates a line and starts Run again
 * or sets a timer. Update counts that timer down and calls NextRun, closing the circle.
 */
#include "client/ui/widgets/components/RunScroll.h"

#include "client/ui/framework/UIElement.h"
#include "engine/core/GameObject.h"
#include "engine/core/HotPatch.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/template/Clone.h"
#include "engine/ui/Graphic.h"

namespace {
const engine::Vector3 kFrom{570, 0.5f, 0};
const engine::Vector3 kTo{-1570, 0.5f, 0};
}  // namespace

void RunScroll::Awake() {
    ZY_HOTFIX("RunScroll.Awake");
    m_BG = UIElement::Get<engine::Transform>(this, "viewport/content");
    m_TextScroll = UIElement::Find(this, "viewport/content/txt_scroll01");
}

void RunScroll::OnEnable() {
    ZY_HOTFIX("RunScroll.OnEnable");
    StartRun();
}

// The line and showTimer are kept, so enabling the element again carries on from where the line
// stopped.
void RunScroll::OnDisable() {
    ZY_HOTFIX("RunScroll.OnDisable");
    StopRoutine(m_Running);
    CloseNextRunTimer();
}

void RunScroll::ReRun() {
    ZY_HOTFIX("RunScroll.ReRun");
    StopRoutine(m_Running);
    CloseNextRunTimer();
    StartRun();
}

void RunScroll::StartRun() { m_Running = StartRoutine(Run()); }

engine::Routine RunScroll::Run() {
    if (!m_RunScroll) {
        NextRun();
        co_return;
    }
    // A run time below 1 would end the loop at once or divide by zero.
    if (m_RunTime < 1) m_RunTime = 35;
    while (showTimer < static_cast<float>(m_RunTime)) {
        co_await engine::WaitForEndOfFrame{};
        // Fetched anew after each wait, because the line may be destroyed meanwhile; the time runs
        // on regardless.
        if (engine::GameObject* line = m_RunScroll.get()) {
            const float t = showTimer / static_cast<float>(m_RunTime);
            // At 17.5 of 35 seconds t is 0.5, and x is 570 - 1070 = -500.
            line->transform()->SetLocalPosition(kFrom + (kTo - kFrom) * t);
        }
        showTimer += engine::Time::deltaTime();
    }
    if (engine::GameObject* line = m_RunScroll.get()) engine::Destroy(line);
    m_RunScroll = nullptr;
    NextRun();
}

void RunScroll::NextRun() {
    ZY_HOTFIX("RunScroll.NextRun");
    if (runScrollQueue.empty()) QueueMsg();
    while (!runScrollQueue.empty()) {
        RunScrollData data = std::move(runScrollQueue.front());
        runScrollQueue.pop_front();
        // A message that fails the end-time test is dropped for good, and the next one is tried.
        // The base CheckTime returns false, so a subclass must override it for a line to appear.
        if (!CheckTime(data.m_EndTime, false)) continue;
        m_RunScroll = CreateTextRScroll(data.m_Content);
        showTimer = 0;
        StartRun();
        return;
    }
    SetNextRunTimer(5);
}

engine::GameObject* RunScroll::CreateTextRScroll(const std::string& content) {
    ZY_HOTFIX_R("RunScroll.CreateTextRScroll", content);
    engine::GameObject* tpl = m_TextScroll.get();
    engine::Transform* bg = m_BG.get();
    if (!tpl || !bg) return nullptr;
    engine::GameObject* line = engine::Instantiate(tpl, bg->gameObject());
    if (!line) return nullptr;
    line->transform()->SetLocalPosition(kFrom);
    // The copy is activated explicitly, so the template itself can stay hidden.
    line->SetActive(true);
    if (auto* text = line->GetComponent<engine::UIText>()) text->SetText(content);
    return line;
}

void RunScroll::SetNextRunTimer(float countTime) {
    ZY_HOTFIX("RunScroll.SetNextRunTimer", countTime);
    m_NextRunTimerEnable = true;
    m_NextRunTimer = countTime;
}

void RunScroll::CloseNextRunTimer() {
    ZY_HOTFIX("RunScroll.CloseNextRunTimer");
    m_NextRunTimerEnable = false;
    m_NextRunTimer = 0;
}

void RunScroll::Update() {
    ZY_HOTFIX("RunScroll.Update");
    if (!m_NextRunTimerEnable) return;
    m_NextRunTimer -= engine::Time::deltaTime();
    if (m_NextRunTimer > 0) return;
    // Closed before NextRun, which may set the timer again; closing it afterwards would cancel the
    // new wait.
    CloseNextRunTimer();
    NextRun();
}
