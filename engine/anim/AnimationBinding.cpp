/*
 * Turns the curves of many clips into one flat table of float channels, blends weighted samples in
 * it and writes the result to the object tree. AddClip splits a property such as a position into a
 * group with a run of neighbouring channels, shared by the clips that animate it; Bind finds the
 * object and component behind each group and reads the starting values. For a frame, BeginPose
 * resets the pose, Accumulate adds samples to the current layer, EndLayer mixes the layer into the
 * pose and ApplyPose writes it out. Groups without a target stay in the table as Missing and are
 * skipped. SendAnimationEvent, apart from that table, calls event handlers by name.
 */
#include "engine/anim/AnimationBinding.h"

#include <cmath>

#include "engine/assets/Texture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/text/Format.h"
#include "engine/core/Transform.h"
#include "engine/template/TypeRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine::detail {

namespace {

// Vector and colour letters share indices, so ".y" and ".g" are both 1; -1 marks a suffix that is
// no component.
int ComponentIndex(char c) {
    switch (c) {
        case 'x': case 'r': return 0;
        case 'y': case 'g': return 1;
        case 'z': case 'b': return 2;
        case 'w': case 'a': return 3;
        default: return -1;
    }
}

// Decides how many neighbouring channels ChannelOf reserves. It must cover the component indices
// ApplyPose reads for that property, or the read would land in the next group's channels.
int ChannelCountOf(const std::string& property) {
    if (property == "m_LocalPosition" || property == "localEulerAnglesRaw" || property == "m_LocalScale") return 3;
    if (property == "m_AnchoredPosition" || property == "m_SizeDelta") return 2;
    if (property == "m_Color") return 4;
    return 1;
}

// Steps hold the value of the last key at or before t (the first before it).
float StepValue(const AnimationCurve& curve, float t) {
    const auto& keys = curve.keys();
    if (keys.empty()) return 0;
    float v = keys.front().value;
    for (const Keyframe& k : keys) {
        // Relies on keys in time order. A key exactly at t already counts: with values 5, 7 and 9
        // at times 0, 1 and 2, t = 1 gives 7 and so does 1.5.
        if (k.time > t) break;
        v = k.value;
    }
    return v;
}

}  // namespace

int AnimationBindings::AddClip(const std::shared_ptr<AnimationClip>& clip) {
    if (!clip) return -1;
    // A clip registered twice shares one slot, as it's told apart by pointer and not by name.
    if (int s = SlotOf(clip.get()); s >= 0) return s;
    ClipSlot slot;
    slot.clip = clip;
    slot.version = clip->version();
    const auto& curves = clip->curves();
    slot.curves.reserve(curves.size());
    for (size_t i = 0; i < curves.size(); ++i) {
        CurveRef r;
        r.curve = static_cast<int>(i);
        // May be -1 for a property whose component doesn't exist; Accumulate skips such a curve.
        r.channel = ChannelOf(curves[i].binding);
        if (curves[i].IsSprite())
            for (auto& [t, sprite] : curves[i].sprites) r.sprites.emplace_back(t, SpriteIndex(sprite));
        slot.curves.push_back(std::move(r));
    }
    m_Clips.push_back(std::move(slot));
    // New groups have no target yet, so the caller must Bind again before posing.
    m_Bound = false;
    return static_cast<int>(m_Clips.size()) - 1;
}

int AnimationBindings::SlotOf(const AnimationClip* clip) const {
    for (size_t i = 0; i < m_Clips.size(); ++i)
        if (m_Clips[i].clip.get() == clip) return static_cast<int>(i);
    return -1;
}

void AnimationBindings::Clear() {
    m_Clips.clear();
    m_Groups.clear();
    m_Channels.clear();
    // Entry 0 stays in place as "no sprite", so that a null sprite finds index 0.
    m_Sprites.assign(1, nullptr);
    m_LayerTouched.clear();
    m_Bound = false;
}

bool AnimationBindings::IsStale() const {
    // Each slot holds the clip version seen by AddClip; SetCurve and SetSpriteCurve raise the
    // clip's own.
    for (auto& s : m_Clips)
        if (s.clip->version() != s.version) return true;
    return false;
}

