/*
 * Shows hints driven from outside: a typed text in a bubble, a highlight layer and a target raised
 * into that layer with an effect beside it. The setters put up these parts and run OnSetHint,
 * apart from SetHighLight, which only colours the layer. A tap on the background goes to
 * CloseHint, which first completes running typing and otherwise returns the target, hides the
 * parts and runs OnCloseHint and then the one-shot OnNextHint. m_TextRoutine decides between those
 * two outcomes, while m_Target and m_OriginParent remember the one raised object. Typing works on
 * text split from its tags, so that a tag never appears half written.
 */
#include "client/ui/widgets/windows/WindowNoviceTeaching.h"

#include "client/common/Util.h"
#include "client/ui/framework/UI.h"
#include "client/ui/framework/UIElement.h"
#include "client/ui/framework/UIManager.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/HotPatch.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace ZyUI {

// An empty callback is not stored but still uses up an id, so the caller can pass the result to
// Remove without checking. Ids start at 1 and are not reused after a removal.
int32_t HintEvent::Add(Callback fn) {
    const int32_t id = m_NextID++;
    if (fn) m_Entries.emplace_back(id, std::move(fn));
    return id;
}

void HintEvent::Remove(int32_t id) {
    std::erase_if(m_Entries, [id](const auto& e) { return e.first == id; });
}

void HintEvent::Invoke() {
    // A copy: callbacks may add or remove entries while they run.
    std::vector<Callback> copy;
    // Because the copy is fixed here, a callback removed during the run is still called in it, and
    // one added during the run waits for the next Invoke.
    copy.reserve(m_Entries.size());
    for (auto& e : m_Entries) copy.push_back(e.second);
    for (auto& fn : copy) fn();
}

// Emptying the list before the callbacks run lets one of them add itself again for the next time
// without being lost or called twice.
std::vector<HintEvent::Callback> HintEvent::Take() {
    std::vector<Callback> out;
    out.reserve(m_Entries.size());
    for (auto& e : m_Entries) out.push_back(std::move(e.second));
    m_Entries.clear();
    return out;
}

void WindowNoviceTeaching::GetChilds() {
    ZY_HOTFIX("WindowNoviceTeaching.GetChilds");
    engine::GameObject* root = gameObject();
    m_Background = UIElement::Get<engine::Button>(root, "background");
    m_HighLight = UIElement::Find(root, "highlight");
    m_HighLightImage = UIElement::Get<engine::Image>(root, "highlight");
    m_HorizontalLayoutGroup = UIElement::Get<engine::HorizontalLayoutGroup>(root, "text_hint");
    m_TextHint = UIElement::Get<engine::RectTransform>(root, "text_hint");
    m_TextHintImage = UIElement::Get<engine::Image>(root, "text_hint");
    m_PlaceHolderText = UIElement::Get<engine::UIText>(root, "text_hint/placeholder");
    m_TextHintRectTransform = UIElement::Get<engine::RectTransform>(root, "text_hint/text");
    m_TextHintText = UIElement::Get<engine::UIText>(root, "text_hint/text");
    m_TextHintHint = UIElement::Find(root, "text_hint/hint");
    m_MascotImage = UIElement::Get<engine::Image>(root, "text_hint/image");
    m_Mascot01 = UIElement::Get<engine::Image>(root, "text_hint/image/novice_01");
    m_EffectHint = UIElement::Get<engine::RectTransform>(root, "effect_hint");
    m_E0008 = UIElement::Find(root, "effect_hint/e0008");
    m_E0009 = UIElement::Find(root, "effect_hint/e0009");
    m_Background00 = UIElement::Get<engine::Image>(root, "text_hint/novice_bg00");
    m_Background01 = UIElement::Get<engine::Image>(root, "text_hint/novice_bg01");
    m_SkipButton = UIElement::Get<engine::Button>(root, "skip_button");
    engine::Ref<WindowNoviceTeaching> self(this);
    if (engine::Button* b = m_Background.get()) b->onClick.AddListener([self] { if (self) self->CloseHint(); });
    if (engine::Button* b = m_SkipButton.get()) b->onClick.AddListener([self] { if (self) self->Skip(); });
}

