#pragma once
// The player stores' registrations: their flow handlers in the dispatcher's
// slots and what other subsystems read of the player record and the cards.
// Runs when a store root registers (DB::RegisterServices); idempotent.
namespace PlayerStore {
void RegisterServices();
}  // namespace PlayerStore