// Gives a sprite a small number that can travel through the float channels; ApplyPose turns it
// back into the sprite.
int AnimationBindings::SpriteIndex(const std::shared_ptr<Sprite>& s) {
    for (size_t i = 0; i < m_Sprites.size(); ++i)
        if (m_Sprites[i] == s) return static_cast<int>(i);
    m_Sprites.push_back(s);
    return static_cast<int>(m_Sprites.size()) - 1;
}

// Finds or creates the channel for a curve. "m_LocalPosition.y" splits into base "m_LocalPosition"
// and component 1; when that group's channels start at 4, the result is 5. Clips that animate the
// same path, type and base get the same channels, which is what lets them blend.
int AnimationBindings::ChannelOf(const CurveBinding& b) {
    std::string base = b.property;
    int component = 0;
    const size_t dot = base.rfind('.');
    // Only a single letter after the last dot is a component; a longer ending stays part of the
    // property name.
    if (dot != std::string::npos && dot + 2 == base.size()) {
        component = ComponentIndex(base.back());
        base.resize(dot);
        if (component < 0) return -1;
    }
    for (auto& g : m_Groups)
        if (g.path == b.path && g.type == b.type && g.property == base)
            return component < g.count ? g.first + component : -1;
    Group g;
    g.path = b.path;
    g.type = b.type;
    g.property = base;
    g.count = ChannelCountOf(base);
    g.first = static_cast<int>(m_Channels.size());
    // Checked before the group is stored, so "m_AnchoredPosition.z" (component 2 of 2 channels)
    // adds nothing to the table.
    if (component >= g.count) return -1;
    const int group = static_cast<int>(m_Groups.size());
    m_Groups.push_back(std::move(g));
    // The group's channels are appended together, so that first + i reaches component i.
    for (int i = 0; i < m_Groups.back().count; ++i) m_Channels.push_back(Channel{group});
    return m_Groups.back().first + component;
}

void AnimationBindings::ResolveGroup(Group& g, GameObject* root) {
    // Start from nothing: on a rebind, a target that is gone must not leave the old handles
    // behind.
    g.kind = Kind::Missing;
    g.object.reset();
    g.component.reset();
    g.field = nullptr;
    GameObject* go = root;
    if (!g.path.empty()) {
        Transform* t = root->transform()->Find(g.path);
        go = t ? t->gameObject() : nullptr;
    }
    if (!go) return;
    g.object = go;
    const std::string& p = g.property;
    // No component is set for an active flag, which is why ApplyPose lets Kind::Active through
    // without one.
    if (g.type == "GameObject") {
        if (p == "m_IsActive") g.kind = Kind::Active;
        return;
    }
    if (g.type == "Transform" || g.type == "RectTransform") {
        Transform* t = go->transform();
        g.component = t;
        if (p == "m_LocalPosition") g.kind = Kind::Position;
        else if (p == "localEulerAnglesRaw") g.kind = Kind::Rotation;
        else if (p == "m_LocalScale") g.kind = Kind::Scale;
        else if (dynamic_cast<RectTransform*>(t) && p == "m_AnchoredPosition") g.kind = Kind::AnchoredPosition;
        else if (dynamic_cast<RectTransform*>(t) && p == "m_SizeDelta") g.kind = Kind::SizeDelta;
        return;
    }
    const TypeInfo* info = TypeRegistry::Find(g.type);
    if (!info) return;
    Component* target = nullptr;
    // With several components of the type on the object, the first in the list is animated.
    for (auto& c : go->components())
        if (info->Is(c.get())) {
            target = c.get();
            break;
        }
    if (!target) return;
    g.component = target;
    // The kinds with a getter come before the registered fields: ReadBase can read them, so they
    // have a value to blend from. A field that is a list or of another type leaves the group
    // Missing.
    if (p == "m_Color" && dynamic_cast<Graphic*>(target)) g.kind = Kind::Color;
    else if (p == "m_Alpha" && dynamic_cast<CanvasGroup*>(target)) g.kind = Kind::GroupAlpha;
    else if (p == "m_Sprite" && dynamic_cast<Image*>(target)) g.kind = Kind::Sprite;
    else if (const FieldInfo* f = info->FindField(p); f && !f->list) {
        g.field = f;
        if (f->kind == FieldKind::Float) g.kind = Kind::Float;
        else if (f->kind == FieldKind::Int) g.kind = Kind::Int;
        else if (f->kind == FieldKind::Bool) g.kind = Kind::Bool;
    }
}

