#pragma once
// What the story scenes share of their presentation: the tween restart, the
// typing step, the music and scene-sound rules, the speaker name and the line of
// a dialogue row. The dialogue scene and the live channel scene both use them.
#include <cstddef>
#include <cstdint>
#include <string>

namespace engine {
class Tween;
class UIText;
}  // namespace engine

namespace StoryStage {

// Back to its start, forwards, the delay, switched on again (a fresh enable waits
// the delay again); switched off first when asked.
void RestartTween(engine::Tween* tween, float delay, bool switchOffFirst);

// One frame of typing: at most one more character once `allTime` reaches the next
// character's time. True when `txtCount` grew.
bool TypeStep(float& txtCount, float allTime, float speed, size_t length);

// The first whole `txtCount` UTF-16 units of `text` on the label; nothing is
// written (nor allocated) while the count shown stays the same.
void ShowTyped(engine::UIText* label, const std::string& text, size_t length, float txtCount, size_t& shownUnits);

// Music "bgm{0:000}" on the UI source: id 0 nothing; a new id with state 0 or 1
// plays and is remembered; state 2 stops and forgets.
void SetBGM(int32_t& nowBGM, int32_t id, int32_t state);
// Scene sounds "scene{0:000}": state 1 stops every sound, state 0 plays a non-zero id.
void SetSound(int32_t id, int32_t state);

// The name of speaker `nameID` among the leads (up to 20) or the others (21 on);
// empty and false without a row.
std::string SpeakerName(int32_t nameID, bool& found);
// The line of dialogue row `contentID` (0 counts as 1; a missing row falls back to
// row 1) with the player's names in its placeholders.
std::string LineText(int32_t contentID);

}  // namespace StoryStage
