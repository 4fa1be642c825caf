#pragma once
// Engine internal: the properties a set of clips animates on one object tree,
// resolved once, and the pose blended from weighted clip samples each frame.
//
//   bindings.AddClip(clip);              // slots in order of adding
//   bindings.Bind(root);                 // finds the targets, reads their values as defaults
//   bindings.BeginPose(true);
//   bindings.BeginLayer();  bindings.Accumulate(0, t, 1);  bindings.EndLayer(1);
//   bindings.ApplyPose();                // writes only what some clip animated
//
// A channel that a layer's clips animate with a total weight below 1 blends
// with what lies beneath (the lower layers, else the value found at bind
// time); steps (active flags, sprites, ints, bools) take the heaviest clip's
// value. Targets destroyed since the bind are skipped.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Ref.h"

namespace engine {
class Behaviour;
class Component;
class GameObject;
class Sprite;
struct FieldInfo;
}  // namespace engine

namespace engine::detail {

class AnimationBindings {
public:
    // Registers the clip's curves (once per clip); returns its slot.
    int AddClip(const std::shared_ptr<AnimationClip>& clip);
    int SlotOf(const AnimationClip* clip) const;
    const std::shared_ptr<AnimationClip>& clip(int slot) const { return m_Clips[static_cast<size_t>(slot)].clip; }
    int clipCount() const { return static_cast<int>(m_Clips.size()); }
    void Clear();

    void Bind(GameObject* root);
    bool IsBound() const { return m_Bound; }
    // A clip's curves changed since the bind (curves set at run time).
    bool IsStale() const;

    // With `writeDefaults`, channels no clip animates this frame go back to their
    // bind-time values (an animator's controller); else they keep what they have.
    void BeginPose(bool writeDefaults);
    void BeginLayer();
    // Samples the clip at `time` seconds (already wrapped) with `weight`.
    void Accumulate(int slot, float time, float weight);
    void EndLayer(float layerWeight);
    void ApplyPose();

    // The curves with a target, of all bound channels (for tests and tools).
    size_t boundChannelCount() const;

private:
    enum class Kind : uint8_t {
        Missing, Position, Rotation, Scale, AnchoredPosition, SizeDelta, Color, GroupAlpha, Active, Sprite, Float, Int, Bool
    };
    struct Group {
        std::string path, type, property;  // property without its ".x" part
        Kind kind = Kind::Missing;
        Ref<GameObject> object;
        Ref<Component> component;
        const FieldInfo* field = nullptr;
        int first = 0, count = 1;  // channels
        bool Steps() const { return kind == Kind::Active || kind == Kind::Sprite || kind == Kind::Int || kind == Kind::Bool; }
    };
    struct Channel {
        int group = 0;
        float base = 0;      // value at bind time
        bool hasBase = false;
        float pose = 0;      // the pose being built
        bool posed = false;  // some layer animated it this frame
        float sum = 0, weight = 0, best = -1;
    };
    struct CurveRef {
        int curve = 0;    // index in the clip's curves
        int channel = 0;  // -1: nothing to animate
        std::vector<std::pair<float, int>> sprites;  // sprite keys as indices into m_Sprites
    };
    struct ClipSlot {
        std::shared_ptr<AnimationClip> clip;
        uint32_t version = 0;
        std::vector<CurveRef> curves;
    };

    int ChannelOf(const CurveBinding& b);
    int SpriteIndex(const std::shared_ptr<Sprite>& s);
    void ResolveGroup(Group& g, GameObject* root);
    void ReadBase(Group& g);

    std::vector<ClipSlot> m_Clips;
    std::vector<Group> m_Groups;
    std::vector<Channel> m_Channels;
    std::vector<std::shared_ptr<Sprite>> m_Sprites{nullptr};  // [0]: no sprite
    std::vector<int> m_LayerTouched;                          // channels the current layer animated
    bool m_Bound = false;
};

// Sends an animation event to every component of the object whose registered
// type has a method of its function name; warns when none has. False when the
// `alive` handle died while it ran.
bool SendAnimationEvent(GameObject* target, const AnimationEvent& e, const Ref<Behaviour>& alive,
                        std::vector<Component*>& scratch);

}  // namespace engine::detail
