/*
 * Moves comments across lanes, turns a tap into a score change and a fade, types out a talk line
 * and cycles bubbles. A comment gets its rows from SetData, then BulletTrail::AddTextBullet gives
 * it a parent, a route and a speed. The lane's Update either advances a comment or, once IsEnd
 * holds, drops it and calls Destroy, which blanks it before OnBulletDestroy receives it. OnClick
 * only records state and starts effects; later Update calls carry out the fade. Reset wipes the
 * rows, so a reused comment needs SetData again. ShowTyping advances through Typing, while bubbles
 * advance through tween callbacks alone.
 */
#include "client/ui/stage/minigames/BulletScreenParts.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "client/audio/AudioMgr.h"
#include "client/common/Util.h"
#include "client/tables/MessageEliminatePerformanceQueryTable.h"
#include "client/tables/MessageEliminateTextQueryTable.h"
#include "client/ui/framework/UIElement.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/text/Format.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace {
// Float to int truncating toward zero, saturated at the int32 range (NaN gives 0).
int32_t Trunc(float v) {
    // Only NaN differs from itself. The three checks come before the cast because converting an
    // out-of-range float to an integer is undefined in C++.
    if (!(v == v)) return 0;
    // As a float this constant rounds up to 2147483648, so the test catches exactly the values
    // that no longer fit; the next smaller float, 2147483520, converts normally.
    if (v >= 2147483647.0f) return std::numeric_limits<int32_t>::max();
    if (v <= -2147483648.0f) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(v);
}
// Leaves the tween disabled at the start of its forward run, so it stays still until someone calls
// PlayForward.
void Rewind(engine::Tween* t) {
    if (!t) return;
    t->SetDirection(engine::Tween::Direction::Forward);
    t->SetNormalizedTime(0);
    t->SetEnabled(false);
}
// Depth first: a child's whole subtree is searched before its next sibling, so the first match in
// hierarchy order wins when names repeat. The root's own name is not tested.
engine::GameObject* FindDeep(engine::GameObject* root, std::string_view name) {
    if (!root) return nullptr;
    engine::Transform* t = root->transform();
    for (int i = 0; i < t->childCount(); ++i) {
        engine::GameObject* c = t->GetChild(i)->gameObject();
        if (c->name() == name) return c;
        if (engine::GameObject* d = FindDeep(c, name)) return d;
    }
    return nullptr;
}
// The offset is turned by the transform's rotation but not scaled, so it counts in world units.
// That is why SpeedX multiplies by the parent's scale, while IsEnd compares local positions.
void MoveWorld(engine::Transform* t, engine::Vector3 local) { t->SetPosition(t->position() + t->rotation() * local); }
}  // namespace

// --- the comment ---

TextBullet::TextBullet(engine::GameObject* go) : m_GameObject(go) {
    m_Text = go ? go->GetComponent<engine::UIText>() : nullptr;
    m_E1401 = UIElement::Find(go, "e1401");
    m_Line1 = UIElement::Get<engine::RectTransform>(go, "e1401/line");
    m_Line2 = UIElement::Get<engine::RectTransform>(go, "e1401/line/line");
    m_E1401_2 = UIElement::Find(go, "e1401_2");
    m_AddScore = UIElement::Find(go, "add_score");
    m_AddScoreAnimator = UIElement::Get<engine::Animator>(go, "add_score");
    m_AddScoreText = UIElement::Get<engine::UIText>(go, "add_score/text");
    m_SubScore = UIElement::Find(go, "sub_score");
    m_SubScoreText = UIElement::Get<engine::UIText>(go, "sub_score/text");
    m_SubScoreTweener = UIElement::Get<engine::Tween>(go, "sub_score/sub_score_tweener");
    m_SubScoreEffectText = UIElement::Get<engine::UIText>(go, "sub_score/sub_score_effect/text");
    if (go) {
        engine::EventTrigger* trigger = go->GetComponent<engine::EventTrigger>();
        if (!trigger) trigger = go->AddComponent<engine::EventTrigger>();
        // The screen owns every comment for as long as their objects live.
        if (!trigger->FindEntry(engine::EventTriggerType::PointerClick))
            trigger->AddEntry(engine::EventTriggerType::PointerClick).callback.AddListener([this](engine::BaseEventData* e) { OnClick(e); });
    }
    // Reset instead of Destroy: the object starts blank without being reported to OnBulletDestroy.
    Reset();
}

