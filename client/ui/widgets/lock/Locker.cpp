/*
 * Ties the unlock table's rows for a root's name to transforms below that root, and draws locks,
 * hint effects and tutorial starts from them. The constructor resolves the lock and hint paths
 * once, hooks the guarded elements' clicks and sets UpdateLock and UpdateNovice, which
 * RegisterServices makes callable through the window slots. DefaultUpdateLock compares the
 * player's lock data with the state recorded on the last pass and redraws what is locked or has
 * just opened. Taps come back through LockCallback and RemoveHintEffect, which find the element
 * again by its lock id.
 */
#include "client/ui/widgets/lock/Locker.h"

#include <algorithm>
#include <string>

#include "client/boot/SceneController.h"
#include "client/store/core/DB.h"
#include "client/store/core/GlobalPlayerSetting.h"
#include "client/store/player/CharDB.h"
#include "client/tables/ETextIndex.h"
#include "client/tables/QueryDB.h"
#include "client/tables/SystemUnlockQueryTable.h"
#include "client/ui/framework/MessageCenter.h"
#include "client/ui/framework/TextLookup.h"
#include "client/ui/framework/UI.h"
#include "client/ui/framework/UIManager.h"
#include "client/ui/framework/UIServices.h"
#include "client/ui/widgets/lock/LockerServices.h"
#include "engine/core/HotPatch.h"
#include "engine/template/Clone.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Toggle.h"

namespace {
// AddHintEffect gives the copy this name, then uses it to see that one is already there;
// RemoveHintEffect finds the copy by it.
constexpr const char* kHintEffectName = "HintEffect";
constexpr const char* kLockMarkName = "lockmark";

engine::Transform* FindBelow(engine::Transform* root, const std::string& path) {
    return root ? root->Find(path) : nullptr;
}
}  // namespace

// The click hooks and both function members capture this as a plain pointer, so the Locker must
// stay alive and at its address while its elements can be tapped. Rows whose path finds nothing
// are left out of the maps.
Locker::Locker(engine::GameObject* root, bool isWindow) {
    m_UITs = root ? root->transform() : nullptr;
    const SystemUnlockQueryTable* table = QueryDB::SystemUnlcok();
    engine::Transform* rootTs = m_UITs.get();
    const std::string name = root ? root->name() : std::string();
    if (const auto* rows = table && rootTs ? table->GetUnlockList(name) : nullptr) {
        m_LockTsDict = std::make_unique<LockMap>();
        m_TsLockDict = std::make_unique<ReverseMap>();
        m_LockStateDict = std::make_unique<StateMap>();
        for (const SystemUnlockQueryRow* row : *rows) {
            engine::Transform* t = FindBelow(rootTs, row->m_ComponentPath);
            if (!t) continue;
            m_LockTsDict->TryAdd(row->m_Id, engine::Ref<engine::Transform>(t));
            // When two rows name the same element the first one stays here, so IsUnlock answers
            // for that row's lock id.
            m_TsLockDict->try_emplace(t, row->m_Id);
            // False means drawn as open. An element whose feature is open from the start is
            // therefore left as the template has it on the first pass.
            m_LockStateDict->try_emplace(t, false);
        }
        for (auto& [id, ts] : *m_LockTsDict) {
            const int32_t lockID = id;
            Hook(ts.get(), [this, lockID] { LockCallback(lockID); });
        }
    }
    if (const auto* rows = table && rootTs ? table->GetUnlockHintList(name) : nullptr) {
        m_LockHintTsDict = std::make_unique<LockMap>();
        for (const SystemUnlockQueryRow* row : *rows) {
            if (engine::Transform* t = FindBelow(rootTs, row->m_ButtonStartComponent))
                m_LockHintTsDict->TryAdd(row->m_Id, engine::Ref<engine::Transform>(t));
        }
    }
    // UpdateLock stays empty when the table has neither kind of row for this root, so callers test
    // it first. UpdateNovice is set in every case.
    if (m_LockTsDict || m_LockHintTsDict) UpdateLock = [this] { DefaultUpdateLock(); };
    m_IsWindow = isWindow;
    UpdateNovice = [this] { DefaultUpdateNovice(); };
}

const SystemUnlockQueryRow* Locker::Row(int32_t lockID) {
    const SystemUnlockQueryTable* table = QueryDB::SystemUnlcok();
    return table ? table->GetDataByID(lockID) : nullptr;
}

bool Locker::IsLocked(int32_t lockID) {
    // Without player data nothing counts as locked, so elements read as open until the data is
    // there.
    if (!DB::IsValid() || !DB::Char()) return false;
    return DB::Char()->GetSystemLockData().IsLock(lockID);
}

bool Locker::IsUnlock(const engine::GameObject* go) const {
    return IsUnlock(go ? go->transform() : nullptr);
}

