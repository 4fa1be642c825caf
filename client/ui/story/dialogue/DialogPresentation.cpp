// The dialogue screen's stage around the lines: backgrounds (still pictures,
// card art, animated card art, cross-fades and shakes), transitions, music,
// sounds and voices, portraits, picture slots, full-screen texts, effects.
#include <algorithm>

#include "client/assets/ResourceLoader.h"
#include "client/audio/AudioMgr.h"
#include "client/common/Util.h"
#include "client/script/StateMachineBehaviour.h"
#include "client/tables/DialogQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/tables/StageTextQueryTable.h"
#include "client/ui/framework/UIElement.h"
#include "client/ui/story/dialogue/DialogSystemUI.h"
#include "client/ui/story/dialogue/StoryStage.h"
#include "client/ui/story/dialogue/ZyDialogSystemChar.h"
#include "engine/anim/skeleton/SkeletonAnimation.h"
#include "engine/anim/skeleton/SkeletonData.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/text/Format.h"
#include "engine/tween/Tween.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace {
// Carries out the stage directions of a story script on controls that BindPresentation looks up
// once. Still backgrounds use two layers: bg0 holds the current picture, bg1 fades the next one
// in, and the end of the fade copies bg1 down to bg0. Transitions and the fade report through
// CheckUIActionEnd, which sends DialogEndUIAction to the script runner once nothing it watches is
// still running. Delayed backgrounds, card art and voices keep their values in members until a
// timer, named by one of these keys, picks them up.
constexpr const char* kDelayedBackGround = "SetBackGround";
constexpr const char* kSpine = "SetBackGroundSpine";
constexpr const char* kCloseBlink = "CloseBlink";
constexpr const char* kDelayVoice = "DelaySetVoice";

// The id is padded to four digits, so prefix bg with id 12 gives bg0012_0.
std::string PictureName(const char* prefix, int32_t id) { return engine::Format("{0}{1:0000}_0", prefix, id); }

// The row's text passes through ChangeContext before it is shown; a missing table or row gives an
// empty string.
std::string DialogText(int32_t id) {
    const DialogQueryTable* t = QueryDB::Dialog();
    const ZyDialogQueryRow* row = t ? t->GetDataByID(id) : nullptr;
    return row ? DialogSystemUI::ChangeContext(row->m_Content) : std::string();
}
}  // namespace

