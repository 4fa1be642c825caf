/*
 * Makes the event screens and windows known to the type registry and tells the event screen
 * service how to give them their data. RegisterEventTypes registers each class by name, then fills
 * two service hooks. The hooks receive a general UI pointer, find its real class with dynamic_cast
 * and store the event data in it. Other code can thus pass data to a screen through the service
 * without including its class.
 */
#include "client/ui/events/EventTypes.h"

#include "client/common/EventScreenServices.h"
#include "client/ui/events/ActivitySelectUI.h"
#include "client/ui/events/ComplexActivityUI.h"
#include "client/ui/events/ComplexActivityWindows.h"
#include "client/ui/events/MissionActivityUI.h"
#include "client/ui/events/ScoreActivityUI.h"
#include "client/ui/events/WindowScoreActivityReward.h"
#include "client/ui/events/PlotActivityMemoryUI.h"
#include "client/ui/events/PlotActivityPartnerUI.h"
#include "client/ui/events/PlotActivityShopUI.h"
#include "client/ui/events/PlotActivityUI.h"
#include "client/ui/events/WindowActivityRank.h"
#include "client/ui/events/WindowPlotActivityBranch.h"
#include "engine/template/TypeRegistry.h"

namespace {

// Stores the data only if ui really is a T, and reports whether it was. A null ui fails the cast
// as well and gives false.
template <class T>
bool SetSelect(ZyUI::UI* ui, const std::shared_ptr<RecommendActivityQueryData>& data) {
    if (auto* s = dynamic_cast<T*>(ui)) {
        s->m_Data = data;
        return true;
    }
    return false;
}

}  // namespace

// The registrations must have run before one of these types is looked up by name in the registry.
void RegisterEventTypes() {
    // The initializer of a static local runs once, so further calls skip the registrations. The
    // two Fill calls below sit outside it and run on every call.
    static const bool registered = [] {
        using R = engine::TypeRegistry;
        // The string is the name the class is registered under, and Base names its parent type.
        // Full screens use MainMenu and pop-up windows use WindowUI, so a new class needs the base
        // that fits it.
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
        R::Register<ComplexActivityUI>("ComplexActivityUI").Base("MainMenu");
        R::Register<WindowComplexActivityEvent>("WindowComplexActivityEvent").Base("WindowUI");
        R::Register<WindowComplexActivityExtra>("WindowComplexActivityExtra").Base("WindowUI");
        R::Register<WindowComplexActivityMail>("WindowComplexActivityMail").Base("WindowUI");
        R::Register<WindowComplexActivityShop>("WindowComplexActivityShop").Base("WindowUI");
        R::Register<ScoreActivityUI>("ScoreActivityUI").Base("MainMenu");
        R::Register<WindowScoreActivityReward>("WindowScoreActivityReward").Base("WindowUI");
        R::Register<MissionActivityUI>("MissionActivityUI").Base("MainMenu");
        R::Register<WindowMissionActivityReward>("WindowMissionActivityReward").Base("WindowUI");
        return true;
    }();
    (void)registered;
    EventScreenService::SetSelectData.Fill([](ZyUI::UI* ui, std::shared_ptr<RecommendActivityQueryData> data) {
        // The || chain stops at the first class that matches. Data is passed by const reference,
        // so a failed attempt leaves it intact for the next one. If none matches, nothing is
        // stored.
        SetSelect<PlotActivitySelectUI>(ui, data) || SetSelect<ComplexActivitySelectUI>(ui, data) ||
            SetSelect<ScoreActivitySelectUI>(ui, data) || SetSelect<MissionActivitySelectUI>(ui, data);
    });
    // One branch at most runs, so moving the data inside it is fine. The target goes to a
    // different member in each class, and PlotActivityUI takes no target, so it is dropped there.
    EventScreenService::SetActivityData.Fill([](ZyUI::UI* ui, std::shared_ptr<RecommendActivityQueryData> data, int32_t target) {
        if (auto* s = dynamic_cast<PlotActivityUI*>(ui)) {
            s->m_Data = std::move(data);
        } else if (auto* c = dynamic_cast<ComplexActivityUI*>(ui)) {
            c->m_Data = std::move(data);
            c->m_ComplexTargetType = target;
        } else if (auto* sc = dynamic_cast<ScoreActivityUI*>(ui)) {
            sc->m_Data = std::move(data);
            sc->m_ScoreTargetType = target;
        } else if (auto* m = dynamic_cast<MissionActivityUI*>(ui)) {
            m->m_Data = std::move(data);
            m->m_MissionTargetType = target;
        }
    });
}