void WindowNoviceTeaching::Destroy() {
    ZY_HOTFIX("WindowNoviceTeaching.Destroy");
    DestroyWindow();
}

// Positions refer to the text with its tags, not to raw. "a<b>bc</b>d" gives raw "abcd" and the
// tags "<b>" at 1 and "</b>" at 6.
WindowNoviceTeaching::Split WindowNoviceTeaching::SplitTags(std::string_view text) {
    Split out;
    size_t at = 0;
    while (at < text.size()) {
        const size_t open = text.find('<', at);
        const size_t close = open == std::string_view::npos ? open : text.find('>', open + 1);
        if (close == std::string_view::npos) {
            out.raw.append(text.substr(at));
            break;
        }
        out.tags.emplace_back(open, std::string(text.substr(open, close - open + 1)));
        out.raw.append(text.substr(at, open - at));
        at = close + 1;
    }
    return out;
}

namespace {
// In UTF-8 every byte after the first of a character has the top bits 10, so skipping those bytes
// counts characters and never cuts one in two.
bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }
// Bytes of the first n code points.
size_t PrefixBytes(std::string_view s, size_t n) {
    // Each round takes one lead byte and the continuation bytes behind it. An n beyond the end
    // gives the whole length.
    size_t i = 0;
    while (i < s.size() && n > 0) {
        ++i;
        while (i < s.size() && IsContinuation(static_cast<unsigned char>(s[i]))) ++i;
        --n;
    }
    return i;
}
}  // namespace

size_t WindowNoviceTeaching::CharCount(std::string_view raw) {
    size_t n = 0;
    for (char c : raw)
        if (!IsContinuation(static_cast<unsigned char>(c))) ++n;
    return n;
}

// Tags are taken as flat pairs, opening then closing, without nesting. Putting them back in order
// makes the stored positions fit, since earlier tags are already in place. For "a<b>bc</b>d", n =
// 2 starts as "ab", becomes "a<b>b" and, as 6 lies past its end, gets the closing tag appended:
// "a<b>b</b>". With n = 4 the closing tag goes in at 6 and the full text returns.
std::string WindowNoviceTeaching::Typed(const Split& split, size_t n) {
    std::string out(split.raw, 0, PrefixBytes(split.raw, n));
    for (size_t i = 0; i < split.tags.size(); i += 2) {
        const auto& [first, openTag] = split.tags[i];
        // An opening tag waits until a character after it is typed, so no empty pair is shown;
        // later tags lie further on and can be left out too.
        if (first >= out.size()) break;
        out.insert(first, openTag);
        if (i + 1 >= split.tags.size()) break;
        const auto& [second, closeTag] = split.tags[i + 1];
        if (second < out.size()) out.insert(second, closeTag);
        else out.append(closeTag);
    }
    return out;
}

// The text is taken by value because the routine goes on after the caller's string may be gone. At
// 0.05 seconds a character, 20 characters take about one second.
engine::Routine WindowNoviceTeaching::TypeText(std::string text) {
    const Split split = SplitTags(text);
    const size_t total = CharCount(split.raw);
    for (size_t n = 1; n <= total; ++n) {
        if (engine::UIText* t = m_TextHintText.get()) t->SetText(Typed(split, n));
        co_await engine::WaitForSeconds(m_TextSpeed);
    }
    // CloseHint looks at this handle: once it is cleared, the next tap closes the hint instead of
    // completing the text.
    m_TextRoutine = engine::RoutineHandle();
}

