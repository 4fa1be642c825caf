/*
 * Looks up the open performance screen and wraps text and animator calls in null tests, so that
 * callers may pass references that were never found.
 */
#include "client/ui/stage/minigames/MiniGameCommon.h"

#include "client/ui/framework/UIManager.h"
#include "client/ui/stage/MainStagePerformanceUI.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Graphic.h"

namespace MiniGame {

MainStagePerformanceUI* Performance() {
    return UIManager::GetUI<MainStagePerformanceUI>(UIName::EUI::ui_mainstage_performance);
}

void SetText(engine::UIText* text, const std::string& value) {
    if (text) text->SetText(value);
}

void PlayFromStart(engine::Animator* animator, std::string_view state) {
    if (animator) animator->Play(state, 0, 0.0f);
}

// A score of 120 gives "+120".
std::string PlusScore(int32_t score) { return "+" + std::to_string(score); }

}  // namespace MiniGame
