// The chat and call scenes' component types and the registration points they fill:
// the back key, the phone flow's confirmation, the favour hand-over, the value
// changes of the chat's script and the feature-lock gate's story-scene test.
#include "client/store/core/DB.h"
#include "client/store/player/CharDB.h"
#include "client/store/player/PlayerServices.h"
#include "client/ui/framework/UIServices.h"
#include "client/ui/story/call/PhoneSystemUI.h"
#include "client/ui/story/chat/LineChatBox.h"
#include "client/ui/story/chat/LineSystemUI.h"
#include "client/ui/story/chat/PhonePopups.h"
#include "client/ui/story/dialogue/DialogSystemUI.h"
#include "client/ui/story/live/LiveSystemUI.h"
#include "client/ui/widgets/lock/LockerServices.h"
#include "client/script/StateMachineBehaviour.h"
#include "engine/template/TypeRegistry.h"

// Registers the chat's types once, guarded by the static flag, and fills the service points on
// each call. Each filled function looks up the live screen when it runs, so the points can be
// filled before any scene exists.
void RegisterChatTypes() {
    static const bool registered = [] {
        using R = engine::TypeRegistry;
        R::Register<LineSystemUI>("LineSystemUI")
            .Field("state", &LineSystemUI::state)
            .Field("IsEditorMode", &LineSystemUI::IsEditorMode);
        R::Register<LineChatBox>("LineChatBox");
        R::Register<AutoUpdateChat>("AutoUpdateChat").Field("m_NextDelayTime", &AutoUpdateChat::m_NextDelayTime);
        return true;
    }();
    (void)registered;
    RegisterPhonePopupTypes();
    // The flows, the favour code and the back key reach the chat only while it is open.
    LineSystemService::IsRunning.Fill([] {
        const LineSystemUI* ui = LineSystemUI::lineSys.get();
        // A chat that is already leaving counts as not running, although its screen still exists.
        return ui && !ui->m_Leave;
    });
    // The values are only stored on the open chat; without one they are dropped.
    LineSystemService::SetFavor.Fill([](int32_t charID, int32_t favor) {
        if (LineSystemUI* ui = LineSystemUI::lineSys.get()) {
            ui->m_FavorCharID = charID;
            ui->m_Favor = favor;
        }
    });
    LineSystemService::SetFavorLevelUp.Fill([] {
        if (LineSystemUI* ui = LineSystemUI::lineSys.get()) ui->m_FavorLevelUp = true;
    });
    LineSystemService::UpdateState.Fill([] {
        if (LineSystemUI* ui = LineSystemUI::lineSys.get()) ui->UpdateState();
    });
    LineSystemService::UpdateValueChangeData.Fill([](const ValueChangeData& data) {
        // The open chat takes the change itself. With none open it goes straight to the character
        // store, provided the store is up.
        if (LineSystemUI* ui = LineSystemUI::lineSys.get()) ui->UpdateValueChangeData(data);
        else if (DB::IsValid() && DB::Char()) DB::Char()->UpdateRelationEndWay(data);
    });
    StorySceneService::LineSystemUI_BackBtn.Fill([] {
        LineSystemUI* ui = LineSystemUI::lineSys.get();
        // False means that no chat was there to take the back key.
        if (!ui) return false;
        ui->BackBtn();
        return true;
    });
    LockerNoviceService::StorySceneRunning.Fill([] {
        const DialogSystemUI* dialog = DialogSystemUI::dialogSys.get();
        const LineSystemUI* chat = LineSystemUI::lineSys.get();
        const LiveSystemUI* live = LiveSystemUI::liveSys.get();
        // The first three screens stop counting as soon as they begin to leave. The call screen is
        // tested by its reference alone, so it counts until its OnDestroy clears phoneSys.
        return (dialog && !dialog->m_Leave) || (chat && !chat->m_Leave) || (live && !live->m_Leave) ||
               PhoneSystemUI::phoneSys.get() != nullptr;
    });
    RegisterCallTypes();
}

// Has its own static flag, so the call type is registered once whether this runs alone or through
// RegisterChatTypes.
void RegisterCallTypes() {
    static const bool registered = [] {
        engine::TypeRegistry::Register<PhoneSystemUI>("PhoneSystemUI")
            .Field("state", &PhoneSystemUI::state)
            .Field("IsEditorMode", &PhoneSystemUI::IsEditorMode);
        return true;
    }();
    (void)registered;
    StorySceneService::PhoneSystemUI_BackBtn.Fill([] {
        PhoneSystemUI* ui = PhoneSystemUI::phoneSys.get();
        if (!ui) return false;
        // BackBtn may refuse to leave while the tutorial holds its lock, but the key still counts
        // as handled and the result is true.
        ui->BackBtn();
        return true;
    });
}