void WindowNoviceTeaching::SetTextHint(const std::string& text, int32_t color, int32_t background, int32_t mascot,
                                       engine::Vector2 offset) {
    ZY_HOTFIX("WindowNoviceTeaching.SetTextHint", color, background, mascot);
    // The placeholder receives the whole text at once, before the bubble is measured, and
    // CloseHint reads it back when typing is cut short.
    if (engine::UIText* p = m_PlaceHolderText.get()) p->SetText(text);
    if (engine::UIText* t = m_TextHintText.get()) t->SetColor(color != 0 ? engine::Color{0, 0, 0, 1} : engine::Color{1, 1, 1, 1});
    if (engine::Image* bubble = m_TextHintImage.get()) {
        engine::Image* from = background != 0 ? m_Background01.get() : m_Background00.get();
        if (from) bubble->SetSprite(from->sprite());
    }
    const bool withMascot = mascot == 1;
    // The first and third padding numbers return below as the text's x and negative y, 180 and 47
    // with the mascot, 48 and 31 without, so the two must be changed together.
    if (engine::HorizontalLayoutGroup* g = m_HorizontalLayoutGroup.get())
        g->SetPadding(withMascot ? engine::RectOffset{180, 75, 47, 52} : engine::RectOffset{48, 43, 31, 41});
    if (engine::RectTransform* r = m_TextHintRectTransform.get())
        r->SetAnchoredPosition(withMascot ? engine::Vector2{180, -47} : engine::Vector2{48, -31});
    if (engine::Image* m = m_MascotImage.get()) {
        if (withMascot && m_Mascot01) m->SetSprite(m_Mascot01->sprite());
        m->SetEnabled(withMascot);
    }
    UIElement::Show(m_TextHintHint, withMascot);
    if (engine::RectTransform* r = m_TextHint.get()) r->SetAnchoredPosition(offset);
    UIElement::Show(m_Background, true);
    UIElement::Show(m_TextHint, true);
    KeepBubbleOnScreen();
    // A previous text still being typed has to stop, or two routines would write to the same
    // widget in turn.
    if (m_TextRoutine.IsRunning()) StopRoutine(m_TextRoutine);
    m_TextRoutine = StartRoutine(TypeText(text));
    OnSetHint.Invoke();
}

// The offset counts once, although it is passed on as well: SetPosition replaces the place set by
// the first call. A target at anchored (100, 50) with offset (0, -200) puts the bubble at (100,
// -150) before any correction. OnSetHint has already run by then, and an invalid target leaves the
// bubble at the plain offset.
void WindowNoviceTeaching::SetTextHint(const std::string& text, int32_t color, int32_t background, int32_t mascot,
                                       engine::GameObject* target, engine::Vector2 offset) {
    ZY_HOTFIX("WindowNoviceTeaching.SetTextHintAt", color, background, mascot);
    SetTextHint(text, color, background, mascot, offset);
    engine::RectTransform* r = m_TextHint.get();
    if (!r || !engine::IsValid(target)) return;
    r->SetPosition(target->transform()->position());
    r->SetAnchoredPosition(r->anchoredPosition() + offset);
    KeepBubbleOnScreen();
}

