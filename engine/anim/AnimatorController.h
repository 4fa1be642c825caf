#pragma once
// Animator controllers: the state machine an Animator runs. Parameters, layers
// of states that play clips, and transitions with conditions, exit times and
// durations. An asset shared by every animator that uses it.
//
// JSON (asset class "AnimatorController"):
//   {"parameters": [{"name": "go", "type": "Trigger"}, {"name": "mouthid", "type": "Int", "default": 0}],
//    "clips": [<clip>, ...],                       // embedded clips (see AnimationClip.h)
//    "layers": [{"name": "Base Layer", "weight": 1, "defaultState": "idle",
//      "states": [{"name": "idle", "clip": "idle", "speed": 1, "speedParameter": "", "tag": ""}],
//      "anyStateTransitions": [<transition without "from">],
//      "transitions": [{"from": "idle", "to": "pop", "conditions": [{"parameter": "go", "mode": "If"}],
//                       "hasExitTime": false, "exitTime": 0.75, "duration": 0.25,
//                       "fixedDuration": false, "offset": 0}]}]}
// Parameter types: "Float", "Int", "Bool", "Trigger". Condition modes: "If",
// "IfNot" (bools and triggers), "Greater", "Less" (numbers), "Equals",
// "NotEqual" (ints), with "threshold". A state's "clip" names an embedded clip
// or, as "AnimationClip:name", a clip asset; a state without a clip lasts 1 s.
// "duration" is a fraction of the source state's length unless "fixedDuration";
// "offset" is the normalised time the destination starts at; an any-state
// transition with "canTransitionToSelf": false leaves its destination alone.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/assets/Asset.h"
#include "engine/assets/AssetFactory.h"

namespace engine {

// The hash animators know states and parameters by: the CRC-32 of the UTF-8
// name, as a signed 32-bit value (Animator::StringToHash).
int32_t AnimatorHash(std::string_view name);

enum class AnimatorControllerParameterType { Float = 1, Int = 3, Bool = 4, Trigger = 9 };

struct AnimatorControllerParameter {
    std::string name;
    int32_t nameHash = 0;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
    float defaultFloat = 0;
    int32_t defaultInt = 0;
    bool defaultBool = false;
};

enum class AnimatorConditionMode { If = 1, IfNot = 2, Greater = 3, Less = 4, Equals = 6, NotEqual = 7 };

struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    int parameter = -1;  // index into the controller's parameters
    float threshold = 0;
};

struct AnimatorTransition {
    int destination = -1;  // state index in the layer
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 0.75f;
    float duration = 0.25f;
    bool fixedDuration = false;
    float offset = 0;
    bool canTransitionToSelf = true;  // any-state transitions only
};

struct AnimatorState {
    std::string name;
    int32_t nameHash = 0;      // of the name
    int32_t fullPathHash = 0;  // of "Layer.State"
    int32_t tagHash = 0;
    std::shared_ptr<AnimationClip> clip;
    float speed = 1;
    int speedParameter = -1;  // a float parameter that multiplies the speed
    std::vector<AnimatorTransition> transitions;
    // A clip's length (one frame at least), or 1 s for an empty state.
    float length() const {
        if (!clip) return 1.0f;
        return clip->length() > 0 ? clip->length() : 1.0f / clip->frameRate();
    }
    bool loop() const { return clip && clip->isLooping(); }
};

struct AnimatorControllerLayer {
    std::string name;
    float defaultWeight = 1;
    int defaultState = 0;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> anyStateTransitions;
    int FindState(int32_t hash) const;  // by name or full-path hash; -1 when none
};

class AnimatorController : public Asset {
public:
    explicit AnimatorController(std::string name = {}) : Asset(std::move(name)) {}
    static const std::string& StaticClassName();  // "AnimatorController"
    const std::string& ClassName() const override { return StaticClassName(); }

    // Null with `error` set when the text is not a controller.
    static std::shared_ptr<AnimatorController> FromJson(std::string name, std::string_view json,
                                                        const AssetResolver* resolver, std::string* error);

    const std::vector<AnimatorControllerParameter>& parameters() const { return m_Parameters; }
    const std::vector<AnimatorControllerLayer>& layers() const { return m_Layers; }
    // Every clip its states play, each once, in state order.
    const std::vector<std::shared_ptr<AnimationClip>>& animationClips() const { return m_Clips; }
    int FindParameter(int32_t hash) const;

    // Building in code (tools and tests): parameters and layers as the JSON has them.
    int AddParameter(std::string name, AnimatorControllerParameterType type);
    AnimatorControllerLayer& AddLayer(std::string name);
    // Adds a state to a layer; its clip joins animationClips().
    AnimatorState& AddState(int layer, std::string name, std::shared_ptr<AnimationClip> clip);

private:
    std::vector<AnimatorControllerParameter> m_Parameters;
    std::vector<AnimatorControllerLayer> m_Layers;
    std::vector<std::shared_ptr<AnimationClip>> m_Clips;
};

}  // namespace engine
