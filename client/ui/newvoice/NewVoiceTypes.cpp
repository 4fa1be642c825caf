#include "client/store/core/DB.h"
#include "client/store/items/WelfareDB.h"
#include "client/net/SendData.h"
#include "client/ui/framework/UIManager.h"
#include "client/ui/newvoice/NewVoiceCooperationUI.h"
#include "client/ui/newvoice/NewVoicePerformanceEndUI.h"
#include "client/ui/newvoice/NewVoicePerformanceUI.h"
#include "client/ui/newvoice/NewVoiceRoomUI.h"
#include "client/ui/newvoice/NewVoiceScreens.h"
#include "client/ui/newvoice/NewVoiceTeamUI.h"
#include "client/ui/newvoice/NewVoiceUI.h"
#include "client/ui/widgets/windows/CommonWindowServices.h"
#include "engine/template/TypeRegistry.h"

namespace NewVoiceScreens {

using EUI = UIName::EUI;

void OpenRoom() { UIManager::LoadUI<NewVoiceRoomUI>(EUI::ui_newvoice_room, true); }

void OpenCooperation() { UIManager::LoadUI<NewVoiceCooperationUI>(EUI::ui_newvoice_cooperation, true); }

void OpenTeam() {
    // Pushed first, then the server hears that the member is setting a team.
    UIManager::LoadUI<NewVoiceTeamUI>(EUI::ui_newvoice_team, false, [](NewVoiceTeamUI* ui) {
        UIManager::SetUI(ui);
        SendData::NewVoiceBeginSetting();
    });
}

void OpenPlayback() { UIManager::LoadUI<NewVoicePerformanceUI>(EUI::ui_newvoice_performance, true); }

void OpenResult() { UIManager::LoadUI<NewVoicePerformanceEndUI>(EUI::ui_newvoice_performance_end, true); }

}  // namespace NewVoiceScreens

void RegisterNewVoiceTypes() {
    static const bool registered = [] {
        using R = engine::TypeRegistry;
        R::Register<NewVoiceUI>("NewVoiceUI").Base("MainMenu");
        R::Register<NewVoiceRoomUI>("NewVoiceRoomUI").Base("MainMenu");
        R::Register<NewVoiceCooperationUI>("NewVoiceCooperationUI").Base("MainMenu");
        R::Register<NewVoiceTeamUI>("NewVoiceTeamUI").Base("MainMenu");
        R::Register<NewVoicePerformanceUI>("NewVoicePerformanceUI").Base("MainMenu");
        R::Register<NewVoicePerformanceEndUI>("NewVoicePerformanceEndUI").Base("MainMenu");
        return true;
    }();
    (void)registered;
    // The where-to-get window's go button: the entry screen on the event of the id.
    GetWayScreenService::SetNewVoiceData.Fill([](ZyUI::UI* ui, int32_t id) {
        auto* entry = dynamic_cast<NewVoiceUI*>(ui);
        WelfareDB* welfare = DB::IsValid() ? DB::Welfare() : nullptr;
        if (!entry || !welfare) return;
        if (auto record = welfare->GetRecommendActivityData(id)) entry->m_Data = std::move(record);
    });
}