void WindowNoviceTeaching::KeepBubbleOnScreen() {
    engine::RectTransform* r = m_TextHint.get();
    engine::Canvas* canvas = r ? r->gameObject()->GetComponentInParent<engine::Canvas>() : nullptr;
    engine::Canvas* top = canvas ? canvas->rootCanvas() : nullptr;
    engine::RectTransform* screen = top ? top->gameObject()->GetComponent<engine::RectTransform>() : nullptr;
    if (!screen) return;
    // The bubble takes its size from its text and padding: lay it out before measuring.
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(r);
    engine::Vector3 b[4], s[4];
    r->GetWorldCorners(b);
    screen->GetWorldCorners(s);
    // A margin of a hundredth of the screen's width keeps the bubble's edge off the screen's.
    const float margin = (s[2].x - s[0].x) / 100;
    // Gives the move along one axis. For a screen from 0 to 1000 and a margin of 10, a bubble from
    // 900 to 1100 gets -110 and ends at 990. One from 0 to 1200 cannot fit and gets -100, leaving
    // an equal overhang on both sides.
    auto shift = [margin](float lo, float hi, float min, float max) {
        min += margin;
        max -= margin;
        if (hi - lo > max - min) return (min + max - lo - hi) / 2;  // wider than that: centred
        if (lo < min) return min - lo;
        if (hi > max) return max - hi;
        return 0.0f;
    };
    // Corners 0 and 2 are diagonal opposites, so they hold the low and high ends of both axes.
    const float dx = shift(b[0].x, b[2].x, s[0].x, s[2].x), dy = shift(b[0].y, b[2].y, s[0].y, s[2].y);
    if (dx != 0 || dy != 0) r->SetPosition(r->position() + engine::Vector3{dx, dy, 0});
}

void WindowNoviceTeaching::SetHighLight(engine::Color32 color) {
    ZY_HOTFIX("WindowNoviceTeaching.SetHighLight");
    if (engine::Image* i = m_HighLightImage.get()) {
        i->SetColor(engine::Color(color));
        i->SetRaycastTarget(true);
    }
}

// The image is made clear and lets taps through, but its object stays active, because a raised
// target is a child of it and would vanish with it.
void WindowNoviceTeaching::RemoveHighLight() {
    ZY_HOTFIX("WindowNoviceTeaching.RemoveHighLight");
    if (engine::Image* i = m_HighLightImage.get()) {
        i->SetColor({0, 0, 0, 0});
        i->SetRaycastTarget(false);
    }
}

// There is room for one target only, so a hint with a target must be closed before another target
// is raised. The parent has to be read before SetParent, or the highlight layer itself would be
// recorded as the place to return to.
void WindowNoviceTeaching::Lift(engine::GameObject* target) {
    m_Target = target;
    m_OriginParent = target->parent();
    if (engine::GameObject* layer = m_HighLight.get()) target->SetParent(layer, true);
}

// Resist only switches tap blocking on; false leaves it as it was, and RemoveHighLight switches it
// off. The background is shown even without an effect, since its tap is what closes the hint.
void WindowNoviceTeaching::MarkEffect(bool resist, ENoviceEffect effectType) {
    if (resist)
        if (engine::Image* i = m_HighLightImage.get()) i->SetRaycastTarget(true);
    UIElement::Show(m_Background, true);
    UIElement::Show(m_EffectHint, effectType != ENoviceEffect::eNE_None);
    UIElement::Show(m_E0008, effectType == ENoviceEffect::eNE_E0008);
    UIElement::Show(m_E0009, effectType == ENoviceEffect::eNE_E0009);
    OnSetHint.Invoke();
}

void WindowNoviceTeaching::SetEffectHint(engine::GameObject* target, engine::Vector2 offset, bool resist,
                                         ENoviceEffect effectType) {
    ZY_HOTFIX("WindowNoviceTeaching.SetEffectHint", resist, static_cast<int32_t>(effectType));
    if (engine::IsValid(target)) {
        Lift(target);
        if (engine::RectTransform* r = m_EffectHint.get()) {
            r->SetPosition(target->transform()->position());
            r->SetAnchoredPosition(r->anchoredPosition() + offset);
        }
    }
    MarkEffect(resist, effectType);
}

