#pragma once
// The login screen's registration: its template type "LoginUI" and the slots of
// the network side and the SDK callbacks that reach it (the SDK login data, the
// SDK's cancel and logout, the login failure's wait release, the game-data
// answer). Idempotent; the host and the tests call it at start-up.
void RegisterLoginTypes();
