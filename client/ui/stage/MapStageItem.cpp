/*
 * Fills and drives one stage entry of the map: a story panel for dialog stages, or a stage panel
 * with icon, stars and lock mask for performance stages. SetData combines a table row with the
 * player's completion record and the server time, and keeps the results of the daily lock checks
 * in members. ClickStage reads those kept results instead of checking again, so SetData has to run
 * before a click and again when a lock may have changed. An accepted click either sends the dialog
 * request or stores the row and opens the stage window.
 */
#include "client/ui/stage/MapStageItem.h"

#include <algorithm>

#include "client/common/Util.h"
#include "client/net/SendData.h"
#include "client/store/core/DB.h"
#include "client/store/core/SystemDB.h"
#include "client/store/player/StageDB.h"
#include "client/tables/EParamIndex.h"
#include "client/tables/MainMapQueryTable.h"
#include "client/tables/ParameterQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/tables/StageTextQueryTable.h"
#include "client/ui/framework/MessageCenter.h"
#include "client/ui/framework/UIElement.h"
#include "client/ui/framework/UIManager.h"
#include "client/ui/shops/ShopCommon.h"
#include "client/ui/stage/MapUI.h"
#include "client/ui/stage/StageServices.h"
#include "engine/core/DateTime.h"
#include "engine/core/HotPatch.h"
#include "engine/text/Format.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

using EUI = UIName::EUI;

namespace {
// A missing table or row gives an empty string, so the title is blanked instead of keeping the
// text of an earlier row.
std::string StageText(int32_t id) {
    const StageTextQueryTable* t = QueryDB::StageText();
    const ZyStageTextQueryRow* row = t ? t->GetDataByID(id) : nullptr;
    return row ? row->m_Content : std::string();
}
// Null while the player store is not up; the callers read null as no stars and not complete.
const StageCompleteData* Record(int32_t id) {
    return DB::IsValid() && DB::Stage() ? DB::Stage()->GetCompleteStageData(id) : nullptr;
}
bool Contains(const std::vector<int32_t>& list, int32_t v) { return std::find(list.begin(), list.end(), v) != list.end(); }
}  // namespace

MapStageItem::MapStageItem(engine::GameObject* item) : m_Item(item) {
    m_TweenerOpen = UIElement::Get<engine::Tween>(item, "tweener_open");
    m_Effect = UIElement::Find(item, "effect");
    m_Stage = UIElement::Find(item, "stage");
    m_MissionType = UIElement::Get<engine::Image>(item, "stage/mission_type");
    // The order is tied to the icon numbers chosen in SetData: 0 to 2 follow the event kind, 3 to
    // 5 are the daily types. Reordering one side alone shows the wrong icon.
    static constexpr const char* kTypes[] = {"normal", "music", "message_eliminate", "daily_gold", "daily_exp",
                                             "daily_material"};
    for (size_t i = 0; i < m_MissionTypes.size(); ++i)
        m_MissionTypes[i] = UIElement::Get<engine::Image>(item, std::string("stage/mission_type/") + kTypes[i]);
    m_Chapter = UIElement::Get<engine::UIText>(item, "stage/chapter");
    m_Title = UIElement::Get<engine::UIText>(item, "stage/title");
    for (size_t i = 0; i < m_Stars.size(); ++i) m_Stars[i] = UIElement::Find(item, engine::Format("stage/star0{0}", i + 1));
    m_Mask = UIElement::Find(item, "stage/mask");
    m_MaskText = UIElement::Get<engine::UIText>(item, "stage/mask/text");
    m_Story = UIElement::Find(item, "story");
    m_StoryChapter = UIElement::Get<engine::UIText>(item, "story/chapter");
    m_StoryTitle = UIElement::Get<engine::UIText>(item, "story/title");
    // Both panels lead to the same handler. The lambda keeps this, so the object must stay at its
    // address for as long as the buttons can fire.
    for (const char* path : {"stage", "story"})
        if (auto* b = UIElement::Get<engine::Button>(item, path)) b->onClick.AddListener([this] { ClickStage(); });
}

