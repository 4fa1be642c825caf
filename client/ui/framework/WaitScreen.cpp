/*
 * Builds the wait overlay in code and decides once per frame when a wait ends. Each StartWait
 * shows the object through Begin, stores its end condition and sets the mode; Update then polls by
 * that mode and calls StopWait, which clears the state and hides the object. m_Predicate serves
 * both modes: the function to run at time-up in a timed wait, the condition to test in an event
 * wait.
 */
#include "client/ui/framework/WaitScreen.h"

#include "client/assets/IResources.h"
#include "engine/assets/Texture.h"
#include "engine/core/GameObject.h"
#include "engine/core/HotPatch.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

void WaitScreen::OnInitialize() {
    engine::GameObject* go = gameObject();
    if (!go->parent()) engine::DontDestroyOnLoad(go);
    if (!go->GetComponent<engine::RectTransform>()) go->AddComponent<engine::RectTransform>();
    auto* canvas = go->AddComponent<engine::Canvas>();
    canvas->SetRenderMode(engine::RenderMode::ScreenSpaceOverlay);
    canvas->SetSortingOrder(25);
    m_LoadingScreen = canvas;
    auto* scaler = go->AddComponent<engine::CanvasScaler>();
    scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({720, 1280});
    auto* backdrop = go->AddComponent<engine::RawImage>();
    // Alpha 150/255 is about 0.59, so the screen behind stays dimly visible.
    backdrop->SetColor(engine::Color(0, 0, 0, 150.0f / 255.0f));
    backdrop->SetRaycastTarget(true);
    m_RawImage = backdrop;
    go->AddComponent<engine::GraphicRaycaster>();
    engine::GameObject* cursor = engine::GameObject::Create("waitCursor", go);
    auto* rect = cursor->AddComponent<engine::RectTransform>();
    auto* image = cursor->AddComponent<engine::Image>();
    image->SetSprite(IResources::Load<engine::Sprite>("Dynamic/ef_e000301"));
    image->SetRaycastTarget(false);  // only the backdrop catches presses
    rect->SetSizeDelta({128, 128});
    rect->SetLocalPosition(engine::Vector3::zero());
    m_WaitCursorTs = rect;
    // Hidden only after everything is built; Begin shows it again.
    go->SetActive(false);
}

void WaitScreen::Begin(bool backdrop) {
    // Counts starts from every overload, so Update can tell whether a time-up function began a new
    // wait.
    ++m_Starts;
    gameObject()->SetActive(true);
    // Only the backdrop is switched; the cursor is a separate child object and shows either way.
    if (engine::RawImage* image = m_RawImage.get()) image->SetEnabled(backdrop);
}

void WaitScreen::StartWait(bool backdrop, float seconds) {
    ZY_HOTFIX("WaitScreen.StartWait", backdrop, seconds);
    StartWait(backdrop, seconds, nullptr);
}

void WaitScreen::StartWait(bool backdrop, float seconds, std::function<bool()> onTimeUp) {
    ZY_HOTFIX("WaitScreen.StartWait", backdrop, seconds);
    Begin(backdrop);
    SetTimer(seconds);
    m_Predicate = std::move(onTimeUp);
    m_WaitingType = EWaitingType::eWT_Timer;
}

// Leaves the timer fields as they are, since this mode does not read them. With an empty predicate
// the wait lasts until StopWait or another start.
void WaitScreen::StartWait(bool backdrop, std::function<bool()> predicate) {
    ZY_HOTFIX("WaitScreen.StartWait", backdrop);
    Begin(backdrop);
    m_Predicate = std::move(predicate);
    m_WaitingType = EWaitingType::eWT_Event;
}

void WaitScreen::StopWait() {
    ZY_HOTFIX("WaitScreen.StopWait");
    SetTimer(0);
    m_Predicate = nullptr;
    gameObject()->SetActive(false);
    m_WaitingType = EWaitingType::eWT_None;
}

void WaitScreen::SetTimer(float seconds) {
    ZY_HOTFIX("WaitScreen.SetTimer", seconds);
    m_WaitingTimer = 0;
    m_WaitTime = seconds;
}

// Tests before adding the frame, so the end comes one call after the total is reached. With 1 s
// and frames of 0.4 s, three calls return false (0.4, 0.8, 1.2) and the fourth returns true. Zero
// or negative seconds are up on the first call.
bool WaitScreen::IsTimeUp() {
    ZY_HOTFIX_R("WaitScreen.IsTimeUp");
    if (!(m_WaitTime > m_WaitingTimer)) return true;
    const float dt = engine::Time::deltaTime();
    // Turns 400 degrees per second whatever the frame rate: a 0.05 s frame gives -20 degrees.
    if (engine::Transform* cursor = m_WaitCursorTs.get())
        cursor->SetLocalRotation(cursor->localRotation() * engine::Quaternion::Euler({0, 0, dt * -400.0f}));
    m_WaitingTimer += dt;
    return false;
}

bool WaitScreen::IsEventReached() {
    ZY_HOTFIX_R("WaitScreen.IsEventReached");
    return m_Predicate && m_Predicate();
}

void WaitScreen::Update() {
    switch (m_WaitingType) {
        case EWaitingType::eWT_Timer:
            if (IsTimeUp()) {
                // The function may start another wait, which then goes on.
                const uint32_t started = m_Starts;
                // Runs a copy, because the function may call StartWait or StopWait, which
                // overwrite m_Predicate while it is still executing.
                if (std::function<bool()> onTimeUp = m_Predicate) onTimeUp();
                // An unchanged count means no new wait began; stopping without this test would end
                // the one just started.
                if (m_Starts == started) StopWait();
            }
            break;
        case EWaitingType::eWT_Event:
            if (IsEventReached()) StopWait();
            break;
        case EWaitingType::eWT_None:
            break;
    }
}
