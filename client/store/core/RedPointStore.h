#pragma once
// The dot store's, quiz store's and gift store's registrations: the handlers of
// flows 47, 51 and 68 in the dispatcher's slots, and the dots, the daily reset
// and the friend hints as the home screen, the shops, the wish screens, the
// sign-in flow and the friend store reach them. Runs when a store root registers; idempotent.
namespace RedPointStore {
void RegisterServices();
}  // namespace RedPointStore
