#pragma once
// The stock action library: general-purpose actions that script authors place
// in states beside the game's own vocabulary. Every stock action follows one
// pattern:
//   1. On entry, an action that needs an object, a component or a name that is
//      missing switches itself off (enabled = false) without a message; it stays
//      off for the rest of that running copy (the exit's reset clears only
//      `finished`).
//   2. Otherwise it reads its parameters, does its work and writes its result
//      through its `store` parameter(s) (a reference writes through to the
//      machine or shared parameter).
//   3. An action with `everyFrame` (EveryFrameAction) then finishes, unless the
//      flag is set: then it repeats step 2 every frame while its state is active.
// Finishing stops only the per-frame hooks; it never holds back a transition.
//
// The groups: StockValues.h (values, conversions, texts), StockMath.h (maths,
// vectors), StockLists.h, StockTime.h (random values, clocks), StockPrefs.h,
// StockDebug.h (debugging, the application), StockMachines.h (runners).
#include <memory>
#include <string_view>

#include "client/script/NodeAccess.h"
#include "client/script/Nodes.h"
#include "client/script/Parameters.h"

namespace engine {
class Component;
class GameObject;
class TypeInfo;
}  // namespace engine

namespace StateMachine::Action {

// Acts on entry, then finishes unless `everyFrame`: then it repeats each frame.
class EveryFrameAction : public StateAction {
public:
    bool everyFrame = false;

    void OnEnter() final;
    void OnUpdate() final { DoAction(); }

protected:
    // The entry checks of step 1; false switches the action off.
    virtual bool Begin() { return true; }
    virtual void DoAction() = 0;
};

// Acts on entry only.
class OnceAction : public StateAction {
public:
    void OnEnter() final;

protected:
    virtual bool Begin() { return true; }
    virtual void DoAction() = 0;
};

// Writing a parameter field that may be empty (a node made in code and not
// copied by a runner): an empty field takes no writes (reads: `Read`).
template <class P, class V>
void Write(const std::shared_ptr<P>& p, V&& v) {
    if (p) p->SetValue(std::forward<V>(v));
}
// An object parameter is given and set: it holds a parameter, not marked "None",
// whose value is a live object.
bool IsGiven(const std::shared_ptr<ObjectParameter>& p);
// The game object of a given object parameter, or null.
engine::GameObject* GameObjectOf(const std::shared_ptr<ObjectParameter>& p);

// The component of `obj` whose registered type (or one of its bases) is named
// `className`, found through the engine's type registry only; null for an empty
// or unregistered name.
engine::Component* FindComponentByName(const engine::GameObject* obj, std::string_view className);
// Whether the component's registered type is `type` or derives from it.
bool IsOfType(const engine::Component* c, const engine::TypeInfo* type);
// The unsigned angle between two vectors in degrees; 0 when either is zero.
float UnsignedAngle(engine::Vector3 a, engine::Vector3 b);

// Every stock group's registration (ScriptTypes.cpp calls this).
void RegisterStockActions();
void RegisterStockValueActions();
void RegisterStockMathActions();
void RegisterStockListActions();
void RegisterStockTimeActions();
void RegisterStockPrefsActions();
void RegisterStockDebugActions();
void RegisterStockMachineActions();
void RegisterStockObjectActions();
void RegisterStockMotionActions();
void RegisterStockComponentActions();
void RegisterStockRigActions();

}  // namespace StateMachine::Action
