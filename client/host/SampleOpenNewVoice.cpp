// The new voice screens that zy1 --device open= reaches, on the sample world's event:
// the entry (difficulty ARG), the room, invitation and team screens of a room entered
// at difficulty ARG, and the playback of that room once the player is ready.
#include <string>

#include "client/host/SampleOpen.h"
#include "client/net/SendData.h"
#include "client/store/core/DB.h"
#include "client/store/items/RecommendActivityQueryData.h"
#include "client/store/items/WelfareDB.h"
#include "client/ui/framework/UIManager.h"
#include "client/ui/newvoice/NewVoiceScreens.h"
#include "client/ui/newvoice/NewVoiceUI.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Toggle.h"

namespace {

std::shared_ptr<RecommendActivityQueryData> FirstEvent() {
    WelfareDB* welfare = DB::IsValid() ? DB::Welfare() : nullptr;
    auto* rows = welfare ? welfare->GetRecommendDataByType(ERecommendActivityType::eRAT_NewVoice) : nullptr;
    if (!rows) return nullptr;
    for (const auto& [value, row] : *rows)
        if (row) return row;
    return nullptr;
}

// Waits for the room on top, then runs `then` once.
void WhenRoomOnTop(std::function<void()> then) {
    static engine::Connection hook;
    hook = engine::Runtime::Current().AddFrameHook(engine::FramePhase::LateUpdate, [then] {
        if (!UIManager::IsTopUI(UIName::EUI::ui_newvoice_room)) return;
        then();
        hook.Disconnect();
    });
}

}  // namespace

bool SampleOpen::OpenNewVoice(const std::string& name, int32_t arg) {
    auto event = FirstEvent();
    if (!event) return false;
    const int32_t difficulty = arg >= 1 && arg <= 5 ? arg : 1;
    if (name == "ui_newvoice") {
        UIManager::LoadUI<NewVoiceUI>(UIName::EUI::ui_newvoice, false, [event, difficulty](NewVoiceUI* ui) {
            ui->m_Data = event;
            UIManager::SetUI(ui);
            // The difficulty's toggle turns on, which redraws.
            if (engine::Toggle* t = ui->m_Toggles[static_cast<size_t>(difficulty - 1)].get()) t->SetIsOn(true);
        });
        return true;
    }
    SendData::EnterNewVoiceRoom(event->ID(), difficulty);
    if (name == "ui_newvoice_room") return true;
    if (name == "ui_newvoice_cooperation") WhenRoomOnTop([] { NewVoiceScreens::OpenCooperation(); });
    else if (name == "ui_newvoice_team") WhenRoomOnTop([] { NewVoiceScreens::OpenTeam(); });
    else if (name == "ui_newvoice_performance") WhenRoomOnTop([] { SendData::NewVoiceGetReady(); });
    else return false;
    return true;
}