// Stores what the target shows now as each channel's base, the value that weak layers blend with
// and that BeginPose can restore.
void AnimationBindings::ReadBase(Group& g) {
    float v[4] = {0, 0, 0, 0};
    bool known = true;
    GameObject* go = g.object.get();
    Component* c = g.component.get();
    switch (g.kind) {
        case Kind::Position: { Vector3 p = static_cast<Transform*>(c)->localPosition(); v[0] = p.x; v[1] = p.y; v[2] = p.z; break; }
        case Kind::Rotation: { Vector3 e = static_cast<Transform*>(c)->localEulerAngles(); v[0] = e.x; v[1] = e.y; v[2] = e.z; break; }
        case Kind::Scale: { Vector3 s = static_cast<Transform*>(c)->localScale(); v[0] = s.x; v[1] = s.y; v[2] = s.z; break; }
        case Kind::AnchoredPosition: { Vector2 a = static_cast<RectTransform*>(c)->anchoredPosition(); v[0] = a.x; v[1] = a.y; break; }
        case Kind::SizeDelta: { Vector2 s = static_cast<RectTransform*>(c)->sizeDelta(); v[0] = s.x; v[1] = s.y; break; }
        case Kind::Color: { Color k = static_cast<Graphic*>(c)->color(); v[0] = k.r; v[1] = k.g; v[2] = k.b; v[3] = k.a; break; }
        case Kind::GroupAlpha: v[0] = static_cast<CanvasGroup*>(c)->alpha(); break;
        case Kind::Active: v[0] = go->activeSelf() ? 1.0f : 0.0f; break;
        // Enters the image's present sprite in the table, so that the base is an index like the
        // sprite keys.
        case Kind::Sprite: v[0] = static_cast<float>(SpriteIndex(static_cast<Image*>(c)->sprite())); break;
        default: known = false; break;  // registered fields are set, never read
    }
    for (int i = 0; i < g.count; ++i) {
        Channel& ch = m_Channels[static_cast<size_t>(g.first + i)];
        ch.base = v[i];
        // Without a known base, BeginPose has no default to write and EndLayer normalises by
        // weight instead of blending.
        ch.hasBase = known;
    }
}

void AnimationBindings::Bind(GameObject* root) {
    m_Bound = false;
    if (IsStale()) {
        // Curves changed: rebuild the channel table from the clips as they are now.
        std::vector<std::shared_ptr<AnimationClip>> clips;
        // Clear drops the slots, so the clips are held here. They are added back in the same order
        // and each gets its old slot number.
        for (auto& s : m_Clips) clips.push_back(s.clip);
        Clear();
        for (auto& c : clips) AddClip(c);
    }
    if (!root) return;
    for (auto& g : m_Groups) {
        ResolveGroup(g, root);
        ReadBase(g);
    }
    // A channel enters the list at most once per layer, so this room is enough and posing needn't
    // allocate.
    m_LayerTouched.reserve(m_Channels.size());
    m_Bound = true;
}

size_t AnimationBindings::boundChannelCount() const {
    size_t n = 0;
    // Counts whole groups: a lone curve on "m_LocalPosition.x" adds 3.
    for (auto& g : m_Groups)
        if (g.kind != Kind::Missing) n += static_cast<size_t>(g.count);
    return n;
}

void AnimationBindings::BeginPose(bool writeDefaults) {
    for (auto& ch : m_Channels) {
        // Marking a channel as posed makes ApplyPose write its base even when no layer touches it.
        ch.posed = writeDefaults && ch.hasBase && m_Groups[static_cast<size_t>(ch.group)].kind != Kind::Missing;
        ch.pose = ch.base;
    }
}

void AnimationBindings::BeginLayer() {
    // EndLayer has already reset its channels; this clears what a layer without an EndLayer left
    // behind.
    for (int c : m_LayerTouched) {
        Channel& ch = m_Channels[static_cast<size_t>(c)];
        ch.sum = 0;
        ch.weight = 0;
        ch.best = -1;
    }
    m_LayerTouched.clear();
}

