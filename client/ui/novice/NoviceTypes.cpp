// The tutorial overlay's template classes, and the registration points of the
// screen framework, the feature-lock gate, the return to login and the dialogue
// scene that wait for the tutorial.
#include "client/net/NetServices.h"
#include "client/script/StateMachineBehaviour.h"
#include "client/ui/framework/UIServices.h"
#include "client/ui/novice/NoviceServices.h"
#include "client/ui/novice/NoviceTeachingUI.h"
#include "client/ui/profile/PartUI.h"
#include "client/ui/stage/MainStageEndUI.h"
#include "client/ui/story/call/PhoneSystemUI.h"
#include "client/ui/story/chat/LineSystemUI.h"
#include "client/ui/story/chat/PhonePopups.h"
#include "client/ui/wish/WishUI.h"
#include "client/ui/novice/WindowNovice.h"
#include "client/ui/widgets/lock/LockerServices.h"
#include "engine/core/GameObject.h"
#include "engine/template/TypeRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

// The template classes are registered on the first call only, while the Fill calls after them run
// on every call. Filling needs no overlay to exist, because the callbacks look up dialogSys,
// lineSys or phoneSys each time they are invoked.
void RegisterNoviceTypes() {
    // A function-local static runs its initialiser once, so the lambda is used for its side
    // effects and the bool only records that it ran.
    static const bool registered = [] {
        using R = engine::TypeRegistry;
        using N = NoviceTeachingUI;
        // The quoted names are the keys the fields are registered under and are separate from the
        // C++ identifiers. A renamed member still compiles with its old string, so keep the two in
        // step deliberately. Members left out here, such as m_OwnRunner or m_ControlPath, have to
        // be set by code.
        R::Register<N>("NoviceTeachingUI")
            .Field("m_Mask", &N::m_Mask)
            .Field("m_Raycast", &N::m_Raycast)
            .Field("m_HintTxtObj", &N::m_HintTxtObj)
            .Field("m_HintSize", &N::m_HintSize)
            .Field("m_HintSize2", &N::m_HintSize2)
            .Field("m_HintSize3", &N::m_HintSize3)
            .Field("m_HintTxt", &N::m_HintTxt)
            .Field("m_HintBG", &N::m_HintBG)
            .Field("m_HintBG00", &N::m_HintBG00)
            .Field("m_HintBG01", &N::m_HintBG01)
            .Field("m_HintImg", &N::m_HintImg)
            .Field("m_ClikHint", &N::m_ClikHint)
            .Field("m_ScreenCanvus", &N::m_ScreenCanvus)
            .Field("m_ScreenPic", &N::m_ScreenPic)
            .Field("m_HintDialogSize1", &N::m_HintDialogSize1)
            .Field("m_HintDialogSize2", &N::m_HintDialogSize2)
            .Field("m_HintDialogObj", &N::m_HintDialogObj)
            .Field("m_HintDialogTxt", &N::m_HintDialogTxt)
            .Field("m_HintDialogImg", &N::m_HintDialogImg)
            .Field("m_DefaultEffect", &N::m_DefaultEffect)
            .Field("m_SkipBtn", &N::m_SkipBtn)
            .Field("state", &N::state)
            .Field("IsEditorMode", &N::IsEditorMode);
        // Registered without fields: NoviceCheck gets its row through SetData, and WindowNovice
        // looks up its own elements in GetChilds.
        R::Register<NoviceCheck>("NoviceCheck");
        R::Register<WindowNovice>("WindowNovice");
        return true;
    }();
    (void)registered;
    NoviceTeachingUIService::Exists.Fill([] { return NoviceTeachingUI::dialogSys.get() != nullptr; });
    // Without an overlay the answer is false, the same as for an idle one; Exists tells the two
    // apart.
    NoviceTeachingUIService::IsPlaying.Fill([] {
        NoviceTeachingUI* ui = NoviceTeachingUI::dialogSys.get();
        return ui && ui->IsPlaying();
    });
    // False also covers the case that there is no overlay to play the row.
    LockerNoviceService::PlayNovice.Fill([](const SystemUnlockQueryRow* row) {
        NoviceTeachingUI* ui = NoviceTeachingUI::dialogSys.get();
        return ui && ui->PlayNovice(row);
    });
    // An element carries one NoviceCheck. A second call for the same element hands the new row to
    // the component already there, because two components would each keep their own m_IsExcute and
    // could both start a tutorial.
    LockerNoviceService::NoviceCheck_SetData.Fill([](engine::GameObject* element, const SystemUnlockQueryRow* row) {
        if (!element) return;
        NoviceCheck* check = element->GetComponent<NoviceCheck>();
        if (!check) check = element->AddComponent<NoviceCheck>();
        check->SetData(row);
    });
    // The chat and call scenes and their incoming pop-ups, as the tutorial reaches them.
    NovicePhoneService::LineSystem.Fill([]() -> engine::GameObject* {
        LineSystemUI* chat = LineSystemUI::lineSys.get();
        return chat ? chat->gameObject() : nullptr;
    });
    // Null means the call scene is not present, so callers have to test the result before using
    // it.
    NovicePhoneService::PhoneSystem.Fill([]() -> engine::GameObject* {
        PhoneSystemUI* call = PhoneSystemUI::phoneSys.get();
        return call ? call->gameObject() : nullptr;
    });
    // The lock, unlock and judge callbacks do nothing when their scene is absent, and the caller
    // is not told.
    NovicePhoneService::LineSystem_LockReturn.Fill([] {
        if (LineSystemUI* chat = LineSystemUI::lineSys.get()) chat->LockReturn();
    });
    NovicePhoneService::PhoneSystem_LockReturn.Fill([] {
        if (PhoneSystemUI* call = PhoneSystemUI::phoneSys.get()) call->LockReturn();
    });
    NovicePhoneService::LineSystem_UnLockReturn.Fill([] {
        if (LineSystemUI* chat = LineSystemUI::lineSys.get()) chat->UnLockReturn();
    });
    NovicePhoneService::LineSystem_PhoneEndJudge.Fill([] {
        if (LineSystemUI* chat = LineSystemUI::lineSys.get()) chat->PhoneEndJudge();
    });
    // The result says whether the window really was a WindowPhone and got the mark. A null window
    // gives false too, since dynamic_cast of null is null.
    NovicePhoneService::WindowPhone_SetNovice.Fill([](WindowUI* window) {
        auto* call = dynamic_cast<WindowPhone*>(window);
        if (call) call->IsNovice = true;
        return call != nullptr;
    });
    NovicePhoneService::WindowLine_SetNovice.Fill([](WindowUI* window) {
        auto* chat = dynamic_cast<WindowLine*>(window);
        if (chat) chat->IsNovice = true;
        return chat != nullptr;
    });
    // The stage result's shortcuts open these screens for their tutorials (rows 3 and 4).
    StageEndScreenService::WishUI_SetShowNovice.Fill([](ZyUI::UI* screen) {
        if (auto* wish = dynamic_cast<WishUI*>(screen)) wish->m_IsShowNovice = true;
    });
    // A null screen or one of another type is ignored without notice.
    StageEndScreenService::PartUI_SetShowNovice.Fill([](ZyUI::UI* screen) {
        if (auto* part = dynamic_cast<PartUI*>(screen)) part->m_IsShowNovice = true;
    });
    // Stops the runner currently held in `state`, which need not be m_OwnRunner. The overlay keeps
    // its reference to the runner; only the runner's script is dropped, before the runner is
    // disabled.
    ScreenService::NoviceTeachingUI_StopMachine.Fill([] {
        NoviceTeachingUI* ui = NoviceTeachingUI::dialogSys.get();
        StateMachine::StateMachineBehaviour* runner = ui ? ui->state.get() : nullptr;
        if (!runner) return;
        runner->stateMachine = nullptr;
        runner->DisableStateMachine(true);
    });
}
