// The event screens and windows that zy1 --device open= reaches: the story event's
// on the sample world's story event, the complex and score boards on theirs.
#include <string>

#include "client/common/Util.h"
#include "client/host/SampleOpen.h"
#include "client/net/SendData.h"
#include "client/store/core/DB.h"
#include "client/store/items/RecommendActivityQueryData.h"
#include "client/store/items/WelfareDB.h"
#include "client/store/player/ActivityDB.h"
#include "client/store/player/PlotActivityDB.h"
#include "client/tables/ComplexActivityQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/tables/ScoreActivityQueryTable.h"
#include "client/ui/events/ActivitySelectUI.h"
#include "client/ui/events/ComplexActivityUI.h"
#include "client/ui/events/ComplexActivityWindows.h"
#include "client/ui/events/MissionActivityUI.h"
#include "client/ui/events/ScoreActivityUI.h"
#include "client/ui/events/WindowScoreActivityReward.h"
#include "client/ui/events/PlotActivityMemoryUI.h"
#include "client/ui/events/PlotActivityPartnerUI.h"
#include "client/ui/events/PlotActivityShopUI.h"
#include "client/ui/events/WindowActivityRank.h"
#include "client/ui/events/WindowPlotActivityBranch.h"
#include "client/ui/framework/UIManager.h"

