/*
 * Holds the presentation rules shared by story scenes, as free functions without state of their
 * own. A scene passes in what has to last between calls, such as the typing count, the units last
 * shown or the current music id, and gets it back changed by reference. For a typed line, TypeStep
 * advances the count and ShowTyped then puts that much text on the label.
 */
#include "client/ui/story/dialogue/StoryStage.h"

#include <algorithm>

#include "client/audio/AudioMgr.h"
#include "client/tables/CharQueryTable.h"
#include "client/tables/DialogQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/ui/story/dialogue/DialogSystemUI.h"
#include "client/ui/story/dialogue/ZyDialogSystemChar.h"
#include "engine/core/Transform.h"
#include "engine/text/Format.h"
#include "engine/text/Text.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"

namespace StoryStage {

void RestartTween(engine::Tween* tween, float delay, bool switchOffFirst) {
    if (!tween) return;
    if (switchOffFirst) tween->SetEnabled(false);
    tween->SetDelay(delay);
    tween->SetDirection(engine::Tween::Direction::Forward);
    tween->SetNormalizedTime(0);
    tween->ResetToBeginning();
    tween->SetEnabled(false);  // a fresh enable waits the delay again
    tween->SetEnabled(true);
}

// Moves one character a call even when far behind. With a speed of 0.05, a time of 0.22 and a
// count of 0, four calls bring the count to 4, and the fifth returns false because 0.25 is not yet
// reached.
bool TypeStep(float& txtCount, float allTime, float speed, size_t length) {
    if (static_cast<size_t>(txtCount) >= length) return false;
    const float next = txtCount + 1;
    if (allTime < next * speed) return false;
    txtCount = std::min(next, static_cast<float>(length));
    return true;
}

void ShowTyped(engine::UIText* label, const std::string& text, size_t length, float txtCount, size_t& shownUnits) {
    const size_t units = std::min(static_cast<size_t>(txtCount), length);
    if (units == shownUnits) return;
    shownUnits = units;
    // At full length the text goes out as it is, without cutting a substring.
    if (label) label->SetText(units >= length ? text : engine::Text::Utf16Substring(text, 0, units));
}

// An id of 0 returns before the state is read, so a stop needs a non-zero id. That id need not be
// the one playing: with 3 playing, id 5 and state 2 stop the music and reset the memory to 0.
void SetBGM(int32_t& nowBGM, int32_t id, int32_t state) {
    if (id == 0) return;
    if (id != nowBGM) {
        if (state == 0 || state == 1) {
            nowBGM = id;
            AudioMgr::PlayUIAudio(engine::Format("bgm{0:000}", id), true);
        } else if (state == 2) {
            AudioMgr::StopAudio(EAudioMgrMainAudioName::UI);
            nowBGM = 0;
        }
        return;
    }
    if (state == 2) {
        AudioMgr::StopAudio(EAudioMgrMainAudioName::UI);
        nowBGM = 0;
    }
}

void SetSound(int32_t id, int32_t state) {
    if (state == 1) AudioMgr::StopSound();
    else if (state == 0 && id != 0) AudioMgr::PlaySound(engine::Format("scene{0:000}", id));
}

std::string SpeakerName(int32_t nameID, bool& found) {
    const CharQueryTable* t = QueryDB::Char();
    const ZyCharQueryRow* row =
        t ? t->GetDataByGroupID(nameID > 20 ? ECharType::ECT_Other : ECharType::ECT_Man, nameID) : nullptr;
    found = row != nullptr;
    return row ? row->m_Name : std::string();
}

std::string LineText(int32_t contentID) {
    const DialogQueryTable* t = QueryDB::Dialog();
    if (!t) return {};
    const ZyDialogQueryRow* row = t->GetDataByID(contentID == 0 ? 1 : contentID);
    // Only an id whose row is missing gets here with a second lookup; if row 1 is missing too, the
    // line is empty.
    if (!row) row = t->GetDataByID(1);
    return row ? DialogSystemUI::ChangeContext(row->m_Content) : std::string();
}

void ShowNamePlate(engine::GameObject* plate, engine::Image* background, engine::UIText* label, bool on,
                   const engine::Color& color, const std::string& name) {
    if (plate) plate->SetActive(on);
    // A hidden plate keeps its old colour and name, which is harmless because showing it again
    // rewrites both.
    if (!on) return;
    if (background) background->SetColor(color);
    if (label) label->SetText(name);
}

void PlaceChar(ZyDialogSystemChar* slot, int32_t charID, int32_t level, int32_t eyes, int32_t mouth, int32_t mouthEnd,
               int32_t body, float mouthTime, int32_t item, int32_t charState, bool shadow) {
    if (!slot) return;
    // Filled in before SetChar so that the new performance is already in place when the character
    // is set.
    slot->m_PerformanceData = CharPerformanceData(eyes, mouth, mouthTime, mouthEnd, body, item, shadow);
    slot->SetChar(charID, charState);
    if (level == 2) slot->transform()->SetAsLastSibling();
    else if (level == 0) slot->transform()->SetAsFirstSibling();
}

}  // namespace StoryStage
