/*
 * Shows one story character in a slot: it fetches the portrait template, hangs the instance under
 * a holder object, and sets its animators, tint and tween from the data the owner left in
 * m_PerformanceData. The holder and its tweens are looked up in Awake, and SetChar relies on them.
 * A new id goes through a load whose callback finishes the set-up, while a repeated id is applied
 * at once to the portrait already standing. m_CharID tells a late callback whether it is still
 * wanted, and m_NowState keeps a repeated state from replaying its tween.
 */
#include "client/ui/story/dialogue/ZyDialogSystemChar.h"

#include <cmath>

#include "client/assets/ResourceLoader.h"
#include "client/common/Shows.h"
#include "client/ui/framework/UIElement.h"
#include "client/ui/widgets/effects/StencilImages.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/HotPatch.h"
#include "engine/template/Template.h"
#include "engine/text/Format.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace {
const engine::Color kShadow(0.5f, 0.5f, 0.5f, 1);
}  // namespace

// GetTweener searches under m_CharRootTs, which GetChilds fills, so the order of the two calls
// matters.
void ZyDialogSystemChar::Awake() {
    GetChilds();
    GetTweener();
}

void ZyDialogSystemChar::GetChilds() {
    ZY_HOTFIX("ZyDialogSystemChar.GetChilds");
    // The holder is the slot's first child; a slot without one carries the portrait itself.
    engine::Transform* t = transform();
    engine::GameObject* holder = t->childCount() > 0 ? t->GetChild(0)->gameObject() : gameObject();
    m_CharRootTs = holder;
    m_Color = holder->GetComponent<CanvasColor>();
    m_Canvus = holder->GetComponent<engine::CanvasGroup>();
    m_CharRect = holder->GetComponent<engine::RectTransform>();
}

void ZyDialogSystemChar::GetTweener() {
    ZY_HOTFIX("ZyDialogSystemChar.GetTweener");
    engine::GameObject* holder = m_CharRootTs.get();
    if (!holder) return;
    m_CharShowUp = UIElement::Get<engine::Tween>(holder, "tw_showup");
    m_CharDisappear = UIElement::Get<engine::Tween>(holder, "tw_disappear");
    m_CharClose = UIElement::Get<engine::Tween>(holder, "tw_close");
    m_Far = UIElement::Get<engine::Tween>(holder, "tw_far");
    // Tweens may also sit on the holder itself, one of each kind in this order.
    if (!m_CharShowUp) {
        // The fallback runs only when no tw_showup was found, and then overwrites the fields by
        // index. With two tweens on the holder, m_CharShowUp and m_CharDisappear are filled and
        // the other two keep what the lookup by name gave.
        std::vector<engine::Tween*> own;
        holder->GetComponents<engine::Tween>(own);
        if (own.size() > 0) m_CharShowUp = own[0];
        if (own.size() > 1) m_CharDisappear = own[1];
        if (own.size() > 2) m_CharClose = own[2];
        if (own.size() > 3) m_Far = own[3];
    }
    for (engine::Tween* tw : {m_CharShowUp.get(), m_CharDisappear.get(), m_CharClose.get(), m_Far.get()})
        if (tw) tw->SetEnabled(false);
}

// Drops the pending mouth change, so that EndMouthAni does not fire on a disabled slot.
void ZyDialogSystemChar::OnDisable() { CancelInvoke(kMouthEnd); }

void ZyDialogSystemChar::SetChar(int32_t charID, int32_t CharState) {
    ZY_HOTFIX("ZyDialogSystemChar.SetChar", charID, CharState);
    if (charID != m_CharID) {
        if (engine::GameObject* old = m_Char.get()) {
            old->transform()->SetParent(nullptr);
            m_Char.reset();
            engine::Destroy(old);
            // The holder outlives the portrait, so the pose, alpha and tween positions of the old
            // character are cleared before the next one hangs there.
            ResetTweener();
        }
        // Stored before the request, because the callback compares its captured id with this
        // field: if 12 is asked for and then 15, the answer for 12 finds 15 here and is dropped.
        m_CharID = charID;
        if (!IALoader) return;
        engine::Ref<ZyDialogSystemChar> self(this);
        IALoader->RequestUI_Prefab(engine::Format("r{0:000}", charID),
                                   [self, charID, CharState](std::shared_ptr<engine::Template> tpl) {
                                       ZyDialogSystemChar* slot = self.get();
                                       if (!slot || !tpl || charID != slot->m_CharID) return;
                                       engine::GameObject* holder = slot->m_CharRootTs.get();
                                       engine::GameObject* go = tpl->Instantiate(holder);
                                       if (!go) return;
                                       slot->m_Char = go;
                                       go->transform()->SetLocalPosition({0, 0, 0});
                                       go->transform()->SetLocalScale({1, 1, 1});
                                       go->SetName(std::to_string(charID));
                                       Shows::PersonAll(go, Shows::Speaker(charID));
                                       // The animators must be looked up in the new instance
                                       // before SetAnimator writes to them. The values come from
                                       // m_PerformanceData as it stands on arrival, while
                                       // CharState is the one captured with the request.
                                       slot->GetAnimator();
                                       slot->SetAnimator();
                                       slot->SetShadow(true);
                                       // Zeroed so that SetTweener does not take the request for a
                                       // repeat: a slot left in state 1 by the old character would
                                       // otherwise skip state 1 for the new one.
                                       slot->m_NowState = 0;
                                       slot->SetTweener(CharState);
                                   });
        return;
    }
    if (m_Char) {
        SetAnimator();
        SetShadow(false);
        SetTweener(CharState);
    }
}

