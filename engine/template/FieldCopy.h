#pragma once
// The read side of registered fields: how a copy of a live object tree
// (engine::Instantiate, Clone.h) copies one field from a component to its copy.
// Values are copied as they are; object references (pointers and Ref<T>, lists
// of them) go through the CloneMap; assets are shared; persistent listener calls
// are copied with their targets remapped, runtime listeners are not.
#include <memory>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/template/PersistentEvent.h"

namespace engine {

class Component;

// Each object of a copied subtree (its game objects and their components) to
// its copy. A reference into the subtree reads as the copy, a reference outside
// it stays as it is, and a component of the subtree that has no copy (its type
// is not registered) reads as null: a copy never points back into its original.
class CloneMap {
public:
    void Add(const Object* original, Object* copy) { m_Map[original] = copy; }
    void Reserve(size_t n) { m_Map.reserve(n); }

    template <class P>
    P* Remap(P* p) const {
        if constexpr (std::is_base_of_v<Object, std::remove_cv_t<P>> || std::is_polymorphic_v<P>) {
            if (!p) return p;
            const Object* key = nullptr;
            if constexpr (std::is_base_of_v<Object, std::remove_cv_t<P>>) key = p;
            else key = dynamic_cast<const Object*>(p);  // an interface of a component
            if (!key) return p;
            auto it = m_Map.find(key);
            if (it == m_Map.end()) return p;
            return it->second ? dynamic_cast<P*>(it->second) : nullptr;
        } else {
            return p;  // not an engine object: nothing to remap
        }
    }

private:
    std::unordered_map<const Object*, Object*> m_Map;
};

namespace detail {

template <class V>
struct IsVector : std::false_type {};
template <class V, class A>
struct IsVector<std::vector<V, A>> : std::true_type {
    using elem = V;
};
template <class V>
struct IsRef : std::false_type {};
template <class V>
struct IsRef<Ref<V>> : std::true_type {
    using elem = V;
};
template <class V>
struct IsShared : std::false_type {};
template <class V>
struct IsShared<std::shared_ptr<V>> : std::true_type {
    using elem = V;
};

// Whether a value of V holds object references that a copy remaps.
template <class V>
constexpr bool HoldsObjectRefs() {
    if constexpr (std::is_pointer_v<V> || IsRef<V>::value) return true;
    else if constexpr (IsVector<V>::value) return HoldsObjectRefs<typename IsVector<V>::elem>();
    else return false;
}

// The value a copy gets: references remapped, everything else as it is.
template <class V>
V CopyValue(const V& v, const CloneMap& map) {
    if constexpr (std::is_pointer_v<V>) {
        return map.Remap(v);
    } else if constexpr (IsRef<V>::value) {
        auto* p = v.get();
        if (!p) return v;  // empty, or its object is gone: the copy's reads the same
        auto* q = map.Remap(p);
        return q == p ? v : V(q);
    } else if constexpr (IsVector<V>::value && HoldsObjectRefs<V>()) {
        V out;
        out.reserve(v.size());
        for (const auto& e : v) out.push_back(CopyValue(e, map));
        return out;
    } else {
        return v;
    }
}

// Persistent calls of `from` replace those of `to`, targets remapped; the
// runtime listeners of both stay their own.
void CopyPersistentCalls(const PersistentEventBase& from, PersistentEventBase& to, const CloneMap& map);

template <class V>
void CopyInto(V& to, const V& from, const CloneMap& map) {
    if constexpr (std::is_base_of_v<PersistentEventBase, V>) {
        CopyPersistentCalls(from, to, map);
    } else if constexpr (IsVector<V>::value) {
        if constexpr (std::is_base_of_v<PersistentEventBase, typename IsVector<V>::elem>) {
            to.clear();
            to.resize(from.size());
            for (size_t i = 0; i < from.size(); ++i) CopyPersistentCalls(from[i], to[i], map);
        } else {
            to = CopyValue(from, map);
        }
    } else {
        to = CopyValue(from, map);
    }
}

}  // namespace detail
}  // namespace engine