void AnimationBindings::Accumulate(int slot, float time, float weight) {
    // Written as !(weight > 0) so that NaN is refused along with zero and negative weights.
    if (slot < 0 || static_cast<size_t>(slot) >= m_Clips.size() || !(weight > 0)) return;
    const ClipSlot& s = m_Clips[static_cast<size_t>(slot)];
    const auto& curves = s.clip->curves();
    for (const CurveRef& r : s.curves) {
        if (r.channel < 0 || static_cast<size_t>(r.curve) >= curves.size()) continue;
        Channel& ch = m_Channels[static_cast<size_t>(r.channel)];
        const Group& g = m_Groups[static_cast<size_t>(ch.group)];
        if (g.kind == Kind::Missing) continue;
        float v;
        if (g.kind == Kind::Sprite) {
            if (r.sprites.empty()) continue;
            // The same rule as StepValue: the last key at or before the time, or the first key
            // when the time lies before it.
            v = static_cast<float>(r.sprites.front().second);
            for (auto& [t, index] : r.sprites) {
                if (t > time) break;
                v = static_cast<float>(index);
            }
        } else if (g.Steps()) {
            v = StepValue(curves[static_cast<size_t>(r.curve)].curve, time);
        } else {
            v = curves[static_cast<size_t>(r.curve)].curve.Evaluate(time);
        }
        // Has to run before sum, best and weight change: the untouched values show that this is
        // the channel's first sample in the layer.
        if (ch.weight == 0 && ch.best < 0) m_LayerTouched.push_back(r.channel);
        if (g.Steps()) {
            // Strictly greater, so of two clips with equal weight the one accumulated first wins.
            if (weight > ch.best) {
                ch.best = weight;
                ch.sum = v;
            }
        } else {
            ch.sum += weight * v;
        }
        // Steps add up their weight too; EndLayer compares the total with 0.5.
        ch.weight += weight;
    }
}

void AnimationBindings::EndLayer(float layerWeight) {
    for (int c : m_LayerTouched) {
        Channel& ch = m_Channels[static_cast<size_t>(c)];
        const bool underKnown = ch.posed || ch.hasBase;
        // A lower layer's result if there is one, else the bind-time value.
        const float under = ch.posed ? ch.pose : ch.base;
        const Group& g = m_Groups[static_cast<size_t>(ch.group)];
        if (g.Steps()) {
            // A step shows the heaviest clip unless the clips together weigh less than what lies beneath.
            const bool take = !underKnown || (ch.weight >= 0.5f && layerWeight >= 0.5f);
            // Weights 0.3 and 0.25 add up to 0.55, so in a full layer the 0.3 clip's value shows;
            // at layer weight 0.4 the value beneath stays.
            ch.pose = take ? ch.sum : under;
        } else {
            float value;
            if (underKnown) {
                // The value beneath fills the weight the clips leave free. One clip of weight 0.6
                // and value 10 over 5 gives 6 + 0.4 * 5 = 8; layer weight 0.5 then goes half the
                // way from 5, to 6.5. The min keeps that share from going negative when weights
                // exceed 1.
                value = ch.sum + (1.0f - std::min(1.0f, ch.weight)) * under;
                value = under + (value - under) * layerWeight;
            } else {
                // Nothing to blend with, so the weighted mean stands alone and the layer weight
                // has no say: sum 3 at weight 0.6 gives 5. The weight is above 0, as Accumulate
                // let no other sample in.
                value = ch.sum / ch.weight;
            }
            ch.pose = value;
        }
        // From here the next layer sees this pose as what lies beneath, and ApplyPose writes it.
        ch.posed = true;
        // Reset here, because clearing the list below takes these channels out of BeginLayer's
        // reach.
        ch.sum = 0;
        ch.weight = 0;
        ch.best = -1;
    }
    m_LayerTouched.clear();
}