void WindowNoviceTeaching::SetWorldEffectHint(engine::GameObject* target, engine::Vector2 offset, bool resist,
                                              ENoviceEffect effectType) {
    ZY_HOTFIX("WindowNoviceTeaching.SetWorldEffectHint", resist, static_cast<int32_t>(effectType));
    ZyUI::UI* top = UIManager::GetTopUI();
    // Without a top UI nothing is raised or shown and OnSetHint does not run.
    if (!top) return;
    if (engine::IsValid(target)) {
        // Read before Lift, so that the projection uses the place the target had in the scene.
        const engine::Vector3 world = target->transform()->position();
        Lift(target);
        engine::Camera* cam = engine::Camera::main();
        auto* screen = top->gameObject()->GetComponent<engine::RectTransform>();
        if (cam && screen)
            if (engine::RectTransform* r = m_EffectHint.get()) {
                const engine::Vector3 v = cam->WorldToViewportPoint(world);
                const engine::Rect rect = screen->rect();
                const float w = rect.width, h = rect.height;
                // Viewport coordinates run from 0 to 1 from a corner, while the anchored position
                // is counted from the centre. On a rect of 1920 by 1080, the point (0.75, 0.5)
                // becomes (480, 0).
                r->SetAnchoredPosition(engine::Vector2{v.x * w - w / 2, v.y * h - h / 2} + offset);
            }
    }
    MarkEffect(resist, effectType);
}

void WindowNoviceTeaching::CloseHint() {
    ZY_HOTFIX("WindowNoviceTeaching.CloseHint");
    // While typing runs, the call only puts the full text in place and returns: the hint stays up
    // and neither close event runs. It takes a second call to close.
    if (m_TextRoutine.IsRunning()) {
        StopRoutine(m_TextRoutine);
        if (engine::UIText* t = m_TextHintText.get()) t->SetText(m_PlaceHolderText ? m_PlaceHolderText->text() : "");
        m_TextRoutine = engine::RoutineHandle();
        return;
    }
    if (engine::GameObject* target = m_Target.get()) {
        // A target whose former parent is gone, or that had none, has no place to return to and is
        // destroyed.
        if (engine::GameObject* parent = m_OriginParent.get()) target->SetParent(parent, true);
        else engine::Destroy(target);
    }
    m_Target = nullptr;
    m_OriginParent = nullptr;
    RemoveHighLight();
    UIElement::Show(m_Background, false);
    UIElement::Show(m_TextHint, false);
    UIElement::Show(m_EffectHint, false);
    // The callbacks come after all hiding and resetting, so one that sets up the next hint does
    // not have it wiped by this close.
    OnCloseHint.Invoke();
    if (!OnNextHint.empty())
        for (auto& fn : OnNextHint.Take()) fn();
}

void WindowNoviceTeaching::SetSkip(HintEvent::Callback callback) {
    ZY_HOTFIX("WindowNoviceTeaching.SetSkip");
    OnSkip.Add(std::move(callback));
    UIElement::Show(m_SkipButton, true);
}

// OnSetHint runs before the question appears, so listeners that pause on a hint pause for the
// question too. The first action runs the skip callbacks and then closes the hint; the second only
// calls CloseHint.
void WindowNoviceTeaching::Skip() {
    ZY_HOTFIX("WindowNoviceTeaching.Skip");
    OnSetHint.Invoke();
    engine::Ref<WindowNoviceTeaching> self(this);
    Util::CheckMessageBox(
        ETextIndex::eTI_10201_System, ETextIndex::eTI_42523_NoviceSkip,
        MessageBoxAction([self](const std::any&) {
            WindowNoviceTeaching* w = self.get();
            if (!w || w->OnSkip.empty()) return;
            for (auto& fn : w->OnSkip.Take()) fn();
            // A skip callback may have destroyed the window, so the reference is tested again
            // before w is used.
            if (!self) return;
            UIElement::Show(w->m_SkipButton, false);
            w->CloseHint();
        }),
        MessageBoxAction([self](const std::any&) { if (self) self->CloseHint(); }));
}

// The highlight layer is not counted, so a window with nothing but SetHighLight applied reports
// false.
bool WindowNoviceTeaching::IsActive() const {
    auto shown = [](const auto& ref) { return ref && ref->gameObject()->activeSelf(); };
    return shown(m_Background) || shown(m_TextHint) || shown(m_EffectHint);
}

}  // namespace ZyUI