void TextBullet::SetData(const TimingBulletData& data) {
    // Only the row pointers are copied, so the rows must stay alive until Reset clears them. A
    // missing text row shows an empty string, a missing performance row gives white.
    m_TimingBulletData = data;
    SetText(data.Text ? Util::ChangeContext(data.Text->m_Content) : std::string());
    SetColor(data.Performance ? data.Performance->GetColor() : engine::Color{1, 1, 1, 1});
}

void TextBullet::SetText(const std::string& text) {
    if (m_Text) m_Text->SetText(text);
}

void TextBullet::SetColor(engine::Color color) {
    if (m_Text) m_Text->SetColor(color);
}

EEliminateAction TextBullet::GetEliminateAction() const {
    return m_TimingBulletData.Performance ? m_TimingBulletData.Performance->m_EliminateAction : EEliminateAction::eEA_None;
}

int32_t TextBullet::GetWidth() const {
    auto* rect = m_GameObject ? dynamic_cast<engine::RectTransform*>(m_GameObject->transform()) : nullptr;
    return rect ? Trunc(rect->rect().width) : 0;
}

void TextBullet::SetFrom(engine::Vector3 from) {
    m_From = from;
    // Takes effect at once and relative to the current parent, so the parent has to be set first.
    if (m_GameObject) m_GameObject->transform()->SetLocalPosition(from);
}

bool TextBullet::IsEnd() const {
    if (m_Disappeared || !m_GameObject) return true;
    // Compares x only, which presumes travel to the left: with an end at -1110 the comment is done
    // at x = -1110 or below.
    return m_GameObject->transform()->localPosition().x <= m_To.x;
}

void TextBullet::SetParent(engine::Transform* parent) {
    if (!m_GameObject || !parent) return;
    m_GameObject->transform()->SetParent(parent, false);
    m_GameObject->transform()->SetLocalScale({1, 1, 1});
}

void TextBullet::SetActive(bool on) { UIElement::Show(m_GameObject, on); }

void TextBullet::Update(float deltaTime) {
    if (!m_GameObject) return;
    // A tapped comment keeps scrolling while its effects run, so it may reach the end of its route
    // before the fade has finished.
    MoveWorld(m_GameObject->transform(), m_Speed * deltaTime);
    if (m_IsSelected) {
        ShowEliminateEffect(deltaTime);
        ShowDisappear(deltaTime);
    }
}

void TextBullet::ShowEliminateEffect(float deltaTime) {
    // A spent timer returns here, so the swap of the two effect objects happens at most once per
    // tap.
    if (m_EffectShowTimer <= 0) return;
    m_EffectShowTimer -= deltaTime;
    if (m_EffectShowTimer < 0) {
        UIElement::Show(m_E1401, false);
        UIElement::Show(m_E1401_2, true);
    }
}

void TextBullet::ShowDisappear(float deltaTime) {
    m_ShowDisappearTimer += deltaTime;
    if (m_Text) {
        engine::Color c = m_Text->color();
        // Alpha falls linearly to 0 over 0.3 s, so 0.15 s after the tap it is 0.5.
        c.a = std::clamp(1.0f - m_ShowDisappearTimer / DISAPPEAR_TIME, 0.0f, 1.0f);
        m_Text->SetColor(c);
    }
    // Set well after the text has faded, which leaves the score effects time on screen. It is only
    // a flag: the lane sees it through IsEnd on a later Update and does the removal.
    if (m_ShowDisappearTimer > DISAPPEAR_DESTROY_TIME) m_Disappeared = true;
}

