// The live screen's presentation: lines in the chat box, the two background
// layers and their cross-fade, the transitions, music, sounds and voices, and
// the three portraits. The rules shared with the dialogue scene are StoryStage's.
#include "client/assets/ResourceLoader.h"
#include "client/audio/AudioMgr.h"
#include "client/script/StateMachineBehaviour.h"
#include "client/store/core/DB.h"
#include "client/store/player/CharDB.h"
#include "client/store/player/CharData.h"
#include "client/ui/framework/UIElement.h"
#include "client/ui/story/dialogue/StoryStage.h"
#include "client/ui/story/dialogue/ZyDialogSystemChar.h"
#include "client/ui/story/live/LiveSystemUI.h"
#include "engine/core/GameObject.h"
#include "engine/core/HotPatch.h"
#include "engine/text/Format.h"
#include "engine/text/Text.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace {

// The id is padded to four digits: prefix "bg" with id 12 gives "bg0012".
std::string PictureName(const char* prefix, int32_t id) { return engine::Format("{0}{1:0000}", prefix, id); }

const CharData* Player() {
    if (!DB::IsValid()) return nullptr;
    CharDB* c = DB::Char();
    return c ? c->GetCharData() : nullptr;
}

}  // namespace

// Runs once from GetChilds. Parts are looked up by path, and a part that is absent leaves an empty
// reference, which the methods below test before use. The listeners added here are what carries a
// finished tween on to CheckUIActionEnd.
void LiveSystemUI::BindPresentation() {
    engine::GameObject* root = gameObject();
    // bg0 is the lower, lasting layer. bg1 is faded in over it and carries the image, the alpha
    // group and the fade tween on one object.
    m_BackGround0 = UIElement::Get<engine::Image>(root, "bg/bg0");
    m_BackGround1 = UIElement::Get<engine::Image>(root, "bg/bg1");
    m_BackGround1Alpha = UIElement::Get<engine::CanvasGroup>(root, "bg/bg1");
    m_BgFade = UIElement::Get<engine::Tween>(root, "bg/bg1");
    m_Front = UIElement::Find(root, "front");
    // The order fixes the indices of m_BackTweener that the Tweener_ methods use, 0 for white up
    // to 4 for bottom to top; moving an entry here means changing them too.
    const char* transitions[] = {"front/white", "front/black_r2l", "front/black_l2r", "front/black_t2b", "front/black_b2t"};
    for (size_t i = 0; i < m_BackTweener.size(); ++i) m_BackTweener[i] = UIElement::Get<engine::Tween>(root, transitions[i]);
    // The template carries the three portraits: left, middle, right.
    const char* slots[] = {"char/left", "char/mid", "char/right"};
    engine::Ref<ZyDialogSystemChar>* fields[] = {&m_Char01, &m_Char02, &m_Char03};
    for (int i = 0; i < 3; ++i) {
        *fields[i] = UIElement::Get<ZyDialogSystemChar>(root, slots[i]);
        // m_loc counts from 1 in left, middle, right order. This differs from the position numbers
        // that CharAt takes, where 0 is the middle.
        if (ZyDialogSystemChar* c = fields[i]->get()) c->m_loc = i + 1;
    }
    m_ChatArea = UIElement::Find(root, "chat");
    m_ChatAreaRT = UIElement::Get<engine::RectTransform>(root, "chat");
    // The chat box's three tweens, in component order: flip, move, shake.
    if (engine::GameObject* box = m_ChatArea.get()) {
        std::vector<engine::Tween*> tweens;
        box->GetComponents<engine::Tween>(tweens);
        // Bounded by both sizes, so a box with fewer tweens leaves the remaining fields empty and
        // surplus tweens are ignored.
        for (size_t i = 0; i < m_ChatTweener.size() && i < tweens.size(); ++i) m_ChatTweener[i] = tweens[i];
    }
    StoryStage::FindTalkBox(*this, root);
    UIElement::Show(m_ChatArea, false);

    // Every tween starts switched off; their ends drive the next steps.
    for (auto& t : m_ChatTweener)
        if (t) {
            t->SetEnabled(false);
            t->onForwardEnd.AddListener([this] { CheckUIActionEnd(); });
        }
    for (auto& t : m_BackTweener)
        if (t) {
            t->SetEnabled(false);
            t->onForwardEnd.AddListener([this] { CheckUIActionEnd(); });
        }
    if (engine::Tween* t = m_BgFade.get()) {
        t->SetEnabled(false);
        t->onForwardEnd.AddListener([this] {
            // The picture is copied down to layer 0 before the end is reported, so the script's
            // next step finds the lower layer up to date.
            SetBackGround1To0();
            CheckUIActionEnd();
        });
    }
}

