#include "client/ui/events/EventTypes.h"

#include "client/common/EventScreenServices.h"
#include "client/ui/events/ActivitySelectUI.h"
#include "client/ui/events/PlotActivityMemoryUI.h"
#include "client/ui/events/PlotActivityPartnerUI.h"
#include "client/ui/events/PlotActivityShopUI.h"
#include "client/ui/events/PlotActivityUI.h"
#include "client/ui/events/WindowActivityRank.h"
#include "client/ui/events/WindowPlotActivityBranch.h"
#include "engine/template/TypeRegistry.h"

namespace {

template <class T>
bool SetSelect(ZyUI::UI* ui, const std::shared_ptr<RecommendActivityQueryData>& data) {
    if (auto* s = dynamic_cast<T*>(ui)) {
        s->m_Data = data;
        return true;
    }
    return false;
}

}  // namespace

void RegisterEventTypes() {
    static const bool registered = [] {
        using R = engine::TypeRegistry;
        R::Register<PlotActivitySelectUI>("PlotActivitySelectUI").Base("MainMenu");
        R::Register<ComplexActivitySelectUI>("ComplexActivitySelectUI").Base("MainMenu");
        R::Register<ScoreActivitySelectUI>("ScoreActivitySelectUI").Base("MainMenu");
        R::Register<MissionActivitySelectUI>("MissionActivitySelectUI").Base("MainMenu");
        R::Register<PlotActivityUI>("PlotActivityUI").Base("MainMenu");
        R::Register<PlotActivityMemoryUI>("PlotActivityMemoryUI").Base("MainMenu");
        R::Register<PlotActivityPartnerUI>("PlotActivityPartnerUI").Base("MainMenu");
        R::Register<PlotActivityShopUI>("PlotActivityShopUI").Base("MainMenu");
        R::Register<WindowPlotActivityBranch>("WindowPlotActivityBranch").Base("WindowUI");
        R::Register<WindowPlotActivityRank>("WindowPlotActivityRank").Base("WindowUI");
        R::Register<WindowComplexActivityRank>("WindowComplexActivityRank").Base("WindowUI");
        R::Register<WindowScoreActivityRank>("WindowScoreActivityRank").Base("WindowUI");
        return true;
    }();
    (void)registered;
    EventScreenService::SetSelectData.Fill([](ZyUI::UI* ui, std::shared_ptr<RecommendActivityQueryData> data) {
        SetSelect<PlotActivitySelectUI>(ui, data) || SetSelect<ComplexActivitySelectUI>(ui, data) ||
            SetSelect<ScoreActivitySelectUI>(ui, data) || SetSelect<MissionActivitySelectUI>(ui, data);
    });
    // The complex, score and mission screens come with their own work; the story screen is here.
    EventScreenService::SetActivityData.Fill([](ZyUI::UI* ui, std::shared_ptr<RecommendActivityQueryData> data, int32_t) {
        if (auto* s = dynamic_cast<PlotActivityUI*>(ui)) s->m_Data = std::move(data);
    });
}
