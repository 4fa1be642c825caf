#pragma once
// The registry of script node classes: scripts name each action and condition by
// its class name and each field by its name, and nothing else makes a node from
// a name. Node classes are engine asset classes (engine/assets/AssetObject.h)
// named "StateMachine.Action.<name>" and "StateMachine.Condition.<name>"; a
// script writes only <name> ("Math.Sum", "UEvent.OnCustomEvent").
//
// Registering a node class is one line in the registration function of the file
// that defines it; it names the class, its script name and its stored fields,
// which must be members named as the script names them:
//
//   void RegisterMathActions() {
//       ZY_SCRIPT_ACTION(Math::Sum, "Math.Sum", first, second, store);            // base StateAction
//       ZY_SCRIPT_ACTION_OF(EveryFrameAction, Math::Abs, "Math.Abs", f, store);  // another registered base
//       ZY_SCRIPT_CONDITION(UEvent::OnCustomEvent, "UEvent.OnCustomEvent", _event, parameterType);
//   }
//
// A field of a parameter kind (std::shared_ptr<IntParameter>, ...) is a parameter
// field: the copy gives each running copy its own parameter there. Other fields
// are plain values (bool, integer or enum, float, text, colour, vectors, curve,
// list of texts). A base registered with ZY_SCRIPT_NODE_BASE carries fields for
// every class registered on it. A new vocabulary file adds its registration
// function to the list in ScriptTypes.cpp (one line there too).
#include <string>
#include <string_view>

#include "client/script/Nodes.h"
#include "engine/assets/AssetObject.h"

namespace StateMachine::Nodes {

inline constexpr std::string_view kActionPrefix = "StateMachine.Action.";
inline constexpr std::string_view kConditionPrefix = "StateMachine.Condition.";

template <class T, class B = StateAction>
engine::AssetClass& Action(std::string_view name) {
    static_assert(std::is_base_of_v<StateAction, T>, "actions derive from StateAction");
    return engine::AssetClasses::Register<T>(std::string(kActionPrefix) + std::string(name)).template Base<B>();
}
template <class T, class B = StateCondition>
engine::AssetClass& Condition(std::string_view name) {
    static_assert(std::is_base_of_v<StateCondition, T>, "conditions derive from StateCondition");
    return engine::AssetClasses::Register<T>(std::string(kConditionPrefix) + std::string(name)).template Base<B>();
}

// The class of an action or condition by its script name; null when none is
// registered (or the name is of the other family).
const engine::AssetClass* FindAction(std::string_view name);
const engine::AssetClass* FindCondition(std::string_view name);
// The script name of a node's class ("Math.Sum"), or its full class name.
std::string_view ScriptName(const engine::AssetObject& node);

}  // namespace StateMachine::Nodes

// --- one-line registration -----------------------------------------------------

#define ZY_NODE_PARENS_ ()
#define ZY_NODE_EXPAND_(...) ZY_NODE_EXPAND3_(ZY_NODE_EXPAND3_(ZY_NODE_EXPAND3_(ZY_NODE_EXPAND3_(__VA_ARGS__))))
#define ZY_NODE_EXPAND3_(...) ZY_NODE_EXPAND2_(ZY_NODE_EXPAND2_(ZY_NODE_EXPAND2_(ZY_NODE_EXPAND2_(__VA_ARGS__))))
#define ZY_NODE_EXPAND2_(...) ZY_NODE_EXPAND1_(ZY_NODE_EXPAND1_(ZY_NODE_EXPAND1_(ZY_NODE_EXPAND1_(__VA_ARGS__))))
#define ZY_NODE_EXPAND1_(...) __VA_ARGS__
#define ZY_NODE_FIELDS_(T, ...) __VA_OPT__(ZY_NODE_EXPAND_(ZY_NODE_FIELD_(T, __VA_ARGS__)))
#define ZY_NODE_FIELD_(T, f, ...) .Field(#f, &T::f) __VA_OPT__(ZY_NODE_FIELD_AGAIN_ ZY_NODE_PARENS_(T, __VA_ARGS__))
#define ZY_NODE_FIELD_AGAIN_() ZY_NODE_FIELD_

#define ZY_SCRIPT_ACTION(T, NAME, ...) ::StateMachine::Nodes::Action<T>(NAME) ZY_NODE_FIELDS_(T, __VA_ARGS__)
#define ZY_SCRIPT_ACTION_OF(B, T, NAME, ...) \
    ::StateMachine::Nodes::Action<T, B>(NAME) ZY_NODE_FIELDS_(T, __VA_ARGS__)
#define ZY_SCRIPT_CONDITION(T, NAME, ...) ::StateMachine::Nodes::Condition<T>(NAME) ZY_NODE_FIELDS_(T, __VA_ARGS__)
#define ZY_SCRIPT_CONDITION_OF(B, T, NAME, ...) \
    ::StateMachine::Nodes::Condition<T, B>(NAME) ZY_NODE_FIELDS_(T, __VA_ARGS__)
// An abstract base of several node classes, with the fields they share.
#define ZY_SCRIPT_NODE_BASE(T, BASE, FULLNAME, ...) \
    ::engine::AssetClasses::Register<T>(FULLNAME).Base<BASE>() ZY_NODE_FIELDS_(T, __VA_ARGS__)
