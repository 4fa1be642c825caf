#pragma once
// What the story scenes share of their presentation: the tween restart, the
// typing step, the music and scene-sound rules, the speaker name and the line of
// a dialogue row. The dialogue scene and the live channel scene both use them.
#include <cstddef>
#include <cstdint>
#include <string>

#include "client/ui/framework/UIElement.h"
#include "engine/ui/Graphic.h"

namespace engine {
class Tween;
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

// Finds the talk box's parts of a story scene under "chat/": its two backgrounds, its
// three text labels (the first one current) and the two name plates.
template <class Stage>
void FindTalkBox(Stage& ui, engine::GameObject* root) {
    ui.m_ChatBgTypes[0] = UIElement::Find(root, "chat/bg0");
    ui.m_ChatBgTypes[1] = UIElement::Find(root, "chat/bg1");
    for (size_t i = 0; i < 3; ++i)
        ui.m_ChatContentTypes[i] = UIElement::Get<engine::UIText>(root, "chat/txt" + std::to_string(i));
    ui.m_NowContent = ui.m_ChatContentTypes[0];
    ui.m_ChatNameLeft = UIElement::Find(root, "chat/name_left");
    ui.m_ChatNameRight = UIElement::Find(root, "chat/name_right");
    ui.m_ChatNameLeftBG = UIElement::Get<engine::Image>(root, "chat/name_left");
    ui.m_ChatNameRightBG = UIElement::Get<engine::Image>(root, "chat/name_right");
    ui.m_ChatNameLeftTxt = UIElement::Get<engine::UIText>(root, "chat/name_left/txt");
    ui.m_ChatNameRightTxt = UIElement::Get<engine::UIText>(root, "chat/name_right/txt");
}

// The start of a line on a story scene (`Stage` has the talk area, its two boxes and
// the shake and flip tweens): the text cleared; a negative delay hides the talk area
// and ends the line (false); else the area shows, shakes (state 2) or flips (1), and
// shows the box of background type 1 or the other one.
template <class Stage>
bool BeginLine(Stage& ui, int32_t dialogState, int32_t bgType, float delayTime) {
    if (engine::UIText* t = ui.m_NowContent.get()) t->SetText({});
    if (delayTime < 0) {
        UIElement::Show(ui.m_ChatArea, false);
        return false;
    }
    UIElement::Show(ui.m_ChatArea, true);
    if (dialogState == 2) ui.Tweener_Shake(delayTime);
    else if (dialogState == 1) ui.Tweener_Flip(delayTime);
    UIElement::Show(ui.m_ChatBgTypes[1], bgType == 1);
    UIElement::Show(ui.m_ChatBgTypes[0], bgType != 1);
    return true;
}

// The line's text label of content type `label` (0 player, 1 narration, 2 speaker),
// cleared, and the speaker's name plate on the left (nameLoc 1) or right (2).
template <class Stage>
void ShowSpeaker(Stage& ui, int32_t label, int32_t nameLoc, const engine::Color& nameColor, const std::string& name) {
    for (size_t i = 0; i < 3; ++i) UIElement::Show(ui.m_ChatContentTypes[i], static_cast<int32_t>(i) == label);
    ui.m_NowContent = ui.m_ChatContentTypes[static_cast<size_t>(label)];
    if (engine::UIText* t = ui.m_NowContent.get()) t->SetText({});
    ShowNamePlate(ui.m_ChatNameLeft.get(), ui.m_ChatNameLeftBG.get(), ui.m_ChatNameLeftTxt.get(), nameLoc == 1, nameColor, name);
    ShowNamePlate(ui.m_ChatNameRight.get(), ui.m_ChatNameRightBG.get(), ui.m_ChatNameRightTxt.get(), nameLoc == 2, nameColor,
                  name);
}

}  // namespace StoryStage
