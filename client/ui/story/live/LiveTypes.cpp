// The live channel scene's component types and the registration points it fills:
// the script nodes' scene link and the back key.
#include "client/script/StateMachineBehaviour.h"
#include "client/ui/framework/UIServices.h"
#include "client/ui/story/live/LiveSystemUI.h"
#include "engine/template/TypeRegistry.h"

void RegisterLiveTypes() {
    static const bool registered = [] {
        engine::TypeRegistry::Register<LiveSystemUI>("LiveSystemUI").Field("state", &LiveSystemUI::state);
        return true;
    }();
    (void)registered;
    // The nodes reach the scene only while it is open.
    LiveSceneLink::Current.Fill([]() -> ILiveSystemScene* { return LiveSystemUI::liveSys.get(); });
    StorySceneService::LiveSystemUI_BackBtn.Fill([] {
        LiveSystemUI* ui = LiveSystemUI::liveSys.get();
        if (!ui) return false;
        ui->BackBtn();
        return true;
    });
}