void DialogSystemUI::BindPresentation() {
    engine::GameObject* root = gameObject();
    m_BackGround = UIElement::Get<engine::RectTransform>(root, "bg/rect");
    m_TopRatioFitter = UIElement::Get<engine::AspectRatioFitter>(root, "bg/rect");
    m_BGForShake = UIElement::Find(root, "bg/rect/shake");
    m_BackGround0 = UIElement::Get<engine::Image>(root, "bg/rect/shake/bg0");
    m_BackGround1 = UIElement::Get<engine::Image>(root, "bg/rect/shake/bg1");
    m_BackGroundRect0 = UIElement::Get<engine::RectTransform>(root, "bg/rect/shake/bg0");
    m_BackGroundRect1 = UIElement::Get<engine::RectTransform>(root, "bg/rect/shake/bg1");
    m_RatioFitter0 = UIElement::Get<engine::AspectRatioFitter>(root, "bg/rect/shake/bg0");
    m_RatioFitter1 = UIElement::Get<engine::AspectRatioFitter>(root, "bg/rect/shake/bg1");
    m_BackGround1Alpha = UIElement::Get<engine::CanvasGroup>(root, "bg/rect/shake/bg1");
    m_BgFade = UIElement::Get<engine::Tween>(root, "bg/rect/shake/bg1");
    m_BgShake = UIElement::Get<engine::Tween>(root, "bg/rect");
    if (engine::RectTransform* rt = m_BackGround.get()) {
        // These offsets are the resting place that SetEndPos writes back when a shake ends.
        m_PosisionTween = rt->offsetMax();
        m_PosisionTween2 = rt->offsetMin();
    }
    m_SpineObj = UIElement::Find(root, "bg/spine");
    m_Spine = UIElement::Get<engine::SkeletonGraphic>(root, "bg/spine");
    m_Front = UIElement::Find(root, "front");
    // The order here fixes the meaning of the m_BackTweener indexes used by the Tweener_ methods:
    // 0 is white, 1 to 4 are the black wipes. The loop runs over m_BackTweener, so that array must
    // not be longer than this list.
    const char* transitions[] = {"front/white", "front/black_r2l", "front/black_l2r", "front/black_t2b", "front/black_b2t"};
    for (size_t i = 0; i < m_BackTweener.size(); ++i) m_BackTweener[i] = UIElement::Get<engine::Tween>(root, transitions[i]);
    m_Blink = UIElement::Find(root, "front/blink");
    m_EndFadeOut = UIElement::Get<engine::Tween>(root, "front/end_fade_out");
    m_VoiceHint = UIElement::Find(root, "chat/voice");
    m_CharHint = UIElement::Get<engine::Tween>(root, "chat/char_hint");
    const char* slots[] = {"char/left", "char/mid", "char/right"};
    // These slot numbers are not the script's positions: the middle slot has m_loc 3 here but is
    // position 0 in CharAt.
    const int32_t locs[] = {2, 3, 4};
    engine::Ref<ZyDialogSystemChar>* fields[] = {&m_CharLeft, &m_CharMid, &m_CharRight};
    for (int i = 0; i < 3; ++i)
        if (engine::GameObject* slot = UIElement::Find(root, slots[i])) {
            ZyDialogSystemChar* c = slot->GetComponent<ZyDialogSystemChar>();
            if (!c) c = slot->AddComponent<ZyDialogSystemChar>();
            c->m_loc = locs[i];
            *fields[i] = c;
        }
    for (int i = 0; i < 4; ++i) {
        m_Images[static_cast<size_t>(i)] = UIElement::Get<engine::Image>(root, engine::Format("image/img{0}", i));
        UIElement::Show(m_Images[static_cast<size_t>(i)], false);
        // Array indexes start at 0 and the object names at 1, so m_ImagesInfo[0] is info1. The
        // effects below are numbered in the same way.
        m_ImagesInfo[static_cast<size_t>(i)] = UIElement::Find(root, engine::Format("image/img2/info{0}", i + 1));
    }
    m_ImageCanvus = UIElement::Get<engine::CanvasGroup>(root, "image");
    m_ImageTweener = UIElement::Get<engine::Tween>(root, "image");
    m_Text = UIElement::Find(root, "text");
    m_TextTweener = UIElement::Get<engine::Tween>(root, "text");
    UIElement::Show(m_Text, false);
    m_Text1 = UIElement::Get<engine::UIText>(root, "text/txt1");
    m_Text2 = UIElement::Get<engine::UIText>(root, "text/txt2");
    m_Text3 = UIElement::Get<engine::UIText>(root, "text/txt3");
    m_Text4 = UIElement::Get<engine::UIText>(root, "text/txt4");
    m_Text5 = UIElement::Get<engine::UIText>(root, "text/txt5");
    m_Effect = UIElement::Find(root, "effect");
    for (int i = 0; i < 6; ++i) {
        m_Effects[static_cast<size_t>(i)] = UIElement::Find(root, engine::Format("effect/e{0}", i + 1));
        UIElement::Show(m_Effects[static_cast<size_t>(i)], false);
    }

    // Every tween starts switched off; the ends drive the next steps.
    for (engine::Tween* t : {m_BgFade.get(), m_BgShake.get(), m_EndFadeOut.get(), m_ImageTweener.get(),
                             m_TextTweener.get(), m_CharHint.get()})
        if (t) t->SetEnabled(false);
    for (auto& t : m_BackTweener)
        if (t) {
            t->SetEnabled(false);
            // CheckUIActionEnd treats an enabled tween as still running, so a tween has to be off
            // by the time its end listener is called, or the event would not go out.
            t->onForwardEnd.AddListener([this] { CheckUIActionEnd(); });
        }
    if (engine::Tween* t = m_BgFade.get()) t->onForwardEnd.AddListener([this] {
            // The copy comes before the check because the check may let the script go on at once,
            // and the next background needs the new picture already on the lower layer.
            SetBackGround1To0();
            CheckUIActionEnd();
        });
    if (engine::Tween* t = m_BgShake.get()) t->onForwardEnd.AddListener([this] {
            CheckUIActionEnd();
            SetEndPos();
        });

    // Wide screens: the background keeps its height.
    if (engine::Screen::width() >= engine::Screen::height())
        if (engine::RectTransform* rt = m_BackGround.get()) {
            if (engine::AspectRatioFitter* f = m_TopRatioFitter.get())
                f->SetAspectMode(engine::AspectRatioFitter::AspectMode::HeightControlsWidth);
            // The crossed horizontal anchors, 1 and 0, meet in the middle at pivot 0.5, so the x
            // position of 0 set below centres the background. The fitter supplies the width, and
            // the upper offset of 200 lets the picture reach beyond the parent's top edge.
            rt->SetAnchorMin({1, 0});
            rt->SetAnchorMax({0, 1});
            rt->SetPivot({0.5f, 0.5f});
            rt->SetOffsetMax({0, 200});
            rt->SetOffsetMin({0, 0});
            rt->SetAnchoredPosition({0, rt->anchoredPosition().y});
        }
}

