#pragma once
// One instance of an engine system (physics world, navigation, input axes) per
// runtime, made on first use. T is constructed with its runtime and connects
// at least one frame hook; `bool Alive() const` answers whether that hook is
// still connected, which it stops being when the runtime is destroyed. A
// system left by a runtime that is gone is replaced on the next Get, so a new
// runtime at the same address never sees the old one's state.
//
//   struct NavSystem {
//       explicit NavSystem(Runtime& rt) : m_Hook(rt.AddFrameHook(...)) {}
//       bool Alive() const { return m_Hook.Connected(); }
//       Connection m_Hook;
//   };
//   NavSystem& nav = RuntimeSystem<NavSystem>::Get();
#include <map>
#include <memory>

#include "engine/core/Runtime.h"

namespace engine {

template <class T>
class RuntimeSystem {
public:
    // The current runtime's instance, made when missing.
    static T& Get() {
        Runtime* rt = &Runtime::Current();
        auto& all = Systems();
        auto it = all.find(rt);
        if (it != all.end() && it->second->Alive()) return *it->second;
        std::erase_if(all, [](const auto& kv) { return !kv.second->Alive(); });
        auto fresh = std::make_unique<T>(*rt);
        T& ref = *fresh;
        all[rt] = std::move(fresh);
        return ref;
    }
    // The current runtime's instance if it exists (never makes one).
    static T* Find() {
        if (!Runtime::HasCurrent()) return nullptr;
        auto& all = Systems();
        auto it = all.find(&Runtime::Current());
        if (it == all.end() || !it->second->Alive()) return nullptr;
        return it->second.get();
    }

private:
    static std::map<Runtime*, std::unique_ptr<T>>& Systems() {
        static std::map<Runtime*, std::unique_ptr<T>> s;
        return s;
    }
};

}  // namespace engine
