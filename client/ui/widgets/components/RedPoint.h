#pragma once
// A registry of dot elements by kind: AddRedPoint finds a kind's dot below a parent,
// Show shows or hides every dot of a kind. Nothing in the client makes one; it is
// kept for templates.
#include <map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {
class GameObject;
}

class RedPoint : public engine::UIBehaviour {
public:
    enum class ERedPointType {
        HeroUpgrade = 0, HeroEvolve = 1, HeroSkill = 2, EquipLevelUp = 3, EquipStrengthen = 4, HeroAwakeSkill = 5,
        HeroAwake = 6
    };

    // Finds "icon_arrow" (EquipLevelUp) or "icon_point" (the other kinds) below the parent
    // and lists it; false without one or for another kind.
    bool AddRedPoint(ERedPointType type, engine::GameObject* parent);
    bool CheckRedPoint(ERedPointType) const { return false; }
    void Show(ERedPointType type, bool isShow);

    std::map<ERedPointType, std::vector<engine::Ref<engine::GameObject>>> redPoint;
};