// --- backgrounds ------------------------------------------------------------------

void DialogSystemUI::FitBackGround(engine::RectTransform* rect, engine::AspectRatioFitter* fitter, int32_t fromType) {
    // Card pictures (fromType 1) fill the height and take their width from it: a height of 1000
    // gives a width of 562.6. Other pictures fill the width and take their height from it: a width
    // of 500 gives a height of 1000. In each case only the offsets of the filled axis are zeroed,
    // and the picture is centred on the other.
    if (!rect || !fitter) return;
    if (fromType == 1) {
        fitter->SetAspectMode(engine::AspectRatioFitter::AspectMode::HeightControlsWidth);
        rect->SetOffsetMax({rect->offsetMax().x, 0});
        rect->SetOffsetMin({rect->offsetMin().x, 0});
        const engine::Vector3 p = rect->localPosition();
        rect->SetLocalPosition({0, p.y, p.z});
        fitter->SetAspectRatio(0.5626f);
    } else {
        fitter->SetAspectMode(engine::AspectRatioFitter::AspectMode::WidthControlsHeight);
        rect->SetOffsetMax({0, rect->offsetMax().y});
        rect->SetOffsetMin({0, rect->offsetMin().y});
        const engine::Vector3 p = rect->localPosition();
        rect->SetLocalPosition({p.x, 0, p.z});
        fitter->SetAspectRatio(0.5f);
    }
}

void DialogSystemUI::RestartTween(engine::Tween* tween, float delay, bool switchOffFirst) {
    StoryStage::RestartTween(tween, delay, switchOffFirst);
}

