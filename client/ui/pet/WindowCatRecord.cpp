/*
 * Shows a pet's event records one day at a time and lets the player page between the days.
 * GetChilds looks up the widgets and the row template, Init settles which pet is shown, and
 * SetData does all the drawing. SetData rebuilds the pages from the stores on each call, so the
 * paging methods only move m_Index and call it again, and a cat refresh calls it with the index
 * unchanged. Index 0 is the newest day, and larger indexes are older ones.
 */
#include "client/ui/pet/WindowCatRecord.h"

#include "client/common/Util.h"
#include "client/store/core/DB.h"
#include "client/store/core/SystemDB.h"
#include "client/store/player/CharDB.h"
#include "client/store/social/CatDB.h"
#include "client/store/social/CatRecords.h"
#include "client/tables/QueryDB.h"
#include "client/tables/SystemUnlockQueryTable.h"
#include "client/ui/framework/UIElement.h"
#include "client/ui/widgets/lock/LockerServices.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/text/Format.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"

namespace {
// A path without a button is skipped silently, so a layout may leave one out.
void Bind(engine::GameObject* root, const char* path, std::function<void()> action) {
    if (auto* b = UIElement::Get<engine::Button>(root, path)) b->onClick.AddListener(std::move(action));
}
}  // namespace

void WindowCatRecord::GetChilds() {
    engine::GameObject* root = gameObject();
    m_NameText = UIElement::Get<engine::UIText>(root, "window/txt_name");
    m_DateText = UIElement::Get<engine::UIText>(root, "window/txt_date");
    m_NoData = engine::Ref<engine::GameObject>(UIElement::Find(root, "window/nodata"));
    m_PrevButton = engine::Ref<engine::GameObject>(UIElement::Find(root, "window/btn_prev"));
    m_NextButton = engine::Ref<engine::GameObject>(UIElement::Find(root, "window/btn_next"));
    m_ScrollRect = UIElement::Get<engine::ScrollRect>(root, "window/list");
    m_ItemTemplate = engine::Ref<engine::GameObject>(UIElement::Find(root, "window/list/viewport/content/item"));
    // The template itself stays hidden; the visible rows are the clones that SetData makes from
    // it.
    if (m_ItemTemplate) m_ItemTemplate->SetActive(false);
    // The listeners hold a checked reference instead of a bare this, so a click that arrives after
    // the window is gone does nothing.
    engine::Ref<WindowCatRecord> self(this);
    Bind(root, "window/btn_prev", [self] { if (self) self->PrevPage(); });
    Bind(root, "window/btn_next", [self] { if (self) self->NextPage(); });
    Bind(root, "window/btn_close", [self] { if (self) self->CloseBtnClick(); });
}

void WindowCatRecord::Init() {
    // A pet set before Init is kept; the main pet is only the default. With no pet at all, SetData
    // still runs and shows an empty name and no records.
    if (!m_PetData && DB::IsValid() && DB::Cat()) m_PetData = DB::Cat()->MainPet();
    SetData();
}

void WindowCatRecord::Refresh(ERefresh code, IRefreshData*) {
    if (code == ERefresh::eER_Cat) SetData();
}

void WindowCatRecord::SetData() {
    if (m_NameText) m_NameText->SetText(m_PetData ? m_PetData->m_Name : std::string());
    const engine::DateTime today =
        (DB::IsValid() && DB::System() ? DB::System()->CurrentServerDateTime() : engine::DateTime()).Date();
    const ZyDB::CatDB::DayRecords* days =
        m_PetData && DB::IsValid() && DB::Cat() ? DB::Cat()->GetPetEventRecords(m_PetData->m_ID) : nullptr;
    m_DayPetEventRecords = BuildPetRecordPages(days, today);
    const int32_t pages = static_cast<int32_t>(m_DayPetEventRecords.size());
    // The page count can differ from the last call, so the index is checked again here; out of
    // range is treated like a day without records.
    const PetRecordPage* page = m_Index >= 0 && m_Index < pages ? &m_DayPetEventRecords[static_cast<size_t>(m_Index)] : nullptr;

    const size_t count = page ? page->records.size() : 0;
    // Rows are pooled: the list grows to the largest page seen and never shrinks. After a page of
    // 5 records, a page of 3 reuses rows 0 to 2 and hands null to rows 3 and 4.
    while (m_Items.size() < count && m_ItemTemplate) {
        engine::GameObject* go = Util::NewElement(m_ItemTemplate.get());
        // Without this break a failed clone would leave the size unchanged and the loop would
        // never end.
        if (!go) break;
        m_Items.push_back(std::make_unique<CatRecordItem>(go));
    }
    for (size_t i = 0; i < m_Items.size(); ++i) m_Items[i]->SetData(i < count ? page->records[i] : nullptr);

    // A page carries the day of its own records; an empty window today's.
    const engine::DateTime& shown = page ? page->date : today;
    if (m_DateText) m_DateText->SetText(engine::Format(Util::GetTextIndex(ETextIndex::eTI_8_TimeMonthDay), shown.month, shown.day));
    UIElement::Show(m_NoData, count == 0);
    // With 3 pages, index 0 offers only the older day, index 1 both directions and index 2 only
    // the newer day. With no pages both buttons are hidden.
    UIElement::Show(m_PrevButton, pages > 0 && m_Index != pages - 1);
    UIElement::Show(m_NextButton, pages > 0 && m_Index != 0);
}

void WindowCatRecord::PrevPage() {
    const int32_t pages = static_cast<int32_t>(m_DayPetEventRecords.size());
    // An empty list must leave here, because the modulo below would divide by zero.
    if (pages == 0) return;
    m_Index = (m_Index + 1) % pages;
    SetData();
    if (m_ScrollRect) m_ScrollRect->SetVerticalNormalizedPosition(1);
}

void WindowCatRecord::NextPage() {
    const int32_t pages = static_cast<int32_t>(m_DayPetEventRecords.size());
    if (pages == 0) return;
    // In C++ -1 % 3 is -1, so the page count is added before the second modulo: from index 0 of 3
    // pages the result is 2.
    m_Index = ((m_Index - 1) % pages + pages) % pages;
    SetData();
    if (m_ScrollRect) m_ScrollRect->SetVerticalNormalizedPosition(1);
}

void WindowCatRecord::OnDestroyWindowUI() {
    WindowUI::OnDestroyWindowUI();
    // Nothing starts while the client shuts down (the tables may be gone already).
    if (engine::Runtime::HasCurrent() && engine::Runtime::Current().IsShutDown()) return;
    // Closing the window may start the pet's next tutorial.
    const auto* unlocks = QueryDB::SystemUnlcok();
    const SystemUnlockQueryRow* row = unlocks ? unlocks->GetSystemUnlocksByTypeID(ESystemLockType::eSUT_Cat, 3) : nullptr;
    if (!row || !DB::IsValid() || !DB::Char()) return;
    const SystemLockData& locks = DB::Char()->GetSystemLockData();
    // The row is played only while the player's lock data reports it as neither locked nor
    // executed.
    if (locks.IsLock(row->m_Id) || locks.IsExecute(row->m_Id)) return;
    LockerNoviceService::PlayNovice.Call(false, row);
}
