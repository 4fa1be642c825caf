/*
 * Hides the children in Awake, then lets each fixed step activate the next one. The list is taken
 * once, so children added later are not touched.
 */
#include "client/ui/widgets/components/MenuAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/core/HotPatch.h"

void MenuAnimation::Awake() {
    ZY_HOTFIX("MenuAnimation.Awake");
    engine::GameObject* go = gameObject();
    m_childs.clear();
    for (size_t i = 0; i < go->childCount(); ++i) {
        engine::GameObject* child = go->GetChild(i);
        child->SetActive(false);
        m_childs.emplace_back(child);
    }
}

void MenuAnimation::Start() {
    ZY_HOTFIX("MenuAnimation.Start");
    m_nowIndex = 0;
}

void MenuAnimation::FixedUpdate() {
    ZY_HOTFIX("MenuAnimation.FixedUpdate");
    const int count = static_cast<int>(m_childs.size());
    if (m_nowIndex < count) {
        if (engine::GameObject* child = m_childs[static_cast<size_t>(m_nowIndex)].get()) child->SetActive(true);
        ++m_nowIndex;
    }
    // Checked after the step, so the last child's reveal also removes the component, as does an
    // empty list.
    if (m_nowIndex >= count) engine::Destroy(this);
}
