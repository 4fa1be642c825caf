#pragma once
// Registers the mini-game screens with the templates and fills the message
// game's input registration point. Called by RegisterStageTypes.
void RegisterMiniGameTypes();
