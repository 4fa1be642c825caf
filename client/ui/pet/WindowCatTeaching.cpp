// Steps 2 and 3 of the pet tutorial in the feeding window: sample items show
// the player how to feed and how to dress the pet; nothing is asked of the
// server, and the samples leave the inventory on every way out.
#include <algorithm>

#include "client/common/Util.h"
#include "client/store/core/DB.h"
#include "client/store/items/ItemDB.h"
#include "client/store/items/ZyItemData.h"
#include "client/store/social/CatRecords.h"
#include "client/tables/ItemQueryTable.h"
#include "client/ui/framework/UIManager.h"
#include "client/ui/pet/CatUI.h"
#include "client/ui/pet/WindowCat.h"
#include "client/ui/widgets/lists/ScrollView.h"
#include "client/ui/widgets/windows/WindowNoviceTeaching.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

using EUI = UIName::EUI;
using ZyUI::WindowNoviceTeaching;

namespace {
// Matched against m_Value2 of the food rows; the same value is written to the pet's m_Food once
// the feeding step is done.
constexpr int32_t kTeachFoodWorth = 10;
// Slots count from 1 while m_Equips counts from 0, so slot 2 is stored at index 1.
constexpr int32_t kTeachDecoSlot = 2;
constexpr engine::Color32 kShade{0, 0, 0, 150};
}  // namespace

// --- samples ---

void PetTeachingSamples::Add(const ZyItemQueryRow* row) {
    // Puts one sample of the row's item into the item store and notes its type and UID, so that
    // Take can find exactly that entry again. A null row, a missing store or an item already held
    // changes nothing.
    ItemDB* store = DB::IsValid() ? DB::Item() : nullptr;
    if (!row || !store || Holds(row->m_Id)) return;
    if (m_Store && m_Store != store) m_Samples.clear();  // the old store is gone
    m_Store = store;
    Sample s;
    s.itemID = row->m_Id;
    s.type = static_cast<int32_t>(row->m_Type);
    // UID 0 unless the player holds an entry under it; then a free negative
    // UID, which no server entry has, so the player's entry is never touched.
    s.uid = 0;
    // The break comes before the loop's decrement, so s.uid stays at the free value. If the player
    // holds UIDs 0 and -1 of this type, the loop tries 0, then -1, and stops at -2.
    for (bool taken = true; taken; --s.uid) {
        taken = false;
        for (const auto& e : store->GetItems(row->m_Type))
            if (e && e->UID == s.uid) taken = true;
        if (!taken) break;
    }
    auto sample = std::make_shared<ZyItemData>(s.uid, row->m_Id);
    sample->Amount = 1;
    store->AddItem(sample);
    m_Samples.push_back(std::move(s));
}

bool PetTeachingSamples::Holds(int32_t itemID) const {
    return std::any_of(m_Samples.begin(), m_Samples.end(), [itemID](const Sample& s) { return s.itemID == itemID; });
}

// Removes a sample only from the store it was added to. After the store has been replaced, the
// same type and UID could belong to a real entry there.
void PetTeachingSamples::Take(const Sample& s) const {
    ItemDB* store = DB::IsValid() ? DB::Item() : nullptr;
    if (!store || store != m_Store) return;
    store->RemoveItem(static_cast<EZyItemType>(s.type), s.uid);
}

// Ends one sample early, when its step is done; an item that is not held is ignored, so a later
// RemoveAll does not meet it twice.
void PetTeachingSamples::Remove(int32_t itemID) {
    auto it = std::find_if(m_Samples.begin(), m_Samples.end(), [itemID](const Sample& s) { return s.itemID == itemID; });
    if (it == m_Samples.end()) return;
    Take(*it);
    m_Samples.erase(it);
}

void PetTeachingSamples::RemoveAll() {
    // The notes are cleared even where Take did nothing, so calling this again is harmless.
    for (auto it = m_Samples.rbegin(); it != m_Samples.rend(); ++it) Take(*it);
    m_Samples.clear();
}

// --- steps ---

WindowCatPetItem* WindowCat::TeachingCell(EZyItemType type) const {
    // Finds the cell by its table row and not by position. The callers look it up anew at each
    // step, because SetData runs in between and may bind the cells to other rows.
    ScrollView* list = m_ScrollView.get();
    if (!list) return nullptr;
    const int32_t value = type == EZyItemType::eIT_CatFood ? kTeachFoodWorth : kTeachDecoSlot;
    return list->Find<WindowCatPetItem>([type, value](WindowCatPetItem* c) {
        return c && c->ItemQueryRow && c->ItemQueryRow->m_Type == type && c->ItemQueryRow->m_Value2 == value;
    });
}

// Sets up both samples before any hint shows. If the food is found but the decoration is not,
// StopTeaching takes the food sample back out, so the tutorial never runs halfway.
void WindowCat::SetNoviceTeaching() {
    WindowCatPetItem* food = TeachingCell(EZyItemType::eIT_CatFood);
    if (!food) {
        engine::Debug::LogWarning("WindowCat: no food worth 10 among the cells; no feeding hint");
        return;
    }
    m_TeachFood = food->ItemQueryRow;
    m_Samples.Add(m_TeachFood);
    WindowCatPetItem* deco = TeachingCell(EZyItemType::eIT_CatDeco);
    if (!deco) {
        engine::Debug::LogWarning("WindowCat: no decoration of slot 2 among the cells; no feeding hint");
        StopTeaching();
        return;
    }
    m_TeachDeco = deco->ItemQueryRow;
    m_Samples.Add(m_TeachDeco);
    // Until their hints show, the two cells ask nothing.
    food->TapOverride = [] {};
    deco->TapOverride = [] {};
    // Redraws only after both samples are in the store, so that the cells can show them.
    SetData();
    m_HintRoutine = StartRoutine(SecondHint());
}