namespace {

using Data = std::shared_ptr<RecommendActivityQueryData>;

// Takes the first non-null row in the container's own order and never asks whether that event is
// open, which is where it differs from LastEvent. Null comes back when the store is not valid,
// holds no welfare data or has no row of the kind, so callers test the result before using it.
Data FirstEvent(ERecommendActivityType type) {
    WelfareDB* welfare = DB::IsValid() ? DB::Welfare() : nullptr;
    auto* rows = welfare ? welfare->GetRecommendDataByType(type) : nullptr;
    if (!rows) return nullptr;
    for (const auto& [value, row] : *rows)
        if (row) return row;
    return nullptr;
}

// Returns true as soon as the load has been asked for, so true says nothing about the screen
// having appeared. The callback holds its own copy of the shared pointer, which keeps the event
// row alive until the callback runs.
template <class T>
bool Push(UIName::EUI eui, const Data& data) {
    UIManager::LoadUI<T>(eui, false, [data](T* ui) {
        // The data goes in before SetUI, so the screen already has its event when it is handed
        // over.
        ui->m_Data = data;
        UIManager::SetUI(ui);
    });
    return true;
}

// The route the story screens show: the stored one, else `route` is chosen first.
void EnsureRoute(const Data& data, int32_t route) {
    // A stage way type of 0 stands for no route chosen yet. A stored route wins over the argument:
    // with 2 stored, a call with route 1 sends nothing and 2 stays. The caller must already have
    // checked both the data and DB::IsValid(), as OpenEvent does.
    if (DB::PlotActivity()->GetPlotActivityStageData(data->ID(), data->m_TypeValue)->m_StageWayType == 0)
        SendData::SelectPlotActivityCharacterRoute(data->ID(), data->m_TypeValue, route);
}

// The last open event of the kind: the sample world's complex, score and mission
// events come after the rows the select screens use.
Data LastEvent(ERecommendActivityType type) {
    WelfareDB* welfare = DB::IsValid() ? DB::Welfare() : nullptr;
    auto* rows = welfare ? welfare->GetRecommendDataByType(type) : nullptr;
    Data last;
    // The loop has no early exit, so each open row replaces the one before it. With rows A open, B
    // closed and C open the result is C, where FirstEvent would give A; with none open it stays
    // null. DB::Activity() is reached only with rows in hand, which already means DB::IsValid()
    // held.
    if (rows)
        for (const auto& [value, row] : *rows)
            if (row && DB::Activity()->IsRecommendActivityValid(row->ID())) last = row;
    return last;
}

// Any window with an m_Data field and an Init() method fits here. The target field is optional and
// is looked for at compile time, so one template serves the complex, score and mission windows,
// though each kind names the field differently.
template <class W>
bool OpenPopup(UIName::EUI eui, const Data& data, int32_t target) {
    return UIManager::LoadWindowUI<W>(eui, [data, target](W* w) {
        (void)target;  // only windows with a target kind take it
        w->m_Data = data;
        // When W lacks the field, the assignment is discarded while the template is instantiated,
        // so the window still compiles. A plain if would need all three fields in every window.
        if constexpr (requires { w->m_ComplexTargetType; }) w->m_ComplexTargetType = target;
        if constexpr (requires { w->m_ScoreTargetType; }) w->m_ScoreTargetType = target;
        if constexpr (requires { w->m_MissionTargetType; }) w->m_MissionTargetType = target;
        // Init comes last, so the event and the target are in place by the time it runs.
        w->Init();
    });
}

// The complex, score and mission screens through their openers, their windows directly.
bool OpenEventKind(const std::string& name, int32_t arg) {
    using EUI = UIName::EUI;
    // Zero and negative arguments become 1, while larger ones pass through with no upper limit: -2
    // gives 1 and 7 stays 7.
    const int32_t target = arg > 0 ? arg : 1;
    // Matching anywhere in the name lets one test take both the ui_ and the window_ names of a
    // kind.
    if (name.find("complexactivity") != std::string::npos) {
        Data data = LastEvent(ERecommendActivityType::eRAT_ComplexActivity);
        if (!data) return false;
        if (name == "ui_complexactivity") {
            Util::OpenComplexActivityUI(data, static_cast<EComplexTargetType>(target));
            return true;
        }
        if (name == "window_complexactivity_event") return OpenPopup<WindowComplexActivityEvent>(EUI::window_complexactivity_event, data, target);
        // The fixed 0 stands in place of the target, so the number given after the name has no
        // effect on this window.
        if (name == "window_complexactivity_extra") return OpenPopup<WindowComplexActivityExtra>(EUI::window_complexactivity_extra, data, 0);
        if (name == "window_complexactivity_mail") return OpenPopup<WindowComplexActivityMail>(EUI::window_complexactivity_mail, data, target);
        if (name == "window_complexactivity_shop") return OpenPopup<WindowComplexActivityShop>(EUI::window_complexactivity_shop, data, target);
        // An unknown name of this kind stops here; otherwise it would fall through and be tried
        // against the mission event.
        return false;
    }
    if (name.find("scoreactivity") != std::string::npos) {
        Data data = LastEvent(ERecommendActivityType::eRAT_ScoreActivity);
        if (!data) return false;
        if (name == "ui_scoreactivity") {
            Util::OpenScoreActivityUI(data, static_cast<EScoreTargetType>(target));
            return true;
        }
        if (name == "window_scoreactivity_reward") return OpenPopup<WindowScoreActivityReward>(EUI::window_scoreactivity_reward, data, target);
        return false;
    }
    // No test for the kind is needed: OpenEvent sends only complex, score and mission names here,
    // and the first two have returned by now.
    Data data = LastEvent(ERecommendActivityType::eRAT_MissionActivity);
    if (!data) return false;
    if (name == "ui_missionactivity") {
        Util::OpenMissionActivityUI(data, static_cast<EMissionTargetType>(target));
        return true;
    }
    if (name == "window_missionactivity_reward") return OpenPopup<WindowMissionActivityReward>(EUI::window_missionactivity_reward, data, target);
    return false;
}

}  // namespace

