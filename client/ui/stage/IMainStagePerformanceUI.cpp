#include "client/ui/stage/IMainStagePerformanceUI.h"

#include "client/common/Util.h"
#include "client/store/core/GlobalPlayerSetting.h"
#include "client/tables/MainMapQueryTable.h"
#include "client/ui/framework/UIManager.h"
#include "engine/core/HotPatch.h"

namespace {
bool SkipToday() { return GlobalPlayerSetting::instance()->IsSkipStageCheckToday(); }
}  // namespace

bool IMainStagePerformanceUI::UseSpecialRule() const {
    return m_Data && (m_Data->m_Event == EStageEventType::eSET_Music ||
                      m_Data->m_Event == EStageEventType::eSET_MessageEliminate);
}

void IMainStagePerformanceUI::SkipPerformance() {
    ZY_HOTFIX("MainStagePerformanceUI.SkipPerformance");
    Pause();
    if (!UseSpecialRule() && SkipToday()) {
        EndPerformance();
        return;
    }
    engine::Object* owner = PerformanceObject();
    auto bound = [owner](MessageBoxAction::Function fn) {
        return owner ? MessageBoxAction(owner, std::move(fn)) : MessageBoxAction(std::move(fn));
    };
    MessageBoxAction yes = bound([this](const std::any&) { EndPerformance(); });
    MessageBoxAction no = bound([this](const std::any&) { Resume(); });
    if (m_SpecialEventUI && UseSpecialRule()) {
        Util::CheckMessageBox(ETextIndex::eTI_0_None, ETextIndex::eTI_2117_SkipMusicGame, yes, no);
        return;
    }
    const ETextIndex content =
        m_SpecialEventUI ? ETextIndex::eTI_2115_SkipPerformanceWithEvent : ETextIndex::eTI_2114_SkipPerformance;
    // Every change of the toggle is kept at once, whatever the answer.
    Util::CheckMessageBoxWithToggle(ETextIndex::eTI_0_None, content, ETextIndex::eTI_524_NotShowAgainToday, yes, no,
                                    SkipToday(), MessageBoxToggleAction([](bool isOn, const std::any&) {
                                        GlobalPlayerSetting::instance()->SetSkipStageCheckToday(isOn);
                                    }));
}

void IMainStagePerformanceUI::EndSpecialEvent(int32_t score) {
    ZY_HOTFIX("MainStagePerformanceUI.EndSpecialEvent", score);
    m_SpecialEventScore = score;
    StartSpecialEventScore();
    if (ISpecialEventUI* game = m_SpecialEventUI) {
        m_SpecialEventUI = nullptr;
        if (UIManager::main) UIManager::main->DestroyUI(game->GetName());
    }
}