// The common way out when a step cannot go on: samples removed, taps back to normal, list redrawn.
void WindowCat::StopTeaching() {
    m_Samples.RemoveAll();
    // Find serves as a walk over the cells here: the predicate returns false each time, so the
    // search does not stop at a match.
    if (ScrollView* list = m_ScrollView.get())
        list->Find<WindowCatPetItem>([](WindowCatPetItem* c) {
            if (c) c->TapOverride = nullptr;
            return false;
        });
    if (m_ScrollView) SetData();
}

// The routine only waits (it is stopped with the window); the hint is shown by a
// plain function, so no lambda captures a local of the routine's frame.
engine::Routine WindowCat::SecondHint() {
    // The cast gives null both when no such window is open and when it is of another type.
    auto* open = dynamic_cast<WindowNoviceTeaching*>(UIManager::GetWindowUI(EUI::window_novice_teaching));
    if (!open) {
        engine::Debug::LogWarning("WindowCat: no hint window open; the feeding hint stops");
        StopTeaching();
        co_return;
    }
    m_WindowNoviceTeaching = engine::Ref<WindowNoviceTeaching>(open);
    // The hint points at a cell of this window, so it waits until the window has finished opening.
    co_await engine::WaitUntil([this] { return IsOpened(); });
    ShowSecondHint();
}

void WindowCat::ShowSecondHint() {
    WindowNoviceTeaching* w = m_WindowNoviceTeaching.get();
    WindowCatPetItem* food = TeachingCell(EZyItemType::eIT_CatFood);
    if (!w || !food) {
        StopTeaching();
        return;
    }
    w->SetTextHint(Util::GetTextIndex(ETextIndex::eTI_43445_NoviceCatState2), 0, 0, 0, {0, 320});
    w->SetEffectHint(food->gameObject(), {0, 0}, true, ENoviceEffect::eNE_E0009);
    w->SetHighLight(kShade);
    engine::Ref<WindowNoviceTeaching> hint(w);
    // While the hint is up, a tap on the food closes the hint instead of feeding; the callback
    // below then carries the tutorial on.
    food->TapOverride = [hint] { if (hint) hint->CloseHint(); };
    engine::Ref<WindowCat> self(this);
    w->AddOnNextHint([self] {
        if (!self) return;
        if (WindowCatPetItem* cell = self->TeachingCell(EZyItemType::eIT_CatFood)) cell->TapOverride = nullptr;
        // Feeding is only played here: the pet's local data takes the food's worth, 10, and no
        // request is sent. The sample then goes and the list is redrawn before the next hint looks
        // for its cell.
        if (self->m_SelectedPetData && self->m_TeachFood) self->m_SelectedPetData->m_Food = self->m_TeachFood->m_Value2;
        if (self->m_TeachFood) self->m_Samples.Remove(self->m_TeachFood->m_Id);
        self->SetData();
        self->ThirdHint();
    });
}

// Same pattern as ShowSecondHint, for the decoration; it reuses the hint window stored by
// SecondHint.
void WindowCat::ThirdHint() {
    WindowNoviceTeaching* w = m_WindowNoviceTeaching.get();
    WindowCatPetItem* deco = TeachingCell(EZyItemType::eIT_CatDeco);
    if (!w || !deco) {
        StopTeaching();
        return;
    }
    w->SetTextHint(Util::GetTextIndex(ETextIndex::eTI_43446_NoviceCatState3), 0, 0, 0, {0, 500});
    w->SetEffectHint(deco->gameObject(), {0, 0}, true, ENoviceEffect::eNE_E0009);
    w->SetHighLight(kShade);
    engine::Ref<WindowNoviceTeaching> hint(w);
    deco->TapOverride = [hint] { if (hint) hint->CloseHint(); };
    engine::Ref<WindowCat> self(this);
    w->AddOnNextHint([self] {
        if (!self) return;
        // The override is cleared first, so the cell answers taps normally again whatever the
        // checks below decide.
        if (WindowCatPetItem* cell = self->TeachingCell(EZyItemType::eIT_CatDeco)) cell->TapOverride = nullptr;
        if (self->m_SelectedPetData && self->m_TeachDeco)
            self->m_SelectedPetData->m_Equips[kTeachDecoSlot - 1] = ZyDB::PetEquipData(self->m_TeachDeco->m_Id, 1);
        if (self->m_TeachDeco) self->m_Samples.Remove(self->m_TeachDeco->m_Id);
        self->SetData();
        // The last step belongs to the pet screen, so control passes to it if it is open;
        // otherwise the tutorial ends here.
        if (auto* hub = UIManager::IsExistUI(EUI::ui_cat) ? dynamic_cast<CatUI*>(UIManager::GetUI(UIName::GetUIName(EUI::ui_cat)))
                                                          : nullptr)
            hub->FourthHint();
    });
}

void WindowCat::OnDestroyWindowUI() {
    // Covers closing the window in the middle of a step, when neither the callbacks nor
    // StopTeaching have removed the samples.
    m_Samples.RemoveAll();
    WindowUI::OnDestroyWindowUI();
}