void MapStageItem::SetData(const ZyMainMapQueryRow* row) {
    ZY_HOTFIX("MapStageItem.SetData", row);
    m_MainMapQueryRow = row;
    if (!row) {
        UIElement::Show(m_Item, false);
        return;
    }
    UIElement::Show(m_Item, true);
    if (engine::GameObject* go = m_Item.get()) go->SetName(engine::Format("{0}-{1}", row->m_Chapter, row->m_Stage));
    // The flag comes from the last SetSelect and is not worked out again for a new row.
    UIElement::Show(m_Effect, m_IsSelected);
    // The prologue is chapter 0 of the main stages, so its label carries a title text in place of
    // the number; the object name above keeps the plain 0.
    const std::string chapter = row->IsMainStage() && row->m_Chapter == 0
                                    ? Util::GetTextIndex(ETextIndex::eTI_2051_PrologueTitle)
                                    : std::to_string(row->m_Chapter);
    const std::string label = engine::Format("{0}-{1}", chapter, row->m_Stage);
    const std::string title = StageText(row->m_StageNameID);
    if (row->IsDialogStage()) {
        UIElement::Show(m_Stage, false);
        UIElement::Show(m_Story, true);
        ShopCommon::SetText(m_StoryChapter.get(), label);
        ShopCommon::SetText(m_StoryTitle.get(), title);
        return;
    }
    if (!row->IsPerformanceStage()) return;
    UIElement::Show(m_Stage, true);
    UIElement::Show(m_Story, false);
    ShopCommon::SetText(m_Chapter.get(), label);
    ShopCommon::SetText(m_Title.get(), title);
    size_t icon = 0;
    // A daily type decides the icon before the event kind is looked at, so a daily gold stage with
    // a music event still gets icon 3.
    switch (row->m_Type) {
        case EStageType::eST_DailyGoldStage: icon = 3; break;
        case EStageType::eST_DailyExpStage: icon = 4; break;
        case EStageType::eST_DailyMaterialStage: icon = 5; break;
        default:
            icon = row->m_Event == EStageEventType::eSET_Music              ? 1
                   : row->m_Event == EStageEventType::eSET_MessageEliminate ? 2
                                                                            : 0;
    }
    if (engine::Image* img = m_MissionType.get())
        if (engine::Image* from = m_MissionTypes[icon].get()) img->SetSprite(from->sprite());
    const StageCompleteData* done = Record(row->ID());
    const int32_t stars = done ? done->GetStar() : 0;
    for (size_t k = 0; k < m_Stars.size(); ++k) UIElement::Show(m_Stars[k], stars >= static_cast<int32_t>(k) + 1);
    if (!row->IsDailyStage()) {
        UIElement::Show(m_Mask, false);
        return;
    }
    // A daily stage closed on this weekday disappears, while the two locks below keep it visible
    // under a mask that gives the reason.
    if (!IsDailyStageWeekDayOpen()) {
        UIElement::Show(m_Item, false);
        return;
    }
    m_IsPreviousStageOpen = IsDailyStagePreviousStageOpen();
    if (!m_IsPreviousStageOpen) {
        UIElement::Show(m_Mask, true);
        ShopCommon::SetText(m_MaskText.get(), Util::GetTextIndex(ETextIndex::eTI_2036_UnlockPreviousStage));
        return;
    }
    // Must run before OpenTimeText, because this check also sets the hour and minute which that
    // text prints.
    m_IsTimePeriodOpen = IsDailyStageTimePeriodOpen();
    if (!m_IsTimePeriodOpen) {
        UIElement::Show(m_Mask, true);
        ShopCommon::SetText(m_MaskText.get(), OpenTimeText());
        return;
    }
    UIElement::Show(m_Mask, false);
}

std::string MapStageItem::OpenTimeText() const {
    return engine::Format(Util::GetTextIndex(ETextIndex::eTI_2038_DailyStageOpenTime),
                          engine::Format("{0:00}", m_OpenHour), engine::Format("{0:00}", m_OpenMinute));
}

void MapStageItem::SetSelect(const ZyMainMapQueryRow* row) {
    m_IsSelected = row && m_MainMapQueryRow && row->ID() == m_MainMapQueryRow->ID();
    UIElement::Show(m_Effect, m_IsSelected);
}

void MapStageItem::OpenStage(int32_t stageID) {
    ZY_HOTFIX("MapStageItem.OpenStage", stageID);
    if (!m_MainMapQueryRow || m_MainMapQueryRow->ID() != stageID) return;
    if (engine::Tween* t = m_TweenerOpen.get()) {
        t->SetDirection(engine::Tween::Direction::Forward);
        t->ResetToBeginning();
        t->PlayForward();
    }
    // Reached only by the item whose row matches, so other items leave the message in place for
    // it.
    MessageCenter::ClearMessage(EMessageType::eMT_OpenStage);
}

bool MapStageItem::IsDailyStageWeekDayOpen() const {
    const ZyMainMapQueryRow* row = m_MainMapQueryRow;
    if (!row) return false;
    // A 0 in the list means open on every weekday; it is tested first, so it needs no server time.
    if (Contains(row->m_WeekDays, 0)) return true;
    if (!DB::IsValid() || !DB::System()) return false;
    engine::DateTime now = DB::System()->CurrentServerDateTime();
    // The stage day turns at 05:00: hours 0 to 4 still count as the day before. At 04:59 on day 1,
    // one day is taken off, dayOfWeek becomes 0 and is looked up as 7.
    if (now.hour <= 4) now = now.AddDays(-1);
    const int32_t day = now.dayOfWeek == 0 ? 7 : now.dayOfWeek;
    return Contains(row->m_WeekDays, day);
}

