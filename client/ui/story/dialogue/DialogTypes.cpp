#include "client/net/NetServices.h"
#include "client/script/StateMachineBehaviour.h"
#include "client/ui/framework/UIServices.h"
#include "client/ui/story/dialogue/DialogServices.h"
#include "client/ui/story/dialogue/DialogSystemUI.h"
#include "client/ui/story/dialogue/ZyDialogSystemChar.h"
#include "engine/template/TypeRegistry.h"

void RegisterDialogTypes() {
    static const bool registered = [] {
        using R = engine::TypeRegistry;
        R::Register<DialogSystemUI>("DialogSystemUI")
            .Field("state", &DialogSystemUI::state)
            .Field("IsEditorMode", &DialogSystemUI::IsEditorMode);
        R::Register<ZyDialogSystemChar>("ZyDialogSystemChar").Field("m_loc", &ZyDialogSystemChar::m_loc);
        return true;
    }();
    (void)registered;
    // The flow handlers and the back key reach the scene only while it is open.
    ScreenService::DialogSystemUI_ServerGetName.Fill([] {
        if (DialogSystemUI* ui = DialogSystemUI::dialogSys.get()) ui->ServerGetName();
    });
    DialogSceneService::Leave.Fill([] {
        if (DialogSystemUI* ui = DialogSystemUI::dialogSys.get()) ui->Leave();
    });
    StorySceneService::DialogSystemUI_BackBtn.Fill([] {
        DialogSystemUI* ui = DialogSystemUI::dialogSys.get();
        if (!ui) return false;
        ui->BackBtn();
        return true;
    });
}