// --- lines ----------------------------------------------------------------------------

void LiveSystemUI::SetUIState(int32_t dialogState, int32_t bgType, int32_t contentType, int32_t nameLoc, int32_t,
                              int32_t nameID, int32_t contentID, float delayTime, engine::Color nameColor,
                              engine::Color txtColor) {
    ZY_HOTFIX("LiveSystemUI.SetUIState", dialogState, bgType, contentType, nameLoc, nameID, contentID, delayTime);
    // When BeginLine returns false nothing else of the line is touched: speaker, text and typing
    // counters stay as they were.
    if (!StoryStage::BeginLine(*this, dialogState, bgType, delayTime)) return;

    std::string name;
    int32_t label = 0;
    switch (contentType) {
        case 0: {
            const CharData* p = Player();
            name = nameID == -1 ? "???" : (p ? p->Name() : std::string());
            break;
        }
        case 1: label = 1; break;
        case 2: {
            bool found = false;
            name = StoryStage::SpeakerName(nameID, found);
            label = 2;
            break;
        }
        default: break;
    }
    StoryStage::ShowSpeaker(*this, label, nameLoc, nameColor, name);

    m_textContext = StoryStage::LineText(contentID);
    m_LineLength = engine::Text::Utf16Length(m_textContext);
    // No real count of shown units equals SIZE_MAX, so the new line cannot be mistaken for one
    // already drawn to that length.
    m_ShownUnits = SIZE_MAX;
    if (engine::UIText* t = m_NowContent.get()) t->SetColor(txtColor);
    // The typing of the new line starts from nothing. Update adds the frame time to m_AllTime, so
    // without this reset the time spent on the previous line would count towards this one.
    m_txtCount = 0;
    m_AllTime = 0;
}

void LiveSystemUI::UpdateTyping() {
    // Called at the end of each Update. TypeStep advances m_txtCount from the elapsed time and the
    // speed, and the label is handled only in frames where it returns true.
    if (StoryStage::TypeStep(m_txtCount, m_AllTime, m_speed, m_LineLength))
        StoryStage::ShowTyped(m_NowContent.get(), m_textContext, m_LineLength, m_txtCount, m_ShownUnits);
}

// --- backgrounds ---------------------------------------------------------------------

void LiveSystemUI::LoadBackGround(const char* prefix, int32_t id, int32_t type, bool delayed) {
    switch (type) {
        case 0:
        case 1:
            // Types 0 and 1 put the picture straight on layer 0 and hide layer 1. The flag keeps a
            // fade that is still running from copying layer 1 over this picture when it ends.
            m_SkipBGFade = true;
            if (IALoader) IALoader->LoadIcon(PictureName(prefix, id), m_BackGround0.get(), false);
            if (engine::Image* i = m_BackGround0.get()) i->SetColor(m_Color);
            if (engine::CanvasGroup* g = m_BackGround1Alpha.get()) g->SetAlpha(0);
            break;
        case 2: {
            engine::Tween* fade = m_BgFade.get();
            if (delayed && !(fade && fade->enabled())) break;
            // The new picture goes on layer 1 while layer 0 keeps showing the old one beneath it;
            // SetBackGround1To0 moves it down when the fade ends.
            if (IALoader) IALoader->LoadIcon(PictureName(prefix, id), m_BackGround1.get(), false);
            if (engine::Image* i = m_BackGround1.get()) i->SetColor(m_Color);
            StoryStage::RestartTween(fade, 0, false);
            break;
        }
        default: break;
    }
}

