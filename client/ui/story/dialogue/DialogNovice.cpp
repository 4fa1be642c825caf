// The dialogue scene's tutorial operations: a story script's tutorial steps dim
// the scene, show a hint bubble and effects, raise one control above the mask and
// end by reporting the tutorial executed.
#include <algorithm>

#include "client/assets/RequestAsset.h"
#include "client/assets/ResourceLoader.h"
#include "client/common/Util.h"
#include "client/net/SendData.h"
#include "client/script/StateMachineBehaviour.h"
#include "client/store/core/DB.h"
#include "client/store/player/CharDB.h"
#include "client/ui/framework/UIElement.h"
#include "client/ui/story/dialogue/DialogSystemUI.h"
#include "client/ui/widgets/effects/EffectTweenModes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/template/Clone.h"
#include "engine/template/Template.h"
#include "engine/text/Format.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace {
// Stages one tutorial step on top of the dialogue scene. The mask, the hint and the effects are
// switched on by separate calls, and SetTargetComponent lifts a control by giving it its own
// sorted canvas and a click listener. A tap on that control leads to ReturnTargetComponent, which
// lowers the lifted controls and tells the script runner. AllEnd finally removes what the step
// left behind and sends the result. The calls share m_ShowObj for effect holders and the
// index-matched pair m_ControlTatget and m_ControlPath for lifted controls.
constexpr int32_t kEffectOrder = 161;
// The step's level is added to this base: level 0 sorts at 160, under the effects at 161, while
// level 2 sorts at 162, above them.
constexpr int32_t kTargetOrder = 160;

// Holders and controls are used again by later steps, so a component is added only when none is
// there; otherwise repeated steps would stack copies.
template <class T>
T* GetOrAdd(engine::GameObject* go) {
    T* c = go->GetComponent<T>();
    return c ? c : go->AddComponent<T>();
}
}  // namespace

void DialogSystemUI::BindNovice() {
    engine::GameObject* root = gameObject();
    m_NoviceMaskBtn = UIElement::Get<engine::Button>(root, "novice/mask");
    m_NoviceMask = UIElement::Get<engine::Image>(root, "novice/mask");
    // The bubble object and m_HintBG share one path. The images bg00 and bg01 serve as sprite
    // sources that InitSetHintText copies from.
    m_NoviceText = UIElement::Find(root, "novice/hint");
    m_HintBG = UIElement::Get<engine::Image>(root, "novice/hint");
    m_HintBG00 = UIElement::Get<engine::Image>(root, "novice/hint/bg00");
    m_HintBG01 = UIElement::Get<engine::Image>(root, "novice/hint/bg01");
    m_HintImg = UIElement::Get<engine::Image>(root, "novice/hint/img");
    m_NoviceTextContent = UIElement::Get<engine::UIText>(root, "novice/hint/txt");
    m_NoviceDefaultEffect = UIElement::Find(root, "novice/e0009");
    // The mask only swallows taps.
    if (engine::Button* b = m_NoviceMaskBtn.get()) b->onClick.AddListener([] {});
}

void DialogSystemUI::InitSetHintText(bool on, const std::string& path, float x, float y, int32_t style,
                                     int32_t contentID, const std::string& imageName) {
    ZY_HOTFIX("DialogSystemUI.InitSetHintText", on, path, x, y, style, contentID, imageName);
    engine::GameObject* bubble = m_NoviceText.get();
    // Switching off only hides the bubble. The auto-hide state set below stays on until
    // ReturnTargetComponent clears it.
    if (!on) {
        UIElement::Show(m_NoviceText, false);
        return;
    }
    m_IsAutoHide = true;
    SetAutoHide();
    // The offsets are fractions of the screen size: x = 0.25 moves the bubble a quarter of
    // m_ScreenWidth from the target. When the target is not found, the bubble keeps its last
    // position and is still shown.
    engine::GameObject* target = UIElement::Find(gameObject(), path);
    if (target && bubble)
        bubble->transform()->SetPosition(target->transform()->position() +
                                         engine::Vector3{x * m_ScreenWidth, y * m_ScreenHeight, 0});
    else if (!target)
        engine::Debug::LogError(engine::Format("Component:{0} not found!", path));
    // Style 0 pairs the bg00 sprite with white text; any other value pairs bg01 with black text.
    const bool dark = style != 0;
    if (engine::Image* bg = m_HintBG.get())
        if (engine::Image* pic = (dark ? m_HintBG01 : m_HintBG00).get()) bg->SetSprite(pic->sprite());
    if (engine::UIText* text = m_NoviceTextContent.get()) {
        text->SetColor(dark ? engine::Color::black() : engine::Color::white());
        text->SetText(Util::GetTextIndex(static_cast<ETextIndex>(contentID)));
    }
    if (engine::Image* img = m_HintImg.get()) {
        img->gameObject()->SetActive(!imageName.empty());
        if (!imageName.empty())
            if (ILoadAdapter* loader = ResourceLoader::Adapter()) loader->LoadIcon(imageName, img, false);
    }
    // The bubble is activated last, so it does not appear with the previous hint's text or place.
    if (bubble) bubble->SetActive(true);
}

