#pragma once
// Reveals its element's children one per fixed step, in order, then removes itself.
// The children are hidden when the element is made.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {
class GameObject;
}

class MenuAnimation : public engine::UIBehaviour {
public:
    MenuAnimation() { UseFixedUpdate(); }

    std::vector<engine::Ref<engine::GameObject>> m_childs;
    int m_nowIndex = 0;

protected:
    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
};
