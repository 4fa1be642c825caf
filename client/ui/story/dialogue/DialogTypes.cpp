/*
 * Connects the dialogue scene to the rest of the client. It registers two component types by name,
 * fills the service hooks through which flow handlers and the back key reach the scene, and gives
 * the scene plain functions over the stage store. The hooks look up the live screen when called
 * and capture none, so they serve each screen opened later. The store functions check the store on
 * every call: without one, reads give null, false or 0 and writes do nothing.
 */
#include "client/net/NetServices.h"
#include "client/store/player/PlayerServices.h"
#include "client/script/StateMachineBehaviour.h"
#include "client/store/core/DB.h"
#include "client/store/player/StageDB.h"
#include "client/ui/framework/UIServices.h"
#include "client/ui/story/dialogue/DialogServices.h"
#include "client/ui/story/dialogue/DialogSystemUI.h"
#include "client/ui/story/dialogue/ZyDialogSystemChar.h"
#include "engine/template/TypeRegistry.h"

void RegisterDialogTypes() {
    // The static's initialiser runs once however often the function is called, so the types are
    // registered a single time; the Fill calls below run on each call.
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
    StageScreenService::DialogSystemUI_Leave.Fill([] {
        if (DialogSystemUI* ui = DialogSystemUI::dialogSys.get()) ui->Leave();
    });
    DialogFilmService::OpenAnime.Fill([](const std::string& film) {
        if (DialogSystemUI* ui = DialogSystemUI::dialogSys.get()) ui->OpenAnime(film);
    });
    DialogFilmService::PrologueStart.Fill([] {
        if (DialogSystemUI* ui = DialogSystemUI::dialogSys.get()) ui->PrologueStart();
    });
    StorySceneService::DialogSystemUI_BackBtn.Fill([] {
        DialogSystemUI* ui = DialogSystemUI::dialogSys.get();
        // A screen that has left takes no back key: it goes to the windows and screens.
        if (!ui || ui->m_Leave) return false;
        // BackBtn returns nothing, so the key counts as used whatever the screen did with it.
        ui->BackBtn();
        return true;
    });
}

// --- the stage store's values -------------------------------------------------------

namespace DialogStage {
namespace {
// IsValid is tested first, so DB::Stage() is not called without a valid DB.
StageDB* Store() { return DB::IsValid() ? DB::Stage() : nullptr; }
}  // namespace

const ZyMainMapQueryRow* NowSelecetMainMapStage() {
    const StageDB* s = Store();
    return s ? s->m_NowSelecetMainMapStage : nullptr;
}
void SetNowSelecetMainMapStage(const ZyMainMapQueryRow* row) {
    // Stores the pointer, not the row, so the row must outlive its selection.
    if (StageDB* s = Store()) s->m_NowSelecetMainMapStage = row;
}
void ClearStageData() {
    if (StageDB* s = Store()) s->m_StageData.Clear();
}
void SetStageDataMainMapID(int32_t id) {
    if (StageDB* s = Store()) s->m_StageData.m_MainMapID = id;
}
bool HasCompleteStageData(int32_t stageID) {
    const StageDB* s = Store();
    return s && s->GetCompleteStageData(stageID) != nullptr;
}
int32_t GetCurrentStageDialogSelect(int32_t groupID) {
    const StageDB* s = Store();
    // Without a store this gives 0, which a caller cannot tell from a 0 given by the store.
    return s ? s->GetCurrentStageDialogSelect(groupID) : 0;
}
int32_t CurrentStageID() {
    const StageDB* s = Store();
    return s ? s->CurrentStageID() : 0;
}
const RecommendActivityQueryData* CurrentRecommendActivity() {
    const StageDB* s = Store();
    // Lends the object out while the store keeps ownership; fetch it again instead of holding on
    // to it.
    return s ? s->m_CurrentRecommendActivity.get() : nullptr;
}
}  // namespace DialogStage
