#pragma once
// The resource loader as the boot starts and the tests end it.
#include "engine/core/Component.h"

namespace zytest {

// Gives the object of `host` the bundle manager, starts the loader on `host` and
// reads every kind's manifest and map.
void StartLoader(engine::Behaviour* host);
// Ends the loader, then unloads every bundle and forgets every resource it gave.
void EndLoader();

}  // namespace zytest
