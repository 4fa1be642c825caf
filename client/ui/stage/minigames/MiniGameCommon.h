#pragma once
// What the mini-game screens share: the performance screen they report to, text
// and animator helpers, and the pause set (animators, forward-playing tweens and
// screen particle systems remembered by a pause and given back by the resume).
#include <string>
#include <string_view>

#include "client/ui/tour/PlaybackPauseSet.h"

class MainStagePerformanceUI;
namespace engine {
class Animator;
class GameObject;
class UIText;
}  // namespace engine

namespace MiniGame {

// The performance screen, looked up at each use; null when it is not open.
MainStagePerformanceUI* Performance();
void SetText(engine::UIText* text, const std::string& value);
// Plays the state from its start on layer 0; nothing without an animator.
void PlayFromStart(engine::Animator* animator, std::string_view state);
// "+" and the score, as the result pop-ups show it.
std::string PlusScore(int32_t score);

}  // namespace MiniGame
