#pragma once
// What the story scenes share of their presentation: the tween restart, the
// typing step, the music and scene-sound rules, the speaker name and the line of
// a dialogue row. The dialogue scene and the live channel scene both use them.
#include <cstddef>
#include <cstdint>
#include <string>

namespace engine {
class GameObject;
class Image;
class Tween;
class UIText;
struct Color;
}  // namespace engine

class ZyDialogSystemChar;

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
// A speaker's name plate: shown or hidden, and when shown its backing tinted and
// its label set to the name.
void ShowNamePlate(engine::GameObject* plate, engine::Image* background, engine::UIText* label, bool on,
                   const engine::Color& color, const std::string& name);

// One portrait slot set to a character: its performance, the character and state,
// and its drawing order (level 2 in front, 0 behind, else as it stands).
void PlaceChar(ZyDialogSystemChar* slot, int32_t charID, int32_t level, int32_t eyes, int32_t mouth, int32_t mouthEnd,
               int32_t body, float mouthTime, int32_t item, int32_t charState, bool shadow);

// The line of dialogue row `contentID` (0 counts as 1; a missing row falls back to
// row 1) with the player's names in its placeholders.
std::string LineText(int32_t contentID);

}  // namespace StoryStage
