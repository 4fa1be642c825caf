// The phone's scenes and pop-ups that zy1 --device open= reaches: the chat scene on
// a held chat (LineSystem[:CHAT], chat 3 by default), the call scene on a call
// record (PhoneSystem[:RECORD], record 1), and the new-chat, call and outing
// banners through their notice handlers' own queues (window_line[:CHAT],
// window_phone[:RECORD], window_out_door[:OUTING]).
#include <string>

#include "client/boot/SceneLoader.h"
#include "client/host/SampleOpen.h"
#include "client/store/core/DB.h"
#include "client/store/social/LineDB.h"
#include "client/store/social/RecordDB.h"
#include "client/tables/OutDoorQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/ui/framework/MessageCenter.h"
#include "client/ui/framework/UIServices.h"
#include "engine/core/Log.h"

bool SampleOpen::OpenPhone(const std::string& name, int32_t arg) {
    if (!DB::IsValid()) return false;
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
        const OutDoorQueryRow* row = table ? table->GetDataByID(arg > 0 ? arg : 1) : nullptr;
        auto* handler = MessageCenter::Handler<OutDoorMessageHandler>(EMessageType::eMT_OutDoor);
        if (!row || !handler || !NoticeServices::WindowOutDoor_Open.Filled()) return false;
        handler->m_OutDoorQueue.push_back(row);
        handler->Show();
        return true;
    }
    return false;
}
