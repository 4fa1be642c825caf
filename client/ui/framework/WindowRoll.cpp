/*
 * Drives the spinner's object: delayed opening and closing, and a percentage that follows a load.
 * The delayed steps hand over to LoadingRoll or ConnectingRoll. Both Loading overloads reduce
 * their source to a progress function and share Count, which ends by destroying the object.
 */
#include "client/ui/framework/WindowRoll.h"

#include "client/ui/framework/LoadingRoll.h"
#include "client/ui/framework/UIElement.h"
#include "engine/core/AsyncOperation.h"
#include "engine/core/GameObject.h"
#include "engine/core/HotPatch.h"
#include "engine/core/Transform.h"

void WindowRoll::Awake() {
    m_PageRoll = UIElement::Find(this, "page_roll");
}

void WindowRoll::ShowPage() {
    ZY_HOTFIX("WindowRoll.ShowPage");
    if (engine::GameObject* page = m_PageRoll.get()) page->SetActive(true);
}

void WindowRoll::ShowWaitLoading(float showDelay, float closeDelay) {
    ZY_HOTFIX("WindowRoll.ShowWaitLoading", showDelay, closeDelay);
    // Stored in a member because the delayed step takes no argument.
    m_closeAfterSeconds = closeDelay;
    Invoke("_ShowWaitLoading", showDelay, [this] { _ShowWaitLoading(); });
}

void WindowRoll::_ShowWaitLoading() { LoadingRoll::ShowWaitLoading(m_closeAfterSeconds); }

void WindowRoll::CloseWaitLoading(float closeDelay) {
    ZY_HOTFIX("WindowRoll.CloseWaitLoading", closeDelay);
    Invoke("_CloseWaitLoading", closeDelay, [this] { _CloseWaitLoading(); });
}

void WindowRoll::_CloseWaitLoading() {
    // The object can belong to either spinner, so its owner is found by comparing; with neither,
    // nothing is closed.
    if (LoadingRoll::Window() == this) LoadingRoll::CloseWaitLoading();
    else if (ConnectingRoll::Window() == this) ConnectingRoll::CloseWaitLoading();
}

engine::Routine WindowRoll::Loading(std::shared_ptr<engine::AsyncOperation> sceneLoad) {
    if (!sceneLoad) {
        engine::Destroy(gameObject());
        return {};
    }
    sceneLoad->allowSceneActivation = false;
    // The raw pointer is taken before sceneLoad moves into Count, whose parameter keeps the
    // operation alive as long as the routine runs.
    engine::AsyncOperation* op = sceneLoad.get();
    return Count([op] { return op->progress(); }, std::move(sceneLoad));
}

engine::Routine WindowRoll::Loading(std::function<float()> downloadProgress) {
    if (!downloadProgress) {
        engine::Destroy(gameObject());
        return {};
    }
    return Count(std::move(downloadProgress), nullptr);
}

engine::Routine WindowRoll::Count(std::function<float()> progress, std::shared_ptr<engine::AsyncOperation> sceneLoad) {
    m_Display = 0;
    for (;;) {
        const float p = progress();
        // A progress of 0.5 gives a target of 50; from 0.9 on the target is 100.
        const int target = p < 0.9f ? static_cast<int>(p * 100) : 100;
        // The target is read again only once the shown value has caught up with it.
        while (m_Display < target) {
            ++m_Display;
            co_await engine::NextFrame{};
        }
        if (target >= 100) break;
        // Without this wait, a load that makes no progress would spin here without giving up the
        // frame.
        co_await engine::NextFrame{};
    }
    if (sceneLoad) sceneLoad->allowSceneActivation = true;
    engine::Destroy(gameObject());
}