void DialogSystemUI::SetBackGround(int32_t id, int32_t fromType, int32_t type, float delay, engine::Color colour) {
    ZY_HOTFIX("DialogSystemUI.SetBackGround", id, fromType, type, delay);
    // Cleared for each new request so that a fade may copy its result down; the direct change
    // below sets it again.
    m_SkipBGFade = false;
    // The colour is remembered even without a delay, because SetBackGround1To0 needs it when the
    // fade ends.
    m_Color = colour;
    if (delay > 0) {
        // The timer callback carries no values, so the request is parked in members.
        // m_BackGroundEnd stays false until the delayed SetBackGround runs.
        m_BackGroundFromType = fromType;
        m_NextBGID = id;
        m_BGType = type;
        m_BackGroundEnd = false;
        // Several pending changes each run with the values remembered last.
        Invoke(kDelayedBackGround, delay, [this] { SetBackGround(); });
        return;
    }
    // Still pictures and animated card art exclude each other, so each branch for source 2 that
    // shows one hides the other.
    auto showStills = [this](bool on) {
        UIElement::Show(m_BackGround0, on);
        UIElement::Show(m_BackGround1, on);
        UIElement::Show(m_BGForShake, on);
    };
    if (fromType == 2) {
        switch (type) {
            case 0:
                UIElement::Show(m_SpineObj, false);
                showStills(true);
                break;
            case 1:
                UIElement::Show(m_SpineObj, true);
                RequestCardSpine(id);
                showStills(false);
                break;
            case 2:
                RestartTween(m_EndFadeOut.get(), 0, true);
                // The card art comes in only after kSpineDelay, while the end fade plays.
                // m_NextBGID is shared with the delayed still change, so whichever wrote it last
                // decides the id.
                m_NextBGID = id;
                // An earlier wait is dropped, so the card art is requested once, counted from the
                // latest call.
                CancelInvoke(kSpine);
                Invoke(kSpine, kSpineDelay, [this] { SetBackGroundSpine(); });
                showStills(false);
                break;
            default: break;
        }
        return;
    }
    const char* prefix = fromType == 1 ? "card" : "bg";
    switch (type) {
        case 0:
        case 1:
            // An older fade may still be running. The flag stops its end from copying the old
            // upper picture over the one loaded here.
            m_SkipBGFade = true;
            FitBackGround(m_BackGroundRect0.get(), m_RatioFitter0.get(), fromType);
            if (IALoader) IALoader->LoadIcon(PictureName(prefix, id), m_BackGround0.get(), false);
            if (engine::Image* i = m_BackGround0.get()) i->SetColor(colour);
            // The upper layer covers the lower one, so it has to be transparent for the new
            // picture to be seen.
            if (engine::CanvasGroup* g = m_BackGround1Alpha.get()) g->SetAlpha(0);
            break;
        case 2:
            // The new picture goes on the upper layer and fades in over the current one;
            // SetBackGround1To0 moves it down afterwards.
            FitBackGround(m_BackGroundRect1.get(), m_RatioFitter1.get(), fromType);
            if (IALoader) IALoader->LoadIcon(PictureName(prefix, id), m_BackGround1.get(), false);
            if (engine::Image* i = m_BackGround1.get()) i->SetColor(colour);
            RestartTween(m_BgFade.get(), 0, false);
            break;
        // A shake keeps the present picture, so the id and colour do not touch any image here.
        case 3: RestartTween(m_BgShake.get(), 0, false); break;
        default: break;
    }
}

void DialogSystemUI::SetBackGround() {
    ZY_HOTFIX("DialogSystemUI.SetBackGroundDelayed");
    m_BackGroundEnd = true;
    // The animated card art is not handled here: source 2 loads a still picture.
    const char* prefix = m_BackGroundFromType == 1 ? "cg" : "bg";
    switch (m_BGType) {
        case 0:
        case 1:
            // As in the immediate change, a fade that ends later must not overwrite this picture.
            m_SkipBGFade = true;
            FitBackGround(m_BackGroundRect0.get(), m_RatioFitter0.get(), m_BackGroundFromType);
            if (IALoader) IALoader->LoadIcon(PictureName(prefix, m_NextBGID), m_BackGround0.get(), false);
            if (engine::Image* i = m_BackGround0.get()) i->SetColor(m_Color);
            if (engine::CanvasGroup* g = m_BackGround1Alpha.get()) g->SetAlpha(0);
            break;
        case 2:
            if (engine::Tween* fade = m_BgFade.get(); fade && fade->enabled()) {
                FitBackGround(m_BackGroundRect1.get(), m_RatioFitter1.get(), m_BackGroundFromType);
                if (IALoader) IALoader->LoadIcon(PictureName(prefix, m_NextBGID), m_BackGround1.get(), true);
                if (engine::Image* i = m_BackGround1.get()) i->SetColor(m_Color);
                RestartTween(fade, 0, false);
            }
            break;
        case 3: RestartTween(m_BgShake.get(), 0, false); break;
        default: break;
    }
}

