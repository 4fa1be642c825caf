#pragma once
// The feature-lock gate of one screen or window: the unlock table's rows of the
// root's name name the elements a lock guards. A locked element is hidden or
// shown not interactable (a tap gives the row's toast); a newly opened feature's
// hint element carries a copy of the hint effect until its first tap, which the
// device remembers. The same rows start the root's tutorials.
//
//   m_Locker = std::make_unique<Locker>(gameObject(), false);
//   if (m_Locker->UpdateNovice) m_Locker->UpdateNovice();
//   if (m_Locker->UpdateLock) m_Locker->UpdateLock();
//   bool open = m_Locker->IsUnlock(button->gameObject());
//
// Owned by its screen or window; main thread only.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/OrderedMap.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

class SystemUnlockQueryRow;

class Locker {
public:
    // In table order: the hooks run in it, so the last row hooked on an element wins.
    using LockMap = engine::OrderedMap<int32_t, engine::Ref<engine::Transform>>;
    using ReverseMap = std::map<const engine::Transform*, int32_t>;
    using StateMap = std::map<const engine::Transform*, bool>;

    Locker(engine::GameObject* root, bool isWindow);

    // True when no lock guards the element or its lock is open.
    bool IsUnlock(const engine::GameObject* go) const;
    bool IsUnlock(const engine::Transform* t) const;
    const LockMap* LockTsDict() const { return m_LockTsDict.get(); }
    const LockMap* LockHintTsDict() const { return m_LockHintTsDict.get(); }

    void DefaultUpdateNovice();
    void DefaultUpdateLock();
    void LockCallback(int32_t lockID);
    static bool IsInteractable(const engine::Transform* t);
    bool IsAlreadyUnlock(const engine::Transform* t) const;
    static void UpdateHintLock(engine::Transform* t, bool locked);
    static void UpdateHideLock(engine::Transform* t, bool locked);
    void RecordLock(const engine::Transform* t, bool locked);
    void AddHintEffect(engine::Transform* t, int32_t lockID);
    void RemoveHintEffect(int32_t lockID);

    // Registers the gate with the screen framework's window slots.
    static void RegisterServices();

    engine::Ref<engine::Transform> m_UITs;
    std::unique_ptr<LockMap> m_LockTsDict;
    std::unique_ptr<LockMap> m_LockHintTsDict;
    std::unique_ptr<ReverseMap> m_TsLockDict;
    std::unique_ptr<StateMap> m_LockStateDict;
    bool m_IsWindow = false;
    std::function<void()> UpdateNovice;
    std::function<void()> UpdateLock;

private:
    // Replaces the run-time listeners of the element's first pointer-click entry by `action`.
    static void Hook(engine::Transform* t, std::function<void()> action);
    static const SystemUnlockQueryRow* Row(int32_t lockID);
    static bool IsLocked(int32_t lockID);
};
