/*
 * Runs the shared entry sequence of the stock actions, provides the object, component and angle
 * helpers, and starts the registration of each group. On entry Begin decides whether DoAction runs
 * at all; Finish then stops the per-frame calls unless everyFrame is set. The lookups answer
 * missing input with null or false, so their callers need no null test beforehand.
 */
#include "client/script/stock/StockActions.h"

#include "client/script/NodeRegistry.h"
#include <algorithm>
#include <cmath>

#include "client/script/EngineTools.h"
#include "client/script/stock/StockConditions.h"
#include "engine/core/GameObject.h"
#include "engine/template/TypeRegistry.h"

namespace StateMachine::Action {

void EveryFrameAction::OnEnter() {
    if (!Begin()) {
        enabled = false;
        return;
    }
    DoAction();
    if (!everyFrame) Finish();
}

void OnceAction::OnEnter() {
    if (!Begin()) {
        enabled = false;
        return;
    }
    DoAction();
    Finish();
}

bool IsGiven(const std::shared_ptr<ObjectParameter>& p) { return p && !p->isNone && p->Value().get(); }

engine::GameObject* GameObjectOf(const std::shared_ptr<ObjectParameter>& p) {
    return IsGiven(p) ? p->Value().gameObject() : nullptr;
}

bool IsOfType(const engine::Component* c, const engine::TypeInfo* type) {
    if (!c || !type) return false;
    // Climbs from the component's own type through its base names; an empty or unregistered base
    // name ends the climb with false.
    for (const engine::TypeInfo* t = engine::TypeRegistry::TypeOf(c); t;
         t = t->baseName().empty() ? nullptr : engine::TypeRegistry::Find(t->baseName()))
        if (t == type) return true;
    return false;
}

engine::Component* FindComponentByName(const engine::GameObject* obj, std::string_view className) {
    if (!obj || className.empty()) return nullptr;
    const engine::TypeInfo* type = EngineTools::GetType(className).component;
    if (!type) return nullptr;
    for (auto& c : obj->components())
        if (IsOfType(c.get(), type)) return c.get();
    return nullptr;
}

float UnsignedAngle(engine::Vector3 a, engine::Vector3 b) {
    const float d = std::sqrt(a.sqrMagnitude() * b.sqrMagnitude());
    if (d < 1e-15f) return 0;
    // Rounding can push the quotient just past 1, where acos would give NaN. The factor 57.29578
    // turns radians into degrees: a cosine of 0 gives 90.
    const float cos = std::clamp(engine::Vector3::Dot(a, b) / d, -1.0f, 1.0f);
    return std::acos(cos) * 57.29578f;
}

void RegisterStockActions() {
    // The two bases are registered ahead of the groups, whose nodes name them as their base.
    ZY_SCRIPT_NODE_BASE(EveryFrameAction, StateAction, "StateMachine.Action.EveryFrameAction", everyFrame);
    ZY_SCRIPT_NODE_BASE(OnceAction, StateAction, "StateMachine.Action.OnceAction");
    RegisterStockValueActions();
    RegisterStockMathActions();
    RegisterStockListActions();
    RegisterStockTimeActions();
    RegisterStockPrefsActions();
    RegisterStockDebugActions();
    RegisterStockMachineActions();
    RegisterStockObjectActions();
    RegisterStockMotionActions();
    RegisterStockComponentActions();
    RegisterStockRigActions();
    Condition::RegisterStockConditions();
}

}  // namespace StateMachine::Action