void ZyDialogSystemChar::GetAnimator() {
    ZY_HOTFIX("ZyDialogSystemChar.GetAnimator");
    engine::GameObject* portrait = m_Char.get();
    if (m_CharID == 0 || !portrait) return;
    m_ItemAni = UIElement::Get<engine::Animator>(portrait, "item");
    m_EyesAni = UIElement::Get<engine::Animator>(portrait, "eyes");
    m_MouthAni = UIElement::Get<engine::Animator>(portrait, "mouth");
    m_BodyAni = UIElement::Get<engine::Animator>(portrait, "body");
}

void ZyDialogSystemChar::SetAnimator() {
    ZY_HOTFIX("ZyDialogSystemChar.SetAnimator");
    const CharPerformanceData& d = m_PerformanceData;
    if (engine::Animator* a = m_EyesAni.get(); a && a->hasController()) a->SetInteger("eyesid", d.m_charEyesAction);
    if (engine::Animator* a = m_MouthAni.get(); a && a->hasController()) {
        a->SetInteger("mouthid", d.m_charMouthAction);
        if (std::fabs(d.m_charMouthTime) > 1e-6f) {
            // Copied now because the owner rewrites m_PerformanceData for the next SetChar,
            // possibly before the timer runs out. With mouth action 2, time 1.5 and end action 0,
            // mouthid is 2 at once and 0 after the delay; a time of 0 starts no timer.
            m_CharMouthEndAction = d.m_Char1MouthEndAction;
            Invoke(kMouthEnd, d.m_charMouthTime, [this] { EndMouthAni(); });
        }
    }
    if (engine::Animator* a = m_BodyAni.get(); a && a->hasController()) a->SetInteger("bodyid", d.m_charBodyAction);
    if (engine::Animator* a = m_ItemAni.get(); a && a->hasController()) a->SetInteger("itemid", d.m_charItemAction);
}

void ZyDialogSystemChar::EndMouthAni() {
    ZY_HOTFIX("ZyDialogSystemChar.EndMouthAni");
    if (engine::Animator* a = m_MouthAni.get(); a && a->hasController()) a->SetInteger("mouthid", m_CharMouthEndAction);
}

void ZyDialogSystemChar::SetShadow(bool Reset) {
    ZY_HOTFIX("ZyDialogSystemChar.SetShadow", Reset);
    if (CanvasColor* c = m_Color.get())
        c->SetNewColor(m_PerformanceData.m_CharShadow ? kShadow : engine::Color::white(), Reset, m_loc);
}

void ZyDialogSystemChar::PlayTween(engine::Tween* tween) {
    if (!tween) return;
    // A tween that is switched off starts from the beginning; one still running goes on from where
    // it is instead of jumping back.
    if (!tween->enabled()) tween->SetNormalizedTime(0);
    tween->PlayForward();
    tween->SetEnabled(true);
}

void ZyDialogSystemChar::SetTweener(int32_t CharState) {
    ZY_HOTFIX("ZyDialogSystemChar.SetTweener", CharState);
    // State 0 asks for no change, and the state already held is not played again.
    if (CharState == 0 || CharState == m_NowState) return;
    engine::Transform* holder = m_CharRootTs ? m_CharRootTs->transform() : nullptr;
    auto pose = [holder](float scale, float y) {
        if (!holder) return;
        holder->SetLocalScale({scale, scale, scale == 1 ? 1.0f : 0.0f});
        holder->SetLocalPosition({0, y, 0});
    };
    switch (CharState) {
        case 1:
            PlayTween(m_CharShowUp.get());
            pose(1, 0);
            break;
        case 2: PlayTween(m_CharDisappear.get()); break;
        case 3: PlayTween(m_CharClose.get()); break;
        case 4: PlayTween(m_Far.get()); break;
        case 5:
            PlayTween(m_CharShowUp.get());
            pose(1.3f, -200);
            break;
        case 6:
            // Same close-up as state 5 but without a tween, so the alpha is set directly in case
            // an earlier state left the holder faded.
            pose(1.3f, -200);
            if (engine::CanvasGroup* g = m_Canvus.get()) g->SetAlpha(1);
            break;
        default: break;
    }
    m_NowState = CharState;
}

void ZyDialogSystemChar::ResetTweener() {
    ZY_HOTFIX("ZyDialogSystemChar.ResetTweener");
    // The tweens are rewound without being switched on, so nothing plays until the next PlayTween.
    for (engine::Tween* tw : {m_CharShowUp.get(), m_CharDisappear.get(), m_CharClose.get(), m_Far.get()})
        if (tw) {
            tw->SetDirection(engine::Tween::Direction::Forward);
            tw->SetNormalizedTime(0);
        }
    if (engine::Transform* holder = m_CharRootTs ? m_CharRootTs->transform() : nullptr) {
        holder->SetLocalPosition({0, 0, 0});
        holder->SetLocalScale({1, 1, 1});
    }
    if (engine::CanvasGroup* g = m_Canvus.get()) g->SetAlpha(1);
}
