// The calendar's page of recommended events: one banner per event the server has
// opened and the player may see, with its dot, in a recycling list; a tap runs the
// event launcher.
#include <algorithm>

#include "client/store/core/DB.h"
#include "client/store/core/RedPointDB.h"
#include "client/store/items/RecommendActivityQueryData.h"
#include "client/store/items/WelfareDB.h"
#include "client/store/player/ActivityDB.h"
#include "client/ui/framework/UIElement.h"
#include "client/ui/framework/home/MainMenuActivityItem.h"
#include "client/ui/profile/CalendarUI.h"
#include "engine/core/HotPatch.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

void RecommendActivityItem::Init(engine::GameObject* item) {
    ScrollViewCell::Init(item);
    m_Item = item;
    m_Btn = item ? item->GetComponent<engine::Button>() : nullptr;
    m_Img = UIElement::Get<engine::Image>(item, "bg");
    m_Hint = UIElement::Find(item, "hint");
    if (engine::Button* b = m_Btn.get()) b->onClick.AddListener([this] { ClickActivity(); });
}

// Looks the event up afresh from m_ActivityID, which the list's data setter writes beforehand. An
// id of 0 stands for a row outside the list and ends with the cell hidden.
void RecommendActivityItem::SetData() {
    ZY_HOTFIX("RecommendActivityItem.SetData");
    m_Data = m_ActivityID != 0 && DB::IsValid() && DB::Welfare() ? DB::Welfare()->GetRecommendActivityData(m_ActivityID) : nullptr;
    // The null test comes first, so the flag search runs on an event that exists.
    const bool hidden = !m_Data || std::find(m_Data->m_SpecialFlag.begin(), m_Data->m_SpecialFlag.end(),
                                             ESpecialFlag::eSF_ActivityNotShow) != m_Data->m_SpecialFlag.end();
    if (hidden) {
        UIElement::Show(m_Item, false);
        return;
    }
    UIElement::Show(m_Item, true);
    ZyUI::LoadRecordIcon(IALoader, m_Data->m_Icon, m_Img.get(), false);
    SetHint();
}

// Works out the event's dot from the seen mark and the check for its kind. SetData calls it for a
// fresh cell, and CalendarUI::SetHint calls it again for the cells on show.
void RecommendActivityItem::SetHint() {
    ZY_HOTFIX("RecommendActivityItem.SetHint");
    // Cells are reused, so the dot is cleared before the early return; otherwise a cell without
    // data could keep the dot of the event it showed before.
    UIElement::Show(m_Hint, false);
    ZyDB::RedPointDB* dots = DB::IsValid() ? DB::RedPoint() : nullptr;
    if (!m_Data || !dots) return;
    using T = ERecommendActivityType;
    bool on = false;
    // These two kinds skip the seen mark and have no case below either, so their dot stays off.
    if (m_Data->m_Type != T::eRAT_PetTreasure && m_Data->m_Type != T::eRAT_Questionnaire)
        on = dots->IsCalenderRecommendSeenHint(m_Data->ID());
    switch (m_Data->m_Type) {
        case T::eRAT_SquareupActivity: on = on || dots->IsSquareupActivityHint(*m_Data); break;
        case T::eRAT_ScoreActivity: on = on || dots->IsScoreActivityHint(*m_Data); break;
        case T::eRAT_ComplexActivity: on = on || dots->IsComplexActivityHint(*m_Data); break;
        case T::eRAT_TourConcert: on = on || dots->IsTourConcertHint(*m_Data); break;
        case T::eRAT_NewVoice: on = on || dots->IsNewVoiceHint(*m_Data); break;
        case T::eRAT_PsychoTest: on = on || dots->IsPsychoTestHint(*m_Data); break;
        case T::eRAT_Bookmark: on = on || dots->IsBookmarkHint(*m_Data); break;
        case T::eRAT_Step: on = on || dots->IsStepHint(*m_Data); break;
        // A kind without its own check keeps the result of the seen mark alone.
        default: break;
    }
    UIElement::Show(m_Hint, on);
}

bool RecommendActivityItem::CheckSystemUnlock(ERecommendActivityType type) {
    return ZyUI::MainMenuActivityItem::CheckSystemUnlock(type);
}

void RecommendActivityItem::ClickActivity() {
    ZY_HOTFIX("RecommendActivityItem.ClickActivity");
    // The launcher is told that the tap came from the calendar.
    if (m_Data) ZyUI::MainMenuActivityItem::Launch(m_Data, ZyUI::ELauncher::Calendar);
}

void CalendarUI::SetRecommendPage() {
    ZY_HOTFIX("CalendarUI.SetRecommendPage");
    ActivityDB* activities = DB::IsValid() ? DB::Activity() : nullptr;
    const std::vector<int32_t> ids = activities ? activities->GetShowActivities(true) : std::vector<int32_t>{};
    // An event the store lacks, or one flagged not to show, takes no row.
    WelfareDB* welfare = DB::IsValid() ? DB::Welfare() : nullptr;
    // The ids are filtered here as well as in the cell, because the list makes one row per id. An
    // event hidden by its cell alone would still take up a row: with ids 4, 5 and 6 and event 5
    // flagged, the list gets two rows, not three with a gap.
    m_RecommendIDs.clear();
    for (int32_t id : ids) {
        auto data = welfare ? welfare->GetRecommendActivityData(id) : nullptr;
        if (data && std::find(data->m_SpecialFlag.begin(), data->m_SpecialFlag.end(), ESpecialFlag::eSF_ActivityNotShow) ==
                        data->m_SpecialFlag.end())
            m_RecommendIDs.push_back(id);
    }
    if (ScrollView* list = m_RecommendList.get()) {
        list->ResizeContent(0);  // back to the first row
        list->ResizeContent(static_cast<int>(m_RecommendIDs.size()));
        list->SetData();
    }
}