void LiveSystemUI::SetBackGround(int32_t id, int32_t fromType, int32_t type, float delay, engine::Color colour) {
    ZY_HOTFIX("LiveSystemUI.SetBackGround", id, fromType, type, delay);
    // Cleared for each request and set again by LoadBackGround for types 0 and 1, so the copy at
    // the end of a fade happens only when the last picture set was a cross-fade.
    m_SkipBGFade = false;
    m_Color = colour;
    // The request is parked in fields and the overload without parameters reads them back when the
    // timer fires. Only the picture waits; m_Color has been replaced already.
    if (delay > 0) {
        m_NextBGID = id;
        m_BackGroundFromType = fromType;
        m_BGType = type;
        Invoke(kDelayBackGround, delay, [this] { SetBackGround(); });
        return;
    }
    LoadBackGround(fromType == 1 ? "card" : "bg", id, type, false);
}

void LiveSystemUI::SetBackGround() {
    ZY_HOTFIX("LiveSystemUI.SetBackGroundDelayed");
    LoadBackGround(m_BackGroundFromType == 1 ? "cg" : "bg", m_NextBGID, m_BGType, true);
}

void LiveSystemUI::SetBackGround1To0() {
    ZY_HOTFIX("LiveSystemUI.SetBackGround1To0");
    // Layer 0 takes over the sprite and colour of layer 1, so both show the same picture and the
    // next cross-fade can reuse layer 1 without a jump.
    if (m_SkipBGFade) return;
    if (engine::Image* b0 = m_BackGround0.get(); b0 && m_BackGround1) {
        b0->SetSprite(m_BackGround1->sprite());
        b0->SetColor(m_Color);
    }
}

void LiveSystemUI::SetBackGround1To0V2() {
    ZY_HOTFIX("LiveSystemUI.SetBackGround1To0V2");
    // Hides layer 1 and loads the picture into layer 0 by name instead of copying the sprite. The
    // id is the one stored by a delayed SetBackGround.
    if (engine::CanvasGroup* g = m_BackGround1Alpha.get()) g->SetAlpha(0);
    if (IALoader) IALoader->LoadIcon(PictureName("bg", m_NextBGID), m_BackGround0.get(), false);
    if (engine::Image* i = m_BackGround0.get()) i->SetColor(m_Color);
}

// --- transitions ---------------------------------------------------------------------

void LiveSystemUI::SetUIAction(int32_t kind, int32_t direction, int32_t delay) {
    ZY_HOTFIX("LiveSystemUI.SetUIAction", kind, direction, delay);
    // Direction counts only for kind 1. Kind 1 with direction 2 runs Tweener_BlackTop2Bot, which
    // plays m_BackTweener[3], bound to front/black_t2b. Other values start nothing.
    if (kind == 0) {
        Tweener_White(delay);
    } else if (kind == 1) {
        switch (direction) {
            case 0: Tweener_BlackRight2Left(delay); break;
            case 1: Tweener_BlackLeft2Right(delay); break;
            case 2: Tweener_BlackTop2Bot(delay); break;
            case 3: Tweener_BlackBot2Top(delay); break;
            default: break;
        }
    }
}

void LiveSystemUI::SetBackTweener(engine::Tween* tween, int32_t delay) {
    if (!tween) return;
    // Switched off before the front object is shown, so a tween left enabled does not carry on
    // from its old position before the restart.
    tween->SetEnabled(false);
    if (engine::GameObject* f = m_Front.get(); f && !f->activeSelf()) UIElement::Show(f, true);
    StoryStage::RestartTween(tween, static_cast<float>(delay), true);
}

void LiveSystemUI::Tweener_White(int32_t delay) { SetBackTweener(m_BackTweener[0].get(), delay); }
void LiveSystemUI::Tweener_BlackRight2Left(int32_t delay) { SetBackTweener(m_BackTweener[1].get(), delay); }
void LiveSystemUI::Tweener_BlackLeft2Right(int32_t delay) { SetBackTweener(m_BackTweener[2].get(), delay); }
void LiveSystemUI::Tweener_BlackTop2Bot(int32_t delay) { SetBackTweener(m_BackTweener[3].get(), delay); }
void LiveSystemUI::Tweener_BlackBot2Top(int32_t delay) { SetBackTweener(m_BackTweener[4].get(), delay); }

void LiveSystemUI::Tweener_Flip(float delay) {
    ZY_HOTFIX("LiveSystemUI.Tweener_Flip", delay);
    if (engine::Tween* t = m_ChatTweener[0].get()) t->SetEnabled(false);
    UIElement::Show(m_ChatArea, true);
    // The scale is put back to normal so that a flip cut short does not leave the box distorted
    // for the next one.
    if (engine::RectTransform* rt = m_ChatAreaRT.get()) rt->SetLocalScale({1, 1, 1});
    StoryStage::RestartTween(m_ChatTweener[0].get(), delay, true);
}

