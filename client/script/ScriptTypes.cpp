/*
 * Fills the engine's class and type registries with what scripts are built from, so that stored
 * data can refer to it by name. RegisterScriptTypes is the way in and runs its steps in a fixed
 * order: parameter kinds, core classes, node vocabularies, then the components and the asset
 * readers. Two local helpers cover the core: one lists the stored fields of nodes, transitions,
 * states and scripts, the other adds the custom-event condition and its attributes.
 */
#include "client/script/ScriptTypes.h"

#include "client/script/Attributes.h"
#include "client/script/EngineEvents.h"
#include "client/script/GlobalParameterCollection.h"
#include "client/script/NodeRegistry.h"
#include "client/script/OnCustomEvent.h"
#include "client/script/ScriptAsset.h"
#include "client/script/StateMachineBehaviour.h"
#include "client/script/WalkingScene.h"
#include "client/script/nodes/DialogActions.h"
#include "client/script/nodes/DialogConditions.h"
#include "client/script/nodes/NoviceActions.h"
#include "client/script/nodes/NoviceConditions.h"
#include "client/script/nodes/GameNodes.h"
#include "client/script/nodes/LiveNodes.h"
#include "client/script/nodes/PhoneNodes.h"
#include "client/script/stock/StockActions.h"
#include "engine/template/TypeRegistry.h"

namespace StateMachine {
namespace {

// A member left out here has no entry among its class's fields. StateMachine's owner and behaviour
// are left out: they belong to a running copy and are bound by Initialize.
void RegisterCoreClasses() {
    using engine::AssetClasses;
    AssetClasses::Register<Node>("StateMachine.Node").Field("enabled", &Node::enabled).Field("foldout", &Node::foldout);
    AssetClasses::Register<StateAction>("StateMachine.StateAction").Base<Node>();
    AssetClasses::Register<StateCondition>("StateMachine.StateCondition").Base<Node>();
    // A transition is a Node and so has enabled and foldout as well; State below has no Node base,
    // so a state carries no enabled flag.
    AssetClasses::Register<StateTransition>("StateMachine.StateTransition")
        .Base<Node>()
        .Field("fromState", &StateTransition::fromState)
        .Field("toState", &StateTransition::toState)
        .Field("mute", &StateTransition::mute)
        .Field("conditions", &StateTransition::conditions);
    AssetClasses::Register<State>("StateMachine.State")
        .Field("position", &State::position)
        .Field("id", &State::id)
        .Field("color", &State::color)
        .Field("isDefaultState", &State::isDefaultState)
        .Field("transitions", &State::transitions)
        .Field("actions", &State::actions)
        .Field("description", &State::description);
    // Adds no fields, but needs its own entry: FindAnyState compares the exact class, so a plain
    // State would not be found as the any-state.
    AssetClasses::Register<AnyState>("StateMachine.AnyState").Base<State>();
    AssetClasses::Register<StateMachine>("StateMachine")
        .Field("parameters", &StateMachine::parameters)
        .Field("states", &StateMachine::states)
        .Field("description", &StateMachine::description)
        .Field("root", &StateMachine::root)
        .Field("layers", &StateMachine::layers)
        .Field("layer", &StateMachine::layer)
        .Field("enabled", &StateMachine::enabled);
    AssetClasses::Register<GlobalParameterCollection>(GlobalParameterCollection::StaticClassName())
        .Field("parameters", &GlobalParameterCollection::parameters);
}

void RegisterCoreNodes() {
    using namespace Condition;
    // The result is kept by reference because the attributes below are attached to this same
    // class.
    auto& onEvent = ZY_SCRIPT_CONDITION(UEvent::OnCustomEvent, "UEvent.OnCustomEvent", _event, parameterType,
                                        floatParameter, intParameter, stringParameter, objectParameter);
    Attributes::OnClass(onEvent, std::make_shared<InfoAttribute>("Event", "On Custom Event"));
    Attributes::OnField(onEvent, "_event", std::make_shared<TooltipAttribute>("The event name it waits for"));
}

}  // namespace
}  // namespace StateMachine

void RegisterScriptTypes() {
    // The initialiser of a function-local static runs on the first call only, and a concurrent
    // first call waits for it to end. Later calls skip the whole lambda.
    static const bool registered = [] {
        using namespace StateMachine;
        RegisterParameterClasses();
        RegisterCoreClasses();
        // The node vocabularies, one registration function each.
        for (void (*vocabulary)() : {
                 // A new vocabulary takes part only once its registration function is added to
                 // this list.
                 RegisterCoreNodes,
                 RegisterEngineEventNodes,
                 Action::RegisterStockActions,
                 Action::RegisterDialogActions,
                 Condition::RegisterDialogConditions,
                 Action::RegisterNoviceActions,
                 Condition::RegisterNoviceConditions,
                 RegisterGameNodes,
                 Action::RegisterPhoneActions,
                 Condition::RegisterPhoneConditions,
                 Action::RegisterLiveActions,
                 Condition::RegisterLiveConditions,
             })
            vocabulary();
        RegisterRunnerType();
        RegisterWalkingSceneTypes();
        engine::TypeRegistry::Register<AddToParameterCollection>("AddToParameterCollection")
            .Field("paramterName", &AddToParameterCollection::paramterName);
        // The readers come last, when the classes and nodes that an asset may name are already
        // registered.
        RegisterScriptAssetReaders();
        return true;
    }();
    (void)registered;
}
