// The event screens and windows that zy1 --device open= reaches: the story event's
// on the sample world's story event, the complex and score boards on theirs.
#include <string>

#include "client/common/Util.h"
#include "client/host/SampleOpen.h"
#include "client/net/SendData.h"
#include "client/store/core/DB.h"
#include "client/store/items/RecommendActivityQueryData.h"
#include "client/store/items/WelfareDB.h"
#include "client/store/player/PlotActivityDB.h"
#include "client/ui/events/ActivitySelectUI.h"
#include "client/ui/events/PlotActivityMemoryUI.h"
#include "client/ui/events/PlotActivityPartnerUI.h"
#include "client/ui/events/PlotActivityShopUI.h"
#include "client/ui/events/WindowActivityRank.h"
#include "client/ui/events/WindowPlotActivityBranch.h"
#include "client/ui/framework/UIManager.h"

namespace {

using Data = std::shared_ptr<RecommendActivityQueryData>;

Data FirstEvent(ERecommendActivityType type) {
    WelfareDB* welfare = DB::IsValid() ? DB::Welfare() : nullptr;
    auto* rows = welfare ? welfare->GetRecommendDataByType(type) : nullptr;
    if (!rows) return nullptr;
    for (const auto& [value, row] : *rows)
        if (row) return row;
    return nullptr;
}

template <class T>
bool Push(UIName::EUI eui, const Data& data) {
    UIManager::LoadUI<T>(eui, false, [data](T* ui) {
        ui->m_Data = data;
        UIManager::SetUI(ui);
    });
    return true;
}

// The route the story screens show: the stored one, else `route` is chosen first.
void EnsureRoute(const Data& data, int32_t route) {
    if (DB::PlotActivity()->GetPlotActivityStageData(data->ID(), data->m_TypeValue)->m_StageWayType == 0)
        SendData::SelectPlotActivityCharacterRoute(data->ID(), data->m_TypeValue, route);
}

}  // namespace

bool SampleOpen::OpenEvent(const std::string& name, int32_t arg) {
    using EUI = UIName::EUI;
    if (name == "window_complexactivity_rank" || name == "window_scoreactivity_rank") {
        const bool complex = name == "window_complexactivity_rank";
        Data data = FirstEvent(complex ? ERecommendActivityType::eRAT_ComplexActivity : ERecommendActivityType::eRAT_ScoreActivity);
        if (!data) return false;
        const int32_t target = arg > 0 ? arg : 1;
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
    Data data = FirstEvent(ERecommendActivityType::eRAT_PlotActivity);
    if (!data || !DB::IsValid()) return false;
    const int32_t route = arg > 0 ? arg : 1;
    if (name == "ui_plotactivity_select") return Push<PlotActivitySelectUI>(EUI::ui_plotactivity_select, data);
    if (name == "ui_plotactivity") {
        EnsureRoute(data, route);
        Util::OpenPlotActivityUI(data, route);
        return true;
    }
    EnsureRoute(data, route);
    if (name == "ui_plotactivity_partner") return Push<PlotActivityPartnerUI>(EUI::ui_plotactivity_partner, data);
    if (name == "ui_plotactivity_memory") return Push<PlotActivityMemoryUI>(EUI::ui_plotactivity_memory, data);
    if (name == "ui_plotactivity_shop") return Push<PlotActivityShopUI>(EUI::ui_plotactivity_shop, data);
    if (name == "window_plotactivity_rank") {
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
