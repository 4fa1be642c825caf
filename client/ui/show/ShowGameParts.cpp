/*
 * Moves the tappable bubbles and animates the extra-mode character. A bubble's life runs through
 * flags: a touch or the end line clears IsActive, the following Update marks it for removal, and
 * RemoveIfDone destroys the object, after which IsDestory lets the game drop the entry. The
 * character is split in two: the outer class picks a state and its tween, and the component on the
 * character object loads the template and sets the animator ids. A character's template must be
 * instantiated and named before its animators can be found.
 */
#include "client/ui/show/ShowGameParts.h"

#include "client/assets/ResourceLoader.h"
#include "client/common/Shows.h"
#include "client/tables/EntertainmentPerformanceQueryTable.h"
#include "client/ui/framework/UIElement.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/HotPatch.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/template/Template.h"
#include "engine/text/Format.h"
#include "engine/tween/Tween.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace ZyUI {

// --- bubble -----------------------------------------------------------------------------

EntertainmentBubble::EntertainmentBubble(engine::GameObject* bubble, engine::GameObject* endLine,
                                         std::optional<BubbleData> data, const EntertainmentPerformanceQueryRow* row)
    : m_Bubble(bubble), m_EndLine(endLine), m_BubbleData(data), m_PerformanceQueryRow(row) {
    // Without an object the references stay empty, so IsDestory is true from the start.
    if (!bubble) return;
    m_Image = bubble->GetComponent<engine::Image>();
    m_Button = bubble->GetComponent<engine::Button>();
    // A drop wins over extra score: a record with drop id 7 on a row with extra score 5 looks like
    // "gift", and the same row without a record looks like "star". The sprite is copied from the
    // child of that name.
    const char* look = m_BubbleData && m_BubbleData->m_DropID != 0 ? "gift"
                       : row && row->m_ExtraScore != 0           ? "star"
                                                                 : "note";
    if (engine::Image* img = m_Image.get())
        if (const auto* src = UIElement::Get<engine::Image>(bubble, look)) img->SetSprite(src->sprite());
    // The trigger sits on the button's own object when there is one, as that may be a child of the
    // bubble.
    engine::GameObject* target = m_Button ? m_Button->gameObject() : bubble;
    auto* trigger = target->GetComponent<engine::EventTrigger>();
    if (!trigger) trigger = target->AddComponent<engine::EventTrigger>();
    engine::Ref<engine::GameObject> self(bubble);
    // The bubble outlives no frame of its object: the game drops it once the object is gone.
    trigger->AddEntry(engine::EventTriggerType::PointerDown).callback.AddListener([this, self](engine::BaseEventData*) {
        if (self) OnPointerDown();
    });
    // The row's speed works as a travel time in seconds, so a larger value is slower: 1000 units
    // to the end line with a value of 4 give 250 units per second.
    const float speed = row ? static_cast<float>(row->m_MoveSpeed) : 0.0f;
    const float mode = row ? static_cast<float>(row->m_MoveMode) : 0.0f;
    const engine::Vector3 at = bubble->transform()->position();
    const float endY = endLine ? endLine->transform()->position().y : at.y;
    // A speed of 0 or less cannot rise: the bubble is missed at its first step.
    m_VerticalSpeed = speed > 0 ? (endY - at.y) / speed : 0.0f;
    const int r = engine::Random::Range(1, 5);
    // Over the whole rise the bubble covers r times the mode value sideways: mode 100, r 3 and
    // speed 4 give 75 per second, or 300 in 4 seconds, turning at walls 100 to either side of the
    // spawn point.
    m_HorizontalSpeed = speed > 0 ? mode * static_cast<float>(r) / speed : 0.0f;
    m_LeftWall = at.x - mode;
    m_RightWall = at.x + mode;
    m_Direction = engine::Random::Range(0, 2) == 0 ? -1 : 1;
    m_MissAtOnce = speed <= 0;
    bubble->SetActive(true);
    IsActive = true;
    IsGood = false;
    IsMiss = false;
}

