#pragma once
// Reads every family of script nodes shares: a parameter's value and a machine's runner.
#include <memory>

#include "client/script/StateMachine.h"
#include "client/script/StateMachineBehaviour.h"

namespace StateMachine {

// A parameter's value; a field left empty (not every authored node sets every
// field) reads as the kind's default.
template <class P>
auto Read(const std::shared_ptr<P>& p) -> decltype(p->Value()) {
    return p ? p->Value() : decltype(p->Value()){};
}

// The runner of a machine, or null before it is bound.
inline StateMachineBehaviour* RunnerOf(const engine::Ref<StateMachine>& machine) {
    StateMachine* m = machine.get();
    return m ? m->behaviour.get() : nullptr;
}

}  // namespace StateMachine
