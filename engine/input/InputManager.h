#pragma once
// Virtual axes and buttons: names that game data and scripts use instead of
// keys ("Horizontal", "Fire1"), each with a negative and a positive key (and
// alternates) and how it moves. The runtime starts with the defaults; an
// input settings asset ("InputSettings", JSON) replaces them:
//
//   {"axes": [{"name": "Horizontal", "negativeButton": "left", "positiveButton": "right",
//              "altNegativeButton": "a", "altPositiveButton": "d",
//              "gravity": 3, "dead": 0.001, "sensitivity": 3, "snap": true, "invert": false}]}
//
// Several axes may share a name: the one moved furthest answers. Values move
// once per frame in unscaled time: towards the held direction at
// `sensitivity` per second (from 0 first when `snap` and turning round),
// back to 0 at `gravity` per second; below `dead` they read 0.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/ui/Input.h"

namespace engine {

struct InputAxis {
    std::string name;
    std::string negativeButton, positiveButton, altNegativeButton, altPositiveButton;  // key names
    float gravity = 3.0f;
    float dead = 0.001f;
    float sensitivity = 3.0f;
    bool snap = false;
    bool invert = false;
};

class InputSettings : public Asset {
public:
    explicit InputSettings(std::string name = {}) : Asset(std::move(name)) {}
    static const std::string& StaticClassName();
    const std::string& ClassName() const override { return StaticClassName(); }
    // Null, with an error logged, for text that is not such settings (an axis
    // without a name, a key name no key has).
    static std::shared_ptr<InputSettings> FromJson(std::string name, std::string_view json);
    std::vector<InputAxis> axes;
};

class InputManager {
public:
    // "Horizontal" (left/right, a/d), "Vertical" (down/up, s/w), "Fire1"
    // (left ctrl, mouse 0), "Submit" (return, enter), "Cancel" (escape).
    static std::vector<InputAxis> DefaultAxes();
    // The current runtime's axes.
    static const std::vector<InputAxis>& axes();
    static void SetAxes(std::vector<InputAxis> axes);
    static void Apply(const InputSettings& settings) { SetAxes(settings.axes); }

    // Key names as settings and scripts write them; None for a name no key has.
    static KeyCode KeyFromName(std::string_view name);
    // The name of a key ("" for None).
    static std::string NameOfKey(KeyCode key);
};

// Registers the "InputSettings" asset reader. Later calls do nothing.
void RegisterInputTypes();

}  // namespace engine
