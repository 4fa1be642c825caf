/*
 * Brings up the main scene behind the loading page, and holds two independent helpers: a runner
 * that removes its object when its routine ends, and transform utilities. The controller's
 * start-up is a coroutine whose steps wait for each other, so the page covers them all.
 */
#include "client/boot/SceneController.h"

#include "client/assets/ResourceLoader.h"
#include "client/common/EventNote.h"
#include "client/boot/LoadingUI.h"
#include "client/boot/SceneLoader.h"
#include "client/ui/framework/UIManager.h"
#include "engine/core/Application.h"
#include "engine/core/HotPatch.h"
#include "engine/core/Transform.h"

void SceneController::OnInitialize() {
    ZY_HOTFIX("SceneController.OnInitialize");
    EventNote::Add<int>(ENTER_MAIN_SCENE, Message<int>(this, &SceneController::OnEnterMainScene));
}

void SceneController::OnFinalize() {
    ZY_HOTFIX("SceneController.OnFinalize");
    // Names the same object and method as the Add in OnInitialize, so the two must change
    // together.
    EventNote::Remove<int>(ENTER_MAIN_SCENE, Message<int>(this, &SceneController::OnEnterMainScene));
    Forget();
}

void SceneController::OnEnterMainScene(int value) {
    ZY_HOTFIX("SceneController.OnEnterMainScene", value);
    SceneLoader::LoadScene("UIManager");
}

void SceneController::Start() {
    ZY_HOTFIX("SceneController.Start");
    StartRoutine(StartUp());
}

engine::Routine SceneController::StartUp() {
    engine::Application::SetTargetFrameRate(30);
    LoadingUI::Show(true);
    if (UIManager* screens = UIManager::main.get()) co_await screens->Init();
    if (ILoadAdapter* loader = ResourceLoader::Adapter()) co_await loader->WaitLoading();
    // Runs after the pending loads have ended, so what they brought in is settled before unused
    // resources are released.
    co_await ResourceLoader::ReleaseUnUsed();
    // Takes effect here only if the login data are already complete; otherwise LoginLoadingFinish
    // hides the page later.
    LoadingUI::Show(false);
}

engine::RoutineHandle RoutineRunner::ProcessWork(engine::Routine routine) {
    ZY_HOTFIX_R("RoutineRunner.ProcessWork");
    // The handle returned belongs to the wrapper, so it also covers the destruction of the object
    // after the given routine.
    return StartRoutine(Work(std::move(routine)));
}

engine::Routine RoutineRunner::Work(engine::Routine routine) {
    co_await std::move(routine);
    engine::Destroy(gameObject());
}

engine::Transform* TransformExtension::FindChildByRecursive(engine::Transform* parent, std::string_view nameOrPath) {
    if (!parent) return nullptr;
    // Tried before any descent: with children "a" (holding its own "icon") and "icon", a search
    // for "icon" gives the direct child, not "a/icon".
    if (engine::Transform* hit = parent->Find(nameOrPath)) return hit;
    for (int i = 0; i < parent->childCount(); ++i)
        if (engine::Transform* hit = FindChildByRecursive(parent->GetChild(i), nameOrPath)) return hit;
    return nullptr;
}

void TransformExtension::ResetPosAndRotate(engine::Transform* transform) {
    if (!transform) return;
    // The scale is left as it is.
    transform->SetLocalPosition(engine::Vector3{});
    transform->SetLocalRotation(engine::Quaternion::identity());
}
