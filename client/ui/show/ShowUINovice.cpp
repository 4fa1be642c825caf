// Steps 1 and 2 of the show tutorial on the show screen: the search button, whose
// tap only closes the hint (no search is sent), then the tutorial's own show stage
// in the first panel, whose go button enters it by the normal path.
#include "client/common/Util.h"
#include "client/store/core/DB.h"
#include "client/store/core/SystemLockData.h"
#include "client/store/player/CharDB.h"
#include "client/tables/QueryDB.h"
#include "client/tables/SystemUnlockQueryTable.h"
#include "client/ui/framework/UIElement.h"
#include "client/ui/framework/UIManager.h"
#include "client/ui/show/ShowRules.h"
#include "client/ui/show/ShowUI.h"
#include "client/ui/widgets/windows/WindowNoviceTeaching.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Selectable.h"

using ZyUI::WindowNoviceTeaching;

namespace {

// System ID 0 stands for no tutorial row and gives null, as does a missing store, so callers need
// just one test.
const SystemLockState* LockOf(int32_t systemID) {
    if (systemID == 0 || !DB::IsValid() || !DB::Char()) return nullptr;
    return DB::Char()->GetSystemLockData().Find(systemID);
}

}  // namespace

// Called at the end of each SetData, so it must be cheap to repeat and must not restart a running
// hint. The first unlock row of the entertainment type names the tutorial; without one the ID
// becomes 0 and the lock lookup ends the check.
void ShowUI::CheckNoviceTeaching() {
    const SystemUnlockQueryTable* unlocks = QueryDB::SystemUnlcok();
    const auto* rows = unlocks ? unlocks->GetSystemUnlocksByType(ESystemLockType::eSUT_EntertainmentGame) : nullptr;
    m_SystemLockState = rows && !rows->empty() && rows->front() ? rows->front()->m_Id : 0;
    const SystemLockState* lock = LockOf(m_SystemLockState);
    if (!lock || lock->m_isLock || lock->m_isExecute) return;
    // A redraw while our hint window is open (or coming) keeps it and its step.
    if (m_WindowNoviceTeaching || m_HintOpening) return;
    // A teaching window that is already open is adopted without starting step 1. From then on the
    // test above stops further checks, and OnDestroy will close that window too.
    if (WindowUI* open = UIManager::GetWindowUI(UIName::EUI::window_novice_teaching)) {
        m_WindowNoviceTeaching = engine::Ref<WindowUI>(open);
        return;
    }
    // Covers the time between the load request and its callback, when m_WindowNoviceTeaching is
    // still empty and another redraw would open a second window.
    m_HintOpening = true;
    engine::Ref<ShowUI> self(this);
    UIManager::LoadWindowUI<WindowNoviceTeaching>(UIName::EUI::window_novice_teaching, [self](WindowNoviceTeaching* w) {
        // The screen went away during the load, so its OnDestroy can no longer close this window;
        // it is destroyed here.
        if (!self) {
            w->Destroy();
            return;
        }
        self->m_HintOpening = false;
        self->m_WindowNoviceTeaching = engine::Ref<WindowUI>(w);
        self->FirstHint();
    });
}

void ShowUI::FirstHint() {
    auto* w = dynamic_cast<WindowNoviceTeaching*>(m_WindowNoviceTeaching.get());
    engine::Button* search = m_SearchBtn.get();
    if (!w || !search) return;
    ShowSearchComponents();
    w->SetTextHint(Util::GetTextIndex(ETextIndex::eTI_5051_EntertainmentFirstHint), 0, 0, 0, {0, 400});
    w->SetEffectHint(search->gameObject(), {0, 0}, true, ENoviceEffect::eNE_None);
    // Takes off TouchStart as well, which is why the tutorial tap sends no search.
    search->onClick.RemoveAllListeners();
    engine::Ref<WindowNoviceTeaching> hint(w);
    // The connection is shared with the callback below, so that exactly this temporary listener
    // can be removed later.
    auto conn = std::make_shared<engine::Connection>(search->onClick.Add([hint] { if (hint) hint->CloseHint(); }));
    engine::Ref<ShowUI> self(this);
    w->AddOnNextHint([self, conn] {
        conn->Disconnect();
        if (!self) return;
        if (engine::Button* b = self->m_SearchBtn.get()) {
            engine::Ref<ShowUI> s = self;
            // Puts back the binding made in GetChilds; without it the search button would stay
            // dead after the tutorial.
            b->onClick.AddListener([s] { if (s) s->TouchStart(); });
        }
        self->SecondHint();
    });
}

void ShowUI::SecondHint() {
    auto* w = dynamic_cast<WindowNoviceTeaching*>(m_WindowNoviceTeaching.get());
    if (!w || m_ShowUIStages.empty()) return;
    UIElement::Show(m_SearchBtn, false);
    UIElement::Show(m_TouchHint, false);
    UIElement::Show(m_CDGroup, false);
    UIElement::Show(m_StageGroup, true);
    for (size_t i = 0; i < m_ShowUIStages.size(); ++i) {
        // The offer is built locally from the parameter's stage ID and is not taken from the
        // player's list; the other panels get null and hide.
        m_ShowUIStages[i]->m_Data = i == 0 ? std::make_shared<ShowData>(ShowRules::Param(EParamIndex::e126_EntertainmentNoviceStage)) : nullptr;
        m_ShowUIStages[i]->SetData(IALoader);
    }
    ShowUIStage* panel = m_ShowUIStages[0].get();
    engine::Button* go = panel->m_StageButton.get();
    if (!go) return;
    w->SetTextHint(Util::GetTextIndex(ETextIndex::eTI_5052_EntertainmentSecondHint), 0, 0, 0, {0, 700});
    w->SetEffectHint(go->gameObject(), {0, 0}, true, ENoviceEffect::eNE_E0009);
    go->onClick.RemoveAllListeners();
    engine::Ref<WindowNoviceTeaching> hint(w);
    auto conn = std::make_shared<engine::Connection>(go->onClick.Add([hint] { if (hint) hint->CloseHint(); }));
    engine::Ref<ShowUI> self(this);
    w->AddOnNextHint([self, conn, panel] {
        conn->Disconnect();
        // The panel pointer is raw and the screen owns the panel, so this test must come before
        // the panel is used.
        if (!self) return;
        if (engine::Button* b = panel->m_StageButton.get()) b->onClick.AddListener([panel] { panel->OpenStage(); });
        // The tap was spent on closing the hint, so the stage is opened here directly, and the
        // coin and reputation checks still apply.
        self->OpenStage(panel->m_Data);
    });
}