bool Locker::IsUnlock(const engine::Transform* t) const {
    ZY_HOTFIX_R("Locker.IsUnlock", t);
    if (!m_TsLockDict || !t) return true;
    auto it = m_TsLockDict->find(t);
    if (it == m_TsLockDict->end()) return true;
    return !IsLocked(it->second);
}

void Locker::Hook(engine::Transform* t, std::function<void()> action) {
    if (!t) return;
    engine::GameObject* go = t->gameObject();
    auto* trigger = go->GetComponent<engine::EventTrigger>();
    if (!trigger) trigger = go->AddComponent<engine::EventTrigger>();
    engine::EventTrigger::Entry* entry = trigger->FindEntry(engine::EventTriggerType::PointerClick);
    if (!entry) entry = &trigger->AddEntry(engine::EventTriggerType::PointerClick);
    // Clearing first keeps repeated hooking from stacking actions. It also means that a hint hook
    // on a guarded element takes the place of its LockCallback.
    entry->callback.RemoveAllListeners();
    entry->callback.AddListener([action = std::move(action)](engine::BaseEventData*) { action(); });
}

void Locker::LockCallback(int32_t lockID) {
    ZY_HOTFIX("Locker.LockCallback", lockID);
    if (!m_LockTsDict) return;
    const engine::Ref<engine::Transform>* ts = m_LockTsDict->Find(lockID);
    // An interactable element handles the tap itself, so the toast is kept for one that is greyed
    // out.
    if (!ts || !*ts || IsInteractable(ts->get())) return;
    const SystemUnlockQueryRow* row = Row(lockID);
    if (row && row->m_HintID != 0)
        MessageCenter::ShowSystemMessage(ESystemMessageType::eSMT_SystemUnlock, UIText(static_cast<ETextIndex>(row->m_HintID)));
}

// Later checks override earlier ones: a toggle beats a button, and a canvas group next to an image
// beats both. A button that is interactable under a canvas group that is not gives false. An
// element with none of these gives false too.
bool Locker::IsInteractable(const engine::Transform* t) {
    if (!t) return false;
    const engine::GameObject* go = t->gameObject();
    bool flag = false;
    if (auto* b = go->GetComponent<engine::Button>()) flag = b->interactable();
    if (auto* tg = go->GetComponent<engine::Toggle>()) flag = tg->interactable();
    if (go->GetComponent<engine::Image>()) {
        if (auto* cg = go->GetComponent<engine::CanvasGroup>()) return cg->interactable();
    }
    return flag;
}

// Answers from what RecordLock stored on the last pass, not from the player's data. The stored
// flag means locked, hence the negation, and an element without an entry counts as open.
bool Locker::IsAlreadyUnlock(const engine::Transform* t) const {
    if (!m_LockStateDict) return true;
    auto it = m_LockStateDict->find(t);
    return it == m_LockStateDict->end() || !it->second;
}

// Writes the same components that IsInteractable reads, so LockCallback sees the state drawn here.
void Locker::UpdateHintLock(engine::Transform* t, bool locked) {
    if (!t) return;
    engine::GameObject* go = t->gameObject();
    if (auto* b = go->GetComponent<engine::Button>()) b->SetInteractable(!locked);
    if (auto* tg = go->GetComponent<engine::Toggle>()) tg->SetInteractable(!locked);
    if (go->GetComponent<engine::Image>()) {
        if (auto* cg = go->GetComponent<engine::CanvasGroup>()) cg->SetInteractable(!locked);
    }
    // A template may carry a padlock that says why the button is greyed out.
    if (engine::Transform* mark = t->Find(kLockMarkName)) mark->gameObject()->SetActive(locked);
}

void Locker::UpdateHideLock(engine::Transform* t, bool locked) {
    if (t) t->gameObject()->SetActive(!locked);
}

void Locker::RecordLock(const engine::Transform* t, bool locked) {
    if (!m_LockStateDict) m_LockStateDict = std::make_unique<StateMap>();
    (*m_LockStateDict)[t] = locked;
}

