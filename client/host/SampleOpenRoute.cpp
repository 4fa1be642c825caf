// The route screens that zy1 --device open= reaches: the story road of a lead
// (ui_storyroad[:LEAD], the current route's lead by default), the main-lead choice
// (window_selectchar[:1], 1 the change kind), the ending choice
// (window_selectend[:1], 1 the display of a sample gain) and the personality quiz
// (window_mindtest[:EVENT]: as the story map opens it, or on a quiz event of the world).
#include <memory>
#include <string>

#include "client/host/SampleOpen.h"
#include "client/store/core/DB.h"
#include "client/store/items/RecommendActivityQueryData.h"
#include "client/store/items/WelfareDB.h"
#include "client/store/player/StageDB.h"
#include "client/ui/framework/UIManager.h"
#include "client/ui/routes/road/RouteWindows.h"
#include "client/ui/routes/road/StoryRoadUI.h"
#include "client/ui/routes/road/WindowPsychoTest.h"
#include "client/ui/stage/StageServices.h"

bool SampleOpen::OpenRoute(const std::string& name, int32_t arg) {
    using EUI = UIName::EUI;
    if (!DB::IsValid()) return false;
    if (name == "ui_storyroad") {
        const int32_t lead = arg > 0 ? arg : DB::Stage()->m_WayType;
        UIManager::LoadUI<StoryRoadUI>(EUI::ui_storyroad, false, [lead](StoryRoadUI* ui) {
            ui->m_NowSelectChar = lead >= 1 && lead <= 4 ? lead : 1;
            UIManager::SetUI(ui);
        });
        return true;
    }
    if (name == "window_selectchar") {
        const auto type = arg == 1 ? ESelectCharPageType::eSCP_Change : ESelectCharPageType::eSCP_FirstSelect;
        return UIManager::LoadWindowUI<WindowSelectChar>(EUI::window_selectchar, [type](WindowSelectChar* w) {
            w->m_Type = type;
            w->Init();
        });
    }
    if (name == "window_selectend") {
        std::shared_ptr<WayScore> score;
        if (arg == 1) {
            score = std::make_shared<WayScore>();
            score->m_StoryNormalEnd = 10;
            score->m_StoryGoodEnd = 5;
        }
        StageWindowService::OpenWindowSelectWay.Call(score);
        return StageWindowService::OpenWindowSelectWay.Filled();
    }
    if (name == "window_mindtest") {
        if (arg <= 0) {
            StageWindowService::OpenWindowPsychoTest.Call();
            return StageWindowService::OpenWindowPsychoTest.Filled();
        }
        std::shared_ptr<RecommendActivityQueryData> record;
        if (auto* rows = DB::Welfare()->GetRecommendDataByType(ERecommendActivityType::eRAT_PsychoTest))
            for (const auto& [value, row] : *rows)
                if (row && row->ID() == arg) record = row;
        if (!record) return false;
        return UIManager::LoadWindowUI<WindowPsychoTest>(EUI::window_mindtest, [record](WindowPsychoTest* w) {
            w->m_Data = record;
            w->m_IsDefault = false;
            w->Init();
        });
    }
    return false;
}