void DialogSystemUI::SetMask(bool on, engine::Color colour) {
    ZY_HOTFIX("DialogSystemUI.SetMask", on, colour);
    engine::Image* mask = m_NoviceMask.get();
    if (!mask) return;
    mask->gameObject()->SetActive(on);
    // Switching off leaves the old colour on the image, which does not matter because the next
    // switch-on sets a new one.
    if (on) mask->SetColor(colour);
}

void DialogSystemUI::ShowEffect(bool on, int32_t effectType, bool isDefault, const std::string& effectName,
                                const std::string&, const std::string& path, int32_t moveType, float x, float y,
                                float duration, float fromX, float fromY, float toX, float toY, int32_t playMode,
                                int32_t wrapMode) {
    ZY_HOTFIX("DialogSystemUI.ShowEffect", on, effectType, effectName, path, moveType);
    // The name is the holder's key in m_ShowObj, so showing and hiding must pass the same name.
    // Effects shown without a name all share the one holder called default_effect.
    const std::string name = effectName.empty() ? std::string("default_effect") : effectName;
    engine::GameObject* holder = nullptr;
    for (auto& h : m_ShowObj)
        if (h && h->name() == name) holder = h.get();
    // Hiding keeps the holder listed for a later show; it is destroyed only in AllEnd. Hiding a
    // name that has no holder does nothing.
    if (!on) {
        if (holder) holder->SetActive(false);
        return;
    }
    if (!holder) {
        holder = engine::GameObject::Create(name, gameObject());
        holder->AddComponent<engine::RectTransform>();
        auto* canvas = holder->AddComponent<engine::Canvas>();
        canvas->SetOverrideSorting(true);
        canvas->SetSortingOrder(kEffectOrder);
        m_ShowObj.emplace_back(holder);
    }
    holder->SetActive(true);
    if (effectType == 0) {
        auto* img = GetOrAdd<engine::Image>(holder);
        // The picture sorts above a control lifted at level 0, so it must not catch the taps meant
        // for that control.
        img->SetRaycastTarget(false);
        if (ILoadAdapter* loader = ResourceLoader::Adapter()) loader->LoadIcon(name, img, false);
    } else if (effectType == 1) {
        if (isDefault) {
            if (engine::GameObject* effect = m_NoviceDefaultEffect.get())
                if (engine::GameObject* copy = engine::Instantiate(effect, holder)) copy->SetActive(true);
        } else if (ILoadAdapter* loader = ResourceLoader::Adapter()) {
            IAsyncRequestLoad* request = loader->AsyncRequestLoad(true);
            request->AddEffect(name);
            // The load may finish after AllEnd has destroyed the holder, so the callback keeps a
            // Ref and tests it instead of using the raw pointer.
            engine::Ref<engine::GameObject> held(holder);
            request->Callback([held, name](IRequestAsset&) {
                ILoadAdapter* l = ResourceLoader::Adapter();
                if (!held || !l) return;
                if (auto tpl = l->FetchEffect(name)) tpl->Instantiate(held.get());
            });
        }
    }
    // Here x and y are added as plain units, not as fractions of the screen as in InitSetHintText.
    // A path that is not found leaves the holder where it is.
    if (engine::GameObject* target = UIElement::Find(gameObject(), path))
        holder->transform()->SetPosition(target->transform()->position() + engine::Vector3{x, y, 0});
    if (moveType == 0) return;
    engine::Tween* tween = nullptr;
    switch (moveType) {
        case 1: {
            // The alpha tween uses only the X values: fromX 0 and toX 1 fade the effect in, and
            // both Y values are ignored.
            GetOrAdd<engine::CanvasGroup>(holder);
            auto* t = GetOrAdd<engine::TweenAlpha>(holder);
            t->SetFrom(fromX);
            t->SetTo(toX);
            tween = t;
            break;
        }
        case 2: {
            auto* t = GetOrAdd<engine::TweenScale>(holder);
            t->SetFrom({fromX, fromY, 1});
            t->SetTo({toX, toY, 1});
            tween = t;
            break;
        }
        case 3: {
            auto* t = GetOrAdd<engine::TweenRotation>(holder);
            t->SetFrom({fromX, fromY, 0});
            t->SetTo({toX, toY, 0});
            tween = t;
            break;
        }
        case 4: {
            auto* t = GetOrAdd<engine::TweenAnchoredPosition>(holder);
            t->SetFrom({fromX, fromY});
            t->SetTo({toX, toY});
            tween = t;
            // As the step gives it: an effect moved by anchored position is switched off.
            holder->SetActive(false);
            break;
        }
        default:
            // An unknown move type leaves the effect shown and standing still.
            return;
    }
    // The tween runs on real time, so a changed or stopped game time scale does not hold up the
    // tutorial.
    tween->SetIgnoreTimeScale(true);
    tween->SetDuration(duration);
    EffectTweenModes::Apply(*tween, wrapMode, playMode);
    // A tween found on a reused holder may stand at its end, so it is rewound before it is
    // enabled.
    tween->SetNormalizedTime(0);
    tween->SetEnabled(true);
}

