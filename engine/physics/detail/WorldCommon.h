#pragma once
// What the 2D and 3D worlds share: which of an object's colliders and bodies take part,
// who takes contact messages and the walk that hands a pair's enter, stay or exit to
// both of its sides.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine::detail {

// The live, enabled components of type T on `go`.
template <class T>
std::vector<T*> ActiveComponents(GameObject* go) {
    std::vector<T*> all;
    go->GetComponents<T>(all);
    std::erase_if(all, [](T* c) { return !c->IsAlive() || !c->isActiveAndEnabled(); });
    return all;
}

// The first live, enabled component of type T on `go`, or none.
template <class T>
T* FirstActive(GameObject* go) {
    std::vector<T*> all;
    go->GetComponents<T>(all);
    for (T* c : all)
        if (c->IsAlive() && c->isActiveAndEnabled()) return c;
    return nullptr;
}

enum class ContactPhase : uint8_t { Enter, Stay, Exit };

// The handler interfaces of one dimension and their enter, stay and exit calls.
template <class TriggerT, class SolidT, class ColliderT, class CollisionT>
struct ContactKind {
    using Trigger = TriggerT;
    using Solid = SolidT;
    using Collider = ColliderT;
    using Collision = CollisionT;
    void (TriggerT::*onTrigger[3])(ColliderT& other);
    void (SolidT::*onCollision[3])(const CollisionT& collision);
};

// The solid and trigger messages handlers get: active, enabled components.
inline bool HandlerActive(Component* c) {
    if (!c || !c->IsAlive()) return false;
    if (auto* b = dynamic_cast<Behaviour*>(c)) return b->isActiveAndEnabled();
    return c->gameObject() && c->gameObject()->activeInHierarchy();
}

// One pair's message to each side (a, then b) whose object lives: the side's handlers of
// the pair's kind, collected anew into `targets` (a handler may send messages of its own,
// so the walk is over a list of its own, and `targets` keeps its capacity); a solid pair's
// `collision` is filled for that side first (`fill(sideA)`). Once a collider is gone
// nothing more is sent.
template <class Kind, class Fill>
void SendPair(const Kind& kind, const Ref<typename Kind::Collider>& a, const Ref<typename Kind::Collider>& b, bool trigger,
              ContactPhase phase, std::vector<Ref<Component>>& targets, const typename Kind::Collision& collision, Fill fill) {
    const auto step = static_cast<size_t>(phase);
    for (int side = 0; side < 2; ++side) {
        typename Kind::Collider* self = side == 0 ? a.get() : b.get();
        typename Kind::Collider* other = side == 0 ? b.get() : a.get();
        if (!self || !other) return;
        GameObject* go = self->gameObject();
        if (!go || !go->IsAlive()) continue;
        targets.clear();
        for (auto& c : go->components())
            if (trigger ? dynamic_cast<typename Kind::Trigger*>(c.get()) != nullptr
                        : dynamic_cast<typename Kind::Solid*>(c.get()) != nullptr)
                targets.emplace_back(c.get());
        if (targets.empty()) continue;
        if (!trigger) fill(side == 0);
        std::vector<Ref<Component>> walk;
        walk.swap(targets);
        for (auto& r : walk) {
            Component* c = r.get();
            if (!HandlerActive(c) || !other->IsAlive()) continue;
            if (trigger)
                (dynamic_cast<typename Kind::Trigger*>(c)->*kind.onTrigger[step])(*other);
            else
                (dynamic_cast<typename Kind::Solid*>(c)->*kind.onCollision[step])(collision);
        }
        walk.clear();
        if (targets.empty()) targets.swap(walk);
    }
}

// A step's messages in order: enter and stay of the pairs touching now (`now`), exit of
// those of the step before (`before`); the lists hold their indices. Handlers may destroy
// colliders (their pairs read null) but never step or rebuild these lists, so the indices
// hold for the whole walk.
template <class PairT, class Send>
void SendAll(const std::vector<uint32_t>& enter, const std::vector<uint32_t>& stay, const std::vector<uint32_t>& exit,
             const std::vector<PairT>& now, const std::vector<PairT>& before, Send send) {
    for (uint32_t i : enter) send(now[i], ContactPhase::Enter);
    for (uint32_t i : stay) send(now[i], ContactPhase::Stay);
    for (uint32_t i : exit) send(before[i], ContactPhase::Exit);
}

}  // namespace engine::detail
