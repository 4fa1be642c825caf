#pragma once
// The album's memory tab: five type tiles (one per lead and the shared type) with
// dots that follow the tiles' animation, a type's list behind four detail tabs,
// cells that replay an unlocked memory in the dialogue scene (dropping its dot) or
// open the where-to-get window for a locked one.
#include <cstdint>
#include <map>
#include <memory>
#include <set>

#include "client/tables/MemoryQueryTable.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class Button;
class UIText;
}  // namespace engine

class MemoryElement {
public:
    MemoryElement(engine::GameObject* item, EMemoryType type);
    void OpenMemoryList();

    engine::Ref<engine::GameObject> m_Item;
    EMemoryType m_Type = EMemoryType::eMT_None;
    engine::Ref<engine::Button> m_Btn;
};

class MemoryListElement {
public:
    explicit MemoryListElement(engine::GameObject* item);
    void SetData(const MemoryQueryRow* row);
    void OpenMemory();
    void OpenFromWindow();

    engine::Ref<engine::GameObject> m_Item;
    engine::Ref<engine::UIText> m_Number, m_Title, m_SubTitle;
    engine::Ref<engine::GameObject> m_ReadBtn, m_NotOpen, m_Hint;
    const MemoryQueryRow* m_Data = nullptr;
};

// On a type tile with a dot: the tile's clip shows or hides the dot near its end
// ("SetMemoryPageHint") and hides it at its start ("Reset").
class AnimMemoryHint : public engine::Behaviour {
public:
    using TypeSet = std::set<EMemoryType>;
    static constexpr const char* kClip = "ui_achievement_mem_memory";
    static constexpr float kBeforeEnd = 0.3f;

    void SetMemoryAnimEvent(engine::Animator* animator);
    void AddMemoryPageHintObject(EMemoryType type, engine::GameObject* dot);
    void SetMemoryHintType(std::shared_ptr<const TypeSet> types) { m_MemorySet = std::move(types); }
    void Reset();
    void SetMemoryPageHint();

    engine::Ref<engine::Animator> m_Animator;
    std::shared_ptr<const TypeSet> m_MemorySet;
    std::map<EMemoryType, engine::Ref<engine::GameObject>> m_MemoryPageHints;
};