void DialogSystemUI::SetTargetComponent(const std::string& path, bool show, int32_t level) {
    ZY_HOTFIX("DialogSystemUI.SetTargetComponent", path, show, level);
    if (!show) {
        // Keyed by the path the show used.
        for (size_t i = 0; i < m_ControlTatget.size() && i < m_ControlPath.size(); ++i) {
            // The two lists are matched by index, so an entry must leave both at the same
            // position. An entry whose control is already gone is still removed.
            if (m_ControlPath[i] != path) continue;
            if (engine::GameObject* go = m_ControlTatget[i].get(); go && go->IsAlive()) {
                if (auto* r = go->GetComponent<engine::GraphicRaycaster>()) engine::DestroyImmediate(r);
                if (auto* c = go->GetComponent<engine::Canvas>()) c->SetOverrideSorting(false);
            }
            m_ControlTatget.erase(m_ControlTatget.begin() + static_cast<std::ptrdiff_t>(i));
            m_ControlPath.erase(m_ControlPath.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
        return;
    }
    engine::GameObject* target = UIElement::Find(gameObject(), path);
    if (!target) return;
    // The test compares objects, not paths. A control shown again through another path keeps its
    // first path as the key for hiding it.
    const bool listed = std::any_of(m_ControlTatget.begin(), m_ControlTatget.end(),
                                    [target](const auto& t) { return t.get() == target; });
    if (!listed) {
        m_ControlTatget.emplace_back(target);
        m_ControlPath.push_back(path);
    }
    GetOrAdd<engine::GraphicRaycaster>(target);
    auto* canvas = GetOrAdd<engine::Canvas>(target);
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(level + kTargetOrder);
    // One listener per control, so one tap raises the events once.
    if (std::any_of(m_Listened.begin(), m_Listened.end(), [target](const auto& t) { return t.get() == target; })) return;
    // AllEnd leaves m_Listened alone because the click listener also stays on the control.
    // Clearing the list by itself would add a second listener at the next show, and one tap would
    // then raise the events twice.
    m_Listened.emplace_back(target);
    auto* trigger = GetOrAdd<engine::EventTrigger>(target);
    engine::EventTrigger::Entry* entry = trigger->FindEntry(engine::EventTriggerType::PointerClick);
    if (!entry) entry = &trigger->AddEntry(engine::EventTriggerType::PointerClick);
    // The trigger belongs to the control, so the listener holds a Ref and checks that the dialogue
    // still exists before it calls back. The path it reports is the one from the first show.
    engine::Ref<DialogSystemUI> self(this);
    entry->callback.AddListener([self, path](engine::BaseEventData*) {
        if (self) self->ReturnTargetComponent(path);
    });
}

// Lowers every listed control, not only the tapped one. The lists are kept so that AllEnd can
// still remove the canvases and enable the buttons.
void DialogSystemUI::ReturnTargetComponent(const std::string& path) {
    ZY_HOTFIX("DialogSystemUI.ReturnTargetComponent", path);
    for (auto& control : m_ControlTatget) {
        engine::GameObject* go = control.get();
        if (!go || !go->IsAlive()) continue;
        if (auto* r = go->GetComponent<engine::GraphicRaycaster>()) engine::DestroyImmediate(r);
        if (auto* c = go->GetComponent<engine::Canvas>()) c->SetOverrideSorting(false);
    }
    m_IsAutoHide = false;
    SetAutoHide();
    if (StateMachine::StateMachineBehaviour* runner = state.get()) {
        // The tapped path goes out first, so the script can match the target before the second
        // event asks it to move on.
        runner->SendEvent("NoviceSystemCheckTarget", StateMachine::AnyValue(path));
        runner->SendEvent("NoviceSystemCheckNext", StateMachine::AnyValue());
    }
}

void DialogSystemUI::AllEnd() {
    ZY_HOTFIX("DialogSystemUI.AllEnd");
    if (DB::IsValid() && DB::Char())
        if (SystemLockState* entry = DB::Char()->GetSystemLockData().Find(m_NoviceID)) entry->m_isExecute = true;
    for (auto& holder : m_ShowObj)
        if (engine::GameObject* go = holder.get()) engine::Destroy(go);
    m_ShowObj.clear();
    for (auto& control : m_ControlTatget) {
        engine::GameObject* go = control.get();
        if (!go || !go->IsAlive()) continue;
        if (auto* r = go->GetComponent<engine::GraphicRaycaster>()) engine::DestroyImmediate(r);
        // Unlike the other two ways of lowering a control, the end of the tutorial removes the
        // canvas itself instead of only switching its sorting off.
        if (auto* c = go->GetComponent<engine::Canvas>()) engine::DestroyImmediate(c);
        if (auto* b = go->GetComponent<engine::Button>()) b->SetInteractable(true);
    }
    m_ControlTatget.clear();
    m_ControlPath.clear();
    SetMask(false, engine::Color::black());
    UIElement::Show(m_NoviceText, false);
    SendData::ExecuteNoviceTeach(m_NoviceID);
}
