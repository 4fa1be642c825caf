#pragma once
// The achievement and event stores' registrations: the handlers of flows 30
// and 35 in the dispatcher's slots. Runs when a store root registers
// (DB::RegisterServices); idempotent.
namespace EventStore {
void RegisterServices();
}  // namespace EventStore