// Loads the skeleton named after the card, for example card0012_SkeletonData for id 12, and sets
// it up when it arrives. The dialogue may be closed by then, so the callback holds a Ref and gives
// up if the dialogue, the graphic or the expected asset type is missing.
void DialogSystemUI::RequestCardSpine(int32_t id) {
    if (!IALoader) return;
    engine::Ref<DialogSystemUI> self(this);
    IALoader->RequestSpine(engine::Format("card{0:0000}_SkeletonData", id), [self](std::shared_ptr<engine::DataAsset> a) {
        DialogSystemUI* ui = self.get();
        auto data = std::dynamic_pointer_cast<engine::SkeletonDataAsset>(a);
        if (!ui || !data) return;
        engine::SkeletonGraphic* spine = ui->m_Spine.get();
        if (!spine) return;
        spine->SetSkeletonDataAsset(data);
        spine->SetStartingAnimation("stand01");
        spine->SetStartingLoop(true);
        // The asset, the starting animation and its loop flag must be set first, because
        // Initialize builds the skeleton from them; true replaces the one already there.
        spine->Initialize(true);
        const float w = static_cast<float>(engine::Screen::width());
        const float h = static_cast<float>(engine::Screen::height());
        // Only screens more than twice as high as wide are adjusted. At 1000 by 2200, f is 200 /
        // 1000 = 0.2, the scale becomes 0.5632703 - 0.04572 = 0.51755, and the position drops by
        // 0.02158 + 0.01 = 0.03158.
        if (w > 0 && h > 2 * w) {
            const float f = (h - 2 * w) / w;
            const float s = f * -0.2286f + 0.5632703f;
            engine::Transform* t = spine->transform();
            t->SetLocalScale({s, s, 0});
            const engine::Vector3 p = t->position();
            t->SetPosition({p.x, p.y + f * -0.1079f - 0.01f, 0});
        }
    });
}

void DialogSystemUI::SetBackGroundSpine() {
    ZY_HOTFIX("DialogSystemUI.SetBackGroundSpine");
    UIElement::Show(m_SpineObj, true);
    RequestCardSpine(m_NextBGID);
}

void DialogSystemUI::SetBackGround1To0() {
    ZY_HOTFIX("DialogSystemUI.SetBackGround1To0");
    // Set when a picture was put straight on the lower layer, which then must keep it.
    if (m_SkipBGFade) return;
    engine::AspectRatioFitter* f0 = m_RatioFitter0.get();
    engine::AspectRatioFitter* f1 = m_RatioFitter1.get();
    engine::RectTransform* r0 = m_BackGroundRect0.get();
    engine::RectTransform* r1 = m_BackGroundRect1.get();
    // The lower layer takes over the layout along with the sprite, since a card and a normal
    // background are fitted differently. Without this the picture would jump in size when the
    // upper layer is next made transparent.
    if (f0 && f1) f0->SetAspectMode(f1->aspectMode());
    if (r0 && r1) {
        r0->SetOffsetMin(r1->offsetMin());
        r0->SetOffsetMax(r1->offsetMax());
        r0->SetLocalPosition(r1->localPosition());
    }
    if (f0 && f1) f0->SetAspectRatio(f1->aspectRatio());
    if (engine::Image* b0 = m_BackGround0.get(); b0 && m_BackGround1) {
        b0->SetSprite(m_BackGround1->sprite());
        b0->SetColor(m_Color);
    }
}

// Loads the remembered picture into the lower layer instead of copying the upper sprite. It relies
// on m_NextBGID and m_BackGroundFromType, which an immediate still change does not write, and it
// leaves the layer's layout as it is.
void DialogSystemUI::SetBackGround1To0V2() {
    ZY_HOTFIX("DialogSystemUI.SetBackGround1To0V2");
    if (engine::CanvasGroup* g = m_BackGround1Alpha.get()) g->SetAlpha(0);
    if (IALoader)
        IALoader->LoadIcon(PictureName(m_BackGroundFromType == 1 ? "cg" : "bg", m_NextBGID), m_BackGround0.get(), false);
    if (engine::Image* i = m_BackGround0.get()) i->SetColor(m_Color);
}

// A shake moves the background, so its end puts back the offsets saved in BindPresentation;
// otherwise the picture could stay displaced.
void DialogSystemUI::SetEndPos() {
    ZY_HOTFIX("DialogSystemUI.SetEndPos");
    if (engine::RectTransform* rt = m_BackGround.get()) {
        rt->SetOffsetMax(m_PosisionTween);
        rt->SetOffsetMin(m_PosisionTween2);
    }
}