void AnimationBindings::ApplyPose() {
    for (auto& g : m_Groups) {
        if (g.kind == Kind::Missing) continue;
        bool any = false;
        for (int i = 0; i < g.count && !any; ++i) any = m_Channels[static_cast<size_t>(g.first + i)].posed;
        if (!any) continue;
        GameObject* go = g.object.get();
        if (!go) continue;
        Component* c = g.component.get();
        if (g.kind != Kind::Active && !c) continue;
        // The setters take whole vectors, so components that no clip posed are filled with the
        // live value: animating only ".y" writes x and z back as they are.
        auto at = [&](int i, float live) {
            const Channel& ch = m_Channels[static_cast<size_t>(g.first + i)];
            return ch.posed ? ch.pose : live;
        };
        switch (g.kind) {
            case Kind::Position: {
                auto* t = static_cast<Transform*>(c);
                const Vector3 p = t->localPosition();
                t->SetLocalPosition({at(0, p.x), at(1, p.y), at(2, p.z)});
                break;
            }
            case Kind::Rotation: {
                auto* t = static_cast<Transform*>(c);
                const Vector3 e = t->localEulerAngles();
                t->SetLocalEulerAngles({at(0, e.x), at(1, e.y), at(2, e.z)});
                break;
            }
            case Kind::Scale: {
                auto* t = static_cast<Transform*>(c);
                const Vector3 s = t->localScale();
                t->SetLocalScale({at(0, s.x), at(1, s.y), at(2, s.z)});
                break;
            }
            case Kind::AnchoredPosition: {
                auto* r = static_cast<RectTransform*>(c);
                const Vector2 a = r->anchoredPosition();
                r->SetAnchoredPosition({at(0, a.x), at(1, a.y)});
                break;
            }
            case Kind::SizeDelta: {
                auto* r = static_cast<RectTransform*>(c);
                const Vector2 s = r->sizeDelta();
                r->SetSizeDelta({at(0, s.x), at(1, s.y)});
                break;
            }
            case Kind::Color: {
                auto* gr = static_cast<Graphic*>(c);
                const Color k = gr->color();
                gr->SetColor({at(0, k.r), at(1, k.g), at(2, k.b), at(3, k.a)});
                break;
            }
            // This group has one channel and it's known to be posed here, so the fallback 0 is not
            // used.
            case Kind::GroupAlpha: static_cast<CanvasGroup*>(c)->SetAlpha(at(0, 0)); break;
            case Kind::Active: {
                const bool on = at(0, 0) > 0.5f;
                // SetActive is called on a change only, not on each frame.
                if (go->activeSelf() != on) go->SetActive(on);
                break;
            }
            case Kind::Sprite: {
                const int i = static_cast<int>(at(0, 0));
                auto* img = static_cast<Image*>(c);
                if (i >= 0 && static_cast<size_t>(i) < m_Sprites.size() && img->sprite() != m_Sprites[static_cast<size_t>(i)])
                    img->SetSprite(m_Sprites[static_cast<size_t>(i)]);
                break;
            }
            case Kind::Float: {
                FieldValue v;
                v.value = static_cast<double>(at(0, 0));
                g.field->set(*c, v);
                break;
            }
            case Kind::Int: {
                FieldValue v;
                // Rounds to the nearest integer, halves away from zero: 2.5 gives 3 and -2.5 gives
                // -3.
                v.value = static_cast<int64_t>(std::lround(at(0, 0)));
                g.field->set(*c, v);
                break;
            }
            case Kind::Bool: {
                FieldValue v;
                v.value = at(0, 0) > 0.5f;
                g.field->set(*c, v);
                break;
            }
            case Kind::Missing: break;
        }
    }
}

bool SendAnimationEvent(GameObject* target, const AnimationEvent& e, const Ref<Behaviour>& alive,
                        std::vector<Component*>& scratch) {
    if (!target) return static_cast<bool>(alive);
    // Handlers may add or remove components: walk a copy.
    scratch.clear();
    for (auto& c : target->components()) scratch.push_back(c.get());
    bool received = false;
    for (size_t i = 0; i < scratch.size(); ++i) {
        Component* c = scratch[i];
        // An earlier handler may have destroyed this component since the copy was made.
        if (!IsValid(c)) continue;
        const TypeInfo* type = TypeRegistry::TypeOf(c);
        const MethodInfo* m = type ? type->FindMethod(e.functionName) : nullptr;
        if (!m) continue;
        received = true;
        m->invoke(*c, e.argument());
        // Tested right after each handler, so that the caller can stop before it touches a dead
        // component.
        if (!alive) return false;
    }
    // Reached with received false only when no handler ran, so no handler can have destroyed the
    // target whose name is read here.
    if (!received)
        Debug::LogWarning(Format("{0}: animation event {1} has no receiver", target->name(), e.functionName));
    return true;
}

}  // namespace engine::detail