bool SampleOpen::OpenEvent(const std::string& name, int32_t arg) {
    using EUI = UIName::EUI;
    // Searching backwards from position 0 can match only at the start, so each of these is a
    // prefix test. The two rank windows are kept out because they need a board key and rank
    // requests before they open, which OpenPopup does not provide.
    if (name.rfind("ui_complexactivity", 0) == 0 || name.rfind("ui_scoreactivity", 0) == 0 ||
        name.rfind("ui_missionactivity", 0) == 0 || name.rfind("window_missionactivity", 0) == 0 ||
        (name.rfind("window_complexactivity", 0) == 0 && name != "window_complexactivity_rank") ||
        (name.rfind("window_scoreactivity", 0) == 0 && name != "window_scoreactivity_rank"))
        return OpenEventKind(name, arg);
    if (name == "window_complexactivity_rank" || name == "window_scoreactivity_rank") {
        const bool complex = name == "window_complexactivity_rank";
        // The score event the score screen opens (the last one running), whose board has reward tiers.
        Data data = complex ? FirstEvent(ERecommendActivityType::eRAT_ComplexActivity)
                            : LastEvent(ERecommendActivityType::eRAT_ScoreActivity);
        if (!data) return false;
        const int32_t target = arg > 0 ? arg : 1;
        // The board the event's screen asks for as it opens the window: its target stage's.
        const ComplexActivityQueryTable* ct = QueryDB::ComplexActivity();
        const ScoreActivityQueryTable* st = QueryDB::ScoreActivity();
        // Both tables are searched whichever kind was asked for, with the event's type value as
        // the group. Only the row that belongs to the chosen kind is used when the key is picked.
        const auto* complexStage = ct ? ct->GetDataByGroupTargetTypeConditionProgram(
                                            data->m_TypeValue, target, static_cast<int32_t>(EComplexConditionProgram::eCCP_TargetStage))
                                      : nullptr;
        const auto* scoreStage = st ? st->GetDataByGroupTargetTypeConditionType(
                                          data->m_TypeValue, target, static_cast<int32_t>(EScoreConditionType::eSCT_GoStage))
                                    : nullptr;
        // The board key is the ID of the matching stage row. It is 0 when the table or the row is
        // missing, and then both rank requests are skipped but the window still opens.
        const int32_t key = complex ? (complexStage ? complexStage->m_ID : 0) : (scoreStage ? scoreStage->m_ID : 0);
        if (key != 0) {
            SendData::GetSelfScoreRank(data->ID(), key);
            SendData::GetScoreRank(data->ID(), key, complex ? 3 : 100);
        }
        if (complex)
            return UIManager::LoadWindowUI<WindowComplexActivityRank>(EUI::window_complexactivity_rank,
                                                                      [data, target](WindowComplexActivityRank* w) {
                                                                          w->m_Data = data;
                                                                          w->m_ComplexTargetType = target;
                                                                          w->Init();
                                                                      });
        return UIManager::LoadWindowUI<WindowScoreActivityRank>(EUI::window_scoreactivity_rank,
                                                                [data, target](WindowScoreActivityRank* w) {
                                                                    w->m_Data = data;
                                                                    w->m_ScoreTargetType = target;
                                                                    w->Init();
                                                                });
    }
    // Every name that is not a complex, score or mission one comes down here, so even an unknown
    // name needs a story event before it is refused at the end.
    Data data = FirstEvent(ERecommendActivityType::eRAT_PlotActivity);
    if (!data || !DB::IsValid()) return false;
    const int32_t route = arg > 0 ? arg : 1;
    // This stands ahead of EnsureRoute on purpose: the select screen opens with the route left as
    // stored, even when none has been chosen.
    if (name == "ui_plotactivity_select") return Push<PlotActivitySelectUI>(EUI::ui_plotactivity_select, data);
    if (name == "ui_plotactivity") {
        EnsureRoute(data, route);
        Util::OpenPlotActivityUI(data, route);
        return true;
    }
    // The partner, memory, shop, rank and branch names all pass through here, so a route has been
    // asked for before any of them opens.
    EnsureRoute(data, route);
    if (name == "ui_plotactivity_partner") return Push<PlotActivityPartnerUI>(EUI::ui_plotactivity_partner, data);
    if (name == "ui_plotactivity_memory") return Push<PlotActivityMemoryUI>(EUI::ui_plotactivity_memory, data);
    if (name == "ui_plotactivity_shop") return Push<PlotActivityShopUI>(EUI::ui_plotactivity_shop, data);
    if (name == "window_plotactivity_rank") {
        // The story board is keyed by the event's own type value, so unlike the complex and score
        // boards it needs no stage lookup and the requests always go out.
        SendData::GetSelfScoreRank(data->ID(), data->m_TypeValue);
        SendData::GetScoreRank(data->ID(), data->m_TypeValue, 100);
        return UIManager::LoadWindowUI<WindowPlotActivityRank>(EUI::window_plotactivity_rank, [data](WindowPlotActivityRank* w) {
            w->m_Data = data;
            w->Init();
        });
    }
    if (name == "window_plotactivity_branch")
        return UIManager::LoadWindowUI<WindowPlotActivityBranch>(EUI::window_plotactivity_branch,
                                                                 [data](WindowPlotActivityBranch* w) {
                                                                     w->m_Data = data;
                                                                     w->Init();
                                                                 });
    return false;
}