// --- transitions ------------------------------------------------------------------

void DialogSystemUI::PlayTransition(engine::Tween* tween, int32_t delay) {
    if (!tween) return;
    // The tween is switched off before its parent is shown, so a half-finished earlier run does
    // not go on for a moment.
    tween->SetEnabled(false);
    UIElement::Show(m_Front, true);
    RestartTween(tween, static_cast<float>(delay), true);
}

// Kind 0 is the white transition, 1 a black wipe whose direction falls back to bottom to top for
// values other than 0 to 2, and 2 a blink that ignores direction and delay. Any other kind starts
// nothing, so no end event follows from it.
void DialogSystemUI::SetUIAction(int32_t kind, int32_t direction, int32_t delay) {
    ZY_HOTFIX("DialogSystemUI.SetUIAction", kind, direction, delay);
    if (kind == 2) {
        Blink();
    } else if (kind == 1) {
        switch (direction) {
            case 0: Tweener_BlackRight2Left(delay); break;
            case 1: Tweener_BlackLeft2Right(delay); break;
            case 2: Tweener_BlackTop2Bot(delay); break;
            default: Tweener_BlackBot2Top(delay); break;
        }
    } else if (kind == 0) {
        Tweener_White(delay);
    }
}

void DialogSystemUI::Tweener_White(int32_t delay) { PlayTransition(m_BackTweener[0].get(), delay); }
void DialogSystemUI::Tweener_BlackRight2Left(int32_t delay) { PlayTransition(m_BackTweener[1].get(), delay); }
void DialogSystemUI::Tweener_BlackLeft2Right(int32_t delay) { PlayTransition(m_BackTweener[2].get(), delay); }
void DialogSystemUI::Tweener_BlackTop2Bot(int32_t delay) { PlayTransition(m_BackTweener[3].get(), delay); }
void DialogSystemUI::Tweener_BlackBot2Top(int32_t delay) { PlayTransition(m_BackTweener[4].get(), delay); }

void DialogSystemUI::Blink() {
    ZY_HOTFIX("DialogSystemUI.Blink");
    UIElement::Show(m_Front, true);
    UIElement::Show(m_Blink, true);
    Invoke(kCloseBlink, kBlinkTime, [this] { CloseBlink(); });
}

// The blink sends the end event itself, without asking CheckUIActionEnd, so it does not wait for
// tweens that are still running.
void DialogSystemUI::CloseBlink() {
    ZY_HOTFIX("DialogSystemUI.CloseBlink");
    UIElement::Show(m_Blink, false);
    if (StateMachine::StateMachineBehaviour* runner = state.get()) runner->SendEvent("DialogEndUIAction", {});
}

// Acts as the joint end of overlapping actions. If the white transition ends while the background
// fade is still enabled, nothing is sent, and the fade's own end sends the event later. An active
// blink also holds it back, since CloseBlink will send it. The background shake is not among the
// things tested.
void DialogSystemUI::CheckUIActionEnd() {
    ZY_HOTFIX("DialogSystemUI.CheckUIActionEnd");
    for (auto& t : m_ChatTweener)
        if (t && t->enabled()) return;
    for (auto& t : m_BackTweener)
        if (t && t->enabled()) return;
    if (m_Blink && m_Blink->activeSelf()) return;
    if (m_BgFade && m_BgFade->enabled()) return;
    if (StateMachine::StateMachineBehaviour* runner = state.get()) runner->SendEvent("DialogEndUIAction", {});
}

void DialogSystemUI::Tweener_Flip(float delay) {
    ZY_HOTFIX("DialogSystemUI.Tweener_Flip", delay);
    if (engine::Tween* t = m_ChatTweener[0].get()) t->SetEnabled(false);
    UIElement::Show(m_ChatArea, true);
    // The chat area goes back to full scale before the flip starts again, so an earlier run cut
    // short does not leave it distorted. The move and the shake leave the scale alone.
    if (engine::RectTransform* rt = m_ChatAreaRT.get()) rt->SetLocalScale({1, 1, 1});
    RestartTween(m_ChatTweener[0].get(), delay, true);
}

