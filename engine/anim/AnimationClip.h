#pragma once
// Animation clips: curves over time that drive values of an object tree, and
// events that call methods by name at their times.
//
//   auto clip = engine::AnimationClip::FromJson("pop", R"({"length": 1, "curves": [
//       {"path": "Icon", "type": "Transform", "property": "m_LocalScale.x", "keys": [[0, 1], [0.5, 1.2], [1, 1]]}],
//       "events": [{"time": 0.5, "functionName": "OnPop"}]})", nullptr, &error);
//   clip->AddEvent({.time = 0.25f, .functionName = "Half"});   // shared by every player of the clip
//
// JSON: "length" (seconds; the last key when absent), "frameRate" (60), "wrapMode"
// ("Default", "Once", "Loop", "PingPong", "ClampForever"), "loop" (bool, same as
// "wrapMode": "Loop"), "curves", "events".
// A curve names its object by a path from the animated root ("" is the root),
// a component type ("GameObject", "Transform", "RectTransform", a graphic such as
// "Image", or any registered type) and a property:
//   GameObject   "m_IsActive"                          (step)
//   Transform    "m_LocalPosition.x|y|z", "localEulerAnglesRaw.x|y|z" (degrees), "m_LocalScale.x|y|z"
//   RectTransform also "m_AnchoredPosition.x|y", "m_SizeDelta.x|y"
//   a graphic    "m_Color.r|g|b|a"
//   any type     a registered float, int or bool field by name (ints and bools step)
// "keys" are [time, value] (linear between keys) or [time, value, inTangent,
// outTangent]. A sprite curve ("property": "m_Sprite") has "sprites":
// [[time, "sprite:name"], ...] resolved while the clip is read.
// An event: "time", "functionName", optional "stringParameter", "intParameter",
// "floatParameter".
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/assets/AssetFactory.h"
#include "engine/template/PersistentEvent.h"
#include "engine/tween/AnimationCurve.h"

namespace engine {

class Sprite;

enum class WrapMode { Default = 0, Once = 1, Loop = 2, PingPong = 4, ClampForever = 8 };

struct AnimationEvent {
    float time = 0;
    std::string functionName;
    std::string stringParameter;
    int32_t intParameter = 0;
    float floatParameter = 0;
    // The argument a receiving method gets: the text when given, else the float
    // when not 0, else the integer.
    CallArg argument() const;
};

// One animated property.
struct CurveBinding {
    std::string path, type, property;
    bool operator==(const CurveBinding&) const = default;
};

struct ClipCurve {
    CurveBinding binding;
    AnimationCurve curve;                         // float curves
    std::vector<std::pair<float, std::shared_ptr<Sprite>>> sprites;  // sprite curves, by time
    bool IsSprite() const { return binding.property == "m_Sprite"; }
};

class AnimationClip : public Asset {
public:
    explicit AnimationClip(std::string name = {}) : Asset(std::move(name)) {}
    static const std::string& StaticClassName();  // "AnimationClip"
    const std::string& ClassName() const override { return StaticClassName(); }

    // Null with `error` set when the text is not a clip; `resolver` (may be null)
    // resolves sprite references.
    static std::shared_ptr<AnimationClip> FromJson(std::string name, std::string_view json,
                                                   const AssetResolver* resolver, std::string* error);

    float length() const { return m_Length; }
    void SetLength(float seconds) { m_Length = seconds < 0 ? 0 : seconds; }
    float frameRate() const { return m_FrameRate; }
    WrapMode wrapMode() const { return m_WrapMode; }
    void SetWrapMode(WrapMode m) { m_WrapMode = m; }
    bool isLooping() const { return m_WrapMode == WrapMode::Loop || m_WrapMode == WrapMode::PingPong; }

    const std::vector<ClipCurve>& curves() const { return m_Curves; }
    // Adds or replaces the curve of that binding; the length grows to its last key.
    void SetCurve(CurveBinding binding, AnimationCurve curve);
    void SetSpriteCurve(CurveBinding binding, std::vector<std::pair<float, std::shared_ptr<Sprite>>> keys);

    // Events in time order (equal times in the order added).
    const std::vector<AnimationEvent>& events() const { return m_Events; }
    void AddEvent(AnimationEvent e);
    void SetEvents(std::vector<AnimationEvent> events);

    // Counts changes of curves, so players know to bind again.
    uint32_t version() const { return m_Version; }

private:
    float m_Length = 0;
    float m_FrameRate = 60;
    WrapMode m_WrapMode = WrapMode::Default;
    std::vector<ClipCurve> m_Curves;
    std::vector<AnimationEvent> m_Events;
    uint32_t m_Version = 0;
};

namespace detail {
// The events of `clip` passed while its play time moves from `from` to `to`
// (seconds; to >= from), copied in order (handlers may change the clip), once per pass of the clip: (from, to], with
// `from` itself included when `includeFrom` (a state just entered). Looping clips
// wrap; ping-pong clips run back on odd passes; others stop at their length.
// At most `maxPasses` passes are walked.
void CollectEvents(const AnimationClip& clip, bool looping, bool pingPong, double from, double to, bool includeFrom,
                   std::vector<AnimationEvent>& out, int maxPasses = 1000);
}  // namespace detail

}  // namespace engine
