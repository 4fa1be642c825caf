#include "client/script/stock/StockActions.h"

#include "client/script/NodeRegistry.h"
#include "engine/core/GameObject.h"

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

void RegisterStockActions() {
    ZY_SCRIPT_NODE_BASE(EveryFrameAction, StateAction, "StateMachine.Action.EveryFrameAction", everyFrame);
    ZY_SCRIPT_NODE_BASE(OnceAction, StateAction, "StateMachine.Action.OnceAction");
    RegisterStockValueActions();
    RegisterStockMathActions();
    RegisterStockListActions();
    RegisterStockTimeActions();
    RegisterStockPrefsActions();
    RegisterStockDebugActions();
    RegisterStockMachineActions();
}

}  // namespace StateMachine::Action