void DialogSystemUI::Tweener_Move(float delay) {
    ZY_HOTFIX("DialogSystemUI.Tweener_Move", delay);
    if (engine::Tween* t = m_ChatTweener[1].get()) t->SetEnabled(false);
    UIElement::Show(m_ChatArea, true);
    RestartTween(m_ChatTweener[1].get(), delay, true);
}

void DialogSystemUI::Tweener_Shake(float delay) {
    ZY_HOTFIX("DialogSystemUI.Tweener_Shake", delay);
    if (engine::Tween* t = m_ChatTweener[2].get()) t->SetEnabled(false);
    UIElement::Show(m_ChatArea, true);
    RestartTween(m_ChatTweener[2].get(), delay, true);
}

// --- sound ------------------------------------------------------------------------

void DialogSystemUI::SetBGM(int32_t id, int32_t state) {
    ZY_HOTFIX("DialogSystemUI.SetBGM", id, state);
    StoryStage::SetBGM(m_NowBGM, id, state);
}

void DialogSystemUI::SetSound(int32_t id, int32_t state) {
    ZY_HOTFIX("DialogSystemUI.SetSound", id, state);
    StoryStage::SetSound(id, state);
}

void DialogSystemUI::SetVoice(int32_t id, int32_t delay) {
    ZY_HOTFIX("DialogSystemUI.SetVoice", id, delay);
    // Id 0 means the line has no voice. It changes nothing, so the hint and a voice already
    // playing stay as they are until StopVoice.
    if (id == 0) return;
    UIElement::Show(m_VoiceHint, true);
    // The id is kept in a member because the delayed call reads it from there.
    m_VoiceID = id;
    if (m_NowHistory) m_NowHistory->SetVoice();
    if (delay > 0) {
        // A voice still waiting is replaced, so of several delayed requests only the last is
        // played.
        CancelInvoke(kDelayVoice);
        Invoke(kDelayVoice, static_cast<float>(delay), [this] { DelaySetVoice(); });
        return;
    }
    // Voice names are not padded: id 12 plays c12.
    AudioMgr::PlayVoice(engine::Format("c{0}", id));
}

void DialogSystemUI::DelaySetVoice() {
    ZY_HOTFIX("DialogSystemUI.DelaySetVoice");
    AudioMgr::PlayVoice(engine::Format("c{0}", m_VoiceID));
}

void DialogSystemUI::StopVoice() {
    ZY_HOTFIX("DialogSystemUI.StopVoice");
    UIElement::Show(m_VoiceHint, false);
    // A voice still waiting for its delay is dropped as well, or it would start after the stop.
    CancelInvoke(kDelayVoice);
    AudioMgr::StopVoice();
}

// --- portraits, pictures, texts, effects ------------------------------------------

ZyDialogSystemChar* DialogSystemUI::CharAt(int32_t position) const {
    switch (position) {
        case 0: return m_CharMid.get();
        case 1: return m_CharLeft.get();
        case 2: return m_CharRight.get();
        default: return nullptr;
    }
}

void DialogSystemUI::SetUIChar(int32_t charID, int32_t position, int32_t level, int32_t eyes, int32_t mouth,
                               int32_t mouthEnd, int32_t body, float mouthTime, int32_t item, int32_t charState,
                               bool shadow) {
    ZY_HOTFIX("DialogSystemUI.SetUIChar", charID, position, level, charState);
    // The slot may be null for an unknown position and is passed on unchecked, so PlaceChar has to
    // cope with that.
    StoryStage::PlaceChar(CharAt(position), charID, level, eyes, mouth, mouthEnd, body, mouthTime, item, charState, shadow);
}

void DialogSystemUI::EndUICharAnim(int32_t position) {
    ZY_HOTFIX("DialogSystemUI.EndUICharAnim", position);
    if (ZyDialogSystemChar* slot = CharAt(position)) slot->EndMouthAni();
}