void TextBullet::OnClick(engine::BaseEventData* e) {
    // Checked before m_HasClicked is set, so a tap refused here does not use up the comment's
    // single tap.
    if (GetNoviceStatus && !GetNoviceStatus()) return;
    if (m_HasClicked) return;
    AudioMgr::PlayOneShot("ui106");
    // Set before the handler runs, so a further click arriving meanwhile is ignored. Without a
    // handler the tap is still used up, but the comment neither scores nor fades.
    m_HasClicked = true;
    if (!OnClickSetting) return;
    // Called through a copy: the handler may replace itself while it runs.
    const std::function<int32_t(TextBullet*)> handler = OnClickSetting;
    const int32_t change = handler(this);
    const auto* pointer = dynamic_cast<engine::PointerEventData*>(e);
    // Only x follows the pointer; y and z keep their values. An event that is no pointer event
    // leaves the label where it was.
    auto placeAtTap = [pointer](engine::GameObject* go) {
        if (!go || !pointer) return;
        engine::Vector3 p = go->transform()->position();
        p.x = pointer->position.x;
        go->transform()->SetPosition(p);
    };
    // A negative number brings its own minus sign, while the other branch adds a plus: -5 shows
    // "-5", 5 shows "+5" and 0 shows "+0".
    if (change < 0) {
        placeAtTap(m_SubScore.get());
        const std::string s = engine::Format("{0}", change);
        if (m_SubScoreText) m_SubScoreText->SetText(s);
        if (m_SubScoreEffectText) m_SubScoreEffectText->SetText(s);
        if (engine::Tween* t = m_SubScoreTweener.get()) {
            t->ResetToBeginning();
            t->PlayForward();
        }
    } else {
        placeAtTap(m_AddScore.get());
        if (m_AddScoreText) m_AddScoreText->SetText(engine::Format("+{0}", change));
        if (m_AddScoreAnimator) m_AddScoreAnimator->Play(ADD_SCORE_ANIM_NAME, 0, 0.0f);
    }
    // Both lines become 300 wider than the text and keep their height: a text 240 wide gives lines
    // of 540.
    const float textWidth = m_Text ? m_Text->preferredWidth() : static_cast<float>(GetWidth());
    for (engine::RectTransform* line : {m_Line1.get(), m_Line2.get()})
        if (line) line->SetSizeDelta({textWidth + 300.0f, line->sizeDelta().y});
    UIElement::Show(m_E1401, true);
    m_EffectShowTimer = FIRST_EFFECT_TIME;
    m_IsSelected = true;
}

void TextBullet::Destroy() {
    // Reset comes first, so the handler receives a comment without rows or text, and BulletData
    // can no longer tell it which one this was.
    Reset();
    if (OnBulletDestroy) OnBulletDestroy(this);
}

// Clears the state of one run. The three callbacks, the parent, the position and the active state
// of the object stay as they are.
void TextBullet::Reset() {
    m_TrailNo = 0;
    SetText(std::string());
    SetColor({1, 1, 1, 1});
    m_From = m_To = {0, 0, 0};
    m_Speed = {-1, 0, 0};
    m_IsSelected = false;
    m_ShowDisappearTimer = m_EffectShowTimer = 0;
    UIElement::Show(m_E1401, false);
    UIElement::Show(m_E1401_2, false);
    for (engine::UIText* t : {m_AddScoreText.get(), m_SubScoreText.get(), m_SubScoreEffectText.get()})
        if (t) t->SetText(std::string());
    ResetTweener();
    m_HasClicked = false;
    m_Disappeared = false;
    m_TimingBulletData = {};
}

void TextBullet::ResetTweener() { Rewind(m_SubScoreTweener.get()); }

void TextBullet::StartTweener() {
    if (engine::Tween* t = m_SubScoreTweener.get()) t->PlayForward();
}

// --- the lane ---

BulletTrail::BulletTrail(int32_t trailNo, engine::Transform* anchor, engine::RectTransform* parentRect)
    : m_ParentRectTs(parentRect), m_Ts(anchor ? anchor->gameObject() : nullptr), m_TrailNo(trailNo) {}

engine::Transform* BulletTrail::Anchor() const { return m_Ts ? m_Ts->transform() : nullptr; }

// Each half drops its fraction separately: a screen of 1920.7 and a comment of 301 give 960 + 150
// = 1110.
int32_t BulletTrail::HalfDistance(float screenWidth, int32_t bulletWidth) { return Trunc(screenWidth) / 2 + bulletWidth / 2; }

int32_t BulletTrail::SpeedX(int32_t half, float horizontalScale) {
    // Doubled in 64 bits, since twice a large half would overflow int32_t. With half 1110 and
    // scale 0.5 the scaled distance is 1110 and the speed 1110 / -5 = -222.
    const int64_t distance = 2 * static_cast<int64_t>(half);
    return Trunc(static_cast<float>(distance) * horizontalScale) / -MOVING_TIME;
}

