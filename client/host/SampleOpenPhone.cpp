// The phone's scenes and pop-ups that zy1 --device open= reaches: the chat scene on
// a held chat (LineSystem[:CHAT], chat 3 by default), the call scene on a call
// record (PhoneSystem[:RECORD], record 1), and the new-chat, call and outing
// banners through their notice handlers' own queues (window_line[:CHAT],
// window_phone[:RECORD], window_out_door[:OUTING]), and the phone hub on a tab
// (ui_phone[:TAB], 0 chats .. 4 channels; 5 to 8 the live tab on character 1 to 4's
// channels; 10 the news content page of the newest news, 11 the feed's choice window),
// and the channel-choice window over the hub's live tab (window_live_change).
#include <string>

#include "client/boot/SceneLoader.h"
#include "client/host/SampleOpen.h"
#include "client/store/core/DB.h"
#include "client/store/social/LineDB.h"
#include "client/store/social/NewsDB.h"
#include "client/store/social/RecordDB.h"
#include "client/tables/OutDoorQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/ui/framework/MessageCenter.h"
#include "client/ui/framework/UIManager.h"
#include "client/ui/framework/UIServices.h"
#include "client/ui/story/phone/LiveWindows.h"
#include "client/ui/story/phone/PhoneUI.h"
#include "engine/ui/Toggle.h"
#include "engine/core/Log.h"

namespace {

void OpenHub(int32_t arg) {
    using EUI = UIName::EUI;
    UIManager::LoadUI<PhoneUI>(EUI::ui_phone, false, [arg](PhoneUI* ui) {
        UIManager::SetUI(ui);
        const int32_t tab = arg >= 5 && arg <= 8 ? 4 : arg == 10 ? 3 : arg == 11 ? 1 : arg;
        if (tab >= 1 && tab < PhoneUI::kTabs && ui->m_BottomToggles[tab]) ui->m_BottomToggles[tab]->SetIsOn(true);
        if (arg >= 5 && arg <= 8) ui->GoChaennelList(arg - 4);
        if (arg == 10 && DB::News() && !DB::News()->GetAllNews().empty()) {
            const auto& list = DB::News()->GetAllNews().begin()->second;
            if (!list.empty() && list.front()) ui->SetNewsPageContentData(list.front()->m_Data);
        }
        if (arg == 11) ui->OpenPostFB(EPhoneUIReplyType::EPR_Self);
    });
}

}  // namespace

bool SampleOpen::OpenPhone(const std::string& name, int32_t arg) {
    if (!DB::IsValid()) return false;
    if (name == "ui_phone") {
        OpenHub(arg);
        return true;
    }
    if (name == "window_live_change") {
        OpenHub(4);
        return UIManager::LoadWindowUI<WindowLiveChange>(UIName::EUI::window_live_change, [](WindowLiveChange* w) { w->Init(); });
    }
    if (name == "LineSystem" || name == "window_line") {
        const int32_t id = arg > 0 ? arg : 3;
        LineDataPtr line = DB::Line()->GetLineByID(id);
        if (!line) line = std::make_shared<LineData>(id);
        if (name == "LineSystem") {
            DB::Line()->m_nowReadingLine = line;
            SceneLoader::LoadSceneAsync("LineSystem", false);
            return true;
        }
        auto* handler = MessageCenter::Handler<LineMessageHandler>(EMessageType::eMT_LineMessage);
        if (!handler || !NoticeServices::WindowLine_Open.Filled()) return false;
        handler->m_LineMessageQueue.push_back(line);
        handler->Show();
        return true;
    }
    if (name == "PhoneSystem" || name == "window_phone") {
        const int32_t id = arg > 0 ? arg : 1;
        RecordDataPtr record = DB::Record()->GetRecordByID(id);
        if (!record) record = std::make_shared<RecordData>(id);
        if (name == "PhoneSystem") {
            DB::Record()->m_NowReadingRecord = record;
            SceneLoader::LoadSceneAsync("PhoneSystem", false);
            return true;
        }
        auto* handler = MessageCenter::Handler<PhoneMessageHandler>(EMessageType::eMT_PhoneMessage);
        if (!handler || !NoticeServices::WindowPhone_Open.Filled()) return false;
        handler->m_PhoneMessageQueue.push_back(record);
        handler->Show();
        return true;
    }
    if (name == "window_out_door") {
        const OutDoorQueryTable* table = QueryDB::OutDoor();
        const OutDoorQueryRow* row = table ? table->GetDataByID(arg > 0 ? arg : 101) : nullptr;
        auto* handler = MessageCenter::Handler<OutDoorMessageHandler>(EMessageType::eMT_OutDoor);
        if (!row || !handler || !NoticeServices::WindowOutDoor_Open.Filled()) return false;
        handler->m_OutDoorQueue.push_back(row);
        handler->Show();
        return true;
    }
    return false;
}