void DialogSystemUI::SetUIImage(int32_t id, int32_t state, int32_t slot) {
    ZY_HOTFIX("DialogSystemUI.SetUIImage", id, state, slot);
    if (slot < 0 || slot > 3) return;
    engine::Image* image = m_Images[static_cast<size_t>(slot)].get();
    // Slots 0 and 3 load a picture, such as dialogitem_0012 for id 12. Slot 2 shows one of four
    // prepared panels: id 3 shows only m_ImagesInfo[2], and an id outside 1 to 4 hides them all.
    // Slot 1 has fixed content, so the id is not used.
    auto fill = [&] {
        if (slot == 0 || slot == 3) {
            if (IALoader) IALoader->LoadIcon(engine::Format("dialogitem_{0:0000}", id), image, true);
        } else if (slot == 2) {
            for (int i = 0; i < 4; ++i) UIElement::Show(m_ImagesInfo[static_cast<size_t>(i)], i + 1 == id);
        }
    };
    switch (state) {
        case 2:
            UIElement::Show(image, true);
            fill();
            // The group starts transparent so the picture is not seen at full strength before the
            // tween begins. It sits on the parent of all four slots, so pictures already shown
            // fade in again too.
            if (engine::CanvasGroup* g = m_ImageCanvus.get()) g->SetAlpha(0);
            RestartTween(m_ImageTweener.get(), 0, false);
            break;
        case 1:
            // An earlier fade may have left the group partly transparent, so full alpha is set
            // before the picture is shown.
            if (engine::CanvasGroup* g = m_ImageCanvus.get()) g->SetAlpha(1);
            UIElement::Show(image, true);
            fill();
            break;
        case 0: UIElement::Show(image, false); break;
        default: break;
    }
}

void DialogSystemUI::SetUIText(int32_t type, int32_t state, int32_t id1, int32_t id2, int32_t id3) {
    ZY_HOTFIX("DialogSystemUI.SetUIText", type, state, id1, id2, id3);
    // The values run the other way round from SetUIImage: here 0 shows the text and 1 hides it,
    // while 2 shows it with the tween. Hiding still goes on to fill the labels below; only an
    // unknown state stops early.
    switch (state) {
        case 2:
            UIElement::Show(m_Text, true);
            RestartTween(m_TextTweener.get(), 0, false);
            break;
        case 1: UIElement::Show(m_Text, false); break;
        case 0: UIElement::Show(m_Text, true); break;
        default: return;
    }
    auto set = [](const engine::Ref<engine::UIText>& label, const std::string& text) {
        if (engine::UIText* t = label.get()) t->SetText(text);
    };
    // Takes label numbers counted from 1, shows those and hides the rest, so labels of an earlier
    // layout do not stay on screen.
    auto only = [this](std::initializer_list<int> shown) {
        const engine::Ref<engine::UIText>* labels[] = {&m_Text1, &m_Text2, &m_Text3, &m_Text4, &m_Text5};
        for (int i = 0; i < 5; ++i)
            UIElement::Show(*labels[i], std::find(shown.begin(), shown.end(), i + 1) != shown.end());
    };
    // Type 0 uses one dialogue text, type 1 three of them, and type 4 a single text from the stage
    // text table. Other types leave the labels as they were.
    if (type == 0) {
        set(m_Text1, DialogText(id1));
        only({1});
    } else if (type == 1) {
        set(m_Text2, DialogText(id1));
        set(m_Text3, DialogText(id2));
        set(m_Text4, DialogText(id3));
        only({2, 3, 4});
    } else if (type == 4) {
        const StageTextQueryTable* t = QueryDB::StageText();
        const ZyStageTextQueryRow* row = t ? t->GetDataByID(id1) : nullptr;
        set(m_Text5, row ? ChangeContext(row->m_Content) : std::string());
        only({5});
    }
}

void DialogSystemUI::SetStaticEffect(int32_t id, bool on) {
    ZY_HOTFIX("DialogSystemUI.SetStaticEffect", id, on);
    // Ids start at 1, so id 1 switches m_Effects[0], the object e1; ids outside the array are
    // ignored.
    if (id < 1 || id > static_cast<int32_t>(m_Effects.size())) return;
    UIElement::Show(m_Effects[static_cast<size_t>(id - 1)], on);
}
