#pragma once
// The component of the loading and connecting spinners' object (LoadingRoll,
// ConnectingRoll): shows the spinner page "page_roll" and closes or shows the
// spinner after a delay (delayed calls of its own steps, scaled time).
#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class AsyncOperation;
class GameObject;
}  // namespace engine

class WindowRoll : public engine::Behaviour {
public:
    void ShowPage();
    // After `showDelay` seconds: the loading spinner with a close delay of `closeDelay`.
    void ShowWaitLoading(float showDelay, float closeDelay);
    // After `closeDelay` seconds: closes the spinner that owns this object.
    void CloseWaitLoading(float closeDelay);
    // Keeps the spinner while a scene load runs, counting a shown percentage up
    // by one a frame towards the load's progress; at 100 it lets the scene
    // activate and destroys the spinner. Without an operation it destroys it at once.
    engine::Routine Loading(std::shared_ptr<engine::AsyncOperation> sceneLoad);
    // The same over a download's progress (0 to 1), without the activation steps.
    engine::Routine Loading(std::function<float()> downloadProgress);

    // The percentage shown by a running Loading routine.
    int DisplayPercent() const { return m_Display; }

    engine::Ref<engine::GameObject> m_PageRoll;
    float m_closeAfterSeconds = 0;

protected:
    void Awake() override;

private:
    void _ShowWaitLoading();
    void _CloseWaitLoading();
    engine::Routine Count(std::function<float()> progress, std::shared_ptr<engine::AsyncOperation> sceneLoad);
    int m_Display = 0;
};

namespace ZyUI {
using ::WindowRoll;
}  // namespace ZyUI
