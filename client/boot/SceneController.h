#pragma once
// The main-scene controller: the scene object "SceneController" of "Zy1Game". When
// the main scene starts it shows the loading page, starts the screen manager, waits
// for every pending load, releases what is no longer used and hides the page (which
// stays up until the login data are complete). The return to login destroys it by
// name.
#include <string>
#include <string_view>

#include "client/common/ComponentSingleton.h"

namespace engine {
class Transform;
}

class SceneController : public ComponentSingleton<SceneController> {
public:
    static constexpr const char* ENTER_MAIN_SCENE = "ENTER_MAIN_SCENE";

    // The "ENTER_MAIN_SCENE" callback (nothing raises it): loads the scene "UIManager".
    void OnEnterMainScene(int value);

protected:
    void OnInitialize() override;
    void OnFinalize() override;
    void Start() override;

private:
    engine::Routine StartUp();
};

// A component that only carries a constant of the boot object.
class GeneralExe : public engine::Behaviour {
public:
    static constexpr float m_ShowLockHintTime = 3.0f;
};

// Runs one routine to its end, then destroys its own scene object. Nothing calls it.
class RoutineRunner : public engine::Behaviour {
public:
    engine::RoutineHandle ProcessWork(engine::Routine routine);

private:
    engine::Routine Work(engine::Routine routine);
};

// Scene-object helpers.
class TransformExtension {
public:
    // The child of that name or path; failing that, the same search in each child in
    // order, depth first. Nothing when no object matches.
    static engine::Transform* FindChildByRecursive(engine::Transform* parent, std::string_view nameOrPath);
    static void ResetPosAndRotate(engine::Transform* transform);
};

// A descriptive note on a type; it has no behaviour.
struct InfoAttribute {
    std::string category;
    std::string description;
    std::string url;
};