bool BulletTrail::AddTextBullet(TextBullet* bullet) {
    if (!bullet) return true;
    bullet->SetParent(Anchor());
    const float screenWidth = m_ParentRectTs ? m_ParentRectTs->rect().width : 0.0f;
    const float scale = m_ParentRectTs ? m_ParentRectTs->lossyScale().x : 1.0f;
    // Width is read once, at launch. Every route takes about MOVING_TIME seconds, so wider
    // comments move faster: on a screen of 1000 at scale 1, width 100 gives -220 and width 300
    // gives -260.
    const int32_t half = HalfDistance(screenWidth, bullet->GetWidth());
    bullet->SetFrom({static_cast<float>(half), 0, 0});
    bullet->SetTo({-static_cast<float>(half), 0, 0});
    bullet->SetSpeed({static_cast<float>(SpeedX(half, scale)), 0, 0});
    bullet->SetTrailNo(m_TrailNo);
    m_TextBulletList.push_back(bullet);
    return true;
}

void BulletTrail::Update(float deltaTime) {
    if (m_TextBulletList.empty()) return;
    for (TextBullet* b : m_TextBulletList) {
        // Ended comments are only collected here, because erasing from the list during this loop
        // would invalidate its iterators.
        if (b->IsEnd()) m_DestroyBulletList.push_back(b);
        else b->Update(deltaTime);
    }
    for (TextBullet* b : m_DestroyBulletList) {
        // Removed before Destroy, so an OnBulletDestroy handler may launch the same comment into
        // this lane again without the erase taking it back out.
        std::erase(m_TextBulletList, b);
        b->Destroy();
    }
    m_DestroyBulletList.clear();
}

void BulletTrail::RemoveBullet(TextBullet* bullet) {
    if (!bullet) return;
    std::erase(m_TextBulletList, bullet);
    bullet->Destroy();
}

// --- the talk line ---

ShowTyping::ShowTyping(engine::UIText* talkText, engine::UIText* hintText) : m_TargetText(talkText), m_HintText(hintText) {}

int32_t ShowTyping::Length(const std::string& text) {
    int32_t n = 0;
    // Bytes of the form 10xxxxxx continue a UTF-8 character, so counting the others counts
    // characters: "é" has two bytes and adds 1.
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

std::string ShowTyping::Prefix(const std::string& text, int32_t n) {
    size_t i = 0;
    int32_t seen = 0;
    for (; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            // Stops at the first byte of the character after the n-th, so no character is cut:
            // "aéb" with n = 2 stops at byte 3 and returns "aé". If n exceeds the length, the
            // whole text comes back.
            if (seen == n) break;
            ++seen;
        }
    }
    return text.substr(0, i);
}

float ShowTyping::TypingTime() const {
    return m_TypeComment.empty() ? 0.0f : static_cast<float>(m_Length) * m_Speed;
}

void ShowTyping::StartTyping(const std::string& text) {
    m_IsTyping = true;
    UIElement::Show(m_HintText, false);
    UIElement::Show(m_TargetText, true);
    m_TypingTimer = m_WaitTimer = 0;
    m_TypeCount = 0;
    m_TypeComment = Util::ChangeContext(text);
    // Measured after ChangeContext, because Typing counts characters of the converted text.
    m_Length = Length(m_TypeComment);
    // Seconds per character. The added 10 avoids a division by zero and keeps the total under
    // MAX_TYPING_TIME: 20 characters allow at most 3 / 30 = 0.1 s each, 2 s in all. A smaller
    // interval left by an earlier text is kept.
    m_Speed = std::min(m_Speed, MAX_TYPING_TIME / static_cast<float>(m_Length + 10));
    if (m_TargetText) m_TargetText->SetText(std::string());
}

// Does not call OnTypeFinish, so ending a line early goes unreported.
void ShowTyping::StopTyping() {
    m_IsTyping = false;
    UIElement::Show(m_HintText, true);
    if (m_TargetText) m_TargetText->SetText(std::string());
    UIElement::Show(m_TargetText, false);
    m_TypingTimer = m_WaitTimer = 0;
    m_TypeCount = 0;
    m_Length = 0;
    m_TypeComment.clear();
}