void Locker::DefaultUpdateLock() {
    ZY_HOTFIX("Locker.DefaultUpdateLock");
    if (m_LockTsDict) {
        for (auto& [id, ref] : *m_LockTsDict) {
            engine::Transform* t = ref.get();
            if (!t) continue;
            const SystemUnlockQueryRow* row = Row(id);
            const bool locked = IsLocked(id);
            // An element that was already drawn open is skipped, so this pass does not switch on
            // again what other code has hidden. One recorded as locked gets a single redraw after
            // its feature opens: that pass records false, and the next one stops here.
            if (!locked && IsAlreadyUnlock(t)) continue;
            // A missing row counts as ESL_None: nothing is drawn, but the state is still recorded.
            const ESystemLockShowType type = row ? row->m_LockType : ESystemLockShowType::ESL_None;
            if (type == ESystemLockShowType::ESL_Hide) UpdateHideLock(t, locked);
            else if (type == ESystemLockShowType::ESL_HintWindow) UpdateHintLock(t, locked);
            RecordLock(t, locked);
        }
    }
    if (m_LockHintTsDict) {
        GlobalPlayerSetting* setting = GlobalPlayerSetting::instance();
        for (auto& [id, ref] : *m_LockHintTsDict) {
            // Hints are for open features, the reverse of the loop above. A tap records the id in
            // the player settings, which ends the hint for later passes.
            if (!ref || IsLocked(id)) continue;
            const SystemUnlockQueryRow* row = Row(id);
            if (row && row->m_OpenHintEffect == 1 && !setting->HasUnlockClicked(id)) AddHintEffect(ref.get(), id);
        }
    }
}

// Runs again on each lock pass until the tap, so it must bear repetition: an existing copy is
// kept, and Hook replaces its earlier action.
void Locker::AddHintEffect(engine::Transform* t, int32_t lockID) {
    ZY_HOTFIX("Locker.AddHintEffect", t, lockID);
    if (!t) return;
    if (!t->Find(kHintEffectName)) {
        engine::GameObject* effect = UIManager::main ? UIManager::main->HintEffect() : nullptr;
        if (effect) {
            engine::GameObject* copy = engine::Instantiate(effect, t->gameObject(), kHintEffectName);
            copy->SetActive(true);
            TransformExtension::ResetPosAndRotate(copy->transform());
        }
    }
    // Hooked even when there was no effect to copy, so a tap still records the id.
    Hook(t, [this, lockID] { RemoveHintEffect(lockID); });
}

void Locker::RemoveHintEffect(int32_t lockID) {
    ZY_HOTFIX("Locker.RemoveHintEffect", lockID);
    if (!m_LockHintTsDict) return;
    const engine::Ref<engine::Transform>* ts = m_LockHintTsDict->Find(lockID);
    if (!ts) return;
    if (engine::Transform* t = ts->get()) {
        if (engine::Transform* effect = t->Find(kHintEffectName)) engine::Destroy(effect->gameObject());
    }
    // Recorded even if the element is gone by now. Without this the next DefaultUpdateLock would
    // add the effect again.
    GlobalPlayerSetting::instance()->AddUnlockClicked(lockID);
}

void Locker::DefaultUpdateNovice() {
    ZY_HOTFIX("Locker.DefaultUpdateNovice");
    engine::Transform* root = m_UITs.get();
    if (!root) return;
    const std::string name = root->gameObject()->name();
    if (LockerNoviceService::StorySceneRunning.Call(false)) return;
    // A screen starts tutorials only while it is the top one or no top screen exists; a window
    // skips this test.
    if (!m_IsWindow) {
        ZyUI::UI* top = UIManager::GetTopUI();
        if (top && top->gameObject()->name() != name) return;
    }
    const SystemUnlockQueryTable* table = QueryDB::SystemUnlcok();
    const auto* rows = table ? table->GetNoviceList(name) : nullptr;
    if (!rows) return;
    for (const SystemUnlockQueryRow* row : *rows) {
        // m_NoviceStartUI and m_NoviceStartComponent run in parallel. With start screens {A, B}
        // and a root named B the index is 1, so the second component path is used. If the root is
        // not listed, or its path is missing or empty, the row goes to PlayNovice instead.
        const auto& uis = row->m_NoviceStartUI;
        auto pos = std::find(uis.begin(), uis.end(), name);
        const size_t index = static_cast<size_t>(pos - uis.begin());
        if (pos != uis.end() && index < row->m_NoviceStartComponent.size() && !row->m_NoviceStartComponent[index].empty()) {
            engine::Transform* t = root->Find(row->m_NoviceStartComponent[index]);
            // A path that finds nothing drops the row; it does not fall back to PlayNovice.
            if (!t) continue;
            LockerNoviceService::NoviceCheck_SetData.Call(t->gameObject(), row);
            continue;
        }
        // The first tutorial that starts ends the pass, so later rows are not looked at. The
        // leading false is the answer while the slot is empty.
        if (LockerNoviceService::PlayNovice.Call(false, row)) return;
    }
}

void Locker::RegisterServices() {
    LockerService::Create.Fill([](engine::GameObject* root, bool isWindow) { return std::make_shared<Locker>(root, isWindow); });
    LockerService::UpdateNovice.Fill([](Locker* l) {
        if (l && l->UpdateNovice) l->UpdateNovice();
    });
    LockerService::UpdateLock.Fill([](Locker* l) {
        if (l && l->UpdateLock) l->UpdateLock();
    });
}
