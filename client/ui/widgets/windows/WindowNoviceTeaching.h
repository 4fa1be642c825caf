#pragma once
// The code-driven hint window window_novice_teaching of the mini-game, performance,
// result, show and pet screens: a typed hint in a speech bubble (with or without
// the mascot), a highlight layer that dims or blocks the screen, a target lifted
// above it and marked with an effect, and four events. The window decides
// nothing about the sequence; its caller does.
//
//   UIManager::LoadWindowUI<ZyUI::WindowNoviceTeaching>(UIName::EUI::window_novice_teaching, [this](auto* w) {
//       m_Hint = w;
//       w->AddOnSetHint([this] { Pause(); });
//       w->AddOnCloseHint([this] { Resume(); });
//   });
//   m_Hint->SetHighLight({0, 0, 0, 150});
//   m_Hint->SetTextHint(text, 1, 0, 1, {0, -200});
//   m_Hint->SetEffectHint(button, {0, 0}, true, ENoviceEffect::eNE_E0008);
//   m_Hint->AddOnNextHint([this] { NextStep(); });   // runs once, at the next close
//
// Main thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "client/ui/framework/WindowUI.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

class SystemUnlockQueryRow;
namespace engine {
class Button;
class GameObject;
class HorizontalLayoutGroup;
class Image;
class RectTransform;
class UIText;
}  // namespace engine

enum class ENoviceEffect : int32_t { eNE_None = 0, eNE_E0008 = 1, eNE_E0009 = 2 };

namespace ZyUI {

// A list of parameterless callbacks with add and remove by the id Add gives.
class HintEvent {
public:
    using Callback = std::function<void()>;
    int32_t Add(Callback fn);
    void Remove(int32_t id);
    void Clear() { m_Entries.clear(); }
    bool empty() const { return m_Entries.empty(); }
    // Runs the callbacks present when it starts, in the order they were added.
    void Invoke();
    // Hands the callbacks over and empties the list.
    std::vector<Callback> Take();

private:
    std::vector<std::pair<int32_t, Callback>> m_Entries;
    int32_t m_NextID = 1;
};

class WindowNoviceTeaching : public WindowUI {
public:
    static constexpr float m_TextSpeed = 0.05f;

    void GetChilds() override;
    void Destroy();

    // Events: the add operations give an id for the matching remove.
    int32_t AddOnSetHint(HintEvent::Callback fn) { return OnSetHint.Add(std::move(fn)); }
    void RemoveOnSetHint(int32_t id) { OnSetHint.Remove(id); }
    int32_t AddOnCloseHint(HintEvent::Callback fn) { return OnCloseHint.Add(std::move(fn)); }
    void RemoveOnCloseHint(int32_t id) { OnCloseHint.Remove(id); }
    // One-shot: run once by the next closing CloseHint, then emptied.
    int32_t AddOnNextHint(HintEvent::Callback fn) { return OnNextHint.Add(std::move(fn)); }
    void RemoveOnNextHint(int32_t id) { OnNextHint.Remove(id); }
    int32_t AddOnSkip(HintEvent::Callback fn) { return OnSkip.Add(std::move(fn)); }
    void RemoveOnSkip(int32_t id) { OnSkip.Remove(id); }

    // color 0: white text, else black; background 0: bubble 00, else 01; mascot 1: the mascot layout.
    void SetTextHint(const std::string& text, int32_t color, int32_t background, int32_t mascot, engine::Vector2 offset);
    void SetTextHint(const std::string& text, int32_t color, int32_t background, int32_t mascot,
                     engine::GameObject* target, engine::Vector2 offset);
    void SetHighLight(engine::Color32 color);
    void RemoveHighLight();
    void SetEffectHint(engine::GameObject* target, engine::Vector2 offset, bool resist, ENoviceEffect effectType);
    // For a target in the 3D scene: placed where the main camera shows it.
    void SetWorldEffectHint(engine::GameObject* target, engine::Vector2 offset, bool resist, ENoviceEffect effectType);
    // Completes the typing, or closes the hint.
    void CloseHint();
    void SetSkip(HintEvent::Callback callback);
    void Skip();
    bool IsActive() const;
    const SystemUnlockQueryRow* State() const { return m_State; }
    void State(const SystemUnlockQueryRow* row) { m_State = row; }

    // The typing's split: the text without tags and each tag with its byte
    // position in the text as given. A "<" without a ">" after it is plain text.
    struct Split {
        std::string raw;
        std::vector<std::pair<size_t, std::string>> tags;
    };
    static Split SplitTags(std::string_view text);
    // The first n characters (UTF-8 code points) of the raw text with the tags
    // put back pairwise; an open tag is closed at the end.
    static std::string Typed(const Split& split, size_t n);
    static size_t CharCount(std::string_view raw);

    engine::Ref<engine::Button> m_Background;
    engine::Ref<engine::GameObject> m_HighLight;
    engine::Ref<engine::Image> m_HighLightImage;
    engine::Ref<engine::HorizontalLayoutGroup> m_HorizontalLayoutGroup;
    engine::Ref<engine::RectTransform> m_TextHint;
    engine::Ref<engine::Image> m_TextHintImage;
    engine::Ref<engine::UIText> m_PlaceHolderText;
    engine::Ref<engine::RectTransform> m_TextHintRectTransform;
    engine::Ref<engine::UIText> m_TextHintText;
    engine::Ref<engine::GameObject> m_TextHintHint;
    engine::Ref<engine::Image> m_MascotImage;
    engine::Ref<engine::Image> m_Mascot01;
    engine::Ref<engine::RectTransform> m_EffectHint;
    engine::Ref<engine::GameObject> m_E0008, m_E0009;
    engine::Ref<engine::Image> m_Background00, m_Background01;
    engine::Ref<engine::Button> m_SkipButton;
    engine::Ref<engine::GameObject> m_Target;
    engine::Ref<engine::GameObject> m_OriginParent;
    HintEvent OnSetHint, OnCloseHint, OnNextHint, OnSkip;
    engine::RoutineHandle m_TextRoutine;

private:
    engine::Routine TypeText(std::string text);
    // Moves the shown bubble by the least that brings it wholly onto the screen, a little in from its edges.
    void KeepBubbleOnScreen();
    void Lift(engine::GameObject* target);
    void MarkEffect(bool resist, ENoviceEffect effectType);
    const SystemUnlockQueryRow* m_State = nullptr;
};

}  // namespace ZyUI