void ShowTyping::Typing(float deltaTime) {
    if (!m_IsTyping) return;
    if (m_TypeCount < m_Length) {
        m_TypingTimer += deltaTime;
        // Derived from the total elapsed time, so a long frame reveals several characters: 0.25 s
        // at 0.1 s each shows 2.
        const int32_t count = std::min(m_Length, Trunc(m_TypingTimer / m_Speed));
        if (count != m_TypeCount) {
            m_TypeCount = count;
            if (m_TargetText) m_TargetText->SetText(Prefix(m_TypeComment, count));
        }
        return;
    }
    // Reached only on calls after the last character appeared; an empty text comes here straight
    // away.
    m_WaitTimer += deltaTime;
    if (m_WaitTimer > SHOW_ALL_COMMENT_TIME) {
        // Runs while IsTyping is still true. StopTyping then clears the state, including any text
        // the handler has started, so the next line must be started later.
        if (OnTypeFinish) OnTypeFinish();
        StopTyping();
    }
}

// --- a talk-area bubble ---

BulletScreenBubble::BulletScreenBubble(engine::GameObject* go) : m_GameObject(go) {
    auto tween = [go](const char* name) {
        engine::GameObject* t = FindDeep(go, name);
        return t ? t->GetComponent<engine::Tween>() : nullptr;
    };
    m_Appear = tween("tweener_appear");
    m_Move = tween("tweener_move");
    m_Disappear = tween("tweener_disappear");
    engine::GameObject* img = FindDeep(go, "img");
    m_Img = img ? img->GetComponent<engine::CanvasGroup>() : nullptr;
    m_Img0 = UIElement::Find(img, "img0");
    m_Img1 = UIElement::Find(img, "img1");
    // Appear, then move, then disappear; the end of the disappearing gives the bubble back.
    if (engine::Tween* a = m_Appear.get()) {
        // Reset left alpha at 0, so the bubble stays invisible until the appear tween reports its
        // start.
        a->onForwardStart.AddListener([this] { if (m_Img) m_Img->SetAlpha(1); });
        a->onForwardEnd.AddListener([this] { if (m_Move) m_Move->PlayForward(); });
    }
    // Each tween starts the next from its end callback, so a missing one breaks the chain there
    // and Destroy is not reached by itself. The callbacks capture this, so the bubble must outlive
    // them at the same address.
    if (engine::Tween* m = m_Move.get()) m->onForwardEnd.AddListener([this] { if (m_Disappear) m_Disappear->PlayForward(); });
    if (engine::Tween* d = m_Disappear.get()) d->onForwardEnd.AddListener([this] { Destroy(); });
    Reset();
}

void BulletScreenBubble::SetData(float x) {
    if (m_GameObject) m_GameObject->transform()->SetLocalPosition({x, 0, 0});
    // Draws are in tenths: 7 gives a delay of 0.7, and 35 below a move duration of 3.5. Both are
    // set before PlayForward so that they apply to this run.
    if (engine::Tween* a = m_Appear.get()) a->SetDelay(static_cast<float>(engine::Random::Range(0, 31)) / 10.0f);
    if (engine::Tween* m = m_Move.get()) m->SetDuration(static_cast<float>(engine::Random::Range(31, 51)) / 10.0f);
    const bool first = engine::Random::Range(0, 2) == 0;
    UIElement::Show(m_Img0, first);
    UIElement::Show(m_Img1, !first);
    if (engine::Tween* a = m_Appear.get()) {
        // Starts the chain but does not activate the object, which Reset left inactive; the caller
        // has to call SetActive(true).
        a->ResetToBeginning();
        a->PlayForward();
    }
}

void BulletScreenBubble::SetActive(bool on) { UIElement::Show(m_GameObject, on); }

void BulletScreenBubble::Destroy() {
    // Usually reached from the disappear tween's own end callback. Resetting first means the
    // handler gets a hidden, rewound bubble that can take SetData again.
    Reset();
    if (OnBubbletDestroy) OnBubbletDestroy(this);
}

void BulletScreenBubble::Reset() {
    // All three are stopped because Destroy may be called at any stage, and a tween left running
    // would go on to start the next one.
    Rewind(m_Appear.get());
    Rewind(m_Move.get());
    Rewind(m_Disappear.get());
    if (m_GameObject) m_GameObject->transform()->SetLocalPosition({0, 0, 0});
    if (m_Img) m_Img->SetAlpha(0);
    SetActive(false);
}