// Does not look at IsPause; the game simply stops calling it while paused. A bubble that reaches
// the line goes inactive in this call and is marked for removal in the next.
void EntertainmentBubble::Update(float dt) {
    engine::GameObject* go = m_Bubble.get();
    if (!go) return;
    if (!IsActive) {
        m_Remove = true;
        return;
    }
    engine::Transform* t = go->transform();
    const engine::Vector3 at = t->position();
    const float endY = m_EndLine ? m_EndLine->transform()->position().y : at.y;
    if (m_MissAtOnce || at.y >= endY) {
        IsMiss = true;
        IsActive = false;
        return;
    }
    const engine::Vector3 step{m_HorizontalSpeed * static_cast<float>(m_Direction) * dt, m_VerticalSpeed * dt, 0};
    // The step follows the object's rotation, while the walls and the end line are compared in
    // world coordinates.
    t->SetPosition(at + t->rotation() * step);
    const float x = t->position().x;
    if (x < m_LeftWall || x > m_RightWall) m_Direction = -m_Direction;
}

void EntertainmentBubble::RemoveIfDone() {
    if (!m_Remove) return;
    m_Remove = false;
    if (engine::GameObject* go = m_Bubble.get()) engine::Destroy(go);
    // Clearing the reference makes IsDestory true at once, so the game erases the entry at the end
    // of the same frame.
    m_Bubble = nullptr;
}

void EntertainmentBubble::Pause() {
    IsPause = true;
    if (engine::Image* img = m_Image.get()) img->SetRaycastTarget(false);
}

void EntertainmentBubble::Resume() {
    IsPause = false;
    if (engine::Image* img = m_Image.get()) img->SetRaycastTarget(true);
}

void EntertainmentBubble::OnPointerDown() {
    // The flag is needed besides the raycast switch: a tutorial hint turns the raycast back on for
    // one paused bubble, and its touch must not count here.
    if (IsPause) return;
    IsGood = true;
    IsActive = false;
}

// --- character --------------------------------------------------------------------------

EntertainmentCharacter::EntertainmentCharacter(engine::GameObject* character, ILoadAdapter* loader)
    : m_Character(character), m_IALoader(loader) {
    if (!character) return;
    m_ShowGameChar = character->AddComponent<ShowGameChar>();
    // States 0 to 4 map to the children "tweener_closer1" to "tweener_closer5".
    for (int32_t k = 0; k < kStates; ++k)
        m_Tweeners[static_cast<size_t>(k)] = UIElement::Get<engine::Tween>(character, engine::Format("tweener_closer{0}", k + 1));
}

void EntertainmentCharacter::SetCharacter(int32_t charID) {
    ShowGameChar* view = m_ShowGameChar.get();
    if (!view) return;
    // The loader has to be set first, because SetChar stores the id and then gives up when there
    // is none.
    view->IALoader = m_IALoader;
    view->SetChar(charID);
}

void EntertainmentCharacter::Closer(int32_t state) {
    // Many taps fall in one state; ignoring repeats keeps the running tween from jumping back to
    // its start.
    if (state == m_State) return;
    m_State = state;
    SetCloser();
}

void EntertainmentCharacter::StopTweener() {
    for (auto& tw : m_Tweeners)
        if (tw) tw->SetEnabled(false);
}

void EntertainmentCharacter::SetCloser() {
    // Stopping the tweens first leaves at most one running. A state out of range, such as the
    // initial -1, ends with none.
    StopTweener();
    if (m_State < 0 || m_State >= kStates) return;
    if (engine::Tween* tw = m_Tweeners[static_cast<size_t>(m_State)].get()) {
        tw->SetDirection(engine::Tween::Direction::Forward);
        tw->SetNormalizedTime(0);
        tw->SetEnabled(true);
    }
    const int32_t k = m_State;
    // The state doubles as the mouth time and end action: state 3 sets mouth id 3 and sets it
    // again after 3 seconds, while state 0 starts no timer.
    if (ShowGameChar* view = m_ShowGameChar.get()) view->SetAnimator(k, k, static_cast<float>(k), k, k, k);
}

}  // namespace ZyUI

