#include "client/ui/routes/road/RoadTypes.h"

#include "client/store/player/StageDB.h"
#include "client/ui/events/TaskServices.h"
#include "client/ui/framework/UIManager.h"
#include "client/ui/routes/road/RouteWindows.h"
#include "client/ui/routes/road/StoryRoadUI.h"
#include "client/ui/routes/road/WindowPsychoTest.h"
#include "client/ui/social/SocialServices.h"
#include "client/ui/stage/StageServices.h"
#include "engine/template/TypeRegistry.h"

void RegisterRoadTypes() {
    static const bool registered = [] {
        using R = engine::TypeRegistry;
        R::Register<StoryRoadUI>("StoryRoadUI").Base("MainMenu");
        R::Register<WindowPsychoTest>("WindowPsychoTest").Base("WindowUI");
        R::Register<WindowSelectChar>("WindowSelectChar").Base("WindowUI");
        R::Register<WindowSelectWay>("WindowSelectWay").Base("WindowUI");
        return true;
    }();
    (void)registered;
    using EUI = UIName::EUI;
    // The story map: the quiz while the story waits for the lead's choice, the
    // ending choice at the route's end and the points a story stage raised.
    StageWindowService::OpenWindowPsychoTest.Fill([] {
        UIManager::LoadWindowUI<WindowPsychoTest>(EUI::window_mindtest, [](WindowPsychoTest* w) {
            w->m_IsDefault = true;
            w->Init();
        });
    });
    StageWindowService::OpenWindowSelectWay.Fill([](std::shared_ptr<WayScore> score) {
        UIManager::LoadWindowUI<WindowSelectWay>(EUI::window_selectend, [score](WindowSelectWay* w) {
            if (score) {
                w->m_PageType = EWindowSelectWay::eWSW_ShowValue;
                w->m_Score = score;
            }
            w->Init();
        });
    });
    // The fans window: the change of lead and the story road of a lead.
    SocialScreenService::SetSelectCharType.Fill([](WindowUI* window, int32_t type) {
        if (auto* w = dynamic_cast<WindowSelectChar*>(window)) w->m_Type = static_cast<ESelectCharPageType>(type);
    });
    SocialScreenService::SetStoryRoadChar.Fill([](ZyUI::UI* screen, int32_t actor) {
        if (auto* road = dynamic_cast<StoryRoadUI*>(screen)) road->m_NowSelectChar = actor;
    });
    // The calendar's launcher: a quiz event's own group.
    TaskScreenService::WindowPsychoTest_SetDefault.Fill([](WindowUI* window, bool isDefault) {
        if (auto* w = dynamic_cast<WindowPsychoTest*>(window)) w->m_IsDefault = isDefault;
    });
}