bool MapStageItem::IsDailyStagePreviousStageOpen() const {
    const ZyMainMapQueryRow* row = m_MainMapQueryRow;
    if (!row) return false;
    if (row->m_Stage < 2) return true;
    const MainMapQueryTable* map = QueryDB::MainMap();
    if (!map) return false;
    auto it = map->DailyStageMap().find(row->m_Type);
    if (it == map->DailyStageMap().end()) return false;
    // Looks within the same daily type for the stage numbered one lower, so stage 3 needs stage 2
    // complete. If no such row exists, the stage stays locked.
    for (const ZyMainMapQueryRow* other : it->second) {
        if (!other || other->m_Stage != row->m_Stage - 1) continue;
        const StageCompleteData* done = Record(other->ID());
        return done && done->IsComplete();
    }
    return false;
}

// Periods are start times written as hour times 100 plus minute, each open for the number of hours
// in the parameter table. An empty list or a -1 means always open. Besides the answer, it leaves
// in m_OpenHour and m_OpenMinute the time to show to the player.
bool MapStageItem::IsDailyStageTimePeriodOpen() {
    const ZyMainMapQueryRow* row = m_MainMapQueryRow;
    if (!row) return false;
    const std::vector<int32_t>& periods = row->m_TimePeriods;
    if (periods.empty() || Contains(periods, -1)) return true;
    if (!DB::IsValid() || !DB::System()) return false;
    const int64_t now = DB::System()->CurrentServerTime();
    const engine::DateTime local = engine::LocalTime::FromUnix(now);
    int32_t hours = 0;
    if (const ParameterQueryTable* p = QueryDB::Param(); !p || !p->GetIntValue(EParamIndex::e114_DailyStagePeriod, hours))
        hours = 0;
    const int64_t secondsToday = int64_t{local.hour} * 3600 + int64_t{local.minute} * 60 + local.second;
    for (size_t i = 0; i < periods.size(); ++i) {
        const int32_t p = periods[i];
        if (p > 2399 || p % 100 > 59) continue;
        // Subtracting the seconds since midnight gives today's midnight, to which the period is
        // added. For 1230 at 12:45:10, start is now - 45910 + 45000, or 910 seconds ago; with 2
        // hours the period has 6290 seconds left.
        const int64_t start = now - secondsToday + int64_t{p / 100} * 3600 + int64_t{p % 100} * 60;
        const int64_t end = start + int64_t{hours} * 3600;
        // The first period is the fallback for when today's periods are all over: with 1200 and
        // 1800 lasting 2 hours, 21:00 still shows 12:00.
        if (i == 0) {
            m_OpenHour = p / 100;
            m_OpenMinute = p % 100;
        }
        if (start <= now && now <= end) return true;
        // Stopping at the first period still to come relies on the list being in ascending order.
        // With 1200 and 1800 lasting 2 hours, 15:00 gives 18:00 as the next opening.
        if (now < start) {
            m_OpenHour = p / 100;
            m_OpenMinute = p % 100;
            return false;
        }
    }
    return false;
}

void MapStageItem::ClickStage() {
    ZY_HOTFIX("MapStageItem.ClickStage");
    const ZyMainMapQueryRow* row = m_MainMapQueryRow;
    if (!row) return;
    StageDB* stages = DB::IsValid() ? DB::Stage() : nullptr;
    if (stages) stages->m_HintWayData.reset();
    if (MapUI* map = UIManager::GetUI<MapUI>(EUI::ui_map)) map->SetSelfSelect(row);
    if (row->IsDialogStage()) {
        SendData::EnterDialogStage(row->ID());
        return;
    }
    if (!row->IsPerformanceStage()) return;
    if (row->IsDailyStage()) {
        // Same order as in SetData, which skips the time check when the previous stage is locked;
        // testing the time first could read an outdated flag.
        if (!m_IsPreviousStageOpen) {
            MessageCenter::ShowSystemMessage(ESystemMessageType::eSMT_None,
                                             Util::GetTextIndex(ETextIndex::eTI_2037_NotPassPreviousStage));
            return;
        }
        if (!m_IsTimePeriodOpen) {
            MessageCenter::ShowSystemMessage(ESystemMessageType::eSMT_None, OpenTimeText());
            return;
        }
    }
    // Stored before the window call, so that code run by the call already finds this row in the
    // store.
    if (stages) stages->m_NowSelecetMainMapStage = row;
    StageWindowService::OpenWindowMap.Call(row);
}