// --- the character's view -------------------------------------------------------------------

void ShowGameChar::SetChar(int32_t charID) {
    ZY_HOTFIX("ShowGameChar.SetChar", charID);
    if (charID == 0 || charID == m_CharID) return;
    // Stored before the request so that a late answer can be told apart: if 401 is followed by
    // 421, the template of 401 fails the id test in the callback.
    m_CharID = charID;
    if (engine::GameObject* old = m_Char.get()) engine::Destroy(old);
    m_Char = nullptr;
    if (!IALoader) return;
    engine::Ref<ShowGameChar> self(this);
    IALoader->RequestUI_Prefab(engine::Format("r{0:000}", charID), [self, charID](std::shared_ptr<engine::Template> tpl) {
        ShowGameChar* view = self.get();
        if (!view || !tpl || view->m_CharID != charID) return;
        engine::GameObject* go = tpl->Instantiate(view->gameObject());
        if (!go) return;
        go->transform()->SetLocalPosition({0, 0, 0});
        go->transform()->SetLocalScale({1, 1, 1});
        // GetAnimator searches by this name, for example "401/eyes", so the rename must come
        // before it.
        go->SetName(std::to_string(charID));
        Shows::PersonAll(go, Shows::Speaker(charID));
        view->m_Char = go;
        view->GetAnimator();
        view->SetShadow();
    });
}

void ShowGameChar::GetAnimator() {
    ZY_HOTFIX("ShowGameChar.GetAnimator");
    // Awake calls this before a character is chosen, and the id is then still 0.
    if (m_CharID == 0 || !m_Char) return;
    engine::GameObject* root = gameObject();
    const std::string id = std::to_string(m_CharID);
    if (engine::GameObject* shadow = UIElement::Find(root, id + "/shadow")) m_Shadow = shadow;
    m_ItemAni = UIElement::Get<engine::Animator>(root, id + "/item");
    m_EyesAni = UIElement::Get<engine::Animator>(root, id + "/eyes");
    m_MouthAni = UIElement::Get<engine::Animator>(root, id + "/mouth");
    m_BodyAni = UIElement::Get<engine::Animator>(root, id + "/body");
}

void ShowGameChar::SetAnimator(int32_t eyeID, int32_t mouthID, float mouthTime, int32_t mouthEndAction, int32_t bodyID,
                               int32_t itemID) {
    ZY_HOTFIX("ShowGameChar.SetAnimator", eyeID, mouthID, mouthTime, mouthEndAction, bodyID, itemID);
    if (engine::Animator* a = m_EyesAni.get(); a && a->hasController()) a->SetInteger("eyesid", eyeID);
    if (engine::Animator* a = m_MouthAni.get(); a && a->hasController()) {
        a->SetInteger("mouthid", mouthID);
        if (mouthTime != 0) {
            m_CharMouthEndAction = mouthEndAction;
            // EndMouthAni reads the stored end action when it fires, so the value of the latest
            // timed call applies.
            Invoke("EndMouthAni", mouthTime, [this] { EndMouthAni(); });
        }
    }
    if (engine::Animator* a = m_BodyAni.get(); a && a->hasController()) a->SetInteger("bodyid", bodyID);
    if (engine::Animator* a = m_ItemAni.get(); a && a->hasController()) a->SetInteger("itemid", itemID);
}

void ShowGameChar::EndMouthAni() {
    ZY_HOTFIX("ShowGameChar.EndMouthAni");
    if (engine::Animator* a = m_MouthAni.get(); a && a->hasController()) a->SetInteger("mouthid", m_CharMouthEndAction);
}

void ShowGameChar::SetShadow() {
    if (engine::GameObject* s = m_Shadow.get()) s->SetActive(m_ShadowOn);
}