void LiveSystemUI::Tweener_Move(float delay) {
    ZY_HOTFIX("LiveSystemUI.Tweener_Move", delay);
    if (engine::Tween* t = m_ChatTweener[1].get()) t->SetEnabled(false);
    UIElement::Show(m_ChatArea, true);
    StoryStage::RestartTween(m_ChatTweener[1].get(), delay, true);
}

void LiveSystemUI::Tweener_Shake(float delay) {
    ZY_HOTFIX("LiveSystemUI.Tweener_Shake", delay);
    if (engine::Tween* t = m_ChatTweener[2].get()) t->SetEnabled(false);
    UIElement::Show(m_ChatArea, true);
    StoryStage::RestartTween(m_ChatTweener[2].get(), delay, true);
}

// Each tween's end calls this, but the script hears kEndUIAction only once no chat, front or
// background tween is enabled. If a shake and a fade run together, the first to end returns here
// and the last one raises the event. Portrait tweens are not waited for.
void LiveSystemUI::CheckUIActionEnd() {
    ZY_HOTFIX("LiveSystemUI.CheckUIActionEnd");
    for (auto& t : m_ChatTweener)
        if (t && t->enabled()) return;
    for (auto& t : m_BackTweener)
        if (t && t->enabled()) return;
    if (m_BgFade && m_BgFade->enabled()) return;
    Raise(kEndUIAction, 0, false);
}

// --- sound ---------------------------------------------------------------------------

void LiveSystemUI::SetBGM(int32_t id, int32_t state) {
    ZY_HOTFIX("LiveSystemUI.SetBGM", id, state);
    StoryStage::SetBGM(m_NowBGM, id, state);
}

void LiveSystemUI::SetSound(int32_t id, int32_t state) {
    ZY_HOTFIX("LiveSystemUI.SetSound", id, state);
    StoryStage::SetSound(id, state);
}

void LiveSystemUI::SetVoice(int32_t id, int32_t delay) {
    ZY_HOTFIX("LiveSystemUI.SetVoice", id, delay);
    // Id 0 means the line has no voice; a voice already playing or waiting is left alone.
    if (id == 0) return;
    m_VoiceID = id;
    if (delay > 0) {
        // A new delayed voice replaces one still waiting. The timer reads m_VoiceID when it fires,
        // so id 120 is played then as "c120".
        CancelInvoke(kDelayVoice);
        Invoke(kDelayVoice, static_cast<float>(delay), [this] { DelaySetVoice(); });
        return;
    }
    AudioMgr::PlayVoice(engine::Format("c{0}", id));
}

void LiveSystemUI::DelaySetVoice() {
    ZY_HOTFIX("LiveSystemUI.DelaySetVoice");
    AudioMgr::PlayVoice(engine::Format("c{0}", m_VoiceID));
}

void LiveSystemUI::StopVoice() {
    ZY_HOTFIX("LiveSystemUI.StopVoice");
    // The timer is cancelled as well, or a delayed voice would start after the stop.
    CancelInvoke(kDelayVoice);
    AudioMgr::StopVoice();
}

// --- portraits -----------------------------------------------------------------------

ZyDialogSystemChar* LiveSystemUI::CharAt(int32_t position) const {
    // Position 0 is the middle portrait, 1 the left and 2 the right; any other value gives null.
    switch (position) {
        case 0: return m_Char02.get();
        case 1: return m_Char01.get();
        case 2: return m_Char03.get();
        default: return nullptr;
    }
}

void LiveSystemUI::SetUIChar(int32_t charID, int32_t position, int32_t level, int32_t eyes, int32_t mouth,
                             int32_t mouthEnd, int32_t body, float mouthTime, int32_t item, int32_t charState,
                             bool shadow) {
    ZY_HOTFIX("LiveSystemUI.SetUIChar", charID, position, level, charState);
    // The slot is chosen by CharAt, so a position outside 0 to 2 hands PlaceChar a null slot.
    StoryStage::PlaceChar(CharAt(position), charID, level, eyes, mouth, mouthEnd, body, mouthTime, item, charState, shadow);
}
