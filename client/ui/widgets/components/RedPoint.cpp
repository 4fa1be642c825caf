/*
 * Files dots under their kind so that one call can switch them together; adding a dot leaves its
 * visibility as it was.
 */
#include "client/ui/widgets/components/RedPoint.h"

#include "client/ui/framework/UIElement.h"
#include "engine/core/GameObject.h"
#include "engine/core/HotPatch.h"

bool RedPoint::AddRedPoint(ERedPointType type, engine::GameObject* parent) {
    ZY_HOTFIX_R("RedPoint.AddRedPoint", static_cast<int>(type), parent);
    const int kind = static_cast<int>(type);
    // An enum value can be cast from any number, so the range is tested before it becomes a map
    // key.
    if (kind < 0 || kind > 6) return false;
    engine::GameObject* dot = UIElement::Find(parent, type == ERedPointType::EquipLevelUp ? "icon_arrow" : "icon_point");
    if (!dot) return false;
    redPoint[type].emplace_back(dot);
    return true;
}

void RedPoint::Show(ERedPointType type, bool isShow) {
    ZY_HOTFIX("RedPoint.Show", static_cast<int>(type), isShow);
    auto it = redPoint.find(type);
    if (it == redPoint.end()) return;
    for (auto& dot : it->second) UIElement::Show(dot, isShow);
}
